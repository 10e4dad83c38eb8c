// The window state file: what is written reads back the same; a file the game cannot use
// (a bad line, a number out of range, something that is not a file) is reported, naming
// the file, and gives the defaults; no file is no problem.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "shell/store/window_state.h"

namespace {

namespace fs = std::filesystem;

// Each test gets an empty directory of its own, named by process id so that test processes running
// at the same time do not share one. SetUp leaves `path` itself uncreated, so a test that has not
// written yet sees no file.
class WindowStateFile : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("gyrel-window-state-" + std::to_string(::getpid()));
    std::string path = (dir / "wgyrel.window").string();
    void SetUp() override {
        // Clears what an earlier run with the same process id may have left; a missing directory
        // is no error here.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next read. Opening truncates, so a loop's cases do not add up.
    void write(const std::string& text) { std::ofstream(path) << text; }
};

TEST_F(WindowStateFile, WrittenStateReadsBack) {
    WindowState state;
    state.x = -20;
    state.y = 35;
    state.width = 1000;
    state.height = 700;
    state.maximised = true;
    state.renderer = Renderer::Isometric;
    state.moveList = true;
    ASSERT_TRUE(writeWindowState(path, state));
    const WindowStateRead read = readWindowState(path);
    EXPECT_EQ(read.problem, "");
    EXPECT_EQ(read.state, state);
}

// The file keeps each renderer by the number it always had.
TEST_F(WindowStateFile, EachRendererIsWrittenAsItsNumber) {
    const std::vector<std::pair<Renderer, std::string>> cases = {
        {Renderer::FlatNet, "renderer 2\n"}, {Renderer::Isometric, "renderer 3\n"}, {Renderer::SolidModel, "renderer 4\n"}};
    for (const auto& [renderer, line] : cases) {
        WindowState state;
        state.renderer = renderer;
        // Writing and reading are checked apart against the literal line: a round trip alone would
        // pass if both sides agreed on a wrong number.
        EXPECT_NE(formatWindowState(state).find(line), std::string::npos) << formatWindowState(state);
        write(line);
        EXPECT_EQ(readWindowState(path).state.renderer, renderer) << line;
    }
}

TEST_F(WindowStateFile, NoFileIsNoProblemAndEveryKeyIsOptional) {
    EXPECT_EQ(readWindowState(path).problem, "");
    EXPECT_EQ(readWindowState(path).state, WindowState{});
    write("renderer 4\n\nmovelist 1\n");
    const WindowStateRead read = readWindowState(path);
    EXPECT_EQ(read.problem, "");
    EXPECT_EQ(read.state.renderer, Renderer::SolidModel);
    EXPECT_TRUE(read.state.moveList);
    // A key left out stays empty in the state, which is distinct from holding a number.
    EXPECT_FALSE(read.state.width.has_value());
}

TEST_F(WindowStateFile, AFileThatCannotBeUsedIsReportedAndGivesTheDefaults) {
    struct Case {
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        {"width 900\nheight\n", "line 2: no value"},
        {"width wide\n", "line 1: \"wide\" is no whole number"},
        {"width 900x\n", "line 1: \"900x\" is no whole number"},
        {"renderer 5\n", "line 1: renderer 5 is out of range"},
        {"width 0\n", "line 1: width 0 is out of range"},
        {"maximised 2\n", "line 1: maximised 2 is out of range"},
        {"colour 3\n", "line 1: unknown key \"colour\""},
        {"x 99999999999999\n", "line 1: \"99999999999999\" is no whole number"},
    };
    for (const Case& c : cases) {
        write(c.text);
        const WindowStateRead read = readWindowState(path);
        EXPECT_EQ(read.problem, "Cannot use " + path + ", " + c.problem) << c.text;
        EXPECT_EQ(read.state, WindowState{}) << c.text;
    }
    // The last case left a regular file here, and a directory cannot be created over it.
    fs::remove(path);
    fs::create_directory(path);
    const WindowStateRead directory = readWindowState(path);
    EXPECT_TRUE(directory.problem.starts_with("Cannot read " + path)) << directory.problem;
    EXPECT_EQ(directory.state, WindowState{});
    // Blank lines are accepted, as the test above shows, so it is the length of these 5000 bytes
    // that must be refused.
    std::ofstream(dir / "big") << std::string(5000, '\n');
    EXPECT_FALSE(readWindowState((dir / "big").string()).problem.empty());
}

}  // namespace
