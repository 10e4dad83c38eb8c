/*
 * Derives the cube's structure by playing moves on numbered facets and comparing the resulting
 * permutations. A permutation here names sources: entry i is the place from which the facet now at
 * i came. The half turns come first, since the corner slots and inner orbits are worked out from
 * them, while the rotations are closed from whole-cube moves on their own. Counts that do not fit
 * the fixed arrays throw std::logic_error before the arrays are filled past their end. Later calls
 * read the one finished result, and a game move is identified by matching its permutation against
 * the stored turns.
 */
#include "search/geometry.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <stdexcept>
#include <vector>

#include "engine/turns.h"

namespace search {

Perm48 composePerms(const Perm48& a, const Perm48& b) {
    Perm48 c{};
    // Sources are chased backwards, so b is read first although a is applied first: with b[5] = 9
    // and a[9] = 20, place 5 ends up with the facet that started at 20.
    for (int i = 0; i < kFacetPlaces; ++i) c[i] = a[b[i]];
    return c;
}

Perm48 invertPerm(const Perm48& a) {
    Perm48 inv{};
    for (int i = 0; i < kFacetPlaces; ++i) inv[a[i]] = static_cast<std::uint8_t>(i);
    return inv;
}

namespace {

// Plays one move on a puzzle whose facets carry their own place numbers as colours.
Perm48 permOfMove(int face, int position, Direction direction, Control control) {
    Puzzle p;  // no views, no sinks: nothing is drawn
    // Place 2 of face 3 gets colour 26, so after the move each facet's colour tells where it came
    // from.
    for (int f = 0; f < kFaces; ++f)
        for (int q = 0; q < kPositions; ++q) p.game.facets[f][q] = Facet{f * kPositions + q, 0};
    movePieces(p, face, position, direction, control, kInstant);
    Perm48 source{};
    for (int f = 0; f < kFaces; ++f)
        for (int q = 0; q < kPositions; ++q)
            source[f * kPositions + q] = static_cast<std::uint8_t>(p.game.facets[f][q].colour);
    return source;
}

Perm48 identityPerm() {
    Perm48 id{};
    std::iota(id.begin(), id.end(), 0);
    return id;
}

bool isCornerPlace(int place) { return place % kPositions < kQuadrants; }

void deriveTurns(Geometry& g) {
    int count = 0;
    for (int face = 0; face < kFaces; ++face)
        for (int edge = 0; edge < kQuadrants; ++edge) {
            // Position `edge` with direction edge+1 names edge `edge`, as randomize records it.
            const Direction direction = edgeDirection(edge + 1);
            const Perm48 perm = permOfMove(face, edge, direction, kPlainMove);
            // Different face and edge pairs can give the same permutation; the first one met
            // becomes the canonical turn, so this loop order fixes the turn indices used
            // everywhere else.
            if (std::find(g.turnPerm.begin(), g.turnPerm.begin() + count, perm) !=
                g.turnPerm.begin() + count)
                continue;
            if (count == kHalfTurns) throw std::logic_error("more than 12 half turns");
            g.turns[count] = {face, edge, direction};
            g.turnPerm[count++] = perm;
        }
    if (count != kHalfTurns) throw std::logic_error("fewer than 12 half turns");
}

void deriveRotations(Geometry& g) {
    std::vector<Perm48> generators;
    for (int face = 0; face < kFaces; ++face)
        for (int d = 0; d < 4; ++d) generators.push_back(permOfMove(face, 0, edgeDirection(d), kWholeCube));
    std::vector<Perm48> group{identityPerm()};
    // The group grows while it is walked, hence the index and the size read anew each time; it
    // ends when every product is already known. Starting from the identity keeps that at index 0.
    for (std::size_t i = 0; i < group.size(); ++i)
        for (const Perm48& gen : generators) {
            const Perm48 next = composePerms(group[i], gen);
            if (std::find(group.begin(), group.end(), next) == group.end()) group.push_back(next);
        }
    if (group.size() != kRotations) throw std::logic_error("rotation group is not of order 24");
    std::copy(group.begin(), group.end(), g.rotationPerm.begin());
}

// The corner facets moved by a turn.
std::set<int> movedCorners(const Perm48& perm) {
    std::set<int> moved;
    for (int i = 0; i < kFacetPlaces; ++i)
        if (perm[i] != i && isCornerPlace(i)) moved.insert(i);
    return moved;
}

// Two turns about edges meeting at a corner share exactly that corner's three facets; the
// slot order is then carried from slot 0 by the turns, so all slots turn the same way.
void deriveCorners(Geometry& g) {
    std::set<std::vector<int>> slots;
    for (int a = 0; a < kHalfTurns; ++a)
        for (int b = a + 1; b < kHalfTurns; ++b) {
            const std::set<int> ma = movedCorners(g.turnPerm[a]), mb = movedCorners(g.turnPerm[b]);
            std::vector<int> common;
            std::set_intersection(ma.begin(), ma.end(), mb.begin(), mb.end(),
                                  std::back_inserter(common));
            // The intersection comes out sorted, so a corner found through several pairs of turns
            // is the same vector each time and is kept once.
            if (common.size() == 3) slots.insert(common);
        }
    if (slots.size() != kCornerSlots) throw std::logic_error("corner slots not found");
    std::vector<std::vector<int>> ordered(slots.begin(), slots.end());  // by smallest facet
    std::vector<int> slotOf(kFacetPlaces, -1);
    for (int s = 0; s < kCornerSlots; ++s)
        for (int place : ordered[s]) slotOf[place] = s;

    std::vector<bool> done(kCornerSlots, false);
    for (int k = 0; k < 3; ++k) g.cornerFacets[0][k] = static_cast<std::uint8_t>(ordered[0][k]);
    done[0] = true;
    // A pass can reach slots whose neighbours were filled only in that pass or the one before, so
    // passes repeat until one adds nothing.
    for (bool grew = true; grew;) {
        grew = false;
        for (const Perm48& perm : g.turnPerm) {
            const Perm48 to = invertPerm(perm);  // to[x]: where the facet at x goes
            for (int s = 0; s < kCornerSlots; ++s) {
                // For a slot not yet done the facets are still 0, so t then means nothing and the
                // next test drops it. A turn that leaves s in place gives t = s, which is skipped
                // as done.
                const int t = slotOf[to[g.cornerFacets[s][0]]];
                if (!done[s] || done[t]) continue;
                for (int k = 0; k < 3; ++k) g.cornerFacets[t][k] = to[g.cornerFacets[s][k]];
                done[t] = grew = true;
            }
        }
    }
}

void deriveOrbits(Geometry& g) {
    std::vector<int> root(kFacetPlaces);
    std::iota(root.begin(), root.end(), 0);
    auto find = [&](int x) {
        while (root[x] != x) x = root[x] = root[root[x]];
        return x;
    };
    // Joins each place with its source under every turn, so places that turns can link end with
    // one root.
    for (const Perm48& perm : g.turnPerm)
        for (int i = 0; i < kFacetPlaces; ++i) root[find(i)] = find(perm[i]);
    std::map<int, std::vector<int>> orbits;  // keyed by the smallest member's root
    for (int i = 0; i < kFacetPlaces; ++i)
        if (!isCornerPlace(i)) orbits[find(i)].push_back(i);
    std::vector<std::vector<int>> list;
    for (auto& [r, members] : orbits) list.push_back(members);
    // Roots depend on the order of joining; sorting by smallest member gives the orbits numbers
    // that do not.
    std::sort(list.begin(), list.end());
    if (list.size() != kOrbits) throw std::logic_error("inner facets do not form 4 orbits");
    for (int o = 0; o < kOrbits; ++o) {
        if (list[o].size() != kOrbitPlaces) throw std::logic_error("orbit size is not 6");
        for (int place : list[o]) {
            const int face = place / kPositions;
            g.orbitFacets[o][face] = static_cast<std::uint8_t>(place);
        }
        for (int f = 0; f < kFaces; ++f)
            if (g.orbitFacets[o][f] / kPositions != f) throw std::logic_error("orbit misses a face");
    }
}

Geometry derive() {
    Geometry g;
    deriveTurns(g);
    deriveRotations(g);
    deriveCorners(g);
    deriveOrbits(g);
    return g;
}

}  // namespace

const Geometry& geometry() {
    // If the derivation throws, the static stays uninitialised and the next call tries again.
    static const Geometry g = derive();
    return g;
}

int turnIndexOfMove(int face, int position, Direction direction, Control control) {
    if (control != kPlainMove || !isValidMove(face, position, direction, control) || direction > 3)
        return -1;
    // Matching the whole permutation recognises a turn however the move is spelt, at the price of
    // playing it on a fresh puzzle.
    const Perm48 perm = permOfMove(face, position, direction, kPlainMove);
    const Geometry& g = geometry();
    for (int t = 0; t < kHalfTurns; ++t)
        if (g.turnPerm[t] == perm) return t;
    return -1;
}

}  // namespace search
