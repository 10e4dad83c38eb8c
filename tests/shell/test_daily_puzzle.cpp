// The puzzle of the day: calendar arithmetic, the ISO date text, a seed fixed for all time
// per day, and the day's position (frozen, so every process and every build agrees).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "search/shortest.h"
#include "shell/play/daily_puzzle.h"
#include "tests/support/table_cache.h"

namespace {

// The search tables come from a cache of this process's own, never the player's.
[[maybe_unused]] ::testing::Environment* const temporaryCache =
    ::testing::AddGlobalTestEnvironment(new TemporaryTableCache("gyrel-daily-test-"));

// The colours and rotations of every facet, face by face: a position as text.
std::string fingerprint(const CubeFacets& facets) {
    std::string text;
    for (const FaceFacets& face : facets) {
        for (const Facet& f : face) text += std::to_string(f.colour) + std::to_string(f.rotation);
        text += '/';
    }
    return text;
}

TEST(DailyPuzzle, CalendarDays) {
    struct Case {
        CalendarDate date;
        std::int64_t days;
    };
    const Case cases[] = {
        {{1970, 1, 1}, 0},         {{1969, 12, 31}, -1},     {{2000, 3, 1}, 11017},
        {{2024, 2, 29}, 19782},    {{2026, 12, 14}, 20801},  {{1, 1, 1}, -719162},
        {{9999, 12, 31}, 2932896},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(isValidDate(c.date)) << isoDate(c.date);
        EXPECT_EQ(daysSinceEpoch(c.date), c.days) << isoDate(c.date);
        if (c.date.year < 9999) {
            EXPECT_EQ(daysSinceEpoch(nextDay(c.date)), c.days + 1) << isoDate(c.date);
        }
    }
    EXPECT_EQ(nextDay({2024, 2, 28}), (CalendarDate{2024, 2, 29}));
    EXPECT_EQ(nextDay({2023, 2, 28}), (CalendarDate{2023, 3, 1}));
    EXPECT_EQ(nextDay({2100, 2, 28}), (CalendarDate{2100, 3, 1}));
    EXPECT_EQ(nextDay({2026, 12, 31}), (CalendarDate{2027, 1, 1}));
    for (const CalendarDate bad : {CalendarDate{2023, 2, 29}, CalendarDate{2100, 2, 29}, CalendarDate{2026, 4, 31},
                                   CalendarDate{2026, 13, 1}, CalendarDate{2026, 0, 1}, CalendarDate{0, 1, 1}})
        EXPECT_FALSE(isValidDate(bad)) << isoDate(bad);

    EXPECT_EQ(utcCalendarDate(0), (CalendarDate{1970, 1, 1}));
    EXPECT_EQ(utcCalendarDate(1797292799), (CalendarDate{2026, 12, 14}));  // 23:59:59 UTC
    EXPECT_EQ(utcCalendarDate(1797292800), (CalendarDate{2026, 12, 15}));
}

TEST(DailyPuzzle, IsoDateTextBothWays) {
    EXPECT_EQ(isoDate({2026, 12, 14}), "2026-12-14");
    EXPECT_EQ(isoDate({987, 1, 2}), "0987-01-02");
    EXPECT_EQ(dailyPuzzleName({2026, 12, 14}), "Puzzle of 2026-12-14");
    EXPECT_EQ(parseIsoDate("2026-12-14"), (CalendarDate{2026, 12, 14}));
    EXPECT_EQ(parseIsoDate("2024-02-29"), (CalendarDate{2024, 2, 29}));
    for (const char* bad : {"", "2026-12-1", "2026-12-140", "2026/12/14", "2026-1-014", "2023-02-29", "2026-00-10",
                            "2026-12-32", "+026-12-14", "2026-12-14Z", "0000-01-01", " 2026-12-14"})
        EXPECT_FALSE(parseIsoDate(bad)) << bad;
}

TEST(DailyPuzzle, OneSeedPerDayFixedForAllTime) {
    // Frozen: a change here changes every player's puzzle of every day.
    EXPECT_EQ(dailySeed({2026, 12, 14}), 5709489532374634409u);
    std::set<std::uint64_t> seeds;
    CalendarDate day{2020, 1, 1};
    for (int i = 0; i < 3660; ++i, day = nextDay(day)) seeds.insert(dailySeed(day));
    EXPECT_EQ(seeds.size(), 3660u);
}

TEST(DailyPuzzle, TheDaysPositionIsFrozenReachableAndNewTheNextDay) {
    const CalendarDate today{2026, 12, 14};
    const CubeFacets position = dailyPosition(today);
    EXPECT_EQ(fingerprint(position),
              "0040200010502030/1010303050102000/5010004040501030/3000403040405000/5050402020100030/"
              "1050202020004030/");
    EXPECT_TRUE(search::isReachable(position));
    EXPECT_EQ(dailyPosition(today), position);
    const CubeFacets tomorrow = dailyPosition(nextDay(today));
    EXPECT_NE(tomorrow, position);
    EXPECT_TRUE(search::isReachable(tomorrow));
}

}  // namespace
