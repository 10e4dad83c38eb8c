#pragma once
// Solve statistics: every finished solve of a scrambled puzzle is appended as one line to
// "<data directory>/gyrel.stats" (format in docs/statistics.md); the Statistics box shows
// the best and the trimmed averages of 5 and 12, apart for orient mode off and on, of the
// solves made without help, and how many were made with help.
#include <chrono>
#include <cstddef>
#include <ctime>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/table_box.h"
#include "shell/scramble_kind.h"

inline constexpr char kStatisticsName[] = "gyrel.stats";
// Some hundred thousand solves; a larger file is refused rather than read into memory.
inline constexpr std::size_t kStatisticsMaxBytes = 16u << 20;

struct SolveEntry {
    std::string date;        // UTC, "YYYY-MM-DDTHH:MM:SSZ"
    int moves = 0;           // counted turns, at least 1
    long long milliseconds = 0;
    bool orient = false;
    ScrambleKind scramble = ScrambleKind::RandomTurns;
    // False for a solve made with help: a hint shown, a paste, the auto-solver, the
    // fewest-turn solve or a loaded game. Such a solve is kept but never counted.
    bool countsForRecords = true;
};

// All the solves of a statistics file that could be read, in the file's order.
struct SolveLog {
    std::vector<SolveEntry> solves;
    std::vector<int> corruptLines;  // numbers (from 1) of the lines skipped
    std::string problem;            // why the file could not be read; empty when read or absent
};

// "<data directory>/gyrel.stats".
std::string statisticsPath();
// `time` as the statistics file writes dates: "YYYY-MM-DDTHH:MM:SSZ" in UTC.
std::string utcDate(std::time_t time);

// One line of the file, with its newline.
std::string formatSolveLine(const SolveEntry& entry);
// The entry of one line (without its newline); nothing unless the line is well-formed in
// every field.
std::optional<SolveEntry> parseSolveLine(std::string_view line);

// Appends `entry` to the file at `path` (created with its directory when missing) with one
// write in append mode, so lines of other games are never cut; a line is started anew when
// the file does not end with a newline. Returns empty on success, else the reason.
std::string appendSolve(const std::string& path, const SolveEntry& entry);
// Reads the file at `path` through the hostile-file-safe reader. Blank lines and lines
// starting with '#' are skipped silently; a corrupt line is skipped with
// "<path>:<line>: corrupt solve line skipped" on the error stream. A missing file is an
// empty log.
SolveLog readSolveLog(const std::string& path);
// The lines of a statistics file's `text`, as readSolveLog reads them; `path` names the
// file in the warnings.
SolveLog parseSolveLog(std::string_view text, const std::string& path);

// The mean of `values` once the smallest and the largest are dropped; nothing for fewer
// than 3 values.
std::optional<double> trimmedMean(std::vector<double> values);

struct SolveAverage {
    double milliseconds = 0;
    double moves = 0;
};
struct ModeStatistics {
    int solves = 0;          // made without help: the figures below are theirs
    int helpedSolves = 0;    // made with help, left out of every figure
    std::optional<long long> bestMilliseconds;
    std::optional<int> bestMoves;
    std::optional<SolveAverage> averageOf5, averageOf12;  // of the mode's last 5 or 12 solves
};
// The statistics of the solves made with orient mode `orient`: the bests and averages of
// those that count, the number of those made with help. Times and moves are averaged
// apart, each dropping its own best and worst.
ModeStatistics modeStatistics(std::span<const SolveEntry> solves, bool orient);

// The Statistics box's content: one column per orient mode, and a note saying how the
// averages are made, how many lines were skipped and why the file could not be read.
TableBox statisticsTable(const SolveLog& log, const std::string& path);
