// Finding and playing the move sound.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <vector>

#include "platform/sound_player.h"
#include "shell/store/paths.h"
#include "shell/control/sound.h"

namespace fs = std::filesystem;

namespace {

// Stands in for real playback by noting the paths in call order, so a test can compare both which
// file was chosen and how often something was played.
class RecordingPlayer final : public SoundPlayer {
public:
    std::vector<std::string> played;
    void playFile(const std::string& path) override { played.push_back(path); }
};

// A fresh data directory, current directory and installed sounds directory for each test.
class SoundTest : public ::testing::Test {
protected:
    // The process id keeps test programs running at the same time apart. Tests within one process
    // share the path, so they rely on being cleaned up in between. The members below are built
    // from root and must stay declared after it.
    fs::path root = fs::temp_directory_path() / ("gyrel-sound-" + std::to_string(::getpid()));
    fs::path data = root / "data", work = root / "work", installed = root / "share/gyrel/sounds";
    // Taken while the fixture is constructed, which is before SetUp changes the current directory.
    fs::path saved = fs::current_path();

    void SetUp() override {
        // Clears what an aborted run with the same process id may have left, since a stray file
        // would change which place wins.
        fs::remove_all(root);
        fs::create_directories(data);
        fs::create_directories(work);
        fs::create_directories(installed);
        fs::current_path(work);
    }
    void TearDown() override {
        // The current directory has to be left before it is deleted. Otherwise the next fixture
        // would ask for the current directory while standing in one that no longer exists.
        fs::current_path(saved);
        fs::remove_all(root);
    }
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // lookup. Its content is no real sound, which is enough because the player only records paths.
    static void touch(const fs::path& p) { std::ofstream(p) << "RIFF"; }
};

}  // namespace

TEST_F(SoundTest, DataDirectoryComesFirst) {
    touch(data / "move.wav");
    touch(work / "move.wav");
    RecordingPlayer player;
    FileSoundSink sink(player, data.string(), installed.string());
    sink.playSound("move");
    EXPECT_EQ(player.played, std::vector<std::string>{(data / "move.wav").string()});
}

TEST_F(SoundTest, CurrentDirectoryIsTheFallback) {
    touch(work / "move.wav");
    RecordingPlayer player;
    FileSoundSink sink(player, data.string(), installed.string());
    sink.playSound("move");
    // A file found in the current directory is handed on by its bare name, while the other places
    // give a full path.
    EXPECT_EQ(player.played, std::vector<std::string>{"move.wav"});
}

TEST_F(SoundTest, NothingFoundOrADirectoryPlaysNothing) {
    // A directory with the right name exists but cannot be played, so the lookup must test for
    // more than existence.
    fs::create_directories(data / "move.wav");
    RecordingPlayer player;
    FileSoundSink sink(player, data.string(), installed.string());
    sink.playSound("move");
    EXPECT_TRUE(player.played.empty());
    EXPECT_FALSE(findReadableFile((data / "move.wav").string()).has_value());
    EXPECT_FALSE(findReadableFile("").has_value());
}

// Which of the three places hold "move.wav", and the file that is played.
struct PlaceCase {
    bool inData, inWork, inInstalled;
    const char* expected;  // "data", "work", "installed" or "" for silence
};
// GoogleTest finds this through the argument's type, so it must stay in the namespace of
// PlaceCase. Failures then show readable text instead of the raw bytes of the struct.
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << "expects " << (*c.expected ? c.expected : "silence"); }

class SoundPlaceOrder : public SoundTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(SoundPlaceOrder, FirstPlaceHoldingTheFileIsPlayed) {
    const PlaceCase c = GetParam();
    if (c.inData) touch(data / "move.wav");
    if (c.inWork) touch(work / "move.wav");
    if (c.inInstalled) touch(installed / "move.wav");
    RecordingPlayer player;
    FileSoundSink sink(player, data.string(), installed.string());
    sink.playSound("move");

    const std::string expected = c.expected;
    // Stays empty when silence is expected, which also catches a sink that plays something it
    // should not.
    std::vector<std::string> want;
    if (expected == "data") want = {(data / "move.wav").string()};
    if (expected == "work") want = {"move.wav"};
    if (expected == "installed") want = {(installed / "move.wav").string()};
    EXPECT_EQ(player.played, want);
}

INSTANTIATE_TEST_SUITE_P(AllPlaces, SoundPlaceOrder,
                         ::testing::Values(PlaceCase{true, true, true, "data"},
                                           PlaceCase{true, false, true, "data"},
                                           PlaceCase{false, true, true, "work"},
                                           PlaceCase{false, false, true, "installed"},
                                           PlaceCase{false, false, false, ""}),
                         [](const ::testing::TestParamInfo<PlaceCase>& info) {
                             // The name is assembled from the places that hold the file and the
                             // outcome, such as "DataWorkInstalledPlaysdata". Names must be unique
                             // within the suite and not contain blanks or punctuation, so the
                             // empty outcome is spelled "nothing".
                             const PlaceCase& c = info.param;
                             return std::string(c.inData ? "Data" : "") + (c.inWork ? "Work" : "") +
                                    (c.inInstalled ? "Installed" : "") + "Plays" +
                                    (*c.expected ? c.expected : "nothing");
                         });

TEST_F(SoundTest, InstalledPlaceIsLookedUpByTheSoundName) {
    touch(installed / "click.wav");
    RecordingPlayer player;
    FileSoundSink sink(player, data.string(), installed.string());
    // The only file present is for another sound, so a sink that took whatever the directory
    // offers would play it here.
    sink.playSound("move");
    EXPECT_TRUE(player.played.empty());
    sink.playSound("click");
    EXPECT_EQ(player.played, std::vector<std::string>{(installed / "click.wav").string()});
}

TEST_F(SoundTest, InstalledDirectoryNamedLikeTheSoundOrNoInstalledPlacePlaysNothing) {
    fs::create_directories(installed / "move.wav");
    RecordingPlayer player;
    FileSoundSink sink(player, data.string(), installed.string());
    sink.playSound("move");
    // An empty string means there is no installed place. The other two places are empty as well,
    // so both sinks must stay silent.
    FileSoundSink withoutInstalled(player, data.string(), "");
    withoutInstalled.playSound("move");
    EXPECT_TRUE(player.played.empty());
}

TEST(InstalledSoundDirectory, LiesBesideTheProgramsDirectory) {
    const fs::path bin = executableDirectory();
    ASSERT_FALSE(bin.empty());
    // Confirms that the directory really holds the running test program before the next line
    // builds on it.
    EXPECT_TRUE(fs::exists(bin / fs::path(::program_invocation_short_name)));
    // The sounds are expected next to the program's directory, not inside it: a program in
    // /opt/app/bin looks in /opt/app/share/gyrel/sounds.
    EXPECT_EQ(fs::path(installedSoundDirectory()), bin.parent_path() / "share" / "gyrel" / "sounds");
}
