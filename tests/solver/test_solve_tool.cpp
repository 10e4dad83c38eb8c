// gyrel-solve run as a program on saved games: repeatable turns that solve the position,
// and the exit status for refused, unreadable and corrupt games and bad usage.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/notation.h"
#include "engine/puzzle_file.h"
#include "engine/random.h"
#include "engine/turns.h"
#include "tests/solver/scramble.h"
#include "tests/support/table_cache.h"

#ifndef GYREL_SOLVE_PATH
#define GYREL_SOLVE_PATH "gyrel-solve"
#endif

namespace {

struct ToolRun {
    int status = -1;
    std::string out;
};

std::string slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the tool and reads its standard output, or what `redirect` sends to the pipe.
ToolRun runTool(const std::string& arguments, const std::string& environment = "",
                const std::string& redirect = " 2>/dev/null") {
    ToolRun run;
    const std::string command = environment + std::string(GYREL_SOLVE_PATH) + " " + arguments + redirect;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

// What the tool writes on standard error, and its status.
ToolRun runToolErrors(const std::string& arguments) {
    return runTool(arguments, "", " 2>&1 >/dev/null");
}

// Plays the printed turns on the puzzle; returns how many, or -1 when the output is malformed,
// the count line disagrees, or a control is not allowed (whole-cube moves only when `cubeMoves`).
int playPrinted(Puzzle& p, const std::string& out, bool cubeMoves) {
    std::istringstream lines(out);
    std::string line;
    int turns = 0, reported = -1;
    while (std::getline(lines, line)) {
        if (line.rfind("turns: ", 0) == 0) {
            reported = std::stoi(line.substr(7));
            continue;
        }
        int face, position, direction, control;
        if (std::sscanf(line.c_str(), "%d %d %d %d", &face, &position, &direction, &control) != 4) return -1;
        if (control != 0 && !(cubeMoves && control == 1)) return -1;
        if (!movePuzzle(p, face, position, static_cast<Direction>(direction), static_cast<Control>(control), kInstant))
            return -1;
        ++turns;
    }
    return reported == turns ? turns : -1;
}

class SolveTool : public ::testing::Test {
protected:
    std::filesystem::path dir;
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("gyrel-solve-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The tool's environment for a cache of the test's own that holds the small tables already
    // (tests/support/table_cache.h), so the run maps them instead of building them.
    std::string seededCache() {
        copyTableSeed(dir / "cache");
        return "XDG_CACHE_HOME=" + (dir / "cache").string() + " ";
    }

    // A scrambled game with two further moves in its history, saved to a file.
    std::string savedScramble(Puzzle& p, int seed, int orient = 0) {
        resetPuzzle(p);
        seedRandom(seed);
        scramblePuzzle(p);
        movePuzzle(p, 2, 0, kRight, kPlainMove, kInstant);
        movePuzzle(p, 0, 3, kDown, kWholeCube, kInstant);
        p.settings.orient = orient;
        const std::string path = (dir / ("game" + std::to_string(seed) + ".log")).string();
        EXPECT_TRUE(writeSavedGame(p, path));
        return path;
    }
};

TEST_F(SolveTool, PrintsTurnsThatSolveTheSavedPositionAndRepeatWithTheSeed) {
    Puzzle p;
    const std::string path = savedScramble(p, 1234);
    const ToolRun first = runTool("--seed 42 " + path);
    const ToolRun second = runTool(path + " --seed 42");
    ASSERT_EQ(first.status, 0);
    EXPECT_EQ(first.out, second.out);

    EXPECT_GT(playPrinted(p, first.out, true), 0);
    EXPECT_TRUE(checkSolved(p));
}

TEST_F(SolveTool, SolvedGameNeedsNoTurns) {
    Puzzle p;
    resetPuzzle(p);
    const std::string path = (dir / "solved.log").string();
    ASSERT_TRUE(writeSavedGame(p, path));
    const ToolRun run = runTool("--seed 1 " + path);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "turns: 0\n");
}

TEST_F(SolveTool, FailuresGiveTheirExitStatusAndNoTurns) {
    Puzzle p;
    const std::string orientGame = savedScramble(p, 99, 1);
    const std::string corrupt = (dir / "corrupt.log").string();
    std::ofstream(corrupt) << "orient: 0\npractice: 0\nmoves: 1\n\nstartingPosition:\n 0 0 x\n";
    struct Case {
        std::string arguments;
        int status;
    };
    const std::vector<Case> cases = {
        {orientGame, 3},
        {corrupt, 1},
        {(dir / "missing.log").string(), 1},
        {dir.string(), 1},  // a directory is not a saved game
        {"", 2},
        {"--seed 0 " + corrupt, 2},
        {"--seed 12abc " + corrupt, 2},
        {"--seed", 2},
        {"--frobnicate " + corrupt, 2},
        {corrupt + " " + corrupt, 2},
    };
    for (const Case& c : cases) {
        const ToolRun run = runTool(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments;
        EXPECT_EQ(run.out.find("turns:"), std::string::npos) << c.arguments;
    }
}

TEST_F(SolveTool, DiagnosticsNameTheProgramTheFileAndTheReason) {
    const std::string garbage = (dir / "garbage.log").string();
    std::ofstream(garbage) << "this is not a saved game\n";
    const std::string missing = (dir / "missing.log").string();
    struct Case {
        std::string path;
        std::string firstLine;
    };
    const std::vector<Case> cases = {
        {missing, "gyrel-solve: cannot read " + missing + ": No such file or directory"},
        {dir.string(), "gyrel-solve: cannot read " + dir.string() + ": not a regular file"},
        {garbage, "gyrel-solve: " + garbage + ": corrupt record, expecting an integer for orient"},
    };
    for (const Case& c : cases) {
        const ToolRun run = runToolErrors(c.path);
        EXPECT_EQ(run.status, 1) << c.path;
        EXPECT_EQ(run.out.substr(0, run.out.find('\n')), c.firstLine);
    }
}

TEST_F(SolveTool, VersionIsAnsweredLikeTheGames) {
    const ToolRun run = runTool("--version");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("gyrel-solve ", 0), 0u) << run.out;
    EXPECT_NE(run.out.find('.'), std::string::npos) << run.out;
}

TEST_F(SolveTool, ShortestAndFastSolveTheCurrentPositionInFewTurns) {
    const std::string cache = seededCache();
    Puzzle p;
    resetPuzzle(p);
    for (const auto& [face, edge] : {std::pair{0, 1}, {2, 3}, {5, 0}, {1, 2}, {3, 3}})
        movePuzzle(p, face, edge, static_cast<Direction>((edge + 1) % 4), kPlainMove, kInstant);
    movePuzzle(p, 0, 3, kDown, kWholeCube, kInstant);  // orientation does not matter
    const std::string path = (dir / "five.log").string();
    ASSERT_TRUE(writeSavedGame(p, path));
    for (const char* mode : {"--shortest ", "--shortest --fast "}) {
        // The count on standard error is of this run's answer (the fast mode's may vary).
        const std::filesystem::path errorFile = dir / "errors.txt";
        const ToolRun run = runTool(mode + path, cache, " 2>" + errorFile.string());
        ASSERT_EQ(run.status, 0) << mode;
        Puzzle replay = p;
        EXPECT_EQ(playPrinted(replay, run.out, false), 5) << mode;
        EXPECT_TRUE(checkSolved(replay)) << mode;
    }
}

// Several files in one run: each gets its turns on standard output and its line on standard
// error, in order; a file that cannot be read is named and the others are still solved.
TEST_F(SolveTool, ShortestSolvesEveryFileNamedAndReportsEachOnItsOwnLine) {
    const std::string cache = seededCache();
    const std::vector<std::vector<std::pair<int, int>>> walks = {{{0, 1}, {2, 3}, {5, 0}}, {}, {{1, 2}, {3, 3}}};
    std::vector<Puzzle> games;
    std::string files;
    for (std::size_t i = 0; i < walks.size(); ++i) {
        Puzzle p;
        resetPuzzle(p);
        for (const auto& [face, edge] : walks[i]) movePuzzle(p, face, edge, static_cast<Direction>((edge + 1) % 4), kPlainMove, kInstant);
        const std::string path = (dir / ("walk" + std::to_string(i) + ".log")).string();
        ASSERT_TRUE(writeSavedGame(p, path));
        games.push_back(p);
        files += path + " " + (i == 0 ? (dir / "missing.log").string() + " " : std::string());
    }
    for (const char* mode : {"--shortest ", "--shortest --fast "}) {
        const std::filesystem::path errorFile = dir / "errors.txt";
        const ToolRun run = runTool(mode + files, cache, " 2>" + errorFile.string());
        EXPECT_EQ(run.status, 1) << mode;  // the missing file
        // The turns of each file end with its count line; split the output there.
        std::vector<std::string> answers(1);
        std::istringstream lines(run.out);
        for (std::string line; std::getline(lines, line);) {
            answers.back() += line + "\n";
            if (line.rfind("turns: ", 0) == 0) answers.emplace_back();
        }
        ASSERT_EQ(answers.size(), walks.size() + 1) << mode << run.out;
        std::ifstream errorStream(errorFile);
        const std::string errors((std::istreambuf_iterator<char>(errorStream)), std::istreambuf_iterator<char>());
        for (std::size_t i = 0; i < walks.size(); ++i) {
            Puzzle replay = games[i];
            EXPECT_EQ(playPrinted(replay, answers[i], false), static_cast<int>(walks[i].size())) << mode << i;
            EXPECT_TRUE(checkSolved(replay)) << mode << i;
            const std::string line = "walk" + std::to_string(i) + ".log: found: " + std::to_string(walks[i].size()) +
                                     " turns, proven shortest, ";
            EXPECT_NE(errors.find(line), std::string::npos) << mode << errors;
        }
        EXPECT_NE(errors.find("missing.log"), std::string::npos) << errors;
    }
}

TEST_F(SolveTool, ShortestRefusesUnreachableAndOrientGames) {
    const std::string cache = seededCache();
    Puzzle p;
    resetPuzzle(p);
    std::swap(p.game.facets[0][4], p.game.facets[1][6]);  // two inner facets swapped by hand
    p.game.history.startingPosition = p.game.facets;
    const std::string edited = (dir / "edited.log").string();
    ASSERT_TRUE(writeSavedGame(p, edited));
    const std::string orientGame = savedScramble(p, 99, 1);
    EXPECT_EQ(runTool("--shortest " + edited, cache).status, 1);
    EXPECT_EQ(runTool("--shortest --fast " + edited, cache).out, "");
    EXPECT_EQ(runTool("--shortest " + orientGame, cache).status, 3);
}

// A FIFO at a table's name in the cache neither blocks --shortest --fast nor
// --random-position: the file is refused with its reason and the table built again; every
// progress line ends (at 100 %) before anything else is written.
TEST_F(SolveTool, FifoInTheCacheIsRefusedAndEveryProgressLineEnds) {
    // An empty cache, not a seeded one: the run builds all four small tables.
    const std::filesystem::path cache = dir / "cache";
    const std::string corners = (cache / "gyrel" / "corners.table").string();
    std::filesystem::create_directories(cache / "gyrel");
    ASSERT_EQ(::mkfifo(corners.c_str(), 0600), 0);
    // The tool is stopped after a minute, should it block (status 124).
    const std::string environment = "XDG_CACHE_HOME=" + cache.string() + " timeout 60 ";
    // A shallow game, proven by the small tables within the fast budget: the run needs exactly
    // those (a deep one would also build the two-phase search's 134 MB table).
    Puzzle p;
    resetPuzzle(p);
    for (const auto& [face, edge] : {std::pair{1, 0}, {4, 2}, {0, 3}, {5, 1}, {2, 2}, {3, 0}})
        movePuzzle(p, face, edge, static_cast<Direction>((edge + 1) % 4), kPlainMove, kInstant);
    const std::string game = (dir / "six.log").string();
    ASSERT_TRUE(writeSavedGame(p, game));
    const std::filesystem::path errorFile = dir / "errors.txt";
    EXPECT_EQ(runTool("--shortest --fast " + game, environment, " 2>" + errorFile.string()).status, 0);
    std::ifstream in(errorFile);
    const std::string errors{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(errors.find("gyrel-solve: " + corners + ": not a regular file"), std::string::npos) << errors;
    std::istringstream lines(errors);
    int progressLines = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.find("Building search table") == std::string::npos) continue;
        ++progressLines;
        EXPECT_TRUE(line.ends_with("100%")) << line;
    }
    EXPECT_EQ(progressLines, 4) << errors;  // the four small tables
    EXPECT_TRUE(std::filesystem::is_regular_file(corners));

    std::filesystem::remove(corners);
    ASSERT_EQ(::mkfifo(corners.c_str(), 0600), 0);
    EXPECT_EQ(runTool("--random-position " + (dir / "random.log").string(), environment).status, 0);
}

TEST_F(SolveTool, RandomPositionWritesARepeatableReachableGameWithNoMoves) {
    const std::string cache = seededCache();
    const std::string first = (dir / "r1.log").string(), second = (dir / "r2.log").string(),
                      other = (dir / "r3.log").string();
    ASSERT_EQ(runTool("--random-position --seed 7 " + first, cache).status, 0);
    ASSERT_EQ(runTool("--seed 7 --random-position " + second, cache).status, 0);
    ASSERT_EQ(runTool("--random-position --seed 8 " + other, cache).status, 0);
    auto text = [](const std::string& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(text(first), text(second));
    EXPECT_NE(text(first), text(other));
    Puzzle p;
    resetPuzzle(p);
    SavedGameRead read;
    std::ostringstream quiet;
    ASSERT_TRUE(readSavedGameFile(p, first, &read, quiet, quiet));
    EXPECT_TRUE(read.complete);
    EXPECT_EQ(read.moves, 0);
    EXPECT_FALSE(checkSolved(p));
    EXPECT_EQ(runTool("--random-position " + (dir / "no/such/dir/x.log").string(), cache).status, 1);
}

// What is at OUT before --random-position runs, and what must come of it: a new name gets
// the game; anything else is kept, and refused with the reason, unless --force may replace
// a regular file of the player's.
struct OutputCase {
    const char* what;
    const char* options;
    std::function<void(const std::filesystem::path&)> plant;
    int status;
    const char* reason;  // in the one error line; "" when the game is written
};

TEST_F(SolveTool, RandomPositionWritesOnlyANewNameOrWithForceAFileOfTheirs) {
    namespace fs = std::filesystem;
    const std::string cache = seededCache();
    const fs::path other = dir / "other.txt";
    const auto writeOther = [&] { std::ofstream(other) << "keep me\n"; };
    const auto plainFile = [](const fs::path& out) { std::ofstream(out) << "old\n"; };
    const std::vector<OutputCase> cases = {
        {"a new name", "", [](const fs::path&) {}, 0, ""},
        {"an existing file", "", plainFile, 1, "File exists (--force replaces it)"},
        {"an existing file, forced", "--force ", plainFile, 0, ""},
        {"a read-only file, forced", "--force ",
         [&](const fs::path& out) {
             plainFile(out);
             fs::permissions(out, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         },
         1, "read-only"},
        {"a link to a file, forced", "--force ",
         [&](const fs::path& out) {
             writeOther();
             fs::create_symlink(other, out);
         },
         1, "a symbolic link"},
        {"a dangling link", "", [&](const fs::path& out) { fs::create_symlink(dir / "nowhere", out); }, 1,
         "a symbolic link"},
        {"a directory, forced", "--force ", [](const fs::path& out) { fs::create_directory(out); }, 1,
         "Is a directory"},
        {"a FIFO, forced", "--force ", [](const fs::path& out) { ASSERT_EQ(::mkfifo(out.c_str(), 0600), 0); }, 1,
         "not a regular file"},
        {"a missing directory", "", [](const fs::path&) {}, 1, "No such file or directory"},
    };
    for (const OutputCase& c : cases) {
        const fs::path out = c.reason == std::string("No such file or directory") ? dir / "no" / "such" / "x.log"
                                                                                   : dir / "out.log";
        c.plant(out);
        const auto typeBefore = fs::symlink_status(out).type();
        const ToolRun run = runTool("--random-position --seed 3 " + std::string(c.options) + out.string(), cache,
                                    " 2>&1 >/dev/null");
        EXPECT_EQ(run.status, c.status) << c.what << "\n" << run.out;
        if (c.status == 0) {
            EXPECT_EQ(run.out, "") << c.what;
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(out))) << c.what;
            EXPECT_NE(slurp(out).find("startingPosition:"), std::string::npos) << c.what;
        } else {
            EXPECT_TRUE(run.out.starts_with("gyrel-solve: cannot write " + out.string() + ": ")) << run.out;
            EXPECT_NE(run.out.find(c.reason), std::string::npos) << c.what << "\n" << run.out;
            EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << c.what << "\n" << run.out;
            EXPECT_EQ(fs::symlink_status(out).type(), typeBefore) << c.what;
            if (fs::is_regular_file(fs::symlink_status(out))) {
                EXPECT_EQ(slurp(out), "old\n") << c.what;
            }
            if (fs::exists(other)) {
                EXPECT_EQ(slurp(other), "keep me\n") << c.what;
            }
        }
        fs::remove_all(dir / "out.log");
        fs::remove(other);
    }
    // A device is never replaced, nor written through; the reason is named.
    const ToolRun device = runTool("--random-position --force /dev/null", cache, " 2>&1 >/dev/null");
    EXPECT_EQ(device.status, 1);
    EXPECT_EQ(device.out, "gyrel-solve: cannot write /dev/null: not a regular file, which is never replaced\n");
    // A name is quoted with its control characters escaped.
    const ToolRun control = runTool("--random-position '" + (dir / "no/\033[2J").string() + "'", cache,
                                    " 2>&1 >/dev/null");
    EXPECT_EQ(control.out.find('\033'), std::string::npos) << control.out;
    EXPECT_NE(control.out.find("\\x1b[2J"), std::string::npos) << control.out;
}

TEST_F(SolveTool, NewOptionsRefuseBadCombinations) {
    Puzzle p;
    const std::string game = savedScramble(p, 5);
    for (const std::string& arguments : {"--fast " + game, "--shortest --seed 3 " + game,
                                         "--random-position --shortest " + game, std::string("--random-position")}) {
        EXPECT_EQ(runTool(arguments).status, 2) << arguments;
    }
}

// With --notation the turns are one line that the game's paste reads; played, they solve the
// saved position. The count goes to standard error.
TEST_F(SolveTool, NotationOutputPastedIntoTheGameSolvesThePosition) {
    // Without a cache directory: the fast mode's tables are built in memory, and a scramble
    // judged deep is answered by the beams rather than by the two-phase search's 134 MB table.
    const std::string noCache = "env -u HOME XDG_CACHE_HOME= ";
    Puzzle p;
    const std::string path = savedScramble(p, 4321);
    for (const std::string mode : {"--seed 42 --notation ", "--shortest --fast --notation "}) {
        // The count on standard error is of this run's answer (the fast mode's may vary).
        const std::filesystem::path errorFile = dir / "errors.txt";
        const ToolRun run = runTool(mode + path, noCache, " 2>" + errorFile.string());
        ASSERT_EQ(run.status, 0) << mode;
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
        const MoveParse pasted = parseMoves(run.out);
        ASSERT_TRUE(pasted.ok()) << mode << pasted.badToken;
        Puzzle replay = p;
        for (const Move& m : pasted.moves)
            ASSERT_TRUE(movePuzzle(replay, m.face, m.position, m.direction, m.control, kInstant));
        EXPECT_TRUE(checkSolved(replay)) << mode;
        std::ifstream errorStream(errorFile);
        const std::string errors((std::istreambuf_iterator<char>(errorStream)), std::istreambuf_iterator<char>());
        EXPECT_NE(errors.find("turns: " + std::to_string(pasted.moves.size()) + "\n"), std::string::npos) << errors;
    }
    EXPECT_NE(runTool("--help").out.find("--notation"), std::string::npos);
    EXPECT_EQ(runTool("--random-position --notation " + (dir / "r.log").string()).status, 2);
}

TEST_F(SolveTool, HelpDescribesTheOutput) {
    const ToolRun run = runTool("--help");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("face position direction control"), std::string::npos);
    EXPECT_NE(run.out.find("--seed"), std::string::npos);
    EXPECT_NE(run.out.find("--shortest"), std::string::npos);
    EXPECT_NE(run.out.find("--random-position"), std::string::npos);
}

}  // namespace
