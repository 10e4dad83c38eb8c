#pragma once
// The saved jumbling game: the turns made from the solved cube, each as an axis and the
// index of its angle among the stopping angles of that axis in the position it was made in.
//
// Text format, one item a line:
//   Gyrel jumbling game 1
//   turns: <count>
//   <axis 0..11> <stopping-angle index>     (count lines, oldest first)
#include <string>
#include <string_view>
#include <vector>

#include "jumble/jumble.h"

namespace jumble {

inline constexpr std::string_view kJumbleFileHeader = "Gyrel jumbling game 1";
inline constexpr std::size_t kJumbleFileMaxBytes = 1 << 20;
inline constexpr int kJumbleMaxTurns = 20000;

// A turn as saved: the axis and the index of its stopping angle in the position.
struct IndexedTurn {
    int axis = 0;
    int stop = 0;
    friend bool operator==(const IndexedTurn&, const IndexedTurn&) = default;
};

// The turn an indexed turn stands for in `position`; false when the axis is blocked or
// has no such stopping angle.
bool resolveTurn(const Position& position, IndexedTurn indexed, Turn& turn);
// The index of the stopping angle of `turn` in `position` (within rounding); false when
// the turn is blocked or stops at no stopping angle.
bool indexTurn(const Position& position, Turn turn, IndexedTurn& indexed);

// The saved text of a game made of these turns.
std::string formatJumbleGame(const std::vector<IndexedTurn>& turns);

// What a read found: the turns and the position they lead to, or why the text is refused
// ("line N: ...").
struct JumbleRead {
    bool ok = false;
    std::string problem;
    std::vector<IndexedTurn> turns;
    Position position;
};
// Reads a saved text and replays it from the solved cube; every turn must be possible
// where it is made.
JumbleRead parseJumbleGame(std::string_view text);
// Reads the file at `path` with the careful reader (a regular file of the player's own,
// no symbolic link, at most kJumbleFileMaxBytes) and parses it; `problem` names the path.
JumbleRead readJumbleGame(const std::string& path);
// Writes the game to `path`, replacing any old file atomically; false when it cannot.
bool writeJumbleGame(const std::string& path, const std::vector<IndexedTurn>& turns);

}  // namespace jumble
