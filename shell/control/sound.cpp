/*
 * Looks up a named sound as a ".wav" file in up to three places and hands the first readable one
 * to the player. The path test is shared by both lookups.
 */
#include "shell/control/sound.h"

#include <sys/stat.h>

#include <fstream>

#include "platform/sound_player.h"

bool isReadableRegularFile(const std::string& path) {
    struct stat status {};
    // The file type is tested because opening a directory can succeed on Linux; stat follows
    // links.
    if (path.empty() || ::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
    return std::ifstream(path).is_open();
}

std::optional<std::string> findReadableFile(const std::string& path) {
    if (isReadableRegularFile(path)) return path;
    const auto slash = path.find_last_of("/\\");
    // "data/click.wav" becomes "click.wav"; a backslash also separates.
    const std::string bare = slash == std::string::npos ? path : path.substr(slash + 1);
    if (isReadableRegularFile(bare)) return bare;
    return std::nullopt;
}

FileSoundSink::FileSoundSink(SoundPlayer& player, std::string dataDirectory, std::string installedSounds)
    : player_(player), dataDirectory_(std::move(dataDirectory)), installedSounds_(std::move(installedSounds)) {}

void FileSoundSink::playSound(const std::string& name) {
    const std::string file = name + ".wav";
    if (auto found = findReadableFile(dataDirectory_ + "/" + file)) {
        player_.playFile(*found);
        return;
    }
    // Without this test an empty directory would give "/name.wav", a path at the root.
    if (installedSounds_.empty()) return;
    const std::string installed = installedSounds_ + "/" + file;
    if (isReadableRegularFile(installed)) player_.playFile(installed);
}
