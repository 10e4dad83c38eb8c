#include "search/two_phase.h"

#include <algorithm>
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
constexpr int kPhase2Cap = 40;       // longest phase 2 looked for while nothing is found
constexpr int kFirstSlack = 8;       // first phase-2 searches: at most this much above their bound
constexpr std::uint64_t kFirstPhase2Nodes = 3000;  // ... and this many nodes each
constexpr int kFirstDepths = 3;      // phase-1 lengths tried with those limits before widening
constexpr int kSearchThreads = 2;

// Everything the two-phase search derives once from the geometry.
struct Structure {
    // A turn takes slot s's content from cornerSource[turn][s], adding cornerTwist[turn][s].
    std::array<std::array<std::uint8_t, kCornerSlots>, kHalfTurns> cornerSource{}, cornerTwist{};
    // ... and the orbit place on face f from face orbitSource[turn][o][f] of the same orbit.
    std::array<std::array<std::array<std::uint8_t, kOrbitPlaces>, kOrbits>, kHalfTurns> orbitSource{};
    std::array<int, kSubgroupTurns> subgroup{};
    std::array<bool, kHalfTurns> inSubgroup{};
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

// Phase-2 parts: the arrangement of each layer and of each orbit's halves, and the twists.
int rankOf(const std::vector<int>& values) {
    std::vector<int> order(values);
    std::sort(order.begin(), order.end());
    std::vector<int> relative;
    for (int v : values) relative.push_back(static_cast<int>(std::find(order.begin(), order.end(), v) - order.begin()));
    return rankPermutation(relative.data(), static_cast<int>(relative.size()));
}

int layerPermPart(const Structure& st, const CubeState& s) {
    std::vector<int> top, bottom;
    for (int slot = 0; slot < kCornerSlots; ++slot) (st.topSlot[slot] ? top : bottom).push_back(s.piece[slot]);
    return rankOf(top) * 24 + rankOf(bottom);
}

int twistPart(const CubeState& s) {
    int t = 0;
    for (int slot = 0; slot < kCornerSlots - 1; ++slot) t = t * kCornerFacetCount + s.twist[slot];
    return t;
}

int halfPermPart(const Structure& st, const CubeState& s, int o) {
    std::vector<int> a, b;
    for (int f = 0; f < kOrbitPlaces; ++f) (st.halfA[o][f] ? a : b).push_back(s.colour[o][f]);
    return rankOf(a) * 6 + rankOf(b);
}

CubeState layerPermRepresentative(const Structure& st, int part) {
    CubeState s = solvedState();
    std::vector<int> topSlots, bottomSlots;
    for (int slot = 0; slot < kCornerSlots; ++slot) (st.topSlot[slot] ? topSlots : bottomSlots).push_back(slot);
    int order[kLayerSlots];
    unrankPermutation(part / 24, kLayerSlots, order);
    for (int i = 0; i < kLayerSlots; ++i) s.piece[topSlots[i]] = static_cast<std::uint8_t>(topSlots[order[i]]);
    unrankPermutation(part % 24, kLayerSlots, order);
    for (int i = 0; i < kLayerSlots; ++i) s.piece[bottomSlots[i]] = static_cast<std::uint8_t>(bottomSlots[order[i]]);
    return s;
}

CubeState twistRepresentative(int part) {
    CubeState s = solvedState();
    int sum = 0;
    for (int slot = kCornerSlots - 2; slot >= 0; --slot) {
        s.twist[slot] = static_cast<std::uint8_t>(part % kCornerFacetCount);
        sum += part % kCornerFacetCount;
        part /= kCornerFacetCount;
    }
    s.twist[kCornerSlots - 1] = static_cast<std::uint8_t>((kCornerFacetCount - sum % kCornerFacetCount) % kCornerFacetCount);
    return s;
}

CubeState halfPermRepresentative(const Structure& st, int o, int part) {
    CubeState s = solvedState();
    std::vector<int> a, b;
    for (int f = 0; f < kOrbitPlaces; ++f) (st.halfA[o][f] ? a : b).push_back(f);
    int order[kHalfPlaces];
    unrankPermutation(part / 6, kHalfPlaces, order);
    for (int i = 0; i < kHalfPlaces; ++i) s.colour[o][a[i]] = static_cast<std::uint8_t>(a[order[i]]);
    unrankPermutation(part % 6, kHalfPlaces, order);
    for (int i = 0; i < kHalfPlaces; ++i) s.colour[o][b[i]] = static_cast<std::uint8_t>(b[order[i]]);
    return s;
}

int permutationParity(int rank, int n) {
    int values[8];
    unrankPermutation(rank, n, values);
    int inversions = 0;
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) inversions += values[j] < values[i];
    return inversions & 1;
}

// Move tables of the parts: phase 1 under all 12 turns, phase 2 under H's 8.
struct PartMoves {
    std::vector<std::array<std::uint16_t, kHalfTurns>> layer;                // [210]
    std::array<std::array<std::array<std::uint8_t, kHalfTurns>, kHalfSets>, kOrbits> half{};
    std::vector<std::array<std::uint16_t, kSubgroupTurns>> layerPerm, twist;  // [576], [2187]
    std::array<std::array<std::array<std::uint8_t, kSubgroupTurns>, kHalfPerms>, kOrbits> halfPerm{};
    std::array<std::uint8_t, kLayerPerms> layerPermParity{};
    std::array<std::array<std::uint8_t, kHalfPerms>, 1> halfPermParity{};
};

const PartMoves& partMoves() {
    static const PartMoves moves = [] {
        const Structure& st = structure();
        PartMoves pm;
        pm.layer.resize(kLayerSets * kLayerTwists);
        for (int v = 0; v < kLayerSets * kLayerTwists; ++v)
            for (int m = 0; m < kHalfTurns; ++m)
                pm.layer[v][m] = static_cast<std::uint16_t>(layerPart(st, playTurn(layerRepresentative(st, v), m)));
        for (int o = 0; o < kOrbits; ++o)
            for (int v = 0; v < kHalfSets; ++v)
                for (int m = 0; m < kHalfTurns; ++m)
                    pm.half[o][v][m] = static_cast<std::uint8_t>(halfPart(st, playTurn(halfRepresentative(st, o, v), m), o));
        pm.layerPerm.resize(kLayerPerms);
        pm.twist.resize(kPhysicalTwists);
        for (int k = 0; k < kSubgroupTurns; ++k) {
            const int m = st.subgroup[k];
            for (int v = 0; v < kLayerPerms; ++v)
                pm.layerPerm[v][k] = static_cast<std::uint16_t>(layerPermPart(st, playTurn(layerPermRepresentative(st, v), m)));
            for (int v = 0; v < kPhysicalTwists; ++v)
                pm.twist[v][k] = static_cast<std::uint16_t>(twistPart(playTurn(twistRepresentative(v), m)));
            for (int o = 0; o < kOrbits; ++o)
                for (int v = 0; v < kHalfPerms; ++v)
                    pm.halfPerm[o][v][k] =
                        static_cast<std::uint8_t>(halfPermPart(st, playTurn(halfPermRepresentative(st, o, v), m), o));
        }
        for (int v = 0; v < kLayerPerms; ++v)
            pm.layerPermParity[v] = static_cast<std::uint8_t>(permutationParity(v / 24, kLayerSlots) |
                                                               permutationParity(v % 24, kLayerSlots) << 1);
        for (int v = 0; v < kHalfPerms; ++v)
            pm.halfPermParity[0][v] = static_cast<std::uint8_t>(permutationParity(v / 6, kHalfPlaces) |
                                                                 permutationParity(v % 6, kHalfPlaces) << 1);
        return pm;
    }();
    return moves;
}

constexpr std::uint64_t kHalfSpace = std::uint64_t{kHalfSets} * kHalfSets * kHalfSets * kHalfSets;

std::uint64_t phase1Of(int layer, const std::array<int, kOrbits>& half) {
    return std::uint64_t(layer) * kHalfSpace + ((std::uint64_t(half[0]) * kHalfSets + half[1]) * kHalfSets + half[2]) * kHalfSets + half[3];
}

std::uint64_t phase2OrbitIndex(const std::array<int, kOrbits>& h) {
    return ((std::uint64_t(h[0]) * kHalfPerms + h[1]) * kHalfPerms + h[2]) * kHalfPerms + h[3];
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
    return phase1Of(layerPart(st, s), {halfPart(st, s, 0), halfPart(st, s, 1), halfPart(st, s, 2), halfPart(st, s, 3)});
}

int parityVector(const CubeState& s) {
    const Structure& st = structure();
    const PartMoves& pm = partMoves();
    int v = pm.layerPermParity[layerPermPart(st, s)];
    for (int o = 0; o < kOrbits; ++o) v |= pm.halfPermParity[0][halfPermPart(st, s, o)] << (2 + 2 * o);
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

bool inSubgroup(const CubeState& s) { return phase1Index(s) == 0 && reachableParities()[parityVector(s)]; }

TableGraph phase1TableGraph() {
    TableGraph graph;
    graph.name = "two-phase-1";
    graph.entries = kPhase1Entries;
    graph.goals = {0};
    graph.neighbours = [&pm = partMoves()](std::uint64_t index, std::uint64_t* out) {
        std::array<int, kOrbits> half{};
        std::uint64_t rest = index % kHalfSpace;
        for (int o = kOrbits - 1; o >= 0; --o) {
            half[o] = static_cast<int>(rest % kHalfSets);
            rest /= kHalfSets;
        }
        const int layer = static_cast<int>(index / kHalfSpace);
        for (int m = 0; m < kHalfTurns; ++m)
            out[m] = phase1Of(pm.layer[layer][m], {pm.half[0][half[0]][m], pm.half[1][half[1]][m],
                                                   pm.half[2][half[2]][m], pm.half[3][half[3]][m]});
        return kHalfTurns;
    };
    return graph;
}

TableGraph phase2CornerTableGraph() {
    TableGraph graph;
    graph.name = "two-phase-2-corners";
    graph.entries = std::uint64_t{kLayerPerms} * kPhysicalTwists;
    graph.goals = {0};
    graph.neighbours = [&pm = partMoves()](std::uint64_t index, std::uint64_t* out) {
        const int perm = static_cast<int>(index / kPhysicalTwists), twist = static_cast<int>(index % kPhysicalTwists);
        for (int k = 0; k < kSubgroupTurns; ++k) out[k] = std::uint64_t{pm.layerPerm[perm][k]} * kPhysicalTwists + pm.twist[twist][k];
        return kSubgroupTurns;
    };
    return graph;
}

TableGraph phase2OrbitTableGraph() {
    TableGraph graph;
    graph.name = "two-phase-2-orbits";
    graph.entries = std::uint64_t{kHalfPerms} * kHalfPerms * kHalfPerms * kHalfPerms;
    graph.goals = {0};
    graph.neighbours = [&pm = partMoves()](std::uint64_t index, std::uint64_t* out) {
        std::array<int, kOrbits> h{};
        for (int o = kOrbits - 1; o >= 0; --o) {
            h[o] = static_cast<int>(index % kHalfPerms);
            index /= kHalfPerms;
        }
        for (int k = 0; k < kSubgroupTurns; ++k)
            out[k] = phase2OrbitIndex({pm.halfPerm[0][h[0]][k], pm.halfPerm[1][h[1]][k], pm.halfPerm[2][h[2]][k],
                                       pm.halfPerm[3][h[3]][k]});
        return kSubgroupTurns;
    };
    return graph;
}

namespace {

// A corner part (its values and move table under H's turns) with two orbits' halves.
TableGraph cornerPairGraph(std::string name, int cornerValues,
                           const std::vector<std::array<std::uint16_t, kSubgroupTurns>>& cornerMove) {
    TableGraph graph;
    graph.name = std::move(name);
    graph.entries = std::uint64_t{6} * cornerValues * kHalfPerms * kHalfPerms;
    for (int pair = 0; pair < 6; ++pair) graph.goals.push_back(std::uint64_t(pair) * cornerValues * kHalfPerms * kHalfPerms);
    graph.neighbours = [&pm = partMoves(), &cornerMove, cornerValues](std::uint64_t index, std::uint64_t* out) {
        const int hj = static_cast<int>(index % kHalfPerms), hi = static_cast<int>(index / kHalfPerms % kHalfPerms);
        const int corner = static_cast<int>(index / kHalfPerms / kHalfPerms % cornerValues);
        const int pair = static_cast<int>(index / kHalfPerms / kHalfPerms / cornerValues);
        int i = 0, j = 0;
        for (int a = 0; a < kOrbits; ++a)
            for (int b = a + 1; b < kOrbits; ++b)
                if (kPairId[a][b] == pair) i = a, j = b;
        for (int k = 0; k < kSubgroupTurns; ++k)
            out[k] = ((std::uint64_t(pair) * cornerValues + cornerMove[corner][k]) * kHalfPerms + pm.halfPerm[i][hi][k]) *
                         kHalfPerms + pm.halfPerm[j][hj][k];
        return kSubgroupTurns;
    };
    return graph;
}

}  // namespace

TableGraph phase2PermPairTableGraph() { return cornerPairGraph("two-phase-2-perm-pairs", kLayerPerms, partMoves().layerPerm); }

TableGraph phase2TwistPairTableGraph() { return cornerPairGraph("two-phase-2-twist-pairs", kPhysicalTwists, partMoves().twist); }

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

namespace {

// Twist indices H reaches, ranked in the order a breadth-first search meets them.
struct SubgroupTwists {
    std::array<std::int16_t, kPhysicalTwists> rank{};
    std::array<std::uint16_t, kSubgroupTwists> twist{};
    std::array<std::array<std::uint16_t, kSubgroupTurns>, kSubgroupTwists> move{};  // rank -> rank
};

const SubgroupTwists& subgroupTwists() {
    static const SubgroupTwists t = [] {
        const PartMoves& pm = partMoves();
        SubgroupTwists r;
        r.rank.fill(-1);
        r.rank[0] = 0;
        int count = 1;
        for (int i = 0; i < count; ++i)
            for (int k = 0; k < kSubgroupTurns; ++k) {
                const int next = pm.twist[r.twist[i]][k];
                if (r.rank[next] < 0) {
                    r.rank[next] = static_cast<std::int16_t>(count);
                    r.twist[count++] = static_cast<std::uint16_t>(next);
                }
            }
        for (int i = 0; i < kSubgroupTwists; ++i)
            for (int k = 0; k < kSubgroupTurns; ++k) r.move[i][k] = static_cast<std::uint16_t>(r.rank[pm.twist[r.twist[i]][k]]);
        return r;
    }();
    return t;
}

constexpr std::uint32_t kCornerOrbitLayout = 1;
constexpr int kCornerOrbitSamples = 64;

TableIdentity cornerOrbitIdentity() {
    return {kCornerOrbitTableName, kCornerOrbitLayout, 2 * kOrbits * kCornerOrbitEntries};  // 4-bit units
}

}  // namespace

int subgroupTwistRank(int twist) { return subgroupTwists().rank[twist]; }

std::uint64_t cornerOrbitIndex(const CubeState& s, int orbit) {
    const Structure& st = structure();
    return ((std::uint64_t(orbit) * kLayerPerms + layerPermPart(st, s)) * kSubgroupTwists +
            subgroupTwists().rank[twistPart(s)]) * kHalfPerms + halfPermPart(st, s, orbit);
}

void cornerOrbitNeighbours(std::uint64_t index, std::array<std::uint64_t, kSubgroupTurns>& out) {
    const PartMoves& pm = partMoves();
    const SubgroupTwists& st = subgroupTwists();
    const int h = static_cast<int>(index % kHalfPerms);
    const int twist = static_cast<int>(index / kHalfPerms % kSubgroupTwists);
    const std::uint64_t rest = index / kHalfPerms / kSubgroupTwists;
    const int perm = static_cast<int>(rest % kLayerPerms), orbit = static_cast<int>(rest / kLayerPerms);
    for (int k = 0; k < kSubgroupTurns; ++k)
        out[k] = ((std::uint64_t(orbit) * kLayerPerms + pm.layerPerm[perm][k]) * kSubgroupTwists + st.move[twist][k]) *
                     kHalfPerms + pm.halfPerm[orbit][h][k];
}

std::vector<std::uint8_t> buildCornerOrbitTable(const std::atomic<bool>* cancel) {
    std::vector<std::uint8_t> distance(kOrbits * kCornerOrbitEntries, kByteUnreached);
    std::array<std::uint64_t, kSubgroupTurns> out{};
    // Level by level over each orbit's part (no queue: it would be four times the table).
    for (int o = 0; o < kOrbits; ++o) {
        const std::uint64_t begin = o * kCornerOrbitEntries, end = begin + kCornerOrbitEntries;
        distance[begin] = 0;
        for (int d = 0, grew = 1; grew; ++d) {
            if (cancel && cancel->load(std::memory_order_relaxed)) return {};
            grew = 0;
            for (std::uint64_t i = begin; i < end; ++i) {
                if (distance[i] != d) continue;
                cornerOrbitNeighbours(i, out);
                for (std::uint64_t j : out)
                    if (distance[j] == kByteUnreached) {
                        distance[j] = static_cast<std::uint8_t>(d + 1);
                        grew = 1;
                    }
            }
        }
    }
    return distance;
}

bool cornerOrbitTableSound(const CornerOrbitTable& table, std::string* why) {
    const auto fail = [&](const std::string& text) {
        if (why) *why = text;
        return false;
    };
    if (table.payload.size != kOrbits * kCornerOrbitEntries) return fail("wrong size");
    std::array<std::uint64_t, kSubgroupTurns> out{};
    for (int o = 0; o < kOrbits; ++o) {
        const std::uint64_t goal = o * kCornerOrbitEntries;
        if (table.get(goal) != 0) return fail("solved entry not 0");
        cornerOrbitNeighbours(goal, out);
        for (std::uint64_t j : out)
            if (table.get(j) != 1) return fail("an entry one turn from solved not 1");
    }
    // Entries spread over the table (a fixed stride, so the same ones each time).
    const std::uint64_t stride = kOrbits * kCornerOrbitEntries / kCornerOrbitSamples + 7;
    for (std::uint64_t i = stride; i < kOrbits * kCornerOrbitEntries; i += stride) {
        const int d = table.get(i);
        cornerOrbitNeighbours(i, out);
        bool below = false;
        for (std::uint64_t j : out) {
            const int n = table.get(j);
            if ((d == kByteUnreached) != (n == kByteUnreached)) return fail("reached next to unreached");
            if (d != kByteUnreached && (n > d + 1 || n < d - 1)) return fail("neighbours too far apart");
            below = below || n == d - 1;
        }
        if (d != kByteUnreached && (d == 0 || !below)) return fail("no neighbour one closer");
    }
    return true;
}

namespace {

// The corner-orbit table from its cache file, or built (and written when the directory takes
// it); false only when cancelled. Faults are told through `say`.
bool loadOrBuildCornerOrbits(const std::string& dir, CornerOrbitTable& table, const TableOptions& options,
                             const std::function<void(const std::string&)>& say) {
    const std::string path = dir.empty() || dir == "-" ? std::string() : dir + "/" + kCornerOrbitTableName + ".table";
    if (!path.empty()) {
        TableFileRead read = mapTableFile(path, cornerOrbitIdentity(), ChecksumCheck::OncePerFileVersion, options.cancel);
        if (read.ok) {
            table.payload = read.payload;
            std::string why;
            if (cornerOrbitTableSound(table, &why)) return true;
            say(path + ": " + why + ", rebuilding");
        } else if (read.why == "cancelled") {
            return false;
        } else if (read.why != "missing") {
            say(path + ": " + read.why + ", rebuilding");
        }
    }
    if (options.progress) options.progress(kCornerOrbitTableName, 0);
    auto bytes = std::make_shared<std::vector<std::uint8_t>>(buildCornerOrbitTable(options.cancel));
    if (bytes->empty()) return false;
    if (options.progress) options.progress(kCornerOrbitTableName, 1);
    std::string why;
    if (!path.empty() && writeTableFile(path, cornerOrbitIdentity(), *bytes, &why, &table.payload)) return true;
    if (!path.empty()) say(path + ": cannot write (" + why + "); the table is kept in memory for this run");
    table.payload = {bytes, bytes->data(), bytes->size()};
    return true;
}

}  // namespace

const TwoPhaseTables* twoPhaseTables(const TableOptions& options) {
    static std::mutex mutex;
    static std::unique_ptr<TwoPhaseTables> loaded;
    std::lock_guard<std::mutex> lock(mutex);
    if (loaded) return loaded.get();
    const std::string dir = options.cacheDirectory.empty() ? tableCacheDirectory() : options.cacheDirectory;
    auto tables = std::make_unique<TwoPhaseTables>();
    if (!loadOrBuildTable(phase1TableGraph(), dir, tables->phase1, options.progress, options.cancel) ||
        !loadOrBuildTable(phase2PermPairTableGraph(), dir, tables->phase2PermPairs, options.progress, options.cancel) ||
        !loadOrBuildTable(phase2TwistPairTableGraph(), dir, tables->phase2TwistPairs, options.progress, options.cancel))
        return nullptr;
    const auto say = [&](const std::string& line) {
        if (options.notice) options.notice(line);
        else std::fprintf(stderr, "%s\n", line.c_str());
    };
    if (!loadOrBuildCornerOrbits(dir, tables->phase2CornerOrbits, options, say)) return nullptr;
    tables->phase2Corners = buildByteTable(phase2CornerTableGraph());
    tables->phase2Orbits = buildByteTable(phase2OrbitTableGraph());
    loaded = std::move(tables);
    return loaded.get();
}

namespace {

using Clock = std::chrono::steady_clock;

// One way of looking at the position: the colouring turned by a rotation, maybe inverted.
struct Variant {
    CubeState start;
    int rotation = 0;
    bool inverse = false;
    int layer = 0;
    std::array<int, kOrbits> half{};
};

class Searcher {
public:
    Searcher(const TwoPhaseTables& tables, const TwoPhaseLimits& limits, std::atomic<int>& best)
        : t_(tables), limits_(limits), st_(structure()), pm_(partMoves()), twists_(subgroupTwists()), best_(best) {}

    int best() const { return best_.load(std::memory_order_relaxed); }
    void widen() {
        slack_ = kPhase2Cap;
        phase2Nodes_ = 0;
    }
    bool stopped() const { return stopped_; }
    std::uint64_t nodes() const { return nodes_; }

    // Every phase-1 solution of exactly `length` turns of the variant, each completed by phase 2.
    void phase1(const Variant& v, int length, const std::function<void(const std::vector<int>&, const Variant&)>& found) {
        variant_ = &v;
        found_ = &found;
        length1_ = length;
        descend1(v.layer, v.half, 0, kNoTurn);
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

    void descend1(int layer, const std::array<int, kOrbits>& half, int depth, int previous) {
        if (checkStop()) return;
        if (depth == length1_) {
            // A phase-1 solution ending in one of H's turns was already seen one turn shorter.
            if (depth > 0 && st_.inSubgroup[previous]) return;
            finishPhase2();
            return;
        }
        for (int m = 0; m < kHalfTurns; ++m) {
            if (!st_.allowedAfter[previous][m]) continue;
            const int nl = pm_.layer[layer][m];
            const std::array<int, kOrbits> nh = {pm_.half[0][half[0]][m], pm_.half[1][half[1]][m],
                                                 pm_.half[2][half[2]][m], pm_.half[3][half[3]][m]};
            const int h = t_.phase1.get(phase1Of(nl, nh));
            if (depth + 1 + h > length1_) continue;
            path_[depth] = m;
            descend1(nl, nh, depth + 1, m);
            if (stopped_) return;
        }
    }

    void finishPhase2() {
        CubeState s = variant_->start;
        for (int i = 0; i < length1_; ++i) s = playTurn(s, path_[i]);
        if (!reachableParities()[parityVector(s)]) return;
        perm_ = layerPermPart(st_, s);
        twist_ = twistPart(s);
        for (int o = 0; o < kOrbits; ++o) half2_[o] = halfPermPart(st_, s, o);
        const int start = bound2(perm_, twist_, half2_, kPhase2Cap);
        // Every turn swaps two corners: the length has the parity of the corner arrangement.
        const int parity = (pm_.layerPermParity[perm_] & 1) ^ (pm_.layerPermParity[perm_] >> 1);
        // Before the first solution, a phase 2 much longer than its bound is left for later
        // phase-1 solutions, which are many and usually shorter to finish.
        const int best = best_.load(std::memory_order_relaxed);
        const int limit = best < 0 ? std::min(limits_.maxLength - length1_, start + slack_) : best - 1 - length1_;
        phase2Left_ = phase2Nodes_;
        for (int length = start; length <= limit; ++length) {
            if ((length & 1) != parity) continue;
            length2_ = length;
            if (descend2(perm_, twist_, half2_, 0, length1_ > 0 ? path_[length1_ - 1] : kNoTurn)) {
                solution_.assign(path_.begin(), path_.begin() + length1_ + length);
                (*found_)(solution_, *variant_);  // sets the shared best when shorter
                return;
            }
            if (stopped_) return;
        }
    }

    // The largest table entry of the phase-2 position, or the first one above `limit`.
    int bound2(int perm, int twist, const std::array<int, kOrbits>& h, int limit) const {
        int bound = std::max(t_.phase2Corners.get(std::uint64_t(perm) * kPhysicalTwists + twist),
                             t_.phase2Orbits.get(phase2OrbitIndex(h)));
        const std::uint64_t corners = (std::uint64_t(perm) * kSubgroupTwists + twists_.rank[twist]) * kHalfPerms;
        for (int o = 0; o < kOrbits && bound <= limit; ++o)
            bound = std::max(bound, t_.phase2CornerOrbits.get(o * kCornerOrbitEntries + corners + h[o]));
        for (int i = 0; i < kOrbits && bound <= limit; ++i)
            for (int j = i + 1; j < kOrbits && bound <= limit; ++j) {
                const std::uint64_t pair = kPairId[i][j], halves = std::uint64_t(h[i]) * kHalfPerms + h[j];
                bound = std::max(bound, t_.phase2PermPairs.get((pair * kLayerPerms + perm) * kHalfPerms * kHalfPerms + halves));
                bound = std::max(bound, t_.phase2TwistPairs.get((pair * kPhysicalTwists + twist) * kHalfPerms * kHalfPerms + halves));
            }
        return bound;
    }

    bool descend2(int perm, int twist, const std::array<int, kOrbits>& h, int depth, int previous) {
        if (depth == length2_) return perm == 0 && twist == 0 && phase2OrbitIndex(h) == 0;
        if (checkStop()) return false;
        if (phase2Nodes_ > 0 && best() < 0 && phase2Left_-- == 0) return false;  // try another phase 1
        for (int k = 0; k < kSubgroupTurns; ++k) {
            const int m = st_.subgroup[k];
            if (!st_.allowedAfter[previous][m]) continue;
            const int np = pm_.layerPerm[perm][k], nt = pm_.twist[twist][k];
            const std::array<int, kOrbits> nh = {pm_.halfPerm[0][h[0]][k], pm_.halfPerm[1][h[1]][k],
                                                 pm_.halfPerm[2][h[2]][k], pm_.halfPerm[3][h[3]][k]};
            if (depth + 1 + bound2(np, nt, nh, length2_ - depth - 1) > length2_) continue;
            path_[length1_ + depth] = m;
            if (descend2(np, nt, nh, depth + 1, m)) return true;
            if (stopped_) return false;
        }
        return false;
    }

    const TwoPhaseTables& t_;
    const TwoPhaseLimits& limits_;
    const Structure& st_;
    const PartMoves& pm_;
    const SubgroupTwists& twists_;
    const Variant* variant_ = nullptr;
    const std::function<void(const std::vector<int>&, const Variant&)>* found_ = nullptr;
    std::array<int, 128> path_{};
    std::vector<int> solution_;
    int length1_ = 0, length2_ = 0;
    std::atomic<int>& best_;  // shared by the threads; -1: none yet
    int perm_ = 0, twist_ = 0, slack_ = kFirstSlack;
    std::uint64_t phase2Nodes_ = kFirstPhase2Nodes, phase2Left_ = 0;  // 0: no budget
    std::array<int, kOrbits> half2_{};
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

}  // namespace

TwoPhaseResult twoPhaseSolve(const TwoPhaseTables& tables, const CubeFacets& facets, const TwoPhaseLimits& limits) {
    const Geometry& g = geometry();
    const MoveTables& frames = moveTables();
    const Structure& st = structure();
    TwoPhaseResult result;
    const std::array<int, kFacetPlaces> colours = coloursOf(facets);
    std::vector<Variant> variants;
    for (int r = 0; r < kRotations; ++r) {
        std::array<int, kFacetPlaces> turned{};
        for (int i = 0; i < kFacetPlaces; ++i) turned[i] = colours[g.rotationPerm[r][i]];
        const auto state = cubeState(facetsOf(turned));
        if (!state) return result;
        for (int inverse = 0; inverse < 2; ++inverse) {
            Variant v;
            const auto start = inverse ? inverseState(*state) : state;
            if (!start) continue;
            v.start = *start;
            v.rotation = r;
            v.inverse = inverse != 0;
            v.layer = layerPart(st, v.start);
            for (int o = 0; o < kOrbits; ++o) v.half[o] = halfPart(st, v.start, o);
            variants.push_back(v);
        }
    }
    std::atomic<int> best{-1};
    std::mutex bestMutex;
    const auto found = [&](const std::vector<int>& turns, const Variant& v) {
        std::lock_guard<std::mutex> lock(bestMutex);
        const int length = static_cast<int>(turns.size());
        if (best >= 0 && length >= best) return;  // the other thread was first
        std::vector<int> order(turns);
        if (v.inverse) std::reverse(order.begin(), order.end());
        result.turns.clear();
        for (int m : order) result.turns.push_back(g.turns[frames.turnInFrame[v.rotation][m]]);
        best = length;
        if (limits.improved) limits.improved(result.turns);
    };
    int shortest1 = kUnreached;
    for (const Variant& v : variants) shortest1 = std::min(shortest1, tables.phase1.get(phase1Of(v.layer, v.half)));
    // Each thread takes every other variant, ever longer phase-1 solutions in turn.
    auto work = [&](int thread, Searcher& searcher) {
        for (int length1 = 0; !searcher.stopped(); ++length1) {
            if (length1 == shortest1 + kFirstDepths) searcher.widen();
            bool any = false;
            for (std::size_t i = thread; i < variants.size(); i += kSearchThreads) {
                const Variant& v = variants[i];
                if (searcher.best() >= 0 && length1 >= searcher.best()) break;
                if (tables.phase1.get(phase1Of(v.layer, v.half)) > length1) continue;
                any = true;
                searcher.phase1(v, length1, found);
                if (searcher.stopped()) break;
            }
            if (searcher.best() >= 0 && length1 + 1 >= searcher.best()) break;
            if (!any && length1 > kUnreached + kFirstDepths) break;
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
