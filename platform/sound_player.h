#pragma once
#include <string>

// Plays a WAV file without waiting for it; does nothing where no audio device exists.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void playFile(const std::string& path) = 0;
};
