#pragma once
// The Statistics command: reads the statistics file and shows the box.
#include "shell/store/statistics.h"

class StatusLine;
class WindowBoxes;
struct Puzzle;

// What the Statistics command keeps between two uses in a game.
struct StatisticsShown {
    SolveLogCache cache;  // the statistics file as last read
    bool warned = false;  // damaged lines were named once
};

// Shows the Statistics box for the file in the data directory. The first time in a game
// that damaged lines are skipped, the status message says so as well.
void showStatistics(WindowBoxes& window, StatusLine& status, StatisticsShown& shown, const Puzzle& p);
