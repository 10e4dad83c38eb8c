#include "search/tables.h"

#include <sys/mman.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>
#include <tuple>
#include <type_traits>

#include "search/table_file.h"

namespace search {

namespace {

void setEntry(std::vector<std::uint8_t>& bytes, std::uint64_t i, int value) {
    std::atomic_ref<std::uint8_t> byte(bytes[i >> 1]);
    const int shift = (i & 1) * 4;
    std::uint8_t old = byte.load(std::memory_order_relaxed);
    for (;;) {
        if (((old >> shift) & 0xF) != kUnreached) return;  // another thread was first
        const std::uint8_t next = static_cast<std::uint8_t>((old & ~(0xF << shift)) | (value << shift));
        if (byte.compare_exchange_weak(old, next, std::memory_order_relaxed)) return;
    }
}

int threadCount() {
    const unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 2 : static_cast<int>(std::min(n, 8u));
}

}  // namespace

namespace {

// Entry access while both cores build: relaxed atomic reads and writes of single bytes.
int entryAt(std::uint8_t* bytes, std::uint64_t i) {
    const std::uint8_t byte = std::atomic_ref<std::uint8_t>(bytes[i >> 1]).load(std::memory_order_relaxed);
    return (byte >> ((i & 1) * 4)) & 0xF;
}

// Sets an unreached entry that only this core writes (its byte lies in this core's rows).
void storeOwnEntry(std::uint8_t* bytes, std::uint64_t i, int value) {
    std::atomic_ref<std::uint8_t> byte(bytes[i >> 1]);
    const int shift = (i & 1) * 4;
    const std::uint8_t old = byte.load(std::memory_order_relaxed);
    byte.store(static_cast<std::uint8_t>((old & ~(0xF << shift)) | (value << shift)), std::memory_order_relaxed);
}

// Sets an entry that is still unreached; true when this call was the one to set it.
bool claimEntry(std::uint8_t* bytes, std::uint64_t i, int value) {
    std::atomic_ref<std::uint8_t> byte(bytes[i >> 1]);
    const int shift = (i & 1) * 4;
    std::uint8_t old = byte.load(std::memory_order_relaxed);
    for (;;) {
        if (((old >> shift) & 0xF) != kUnreached) return false;
        const std::uint8_t next = static_cast<std::uint8_t>((old & ~(0xF << shift)) | (value << shift));
        if (byte.compare_exchange_weak(old, next, std::memory_order_relaxed)) return true;
    }
}

// Nonzero when one of the 16 entries packed in `word` equals `value` (a zero-nibble test).
std::uint64_t anyNibbleEquals(std::uint64_t word, int value) {
    constexpr std::uint64_t kOnes = 0x1111111111111111ULL, kHighs = 0x8888888888888888ULL;
    const std::uint64_t x = word ^ (kOnes * static_cast<std::uint64_t>(value));
    return (x - kOnes) & ~x & kHighs;
}

// Entries a core takes at a time: whole rows, an even number of them, so that no byte is
// shared by two runs and a backward step writes its entries without a compare-and-swap.
constexpr std::uint64_t kRunEntries = 1 << 16;
constexpr std::uint64_t kEntriesPerWord = 16;

// The breadth-first search by rows. Each step walks the table in index order, a run of rows
// per core: the turns of a row are set up once and then cost one addition each, the entries
// not wanted in the step are skipped 16 at a time, and the neighbours of a run lie in a few
// hundred kilobytes (a turn moves two orbits, so most turns stay in a row or a block).
bool buildByRows(const TableGraph& graph, std::uint8_t* bytes, std::uint64_t settled, std::uint64_t frontier,
                 const BuildProgress& progress, const std::atomic<bool>* cancel) {
    const std::uint64_t rowLength = graph.rowLength, rows = graph.entries / rowLength;
    const std::uint64_t rowsPerRun = std::max<std::uint64_t>(2, (kRunEntries / rowLength) & ~std::uint64_t{1});
    const int threads = threadCount();
    for (int depth = 0; frontier > 0 && depth < kUnreached - 1; ++depth) {
        // Forward from the frontier while it is small; later look back from each unreached
        // entry for a neighbour at this depth, which touches far fewer entries.
        const bool backward = frontier * 4 > graph.entries - settled;
        const int wanted = backward ? kUnreached : depth;
        std::atomic<std::uint64_t> nextRow{0}, found{0};
        std::atomic<bool> stopped{false};
        auto work = [&] {
            RowTurns turns;
            std::uint64_t mine = 0;
            for (;;) {
                const std::uint64_t firstRow = nextRow.fetch_add(rowsPerRun);
                if (firstRow >= rows) break;
                if (cancel && cancel->load(std::memory_order_relaxed)) {
                    stopped = true;
                    break;
                }
                const std::uint64_t end = std::min(rows, firstRow + rowsPerRun) * rowLength;
                std::uint64_t row = firstRow, rowBegin = firstRow * rowLength;
                graph.rowTurns(row, turns);
                for (std::uint64_t i = firstRow * rowLength; i < end;) {
                    if (i % kEntriesPerWord == 0 && i + kEntriesPerWord <= end) {
                        std::uint64_t word = 0;
                        std::memcpy(&word, bytes + i / 2, sizeof word);
                        if (!anyNibbleEquals(word, wanted)) {
                            i += kEntriesPerWord;
                            continue;
                        }
                    }
                    if (entryAt(bytes, i) != wanted) {
                        ++i;
                        continue;
                    }
                    if (i >= rowBegin + rowLength) {
                        row = i / rowLength;
                        rowBegin = row * rowLength;
                        graph.rowTurns(row, turns);
                    }
                    const std::uint64_t last = i - rowBegin;
                    if (backward) {
                        for (int m = 0; m < kHalfTurns; ++m)
                            if (entryAt(bytes, turns.base[m] + turns.lastMove[m][last]) == depth) {
                                storeOwnEntry(bytes, i, depth + 1);
                                ++mine;
                                break;
                            }
                    } else {
                        for (int m = 0; m < kHalfTurns; ++m) {
                            const std::uint64_t j = turns.base[m] + turns.lastMove[m][last];
                            if (entryAt(bytes, j) == kUnreached && claimEntry(bytes, j, depth + 1)) ++mine;
                        }
                    }
                    ++i;
                }
            }
            found += mine;
        };
        runOnThreads(threads, work);
        if (stopped) return false;
        frontier = found;  // exact: an entry is counted by the one core that set it
        settled += frontier;
        if (progress && settled < graph.entries)
            progress(graph.name, static_cast<double>(settled) / static_cast<double>(graph.entries));
    }
    if (progress) progress(graph.name, 1.0);
    return true;
}

}  // namespace

bool buildTable(const TableGraph& graph, NibbleTable& table, const BuildProgress& progress,
                const std::atomic<bool>* cancel) {
    auto owned = std::make_shared<std::vector<std::uint8_t>>((graph.entries + 1) / 2, 0xFF);
    std::vector<std::uint8_t>& bytes = *owned;
    table.entries = graph.entries;
    table.data = bytes.data();
    table.storage = owned;
    for (std::uint64_t g : graph.goals) setEntry(bytes, g, 0);
    std::uint64_t settled = 0, frontier = 0;
    for (std::uint64_t g : graph.goals) frontier += table.get(g) == 0;
    settled = frontier;
    if (graph.rowLength > 0 && graph.rowTurns && graph.entries % graph.rowLength == 0) {
        if (!buildByRows(graph, bytes.data(), settled, frontier, progress, cancel)) return false;
        if (graph.finish) graph.finish(bytes.data());
        return true;
    }
    const int threads = threadCount();
    constexpr std::uint64_t kChunk = 1 << 16;
    for (int depth = 0; frontier > 0 && depth < kUnreached - 1; ++depth) {
        // Forward from the frontier while it is small; later look back from each unreached
        // entry for a neighbour at this depth, which touches far fewer entries.
        const bool backward = frontier * 4 > graph.entries - settled;
        std::atomic<std::uint64_t> next{0}, found{0};
        std::atomic<bool> stopped{false};
        auto work = [&] {
            std::uint64_t out[kHalfTurns];
            std::uint64_t mine = 0;
            for (;;) {
                const std::uint64_t begin = next.fetch_add(kChunk);
                if (begin >= graph.entries) break;
                if (cancel && cancel->load(std::memory_order_relaxed)) {
                    stopped = true;
                    break;
                }
                const std::uint64_t end = std::min(graph.entries, begin + kChunk);
                for (std::uint64_t i = begin; i < end; ++i) {
                    const int v = table.get(i);
                    if (backward) {
                        if (v != kUnreached) continue;
                        const int n = graph.neighbours(i, out);
                        for (int k = 0; k < n; ++k)
                            if (table.get(out[k]) == depth) {
                                setEntry(bytes, i, depth + 1);
                                ++mine;
                                break;
                            }
                    } else if (v == depth) {
                        const int n = graph.neighbours(i, out);
                        for (int k = 0; k < n; ++k)
                            if (table.get(out[k]) == kUnreached) {
                                setEntry(bytes, out[k], depth + 1);
                                ++mine;  // may count a race twice; recounted below
                            }
                    }
                }
            }
            found += mine;
        };
        runOnThreads(threads, work);
        if (stopped) return false;
        if (!backward) {  // recount exactly: two threads may have reached the same entry
            std::uint64_t exact = 0;
            for (std::uint64_t i = 0; i < graph.entries; ++i) exact += table.get(i) == depth + 1;
            frontier = exact;
        } else {
            frontier = found;
        }
        settled += frontier;
        if (progress && settled < graph.entries)
            progress(graph.name, static_cast<double>(settled) / static_cast<double>(graph.entries));
    }
    // Entries still unreached are settled too: 15, never reached or (the triples) 15 or more.
    if (graph.finish) graph.finish(bytes.data());
    if (progress) progress(graph.name, 1.0);
    return true;
}

namespace {

constexpr std::uint8_t kUnknownDistance = 0xFF;
// The share of a residue table's build progress that its nibble search shows.
constexpr double kNibbleShare = 0.8;

std::uint8_t distanceAt(std::vector<std::uint8_t>& exact, std::uint64_t i) {
    return std::atomic_ref<std::uint8_t>(exact[i]).load(std::memory_order_relaxed);
}

// Carries the breadth-first search on past the nibbles' last exact distance, a byte an entry:
// distance d + 1 is every entry still unknown with a neighbour at d. It looks back from the
// unknown entries, every form of a state alike (their neighbours' entries are all settled),
// so a graph whose `finish` fills other forms needs nothing more. False if cancelled.
bool searchPastNibbles(const TableGraph& graph, std::vector<std::uint8_t>& exact, const BuildProgress& progress,
                       const std::atomic<bool>* cancel) {
    const bool byRows = graph.rowLength > 0 && graph.rowTurns && graph.entries % graph.rowLength == 0;
    const std::uint64_t rowLength = byRows ? graph.rowLength : 1, rows = graph.entries / rowLength;
    const std::uint64_t rowsPerRun = std::max<std::uint64_t>(1, kRunEntries / rowLength);
    const std::uint64_t unknownAtStart = static_cast<std::uint64_t>(std::count(exact.begin(), exact.end(), kUnknownDistance));
    std::uint64_t unknown = unknownAtStart;
    for (int depth = kUnreached - 1; unknown > 0 && depth + 1 < kUnknownDistance; ++depth) {
        std::atomic<std::uint64_t> nextRow{0}, found{0};
        std::atomic<bool> stopped{false};
        auto work = [&] {
            RowTurns turns;
            std::uint64_t out[kHalfTurns];
            std::uint64_t mine = 0;
            for (;;) {
                const std::uint64_t firstRow = nextRow.fetch_add(rowsPerRun);
                if (firstRow >= rows) break;
                if (cancel && cancel->load(std::memory_order_relaxed)) {
                    stopped = true;
                    break;
                }
                for (std::uint64_t row = firstRow; row < std::min(rows, firstRow + rowsPerRun); ++row) {
                    bool turnsReady = false;
                    for (std::uint64_t last = 0; last < rowLength; ++last) {
                        const std::uint64_t i = row * rowLength + last;
                        if (distanceAt(exact, i) != kUnknownDistance) continue;
                        int n = kHalfTurns;
                        if (byRows) {
                            if (!turnsReady) graph.rowTurns(row, turns), turnsReady = true;
                            for (int m = 0; m < kHalfTurns; ++m) out[m] = turns.base[m] + turns.lastMove[m][last];
                        } else {
                            n = graph.neighbours(i, out);
                        }
                        for (int k = 0; k < n; ++k)
                            if (distanceAt(exact, out[k]) == depth) {
                                std::atomic_ref<std::uint8_t>(exact[i]).store(static_cast<std::uint8_t>(depth + 1),
                                                                             std::memory_order_relaxed);
                                ++mine;
                                break;
                            }
                    }
                }
            }
            found += mine;
        };
        runOnThreads(threadCount(), work);
        if (stopped) return false;
        if (found == 0) break;
        unknown -= found;
        if (progress)
            progress(graph.name, kNibbleShare + (1 - kNibbleShare) * static_cast<double>(unknownAtStart - unknown) /
                                                    static_cast<double>(unknownAtStart));
    }
    return true;
}

}  // namespace

bool buildTable(const TableGraph& graph, ResidueTable& table, const BuildProgress& progress,
                const std::atomic<bool>* cancel, std::vector<std::uint64_t>* perDistance) {
    std::vector<std::uint8_t> exact(graph.entries);
    {
        NibbleTable nibbles;
        BuildProgress nibbleProgress;
        if (progress) nibbleProgress = [&progress](const std::string& name, double f) { progress(name, f * kNibbleShare); };
        if (!buildTable(graph, nibbles, nibbleProgress, cancel)) return false;
        for (std::uint64_t i = 0; i < graph.entries; ++i) {
            const int v = nibbles.get(i);
            exact[i] = v == kUnreached ? kUnknownDistance : static_cast<std::uint8_t>(v);
        }
    }
    if (!searchPastNibbles(graph, exact, progress, cancel)) return false;
    auto owned = std::make_shared<std::vector<std::uint8_t>>((graph.entries + 3) / 4, 0);
    if (perDistance) perDistance->clear();
    for (std::uint64_t i = 0; i < graph.entries; ++i) {
        const int d = exact[i];
        const int residue = d == kUnknownDistance ? kNeverResidue : d % kResidues;
        (*owned)[i >> 2] = static_cast<std::uint8_t>((*owned)[i >> 2] | residue << ((i & 3) * 2));
        if (perDistance && d != kUnknownDistance) {
            if (perDistance->size() <= static_cast<std::size_t>(d)) perDistance->resize(d + 1);
            ++(*perDistance)[d];
        }
    }
    table = ResidueTable{owned->data(), graph.entries, owned};
    if (progress) progress(graph.name, 1.0);
    return true;
}

namespace {

// Samples of the check after loading: enough to catch a table filled with one value or a
// stretch of garbage, few enough to touch only a few pages of a large mapping.
constexpr int kDistanceSamples = 64;

bool isGoal(const TableGraph& graph, std::uint64_t i) {
    return std::find(graph.goals.begin(), graph.goals.end(), i) != graph.goals.end();
}

// Tables built here that the cache could not take, for the rest of the process.
template <class Table>
struct KeptTables {
    std::mutex mutex;
    std::map<std::tuple<std::string, std::string, std::uint32_t, std::uint64_t>, Table> tables;
};
template <class Table>
KeptTables<Table>& keptTables() {
    static KeptTables<Table> kept;
    return kept;
}

// What became of one table's file.
struct CacheFaults {
    std::string refused;   // why the file was not used (empty: used, or no cache)
    std::string unwritten;  // why the rebuilt table could not be written (empty: written)
};

std::string cachePath(const std::string& directory, const TableGraph& graph) {
    return directory.empty() || directory == "-" ? std::string() : directory + "/" + graph.name + ".table";
}

// The table from its sound file, or null (with the reason in `why`).
template <class Table>
bool mapSoundTable(const TableGraph& graph, const std::string& path, Table& table, const std::atomic<bool>* cancel,
                   std::string& why) {
    const TableFileRead read = mapTableFile(path, tableIdentity(graph), ChecksumCheck::OncePerFileVersion, cancel);
    if (!read.ok) {
        why = read.why;
        return false;
    }
    Table mapped{read.payload.data, graph.entries, read.payload.storage};
    std::string wrong;
    if (!holdsKnownDistances(graph, mapped, &wrong)) {
        why = "wrong distances (" + wrong + ")";
        return false;
    }
    table = std::move(mapped);
    return true;
}

// loadOrBuildTable, telling what happened to the file. False only when cancelled.
template <class Table>
bool loadOrBuild(const TableGraph& graph, const std::string& directory, Table& table, const BuildProgress& progress,
                 const std::atomic<bool>* cancel, CacheFaults& faults) {
    const TableIdentity id = tableIdentity(graph);
    const std::string path = cachePath(directory, graph);
    if (path.empty()) return buildTable(graph, table, progress, cancel);
    const auto key = std::make_tuple(path, graph.name, graph.layout, graph.entries);
    {
        KeptTables<Table>& kept = keptTables<Table>();
        std::lock_guard lock(kept.mutex);
        if (const auto it = kept.tables.find(key); it != kept.tables.end()) {
            table = it->second;
            return true;
        }
    }
    std::string why;
    if (mapSoundTable(graph, path, table, cancel, why)) return true;
    if (why == "cancelled") return false;
    faults.refused = why;
    Table built;
    if (!buildTable(graph, built, progress, cancel)) return false;
    TablePayload written;
    if (writeTableFile(path, id, built.packed(), &faults.unwritten, &written)) {
        // The file's pages from now on: the build's memory goes back to the system.
        table = Table{written.data, graph.entries, written.storage};
        return true;
    }
    table = built;
    KeptTables<Table>& kept = keptTables<Table>();
    std::lock_guard lock(kept.mutex);
    kept.tables[key] = built;
    return true;
}

}  // namespace

namespace {

// What a sampled entry `v` and its neighbour's `w` may be, by the kind of entry: more than one
// turn apart (unsound), and `w` one turn nearer (or `v` saying nothing of it).
bool apart(const NibbleTable&, int v, int w) { return v == kUnreached ? w < kUnreached - 1 : w > v + 1 || w < v - 1; }
bool nearer(const NibbleTable&, int v, int w) { return w == v - 1 || v == kUnreached; }
bool apart(const ResidueTable&, int v, int w) {
    return v == kNeverResidue ? w != kNeverResidue : w == v || w == kNeverResidue;
}
bool nearer(const ResidueTable&, int v, int w) { return v == kNeverResidue || w == (v + kResidues - 1) % kResidues; }

// holdsKnownDistances for either kind of table.
template <class Table>
bool holdsKnownDistancesOf(const TableGraph& graph, const Table& table, std::string* why) {
    auto fail = [&](const std::string& what, std::uint64_t i) {
        if (why) *why = what + " at entry " + std::to_string(i);
        return false;
    };
    if (table.entries != graph.entries) return fail("entry count", table.entries);
    std::uint64_t out[kHalfTurns];
    for (std::uint64_t goal : graph.goals) {
        if (table.get(goal) != 0) return fail("the solved part is not 0", goal);
        for (int k = 0, n = graph.neighbours(goal, out); k < n; ++k)
            if (table.get(out[k]) != (isGoal(graph, out[k]) ? 0 : 1)) return fail("one turn from solved is not 1", out[k]);
    }
    // Exact distances: an entry has a neighbour one nearer (but at a goal) and none more than
    // one turn away; a nibble is 0 only at a goal (a residue 0 is any multiple of 3).
    for (int s = 0; s < kDistanceSamples && graph.entries > 0; ++s) {
        const std::uint64_t at = (graph.entries / kDistanceSamples * s + std::uint64_t{7919} * s) % graph.entries;
        const int v = table.get(at);
        if (std::is_same_v<Table, NibbleTable> && v == 0 && !isGoal(graph, at)) return fail("0 away from solved", at);
        bool closer = isGoal(graph, at);
        for (int k = 0, n = graph.neighbours(at, out); k < n; ++k) {
            const int w = table.get(out[k]);
            if (apart(table, v, w)) return fail("a neighbour more than one turn apart", at);
            closer = closer || nearer(table, v, w);
        }
        if (!closer) return fail("no neighbour one turn closer", at);
    }
    return true;
}

}  // namespace

bool holdsKnownDistances(const TableGraph& graph, const NibbleTable& table, std::string* why) {
    return holdsKnownDistancesOf(graph, table, why);
}

bool holdsKnownDistances(const TableGraph& graph, const ResidueTable& table, std::string* why) {
    return holdsKnownDistancesOf(graph, table, why);
}

namespace {

// loadOrBuildTable for either kind of table.
template <class Table>
bool loadOrBuildNoted(const TableGraph& graph, const std::string& directory, Table& table,
                      const BuildProgress& progress, const std::atomic<bool>* cancel, std::string* note) {
    CacheFaults faults;
    if (!loadOrBuild(graph, directory, table, progress, cancel, faults)) return false;
    const std::string path = cachePath(directory, graph);
    if (note && !faults.refused.empty()) *note += path + ": " + faults.refused + ", rebuilding\n";
    if (note && !faults.unwritten.empty())
        *note += path + ": cannot write (" + faults.unwritten + "); the table is kept in memory for this run\n";
    return true;
}

}  // namespace

bool loadOrBuildTable(const TableGraph& graph, const std::string& directory, NibbleTable& table,
                      const BuildProgress& progress, const std::atomic<bool>* cancel, std::string* note) {
    return loadOrBuildNoted(graph, directory, table, progress, cancel, note);
}

bool loadOrBuildTable(const TableGraph& graph, const std::string& directory, ResidueTable& table,
                      const BuildProgress& progress, const std::atomic<bool>* cancel, std::string* note) {
    return loadOrBuildNoted(graph, directory, table, progress, cancel, note);
}

int descendedDistance(const TableGraph& graph, const ResidueTable& table, std::uint64_t index) {
    // Far above any distance: a longer descent runs in a circle, which only an unsound table allows.
    constexpr int kLongestDescent = 255;
    std::uint64_t out[kHalfTurns];
    int steps = 0;
    for (; !isGoal(graph, index); ++steps) {
        const int v = table.get(index);
        if (v == kNeverResidue || steps == kLongestDescent) return -1;
        const int nearer = (v + kResidues - 1) % kResidues;
        const int n = graph.neighbours(index, out);
        const auto next = std::find_if(out, out + n, [&](std::uint64_t j) { return table.get(j) == nearer; });
        if (next == out + n) return -1;
        index = *next;
    }
    return steps;
}

TableGraph cornerTableGraph() {
    TableGraph s;
    s.name = "corners";
    s.entries = kCornerStates;
    s.goals = {cornerIndex(solvedCoordinates())};
    s.neighbours = [&t = moveTables()](std::uint64_t index, std::uint64_t* out) {
        const int perm = static_cast<int>(index / kCornerTwists), twist = static_cast<int>(index % kCornerTwists);
        for (int m = 0; m < kHalfTurns; ++m)
            out[m] = std::uint64_t{t.cornerPerm[perm][m]} * kCornerTwists + t.cornerTwist[twist][m];
        return kHalfTurns;
    };
    // Rows: a permutation's twists. lastMove[m][twist] is the twist's move table, by turn.
    auto twistMoves = std::make_shared<std::array<std::array<std::uint32_t, kCornerTwists>, kHalfTurns>>();
    for (int m = 0; m < kHalfTurns; ++m)
        for (int twist = 0; twist < kCornerTwists; ++twist) (*twistMoves)[m][twist] = moveTables().cornerTwist[twist][m];
    s.rowLength = kCornerTwists;
    s.rowTurns = [&t = moveTables(), twistMoves](std::uint64_t row, RowTurns& turns) {
        for (int m = 0; m < kHalfTurns; ++m) {
            turns.base[m] = std::uint64_t{t.cornerPerm[row][m]} * kCornerTwists;
            turns.lastMove[m] = (*twistMoves)[m].data();
        }
    };
    return s;
}

namespace {

// Rows of the pair and triple tables: index = part x 720^count + the orbits' arrangements in
// increasing orbit order, a row being every arrangement of the part's last orbit. A turn
// carries the part's orbits to other orbits in the same way for every arrangement, so the
// part a turn leads to and the place of each orbit in it are set up once per part and turn.
struct OrbitPartRows {
    int count = 0;
    std::vector<std::array<int, 3>> orbits;                      // [part]: its orbits, increasing
    std::vector<std::array<std::uint64_t, kHalfTurns>> target;   // [part][turn]: part x 720^count
    std::vector<std::array<std::array<std::uint32_t, 3>, kHalfTurns>> weight;  // of each orbit's image
    std::vector<std::array<std::array<std::uint32_t, kOrbitArrangements>, kHalfTurns>> lastMove;
};

std::shared_ptr<const OrbitPartRows> orbitPartRows(const std::vector<std::array<int, 3>>& parts, int count,
                                                  const std::function<int(const std::array<int, 3>&)>& partOf) {
    const MoveTables& t = moveTables();
    auto rows = std::make_shared<OrbitPartRows>();
    rows->count = count;
    rows->orbits = parts;
    rows->target.resize(parts.size());
    rows->weight.resize(parts.size());
    rows->lastMove.resize(parts.size());
    std::uint64_t partSize = 1;
    for (int k = 0; k < count; ++k) partSize *= kOrbitArrangements;
    for (std::size_t p = 0; p < parts.size(); ++p)
        for (int m = 0; m < kHalfTurns; ++m) {
            std::array<int, 3> image{};
            for (int k = 0; k < count; ++k) image[k] = t.orbitTarget[m][parts[p][k]];
            std::array<int, 3> sorted = image;
            std::sort(sorted.begin(), sorted.begin() + count);
            rows->target[p][m] = static_cast<std::uint64_t>(partOf(sorted)) * partSize;
            for (int k = 0; k < count; ++k) {
                const int place = static_cast<int>(std::find(sorted.begin(), sorted.begin() + count, image[k]) - sorted.begin());
                std::uint32_t w = 1;
                for (int q = place + 1; q < count; ++q) w *= kOrbitArrangements;
                rows->weight[p][m][k] = w;
            }
            for (int v = 0; v < kOrbitArrangements; ++v)
                rows->lastMove[p][m][v] = rows->weight[p][m][count - 1] * t.orbitMove[m][parts[p][count - 1]][v];
        }
    return rows;
}

// RowTurns of an orbit part's row (row = part x 720^(count-1) + the leading arrangements).
void orbitPartRowTurns(const OrbitPartRows& rows, std::uint64_t row, RowTurns& turns) {
    const MoveTables& t = moveTables();
    std::array<int, 2> lead{};
    for (int k = rows.count - 2; k >= 0; --k) {
        lead[k] = static_cast<int>(row % kOrbitArrangements);
        row /= kOrbitArrangements;
    }
    const std::size_t part = row;
    for (int m = 0; m < kHalfTurns; ++m) {
        std::uint64_t base = rows.target[part][m];
        for (int k = 0; k + 1 < rows.count; ++k)
            base += std::uint64_t{rows.weight[part][m][k]} * t.orbitMove[m][rows.orbits[part][k]][lead[k]];
        turns.base[m] = base;
        turns.lastMove[m] = rows.lastMove[part][m].data();
    }
}

// Orbits listed by an index: the pair or triple, in increasing orbit order.
struct OrbitPart {
    int count = 0;
    std::array<int, 3> orbit{};
    std::array<int, 3> value{};
};

// A turn carries each listed orbit's arrangement to another orbit; re-sorts by orbit.
OrbitPart turnPart(const MoveTables& t, const OrbitPart& part, int m) {
    OrbitPart next;
    next.count = part.count;
    for (int k = 0; k < part.count; ++k) {
        next.orbit[k] = t.orbitTarget[m][part.orbit[k]];
        next.value[k] = t.orbitMove[m][part.orbit[k]][part.value[k]];
    }
    for (int a = 1; a < next.count; ++a)
        for (int b = a; b > 0 && next.orbit[b - 1] > next.orbit[b]; --b) {
            std::swap(next.orbit[b - 1], next.orbit[b]);
            std::swap(next.value[b - 1], next.value[b]);
        }
    return next;
}

}  // namespace

TableGraph pairTableGraph() {
    TableGraph s;
    s.name = "pairs";
    s.entries = std::uint64_t{6} * kOrbitArrangements * kOrbitArrangements;
    for (int i = 0; i < kOrbits; ++i)
        for (int j = i + 1; j < kOrbits; ++j) s.goals.push_back(pairIndex(i, j, solvedCoordinates()));
    s.neighbours = [&t = moveTables()](std::uint64_t index, std::uint64_t* out) {
        OrbitPart part;
        part.count = 2;
        part.value[1] = static_cast<int>(index % kOrbitArrangements);
        part.value[0] = static_cast<int>(index / kOrbitArrangements % kOrbitArrangements);
        const int id = static_cast<int>(index / (kOrbitArrangements * kOrbitArrangements));
        for (int i = 0; i < kOrbits; ++i)
            for (int j = i + 1; j < kOrbits; ++j)
                if (kPairId[i][j] == id) part.orbit = {i, j, 0};
        for (int m = 0; m < kHalfTurns; ++m) {
            const OrbitPart n = turnPart(t, part, m);
            out[m] = (std::uint64_t(kPairId[n.orbit[0]][n.orbit[1]]) * kOrbitArrangements + n.value[0]) *
                         kOrbitArrangements + n.value[1];
        }
        return kHalfTurns;
    };
    std::vector<std::array<int, 3>> parts(6);
    for (int i = 0; i < kOrbits; ++i)
        for (int j = i + 1; j < kOrbits; ++j) parts[kPairId[i][j]] = {i, j, 0};
    const auto rows = orbitPartRows(parts, 2, [](const std::array<int, 3>& o) { return kPairId[o[0]][o[1]]; });
    s.rowLength = kOrbitArrangements;
    s.rowTurns = [rows](std::uint64_t row, RowTurns& turns) { orbitPartRowTurns(*rows, row, turns); };
    return s;
}

TableGraph tripleTableGraph() {
    TableGraph s;
    s.name = "triples";
    s.entries = std::uint64_t{kOrbits} * kOrbitArrangements * kOrbitArrangements * kOrbitArrangements;
    for (int k = 0; k < kOrbits; ++k) s.goals.push_back(tripleIndex(k, solvedCoordinates()));
    s.neighbours = [&t = moveTables()](std::uint64_t index, std::uint64_t* out) {
        OrbitPart part;
        part.count = 3;
        for (int k = 2; k >= 0; --k) {
            part.value[k] = static_cast<int>(index % kOrbitArrangements);
            index /= kOrbitArrangements;
        }
        const int missing = static_cast<int>(index);
        for (int o = 0, k = 0; o < kOrbits; ++o)
            if (o != missing) part.orbit[k++] = o;
        for (int m = 0; m < kHalfTurns; ++m) {
            const OrbitPart n = turnPart(t, part, m);
            const int nextMissing = 6 - n.orbit[0] - n.orbit[1] - n.orbit[2];
            out[m] = ((std::uint64_t(nextMissing) * kOrbitArrangements + n.value[0]) * kOrbitArrangements +
                      n.value[1]) * kOrbitArrangements + n.value[2];
        }
        return kHalfTurns;
    };
    std::vector<std::array<int, 3>> parts(kOrbits);
    for (int missing = 0; missing < kOrbits; ++missing)
        for (int o = 0, k = 0; o < kOrbits; ++o)
            if (o != missing) parts[missing][k++] = o;
    const auto rows = orbitPartRows(parts, 3, [](const std::array<int, 3>& o) { return 6 - o[0] - o[1] - o[2]; });
    s.rowLength = kOrbitArrangements;
    s.rowTurns = [rows](std::uint64_t row, RowTurns& turns) { orbitPartRowTurns(*rows, row, turns); };
    return s;
}

namespace {

// A corner coordinate (permutation or twists) together with one orbit, wherever the turns
// carry that orbit; `cornerMove[value][turn]` is the coordinate's move table.
TableGraph cornerOrbitGraph(std::string name, int cornerValues,
                            const std::vector<std::array<std::uint16_t, kHalfTurns>>& cornerMove) {
    TableGraph s;
    s.name = std::move(name);
    s.entries = std::uint64_t{kOrbits} * cornerValues * kOrbitArrangements;
    for (int i = 0; i < kOrbits; ++i)
        s.goals.push_back(std::uint64_t(i) * cornerValues * kOrbitArrangements + solvedCoordinates().orbit[i]);
    s.neighbours = [&t = moveTables(), &cornerMove, cornerValues](std::uint64_t index, std::uint64_t* out) {
        const int rank = static_cast<int>(index % kOrbitArrangements);
        const int corner = static_cast<int>(index / kOrbitArrangements % cornerValues);
        const int orbit = static_cast<int>(index / kOrbitArrangements / cornerValues);
        for (int m = 0; m < kHalfTurns; ++m)
            out[m] = (std::uint64_t{t.orbitTarget[m][orbit]} * cornerValues + cornerMove[corner][m]) * kOrbitArrangements +
                     t.orbitMove[m][orbit][rank];
        return kHalfTurns;
    };
    // Rows: an orbit and a corner value, every arrangement of the orbit.
    auto orbitMoves = std::make_shared<std::array<std::array<std::array<std::uint32_t, kOrbitArrangements>, kHalfTurns>, kOrbits>>();
    for (int orbit = 0; orbit < kOrbits; ++orbit)
        for (int m = 0; m < kHalfTurns; ++m)
            for (int rank = 0; rank < kOrbitArrangements; ++rank)
                (*orbitMoves)[orbit][m][rank] = moveTables().orbitMove[m][orbit][rank];
    s.rowLength = kOrbitArrangements;
    s.rowTurns = [&t = moveTables(), &cornerMove, cornerValues, orbitMoves](std::uint64_t row, RowTurns& turns) {
        const int corner = static_cast<int>(row % cornerValues), orbit = static_cast<int>(row / cornerValues);
        for (int m = 0; m < kHalfTurns; ++m) {
            turns.base[m] = (std::uint64_t{t.orbitTarget[m][orbit]} * cornerValues + cornerMove[corner][m]) * kOrbitArrangements;
            turns.lastMove[m] = (*orbitMoves)[orbit][m].data();
        }
    };
    return s;
}

}  // namespace

TableGraph permOrbitTableGraph() { return cornerOrbitGraph("perm-orbit", kCornerPerms, moveTables().cornerPerm); }

TableGraph twistOrbitTableGraph() { return cornerOrbitGraph("twist-orbit", kCornerTwists, moveTables().cornerTwist); }

bool smallTablesCached(const TableOptions& options) {
    const std::string dir = options.cacheDirectory.empty() ? tableCacheDirectory() : options.cacheDirectory;
    if (dir.empty() || dir == "-") return false;
    for (const TableGraph& graph : {cornerTableGraph(), pairTableGraph(), permOrbitTableGraph(), twistOrbitTableGraph()}) {
        struct stat st {};
        if (::lstat(cachePath(dir, graph).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    }
    return true;
}

namespace {

// One table of the process-wide set: mapped only, or loaded or built; cache faults told.
bool provideTable(const TableGraph& graph, const std::string& dir, const TableOptions& options, NibbleTable& table) {
    if (options.mapOnly) {
        const std::string path = cachePath(dir, graph);
        std::string why;
        return !path.empty() && mapSoundTable(graph, path, table, options.cancel, why);
    }
    CacheFaults faults;
    if (!loadOrBuild(graph, dir, table, options.progress, options.cancel, faults)) return false;
    const std::string path = cachePath(dir, graph);
    std::vector<std::string> lines;
    // A missing file is the first start, which the build's progress shows; the rest are faults.
    if (!faults.refused.empty() && faults.refused != "missing")
        lines.push_back(path + ": " + faults.refused + "; the table was built again");
    if (!faults.unwritten.empty())
        lines.push_back("cannot write " + path + " (" + faults.unwritten +
                        "); the table is kept in memory while the program runs and built again at the next start");
    for (const std::string& line : lines) {
        if (options.notice) options.notice(line);
        else std::fprintf(stderr, "%s\n", line.c_str());
    }
    return true;
}

std::atomic<bool> smallLoaded{false}, fullLoaded{false};  // set once pruningTables holds them
}  // namespace

bool tablesLoaded(TableLevel level) { return (level == TableLevel::Small ? smallLoaded : fullLoaded).load(); }

bool tablesAvailable(TableLevel level, const TableOptions& options) {
    if (tablesLoaded(level)) return true;
    if (!smallTablesCached(options)) return false;
    if (level == TableLevel::Small) return true;
    const std::string dir = options.cacheDirectory.empty() ? tableCacheDirectory() : options.cacheDirectory;
    struct stat st {};
    return ::lstat(cachePath(dir, tripleTableGraph()).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

const PruningTables* pruningTables(TableLevel level, const TableOptions& options) {
    static std::mutex mutex;
    static std::unique_ptr<PruningTables> small, full;
    std::lock_guard<std::mutex> lock(mutex);
    std::unique_ptr<PruningTables>& slot = level == TableLevel::Small ? small : full;
    if (slot) return slot.get();
    const std::string dir = options.cacheDirectory.empty() ? tableCacheDirectory() : options.cacheDirectory;
    auto tables = std::make_unique<PruningTables>();
    if (small) {
        tables->corners = small->corners;
        tables->pairs = small->pairs;
        tables->permOrbit = small->permOrbit;
        tables->twistOrbit = small->twistOrbit;
    } else if (!provideTable(cornerTableGraph(), dir, options, tables->corners) ||
               !provideTable(pairTableGraph(), dir, options, tables->pairs) ||
               !provideTable(permOrbitTableGraph(), dir, options, tables->permOrbit) ||
               !provideTable(twistOrbitTableGraph(), dir, options, tables->twistOrbit)) {
        return nullptr;
    }
    if (level == TableLevel::Full && !provideTable(tripleTableGraph(), dir, options, tables->triples)) return nullptr;
    slot = std::move(tables);
    (level == TableLevel::Small ? smallLoaded : fullLoaded) = true;
    return slot.get();
}

void runOnThreads(int threads, const std::function<void()>& work) {
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
}

NibbleTable onLargePages(const NibbleTable& table) {
    constexpr std::size_t kLargePage = std::size_t{2} << 20;
    const std::size_t bytes = table.packed().size();
    const std::size_t rounded = (bytes + kLargePage - 1) / kLargePage * kLargePage;
    if (bytes == 0) return table;
    void* memory = std::aligned_alloc(kLargePage, rounded);
    if (!memory) return table;
    ::madvise(memory, rounded, MADV_HUGEPAGE);  // a hint: without it the copy is as fast as the mapping
    std::memcpy(memory, table.data, bytes);
    NibbleTable copy = table;
    copy.data = static_cast<const std::uint8_t*>(memory);
    copy.storage = std::shared_ptr<const void>(memory, [](const void* p) { std::free(const_cast<void*>(p)); });
    return copy;
}

}  // namespace search
