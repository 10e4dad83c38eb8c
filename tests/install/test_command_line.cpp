// The wgyrel program's command line and its start where no display can be opened: the
// built binary is run as a child process with a controlled environment.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "run_program.h"

namespace fs = std::filesystem;

namespace {

const std::string kProgram = WGYREL_PROGRAM;

class CommandLineTest : public ::testing::Test {
protected:
    fs::path root = fs::temp_directory_path() / ("gyrel-cmdline-" + std::to_string(::getpid()));
    fs::path data = root / "data", work = root / "work";

    void SetUp() override {
        fs::remove_all(root);
        fs::create_directories(data);
        fs::create_directories(work);
    }
    void TearDown() override { fs::remove_all(root); }

    // An environment with no display at all, plus `extra`.
    std::vector<std::string> env(const std::vector<std::string>& extra = {}) const {
        std::vector<std::string> e = {"PATH=/usr/bin:/bin", "HOME=" + work.string(),
                                      "GYREL_DATA_DIR=" + data.string()};
        e.insert(e.end(), extra.begin(), extra.end());
        return e;
    }
    ProgramRun run(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv = {}) const {
        std::vector<std::string> argv = {kProgram};
        argv.insert(argv.end(), args.begin(), args.end());
        return runProgram(argv, env(extraEnv), work);
    }
};

long lineCount(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

}  // namespace

TEST_F(CommandLineTest, VersionIsTheProjectVersionOnStdout) {
    for (const auto& args : std::vector<std::vector<std::string>>{{"--version"}, {"-x", "--version", "more"}}) {
        const ProgramRun r = run(args);
        EXPECT_EQ(r.exitStatus, 0);
        EXPECT_EQ(r.out, std::string("wgyrel ") + GYREL_VERSION_TEXT + "\n");
        EXPECT_EQ(r.err, "");
    }
}

TEST_F(CommandLineTest, HelpNamesOptionsDataDirectoryAndFiles) {
    const ProgramRun r = run({"--help"});
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_LE(lineCount(r.out), 30) << "the usage text should stay short";
    for (const std::string& word : {std::string("Usage: wgyrel"), std::string("--help"), std::string("--version"),
                                    "Data directory: " + data.string(), std::string("GYREL_DATA_DIR"),
                                    std::string("wgyrel.ini"), std::string("gyrel.scores"),
                                    std::string("gyrel.log"), std::string("move.wav"), std::string("gyrel.stats"),
                                    std::string("wgyrel.window"), std::string("XDG_CACHE_HOME"),
                                    std::string("/*.table")})
        EXPECT_NE(r.out.find(word), std::string::npos) << "missing: " << word << "\n" << r.out;
}

// The sound the help names is the one the build generated beside the program, so the
// game run from the build tree has its move sound.
TEST_F(CommandLineTest, HelpNamesTheGeneratedMoveSound) {
    const ProgramRun r = run({"--help"});
    const fs::path expected =
        (fs::path(kProgram).parent_path().parent_path() / "share/gyrel/sounds/move.wav").lexically_normal();
    EXPECT_NE(r.out.find(expected.string()), std::string::npos) << r.out;
    ASSERT_TRUE(fs::is_regular_file(expected));
    EXPECT_EQ(run_program_detail::slurp(expected).substr(0, 4), "RIFF");
}

struct NoDisplayCase {
    const char* what;
    std::vector<std::string> args;
    std::vector<std::string> env;
    const char* expectedError;  // the whole error stream, or "" to check only its form
};
void PrintTo(const NoDisplayCase& c, std::ostream* os) { *os << c.what; }

class NoDisplay : public CommandLineTest, public ::testing::WithParamInterface<NoDisplayCase> {};

TEST_P(NoDisplay, OneLineOnStderrAndStatusOne) {
    const NoDisplayCase& c = GetParam();
    const ProgramRun r = run(c.args, c.env);
    EXPECT_FALSE(r.timedOut) << c.what;
    EXPECT_EQ(r.exitStatus, 1) << c.what << " (-1: killed by a signal, such as Qt's abort)\n" << r.err;
    EXPECT_EQ(r.out, "") << c.what;
    if (*c.expectedError) {
        EXPECT_EQ(r.err, c.expectedError) << c.what;
    } else {
        EXPECT_TRUE(r.err.starts_with("wgyrel: cannot open a display (")) << c.what << "\n" << r.err;
        EXPECT_EQ(lineCount(r.err), 1) << c.what << "\n" << r.err;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoDisplay,
    ::testing::Values(
        NoDisplayCase{"no display variables", {}, {}, "wgyrel: cannot open a display (DISPLAY is not set)\n"},
        NoDisplayCase{"other arguments are ignored", {"--bogus", "file.txt"}, {},
                      "wgyrel: cannot open a display (DISPLAY is not set)\n"},
        NoDisplayCase{"empty DISPLAY", {}, {"DISPLAY="}, "wgyrel: cannot open a display (DISPLAY is not set)\n"},
        // No X server listens on this display number, so the connection is refused.
        NoDisplayCase{"X server refuses", {}, {"DISPLAY=:59473"}, ""},
        // Passes the early check; the X11 platform plugin itself then fails.
        NoDisplayCase{"plugin fails", {}, {"QT_QPA_PLATFORM=xcb", "WAYLAND_DISPLAY=gyrel-no-such-socket"}, ""}),
    [](const ::testing::TestParamInfo<NoDisplayCase>& info) {
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });
