#include "search/two_phase.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <bit>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <numeric>
#include <thread>

#include "search/coordinates.h"
#include "search/table_file.h"

namespace search {

namespace {

constexpr int kTopFace = 0;          // H's turns are about the edges of this face
constexpr int kCornerFacetCount = 3;
constexpr int kHalfPlaces = 3;
constexpr int kLayerSlots = 4;
constexpr int kNoTurn = kHalfTurns;  // "previous turn" at the start of a search
constexpr int kSearchThreads = 2;
constexpr int kMaxPath = 128;  // turns in a solution, phase 1 and 2 together
constexpr int kNoTotal = 1 << 20;  // no solution of a variant found yet

// Everything the two-phase search derives once from the geometry.
struct Structure {
    // A turn takes slot s's content from cornerSource[turn][s], adding cornerTwist[turn][s].
    std::array<std::array<std::uint8_t, kCornerSlots>, kHalfTurns> cornerSource{}, cornerTwist{};
    // ... and the orbit place on face f from face orbitSource[turn][o][f] of the same orbit.
    std::array<std::array<std::array<std::uint8_t, kOrbitPlaces>, kOrbits>, kHalfTurns> orbitSource{};
    std::array<int, kSubgroupTurns> subgroup{};
    std::array<bool, kHalfTurns> inSubgroup{};
    std::array<int, kHalfTurns - kSubgroupTurns> outside{};  // the turns that are not H's
    std::array<bool, kCornerSlots> topSlot{};                    // slot on the top face
    std::array<std::array<bool, kOrbitPlaces>, kOrbits> halfA{};  // face's place in half A
    std::map<std::array<int, kCornerFacetCount>, std::pair<int, int>> cornerKey;  // colours -> piece, twist
    // allowedAfter[previous][next], previous == kNoTurn at the start (as in the reduced frame).
    std::array<std::array<bool, kHalfTurns>, kHalfTurns + 1> allowedAfter{};
    // Ranks of 4-of-8 and 3-of-6 masks, the home mask first (rank 0).
    std::array<std::int8_t, 256> layerRank{};
    std::array<std::uint8_t, kLayerSets> layerMask{};
    std::array<std::array<std::int8_t, 64>, kOrbits> halfRank{};
    std::array<std::array<std::uint8_t, kHalfSets>, kOrbits> halfMask{};
};

Structure derive() {
    const Geometry& g = geometry();
    Structure s;
    std::array<int, kFacetPlaces> slotOf{}, indexInSlot{};
    slotOf.fill(-1);
    for (int slot = 0; slot < kCornerSlots; ++slot)
        for (int k = 0; k < kCornerFacetCount; ++k) {
            slotOf[g.cornerFacets[slot][k]] = slot;
            indexInSlot[g.cornerFacets[slot][k]] = k;
            if (g.cornerFacets[slot][k] / kPositions == kTopFace) s.topSlot[slot] = true;
        }
    for (int m = 0; m < kHalfTurns; ++m) {
        const Perm48& p = g.turnPerm[m];
        for (int slot = 0; slot < kCornerSlots; ++slot) {
            const int from = p[g.cornerFacets[slot][0]];
            s.cornerSource[m][slot] = static_cast<std::uint8_t>(slotOf[from]);
            s.cornerTwist[m][slot] = static_cast<std::uint8_t>((kCornerFacetCount - indexInSlot[from]) % kCornerFacetCount);
        }
        for (int o = 0; o < kOrbits; ++o)
            for (int f = 0; f < kOrbitPlaces; ++f)
                s.orbitSource[m][o][f] = static_cast<std::uint8_t>(p[g.orbitFacets[o][f]] / kPositions);
        // H's turns swap two corners of one layer; the other four swap a top and a bottom corner.
        int movedTop = 0;
        for (int slot = 0; slot < kCornerSlots; ++slot)
            if (s.cornerSource[m][slot] != slot) movedTop += s.topSlot[slot] ? 1 : 0;
        s.inSubgroup[m] = movedTop != 1;
    }
    for (int m = 0, k = 0; m < kHalfTurns; ++m)
        if (s.inSubgroup[m] && k < kSubgroupTurns) s.subgroup[k++] = m;
    for (int m = 0, k = 0; m < kHalfTurns; ++m)
        if (!s.inSubgroup[m] && k < kHalfTurns - kSubgroupTurns) s.outside[k++] = m;
    // Halves: the places of an orbit that H's turns connect with the top face's place.
    for (int o = 0; o < kOrbits; ++o) {
        s.halfA[o][kTopFace] = true;
        for (bool grew = true; grew;) {
            grew = false;
            for (int m : s.subgroup)
                for (int f = 0; f < kOrbitPlaces; ++f)
                    if (s.halfA[o][s.orbitSource[m][o][f]] && !s.halfA[o][f]) s.halfA[o][f] = grew = true;
        }
    }
    for (int piece = 0; piece < kCornerSlots; ++piece)
        for (int twist = 0; twist < kCornerFacetCount; ++twist) {
            std::array<int, kCornerFacetCount> seen{};
            for (int j = 0; j < kCornerFacetCount; ++j)
                seen[(j + twist) % kCornerFacetCount] = g.cornerFacets[piece][j] / kPositions;
            s.cornerKey[seen] = {piece, twist};
        }
    std::map<Perm48, bool> seenPair;
    for (int a = 0; a < kHalfTurns; ++a)
        for (int b = 0; b < kHalfTurns; ++b) {
            // A half turn undoes itself; a pair equal to an earlier ordered pair is skipped.
            const Perm48 both = composePerms(g.turnPerm[a], g.turnPerm[b]);
            s.allowedAfter[a][b] = a != b && seenPair.emplace(both, true).second;
        }
    s.allowedAfter[kNoTurn].fill(true);
    // Mask ranks, home first.
    int homeLayer = 0;
    for (int slot = 0; slot < kCornerSlots; ++slot) homeLayer |= s.topSlot[slot] << slot;
    s.layerRank.fill(-1);
    int next = 0;
    s.layerRank[homeLayer] = static_cast<std::int8_t>(next);
    s.layerMask[next++] = static_cast<std::uint8_t>(homeLayer);
    for (int mask = 0; mask < 256; ++mask)
        if (std::popcount(static_cast<unsigned>(mask)) == kLayerSlots && mask != homeLayer) {
            s.layerRank[mask] = static_cast<std::int8_t>(next);
            s.layerMask[next++] = static_cast<std::uint8_t>(mask);
        }
    for (int o = 0; o < kOrbits; ++o) {
        int home = 0;
        for (int f = 0; f < kOrbitPlaces; ++f) home |= s.halfA[o][f] << f;
        s.halfRank[o].fill(-1);
        next = 0;
        s.halfRank[o][home] = static_cast<std::int8_t>(next);
        s.halfMask[o][next++] = static_cast<std::uint8_t>(home);
        for (int mask = 0; mask < 64; ++mask)
            if (std::popcount(static_cast<unsigned>(mask)) == kHalfPlaces && mask != home) {
                s.halfRank[o][mask] = static_cast<std::int8_t>(next);
                s.halfMask[o][next++] = static_cast<std::uint8_t>(mask);
            }
    }
    return s;
}

const Structure& structure() {
    static const Structure s = derive();
    return s;
}

// Phase-1 parts of a state: the top pieces' slots and twist sum; each orbit's half-A places.
int layerPart(const Structure& st, const CubeState& s) {
    int mask = 0, twist = 0;
    for (int slot = 0; slot < kCornerSlots; ++slot)
        if (st.topSlot[s.piece[slot]]) {
            mask |= 1 << slot;
            twist += s.twist[slot];
        }
    return st.layerRank[mask] * kLayerTwists + twist % kLayerTwists;
}

int halfPart(const Structure& st, const CubeState& s, int o) {
    int mask = 0;
    for (int f = 0; f < kOrbitPlaces; ++f) mask |= st.halfA[o][s.colour[o][f]] << f;
    return st.halfRank[o][mask];
}

// A state with the given phase-1 parts (any one: the parts' moves do not depend on the choice).
CubeState layerRepresentative(const Structure& st, int part) {
    CubeState s = solvedState();
    const int mask = st.layerMask[part / kLayerTwists];
    int top = 0, bottom = 0;
    for (int slot = 0; slot < kCornerSlots; ++slot) {
        const bool wantTop = (mask >> slot) & 1;
        int piece = 0;
        for (int p = 0, seen = 0; p < kCornerSlots; ++p)
            if (st.topSlot[p] == wantTop && seen++ == (wantTop ? top : bottom)) piece = p;
        (wantTop ? top : bottom)++;
        s.piece[slot] = static_cast<std::uint8_t>(piece);
        s.twist[slot] = 0;
    }
    const int twist = part % kLayerTwists;
    for (int slot = 0, topDone = 0, bottomDone = 0; slot < kCornerSlots; ++slot) {
        if (st.topSlot[s.piece[slot]] && !topDone++) s.twist[slot] = static_cast<std::uint8_t>(twist);
        if (!st.topSlot[s.piece[slot]] && !bottomDone++)
            s.twist[slot] = static_cast<std::uint8_t>((kLayerTwists - twist) % kLayerTwists);
    }
    return s;
}

CubeState halfRepresentative(const Structure& st, int o, int part) {
    CubeState s = solvedState();
    const int mask = st.halfMask[o][part];
    std::vector<int> a, b;
    for (int f = 0; f < kOrbitPlaces; ++f) (st.halfA[o][f] ? a : b).push_back(f);
    for (int f = 0, i = 0, j = 0; f < kOrbitPlaces; ++f)
        s.colour[o][f] = static_cast<std::uint8_t>((mask >> f) & 1 ? a[i++] : b[j++]);
    return s;
}

// The parity of the order of distinct values (odd: 1).
int orderParity(const int* values, int n) {
    int inversions = 0;
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) inversions += values[j] < values[i];
    return inversions & 1;
}

// The part of the parity vector that tells cosets of H apart. H's turns flip the vector
// within a space V of 64 vectors (6 dimensions), so a coset's parities are the vector modulo
// V: 4 bits, read off the one vector of its class with a 0 at each of V's pivot bits. One of
// those bits is not free: every turn swaps a pair in two orbits, so the eight half bits' sum
// is fixed by the halves' places (the phase-1 parts). The other 3 bits are the class.
struct ParityClasses {
    std::array<std::uint8_t, 1 << kParityBits> classOf{};
};

const ParityClasses& parityClasses() {
    static const ParityClasses classes = [] {
        std::array<int, kParityBits> pivot{};  // pivot[b]: the basis vector whose top bit is b
        for (int m : structure().subgroup) {
            int v = parityVector(playTurn(solvedState(), m));
            for (int b = kParityBits - 1; b >= 0 && v; --b)
                if ((v >> b) & 1) {
                    if (!pivot[b]) {
                        pivot[b] = v;
                        break;
                    }
                    v ^= pivot[b];
                }
        }
        constexpr int kHalfBits = ((1 << kParityBits) - 1) & ~3;  // bits 2..9
        std::vector<int> free;
        int fixed = -1;  // the free bit the phase-1 parts determine
        for (int b = 0; b < kParityBits; ++b)
            if (!pivot[b]) {
                if (fixed < 0 && ((kHalfBits >> b) & 1)) fixed = b;
                else free.push_back(b);
            }
        ParityClasses c;
        for (int v = 0; v < (1 << kParityBits); ++v) {
            int r = v;
            for (int b = kParityBits - 1; b >= 0; --b)
                if (((r >> b) & 1) && pivot[b]) r ^= pivot[b];
            int cls = 0;
            for (std::size_t k = 0; k < free.size(); ++k) cls |= ((r >> free[k]) & 1) << k;
            c.classOf[v] = static_cast<std::uint8_t>(cls);
        }
        return c;
    }();
    return classes;
}

// Move tables of the phase-1 parts under all 12 turns, with how each turn moves the parity
// class: its change depends on the layer part and on each orbit's half part, one term each
// (the class is linear in the parity vector).
struct PartMoves {
    std::vector<std::array<std::uint16_t, kHalfTurns>> layer;  // [210]
    std::array<std::array<std::array<std::uint8_t, kHalfTurns>, kHalfSets>, kOrbits> half{};
    std::vector<std::array<std::uint8_t, kHalfTurns>> layerFlip;  // [210]: change of the parity class
    std::array<std::array<std::array<std::uint8_t, kHalfTurns>, kHalfSets>, kOrbits> halfFlip{};

    // The four half parts after turn m.
    std::array<int, kOrbits> halvesAfter(const std::array<int, kOrbits>& h, int m) const {
        return {half[0][h[0]][m], half[1][h[1]][m], half[2][h[2]][m], half[3][h[3]][m]};
    }
    // How turn m changes the parity class, played on these parts.
    int classFlip(int l, const std::array<int, kOrbits>& h, int m) const {
        return layerFlip[l][m] ^ halfFlip[0][h[0]][m] ^ halfFlip[1][h[1]][m] ^ halfFlip[2][h[2]][m] ^ halfFlip[3][h[3]][m];
    }
};

const PartMoves& partMoves() {
    static const PartMoves moves = [] {
        const Structure& st = structure();
        const ParityClasses& pc = parityClasses();
        PartMoves pm;
        pm.layer.resize(kLayerSets * kLayerTwists);
        pm.layerFlip.resize(kLayerSets * kLayerTwists);
        for (int v = 0; v < kLayerSets * kLayerTwists; ++v)
            for (int m = 0; m < kHalfTurns; ++m) {
                const CubeState r = layerRepresentative(st, v), n = playTurn(r, m);
                pm.layer[v][m] = static_cast<std::uint16_t>(layerPart(st, n));
                pm.layerFlip[v][m] = pc.classOf[(parityVector(r) ^ parityVector(n)) & 3];
            }
        for (int o = 0; o < kOrbits; ++o)
            for (int v = 0; v < kHalfSets; ++v)
                for (int m = 0; m < kHalfTurns; ++m) {
                    const CubeState r = halfRepresentative(st, o, v), n = playTurn(r, m);
                    pm.half[o][v][m] = static_cast<std::uint8_t>(halfPart(st, n, o));
                    const int orbitBits = 3 << (2 + 2 * o);
                    pm.halfFlip[o][v][m] = pc.classOf[(parityVector(r) ^ parityVector(n)) & orbitBits];
                }
        return pm;
    }();
    return moves;
}

constexpr std::uint64_t kHalfSpace = std::uint64_t{kHalfSets} * kHalfSets * kHalfSets * kHalfSets;

// The phase-1 index: the layer part, the four half parts, then the parity class.
std::uint64_t phase1Of(int layer, const std::array<int, kOrbits>& half, int parityClass) {
    return (std::uint64_t(layer) * kHalfSpace + ((std::uint64_t(half[0]) * kHalfSets + half[1]) * kHalfSets + half[2]) * kHalfSets +
            half[3]) * kParityClasses + parityClass;
}


}  // namespace

CubeState solvedState() {
    CubeState s;
    for (int slot = 0; slot < kCornerSlots; ++slot) s.piece[slot] = static_cast<std::uint8_t>(slot);
    for (auto& orbit : s.colour)
        for (int f = 0; f < kOrbitPlaces; ++f) orbit[f] = static_cast<std::uint8_t>(f);
    return s;
}

std::optional<CubeState> cubeState(const CubeFacets& facets) {
    const Structure& st = structure();
    const Geometry& g = geometry();
    auto colourAt = [&](int place) { return facets[place / kPositions][place % kPositions].colour; };
    CubeState s;
    bool seenPiece[kCornerSlots] = {};
    for (int slot = 0; slot < kCornerSlots; ++slot) {
        std::array<int, kCornerFacetCount> seen{};
        for (int k = 0; k < kCornerFacetCount; ++k) seen[k] = colourAt(g.cornerFacets[slot][k]);
        const auto key = st.cornerKey.find(seen);
        if (key == st.cornerKey.end() || seenPiece[key->second.first]) return std::nullopt;
        seenPiece[key->second.first] = true;
        s.piece[slot] = static_cast<std::uint8_t>(key->second.first);
        s.twist[slot] = static_cast<std::uint8_t>(key->second.second);
    }
    for (int o = 0; o < kOrbits; ++o) {
        bool present[kOrbitPlaces] = {};
        for (int f = 0; f < kOrbitPlaces; ++f) {
            const int colour = colourAt(g.orbitFacets[o][f]);
            if (colour < 0 || colour >= kOrbitPlaces || present[colour]) return std::nullopt;
            present[colour] = true;
            s.colour[o][f] = static_cast<std::uint8_t>(colour);
        }
    }
    return s;
}

CubeState playTurn(const CubeState& s, int turn) {
    const Structure& st = structure();
    CubeState n;
    for (int slot = 0; slot < kCornerSlots; ++slot) {
        const int from = st.cornerSource[turn][slot];
        n.piece[slot] = s.piece[from];
        n.twist[slot] = static_cast<std::uint8_t>((s.twist[from] + st.cornerTwist[turn][slot]) % kCornerFacetCount);
    }
    for (int o = 0; o < kOrbits; ++o)
        for (int f = 0; f < kOrbitPlaces; ++f) n.colour[o][f] = s.colour[o][st.orbitSource[turn][o][f]];
    return n;
}

const std::array<int, kSubgroupTurns>& subgroupTurns() { return structure().subgroup; }

std::uint64_t phase1Index(const CubeState& s) {
    const Structure& st = structure();
    return phase1Of(layerPart(st, s), {halfPart(st, s, 0), halfPart(st, s, 1), halfPart(st, s, 2), halfPart(st, s, 3)},
                    parityClasses().classOf[parityVector(s)]);
}

int parityVector(const CubeState& s) {
    const Structure& st = structure();
    // The order in which each layer's pieces (each half's colours) lie, by slot (by face).
    std::array<std::array<int, kLayerSlots>, 2> layers{};
    std::array<int, 2> count{};
    for (int slot = 0; slot < kCornerSlots; ++slot) {
        const int l = st.topSlot[s.piece[slot]] ? 0 : 1;
        if (count[l] == kLayerSlots) return 0;  // no cube: the parts' moves never make one
        layers[l][count[l]++] = s.piece[slot];
    }
    int v = orderParity(layers[0].data(), kLayerSlots) | orderParity(layers[1].data(), kLayerSlots) << 1;
    for (int o = 0; o < kOrbits; ++o) {
        std::array<std::array<int, kHalfPlaces>, 2> halves{};
        count = {};
        for (int f = 0; f < kOrbitPlaces; ++f) {
            const int h = st.halfA[o][s.colour[o][f]] ? 0 : 1;
            if (count[h] == kHalfPlaces) return 0;
            halves[h][count[h]++] = s.colour[o][f];
        }
        v |= (orderParity(halves[0].data(), kHalfPlaces) | orderParity(halves[1].data(), kHalfPlaces) << 1) << (2 + 2 * o);
    }
    return v;
}

const std::array<bool, 1 << kParityBits>& reachableParities() {
    static const std::array<bool, 1 << kParityBits> reachable = [] {
        std::array<bool, 1 << kParityBits> r{};
        std::vector<int> flips;
        for (int m : subgroupTurns()) flips.push_back(parityVector(playTurn(solvedState(), m)));
        std::vector<int> queue{0};
        r[0] = true;
        for (std::size_t i = 0; i < queue.size(); ++i)
            for (int f : flips)
                if (!r[queue[i] ^ f]) {
                    r[queue[i] ^ f] = true;
                    queue.push_back(queue[i] ^ f);
                }
        return r;
    }();
    return reachable;
}

int parityClass(const CubeState& s) { return parityClasses().classOf[parityVector(s)]; }

// Told apart from the phase-1 coordinate on purpose: the layers and halves home, with
// parities H reaches (the tests check the coordinate against it).
bool inSubgroup(const CubeState& s) {
    const Structure& st = structure();
    for (int o = 0; o < kOrbits; ++o)
        if (halfPart(st, s, o) != 0) return false;
    return layerPart(st, s) == 0 && reachableParities()[parityVector(s)];
}

namespace {

constexpr int kLayerTwistStates = 81;  // 3^4: the twists of a layer's 4 slots

// What splits H into its two layers, derived once from the structure.
struct LayerSplit {
    std::array<std::array<int, kLayerTurns>, kLayers> turns{};
    std::array<std::array<int, kLayerSlots>, kLayers> slots{};                        // in slot order
    std::array<std::array<std::array<int, kHalfPlaces>, kOrbits>, kLayers> places{};  // faces, in order
    // Moves under the layer's own turns: corner part (arrangement x twists), each orbit's half.
    std::array<std::vector<std::array<std::uint16_t, kLayerTurns>>, kLayers> cornerMove;
    std::array<std::array<std::array<std::array<std::uint8_t, kLayerTurns>, kLayerHalfStates>, kOrbits>, kLayers> halfMove{};
};

int layerCornerPart(const LayerSplit& ls, const CubeState& s, int l) {
    int pieces[kLayerSlots];
    int twist = 0;
    for (int i = 0; i < kLayerSlots; ++i) {
        pieces[i] = s.piece[ls.slots[l][i]];
        twist = twist * kCornerFacetCount + s.twist[ls.slots[l][i]];
    }
    return rankPermutation(pieces, kLayerSlots) * kLayerTwistStates + twist;
}

int layerHalfPart(const LayerSplit& ls, const CubeState& s, int l, int o) {
    int colours[kHalfPlaces];
    for (int i = 0; i < kHalfPlaces; ++i) colours[i] = s.colour[o][ls.places[l][o][i]];
    return rankPermutation(colours, kHalfPlaces);
}

std::uint64_t layerIndexOf(int corner, const std::array<int, kOrbits>& h) {
    return std::uint64_t(corner) * kLayerHalvesStates + ((h[0] * kLayerHalfStates + h[1]) * kLayerHalfStates + h[2]) * kLayerHalfStates + h[3];
}

const LayerSplit& layerSplit() {
    static const LayerSplit split = [] {
        const Structure& st = structure();
        LayerSplit ls;
        std::array<int, kLayers> turnCount{}, slotCount{};
        for (int m : st.subgroup) {
            bool movesTop = false;
            for (int slot = 0; slot < kCornerSlots; ++slot) movesTop = movesTop || (st.cornerSource[m][slot] != slot && st.topSlot[slot]);
            const int l = movesTop ? 0 : 1;
            ls.turns[l][turnCount[l]++] = m;
        }
        for (int slot = 0; slot < kCornerSlots; ++slot) {
            const int l = st.topSlot[slot] ? 0 : 1;
            ls.slots[l][slotCount[l]++] = slot;
        }
        for (int o = 0; o < kOrbits; ++o)
            for (int f = 0, a = 0, b = 0; f < kOrbitPlaces; ++f) {
                if (st.halfA[o][f]) ls.places[0][o][a++] = f;
                else ls.places[1][o][b++] = f;
            }
        for (int l = 0; l < kLayers; ++l) {
            ls.cornerMove[l].resize(kLayerCornerStates);
            for (int v = 0; v < kLayerCornerStates; ++v) {
                CubeState s = solvedState();
                int order[kLayerSlots];
                unrankPermutation(v / kLayerTwistStates, kLayerSlots, order);
                for (int i = 0, twist = v % kLayerTwistStates; i < kLayerSlots; ++i) {
                    s.piece[ls.slots[l][i]] = static_cast<std::uint8_t>(ls.slots[l][order[i]]);
                    s.twist[ls.slots[l][kLayerSlots - 1 - i]] = static_cast<std::uint8_t>(twist % kCornerFacetCount);
                    twist /= kCornerFacetCount;
                }
                for (int k = 0; k < kLayerTurns; ++k)
                    ls.cornerMove[l][v][k] = static_cast<std::uint16_t>(layerCornerPart(ls, playTurn(s, ls.turns[l][k]), l));
            }
            for (int o = 0; o < kOrbits; ++o)
                for (int v = 0; v < kLayerHalfStates; ++v) {
                    CubeState s = solvedState();
                    int order[kHalfPlaces];
                    unrankPermutation(v, kHalfPlaces, order);
                    for (int i = 0; i < kHalfPlaces; ++i)
                        s.colour[o][ls.places[l][o][i]] = static_cast<std::uint8_t>(ls.places[l][o][order[i]]);
                    for (int k = 0; k < kLayerTurns; ++k)
                        ls.halfMove[l][o][v][k] = static_cast<std::uint8_t>(layerHalfPart(ls, playTurn(s, ls.turns[l][k]), l, o));
                }
        }
        return ls;
    }();
    return split;
}

// The layer's part and its distance's descent back to solved, appended as turns.
void appendLayerDescent(const ByteTable& distance, Layer layer, std::uint64_t index, std::vector<int>& turns) {
    const LayerSplit& ls = layerSplit();
    for (int d = distance.get(index); d > 0; --d)
        for (int k = 0; k < kLayerTurns; ++k) {
            const std::uint64_t next = layerNeighbour(layer, index, k);
            if (distance.get(next) == d - 1) {
                turns.push_back(ls.turns[static_cast<int>(layer)][k]);
                index = next;
                break;
            }
        }
}

}  // namespace

const std::array<int, kLayerTurns>& layerTurns(Layer layer) { return layerSplit().turns[static_cast<int>(layer)]; }

std::uint64_t layerIndex(const CubeState& s, Layer layer) {
    const LayerSplit& ls = layerSplit();
    const int l = static_cast<int>(layer);
    return layerIndexOf(layerCornerPart(ls, s, l),
                        {layerHalfPart(ls, s, l, 0), layerHalfPart(ls, s, l, 1), layerHalfPart(ls, s, l, 2), layerHalfPart(ls, s, l, 3)});
}

std::uint64_t layerNeighbour(Layer layer, std::uint64_t index, int turn) {
    const LayerSplit& ls = layerSplit();
    const int l = static_cast<int>(layer);
    std::array<int, kOrbits> h{};
    std::uint64_t rest = index;
    for (int o = kOrbits - 1; o >= 0; --o) {
        h[o] = ls.halfMove[l][o][rest % kLayerHalfStates][turn];
        rest /= kLayerHalfStates;
    }
    return layerIndexOf(ls.cornerMove[l][rest][turn], h);
}

TableGraph layerTableGraph(Layer layer) {
    TableGraph graph;
    graph.name = layer == Layer::Top ? "two-phase-2-top" : "two-phase-2-bottom";
    graph.entries = kLayerEntries;
    graph.goals = {0};
    graph.neighbours = [layer](std::uint64_t index, std::uint64_t* out) {
        for (int k = 0; k < kLayerTurns; ++k) out[k] = layerNeighbour(layer, index, k);
        return kLayerTurns;
    };
    return graph;
}

std::vector<int> subgroupSolution(const TwoPhaseTables& tables, const CubeState& s) {
    std::vector<int> turns;
    if (subgroupDistance(tables, s) < 0) return turns;
    appendLayerDescent(tables.layerDistance[0], Layer::Top, layerIndex(s, Layer::Top), turns);
    appendLayerDescent(tables.layerDistance[1], Layer::Bottom, layerIndex(s, Layer::Bottom), turns);
    return turns;
}

int subgroupDistance(const TwoPhaseTables& tables, const CubeState& s) {
    const int top = tables.layerDistance[0].get(layerIndex(s, Layer::Top));
    const int bottom = tables.layerDistance[1].get(layerIndex(s, Layer::Bottom));
    return top == kByteUnreached || bottom == kByteUnreached ? -1 : top + bottom;
}

namespace {

// The phase-1 table's rows: every part but the last orbit's half part and the class, whose
// 20 x 8 entries make a row. A turn moves the row's last part by a table of its own for each
// change of the class the row's other parts make (8 of them).
constexpr std::uint64_t kPhase1RowLength = std::uint64_t{kHalfSets} * kParityClasses;
using Phase1LastMoves = std::array<std::array<std::array<std::uint32_t, kPhase1RowLength>, kParityClasses>, kHalfTurns>;

const Phase1LastMoves& phase1LastMoves() {
    static const std::unique_ptr<Phase1LastMoves> moves = [] {
        const PartMoves& pm = partMoves();
        auto out = std::make_unique<Phase1LastMoves>();
        constexpr int kLastOrbit = kOrbits - 1;
        for (int m = 0; m < kHalfTurns; ++m)
            for (int rowFlip = 0; rowFlip < kParityClasses; ++rowFlip)
                for (int h = 0; h < kHalfSets; ++h)
                    for (int c = 0; c < kParityClasses; ++c)
                        (*out)[m][rowFlip][h * kParityClasses + c] = static_cast<std::uint32_t>(
                            pm.half[kLastOrbit][h][m] * kParityClasses + (c ^ rowFlip ^ pm.halfFlip[kLastOrbit][h][m]));
        return out;
    }();
    return *moves;
}

}  // namespace

TableGraph phase1TableGraph() {
    TableGraph graph;
    graph.name = kPhase1TableName;
    graph.entries = kPhase1Entries;
    graph.goals = {0};
    graph.neighbours = [&pm = partMoves()](std::uint64_t index, std::uint64_t* out) {
        const int cls = static_cast<int>(index % kParityClasses);
        std::array<int, kOrbits> half{};
        std::uint64_t rest = index / kParityClasses;
        for (int o = kOrbits - 1; o >= 0; --o) {
            half[o] = static_cast<int>(rest % kHalfSets);
            rest /= kHalfSets;
        }
        const int layer = static_cast<int>(rest);
        for (int m = 0; m < kHalfTurns; ++m)
            out[m] = phase1Of(pm.layer[layer][m], pm.halvesAfter(half, m), cls ^ pm.classFlip(layer, half, m));
        return kHalfTurns;
    };
    graph.rowLength = kPhase1RowLength;
    graph.rowTurns = [&pm = partMoves(), &last = phase1LastMoves()](std::uint64_t row, RowTurns& turns) {
        const int h2 = static_cast<int>(row % kHalfSets), h1 = static_cast<int>(row / kHalfSets % kHalfSets);
        const int h0 = static_cast<int>(row / kHalfSets / kHalfSets % kHalfSets);
        const int layer = static_cast<int>(row / kHalfSets / kHalfSets / kHalfSets);
        for (int m = 0; m < kHalfTurns; ++m) {
            const int rowFlip = pm.layerFlip[layer][m] ^ pm.halfFlip[0][h0][m] ^ pm.halfFlip[1][h1][m] ^ pm.halfFlip[2][h2][m];
            turns.base[m] = phase1Of(pm.layer[layer][m], {pm.half[0][h0][m], pm.half[1][h1][m], pm.half[2][h2][m], 0}, 0);
            turns.lastMove[m] = last[m][rowFlip].data();
        }
    };
    return graph;
}

ByteTable buildByteTable(const TableGraph& graph) {
    ByteTable table;
    table.distance.assign(graph.entries, kByteUnreached);
    std::vector<std::uint32_t> queue;
    for (std::uint64_t g : graph.goals) {
        table.distance[g] = 0;
        queue.push_back(static_cast<std::uint32_t>(g));
    }
    std::uint64_t out[kHalfTurns];
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const int next = table.distance[queue[i]] + 1;
        const int n = graph.neighbours(queue[i], out);
        for (int k = 0; k < n; ++k)
            if (table.distance[out[k]] == kByteUnreached) {
                table.distance[out[k]] = static_cast<std::uint8_t>(next);
                queue.push_back(static_cast<std::uint32_t>(out[k]));
            }
    }
    return table;
}

int removeRetiredTwoPhaseTables(const std::string& directory, const std::function<void(const std::string&)>& say) {
    int removed = 0;
    for (const char* name : kRetiredTwoPhaseTables)
        for (const char* suffix : {".table", ".table.verified"}) {  // the file and its checksum stamp
            const std::string path = directory + "/" + name + suffix;
            struct stat st {};
            // Only a regular file of that name: a link or anything else is not ours to remove.
            if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
            if (::unlink(path.c_str()) == 0) {
                ++removed;
                say(path + ": removed, a file of the earlier two-phase search that nothing reads any more");
            } else {
                say(path + ": cannot remove (" + std::strerror(errno) + "), a file nothing reads any more");
            }
        }
    return removed;
}

namespace {
std::atomic<bool> twoPhaseLoaded{false};
}  // namespace

bool twoPhaseTablesLoaded() { return twoPhaseLoaded.load(); }

const TwoPhaseTables* twoPhaseTables(const TableOptions& options) {
    static std::mutex mutex;
    static std::unique_ptr<TwoPhaseTables> loaded;
    std::lock_guard<std::mutex> lock(mutex);
    if (loaded) return loaded.get();
    const std::string dir = options.cacheDirectory.empty() ? tableCacheDirectory() : options.cacheDirectory;
    auto tables = std::make_unique<TwoPhaseTables>();
    if (!loadOrBuildTable(phase1TableGraph(), dir, tables->phase1, options.progress, options.cancel)) return nullptr;
    for (Layer layer : {Layer::Top, Layer::Bottom})
        tables->layerDistance[static_cast<int>(layer)] = buildByteTable(layerTableGraph(layer));
    if (!dir.empty() && dir != "-")
        removeRetiredTwoPhaseTables(dir, [&options](const std::string& line) {
            if (options.notice) options.notice(line);
            else std::fprintf(stderr, "%s\n", line.c_str());
        });
    // The enumeration's time goes to random reads in this table: on 2 MB pages they miss the
    // address cache far less (1.7 times the phase-1 nodes a second, docs/benchmarks.md).
    tables->phase1 = onLargePages(tables->phase1);
    loaded = std::move(tables);
    twoPhaseLoaded = true;
    return loaded.get();
}

namespace {

using Clock = std::chrono::steady_clock;

// One form of solution the search looks for: the colouring turned by a rotation (which sets
// H's axis) and its colours renamed by another (which sets the orientation the solution ends
// in), maybe inverted (H's turns then come first), maybe with one turn outside H after H's
// part. Its start is the position that form's phase 1 begins from.
struct Variant {
    CubeState start;
    int rotation = 0;
    bool inverse = false;
    int afterTurn = kNoTurn;  // kNoTurn, or played after the phase-2 turns (see afterTurnStart)
    int layer = 0;
    std::array<int, kOrbits> half{};
    int parityClass = 0;
    int extra() const { return afterTurn == kNoTurn ? 0 : 1; }
};

class Searcher {
public:
    Searcher(const TwoPhaseTables& tables, const TwoPhaseLimits& limits, std::atomic<int>& best)
        : t_(tables), limits_(limits), st_(structure()), pm_(partMoves()), best_(best) {}

    int best() const { return best_.load(std::memory_order_relaxed); }
    bool stopped() const { return stopped_; }
    std::uint64_t nodes() const { return nodes_; }

    // Every phase-1 solution of exactly `length` turns of the variant, each completed by phase
    // 2; the shortest total among them (kNoTotal: none), better than the best or not.
    int phase1(const Variant& v, int length, const std::function<void(const std::vector<int>&, const Variant&)>& found) {
        variant_ = &v;
        found_ = &found;
        length1_ = length;
        statesValid_ = 0;
        shortestTotal_ = kNoTotal;
        descend1(v.layer, v.half, v.parityClass, 0, kNoTurn);
        return shortestTotal_;
    }

private:
    bool checkStop() {
        if ((++nodes_ & 1023) != 0) return stopped_;
        const Clock::time_point now = Clock::now();
        const int best = best_.load(std::memory_order_relaxed);
        if ((limits_.cancel && limits_.cancel->load(std::memory_order_relaxed)) ||
            (limits_.deadline != Clock::time_point{} && now > limits_.deadline) ||
            (best >= 0 && best <= limits_.enoughLength && now > limits_.enoughBy))
            stopped_ = true;
        return stopped_;
    }

    void descend1(int layer, const std::array<int, kOrbits>& half, int parityClass, int depth, int previous) {
        if (checkStop()) return;
        if (depth == length1_) {  // only for length 0: the start is in H
            finishPhase2();
            return;
        }
        if (depth + 1 == length1_) {
            // The last turn lands in H (the parts all home), and is none of H's own: one of
            // H's turns would end a solution seen one turn shorter. No table read here.
            for (int m : st_.outside) {
                if (!st_.allowedAfter[previous][m] || pm_.layer[layer][m] != 0) continue;
                const std::array<int, kOrbits> nh = pm_.halvesAfter(half, m);
                if ((nh[0] | nh[1] | nh[2] | nh[3]) != 0 || parityClass != pm_.classFlip(layer, half, m)) continue;
                path_[depth] = m;
                statesValid_ = std::min(statesValid_, depth + 1);
                finishPhase2();
            }
            return;
        }
        // The children's parts first, and their table entries asked for at once: the lookups
        // are random reads in 134 MB, and memory answers several at a time.
        struct Child {
            int layer, parityClass;
            std::array<int, kOrbits> half;
            std::uint64_t index;
        };
        std::array<Child, kHalfTurns> children;
        for (int m = 0; m < kHalfTurns; ++m) {
            if (!st_.allowedAfter[previous][m]) continue;
            Child& c = children[m];
            c.layer = pm_.layer[layer][m];
            c.half = pm_.halvesAfter(half, m);
            c.parityClass = parityClass ^ pm_.classFlip(layer, half, m);
            c.index = phase1Of(c.layer, c.half, c.parityClass);
            __builtin_prefetch(t_.phase1.data + (c.index >> 1));
        }
        for (int m = 0; m < kHalfTurns; ++m) {
            if (!st_.allowedAfter[previous][m]) continue;
            const Child& c = children[m];
            // A path through H before its end is left out: it is a shorter phase-1 solution
            // carried on, and the enumeration spends a sixth fewer nodes without it.
            if (c.index == 0 || depth + 1 + t_.phase1.get(c.index) > length1_) continue;
            path_[depth] = m;
            statesValid_ = std::min(statesValid_, depth + 1);  // the state after turn `depth` changed
            descend1(c.layer, c.half, c.parityClass, depth + 1, m);
            if (stopped_) return;
        }
    }

    // Phase 2 needs no search: the layers' tables give its exact length and a way down.
    void finishPhase2() {
        // Solutions one after another share most of their turns: the states along the path
        // are kept, and only those past the first changed turn are played again.
        if (statesValid_ == 0) states_[0] = variant_->start, statesValid_ = 1;
        for (; statesValid_ <= length1_; ++statesValid_)
            states_[statesValid_] = playTurn(states_[statesValid_ - 1], path_[statesValid_ - 1]);
        const CubeState& s = states_[length1_];
        const std::uint64_t top = layerIndex(s, Layer::Top), bottom = layerIndex(s, Layer::Bottom);
        const int topLength = t_.layerDistance[0].get(top), bottomLength = t_.layerDistance[1].get(bottom);
        if (topLength == kByteUnreached || bottomLength == kByteUnreached) return;  // never, once the table says H
        const int total = length1_ + topLength + bottomLength + variant_->extra();
        shortestTotal_ = std::min(shortestTotal_, total);
        const int best = best_.load(std::memory_order_relaxed);
        if (total > limits_.maxLength || (best >= 0 && total >= best)) return;
        solution_.assign(path_.begin(), path_.begin() + length1_);
        appendLayerDescent(t_.layerDistance[0], Layer::Top, top, solution_);
        appendLayerDescent(t_.layerDistance[1], Layer::Bottom, bottom, solution_);
        (*found_)(solution_, *variant_);  // sets the shared best when shorter
    }

    const TwoPhaseTables& t_;
    const TwoPhaseLimits& limits_;
    const Structure& st_;
    const PartMoves& pm_;
    const Variant* variant_ = nullptr;
    const std::function<void(const std::vector<int>&, const Variant&)>* found_ = nullptr;
    std::array<int, kMaxPath> path_{};
    std::array<CubeState, kMaxPath + 1> states_{};  // states_[d]: after the path's first d turns
    int statesValid_ = 0;                           // how many of states_ follow path_
    std::vector<int> solution_;
    int length1_ = 0;
    int shortestTotal_ = kNoTotal;
    std::atomic<int>& best_;  // shared by the threads; -1: none yet
    std::uint64_t nodes_ = 0;
    bool stopped_ = false;
};

std::array<int, kFacetPlaces> coloursOf(const CubeFacets& facets) {
    std::array<int, kFacetPlaces> c{};
    for (int i = 0; i < kFacetPlaces; ++i) c[i] = facets[i / kPositions][i % kPositions].colour;
    return c;
}

CubeFacets facetsOf(const std::array<int, kFacetPlaces>& c) {
    CubeFacets f{};
    for (int i = 0; i < kFacetPlaces; ++i) f[i / kPositions][i % kPositions] = Facet{c[i], 0};
    return f;
}

// The colouring of the inverse element: each place holds the facet whose home is where the
// place's own facet lies.
std::optional<CubeState> inverseState(const CubeState& s) {
    const Geometry& g = geometry();
    Perm48 source{};  // source[place] = home place of the facet there
    for (int slot = 0; slot < kCornerSlots; ++slot)
        for (int j = 0; j < kCornerFacetCount; ++j)
            source[g.cornerFacets[slot][(j + s.twist[slot]) % kCornerFacetCount]] = g.cornerFacets[s.piece[slot]][j];
    for (int o = 0; o < kOrbits; ++o)
        for (int f = 0; f < kOrbitPlaces; ++f) source[g.orbitFacets[o][f]] = g.orbitFacets[o][s.colour[o][f]];
    const Perm48 inverse = invertPerm(source);
    std::array<int, kFacetPlaces> colours{};
    for (int i = 0; i < kFacetPlaces; ++i) colours[i] = inverse[i] / kPositions;
    return cubeState(facetsOf(colours));
}

// One rotation for each of the three axes H can have: rotations that give H's turns the same
// set of game turns share an axis.
const std::vector<int>& axisRotations() {
    static const std::vector<int> rotations = [] {
        const MoveTables& frames = moveTables();
        std::vector<int> found;
        std::vector<std::array<bool, kHalfTurns>> axes;
        for (int r = 0; r < kRotations; ++r) {
            std::array<bool, kHalfTurns> turns{};
            for (int m : structure().subgroup) turns[frames.turnInFrame[r][m]] = true;
            if (std::find(axes.begin(), axes.end(), turns) != axes.end()) continue;
            axes.push_back(turns);
            found.push_back(r);
        }
        return found;
    }();
    return rotations;
}

// The turns a variant may play after its phase-2 turns: none, or one of the turns outside H
// (one of H's would only lengthen phase 2's part).
const std::vector<int>& afterTurns() {
    static const std::vector<int> turns = [] {
        std::vector<int> t{kNoTurn};
        for (int m : structure().outside) t.push_back(m);
        return t;
    }();
    return turns;
}

// The start whose solutions, followed by turn m, solve s: m then s (m on s's other side).
std::optional<CubeState> afterTurnStart(const CubeState& s, int m) {
    const auto inverse = inverseState(s);
    return inverse ? inverseState(playTurn(*inverse, m)) : std::nullopt;
}

}  // namespace

TwoPhaseResult twoPhaseSolve(const TwoPhaseTables& tables, const CubeFacets& facets, const TwoPhaseLimits& limits) {
    const Geometry& g = geometry();
    const MoveTables& frames = moveTables();
    const Structure& st = structure();
    TwoPhaseResult result;
    const std::array<int, kFacetPlaces> colours = coloursOf(facets);
    std::vector<Variant> variants;
    for (int r : axisRotations())
        for (int renamed = 0; renamed < kRotations; ++renamed) {
            std::array<int, kFacetPlaces> turned{};
            for (int i = 0; i < kFacetPlaces; ++i) turned[i] = g.rotationPerm[renamed][colours[g.rotationPerm[r][i]] * kPositions] / kPositions;
            const auto state = cubeState(facetsOf(turned));
            if (!state) return result;
            for (int inverse = 0; inverse < 2; ++inverse) {
                const auto seen = inverse ? inverseState(*state) : state;
                if (!seen) continue;
                for (int afterTurn : afterTurns()) {
                    const auto start = afterTurn == kNoTurn ? seen : afterTurnStart(*seen, afterTurn);
                    if (!start) continue;
                    Variant v;
                    v.start = *start;
                    v.rotation = r;
                    v.inverse = inverse != 0;
                    v.afterTurn = afterTurn;
                    v.layer = layerPart(st, v.start);
                    for (int o = 0; o < kOrbits; ++o) v.half[o] = halfPart(st, v.start, o);
                    v.parityClass = parityClasses().classOf[parityVector(v.start)];
                    variants.push_back(v);
                }
            }
        }
    std::atomic<int> best{-1};
    std::mutex bestMutex;
    const auto found = [&](const std::vector<int>& turns, const Variant& v) {
        std::lock_guard<std::mutex> lock(bestMutex);
        const int length = static_cast<int>(turns.size()) + v.extra();
        if (best >= 0 && length >= best) return;  // the other thread was first
        std::vector<int> order(turns);
        if (v.afterTurn != kNoTurn) order.push_back(v.afterTurn);
        if (v.inverse) std::reverse(order.begin(), order.end());
        result.turns.clear();
        for (int m : order) result.turns.push_back(g.turns[frames.turnInFrame[v.rotation][m]]);
        best = length;
        if (limits.improved) limits.improved(result.turns);
    };
    // Each thread takes every other variant, ever longer phase-1 solutions in turn; within a
    // length, the variants whose solutions were shortest so far go first (measured: 25.25
    // turns against 25.65 in index order), since the last length is rarely finished.
    auto work = [&](int thread, Searcher& searcher) {
        std::vector<std::size_t> mine;
        for (std::size_t i = thread; i < variants.size(); i += kSearchThreads) mine.push_back(i);
        std::vector<int> shortest(variants.size(), kNoTotal);
        for (int length1 = 0; !searcher.stopped(); ++length1) {
            std::stable_sort(mine.begin(), mine.end(), [&](std::size_t a, std::size_t b) { return shortest[a] < shortest[b]; });
            for (std::size_t i : mine) {
                const Variant& v = variants[i];
                if (searcher.best() >= 0 && length1 + v.extra() >= searcher.best()) continue;
                if (tables.phase1.get(phase1Of(v.layer, v.half, v.parityClass)) > length1) continue;
                shortest[i] = std::min(shortest[i], searcher.phase1(v, length1, found));
                if (searcher.stopped()) break;
            }
            if (searcher.best() >= 0 && length1 + 1 >= searcher.best()) break;
            if (length1 >= std::min(limits.maxLength, kMaxPath - 1)) break;
        }
    };
    std::vector<std::unique_ptr<Searcher>> searchers;
    for (int k = 0; k < kSearchThreads; ++k) searchers.push_back(std::make_unique<Searcher>(tables, limits, best));
    std::vector<std::thread> pool;
    for (int k = 1; k < kSearchThreads; ++k) pool.emplace_back(work, k, std::ref(*searchers[k]));
    work(0, *searchers[0]);
    for (std::thread& t : pool) t.join();
    for (const auto& searcher : searchers) result.nodes += searcher->nodes();
    return result;
}

}  // namespace search
