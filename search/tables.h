#pragma once
// Pruning tables: for a part of the reduced position, the exact number of half turns that
// part needs, 4 bits per entry (15 = not reachable). Built by a breadth-first search over the
// part's own coordinates on both cores, cached on disk (search/table_file.h) and mapped from
// there read-only, so a process starts at once and the pages are shared with the file cache.
//
//   corners   5040 x 2187 corner states                       11.0 M entries,   5.5 MB
//   pairs     6 orbit pairs x 720 x 720 arrangements           3.1 M entries,   1.6 MB
//   triples   4 orbit triples x 720^3 arrangements          1493 M entries,   746 MB
//   perm-orbit   corner permutation x one orbit, 4 x 5040 x 720   14.5 M entries, 7.3 MB
//   twist-orbit  corner twists x one orbit, 4 x 2187 x 720         6.3 M entries, 3.1 MB
//
// The small set (corners, pairs, and the two corner x orbit tables, which tie the corners to
// the orbits for the fast mode's guide) builds in seconds and serves hints; the full set adds
// the triples, built once (minutes) and used for proofs. See docs/search.md.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "search/coordinates.h"
#include "search/table_file.h"

namespace search {

// Two entries a byte, the even one in the low nibble. The bytes are a cache file's read-only
// mapping or a build's memory; `storage` keeps them alive, and copies share them.
struct NibbleTable {
    const std::uint8_t* data = nullptr;
    std::uint64_t entries = 0;
    std::shared_ptr<const void> storage;
    int get(std::uint64_t i) const { return (data[i >> 1] >> ((i & 1) * 4)) & 0xF; }
    bool empty() const { return entries == 0; }
    std::span<const std::uint8_t> packed() const { return {data, static_cast<std::size_t>((entries + 1) / 2)}; }
};

inline constexpr int kUnreached = 0xF;

// A copy of the table in anonymous memory that the kernel is asked to back with 2 MB pages
// (where transparent huge pages are on "madvise" or "always"): random reads all over a large
// table then miss the address-translation cache far less. The table itself when that memory
// cannot be had. The copy is the process's own memory, not shared with the file cache.
NibbleTable onLargePages(const NibbleTable& table);

// Four entries a byte, entry i at bits 2 * (i % 4): the exact distance modulo 3, 3 where never
// reached. For a part holding the corner permutation, whose parity every turn flips, a turn
// changes the distance by exactly one, so a parent's exact distance and a child's residue give
// the child's exact distance (residueStep); a descent gives a start's.
struct ResidueTable {
    const std::uint8_t* data = nullptr;
    std::uint64_t entries = 0;
    std::shared_ptr<const void> storage;
    int get(std::uint64_t i) const { return (data[i >> 2] >> ((i & 3) * 2)) & 3; }
    bool empty() const { return entries == 0; }
    std::span<const std::uint8_t> packed() const { return {data, static_cast<std::size_t>((entries + 3) / 4)}; }
};

inline constexpr int kNeverResidue = 3;
inline constexpr int kResidues = 3;

// The exact distance of a neighbour, one turn from an entry at `distance`, whose residue is
// `residue`: one closer when the residue says so, else one further.
inline int residueStep(int distance, int residue) {
    return residue == (distance + kResidues - 1) % kResidues ? distance - 1 : distance + 1;
}

// Which tables a search may use.
enum class TableLevel { Small, Full };

// Progress of a table build: the table's name and the fraction of its entries settled.
using BuildProgress = std::function<void(const std::string& table, double fraction)>;

struct TableOptions {
    std::string cacheDirectory;           // empty: tableCacheDirectory(); "-": no cache at all
    BuildProgress progress;               // may be empty
    const std::atomic<bool>* cancel = nullptr;  // a build stops soon after it becomes true
    // One line (no newline) for each cache file refused or not written; empty: standard error.
    std::function<void(const std::string& line)> notice;
    bool mapOnly = false;  // never build: the tables only when every file is present and sound
};

struct PruningTables {
    NibbleTable corners, pairs, triples;  // triples empty at TableLevel::Small
    NibbleTable permOrbit, twistOrbit;    // corner permutation or twists with one orbit
    // The corners with one orbit, reduced by symmetry (search/corner_classes.h), modulo 3:
    // followed by proofs when present; empty unless the caller asks for it (SolveOptions).
    ResidueTable cornerOrbitClasses;
};

// The turns of one row of a table: the entries that share every coordinate but the last.
// The neighbour of the row's entry `last` by turn m is base[m] + lastMove[m][last], so the
// builder walks a row with one addition per turn instead of decoding every index.
struct RowTurns {
    std::array<std::uint64_t, kHalfTurns> base{};
    std::array<const std::uint32_t*, kHalfTurns> lastMove{};
    // Room for lastMove's arrays when a row composes its own (each builder thread keeps its
    // RowTurns, so the room lasts until the next row); unused by rows that point at tables.
    std::vector<std::uint32_t> room;
};

// A table's entry count and its turn graph, for the builder and the tests. The entries are
// the exact distances from the goals (15: 15 or more, or never), which the check after
// loading a file relies on; the neighbour relation is symmetric (every turn has an inverse).
struct TableGraph {
    std::string name;
    std::uint32_t layout = 1;
    std::uint64_t entries = 0;
    // 4: a NibbleTable (exact to 14); 2: a ResidueTable (every distance, modulo 3), only for
    // a graph whose every turn changes the distance (one holding the corner permutation).
    std::uint32_t entryBits = 4;
    std::vector<std::uint64_t> goals;
    // Writes the indices one turn away to `out` (12 slots), returns how many.
    std::function<int(std::uint64_t index, std::uint64_t* out)> neighbours;
    // Optional, the same turns by rows (entries = rows x rowLength, every row with all 12
    // turns); the builder then walks row by row. 0: only `neighbours`.
    std::uint64_t rowLength = 0;
    std::function<void(std::uint64_t row, RowTurns& turns)> rowTurns;
    // Optional, run on the packed entries after the search and before they are kept: sets the
    // entries the search did not reach itself (other forms of states it did reach).
    std::function<void(std::uint8_t* packed)> finish;
};
// The identity of the graph's cache file (search/table_file.h).
inline TableIdentity tableIdentity(const TableGraph& graph) {
    return {graph.name, graph.layout, graph.entries, graph.entryBits};
}

// The graph of the corner table (permutation x twist).
// Runs `work` on `threads` threads at once (the caller's among them) and returns when every
// one has finished; one thread when `threads` is below 2.
void runOnThreads(int threads, const std::function<void()>& work);

TableGraph cornerTableGraph();
// The graph of the orbit-pair table (six pairs of two orbits' arrangements).
TableGraph pairTableGraph();
// The graph of the orbit-triple table (four triples of three orbits' arrangements).
TableGraph tripleTableGraph();
// The graph of the corner-permutation x one-orbit table (orbit, permutation, arrangement).
TableGraph permOrbitTableGraph();
// The graph of the corner-twist x one-orbit table (orbit, twists, arrangement).
TableGraph twistOrbitTableGraph();

// Breadth-first search from the goals over the graph (both cores); false if cancelled. The
// table is in this process's memory; progress ends at 1 (unreachable entries count as settled).
// With the graph's rows, each core takes runs of whole rows in index order (see tables.cpp).
bool buildTable(const TableGraph& graph, NibbleTable& table, const BuildProgress& progress,
                const std::atomic<bool>* cancel);
// The same search carried on past 14 to the last distance, kept modulo 3; `perDistance`, when
// given, receives how many entries lie at each exact distance (never reached: not counted).
bool buildTable(const TableGraph& graph, ResidueTable& table, const BuildProgress& progress,
                const std::atomic<bool>* cancel, std::vector<std::uint64_t>* perDistance = nullptr);

// Maps the table's cache file in `directory` (its checksum checked once per file version,
// its known distances at every load), or builds the table and writes the file (then maps
// it) when the file is missing or unsound. A table that cannot be written is kept in memory
// and given to every later call of the process for the same file. False only when
// cancelled. `note` receives one line per rebuilt file (why) and per file not written
// (why, and that the table is kept in memory); may be null.
bool loadOrBuildTable(const TableGraph& graph, const std::string& directory, NibbleTable& table,
                      const BuildProgress& progress, const std::atomic<bool>* cancel,
                      std::string* note = nullptr);
// The same for a graph of 2-bit entries.
bool loadOrBuildTable(const TableGraph& graph, const std::string& directory, ResidueTable& table,
                      const BuildProgress& progress, const std::atomic<bool>* cancel,
                      std::string* note = nullptr);

// True when every small table has a regular file (not a link) in the options' directory (the
// files are checked when they are loaded); false for "-", no cache at all. Never throws.
bool smallTablesCached(const TableOptions& options = {});

// The checks a loaded table must pass beyond its checksum: the goals' entries are 0, their
// neighbours' 1 (0 for a goal), and sampled entries agree with their neighbours as exact
// distances do. False with the first disagreement in `why`.
bool holdsKnownDistances(const TableGraph& graph, const NibbleTable& table, std::string* why = nullptr);
// The same for residues: the goals 0, their neighbours 1, and a sampled entry's neighbours
// each one turn nearer or further, one of them nearer.
bool holdsKnownDistances(const TableGraph& graph, const ResidueTable& table, std::string* why = nullptr);
// The exact distance of an entry: the turns of a descent, each to a neighbour one closer,
// down to a goal; -1 where never reached (or the table is unsound there).
int descendedDistance(const TableGraph& graph, const ResidueTable& table, std::uint64_t index);
// True when pruningTables(level) holds the tables already (it returns at once).
bool tablesLoaded(TableLevel level);
// True when the tables of that level are loaded or every file of them is in the cache (so
// using them costs a load, never a build).
bool tablesAvailable(TableLevel level, const TableOptions& options = {});

// The process-wide tables of that level, loaded or built on first use (thread-safe: a second
// caller waits for the first). Null when cancelled (or, with mapOnly, when a file is missing
// or unsound); a later call tries again. Cache faults go to the options' notice.
const PruningTables* pruningTables(TableLevel level, const TableOptions& options = {});

// Entry indices of a position's parts.
inline std::uint64_t cornerIndex(const Coordinates& c) {
    return std::uint64_t{c.cornerPerm} * kCornerTwists + c.cornerTwist;
}
inline constexpr std::array<std::array<int, kOrbits>, kOrbits> kPairId = {{
    {{-1, 0, 1, 2}}, {{0, -1, 3, 4}}, {{1, 3, -1, 5}}, {{2, 4, 5, -1}},
}};
inline std::uint64_t pairIndex(int i, int j, const Coordinates& c) {  // i < j
    return (std::uint64_t(kPairId[i][j]) * kOrbitArrangements + c.orbit[i]) * kOrbitArrangements + c.orbit[j];
}
inline std::uint64_t tripleIndex(int missing, const Coordinates& c) {
    std::uint64_t index = missing;
    for (int o = 0; o < kOrbits; ++o)
        if (o != missing) index = index * kOrbitArrangements + c.orbit[o];
    return index;
}

inline std::uint64_t permOrbitIndex(int orbit, const Coordinates& c) {
    return (std::uint64_t(orbit) * kCornerPerms + c.cornerPerm) * kOrbitArrangements + c.orbit[orbit];
}
inline std::uint64_t twistOrbitIndex(int orbit, const Coordinates& c) {
    return (std::uint64_t(orbit) * kCornerTwists + c.cornerTwist) * kOrbitArrangements + c.orbit[orbit];
}

// True when some table says the position needs more than `limit` half turns. The same test as
// lowerBound(t, c) > limit, but it stops at the first entry that prunes: the triples first
// (they prune most), then the corners; with the triples the pairs are skipped, since a pair's
// distance never exceeds that of a triple containing it (the pair is a part of the triple).
inline bool exceedsLimit(const PruningTables& t, const Coordinates& c, int limit) {
    if (!t.triples.empty()) {
        for (int k = 0; k < kOrbits; ++k)
            if (t.triples.get(tripleIndex(k, c)) > limit) return true;
        return t.corners.get(cornerIndex(c)) > limit;
    }
    if (t.corners.get(cornerIndex(c)) > limit) return true;
    for (int i = 0; i < kOrbits; ++i)
        for (int j = i + 1; j < kOrbits; ++j)
            if (t.pairs.get(pairIndex(i, j, c)) > limit) return true;
    return false;
}

// The orbit part of exceedsLimit (triples, else pairs): the lookups of an extra frame.
inline bool exceedsOrbitLimit(const PruningTables& t, const Coordinates& c, int limit) {
    if (!t.triples.empty()) {
        for (int k = 0; k < kOrbits; ++k)
            if (t.triples.get(tripleIndex(k, c)) > limit) return true;
        return false;
    }
    for (int i = 0; i < kOrbits; ++i)
        for (int j = i + 1; j < kOrbits; ++j)
            if (t.pairs.get(pairIndex(i, j, c)) > limit) return true;
    return false;
}

// Asks the memory system for the entries exceedsLimit reads first, ahead of the reads.
inline void prefetchEntries(const PruningTables& t, const Coordinates& c) {
    if (t.triples.empty()) {
        __builtin_prefetch(t.corners.data + (cornerIndex(c) >> 1));
        return;
    }
    for (int k = 0; k < kOrbits; ++k) __builtin_prefetch(t.triples.data + (tripleIndex(k, c) >> 1));
    __builtin_prefetch(t.corners.data + (cornerIndex(c) >> 1));
}

// The same for the entries exceedsOrbitLimit reads with the triples (none without them).
inline void prefetchOrbitEntries(const PruningTables& t, const Coordinates& c) {
    if (t.triples.empty()) return;
    for (int k = 0; k < kOrbits; ++k) __builtin_prefetch(t.triples.data + (tripleIndex(k, c) >> 1));
}

// Lower bound on the half turns the position needs: the largest table entry of its parts.
inline int lowerBound(const PruningTables& t, const Coordinates& c) {
    int h = t.corners.get(cornerIndex(c));
    for (int i = 0; i < kOrbits; ++i)
        for (int j = i + 1; j < kOrbits; ++j) {
            const int v = t.pairs.get(pairIndex(i, j, c));
            h = v > h ? v : h;
        }
    if (!t.triples.empty())
        for (int k = 0; k < kOrbits; ++k) {
            const int v = t.triples.get(tripleIndex(k, c));
            h = v > h ? v : h;
        }
    return h;
}

}  // namespace search
