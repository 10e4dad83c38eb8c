#pragma once
// The Statistics command: reads the statistics file and shows the box.
class StatusLine;
class WindowBoxes;
struct Puzzle;

// Shows the Statistics box for the file in the data directory. The first time in a game
// that damaged lines are skipped, the status message says so as well.
void showStatistics(WindowBoxes& window, StatusLine& status, const Puzzle& p);
