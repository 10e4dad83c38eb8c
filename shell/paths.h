#pragma once
#include <string>

// The game's data directory (configuration, shared records, sounds): $GYREL_DATA_DIR
// when set, else $XDG_DATA_HOME/gyrel, else ~/.local/share/gyrel. No trailing slash.
std::string dataDirectory();
