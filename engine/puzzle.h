#pragma once
// The program-wide game record, composed of four: the game state (what a saved game and
// undo/redo hold), the settings (what the configuration file holds), the UI state (what the
// pointer, keyboard and window are doing) and the seams through which the engine reaches
// the window system, the views, the status line and the sound.
#include <array>
#include <string>
#include <vector>

#include "platform/colour.h"
#include "platform/renderer.h"
#include "engine/facet.h"
#include "engine/history.h"
#include "engine/keyboard_cursor.h"

class Canvas;
class EventSink;
class Playback;
class PuzzleView;
class SoundSink;
class WindowSystem;

inline constexpr std::size_t kSettingTextMax = 79;  // characters kept of a settings text

// The hint shown on the puzzle: the corner facet to press and the corner facet of the same
// face to drag it to; face -1 when no hint is shown. Every renderer draws it at every paint.
struct HintMark {
    int face = -1, quadrant = -1, target = -1;
    bool shown() const {
        return face >= 0 && face < kFaces && quadrant >= 0 && quadrant < kQuadrants && target >= 0 &&
               target < kQuadrants;
    }
    friend bool operator==(const HintMark&, const HintMark&) = default;
};

// The longest scramble a game keeps for Copy scramble (as many turns as one paste plays); a
// game scrambled again and again from unsolved positions forgets a longer one.
inline constexpr std::size_t kScrambleTurnsKept = 10000;

// The solid model's preset viewing angles, which the View command steps through.
inline constexpr int kSolidModelViews = 4;

// The seams installed by the shell; null ones make the matching calls do nothing.
struct Seams {
    WindowSystem* window = nullptr;  // message boxes, title, minimise
    Canvas* dc = nullptr;            // drawing context of the current 2-D operation
    PuzzleView* views = nullptr;     // view operations dispatched on the renderer setting
    EventSink* events = nullptr;     // status line
    SoundSink* soundSink = nullptr;  // move sound
    Playback* playback = nullptr;    // plays animation frames and lists of turns from the main loop
};

// What the pointer, the keyboard and the window are doing now; never saved.
struct UiState {
    int clientWidth = 0, clientHeight = 0;
    int portrait = 0;  // the flat net is laid out taller than wide
    int focus = 0;     // the window has the keyboard focus (the frame is drawn in its colour)
    int currentFace = -1, currentPosition = -1;  // the pressed corner facet, -1 when none
    FacetSet preview{};  // the facets a release at the pointer would turn, while a press is held
    HintMark hint{};     // set by the Hint command until the next input
    FacetPlace cursor{};         // the keyboard cursor's facet
    bool cursorShown = false;  // drawn (and turned by the direction keys) once a cursor key moved it
};

// What the configuration file holds (and the Preferences dialog writes); the run-time
// commands change some of them until the program ends.
struct Settings {
    int sound = 0;
    int practice = 0;
    int orient = 0;
    int mono = 0;
    int reverseVideo = 0;
    Renderer renderer = Renderer::None;  // the renderer that draws and picks
    int view = 0;      // viewing angle of the OpenGL renderer, 0 .. kSolidModelViews - 1
    int delay = 0;     // milliseconds, never negative
    int backgroundTables = 0;  // the shell builds the search tables in the background after the start

    Colour frameColor = 0, pieceBorder = 0, background = 0;
    std::array<Colour, kFaces> faceColor{};
    std::string userName, scoreFile, moveSound;
    std::array<char, kFaces> faceChar{};
};

// The position and how it came about: what a saved game and undo/redo hold.
struct GameState {
    CubeFacets facets{};

    // The turns that lead from the solved cube to the position the moves are made from, for
    // Copy scramble; unknown (false) after a saved game is read.
    std::vector<Move> scrambleTurns;
    bool scrambleKnown = true;

    int cheat = 0;     // 1 once help was used: the auto-solver, a saved game read, a hint, a paste
    GameHistory history;
};

// The program-wide record, composed of the four above.
struct Puzzle {
    Seams seams;
    UiState ui;
    Settings settings;
    GameState game;
};

// Puts the puzzle into the solved state and starts a new history.
void resetPuzzle(Puzzle& p);
// True when every face is one colour (and, in orient mode, one rotation).
bool checkSolved(const Puzzle& p);
// Sets the factory settings: practice on, OpenGL view 1, delay 10, the six face colours
// and letters, the background build of the search tables on; the configuration reader
// starts from these.
void applyDefaultSettings(Settings& s);
