#pragma once
// The game's commands: one name per command number. The menu, the accelerator table and
// the window procedure all speak these; the numbers are those a command message carries.
#include "platform/message.h"
#include "platform/renderer.h"
#include "engine/puzzle.h"

enum class Command : int {
    Get = 100,              // read the saved game
    Write = 101,            // save the game
    Quit = 102,
    Minimise = 103,
    Undo = 200,
    Redo = 201,
    Clear = 202,            // back to solved
    TogglePractice = 203,
    Randomize = 204,
    AutoSolve = 205,
    ToggleOrient = 206,
    Faster = 207,
    Slower = 208,
    ToggleSound = 209,
    NextView = 210,         // next viewing angle of the 3-D model
    SwitchRenderer = 211,
    Hint = 212,             // show the next turn of a short solution
    SolveFewest = 213,      // play a solution in the fewest turns
    ScrambleRandom = 214,   // scramble to a uniformly random position
    SearchUpdate = 217,     // a search worker has news (posted by the worker)
    PlayBestFound = 218,    // the progress window: play the best solution found so far
    CancelSearch = 219,     // the progress window: stop the search
    Statistics = 220,       // the solve statistics box
    SetUpScramble = 221,    // play a scramble in notation from the solved cube, as a randomize
    CopyScramble = 222,     // the current game's scramble, in notation, to the clipboard
    DailyPuzzle = 223,      // scramble to the puzzle of the day (UTC)
    Preferences = 240,      // the Preferences dialog
    CopyMoves = 230,        // the moves made, in notation, to the clipboard
    PasteMoves = 231,       // play the moves on the clipboard
    ToggleMoveList = 232,   // show or hide the move list
    ToggleStatusBar = 233,  // show or hide the status bar
    TypeMoves = 234,        // open the move entry line and put the keyboard there
    PlayTypedMoves = 235,   // the move entry line's Enter: play what it holds (posted by the window)
    ResetView = 250,        // the 3-D model's free view back to its viewing angle and zoom
    ZoomIn = 251,           // the 3-D model nearer, as a wheel notch away from the player
    ZoomOut = 252,          // the 3-D model further, as a wheel notch towards the player
    ShowFlatNet = 262,      // the first of kRenderers; 263 and 264 show the next two
    ShowIsometric = 263,    // Renderer::Isometric
    ShowModel = 264,        // Renderer::SolidModel, the 3-D model
    ViewAngle = 270,        // + 0..3: the 3-D model's viewing angle
    Jumbling = 260,         // the jumbling window: caps that stop part-way
    KeypadTurn = 300,       // + direction: turn the piece under the pointer
    KeypadWholeCube = 340,  // + direction: turn the whole cube from the pointed face
    CursorStep = 360,       // + CursorStep: move the keyboard cursor on the screen
    CursorNextFacet = 370,  // the keyboard cursor to the next facet, face by face
    CursorPreviousFacet = 371,
    CursorNextFace = 372,   // the keyboard cursor to the same place on the next face
    CursorPreviousFace = 373,
    Description = 900,
    Features = 901,
    References = 902,
    About = 903,
};

// The number a command message carries for `c`.
constexpr int commandNumber(Command c) { return static_cast<int>(c); }

// The number of a keypad turn in `direction`, plain or of the whole cube.
constexpr int keypadCommandNumber(Direction direction, bool wholeCube) {
    return commandNumber(wholeCube ? Command::KeypadWholeCube : Command::KeypadTurn) + direction;
}

// The number of a keyboard cursor step (engine/keyboard_cursor.h's CursorStep, 0..7).
constexpr int cursorStepCommandNumber(int step) { return commandNumber(Command::CursorStep) + step; }
inline constexpr int kCursorSteps = 8;

// The command that shows `renderer`, one of kRenderers: their commands follow each other
// in the order of kRenderers, whose numbers follow each other too.
constexpr int rendererCommandNumber(Renderer renderer) {
    return commandNumber(Command::ShowFlatNet) + rendererNumber(renderer) - rendererNumber(kRenderers.front());
}
static_assert(rendererNumber(kRenderers.back()) - rendererNumber(kRenderers.front()) + 1 ==
              static_cast<int>(kRenderers.size()));
static_assert(rendererCommandNumber(Renderer::Isometric) == static_cast<int>(Command::ShowIsometric) &&
              rendererCommandNumber(Renderer::SolidModel) == static_cast<int>(Command::ShowModel));
// The renderer that command `number` shows, or Renderer::None for any other command.
constexpr Renderer rendererOfCommand(int number) {
    for (Renderer renderer : kRenderers)
        if (rendererCommandNumber(renderer) == number) return renderer;
    return Renderer::None;
}

// The command that turns the 3-D model to viewing angle `view` (0..3).
constexpr int viewAngleCommandNumber(int view) { return commandNumber(Command::ViewAngle) + view; }
inline constexpr int kViewAngles = kSolidModelViews;  // one command per preset view

// Makes the command message of `c`.
inline Message commandMessage(Command c) { return commandMessage(commandNumber(c)); }
