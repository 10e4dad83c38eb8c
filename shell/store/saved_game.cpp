/*
 * Passes the player's read and write commands on to the engine and puts the warning in its result,
 * if there is one, in a box. The caller gets the same result back afterwards, so it can still act
 * on it.
 */
#include "shell/store/saved_game.h"

#include "platform/window_system.h"

void showSavedGameWarning(WindowBoxes& boxes, const SavedGameResult& result) {
    if (!result.warning.empty()) boxes.messageBox(result.warning, "Warning", BoxIcon::None);
}

SavedGameResult getPlayersGame(Puzzle& p, const SavedGamePaths& paths, WindowBoxes& boxes) {
    SavedGameResult result = getPuzzle(p, paths);
    showSavedGameWarning(boxes, result);
    return result;
}

SavedGameResult writePlayersGame(const Puzzle& p, const SavedGamePaths& paths, WindowBoxes& boxes) {
    SavedGameResult result = writePuzzle(p, paths);
    showSavedGameWarning(boxes, result);
    return result;
}
