#pragma once
#include <string>

// Plays a named sound (for example "move") without waiting; installed by the shell.
class SoundSink {
public:
    virtual ~SoundSink() = default;
    virtual void playSound(const std::string& name) = 0;
};
