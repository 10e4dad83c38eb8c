/*
 * Translates between a coloured cube and a handful of small ranks, and tabulates once what the
 * half turns do to those ranks. On the way in, reduce checks the colours, frameOf picks the
 * rotation that puts corner piece 0 home, and encode reads off the ranks; expand and decode go the
 * other way. The build step gets its corner and orbit entries by decoding a rank, permuting the
 * facets and encoding again, so encode and decode must stay exact inverses. The tables are shared
 * through moveTables and constant once built.
 */
#include "search/coordinates.h"

#include <map>
#include <stdexcept>

namespace search {

// Reads the permutation as a mixed-radix number: digit i counts the later values smaller than
// values[i] and lies in 0..n-i-1. For {2, 0, 1} the digits are 2, 0, 0 and the rank goes 2, 2*2+0
// = 4, 4*1+0 = 4. Ascending order has rank 0.
int rankPermutation(const int* values, int n) {
    int rank = 0;
    for (int i = 0; i < n; ++i) {
        int smaller = 0;
        for (int j = i + 1; j < n; ++j) smaller += values[j] < values[i];
        rank = rank * (n - i) + smaller;
    }
    return rank;
}

// Undoes rankPermutation: digits come off from the last, whose radix is 1, to the first, whose
// radix is n. Rank 4 with n = 3 gives digits 2, 0, 0 and so {2, 0, 1}. The local arrays limit n to
// 8.
void unrankPermutation(int rank, int n, int* values) {
    int digits[8];
    for (int i = n - 1; i >= 0; --i) {
        digits[i] = rank % (n - i);
        rank /= n - i;
    }
    bool used[8] = {};
    for (int i = 0; i < n; ++i) {
        int skip = digits[i];
        for (int v = 0; v < n; ++v) {
            if (used[v]) continue;
            // Only unused values count skip down, so digit d picks the unused value that has d
            // smaller unused ones.
            if (skip-- == 0) {
                values[i] = v;
                used[v] = true;
                break;
            }
        }
    }
}

namespace {

using Colours = std::array<int, kFacetPlaces>;

// Place i receives the colour from place p[i], so p names sources, not destinations. Applying p
// and then q reads c[p[q[i]]]; finding where a facet goes takes the inverse permutation.
Colours permuted(const Colours& c, const Perm48& p) {
    Colours out{};
    for (int i = 0; i < kFacetPlaces; ++i) out[i] = c[p[i]];
    return out;
}

Colours solvedColours() {
    Colours c{};
    for (int i = 0; i < kFacetPlaces; ++i) c[i] = i / kPositions;
    return c;
}

// The slot and twist of each corner piece, found from its colour triple read in slot order.
struct CornerKey {
    int piece, twist;
};
// Enters each piece under the three rotations of its colour triple: home {a, b, c} with twist 1 is
// seen as {c, a, b}. A mirrored triple is not a key, which is how encode comes to refuse it.
std::map<std::array<int, 3>, CornerKey> cornerKeys() {
    const Geometry& g = geometry();
    std::map<std::array<int, 3>, CornerKey> keys;
    for (int piece = 0; piece < kCornerSlots; ++piece) {
        std::array<int, 3> home{};
        for (int j = 0; j < 3; ++j) home[j] = g.cornerFacets[piece][j] / kPositions;
        for (int twist = 0; twist < 3; ++twist) {
            std::array<int, 3> seen{};  // the home facet j is read at place (j + twist) % 3
            for (int j = 0; j < 3; ++j) seen[(j + twist) % 3] = home[j];
            keys[seen] = {piece, twist};
        }
    }
    return keys;
}

// The rotation that brings corner piece 0 home untwisted, or -1 if piece 0 is absent.
int frameOf(const Colours& c) {
    const Geometry& g = geometry();
    for (int r = 0; r < kRotations; ++r) {
        const Colours turned = permuted(c, g.rotationPerm[r]);
        bool home = true;
        for (int j = 0; j < 3; ++j) home = home && turned[g.cornerFacets[0][j]] == g.cornerFacets[0][j] / kPositions;
        if (home) return r;
    }
    return -1;
}

// Expects corner piece 0 home and untwisted, and gives nullopt otherwise, as it does for an
// unknown triple, a piece seen twice or an orbit that lacks a colour. The total twist and the
// parities are not checked here.
std::optional<Coordinates> encode(const Colours& c) {
    static const std::map<std::array<int, 3>, CornerKey> keys = cornerKeys();
    const Geometry& g = geometry();
    int pieces[kCornerSlots - 1];
    int twist = 0;
    bool seen[kCornerSlots] = {};
    for (int s = 0; s < kCornerSlots; ++s) {
        std::array<int, 3> triple{};
        for (int j = 0; j < 3; ++j) triple[j] = c[g.cornerFacets[s][j]];
        const auto key = keys.find(triple);
        if (key == keys.end() || seen[key->second.piece]) return std::nullopt;
        seen[key->second.piece] = true;
        if (s == 0) {
            if (key->second.piece != 0 || key->second.twist != 0) return std::nullopt;
            continue;
        }
        pieces[s - 1] = key->second.piece - 1;
        // Slot 1 ends up as the highest base-3 digit and slot 7 as the lowest, which decode relies
        // on when it peels digits from slot 7 down. A value of 5 means twist 1 in slot 6 and twist
        // 2 in slot 7.
        twist = twist * 3 + key->second.twist;
    }
    Coordinates out;
    out.cornerPerm = static_cast<std::uint16_t>(rankPermutation(pieces, kCornerSlots - 1));
    out.cornerTwist = static_cast<std::uint16_t>(twist);
    for (int o = 0; o < kOrbits; ++o) {
        int colours[kOrbitPlaces];
        bool present[kOrbitPlaces] = {};
        for (int f = 0; f < kOrbitPlaces; ++f) {
            const int colour = c[g.orbitFacets[o][f]];
            if (colour < 0 || colour >= kOrbitPlaces || present[colour]) return std::nullopt;
            present[colour] = true;
            colours[f] = colour;
        }
        out.orbit[o] = static_cast<std::uint16_t>(rankPermutation(colours, kOrbitPlaces));
    }
    return out;
}

Colours decode(const Coordinates& coords) {
    const Geometry& g = geometry();
    // The loops below write slots 1 to 7 and the orbits, so slot 0 keeps its solved colours from
    // here: piece 0, untwisted.
    Colours c = solvedColours();
    int pieces[kCornerSlots - 1];
    unrankPermutation(coords.cornerPerm, kCornerSlots - 1, pieces);
    int twist = coords.cornerTwist;
    for (int s = kCornerSlots - 1; s >= 1; --s) {
        const int t = twist % 3, piece = pieces[s - 1] + 1;
        twist /= 3;
        for (int j = 0; j < 3; ++j)
            c[g.cornerFacets[s][(j + t) % 3]] = g.cornerFacets[piece][j] / kPositions;
    }
    for (int o = 0; o < kOrbits; ++o) {
        int colours[kOrbitPlaces];
        unrankPermutation(coords.orbit[o], kOrbitPlaces, colours);
        for (int f = 0; f < kOrbitPlaces; ++f) c[g.orbitFacets[o][f]] = colours[f];
    }
    return c;
}

int parity(const int* values, int n) {
    int inversions = 0;
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) inversions += values[j] < values[i];
    return inversions & 1;
}

// Fills the tables in the order their uses need: the reduced turns first, since the corner, orbit
// and pair tables are computed from them, and the parity signatures last, since they run applyTurn
// on the filled tables.
MoveTables build() {
    const Geometry& g = geometry();
    MoveTables t;
    // The turn in the reduced frame: the game's turn, then the rotation that brings corner
    // piece 0 home again (where it lands depends only on the turn).
    std::array<Perm48, kHalfTurns> reduced{};
    for (int m = 0; m < kHalfTurns; ++m) {
        const int r = frameOf(permuted(solvedColours(), g.turnPerm[m]));
        if (r < 0) throw std::logic_error("no frame after a turn");
        t.reframe[m] = static_cast<std::uint8_t>(r);
        reduced[m] = composePerms(g.turnPerm[m], g.rotationPerm[r]);
    }
    for (int a = 0; a < kRotations; ++a) {
        const Perm48 inverse = invertPerm(g.rotationPerm[a]);
        for (int b = 0; b < kRotations; ++b) {
            const Perm48 product = composePerms(g.rotationPerm[a], g.rotationPerm[b]);
            for (int r = 0; r < kRotations; ++r)
                if (g.rotationPerm[r] == product) t.rotationProduct[a][b] = static_cast<std::uint8_t>(r);
        }
        for (int m = 0; m < kHalfTurns; ++m) {
            // Rotating by a, making turn m and rotating back has the effect of a single half turn
            // on the unrotated cube. That one is the game's turn to play when the reduced solution
            // says m and the frame is a.
            const Perm48 game = composePerms(composePerms(g.rotationPerm[a], g.turnPerm[m]), inverse);
            int found = -1;
            for (int h = 0; h < kHalfTurns; ++h)
                if (g.turnPerm[h] == game) found = h;
            if (found < 0) throw std::logic_error("a turned half turn is no half turn");
            t.turnInFrame[a][m] = static_cast<std::uint8_t>(found);
        }
    }

    // Corner tables: decode, turn, encode (only the corners matter, the orbits stay solved).
    t.cornerPerm.resize(kCornerPerms);
    t.cornerTwist.resize(kCornerTwists);
    for (int m = 0; m < kHalfTurns; ++m) {
        // Each permutation is tried with zero twist, and below each twist with the solved
        // permutation. This holds for mixed states because a turn moves pieces whatever their
        // twist, and adds a twist that depends on the slots alone. Two tables of 5040 and 2187
        // rows thus replace one for their product.
        for (int p = 0; p < kCornerPerms; ++p) {
            Coordinates c = solvedCoordinates();
            c.cornerPerm = static_cast<std::uint16_t>(p);
            t.cornerPerm[p][m] = encode(permuted(decode(c), reduced[m]))->cornerPerm;
        }
        for (int w = 0; w < kCornerTwists; ++w) {
            Coordinates c = solvedCoordinates();
            c.cornerTwist = static_cast<std::uint16_t>(w);
            t.cornerTwist[w][m] = encode(permuted(decode(c), reduced[m]))->cornerTwist;
        }
        // Orbits: where each orbit's facets go, and the arrangement they carry.
        for (int o = 0; o < kOrbits; ++o) {
            // The reduced turn names the source of each place, so its inverse tells where a facet
            // lands. The first facet's landing place decides the target for the whole orbit.
            const Perm48 to = invertPerm(reduced[m]);
            int target = -1;
            for (int q = 0; q < kOrbits; ++q)
                for (int f = 0; f < kOrbitPlaces; ++f)
                    if (g.orbitFacets[q][f] == to[g.orbitFacets[o][0]]) target = q;
            t.orbitTarget[m][o] = static_cast<std::uint8_t>(target);
            for (int rank = 0; rank < kOrbitArrangements; ++rank) {
                Coordinates c = solvedCoordinates();
                c.orbit[o] = static_cast<std::uint16_t>(rank);
                t.orbitMove[m][o][rank] = encode(permuted(decode(c), reduced[m]))->orbit[target];
            }
        }
    }

    // Pairs of turns: skip a pair that returns to the start or equals an earlier pair.
    std::map<Colours, std::pair<int, int>> firstPair;
    for (int a = 0; a < kHalfTurns; ++a)
        for (int b = 0; b < kHalfTurns; ++b) {
            // Numbering the facets makes the result the pair's complete permutation, so two pairs
            // compare equal exactly when they have the same effect on all places.
            Colours labelled{};
            for (int i = 0; i < kFacetPlaces; ++i) labelled[i] = i;
            labelled = permuted(permuted(labelled, reduced[a]), reduced[b]);
            bool identity = true;
            for (int i = 0; i < kFacetPlaces; ++i) identity = identity && labelled[i] == i;
            // Emplace fails if the effect is already a key, so the first pair in (a, b) order
            // survives. If (2, 5) and (5, 2) have one effect, 5 after 2 is allowed and 2 after 5
            // is not.
            const bool repeat = !firstPair.emplace(labelled, std::make_pair(a, b)).second;
            t.allowedAfter[a][b] = !identity && !repeat;
        }
    // The loops above leave the row for no previous turn at false, which would forbid every first
    // turn.
    t.allowedAfter[kHalfTurns].fill(true);

    // Parity signatures reachable from solved: each turn flips fixed parities.
    std::array<int, kHalfTurns> flip{};
    for (int m = 0; m < kHalfTurns; ++m) {
        // Works on the local t because moveTables is still inside its static initialiser, and
        // entering that again from here would be undefined behaviour.
        const Coordinates moved = applyTurn(t, solvedCoordinates(), m);
        flip[m] = paritySignature(moved);
        // The orbits are carried to other orbits, so the signature permutes as well.
    }
    std::vector<int> queue{paritySignature(solvedCoordinates())};
    t.reachableSignature[queue[0]] = true;
    // The queue grows during the walk, so it is indexed afresh; push_back may move its storage.
    // The visited flags bound it to 32 signatures.
    for (std::size_t i = 0; i < queue.size(); ++i)
        for (int m = 0; m < kHalfTurns; ++m) {
            const int s = queue[i];
            int next = ((s & 1) ^ (flip[m] & 1));
            for (int o = 0; o < kOrbits; ++o) {
                // An orbit's parity bit travels with the orbit and is flipped at its destination.
                // If orbit 1 is odd and the turn carries it to orbit 3 with that flip bit set,
                // orbit 3 becomes 1 ^ 1 = 0, even.
                const int bit = ((s >> (1 + o)) & 1) ^ ((flip[m] >> (1 + t.orbitTarget[m][o])) & 1);
                next |= bit << (1 + t.orbitTarget[m][o]);
            }
            if (!t.reachableSignature[next]) {
                t.reachableSignature[next] = true;
                queue.push_back(next);
            }
        }
    return t;
}

}  // namespace

Coordinates solvedCoordinates() {
    Coordinates c;
    c.cornerPerm = 0;
    c.cornerTwist = 0;
    c.orbit.fill(0);
    return c;
}

int paritySignature(const Coordinates& c) {
    int pieces[kCornerSlots - 1];
    unrankPermutation(c.cornerPerm, kCornerSlots - 1, pieces);
    int signature = parity(pieces, kCornerSlots - 1);
    for (int o = 0; o < kOrbits; ++o) {
        int colours[kOrbitPlaces];
        unrankPermutation(c.orbit[o], kOrbitPlaces, colours);
        signature |= parity(colours, kOrbitPlaces) << (1 + o);
    }
    return signature;
}

// If build throws, the static stays uninitialised and the next call tries again.
const MoveTables& moveTables() {
    static const MoveTables t = build();
    return t;
}

std::optional<Reduced> reduce(const CubeFacets& facets) {
    Colours c{};
    for (int f = 0; f < kFaces; ++f)
        for (int q = 0; q < kPositions; ++q) {
            const int colour = facets[f][q].colour;
            if (colour < 0 || colour >= kFaces) return std::nullopt;
            c[f * kPositions + q] = colour;
        }
    // Only piece 0 has been recognised at this point. Should the colouring show it twice, encode
    // refuses the duplicate whichever rotation was chosen.
    const int frame = frameOf(c);
    if (frame < 0) return std::nullopt;
    const auto coords = encode(permuted(c, geometry().rotationPerm[frame]));
    if (!coords) return std::nullopt;
    return Reduced{*coords, frame};
}

// Uses the same face * kPositions + place numbering as reduce, so reducing the result gives the
// coordinates back.
CubeFacets expand(const Coordinates& coords) {
    const Colours c = decode(coords);
    CubeFacets facets{};
    for (int f = 0; f < kFaces; ++f)
        for (int q = 0; q < kPositions; ++q) facets[f][q] = Facet{c[f * kPositions + q], 0};
    return facets;
}

}  // namespace search
