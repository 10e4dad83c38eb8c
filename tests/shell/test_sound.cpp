// Finding and playing the move sound.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/sound_player.h"
#include "shell/sound.h"

namespace fs = std::filesystem;

namespace {

class RecordingPlayer final : public SoundPlayer {
public:
    std::vector<std::string> played;
    void playFile(const std::string& path) override { played.push_back(path); }
};

// A fresh data directory and a fresh current directory for each test.
class SoundTest : public ::testing::Test {
protected:
    fs::path root = fs::temp_directory_path() / ("gyrel-sound-" + std::to_string(::getpid()));
    fs::path data = root / "data", work = root / "work";
    fs::path saved = fs::current_path();

    void SetUp() override {
        fs::remove_all(root);
        fs::create_directories(data);
        fs::create_directories(work);
        fs::current_path(work);
    }
    void TearDown() override {
        fs::current_path(saved);
        fs::remove_all(root);
    }
    static void touch(const fs::path& p) { std::ofstream(p) << "RIFF"; }
};

}  // namespace

TEST_F(SoundTest, DataDirectoryComesFirst) {
    touch(data / "move.wav");
    touch(work / "move.wav");
    RecordingPlayer player;
    FileSoundSink sink(player, data.string());
    sink.playSound("move");
    EXPECT_EQ(player.played, std::vector<std::string>{(data / "move.wav").string()});
}

TEST_F(SoundTest, CurrentDirectoryIsTheFallback) {
    touch(work / "move.wav");
    RecordingPlayer player;
    FileSoundSink sink(player, data.string());
    sink.playSound("move");
    EXPECT_EQ(player.played, std::vector<std::string>{"move.wav"});
}

TEST_F(SoundTest, NothingFoundOrADirectoryPlaysNothing) {
    fs::create_directories(data / "move.wav");
    RecordingPlayer player;
    FileSoundSink sink(player, data.string());
    sink.playSound("move");
    EXPECT_TRUE(player.played.empty());
    EXPECT_FALSE(findReadableFile((data / "move.wav").string()).has_value());
    EXPECT_FALSE(findReadableFile("").has_value());
}
