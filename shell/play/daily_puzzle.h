#pragma once
// The puzzle of the day: a uniformly random reachable position drawn from the UTC date, the
// same for every player and every build on that day. The date picks a seed; the seed picks
// the position through search::randomReachablePosition, which is reproducible everywhere.
// The game plays it as the random-position scramble does (SearchWorker::startScramble with
// dailySeed), so only the seed is new here.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "engine/facet.h"

// A day of the proleptic Gregorian calendar.
struct CalendarDate {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

// The UTC date of `time`.
CalendarDate utcCalendarDate(std::time_t time);
// True for a real day (30 February is not) in years 1..9999.
bool isValidDate(const CalendarDate& date);
// Days from 1970-01-01 to `date` (negative before); the date must be valid.
std::int64_t daysSinceEpoch(const CalendarDate& date);
// The day after `date`.
CalendarDate nextDay(const CalendarDate& date);

// The date as ISO 8601 text, "2026-12-14": for the title and the statistics.
std::string isoDate(const CalendarDate& date);
// The date of ISO 8601 text in exactly that form; nothing for anything else or a day that
// does not exist.
std::optional<CalendarDate> parseIsoDate(std::string_view text);

// The seed of the day's puzzle: the day number mixed (SplitMix64 with the game's own salt),
// so that neighbouring days get unrelated seeds. Fixed for all time: changing it changes
// every past and future puzzle of the day.
std::uint64_t dailySeed(const CalendarDate& date);
// The day's position: search::randomReachablePosition(dailySeed(date)). Loads (or builds,
// a few seconds) the small search tables: call it off the game's thread.
CubeFacets dailyPosition(const CalendarDate& date);

// The window title's and the status message's name of the day's puzzle:
// "Puzzle of 2026-12-14".
std::string dailyPuzzleName(const CalendarDate& date);
