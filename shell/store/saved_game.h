#pragma once
// The Get and Write commands on the player's saved game: the engine reads or writes the file
// (engine/puzzle_file.h) and says how it went; these show the player the box it calls for.
#include "engine/puzzle_file.h"

class WindowBoxes;

// Shows the result's warning, when it has one, in a box titled "Warning" without an icon.
void showSavedGameWarning(WindowBoxes& boxes, const SavedGameResult& result);

// Get command: getPuzzle on `paths`, then its warning box.
SavedGameResult getPlayersGame(Puzzle& p, const SavedGamePaths& paths, WindowBoxes& boxes);

// Write command: writePuzzle to `paths`, then its warning box.
SavedGameResult writePlayersGame(const Puzzle& p, const SavedGamePaths& paths, WindowBoxes& boxes);
