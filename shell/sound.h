#pragma once
#include <optional>
#include <string>

#include "engine/sound_sink.h"

class SoundPlayer;

// The path if it names a readable regular file, else its last component (looked up in
// the current directory) if that does; nothing otherwise.
std::optional<std::string> findReadableFile(const std::string& path);

// Plays "<data directory>/<name>.wav", or "<name>.wav" from the current directory.
class FileSoundSink final : public SoundSink {
public:
    FileSoundSink(SoundPlayer& player, std::string dataDirectory);
    void playSound(const std::string& name) override;

private:
    SoundPlayer& player_;
    std::string dataDirectory_;
};
