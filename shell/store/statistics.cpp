/*
 * Turns finished solves into one-line records, appends them to a file on disk and condenses what
 * is read back into a table of figures. Writing runs from formatSolveLine to appendSolveLines;
 * reading runs from readSolveLog through parseSolveLog to parseSolveLine, which accepts just the
 * layout the formatter writes, so the two must change together. For display, statisticsTable calls
 * modeStatistics once per orient mode, and that picks the solves that count before averageOfLast
 * and trimmedMean average them. The one state kept between calls is the cache the caller passes to
 * readSolveLogCached.
 */
#include "shell/store/statistics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <numeric>

#include "engine/file_read.h"
#include "engine/text.h"
#include "shell/store/paths.h"
#include "shell/play/solve_timer.h"

namespace {

// These words are both written and matched exactly on reading, so changing one turns the lines
// already in players' files into corrupt ones.
constexpr std::string_view kOrientOn = "orient", kOrientOff = "plain";
constexpr std::string_view kCounts = "record", kCountsNot = "no-record";
// A solve of more than about 31 years is no solve the game timed.
constexpr long long kMaxMilliseconds = 999'999'999'999LL;

// Plain decimal digits (no sign, no blank, no leading zero: one way to write each number)
// within [low, high].
template <typename Int>
std::optional<Int> parseNumber(std::string_view text, Int low, Int high) {
    // "0" passes but "007" does not. Fifteen digits fit a long long; for a narrower Int,
    // from_chars itself reports the overflow, as it does for "999999999999" read as an int.
    if (text.empty() || text.size() > 15 || (text.size() > 1 && text[0] == '0')) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    Int value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
    return value;
}

bool isDate(std::string_view date) {
    // YYYY-MM-DDTHH:MM:SSZ
    constexpr std::string_view shape = "dddd-dd-ddTdd:dd:ddZ";
    if (date.size() != shape.size()) return false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        if (shape[i] == 'd' ? (date[i] < '0' || date[i] > '9') : date[i] != shape[i]) return false;
    }
    auto field = [&](std::size_t at) { return (date[at] - '0') * 10 + (date[at + 1] - '0'); };
    const int month = field(5), day = field(8), hour = field(11), minute = field(14), second = field(17);
    // Second 60 is let through because UTC has leap seconds.
    return month >= 1 && month <= 12 && day >= 1 && day <= 31 && hour < 24 && minute < 60 && second <= 60;
}

// Whether the file's last byte, read on the open descriptor (opened for reading too), is a
// newline or the file is empty.
bool endsWithNewline(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size == 0) return true;
    char last = '\n';
    // A failed read counts as a newline, so the append goes ahead without an extra line break.
    // pread takes its own offset and leaves the descriptor's position alone.
    return ::pread(fd, &last, 1, st.st_size - 1) != 1 || last == '\n';
}

std::string systemError(const std::string& path, int error) {
    return "Cannot write to " + printableText(path) + ": " + std::strerror(error);
}

// The stamp of the file at `path` itself (a link is not followed); a missing one has size -1.
FileStamp stampOf(const std::string& path) {
    struct stat st {};
    FileStamp stamp;
    // The default size of -1 sets a missing file apart from an empty one (size 0), while two
    // stamps of a missing file still compare equal.
    if (::lstat(path.c_str(), &st) != 0) return stamp;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = st.st_size;
    stamp.modifiedSeconds = st.st_mtim.tv_sec;
    stamp.modifiedNanoseconds = st.st_mtim.tv_nsec;
    // The change time also catches a rewrite that keeps the size and puts the old modification
    // time back.
    stamp.changedSeconds = st.st_ctim.tv_sec;
    stamp.changedNanoseconds = st.st_ctim.tv_nsec;
    return stamp;
}

std::string timeCell(std::optional<double> milliseconds) {
    if (!milliseconds) return "-";
    // Adding 0.5 before the cast rounds to the nearest millisecond, as times are not negative:
    // 83412.6 becomes 83413.1 and is cut to 83413.
    return formatSolveTime(std::chrono::milliseconds(static_cast<long long>(*milliseconds + 0.5)));
}

std::string movesCell(std::optional<double> moves, bool whole) {
    if (!moves) return "-";
    char text[32];
    std::snprintf(text, sizeof text, whole ? "%.0f" : "%.1f", *moves);
    return text;
}

template <typename T>
std::optional<double> asDouble(const std::optional<T>& v) {
    return v ? std::optional<double>(static_cast<double>(*v)) : std::nullopt;
}

std::optional<double> averageTime(const std::optional<SolveAverage>& a) {
    return a ? std::optional<double>(a->milliseconds) : std::nullopt;
}
std::optional<double> averageMoves(const std::optional<SolveAverage>& a) {
    return a ? std::optional<double>(a->moves) : std::nullopt;
}

// The trimmed averages of the last `count` solves, when there are as many.
std::optional<SolveAverage> averageOfLast(const std::vector<const SolveEntry*>& solves, std::size_t count) {
    // This check also keeps the unsigned subtraction below from wrapping round when there are too
    // few solves.
    if (solves.size() < count) return std::nullopt;
    std::vector<double> times, moves;
    for (std::size_t i = solves.size() - count; i < solves.size(); ++i) {
        times.push_back(static_cast<double>(solves[i]->milliseconds));
        moves.push_back(solves[i]->moves);
    }
    // trimmedMean gives nothing for fewer than 3 values, so dereferencing its result needs a count
    // of at least 3; the callers pass 5 and 12.
    return SolveAverage{*trimmedMean(times), *trimmedMean(moves)};
}

}  // namespace

std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t space = line.find(' ', start);
        // The fields are views into the line and must not outlive its text. "a  b" gives "a", ""
        // and "b"; an empty line gives one empty field.
        fields.push_back(line.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start));
        if (space == std::string_view::npos) return fields;
        start = space + 1;
    }
}

std::string statisticsPath() { return dataDirectory() + "/" + kStatisticsName; }

std::string utcDate(std::time_t time) {
    std::tm utc{};
    // gmtime_r fails when the year does not fit its result; the fallback has the same shape, so
    // the line can still be read back.
    if (!::gmtime_r(&time, &utc)) return "1970-01-01T00:00:00Z";
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

std::string formatSolveLine(const SolveEntry& e) {
    const auto name = scrambleName(e.scramble);
    return e.date + " " + std::to_string(e.moves) + " " + std::to_string(e.milliseconds) + " " +
           std::string(e.orient ? kOrientOn : kOrientOff) + " " + std::string(name ? name->word : "none") + " " +
           std::string(e.countsForRecords ? kCounts : kCountsNot) + "\n";
}

std::optional<SolveEntry> parseSolveLine(std::string_view line) {
    // Most damage is caught here, before the line is cut into fields.
    if (line.size() < 21 || line[20] != ' ' || !isDate(line.substr(0, 20))) return std::nullopt;
    const std::vector<std::string_view> f = splitFields(line);
    // A doubled or trailing blank adds an empty field, making seven, so such a line is refused
    // here.
    if (f.size() != 6 || !isDate(f[0])) return std::nullopt;
    SolveEntry e;
    e.date = std::string(f[0]);
    const auto moves = parseNumber<int>(f[1], 1, 999'999'999);
    const auto time = parseNumber<long long>(f[2], 0, kMaxMilliseconds);
    const auto scramble = scrambleKindFromWord(f[4]);
    if (!moves || !time || !scramble) return std::nullopt;
    if (f[3] != kOrientOn && f[3] != kOrientOff) return std::nullopt;
    if (f[5] != kCounts && f[5] != kCountsNot) return std::nullopt;
    e.moves = *moves;
    e.milliseconds = *time;
    // The word was checked above, so anything but kOrientOn is kOrientOff here; the same holds for
    // the record word below.
    e.orient = f[3] == kOrientOn;
    e.scramble = *scramble;
    e.countsForRecords = f[5] == kCounts;
    return e;
}

std::string appendSolve(const std::string& path, const SolveEntry& entry) {
    return appendSolveLines(path, formatSolveLine(entry));
}

// The file is opened for reading as well as writing because endsWithNewline has to look at its
// last byte.
std::string appendSolveLines(const std::string& path, const std::string& lines) {
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // An error here is not reported on its own: if the directory is still missing, the open below
    // fails and gives the reason. A bare file name has no parent to create.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // Non-blocking: a FIFO planted at the path fails the open instead of stalling the game.
    // No link is followed: a solve line never lands in some other file.
    const int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0 && errno == ELOOP) return "Cannot write to " + printableText(path) + ": a symbolic link";
    if (fd < 0) return systemError(path, errno);
    struct stat st {};
    const char* refusal = nullptr;
    // The checks use the open descriptor, not the path, so the file judged is the very one written
    // even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) refusal = "not a regular file";
    else if (st.st_uid != ::geteuid()) refusal = "owned by another user";
    if (refusal) {
        ::close(fd);
        return "Cannot write to " + printableText(path) + ": " + refusal;
    }
    // A line cut short by a crash stays one corrupt line; ours starts on a line of its own.
    const std::string line = (endsWithNewline(fd) ? "" : "\n") + lines;
    const ssize_t written = ::write(fd, line.data(), line.size());
    // errno is saved after each step because the sync and the close that follow may overwrite it.
    const int writeError = errno;
    // The sync is tried just when the whole text was written; success is reported once the data
    // has been handed to the disk.
    const bool synced = written == static_cast<ssize_t>(line.size()) && ::fdatasync(fd) == 0;
    const int syncError = errno;
    const bool closed = ::close(fd) == 0;
    // The order matters: a failed or short write also leaves synced false, and syncError would
    // then not come from fdatasync.
    if (written < 0) return systemError(path, writeError);
    if (written != static_cast<ssize_t>(line.size())) return "Cannot write to " + printableText(path) + ": the disk is full";
    if (!synced) return systemError(path, syncError);
    if (!closed) return systemError(path, errno);
    return {};
}

SolveLog readSolveLog(const std::string& path) {
    SolveLog log;
    const FileRead read = readRegularFile(path, kStatisticsMaxBytes, {.refuseSymbolicLink = true, .requireOwnFile = true});
    if (!read.ok) {
        // A missing file is the normal state before the first solve, so it gives an empty log with
        // no problem and no warning.
        if (read.openError != ENOENT) {
            log.problem = "Cannot read " + printableText(path) + ": " + read.problem;
            std::fprintf(stderr, "%s\n", log.problem.c_str());
        }
        return log;
    }
    return parseSolveLog(read.text, path);
}

const SolveLog& readSolveLogCached(SolveLogCache& cache, const std::string& path) {
    // Stamped before the read: a change while it reads makes the next stamp differ.
    const FileStamp stamp = stampOf(path);
    // A failed read is cached too, so its warning is not printed again until the path or stamp
    // changes. The reference returned points into the cache, and a later call may replace what it
    // shows.
    if (cache.filled && cache.path == path && cache.stamp == stamp) return cache.log;
    cache.log = readSolveLog(path);
    cache.path = path;
    cache.stamp = stamp;
    cache.filled = true;
    return cache.log;
}

SolveLog parseSolveLog(std::string_view text, const std::string& path) {
    SolveLog log;
    const std::string shownPath = printableText(path);
    int number = 0;
    while (!text.empty()) {
        const std::string_view line = takeLine(text);
        // Blank lines and notes are counted as well, so the number in a warning matches the line
        // an editor shows.
        ++number;
        if (line.empty() || line.front() == '#') continue;
        if (auto entry = parseSolveLine(line)) {
            log.solves.push_back(std::move(*entry));
            continue;
        }
        // The count goes up before the test, so it covers the unnamed lines too: with 8 bad lines,
        // 5 are named and the closing message says 3 more.
        if (++log.corruptCount > kNamedCorruptLines) continue;
        log.corruptLines.push_back(number);
        std::fprintf(stderr, "%s:%d: corrupt solve line skipped\n", shownPath.c_str(), number);
    }
    if (log.corruptCount > kNamedCorruptLines)
        std::fprintf(stderr, "%s: ... and %zu more corrupt lines\n", shownPath.c_str(),
                     log.corruptCount - kNamedCorruptLines);
    return log;
}

std::optional<double> trimmedMean(std::vector<double> values) {
    if (values.size() < 3) return std::nullopt;
    std::sort(values.begin(), values.end());
    // One value goes from each end, even when several tie for best or worst. For 10, 12, 11, 30
    // and 9 the sorted middle is 10, 11, 12, which gives 33 / 3 = 11. The 0.0 start makes the sum
    // a double.
    const double sum = std::accumulate(values.begin() + 1, values.end() - 1, 0.0);
    return sum / static_cast<double>(values.size() - 2);
}

ModeStatistics modeStatistics(std::span<const SolveEntry> solves, bool orient) {
    ModeStatistics s;
    std::vector<const SolveEntry*> mine;
    for (const SolveEntry& e : solves) {
        if (e.orient != orient) continue;
        // Helped solves leave before the averages are made, so the last 5 means the last 5 that
        // count, even with helped ones in between.
        if (!e.countsForRecords) {
            ++s.helpedSolves;
            continue;
        }
        // The pointers refer to the caller's solves, which spares copying them; they are used just
        // within this call.
        mine.push_back(&e);
        if (!s.bestMilliseconds || e.milliseconds < *s.bestMilliseconds) s.bestMilliseconds = e.milliseconds;
        // Tested apart from the time, so the two bests may come from different solves.
        if (!s.bestMoves || e.moves < *s.bestMoves) s.bestMoves = e.moves;
    }
    s.solves = static_cast<int>(mine.size());
    s.averageOf5 = averageOfLast(mine, 5);
    s.averageOf12 = averageOfLast(mine, 12);
    return s;
}

TableBox statisticsTable(const SolveLog& log, const std::string& path) {
    const ModeStatistics off = modeStatistics(log.solves, false), on = modeStatistics(log.solves, true);
    TableBox box;
    box.caption = "Statistics";
    box.header = {"", "Orient off", "Orient on"};
    auto row = [&box](std::string name, std::string a, std::string b) {
        box.rows.push_back({std::move(name), std::move(a), std::move(b)});
    };
    row("Solves", std::to_string(off.solves), std::to_string(on.solves));
    row("Solves with help", std::to_string(off.helpedSolves), std::to_string(on.helpedSolves));
    row("Best time", timeCell(asDouble(off.bestMilliseconds)), timeCell(asDouble(on.bestMilliseconds)));
    // Single solves have whole move counts and get no decimals; the averages below get one, so
    // 41.33 shows as "41.3".
    row("Fewest moves", movesCell(asDouble(off.bestMoves), true), movesCell(asDouble(on.bestMoves), true));
    row("Average of 5: time", timeCell(averageTime(off.averageOf5)), timeCell(averageTime(on.averageOf5)));
    row("Average of 5: moves", movesCell(averageMoves(off.averageOf5), false), movesCell(averageMoves(on.averageOf5), false));
    row("Average of 12: time", timeCell(averageTime(off.averageOf12)), timeCell(averageTime(on.averageOf12)));
    row("Average of 12: moves", movesCell(averageMoves(off.averageOf12), false),
        movesCell(averageMoves(on.averageOf12), false));
    box.note = "An average of 5 or 12 takes the last 5 or 12 solves, drops the best and the worst, "
               "and averages the rest (times and moves each on their own).\nA solve with help (a hint, a paste, "
               "the auto-solver or a loaded game) is kept but left out of the figures.\nSolves are kept in " +
               path + ".";
    if (log.corruptCount > 0)
        box.note += "\n" + std::to_string(log.corruptCount) + " damaged line" +
                    (log.corruptCount == 1 ? " was" : "s were") + " skipped.";
    // After a failed read the table holds zeros and dashes, and this line tells the player why.
    if (!log.problem.empty()) box.note += "\n" + log.problem;
    return box;
}
