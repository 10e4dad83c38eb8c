/*
 * Turns a sound name into a path below the data directory and gives the player the first candidate
 * that can be opened; when there is none, the request ends silently.
 */
#include "shell/sound.h"

#include <sys/stat.h>

#include <fstream>

#include "platform/sound_player.h"

namespace {

bool isReadableRegularFile(const std::string& path) {
    struct stat status {};
    // stat follows symbolic links, so a link to a regular file passes. A directory or FIFO is
    // turned away before the open.
    if (path.empty() || ::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
    return std::ifstream(path).is_open();
}

}  // namespace

std::optional<std::string> findReadableFile(const std::string& path) {
    if (isReadableRegularFile(path)) return path;
    const auto slash = path.find_last_of("/\\");
    const std::string bare = slash == std::string::npos ? path : path.substr(slash + 1);
    if (isReadableRegularFile(bare)) return bare;
    return std::nullopt;
}

FileSoundSink::FileSoundSink(SoundPlayer& player, std::string dataDirectory)
    : player_(player), dataDirectory_(std::move(dataDirectory)) {}

void FileSoundSink::playSound(const std::string& name) {
    if (auto file = findReadableFile(dataDirectory_ + "/" + name + ".wav")) player_.playFile(*file);
}
