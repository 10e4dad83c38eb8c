/*
 * Turns a point in time into a UTC calendar date, a date into a day number, and that number into
 * the seed of a reproducible cube position. It also checks, steps, formats and parses dates.
 * Nothing is stored between calls, so equal dates give equal seeds; daysSinceEpoch and nextDay
 * rely on a date that isValidDate accepts.
 */
#include "shell/play/daily_puzzle.h"

#include <cstdio>

#include "search/shortest.h"

namespace {

constexpr int kMinYear = 1, kMaxYear = 9999;
constexpr int kMonths = 12;
// Salt of the day seeds: the puzzle of the day is Gyrel's own, not another program's day.
constexpr std::uint64_t kDailySalt = 0x4779'7265'6C44'6179ULL;

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
    static constexpr int kDays[kMonths] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Each step can be undone, so different inputs never share an output and no two days share a seed.
std::uint64_t splitMix64(std::uint64_t x) {
    x += 0x9E37'79B9'7F4A'7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58'476D'1CE4'E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D0'49BB'1331'11EBULL;
    return x ^ (x >> 31);
}

}  // namespace

CalendarDate utcCalendarDate(std::time_t time) {
    std::tm utc{};
    // A time whose year does not fit std::tm gives the default date, 1970-01-01.
    if (!::gmtime_r(&time, &utc)) return CalendarDate{};
    return CalendarDate{utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday};
}

bool isValidDate(const CalendarDate& d) {
    // The month is tested before daysInMonth uses it as a table index; month 13 stops here.
    return d.year >= kMinYear && d.year <= kMaxYear && d.month >= 1 && d.month <= kMonths && d.day >= 1 &&
           d.day <= daysInMonth(d.year, d.month);
}

std::int64_t daysSinceEpoch(const CalendarDate& d) {
    // Days from civil (H. Hinnant's algorithm): years start in March so that the leap day
    // comes last.
    const std::int64_t y = d.year - (d.month <= 2 ? 1 : 0);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    // Months count from March = 0, so 1970-01-01 lies in month 10 of year 1969: 1532 / 5 + 1 - 1 =
    // 306. That is day 135080 of era 4, and 4 * 146097 + 135080 - 719468 = 0.
    const std::int64_t dayOfYear = (153 * (d.month + (d.month > 2 ? -3 : 9)) + 2) / 5 + d.day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

CalendarDate nextDay(const CalendarDate& d) {
    CalendarDate next = d;
    if (++next.day > daysInMonth(next.year, next.month)) {
        next.day = 1;
        if (++next.month > kMonths) {
            next.month = 1;
            ++next.year;
        }
    }
    return next;
}

std::string isoDate(const CalendarDate& d) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    return text;
}

std::optional<CalendarDate> parseIsoDate(std::string_view text) {
    constexpr std::string_view shape = "dddd-dd-dd";
    if (text.size() != shape.size()) return std::nullopt;
    for (std::size_t i = 0; i < shape.size(); ++i)
        if (shape[i] == 'd' ? (text[i] < '0' || text[i] > '9') : text[i] != shape[i]) return std::nullopt;
    // Needs digits at the given places, which the shape test above has ensured. 2026-02-30 passes
    // that test and is refused by isValidDate.
    auto number = [&](std::size_t at, std::size_t digits) {
        int value = 0;
        for (std::size_t i = at; i < at + digits; ++i) value = value * 10 + (text[i] - '0');
        return value;
    };
    const CalendarDate d{number(0, 4), number(5, 2), number(8, 2)};
    if (!isValidDate(d)) return std::nullopt;
    return d;
}

std::uint64_t dailySeed(const CalendarDate& date) {
    return splitMix64(static_cast<std::uint64_t>(daysSinceEpoch(date)) ^ kDailySalt);
}

CubeFacets dailyPosition(const CalendarDate& date) { return search::randomReachablePosition(dailySeed(date)); }

std::string dailyPuzzleName(const CalendarDate& date) { return "Puzzle of " + isoDate(date); }
