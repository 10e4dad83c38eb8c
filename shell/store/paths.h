#pragma once
#include <string>

// The game's data directory (configuration, shared records, sounds): $GYREL_DATA_DIR
// when set, else $XDG_DATA_HOME/gyrel, else ~/.local/share/gyrel, the home being $HOME or,
// when that is unset, the account's home. Empty when there is no home to use: the game then
// refuses to start rather than keep the player's files in a shared directory.
// No trailing slash.
std::string dataDirectory();

// The directory that holds the running program (from /proc/self/exe); empty when the
// system does not tell.
std::string executableDirectory();

// The sounds that come with the program: "<executable directory>/../share/gyrel/sounds".
// Installed, that is <prefix>/share/gyrel/sounds; in the build tree the program sits in
// <build>/shell and the build writes its sounds to <build>/share/gyrel/sounds, so the one
// rule serves both. Empty when the executable directory is unknown.
std::string installedSoundDirectory();
