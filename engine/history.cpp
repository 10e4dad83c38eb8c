#include "engine/history.h"

#include <new>

#include "engine/events.h"
#include "engine/geometry.h"
#include "engine/out_of_memory.h"
#include "engine/puzzle.h"
#include "engine/turns.h"

MoveRecord MoveRecord::pack(const Move& m) {
    return MoveRecord{static_cast<std::uint16_t>((m.face & 0xF) | ((m.position & 0xF) << 4) |
                                                 ((m.direction & 0xF) << 8) |
                                                 ((m.control & 0xF) << 12))};
}

Move MoveRecord::unpack() const {
    // Any four bits read back as they were packed; isValidMove judges them.
    return Move{bits & 0xF, (bits >> 4) & 0xF, static_cast<Direction>((bits >> 8) & 0xF),
                static_cast<Control>((bits >> 12) & 0xF)};
}

void MoveHistory::push(const Move& m) {
    try {
        records_.push_front(MoveRecord::pack(m));
    } catch (const std::bad_alloc&) {
        exitOutOfMemory("Not enough memory, exiting.");
    }
}

Move MoveHistory::pop() {
    const Move m = records_.front().unpack();
    records_.pop_front();
    return m;
}

void resetHistory(Puzzle& p, MoveHistory& list, bool snapshot) {
    list.clear();
    if (snapshot) p.game.history.startingPosition = p.game.facets;
}

// Edge directions and diagonals turn round; clockwise and counterclockwise cube turns
// (5 and 7, and the keypad's axis turns 4 and 6) swap.
Direction reverseDirection(Direction direction) {
    if (direction < 4) return oppositeDirection(direction);
    if (direction < 8) return static_cast<Direction>(direction % 2 == 1 ? 12 - direction : 10 - direction);
    return static_cast<Direction>((direction + 2) % 4 + 8);
}

namespace {

// Replays a recorded move through movePieces; a recorded diagonal becomes its half turn.
// Returns whether the solved test follows (never after a whole-cube move).
bool replay(Puzzle& p, Move m, Direction direction) {
    if (m.control == kWholeCube) {
        movePieces(p, m.face, m.position, direction, kWholeCube, kHistoryMode);
        return false;
    }
    int face = m.face, position = m.position;
    if (direction >= 8) {
        const TurnRef t = historyDiagonalTurn[face][position & 3][direction - 8];
        face = t.face, position = t.position, direction = edgeDirection(t.direction);
    }
    movePieces(p, face, position, direction, kPlainMove, kHistoryMode);
    return true;
}

}  // namespace

void undoMove(Puzzle& p) {
    if (!p.game.history.undoList.hasMoves()) return;
    const Move m = p.game.history.undoList.pop();
    p.game.history.redoList.push(m);
    const bool judge = replay(p, m, reverseDirection(m.direction));
    sendEvent(p, PuzzleEvent::Undone);
    if (judge && checkSolved(p)) sendEvent(p, PuzzleEvent::Solved);
}

void redoMove(Puzzle& p) {
    if (!p.game.history.redoList.hasMoves()) return;
    const Move m = p.game.history.redoList.pop();
    p.game.history.undoList.push(m);
    const bool judge = replay(p, m, m.direction);
    sendEvent(p, judge ? PuzzleEvent::Redone : PuzzleEvent::Moved);
    if (judge && checkSolved(p)) sendEvent(p, PuzzleEvent::Solved);
}
