#pragma once
// The move history: moves made (undo list), moves undone (redo list) and the position
// from which the moves in the undo list were made.
#include <cstdint>
#include <deque>

#include "engine/facet.h"

struct Puzzle;

// A move as every caller passes it around.
struct Move {
    int face = 0, position = 0;
    Direction direction = kUp;
    Control control = kPlainMove;
    friend bool operator==(const Move&, const Move&) = default;
};

// A move packed into 16 bits: face bits 0..3, position 4..7, direction 8..11,
// control 12..15; each value is masked to its four bits.
struct MoveRecord {
    std::uint16_t bits = 0;
    static MoveRecord pack(const Move& m);
    Move unpack() const;
};

// A pair of iterators that a range-for can walk.
template <class Iterator>
struct IteratorRange {
    Iterator first, last;
    Iterator begin() const { return first; }
    Iterator end() const { return last; }
    decltype(auto) front() const { return *first; }
};
template <class Iterator>
IteratorRange(Iterator, Iterator) -> IteratorRange<Iterator>;

// One list of records, newest first.
class MoveHistory {
public:
    void push(const Move& m);
    // Removes and returns the newest record; only called on a non-empty list.
    Move pop();
    bool hasMoves() const { return !records_.empty(); }
    int count() const { return static_cast<int>(records_.size()); }
    void clear() { records_.clear(); }
    // The records in the order the moves were made (what the saved-game writer walks).
    // A plain iterator pair rather than a ranges view: clang 14 cannot build the views of
    // libstdc++ 12.
    auto oldestFirst() const { return IteratorRange{records_.crbegin(), records_.crend()}; }
    auto newestFirst() const { return IteratorRange{records_.cbegin(), records_.cend()}; }

private:
    std::deque<MoveRecord> records_;
};

struct GameHistory {
    MoveHistory undoList;
    MoveHistory redoList;
    CubeFacets startingPosition{};
};

// Empties the list; with snapshot, copies the facets into the starting position.
void resetHistory(Puzzle& p, MoveHistory& list, bool snapshot);
// The direction that undoes a move: opposite edge direction, opposite cube turn,
// opposite diagonal.
Direction reverseDirection(Direction direction);
// Undo command: takes back the newest move, if any.
void undoMove(Puzzle& p);
// Redo command: makes the most recently undone move again, if any.
void redoMove(Puzzle& p);
