#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/sound_player.h"

class QSoundEffect;

// Plays WAV files asynchronously with Qt Multimedia, one loaded effect per file.
class QtSoundPlayer final : public SoundPlayer {
public:
    QtSoundPlayer();
    ~QtSoundPlayer() override;
    void playFile(const std::string& path) override;

private:
    std::map<std::string, std::unique_ptr<QSoundEffect>> effects_;
};
