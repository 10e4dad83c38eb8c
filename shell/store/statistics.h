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
#include "shell/play/scramble_kind.h"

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

// A damaged file may hold millions of bad lines: only the first few are named.
inline constexpr std::size_t kNamedCorruptLines = 5;

// All the solves of a statistics file that could be read, in the file's order.
struct SolveLog {
    std::vector<SolveEntry> solves;
    std::vector<int> corruptLines;  // numbers (from 1) of the first kNamedCorruptLines lines skipped
    std::size_t corruptCount = 0;   // how many lines were skipped in all
    std::string problem;            // why the file could not be read; empty when read or absent
};

// What identifies one version of a file: when any of it differs, the file changed.
struct FileStamp {
    unsigned long long device = 0, inode = 0;
    long long size = -1;
    long long modifiedSeconds = 0, modifiedNanoseconds = 0, changedSeconds = 0, changedNanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
};

// The statistics file as last read, so that showing the box again reads it only when it
// has changed.
struct SolveLogCache {
    std::string path;
    FileStamp stamp;
    bool filled = false;
    SolveLog log;
};

// "<data directory>/gyrel.stats".
std::string statisticsPath();
// `time` as the statistics file writes dates: "YYYY-MM-DDTHH:MM:SSZ" in UTC.
std::string utcDate(std::time_t time);

// One line of the file, with its newline.
std::string formatSolveLine(const SolveEntry& entry);
// The fields of a line split at each single blank (two blanks give an empty field).
std::vector<std::string_view> splitFields(std::string_view line);
// The entry of one line (without its newline); nothing unless the line is well-formed in
// every field.
std::optional<SolveEntry> parseSolveLine(std::string_view line);

// Appends `entry` to the file at `path` (created with its directory when missing) with one
// write in append mode, so lines of other games are never cut; a line is started anew when
// the file does not end with a newline. Only a regular file of the player's is written,
// never through a symbolic link. Returns empty on success, else the reason.
std::string appendSolve(const std::string& path, const SolveEntry& entry);
// The same append of `lines` (whole lines, each with its newline): a solve line and the
// detail line that follows it (shell/solve_history.h), in the one write.
std::string appendSolveLines(const std::string& path, const std::string& lines);
// Reads the file at `path` through the hostile-file-safe reader: a regular file of the
// player's, never through a symbolic link. Blank lines and lines starting with '#' are
// skipped silently; a corrupt line is skipped, the first kNamedCorruptLines of them with
// "<path>:<line>: corrupt solve line skipped" on the error stream and the rest counted in
// one "<path>: ... and N more corrupt lines". A missing file is an empty log.
SolveLog readSolveLog(const std::string& path);
// The log of the file at `path` as readSolveLog reads it, read again (with its warnings)
// only when the path or the file's stamp differs from the one `cache` holds.
const SolveLog& readSolveLogCached(SolveLogCache& cache, const std::string& path);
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
