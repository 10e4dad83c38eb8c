/*
 * Turns the text of the statistics file into a list of solves and back, and works out averages,
 * chart points, sort orders and CSV text from that list. Reading takes the plain solve lines from
 * parseSolveLog, then walks the text again to attach the "#+" detail line that may follow a solve.
 * Writing produces the same pair of lines, so the two directions must change together. The figures
 * and the chart first filter by orient mode and share one trimmed average. CSV import checks each
 * row against the statistics line's own parser before accepting it. The functions keep no state
 * between calls.
 */
#include "shell/store/solve_history.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <numeric>

#include "engine/text.h"
#include "engine/file_read.h"
#include "shell/play/daily_puzzle.h"
#include "shell/play/setup_scramble.h"

namespace {

// Starts with '#', so parseSolveHistory has to test for a detail line before it skips '#' lines;
// in the other order the details would be lost.
constexpr std::string_view kDetailMarker = "#+";
constexpr std::string_view kNoDay = "-";
constexpr std::string_view kOrientOnWord = "on", kOrientOffWord = "off";
constexpr std::string_view kAssistedWord = "yes", kUnassistedWord = "no";
constexpr std::string_view kCsvLineEnd = "\r\n";
// Averages of up to this many solves drop one solve at each end.
constexpr std::size_t kSmallAverageMax = 12;
constexpr std::size_t kTrimPercent = 5;
constexpr long long kMillisecondsPerSecond = 1000;

// The pointers lead into the caller's array and keep its order. They are valid only as long as
// that array is, and chartPoints relies on them to recover an entry's index.
std::vector<const HistoryEntry*> ofMode(std::span<const HistoryEntry> entries, bool orient) {
    std::vector<const HistoryEntry*> mine;
    for (const HistoryEntry& e : entries)
        if (e.solve.orient == orient) mine.push_back(&e);
    return mine;
}

// The trimmed averages of the `count` solves ending just before `end`, when there are as many.
std::optional<HistoryAverage> averageEndingAt(const std::vector<const HistoryEntry*>& solves, std::size_t end,
                                              std::size_t count) {
    // Also keeps the unsigned `end - count` below from wrapping round when there are too few
    // solves.
    if (end < count) return std::nullopt;
    std::vector<double> times, moves;
    for (std::size_t i = end - count; i < end; ++i) {
        times.push_back(static_cast<double>(solves[i]->solve.milliseconds));
        moves.push_back(solves[i]->solve.moves);
    }
    // Times and moves are trimmed separately, so the solve dropped for its time need not be the
    // one dropped for its moves. With a count of 5, one value goes at each end and the middle
    // three are averaged.
    const std::size_t drop = trimmedPerSide(count);
    const auto time = trimmedAverage(times, drop), move = trimmedAverage(moves, drop);
    if (!time || !move) return std::nullopt;
    return HistoryAverage{*time, *move};
}

// Whole-number arithmetic, so nothing is rounded: 83412 gives 83 and 412, "83.412", and 5 gives
// "0.005".
std::string secondsText(long long milliseconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%03lld", milliseconds / kMillisecondsPerSecond,
                  milliseconds % kMillisecondsPerSecond);
    return text;
}

// "83.412": digits, a point and exactly three digits, as secondsText writes them.
std::optional<long long> parseSeconds(std::string_view text) {
    const std::size_t point = text.find('.');
    // The point and three digits make the 4. At most 12 digits may stand before the point, which
    // keeps the result within a long long.
    if (point == std::string_view::npos || point == 0 || text.size() - point != 4 || point > 12) return std::nullopt;
    // "0.500" passes but "083.412" does not, so a time has a single spelling, the one secondsText
    // writes.
    if (point > 1 && text[0] == '0') return std::nullopt;
    long long whole = 0, part = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == point) continue;
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        (i < point ? whole : part) = (i < point ? whole : part) * 10 + (text[i] - '0');
    }
    return whole * kMillisecondsPerSecond + part;
}

std::optional<int> parseMovesCount(std::string_view text) {
    // Nine digits at most means the largest value, 999999999, fits a 32-bit int.
    if (text.empty() || text.size() > 9 || (text.size() > 1 && text[0] == '0')) return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "12a" is caught by the end test.
    // It does accept a minus sign, and "-5" is then refused by the lower limit of 1.
    if (ec != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
    return value;
}

// Sorting by kind follows the order of the enumerators, so reordering them changes the sorted
// list.
int kindRank(SolveKind kind) { return static_cast<int>(kind); }

}  // namespace

const SolveKindName& solveKindName(SolveKind kind) {
    for (const SolveKindName& n : kSolveKindNames)
        if (n.kind == kind) return n;
    // A kind that is not in the table gets the first entry's name, so callers can use the
    // reference without a check.
    return kSolveKindNames[0];
}

std::optional<SolveKind> solveKindFromWord(std::string_view word) {
    for (const SolveKindName& n : kSolveKindNames)
        if (n.word == word) return n.kind;
    return std::nullopt;
}

// Compares field by field. A field added to either struct must be added here too, or entries that
// differ only in it count as equal.
bool operator==(const HistoryEntry& a, const HistoryEntry& b) {
    const SolveEntry &x = a.solve, &y = b.solve;
    return x.date == y.date && x.moves == y.moves && x.milliseconds == y.milliseconds && x.orient == y.orient &&
           x.scramble == y.scramble && x.countsForRecords == y.countsForRecords && a.kind == b.kind &&
           a.day == b.day && a.scramble == b.scramble;
}

// A solve line alone tells just two kinds apart: anything but RandomPosition becomes RandomTurns.
// Day and moves stay empty until a detail line supplies them.
HistoryEntry entryOfSolve(const SolveEntry& solve) {
    HistoryEntry e;
    e.solve = solve;
    e.kind = solve.scramble == ScrambleKind::RandomPosition ? SolveKind::RandomPosition : SolveKind::RandomTurns;
    return e;
}

// Puts "-" in the day's place for kinds other than Daily, so that the moves start at the fourth
// field in both cases, where parseDetailLine looks for them.
std::string formatDetailLine(const HistoryEntry& entry) {
    std::string line = std::string(kDetailMarker) + " " + std::string(solveKindName(entry.kind).word) + " " +
                       (entry.kind == SolveKind::Daily ? entry.day : std::string(kNoDay));
    if (!entry.scramble.empty()) line += " " + entry.scramble;
    return line + "\n";
}

std::string formatHistoryLines(const HistoryEntry& entry) {
    SolveEntry solve = entry.solve;
    // The kind decides what the solve line says, whatever entry.solve.scramble holds. Otherwise
    // the reader could find the two lines in conflict and drop the details.
    solve.scramble = solveKindName(entry.kind).lineKind;
    std::string lines = formatSolveLine(solve);
    // entryOfSolve recovers these two kinds from the solve line, so they need a detail line only
    // to keep their moves.
    const bool lineSaysAll = entry.kind == SolveKind::RandomTurns || entry.kind == SolveKind::RandomPosition;
    if (!lineSaysAll || !entry.scramble.empty()) lines += formatDetailLine(entry);
    return lines;
}

bool isDetailLine(std::string_view line) {
    // substr stops at the end of a short line, so an empty line or a lone '#' gives false.
    return line.substr(0, kDetailMarker.size()) == kDetailMarker;
}

std::optional<SolveDetails> parseDetailLine(std::string_view line) {
    if (!isDetailLine(line)) return std::nullopt;
    const std::vector<std::string_view> f = splitFields(line);
    // A line such as "#+x" passes the prefix test, but its first field is not the bare marker.
    if (f.size() < 3 || f[0] != kDetailMarker) return std::nullopt;
    SolveDetails d;
    const auto kind = solveKindFromWord(f[1]);
    if (!kind) return std::nullopt;
    d.kind = *kind;
    if (d.kind == SolveKind::Daily) {
        if (!parseIsoDate(f[2])) return std::nullopt;
        d.day = std::string(f[2]);
    } else if (f[2] != kNoDay) {
        return std::nullopt;
    }
    // The moves are written one blank apart; anything else is not a line this game wrote.
    for (std::size_t i = 3; i < f.size(); ++i)
        if (f[i].empty()) return std::nullopt;
    if (f.size() > 3) {
        // The fields are views into `line`, so the distance between the pointers is the offset of
        // the fourth field. Everything from there to the end of the line is taken as the moves.
        const std::string_view moves = line.substr(static_cast<std::size_t>(f[3].data() - line.data()));
        const auto canonical = canonicalNotation(moves, kScrambleMovesMax);
        // Tabs, commas and the like are looked for in the raw text, so they are refused whatever
        // canonicalNotation makes of them.
        if (!canonical || moves.find_first_of("\t\r\v\f,") != std::string_view::npos) return std::nullopt;
        d.scramble = *canonical;
    }
    return d;
}

// The log holds the solves but not their line numbers, so the text is walked again and the log's
// solves are handed out in order, one for each line that parses. This pairing holds only while
// both passes judge a line alike.
SolveHistory parseSolveHistory(std::string_view text, const std::string& path) {
    SolveHistory history;
    // The solve lines exactly as today's reader takes them, with its warnings.
    const SolveLog log = parseSolveLog(text, path);
    history.corruptLines = log.corruptLines;
    std::size_t nextSolve = 0;
    bool previousWasSolve = false;  // the line just before was a solve line that was read
    bool detailTaken = false;
    int number = 0;
    while (!text.empty()) {
        const std::string_view line = takeLine(text);
        ++number;
        if (isDetailLine(line)) {
            const auto details = parseDetailLine(line);
            // Details count only directly after a solve, and only once. A damaged detail line
            // leaves both flags as they were, so a good one right after it is still taken.
            if (!details || !previousWasSolve || detailTaken) {
                history.damagedDetails.push_back(number);
                std::fprintf(stderr, "%s:%d: damaged solve details ignored\n", path.c_str(), number);
            } else {
                // previousWasSolve is true here, so an entry has been added and back() is valid.
                HistoryEntry& e = history.entries.back();
                // A detail line that contradicts its solve line belongs to another solve.
                if (solveKindName(details->kind).lineKind != e.solve.scramble) {
                    history.damagedDetails.push_back(number);
                    std::fprintf(stderr, "%s:%d: damaged solve details ignored\n", path.c_str(), number);
                } else {
                    e.kind = details->kind;
                    e.day = details->day;
                    e.scramble = details->scramble;
                    detailTaken = true;
                }
            }
            continue;
        }
        // Cleared before blank and '#' lines are skipped, so such a line between a solve and its
        // details breaks the link.
        previousWasSolve = false;
        detailTaken = false;
        if (line.empty() || line.front() == '#') continue;
        // The reader names only the first few corrupt lines, so each line is judged here again,
        // by the same function the reader uses.
        const bool corrupt = !parseSolveLine(line).has_value();
        // The second test keeps the index inside log.solves should the two passes ever disagree.
        if (corrupt || nextSolve >= log.solves.size()) continue;
        history.entries.push_back(entryOfSolve(log.solves[nextSolve++]));
        previousWasSolve = true;
    }
    return history;
}

SolveHistory readSolveHistory(const std::string& path) {
    const FileRead read = readRegularFile(path, kStatisticsMaxBytes);
    if (!read.ok) {
        SolveHistory history;
        // A missing file is an ordinary empty history with no problem reported; other failures to
        // read leave the history empty too, but set `problem`.
        if (read.openError != ENOENT) {
            history.problem = "Cannot read " + path + ": " + read.problem;
            std::fprintf(stderr, "%s\n", history.problem.c_str());
        }
        return history;
    }
    return parseSolveHistory(read.text, path);
}

// Only earlier positions are searched, so the first entry for a day is no repeat and later ones
// are. The answer depends on the order of `entries`, so pass them unsorted. An index past the end
// gives false.
bool isRepeatOfDaily(std::span<const HistoryEntry> entries, std::size_t index) {
    if (index >= entries.size() || entries[index].kind != SolveKind::Daily) return false;
    for (std::size_t i = 0; i < index; ++i)
        if (entries[i].kind == SolveKind::Daily && entries[i].day == entries[index].day) return true;
    return false;
}

std::size_t trimmedPerSide(std::size_t count) {
    if (count <= kSmallAverageMax) return 1;
    // Adding 99 rounds the percentage up: 50 solves give (250 + 99) / 100 = 3 per side, and 100
    // give 5.
    return (count * kTrimPercent + 99) / 100;
}

// Takes its own copy because it sorts. For 10, 12, 11, 30, 9 with one dropped per side, the sorted
// middle 10, 11, 12 averages 11.
std::optional<double> trimmedAverage(std::vector<double> values, std::size_t dropPerSide) {
    // At least one value must remain, or the division below would be by zero.
    if (values.size() <= 2 * dropPerSide) return std::nullopt;
    std::sort(values.begin(), values.end());
    const auto first = values.begin() + static_cast<std::ptrdiff_t>(dropPerSide);
    const auto last = values.end() - static_cast<std::ptrdiff_t>(dropPerSide);
    return std::accumulate(first, last, 0.0) / static_cast<double>(last - first);
}

HistoryFigures historyFigures(std::span<const HistoryEntry> entries, bool orient) {
    HistoryFigures f;
    const std::vector<const HistoryEntry*> mine = ofMode(entries, orient);
    f.solves = static_cast<int>(mine.size());
    // Leaves the bests, mean and averages at their defaults and avoids dividing by zero solves.
    if (mine.empty()) return f;
    double timeSum = 0, moveSum = 0;
    for (const HistoryEntry* e : mine) {
        if (!f.bestMilliseconds || e->solve.milliseconds < *f.bestMilliseconds) f.bestMilliseconds = e->solve.milliseconds;
        if (!f.bestMoves || e->solve.moves < *f.bestMoves) f.bestMoves = e->solve.moves;
        timeSum += static_cast<double>(e->solve.milliseconds);
        moveSum += e->solve.moves;
    }
    const double n = static_cast<double>(mine.size());
    // The mean covers the mode's solves untrimmed, unlike the averages below, which end at the
    // latest solve and stay empty while there are too few.
    f.mean = HistoryAverage{timeSum / n, moveSum / n};
    for (std::size_t i = 0; i < kAverageCounts.size(); ++i)
        f.averages[i] = averageEndingAt(mine, mine.size(), kAverageCounts[i]);
    return f;
}

std::vector<ChartPoint> chartPoints(std::span<const HistoryEntry> entries, bool orient) {
    const std::vector<const HistoryEntry*> mine = ofMode(entries, orient);
    std::vector<ChartPoint> points;
    points.reserve(mine.size());
    for (std::size_t i = 0; i < mine.size(); ++i) {
        ChartPoint point;
        // An index into the whole list, not the filtered one: for modes on, off, on, the points
        // for orient on carry 0 and 2.
        point.entry = static_cast<std::size_t>(mine[i] - entries.data());
        point.milliseconds = mine[i]->solve.milliseconds;
        point.moves = mine[i]->solve.moves;
        // `end` is exclusive, so i + 1 includes this solve. The first points have no average until
        // kChartAverageCount solves exist.
        point.averageOf12 = averageEndingAt(mine, i + 1, kChartAverageCount);
        points.push_back(point);
    }
    return points;
}

// Sorts indices and leaves the entries alone, so their positions keep their meaning for
// isRepeatOfDaily and the chart points.
std::vector<std::size_t> sortedOrder(std::span<const HistoryEntry> entries, HistoryColumn column, SortOrder order) {
    std::vector<std::size_t> indices(entries.size());
    std::iota(indices.begin(), indices.end(), std::size_t{0});
    // -1, 0, 1 as a is before, level with or after b in ascending order.
    auto compare = [&](const HistoryEntry& a, const HistoryEntry& b) -> int {
        auto three = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
        switch (column) {
            case HistoryColumn::Date: return three(a.solve.date, b.solve.date);
            case HistoryColumn::Time: return three(a.solve.milliseconds, b.solve.milliseconds);
            case HistoryColumn::Moves: return three(a.solve.moves, b.solve.moves);
            case HistoryColumn::Orient: return three(a.solve.orient, b.solve.orient);
            case HistoryColumn::Kind: return three(kindRank(a.kind), kindRank(b.kind));
            // Negated because the column shows "assisted": unassisted solves come first in
            // ascending order.
            case HistoryColumn::Assisted: return three(!a.solve.countsForRecords, !b.solve.countsForRecords);
            case HistoryColumn::Scramble: return three(a.scramble, b.scramble);
        }
        return 0;
    };
    // Flipping the sign keeps equal entries in their original order both ways. Moves 30, 20, 20
    // sorted descending give 0, 1, 2; reversing the ascending result would give 0, 2, 1.
    const int sign = order == SortOrder::Ascending ? 1 : -1;
    std::stable_sort(indices.begin(), indices.end(),
                     [&](std::size_t a, std::size_t b) { return sign * compare(entries[a], entries[b]) < 0; });
    return indices;
}

std::string csvField(std::string_view field) {
    const bool quote = field.find_first_of(",\"\r\n") != std::string_view::npos ||
                       (!field.empty() && (field.front() == ' ' || field.back() == ' '));
    if (!quote) return std::string(field);
    std::string out = "\"";
    for (char c : field) {
        // A quote inside the field is doubled, so a"b becomes "a""b", which parseCsv turns back
        // into one quote.
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string historyCsv(std::span<const HistoryEntry> entries) {
    std::string out;
    auto row = [&out](const std::vector<std::string>& fields) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i) out += ',';
            out += csvField(fields[i]);
        }
        out += kCsvLineEnd;
    };
    // importHistoryCsv demands exactly this header, and the order of the fields below must match
    // it.
    row({kCsvColumns.begin(), kCsvColumns.end()});
    for (const HistoryEntry& e : entries)
        row({e.solve.date, secondsText(e.solve.milliseconds), std::to_string(e.solve.moves),
             std::string(e.solve.orient ? kOrientOnWord : kOrientOffWord), std::string(solveKindName(e.kind).word),
             e.kind == SolveKind::Daily ? e.day : std::string(),
             std::string(e.solve.countsForRecords ? kUnassistedWord : kAssistedWord), e.scramble});
    return out;
}

// Each turn of the outer loop reads one field and the separator after it. A line end at the very
// end therefore adds no extra record, and empty text gives an empty list.
std::optional<std::vector<std::vector<std::string>>> parseCsv(std::string_view text, std::string* error) {
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string field;
    int line = 1;
    std::size_t i = 0;
    auto fail = [&](const std::string& why) -> std::optional<std::vector<std::vector<std::string>>> {
        if (error) *error = "line " + std::to_string(line) + ": " + why;
        return std::nullopt;
    };
    auto endRecord = [&] {
        record.push_back(std::move(field));
        // A moved-from string or vector has no promised content, so both are cleared before they
        // are used again.
        field.clear();
        records.push_back(std::move(record));
        record.clear();
    };
    while (i < text.size()) {
        // At the start of a field.
        if (text[i] == '"') {
            const int opened = line;
            ++i;
            while (true) {
                if (i >= text.size()) {
                    line = opened;  // named where the quote was opened
                    return fail("a quoted field is not closed");
                }
                if (text[i] == '"') {
                    // Two quotes in a row stand for one quote character; a single one closes the
                    // field.
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                // Line breaks inside quotes are counted too, so later errors name the right line.
                if (text[i] == '\n') ++line;
                field += text[i++];
            }
            if (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n')
                return fail("characters after a quoted field");
        } else {
            while (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
                if (text[i] == '"') return fail("a quote inside an unquoted field");
                field += text[i++];
            }
        }
        if (i >= text.size()) {
            // The last record may lack a line end; without this it would be lost.
            endRecord();
            break;
        }
        if (text[i] == ',') {
            record.push_back(std::move(field));
            field.clear();
            ++i;
            // The loop ends here, so without this step "a,b," would lose its last record
            // altogether.
            if (i == text.size()) endRecord();  // a last empty field
            continue;
        }
        // A line end: CRLF, or a bare LF or CR as files edited elsewhere may have.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        // For CRLF the '\r' is already passed, so this steps over the '\n' and the pair ends one
        // record instead of two.
        ++i;
        endRecord();
        ++line;
    }
    return records;
}

// All or nothing: the first bad row ends the import with an error and no entries.
CsvImport importHistoryCsv(std::string_view text) {
    CsvImport result;
    std::string error;
    const auto records = parseCsv(text, &error);
    if (!records) {
        result.error = error;
        return result;
    }
    // Rows are counted from 1 with the header as the first, hence the r + 1 below. They can differ
    // from line numbers when a quoted field contains a line break.
    auto refuse = [&result](std::size_t row, const std::string& why) {
        result.entries.clear();
        result.error = "row " + std::to_string(row) + ": " + why;
        return result;
    };
    // The empty test must come first, since front() needs an element. This form of std::equal also
    // compares the lengths, so extra or absent columns are refused.
    if (records->empty() || !std::equal(kCsvColumns.begin(), kCsvColumns.end(), records->front().begin(),
                                        records->front().end()))
        return refuse(1, "the header is not \"date,seconds,moves,orient,kind,day,assisted,scramble\"");
    for (std::size_t r = 1; r < records->size(); ++r) {
        const std::vector<std::string>& f = (*records)[r];
        // parseCsv returns a blank line as a record with one empty field.
        if (f.size() == 1 && f[0].empty()) continue;  // a blank line
        if (f.size() != kCsvColumns.size())
            return refuse(r + 1, std::to_string(f.size()) + " fields instead of " + std::to_string(kCsvColumns.size()));
        HistoryEntry e;
        const auto kind = solveKindFromWord(f[4]);
        const auto milliseconds = parseSeconds(f[1]);
        const auto moves = parseMovesCount(f[2]);
        if (!milliseconds) return refuse(r + 1, "cannot read the time \"" + f[1] + "\"");
        if (!moves) return refuse(r + 1, "cannot read the moves \"" + f[2] + "\"");
        if (!kind) return refuse(r + 1, "unknown kind \"" + f[4] + "\"");
        if (f[3] != kOrientOnWord && f[3] != kOrientOffWord) return refuse(r + 1, "orient is neither on nor off");
        if (f[6] != kAssistedWord && f[6] != kUnassistedWord) return refuse(r + 1, "assisted is neither yes nor no");
        e.kind = *kind;
        e.solve.date = f[0];
        e.solve.milliseconds = *milliseconds;
        e.solve.moves = *moves;
        e.solve.orient = f[3] == kOrientOnWord;
        // The CSV has no column for this, so it is derived from the kind, as formatHistoryLines
        // does.
        e.solve.scramble = solveKindName(e.kind).lineKind;
        e.solve.countsForRecords = f[6] == kUnassistedWord;
        // The statistics line's own checks judge the date, time and moves.
        std::string line = formatSolveLine(e.solve);
        // Drops the line's closing newline, since parseSolveLine is given lines without one.
        line.pop_back();
        if (!parseSolveLine(line)) return refuse(r + 1, "not a solve the statistics file can hold");
        if (e.kind == SolveKind::Daily) {
            // The same date check as in parseDetailLine, so an imported day can be read back from
            // the statistics file.
            if (!parseIsoDate(f[5])) return refuse(r + 1, "the day \"" + f[5] + "\" is no date");
            e.day = f[5];
        } else if (!f[5].empty()) {
            return refuse(r + 1, "a day for a solve that is no daily puzzle");
        }
        const auto scramble = canonicalNotation(f[7], kScrambleMovesMax);
        if (!scramble) return refuse(r + 1, "cannot read the scramble");
        e.scramble = *scramble;
        result.entries.push_back(std::move(e));
    }
    return result;
}
