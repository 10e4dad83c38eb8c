#pragma once
#include <optional>
#include <string>

#include "engine/sound_sink.h"
#include "shell/store/paths.h"

class SoundPlayer;

// True when the path names a regular file that can be opened for reading.
bool isReadableRegularFile(const std::string& path);

// The path if it names a readable regular file, else its last component (looked up in
// the current directory) if that does; nothing otherwise.
std::optional<std::string> findReadableFile(const std::string& path);

// Plays "<name>.wav" from the first place that has it: the data directory, the current
// directory, then the sounds installed with the program. Finding none plays nothing.
class FileSoundSink final : public SoundSink {
public:
    // An empty installedSounds skips the last place.
    FileSoundSink(SoundPlayer& player, std::string dataDirectory,
                  std::string installedSounds = installedSoundDirectory());
    void playSound(const std::string& name) override;

private:
    SoundPlayer& player_;
    std::string dataDirectory_;
    std::string installedSounds_;
};
