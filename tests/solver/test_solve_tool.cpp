// gyrel-solve run as a program on saved games: repeatable turns that solve the position,
// and the exit status for refused, unreadable and corrupt games and bad usage.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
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

#ifndef GYREL_SOLVE_PATH
#define GYREL_SOLVE_PATH "gyrel-solve"
#endif

namespace {

struct ToolRun {
    int status = -1;
    std::string out;
};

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
        if (!movePuzzle(p, face, position, direction, control, kInstant)) return -1;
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

    // A scrambled game with two further moves in its history, saved to a file.
    std::string savedScramble(Puzzle& p, int seed, int orient = 0) {
        resetPuzzle(p);
        seedRandom(seed);
        scramblePuzzle(p);
        movePuzzle(p, 2, 0, 1, kPlainMove, kInstant);
        movePuzzle(p, 0, 3, 2, kWholeCube, kInstant);
        p.orient = orient;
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
    const std::string cache = "XDG_CACHE_HOME=" + (dir / "cache").string() + " ";
    Puzzle p;
    resetPuzzle(p);
    for (const auto& [face, edge] : {std::pair{0, 1}, {2, 3}, {5, 0}, {1, 2}, {3, 3}})
        movePuzzle(p, face, edge, (edge + 1) % 4, kPlainMove, kInstant);
    movePuzzle(p, 0, 3, 2, kWholeCube, kInstant);  // orientation does not matter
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
    const std::string cache = "XDG_CACHE_HOME=" + (dir / "cache").string() + " ";
    const std::vector<std::vector<std::pair<int, int>>> walks = {{{0, 1}, {2, 3}, {5, 0}}, {}, {{1, 2}, {3, 3}}};
    std::vector<Puzzle> games;
    std::string files;
    for (std::size_t i = 0; i < walks.size(); ++i) {
        Puzzle p;
        resetPuzzle(p);
        for (const auto& [face, edge] : walks[i]) movePuzzle(p, face, edge, (edge + 1) % 4, kPlainMove, kInstant);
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
    const std::string cache = "XDG_CACHE_HOME=" + (dir / "cache").string() + " ";
    Puzzle p;
    resetPuzzle(p);
    std::swap(p.facets[0][4], p.facets[1][6]);  // two inner facets swapped by hand
    p.history.startingPosition = p.facets;
    const std::string edited = (dir / "edited.log").string();
    ASSERT_TRUE(writeSavedGame(p, edited));
    const std::string orientGame = savedScramble(p, 99, 1);
    EXPECT_EQ(runTool("--shortest " + edited, cache).status, 1);
    EXPECT_EQ(runTool("--shortest --fast " + edited, cache).out, "");
    EXPECT_EQ(runTool("--shortest " + orientGame, cache).status, 3);
}

TEST_F(SolveTool, RandomPositionWritesARepeatableReachableGameWithNoMoves) {
    const std::string cache = "XDG_CACHE_HOME=" + (dir / "cache").string() + " ";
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
    const std::string cache = "XDG_CACHE_HOME=" + (dir / "cache").string() + " ";
    Puzzle p;
    const std::string path = savedScramble(p, 4321);
    for (const std::string mode : {"--seed 42 --notation ", "--shortest --fast --notation "}) {
        // The count on standard error is of this run's answer (the fast mode's may vary).
        const std::filesystem::path errorFile = dir / "errors.txt";
        const ToolRun run = runTool(mode + path, cache, " 2>" + errorFile.string());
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
