#pragma once
// The solve history: every solve of the statistics file with what the file's newer detail
// lines add (the kind of scramble, the daily puzzle's date, the scramble in notation), the
// figures of the Statistics window (best, mean, trimmed averages of 5, 12, 50 and 100, the
// running average of 12 for the chart), sorting by column and CSV export and import.
// Toolkit-free; the format is in docs/statistics.md ("Solve details").
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shell/play/scramble_kind.h"
#include "shell/store/statistics.h"

// How a solve's puzzle came to be: the two kinds today's line names, and the two that only
// the detail line names.
enum class SolveKind { RandomTurns, RandomPosition, SetUp, Daily };

struct SolveKindName {
    SolveKind kind;
    std::string_view word;   // in the detail line and the CSV: lower case, no blanks
    std::string_view words;  // for the player
    ScrambleKind lineKind;   // what today's solve line says for it (its fifth field)
};

// One entry per kind. A set-up scramble is a sequence of turns; the daily puzzle is a
// uniformly random position.
inline constexpr std::array<SolveKindName, 4> kSolveKindNames{{
    {SolveKind::RandomTurns, "random-turns", "random turns", ScrambleKind::RandomTurns},
    {SolveKind::RandomPosition, "random-position", "a random position", ScrambleKind::RandomPosition},
    {SolveKind::SetUp, "set-up", "a set-up scramble", ScrambleKind::RandomTurns},
    {SolveKind::Daily, "daily", "the puzzle of the day", ScrambleKind::RandomPosition},
}};

// The table entry of `kind`.
const SolveKindName& solveKindName(SolveKind kind);
// The kind a detail line's or CSV's `word` names; nothing for an unknown word.
std::optional<SolveKind> solveKindFromWord(std::string_view word);

// One solve: today's line and its details.
struct HistoryEntry {
    SolveEntry solve;      // solve.scramble always agrees with solveKindName(kind).lineKind
    SolveKind kind = SolveKind::RandomTurns;
    std::string day;       // the daily puzzle's UTC date "YYYY-MM-DD"; empty for other kinds
    std::string scramble;  // the scramble in notation, one blank between moves; empty: unknown
};
// Every field alike, the solve's included.
bool operator==(const HistoryEntry& a, const HistoryEntry& b);

// The entry of a solve known only from today's line: its kind from the line, no details.
HistoryEntry entryOfSolve(const SolveEntry& solve);

// The detail line that follows a solve line: "#+ <kind> <day or -> [<moves>...]", with its
// newline. Today's reader skips it as a note (it starts with '#').
std::string formatDetailLine(const HistoryEntry& entry);
// The solve line and, when the entry has a kind today's line cannot name or a scramble, the
// detail line: what one append writes for the entry.
std::string formatHistoryLines(const HistoryEntry& entry);

// What a detail line adds to its solve.
struct SolveDetails {
    SolveKind kind = SolveKind::RandomTurns;
    std::string day;
    std::string scramble;  // canonical notation
};
// The details of one detail line (without its newline); nothing unless the line is
// well-formed: the marker, a known kind, a valid date for a daily puzzle and "-" for the
// others, and moves the notation reads (at most kScrambleMovesMax).
std::optional<SolveDetails> parseDetailLine(std::string_view line);
// True for a line in the detail line's place, well-formed or not.
bool isDetailLine(std::string_view line);

inline constexpr std::size_t kScrambleMovesMax = 10000;

struct SolveHistory {
    std::vector<HistoryEntry> entries;  // in the file's order
    std::vector<int> corruptLines;      // solve lines skipped, as today's reader skips them
    std::vector<int> damagedDetails;    // detail lines ignored: damaged, or after no solve
    std::string problem;                // why the file could not be read; empty when read or absent
};

// The history in a statistics file's `text`: every solve today's reader reads (with the same
// warnings on the error stream), each with the detail line that follows it directly. A
// damaged detail line, or one that follows no solve line, is ignored with
// "<path>:<line>: damaged solve details ignored" on the error stream; its solve is kept.
SolveHistory parseSolveHistory(std::string_view text, const std::string& path);
// The history of the statistics file at `path`, read as readSolveLog reads it.
SolveHistory readSolveHistory(const std::string& path);

// True when an earlier entry (by index) is the daily puzzle of the same day.
bool isRepeatOfDaily(std::span<const HistoryEntry> entries, std::size_t index);

// ---- Figures ----

// How many of `count` values a trimmed average drops at each end: 1 for averages of up to
// 12 values, and 5 % of the count rounded up (ceil) for more: 3 for 50, 5 for 100.
std::size_t trimmedPerSide(std::size_t count);
// The mean of `values` once the `dropPerSide` smallest and largest are dropped; nothing when
// no value would be left.
std::optional<double> trimmedAverage(std::vector<double> values, std::size_t dropPerSide);

// The averaged pair of a set of solves; times and moves each drop their own best and worst.
struct HistoryAverage {
    double milliseconds = 0;
    double moves = 0;
    friend bool operator==(const HistoryAverage&, const HistoryAverage&) = default;
};

// The trimmed averages the window shows, by how many of the last solves they take.
inline constexpr std::array<std::size_t, 4> kAverageCounts{5, 12, 50, 100};

struct HistoryFigures {
    int solves = 0;
    std::optional<long long> bestMilliseconds;  // best single time
    std::optional<int> bestMoves;               // fewest moves (may be another solve)
    std::optional<HistoryAverage> mean;         // of all the mode's solves, nothing dropped
    // averages[i]: of the mode's last kAverageCounts[i] solves, trimmedPerSide of them
    // dropped at each end; nothing until there are as many.
    std::array<std::optional<HistoryAverage>, kAverageCounts.size()> averages;
};
// The figures of the solves made with orient mode `orient`.
HistoryFigures historyFigures(std::span<const HistoryEntry> entries, bool orient);

// The running average for the chart: one point per solve of the mode, in the file's order.
inline constexpr std::size_t kChartAverageCount = 12;
struct ChartPoint {
    std::size_t entry = 0;  // index into the entries
    long long milliseconds = 0;
    int moves = 0;
    std::optional<HistoryAverage> averageOf12;  // of this solve and the 11 before it (trimmed)
};
std::vector<ChartPoint> chartPoints(std::span<const HistoryEntry> entries, bool orient);

// ---- The window's table ----

enum class HistoryColumn { Date, Time, Moves, Orient, Kind, Assisted, Scramble };
enum class SortOrder { Ascending, Descending };

// The entries' indices ordered by `column` (dates and scrambles as text, times and moves as
// numbers, orient off before on, kinds in table order, unassisted first); equal entries stay
// in the file's order whichever the direction.
std::vector<std::size_t> sortedOrder(std::span<const HistoryEntry> entries, HistoryColumn column,
                                     SortOrder order);

// ---- CSV (RFC 4180: comma separated, CRLF line ends, quotes doubled in quoted fields) ----

// The header line's names, in column order.
inline constexpr std::array<std::string_view, 8> kCsvColumns{
    "date", "seconds", "moves", "orient", "kind", "day", "assisted", "scramble"};

// `field` as one CSV field: quoted when it holds a comma, a quote, CR or LF, or starts or
// ends with a blank.
std::string csvField(std::string_view field);
// The header and one row per entry, in the given order: date as in the file, seconds with
// three decimals ("83.412"), moves, "on"/"off", the kind's word, the day (empty unless
// daily), "yes"/"no", the scramble.
std::string historyCsv(std::span<const HistoryEntry> entries);

// The records of a CSV text: fields unquoted; a final line end is optional. Nothing, with
// the reason in `error`, when a quote is left open or a quoted field is followed by other
// characters.
std::optional<std::vector<std::vector<std::string>>> parseCsv(std::string_view text, std::string* error);

struct CsvImport {
    std::vector<HistoryEntry> entries;
    std::string error;  // the first problem ("row 3: ..."), empty when every row read
};
// Reads a CSV written by historyCsv (the header first, every row checked as the statistics
// file checks its lines); stops at the first bad row, keeping none.
CsvImport importHistoryCsv(std::string_view text);
