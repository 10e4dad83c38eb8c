/*
 * Works out which face permutations carry the set of half turns onto itself, stores their effects
 * in lookup tables, and conjugates colourings and reduced coordinates with those tables.
 * allSymmetries tests the candidate face maps, derive numbers the survivors and fills and
 * cross-checks the tables, and symmetries() holds the result. The anchor rotations and the orbit
 * tables are built later from that result. conjugatedCoordinates has to move the corners first,
 * because the rotation that brings piece 0 home selects the table row used for the orbits. The
 * tables are function-local statics, built on first use and only read afterwards.
 */
#include "search/symmetry.h"

#include <algorithm>
#include <numeric>
#include <set>
#include <stdexcept>
#include <vector>

namespace search {

namespace {

int faceOf(int place) { return place / kPositions; }

// The corner slots that a turn (as a "to" permutation) moves.
std::set<int> movedSlots(const Perm48& to) {
    // Looking at a slot's first facet is enough: a corner that changes slot or twists in place
    // sends that facet to another place.
    const Geometry& g = geometry();
    std::set<int> moved;
    for (int s = 0; s < kCornerSlots; ++s)
        if (to[g.cornerFacets[s][0]] != g.cornerFacets[s][0]) moved.insert(s);
    return moved;
}

// One flag per face, 0 or 1, so two slots compare equal exactly when they lie on the same faces,
// whatever their facet order.
std::array<int, kFaces> slotFaces(int slot) {
    std::array<int, kFaces> on{};
    for (int i = 0; i < kCornerFacets; ++i) on[faceOf(geometry().cornerFacets[slot][i])] = 1;
    return on;
}

// The place permutation of a face permutation, or false when it is no symmetry of the
// puzzle: corner facets follow their slot's faces; an inner facet goes to the inner facet of
// the image face that the images of its turns move (the only one, or no symmetry).
bool placesOfFaceMap(const std::array<int, kFaces>& pi, Perm48& to) {
    // Three stages, each needing the one before: slots are matched by their faces, turns by the
    // slots they move, inner facets by the turns that move them. After a false return `to` may be
    // partly filled and must be dropped.
    const Geometry& g = geometry();
    std::array<Perm48, kHalfTurns> turnTo{};
    for (int t = 0; t < kHalfTurns; ++t) turnTo[t] = invertPerm(g.turnPerm[t]);
    std::array<int, kCornerSlots> slotImage{};
    for (int s = 0; s < kCornerSlots; ++s) {
        std::array<int, kFaces> image{};
        const auto faces = slotFaces(s);
        for (int f = 0; f < kFaces; ++f) image[pi[f]] = faces[f];
        slotImage[s] = -1;
        for (int u = 0; u < kCornerSlots; ++u)
            if (slotFaces(u) == image) slotImage[s] = u;
        if (slotImage[s] < 0) return false;
        // The facets of one slot lie on different faces, so the image face alone picks the facet
        // to go to.
        for (int i = 0; i < kCornerFacets; ++i) {
            const int place = g.cornerFacets[s][i];
            for (int j = 0; j < kCornerFacets; ++j)
                if (faceOf(g.cornerFacets[slotImage[s]][j]) == pi[faceOf(place)])
                    to[place] = g.cornerFacets[slotImage[s]][j];
        }
    }
    // A turn is known by the corner pair it swaps.
    std::array<int, kHalfTurns> turnImage{};
    for (int t = 0; t < kHalfTurns; ++t) {
        std::set<int> image;
        for (int s : movedSlots(turnTo[t])) image.insert(slotImage[s]);
        turnImage[t] = -1;
        for (int u = 0; u < kHalfTurns; ++u)
            if (movedSlots(turnTo[u]) == image) turnImage[t] = u;
        if (turnImage[t] < 0) return false;
    }
    // The set of turns that move a place, used as its fingerprint among the inner facets of a
    // face.
    auto movers = [&](int place) {
        std::set<int> turns;
        for (int t = 0; t < kHalfTurns; ++t)
            if (turnTo[t][place] != place) turns.insert(t);
        return turns;
    };
    for (int p = 0; p < kFacetPlaces; ++p) {
        if (p % kPositions < kQuadrants) continue;  // a corner facet, placed above
        std::set<int> wanted;
        for (int t : movers(p)) wanted.insert(turnImage[t]);
        // Exactly one candidate must fit. With none the face map is no symmetry, and with two the
        // image would be ambiguous.
        int found = 0;
        for (int q = 0; q < kFacetPlaces; ++q)
            if (q % kPositions >= kQuadrants && faceOf(q) == pi[faceOf(p)] && movers(q) == wanted) {
                to[p] = static_cast<std::uint8_t>(q);
                ++found;
            }
        if (found != 1) return false;
    }
    // Every turn conjugated must be the turn found for it.
    for (int t = 0; t < kHalfTurns; ++t) {
        // If the turn carries place p to q, its conjugate carries to[p] to to[q]. This also tests
        // the placements above, which looked only at which places move and not at where they go.
        Perm48 conj{};
        for (int p = 0; p < kFacetPlaces; ++p) conj[to[p]] = to[turnTo[t][p]];
        if (conj != turnTo[turnImage[t]]) return false;
    }
    return true;
}

// Every face permutation that keeps opposite faces opposite and carries the turns onto
// themselves, as place permutations.
std::vector<Perm48> allSymmetries() {
    // Two faces are opposite when they are different and no corner slot lies on both.
    std::array<int, kFaces> opposite{};
    for (int f = 0; f < kFaces; ++f)
        for (int h = 0; h < kFaces; ++h) {
            bool together = f == h;
            for (int s = 0; s < kCornerSlots; ++s) together = together || (slotFaces(s)[f] && slotFaces(s)[h]);
            if (!together) opposite[f] = h;
        }
    // next_permutation reaches all 720 orders only from the sorted one. Keeping opposites together
    // leaves 6 * 4 * 2 = 48 face maps, and derive expects every one of them to pass
    // placesOfFaceMap.
    std::array<int, kFaces> pi{};
    std::iota(pi.begin(), pi.end(), 0);
    std::vector<Perm48> found;
    do {
        bool keeps = true;
        for (int f = 0; f < kFaces; ++f) keeps = keeps && pi[opposite[f]] == opposite[pi[f]];
        Perm48 to{};
        if (keeps && placesOfFaceMap(pi, to)) found.push_back(to);
    } while (std::next_permutation(pi.begin(), pi.end()));
    return found;
}

// Then-composition of "to" permutations: a first, then b.
Perm48 then(const Perm48& a, const Perm48& b) {
    Perm48 c{};
    for (int p = 0; p < kFacetPlaces; ++p) c[p] = b[a[p]];
    return c;
}

SymmetryTables derive() {
    // May use geometry() but not symmetries(): that would re-enter the static being initialised by
    // this very call.
    const Geometry& g = geometry();
    const std::vector<Perm48> all = allSymmetries();
    if (all.size() != kSymmetries) throw std::logic_error("the cube does not have 48 symmetries");
    SymmetryTables s;
    for (int r = 0; r < kRotations; ++r) s.to[r] = invertPerm(g.rotationPerm[r]);
    // The first survivor that is no rotation serves as the mirror. The pointer leads into `all`,
    // which must stay unchanged while it is in use.
    const Perm48* mirror = nullptr;
    for (const Perm48& p : all)
        if (!mirror && std::find(s.to.begin(), s.to.begin() + kRotations, p) == s.to.begin() + kRotations) mirror = &p;
    if (!mirror) throw std::logic_error("no mirror symmetry");
    for (int r = 0; r < kRotations; ++r) s.to[kRotations + r] = then(*mirror, s.to[r]);
    for (int k = 0; k < kSymmetries; ++k) {
        if (std::find(all.begin(), all.end(), s.to[k]) == all.end()) throw std::logic_error("a symmetry is missing");
        s.mirror[k] = k >= kRotations;
        // A symmetry carries whole faces to whole faces, so the first place of each face tells
        // where the face goes.
        for (int f = 0; f < kFaces; ++f) s.face[k][f] = static_cast<std::uint8_t>(faceOf(s.to[k][f * kPositions]));
        for (int c = 0; c < kCornerSlots; ++c) {
            // Facet 0 lands on facet (shift + 0) or (shift - 0), so the index where it is found is
            // the shift itself, mirrored or not.
            const int image = s.to[k][g.cornerFacets[c][0]];
            for (int u = 0; u < kCornerSlots; ++u)
                for (int i = 0; i < kCornerFacets; ++i)
                    if (g.cornerFacets[u][i] == image) s.slot[k][c] = static_cast<std::uint8_t>(u), s.shift[k][c] = static_cast<std::uint8_t>(i);
            // The other two facets must follow the same (or, mirrored, the reversed) sense.
            for (int i = 0; i < kCornerFacets; ++i) {
                // With shift 1, facets 0, 1, 2 go to 1, 2, 0, or to 1, 0, 2 when mirrored. Adding
                // 3 keeps the mirrored difference from going negative before the remainder.
                const int j = s.mirror[k] ? (s.shift[k][c] - i + kCornerFacets) % kCornerFacets : (s.shift[k][c] + i) % kCornerFacets;
                if (s.to[k][g.cornerFacets[c][i]] != g.cornerFacets[s.slot[k][c]][j])
                    throw std::logic_error("a symmetry does not keep the corners' turning sense");
            }
        }
        // The facet on face 0 names the target orbit. The loop after it then proves that the
        // facets on all faces land in that same orbit.
        for (int o = 0; o < kOrbits; ++o) {
            for (int q = 0; q < kOrbits; ++q)
                if (g.orbitFacets[q][s.face[k][0]] == s.to[k][g.orbitFacets[o][0]]) s.orbit[k][o] = static_cast<std::uint8_t>(q);
            for (int f = 0; f < kFaces; ++f)
                if (s.to[k][g.orbitFacets[o][f]] != g.orbitFacets[s.orbit[k][o]][s.face[k][f]])
                    throw std::logic_error("a symmetry splits an orbit");
        }
        for (int t = 0; t < kHalfTurns; ++t) {
            const Perm48 turnTo = invertPerm(g.turnPerm[t]);
            // A matching turn is sure to exist: s.to[k] was found in `all`, whose members passed
            // this same conjugation test.
            Perm48 conj{};
            for (int p = 0; p < kFacetPlaces; ++p) conj[s.to[k][p]] = s.to[k][turnTo[p]];
            for (int u = 0; u < kHalfTurns; ++u)
                if (invertPerm(g.turnPerm[u]) == conj) s.turn[k][t] = static_cast<std::uint8_t>(u);
        }
    }
    for (int a = 0; a < kSymmetries; ++a)
        for (int b = 0; b < kSymmetries; ++b) {
            // Index 0 is read as the identity: b is the inverse of a when a followed by b gives
            // symmetry 0.
            const Perm48 ab = then(s.to[a], s.to[b]);
            const auto it = std::find(s.to.begin(), s.to.end(), ab);
            if (it == s.to.end()) throw std::logic_error("the symmetries are not closed");
            s.product[a][b] = static_cast<std::uint8_t>(it - s.to.begin());
            if (s.product[a][b] == 0) s.inverse[a] = static_cast<std::uint8_t>(b);
        }
    return s;
}

// anchor[slot][twist]: the rotation that brings piece 0, found in that slot with that twist,
// home untwisted.
std::array<std::array<std::uint8_t, kCornerFacets>, kCornerSlots> anchorRotations() {
    // A piece with twist t in slot z arrives in slot 0 with twist t + shift, so the rotation fits
    // the twist that cancels its shift. With shift 1 that is twist 2, as (2 + 1) % 3 = 0.
    const SymmetryTables& s = symmetries();
    std::array<std::array<std::uint8_t, kCornerFacets>, kCornerSlots> anchor{};
    for (int r = 0; r < kRotations; ++r)
        for (int z = 0; z < kCornerSlots; ++z)
            if (s.slot[r][z] == 0) anchor[z][(kCornerFacets - s.shift[r][z]) % kCornerFacets] = static_cast<std::uint8_t>(r);
    return anchor;
}

}  // namespace

const SymmetryTables& symmetries() {
    // If derive throws, the static stays uninitialised and the next call tries again.
    static const SymmetryTables s = derive();
    return s;
}

CubeFacets conjugated(const CubeFacets& facets, int k) {
    const SymmetryTables& s = symmetries();
    CubeFacets out{};
    for (int p = 0; p < kFacetPlaces; ++p) {
        const Facet& f = facets[p / kPositions][p % kPositions];
        // A colour outside the face range has no entry in the face map, so it is carried along
        // unchanged.
        const int colour = f.colour >= 0 && f.colour < kFaces ? s.face[k][f.colour] : f.colour;
        out[s.to[k][p] / kPositions][s.to[k][p] % kPositions] = Facet{colour, 0};
    }
    return out;
}

// Slot 0 is not encoded: it keeps the zeros of its initialisers, which mean piece 0 untwisted. The
// rank covers the other pieces, numbered from 0, hence the + 1.
CornerArrays cornerArrays(int cornerPerm, int cornerTwist) {
    CornerArrays a;
    int pieces[kCornerSlots - 1];
    unrankPermutation(cornerPerm, kCornerSlots - 1, pieces);
    // The twist is a base 3 number with the last slot as its lowest digit, so digits come off from
    // the end. A twist of 5 = 1 * 3 + 2 gives the last slot 2, the one before it 1 and the others
    // 0.
    for (int slot = kCornerSlots - 1; slot >= 1; --slot) {
        a.piece[slot] = static_cast<std::uint8_t>(pieces[slot - 1] + 1);
        a.twist[slot] = static_cast<std::uint8_t>(cornerTwist % kCornerFacets);
        cornerTwist /= kCornerFacets;
    }
    return a;
}

void cornerCoordinates(const CornerArrays& a, std::uint16_t& cornerPerm, std::uint16_t& cornerTwist) {
    int pieces[kCornerSlots - 1];
    int twist = 0;
    // Reads the slots in ascending order so that the last becomes the lowest digit, the exact
    // reverse of cornerArrays. Piece 0 in any of these slots would put -1 among the numbers to
    // rank.
    for (int slot = 1; slot < kCornerSlots; ++slot) {
        pieces[slot - 1] = a.piece[slot] - 1;
        twist = twist * kCornerFacets + a.twist[slot];
    }
    cornerPerm = static_cast<std::uint16_t>(rankPermutation(pieces, kCornerSlots - 1));
    cornerTwist = static_cast<std::uint16_t>(twist);
}

CornerArrays conjugatedCorners(const CornerArrays& a, int k, int& anchor) {
    static const auto anchors = anchorRotations();
    const SymmetryTables& s = symmetries();
    // Home facet j of piece P at facet (j + t) of slot c goes, recoloured, to home facet
    // sigma_P(j) of piece slot[P] at facet sigma_c(j + t) of slot[c]: the twist becomes
    // shift_c - shift_P + t, or shift_c - shift_P - t for a mirror.
    CornerArrays b;
    int home = 0;
    for (int c = 0; c < kCornerSlots; ++c) {
        const int piece = a.piece[c], to = s.slot[k][c];
        // For an untwisted corner under a mirror this gives 3, not 0; the remainder taken below
        // folds it back.
        const int t = s.mirror[k] ? kCornerFacets - a.twist[c] : a.twist[c];
        b.piece[to] = s.slot[k][piece];
        // With shift_c 0, shift_P 2 and twist 1 this gives (0 + 3 - 2 + 1) % 3 = 2, and for a
        // mirror (0 + 3 - 2 + 2) % 3 = 0.
        b.twist[to] = static_cast<std::uint8_t>((s.shift[k][c] + kCornerFacets - s.shift[k][piece] + t) % kCornerFacets);
        if (b.piece[to] == 0) home = to;
    }
    // The rotation moves places only: the twist of the piece it carries grows by its shift.
    const int r = anchors[home][b.twist[home]];
    // The caller needs this index too: the orbits must be turned by the same rotation as the
    // corners, or the two halves would describe different positions.
    anchor = r;
    CornerArrays out;
    for (int c = 0; c < kCornerSlots; ++c) {
        const int to = s.slot[r][c];
        out.piece[to] = b.piece[c];
        // Piece numbers stay as they are. For piece 0 the twist and the shift cancel, so it ends
        // in slot 0 with twist 0, as cornerCoordinates requires.
        out.twist[to] = static_cast<std::uint8_t>((b.twist[c] + s.shift[r][c]) % kCornerFacets);
    }
    return out;
}

const OrbitConjugation& orbitConjugation() {
    static const OrbitConjugation table = [] {
        const SymmetryTables& s = symmetries();
        OrbitConjugation t;
        for (int r = 0; r < kRotations; ++r)
            for (int k = 0; k < kSymmetries; ++k) {
                // Places follow k and then r, hence the product q, while colours follow k alone
                // because the anchoring rotation recolours nothing.
                const int pair = r * kSymmetries + k, q = s.product[k][r];
                for (int o = 0; o < kOrbits; ++o) t.orbit[pair][o] = s.orbit[q][o];
                // The colour on face f goes to face face_q[f], recoloured by face_k.
                for (int rank = 0; rank < kOrbitArrangements; ++rank) {
                    int colours[kOrbitPlaces], moved[kOrbitPlaces];
                    unrankPermutation(rank, kOrbitPlaces, colours);
                    for (int f = 0; f < kOrbitPlaces; ++f) moved[s.face[q][f]] = s.face[k][colours[f]];
                    t.arrangement[pair][rank] = static_cast<std::uint16_t>(rankPermutation(moved, kOrbitPlaces));
                }
            }
        return t;
    }();
    return table;
}

Coordinates conjugatedCoordinates(const Coordinates& c, int k) {
    int anchor = 0;
    const CornerArrays a = conjugatedCorners(cornerArrays(c.cornerPerm, c.cornerTwist), k, anchor);
    Coordinates out;
    cornerCoordinates(a, out.cornerPerm, out.cornerTwist);
    const OrbitConjugation& o = orbitConjugation();
    // The same index as in orbitConjugation: anchor 2 with symmetry 5 is row 2 * 48 + 5 = 101.
    const int pair = anchor * kSymmetries + k;
    // Written at the orbit's destination into a separate result, since orbits may trade places and
    // an update in place would overwrite one still to be read.
    for (int i = 0; i < kOrbits; ++i) out.orbit[o.orbit[pair][i]] = o.arrangement[pair][c.orbit[i]];
    return out;
}

}  // namespace search
