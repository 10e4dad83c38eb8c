// gyrel-solve run as a program on saved games: repeatable turns that solve the position,
// and the exit status for refused, unreadable and corrupt games and bad usage.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

ToolRun runTool(const std::string& arguments) {
    ToolRun run;
    const std::string command = std::string(GYREL_SOLVE_PATH) + " " + arguments + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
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

    std::istringstream lines(first.out);
    std::string line;
    int turns = 0, reported = -1;
    while (std::getline(lines, line)) {
        if (line.rfind("turns: ", 0) == 0) {
            reported = std::stoi(line.substr(7));
            continue;
        }
        int face, position, direction, control;
        ASSERT_EQ(std::sscanf(line.c_str(), "%d %d %d %d", &face, &position, &direction, &control), 4)
            << line;
        EXPECT_TRUE(control == 0 || control == 1);
        ASSERT_TRUE(movePuzzle(p, face, position, direction, control, kInstant));
        ++turns;
    }
    EXPECT_GT(turns, 0);
    EXPECT_EQ(reported, turns);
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

TEST_F(SolveTool, HelpDescribesTheOutput) {
    const ToolRun run = runTool("--help");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("face position direction control"), std::string::npos);
    EXPECT_NE(run.out.find("--seed"), std::string::npos);
}

}  // namespace
