#pragma once
// The texts of the main window's status bar, each complete ("Moves 12", "Time 1:23.4").
#include <string>

struct StatusFields {
    std::string message;   // the last thing the game said, in the player's words
    std::string moves;
    std::string time;
    std::string record;
    std::string orient;
    std::string renderer;
    std::string tables = {};  // the background build of the search tables; empty: nothing to say

    bool operator==(const StatusFields&) const = default;
};
