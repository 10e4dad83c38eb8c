// gyrel-solve: reads a saved game, solves its current position with the game's own
// solver (or in the fewest half turns) and prints every turn, so that a solve can be
// inspected or replayed; also writes saved games of uniformly random positions.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <sstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/atomic_file.h"
#include "engine/events.h"
#include "engine/notation.h"
#include "engine/puzzle_file.h"
#include "engine/random.h"
#include "engine/text.h"
#include "search/shortest.h"
#include "solver/solver.h"

#ifndef GYREL_VERSION
#error "GYREL_VERSION must name the program's version"
#endif

namespace {

constexpr const char* kUsage =
    "Usage: gyrel-solve [--seed N] [--notation] FILE\n"
    "       gyrel-solve --shortest [--fast] [--notation] FILE...\n"
    "       gyrel-solve --random-position [--seed N] [--force] OUT\n"
    "Solves the current position of the saved game FILE (as written by Gyrel's save\n"
    "command) with the game's auto-solver and prints each turn on its own line as\n"
    "\"face position direction control\" (control 1 marks a whole-cube move), then\n"
    "\"turns: COUNT\". Diagnostics and the file summary go to standard error.\n"
    "\n"
    "  --seed N   seed the random generator with N (1 .. 2147483646) so that the\n"
    "             turns repeat exactly; without it the current time is used\n"
    "  --notation print the turns on one line in the game's move notation (UF, FR,\n"
    "             x', ...), which the game's Paste moves plays; \"turns: COUNT\" then\n"
    "             goes to standard error\n"
    "  --help     show this text\n"
    "  --version  show the version\n"
    "\n"
    "  --shortest FILE...  solve each file's position in the fewest half turns,\n"
    "             proven (the first run builds search tables of about 955 MB in the\n"
    "             cache directory, which takes minutes); the tables are loaded once,\n"
    "             then for each file its turns go to standard output and the line\n"
    "             \"FILE: found: N turns, proven shortest, T s\" to standard error\n"
    "             (T the search's own time)\n"
    "  --fast     with --shortest: the best solution found in about half a second,\n"
    "             with small tables; standard error says whether it is proven shortest\n"
    "  --random-position OUT  write a saved game (no moves) whose position is drawn\n"
    "             uniformly from all reachable positions; --seed N repeats it. OUT\n"
    "             must be a new name: an existing file is kept (exit status 1)\n"
    "  --force    with --random-position: replace OUT when it is a regular file of\n"
    "             yours that you may write; a symbolic link, a directory, a device or\n"
    "             a FIFO is never replaced\n"
    "\n"
    "Exit status: 0 solved (or already solved), 1 the file could not be read or is\n"
    "corrupt (or, with --shortest, its position cannot be reached by turns) or OUT could\n"
    "not be written, 2 bad usage, 3 the game is in orient mode, which the solver refuses.\n"
    "With several files, every file is tried and the status is the first failure's.\n";

// Only the refusal matters here; the other events are the status line's business.
class RefusalWatch final : public EventSink {
public:
    bool refused = false;
    void onMoveEvent(Puzzle&, PuzzleEvent) override {}
    void onPuzzleEvent(Puzzle&, PuzzleEvent code) override {
        if (code == PuzzleEvent::SolveRefused) refused = true;
    }
};

bool parseSeed(std::string_view text, std::int32_t& seed) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, seed);
    // The generator needs a state in 1 .. 2^31 - 2.
    return ec == std::errc{} && ptr == end && seed >= 1 && seed <= 2147483646;
}

// Writes each line of `lines` to standard error behind the program's and the file's name.
void reportAboutFile(const std::string& path, const std::string& lines) {
    std::istringstream in(lines);
    for (std::string line; std::getline(in, line);) std::cerr << "gyrel-solve: " << printableText(path) << ": " << line << "\n";
}

int usageError(const std::string& message) {
    std::cerr << "gyrel-solve: " << message << "\n" << kUsage;
    return 2;
}

constexpr const char* kOrientRefusal =
    "gyrel-solve: the game is in orient mode; the solver works with colours only\n";

// True while a progress line is on standard error without its newline.
bool progressLineOpen = false;

// Ends the progress line, so that what follows starts a line of its own.
void endProgressLine() {
    if (!progressLineOpen) return;
    std::fprintf(stderr, "\n");
    progressLineOpen = false;
}

// One progress line on standard error while the search tables are built.
void showBuildProgress(const std::string& table, double fraction) {
    std::fprintf(stderr, "\rBuilding search table %s: %3d%%", table.c_str(), static_cast<int>(fraction * 100));
    progressLineOpen = true;
    if (fraction >= 1.0) endProgressLine();
    std::fflush(stderr);
}

// A cache file refused or not written, on a line of its own.
void showCacheNotice(const std::string& line) {
    endProgressLine();
    std::cerr << "gyrel-solve: " << line << "\n";
}

// The turns one per line as "face position direction control", then the count; or, in
// notation, on one line that pastes into the game, the count on standard error.
void printMoves(const std::vector<Move>& moves, bool notation) {
    std::string line;
    for (const Move& m : moves) {
        if (!notation) {
            std::printf("%d %d %d %d\n", m.face, m.position, m.direction, m.control);
            continue;
        }
        if (!line.empty()) line += ' ';
        line += turnName(m);
    }
    if (notation && !moves.empty()) std::printf("%s\n", line.c_str());
    std::fprintf(notation ? stderr : stdout, "turns: %zu\n", moves.size());
}

// Reads a saved game for --shortest; 0 when read, else the exit status (its diagnostic written).
int readShortestGame(const std::string& path, Puzzle& p) {
    resetPuzzle(p);
    SavedGameRead read;
    std::ostringstream corrupt;
    std::string problem;
    if (!readSavedGameFile(p, path, &read, std::cerr, corrupt, &problem)) {
        std::cerr << "gyrel-solve: cannot read " << path << ": " << problem << "\n";
        return 1;
    }
    if (!read.complete) {  // the reader has named the corrupt value
        reportAboutFile(path, corrupt.str());
        return 1;
    }
    p.settings.orient = read.orient ? 1 : 0;
    if (p.settings.orient) {
        std::cerr << kOrientRefusal;
        return 3;
    }
    return 0;
}

// --shortest: the current position of each saved game in the fewest half turns. The tables
// are made ready once, before the first search, so each time is the search's own. The exit
// status is the first failure's.
int solveShortest(const std::vector<std::string>& paths, bool fast, bool notation) {
    search::SolveOptions options;
    options.mode = fast ? search::SolveMode::Fast : search::SolveMode::Proven;
    // The proof's first second of two-phase search only gives a best for a cancelled proof,
    // and the tool never cancels one.
    options.twoPhase = fast;
    options.tables.progress = showBuildProgress;
    options.tables.notice = showCacheNotice;
    const search::TableLevel level = fast ? search::TableLevel::Small : search::TableLevel::Full;
    // A missing big table is left to the first position that needs it (shallow ones do not).
    if (search::tablesAvailable(level, options.tables)) {
        const auto loading = std::chrono::steady_clock::now();
        if (!search::pruningTables(level, options.tables)) return 1;
        std::fprintf(stderr, "gyrel-solve: search tables ready in %.3f s\n",
                     std::chrono::duration<double>(std::chrono::steady_clock::now() - loading).count());
    }
    int status = 0;
    for (const std::string& path : paths) {
        Puzzle p;
        if (const int failed = readShortestGame(path, p)) {
            status = status ? status : failed;
            continue;
        }
        const auto started = std::chrono::steady_clock::now();
        const search::Solution solution = search::solve(p.game.facets, options);
        endProgressLine();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (solution.status == search::SolveStatus::Unreachable) {
            std::cerr << "gyrel-solve: " << printableText(path) << ": no turns can reach this position\n";
            status = status ? status : 1;
            continue;
        }
        if (solution.status != search::SolveStatus::Solved) {
            std::cerr << "gyrel-solve: " << printableText(path) << ": the search stopped without a solution\n";
            status = status ? status : 1;
            continue;
        }
        std::vector<Move> moves;
        for (const search::CanonicalTurn& t : solution.turns)
            moves.push_back({t.face, t.position, t.direction, kPlainMove});
        printMoves(moves, notation);
        if (solution.proven)
            std::fprintf(stderr, "%s: found: %zu turns, proven shortest, %.3f s\n", printableText(path).c_str(),
                         solution.turns.size(), seconds);
        else
            std::fprintf(stderr, "%s: found: %zu turns, not proven shortest (up to %d ruled out), %.3f s\n",
                         printableText(path).c_str(), solution.turns.size(), solution.ruledOut, seconds);
        std::fflush(stdout);
    }
    return status;
}

// Why OUT cannot take the new game, or "" when it can: OUT is a new name, or with `force`
// a regular file of the player's that is not read-only. Anything else at OUT (a link, a
// directory, a device, a FIFO) is never replaced.
std::string outputRefusal(const std::string& out, bool force) {
    struct stat st {};
    if (::lstat(out.c_str(), &st) != 0) return errno == ENOENT ? "" : std::strerror(errno);
    if (S_ISLNK(st.st_mode)) return "a symbolic link, which is never replaced";
    if (S_ISDIR(st.st_mode)) return std::strerror(EISDIR);
    if (!S_ISREG(st.st_mode)) return "not a regular file, which is never replaced";
    if (!force) return std::string(std::strerror(EEXIST)) + " (--force replaces it)";
    if (st.st_uid != ::geteuid()) return "owned by another user";
    // Root may write anything: the mode says what the owner meant.
    if ((st.st_mode & S_IWUSR) == 0) return std::string(std::strerror(EACCES)) + " (the file is read-only)";
    if (::access(out.c_str(), W_OK) != 0) return std::strerror(errno);
    return "";
}

// --random-position: a saved game with no moves at a uniformly drawn position, at a new
// name (or, with `force`, over a regular file of the player's).
int writeRandomPosition(const std::string& out, bool seeded, std::int32_t seed, bool force) {
    const auto refuse = [&out](const std::string& why) {
        std::cerr << "gyrel-solve: cannot write " << printableText(out) << ": " << why << "\n";
        return 1;
    };
    struct stat before {};
    const bool existed = ::lstat(out.c_str(), &before) == 0;
    if (const std::string why = outputRefusal(out, force); !why.empty()) return refuse(why);
    const std::uint64_t draw = seeded ? static_cast<std::uint64_t>(seed) : std::random_device{}();
    Puzzle p;
    resetPuzzle(p);
    p.game.facets = search::randomReachablePosition(draw);
    resetHistory(p, p.game.history.undoList, true);
    const std::string text = formatSavedGame(p);
    int error = 0;
    if (!existed) error = writeNewFileAtomically(out, text);
    else if (!writeFileAtomically(out, text)) error = errno;
    if (error == EEXIST) return refuse(std::string(std::strerror(EEXIST)) + " (--force replaces it)");
    if (error != 0) return refuse(std::strerror(error));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string path;
    std::vector<std::string> paths;  // every file named; --shortest takes several
    bool seeded = false, shortest = false, fast = false, randomPosition = false, notation = false, force = false;
    std::int32_t seed = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (arg == "--version") {
            std::cout << "gyrel-solve " << GYREL_VERSION << "\n";
            return 0;
        }
        if (arg == "--seed") {
            if (i + 1 >= argc) return usageError("--seed needs a number");
            if (!parseSeed(argv[++i], seed)) return usageError("bad seed: " + printableText(argv[i]));
            seeded = true;
        } else if (arg == "--shortest") {
            shortest = true;
        } else if (arg == "--fast") {
            fast = true;
        } else if (arg == "--notation") {
            notation = true;
        } else if (arg == "--random-position") {
            randomPosition = true;
        } else if (arg == "--force") {
            force = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            return usageError("unknown option: " + printableText(arg));
        } else {
            if (path.empty()) path = arg;
            paths.emplace_back(arg);
        }
    }
    if (paths.size() > 1 && (!shortest || randomPosition))
        return usageError("only one saved game can be solved at a time");
    if (randomPosition) {
        if (shortest || fast || notation)
            return usageError("--random-position writes a game, it does not solve one");
        if (path.empty()) return usageError("no output file given");
        return writeRandomPosition(path, seeded, seed, force);
    }
    if (force) return usageError("--force goes with --random-position");
    if (path.empty()) return usageError("no saved game given");
    if (fast && !shortest) return usageError("--fast goes with --shortest");
    if (shortest && seeded) return usageError("--seed does not change a shortest solution");
    if (shortest) return solveShortest(paths, fast, notation);

    Puzzle p;
    resetPuzzle(p);
    SavedGameRead read;
    std::ostringstream corrupt;
    std::string problem;
    if (!readSavedGameFile(p, path, &read, std::cerr, corrupt, &problem)) {
        std::cerr << "gyrel-solve: cannot read " << printableText(path) << ": " << problem << "\n";
        return 1;
    }
    if (!read.complete) {  // the reader has named the corrupt value
        reportAboutFile(path, corrupt.str());
        return 1;
    }
    p.settings.orient = read.orient ? 1 : 0;
    p.settings.practice = read.practice ? 1 : 0;
    p.settings.delay = 0;

    if (seeded)
        seedRandom(seed);
    else
        seedRandom(static_cast<std::int64_t>(std::time(nullptr)));  // mapped into its seed range

    RefusalWatch watch;
    p.seams.events = &watch;
    const int before = p.game.history.undoList.count();
    solvePuzzle(p);
    if (watch.refused) {
        std::cerr << kOrientRefusal;
        return 3;
    }

    std::vector<Move> moves;
    int index = 0;
    for (MoveRecord record : p.game.history.undoList.oldestFirst())
        if (index++ >= before) moves.push_back(record.unpack());
    printMoves(moves, notation);
    return 0;
}
