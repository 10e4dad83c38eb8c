#pragma once
// Lookup frames: the position seen through a cube symmetry, looked up in the same tables.
// Relabelling every colour c as sigma_r(c), where sigma_r undoes the colour change rotation r
// makes on the solved cube, gives a position at the same distance: the relabelled solved cube
// is the solved cube in another orientation, and a relabelling commutes with every turn. Its
// reduced coordinates anchor on another corner piece (or on piece 0 turned about its
// diagonal), so the orbit tables see another part of the position. The corner entry is the
// same in every frame (the corner part's distance does not depend on the anchor), so frames
// add orbit lookups only. See docs/search.md.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "search/coordinates.h"

namespace search {

// A position in one frame: its reduced coordinates and the rotation of its reduction (the
// one reduce reports), which says how a game turn is spelt there.
struct FrameState {
    Coordinates coords;
    std::uint8_t rotation = 0;
};

// Rotations other than the identity, in the order their frames are looked up: one anchored on
// each other corner piece first (pieces 1..7), then the rest.
const std::vector<int>& lookupRotations();

// The position of `c` (reduced, rotation 0) relabelled by rotation r's colour change, reduced.
FrameState relabelled(const Coordinates& c, int rotation);

// frameTurn()[a][b][m]: the turn in a frame whose rotation is b that is the same game turn as
// turn m in a frame whose rotation is a.
using FrameTurnTable = std::array<std::array<std::array<std::uint8_t, kHalfTurns>, kRotations>, kRotations>;
const FrameTurnTable& frameTurn();

// One turn, given in the main frame (rotation `mainRotation`), applied to a frame's state:
// its orbits and rotation only, since only orbit entries are looked up there (the corner
// coordinates keep the values of the frame's start).
inline FrameState turnFrame(const MoveTables& t, const FrameTurnTable& ft, const FrameState& s, int mainRotation,
                            int turn) {
    const int m = ft[mainRotation][s.rotation][turn];
    FrameState n = s;
    for (int i = 0; i < kOrbits; ++i) n.coords.orbit[t.orbitTarget[m][i]] = t.orbitMove[m][i][s.coords.orbit[i]];
    n.rotation = t.rotationProduct[s.rotation][t.reframe[m]];
    return n;
}

}  // namespace search
