// Pruning tables: exact distances of the parts, and the cache files behind them: a missing,
// truncated, corrupt or old file is rebuilt, never trusted, and builders racing for one file
// leave a sound file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "search/corner_classes.h"
#include "search/table_file.h"
#include "search/tables.h"
#include "tests/search/search_fixture.h"
#include "tests/support/watchdog.h"

using namespace search;

namespace {

// One orbit's arrangement wherever the turns carry it: 2880 entries, built at once.
TableGraph orbitTableGraph(std::uint32_t layout = 1) {
    TableGraph s;
    s.name = "orbit-test";
    s.layout = layout;
    s.entries = std::uint64_t{kOrbits} * kOrbitArrangements;
    s.goals = {0, 720, 1440, 2160};
    s.neighbours = [&t = moveTables()](std::uint64_t index, std::uint64_t* out) {
        const int orbit = static_cast<int>(index / kOrbitArrangements), rank = static_cast<int>(index % kOrbitArrangements);
        for (int m = 0; m < kHalfTurns; ++m)
            out[m] = std::uint64_t{t.orbitTarget[m][orbit]} * kOrbitArrangements + t.orbitMove[m][orbit][rank];
        return kHalfTurns;
    };
    return s;
}

// A line of entries, each one turn from the next (the other turns repeat those two), and two
// entries that only reach each other: distances far past a nibble's 14, and some never reached.
constexpr std::uint64_t kLineLength = 40, kLineStrays = 2;
TableGraph lineGraph(std::uint32_t layout = 1, std::uint32_t entryBits = 2) {
    TableGraph s;
    s.name = "line-test";
    s.layout = layout;
    s.entryBits = entryBits;
    s.entries = kLineLength + kLineStrays;
    s.goals = {0};
    s.neighbours = [](std::uint64_t i, std::uint64_t* out) {
        for (int m = 0; m < kHalfTurns; ++m) {
            const bool up = m % 2 == 0 ? i + 1 < kLineLength : i == 0;
            out[m] = i >= kLineLength ? kLineLength + ((i - kLineLength) ^ 1) : up ? i + 1 : i - 1;
        }
        return kHalfTurns;
    };
    return s;
}

// The same entries, however each table is held.
bool sameEntries(const NibbleTable& a, const NibbleTable& b) {
    if (a.entries != b.entries) return false;
    for (std::uint64_t i = 0; i < a.entries; ++i)
        if (a.get(i) != b.get(i)) return false;
    return true;
}

// The permission bits of the name itself (a symbolic link is not followed).
unsigned modeOf(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::filesystem::path freshDirectory(const std::string& name) {
    const auto dir = temporaryCache->dir() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

// The process's cache starts with copies of the seed's small tables: damaging one (as the
// tests of damaged files do) leaves the seed as it was.
TEST(SearchTables, CacheStartsWithCopiesOfTheSeedNeverLinks) {
    const std::filesystem::path seed = tableSeedFolder();
    if (seed.empty() || !std::filesystem::is_directory(seed)) GTEST_SKIP() << "no seed of the small tables";
    const TableGraph graph = cornerTableGraph();
    const std::string name = graph.name + ".table";
    const std::string copy = (temporaryCache->dir() / "gyrel" / name).string();
    ASSERT_TRUE(isRegularFile(copy));
    EXPECT_EQ(std::filesystem::hard_link_count(copy), 1u);
    const auto seedSize = std::filesystem::file_size(seed / name);
    std::filesystem::resize_file(copy, 20);
    EXPECT_EQ(std::filesystem::file_size(seed / name), seedSize);
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(readTableFile((seed / name).string(), tableIdentity(graph), bytes));
}

TEST(SearchTables, SmallTablesHoldExactDistancesOfTheirParts) {
    const PruningTables* t = pruningTables(TableLevel::Small);
    ASSERT_NE(t, nullptr);
    // Every entry's neighbours differ from it by at most one, and every entry above zero
    // has a neighbour one closer: the table is the exact distance.
    const std::vector<std::pair<TableGraph, const NibbleTable*>> tables = {
        {cornerTableGraph(), &t->corners},
        {pairTableGraph(), &t->pairs},
        {permOrbitTableGraph(), &t->permOrbit},
        {twistOrbitTableGraph(), &t->twistOrbit},
    };
    for (const auto& [graph, entries] : tables) {
        const NibbleTable& table = *entries;
        ASSERT_EQ(table.entries, graph.entries) << graph.name;
        std::uint64_t out[kHalfTurns], reached = 0;
        for (std::uint64_t i = 0; i < graph.entries; i += 97) {
            const int v = table.get(i);
            if (v == kUnreached) continue;
            ++reached;
            bool closer = v == 0;
            for (int k = 0, n = graph.neighbours(i, out); k < n; ++k) {
                const int w = table.get(out[k]);
                EXPECT_LE(std::abs(w - v), 1) << graph.name << " " << i;
                closer = closer || w == v - 1;
            }
            EXPECT_TRUE(closer) << graph.name << " " << i;
        }
        EXPECT_GT(reached, 0u);
    }
    // A third of the corner twists can be reached: 7! x 3^6 corner positions.
    std::uint64_t corners = 0;
    for (std::uint64_t i = 0; i < t->corners.entries; ++i) corners += t->corners.get(i) != kUnreached;
    EXPECT_EQ(corners, 5040u * 729u);
}

// The builder walks rows; the rows must name the same neighbours as the graph, turn by turn,
// including the turns that carry an orbit to another (and a triple to another triple).
TEST(SearchTables, RowsNameTheSameNeighboursAsTheGraph) {
    for (const TableGraph& graph :
         {cornerTableGraph(), pairTableGraph(), tripleTableGraph(), permOrbitTableGraph(), twistOrbitTableGraph(),
          cornerOrbitClassTableGraph()}) {
        ASSERT_GT(graph.rowLength, 0u) << graph.name;
        ASSERT_EQ(graph.entries % graph.rowLength, 0u) << graph.name;
        RowTurns turns;
        std::uint64_t out[kHalfTurns];
        const std::uint64_t step = graph.entries / 5003 + 1;  // odd steps reach every residue
        for (std::uint64_t i = 3; i < graph.entries; i += step) {
            const std::uint64_t row = i / graph.rowLength, last = i % graph.rowLength;
            graph.rowTurns(row, turns);
            ASSERT_EQ(graph.neighbours(i, out), kHalfTurns);
            for (int m = 0; m < kHalfTurns; ++m)
                ASSERT_EQ(turns.base[m] + turns.lastMove[m][last], out[m]) << graph.name << " entry " << i << " turn " << m;
        }
    }
}

// The row walk gives the table the entry-by-entry search gives.
TEST(SearchTables, BuildByRowsEqualsTheEntryByEntryBuild) {
    const TableGraph byRows = pairTableGraph();
    TableGraph byEntries = byRows;
    byEntries.rowLength = 0;
    byEntries.rowTurns = nullptr;
    NibbleTable rows, entries;
    ASSERT_TRUE(buildTable(byRows, rows, nullptr, nullptr));
    ASSERT_TRUE(buildTable(byEntries, entries, nullptr, nullptr));
    EXPECT_TRUE(sameEntries(rows, entries));
}

// The copy on large pages holds the same entries in memory of its own; an empty table stays
// empty.
TEST(SearchTables, LargePageCopyHoldsTheSameEntries) {
    NibbleTable pairs;
    ASSERT_TRUE(buildTable(pairTableGraph(), pairs, nullptr, nullptr));
    NibbleTable copy = onLargePages(pairs);
    EXPECT_NE(copy.data, pairs.data);
    EXPECT_EQ(copy.entries, pairs.entries);
    EXPECT_TRUE(sameEntries(copy, pairs));
    EXPECT_TRUE(onLargePages(NibbleTable{}).empty());
}

// Residues carry the search past 14 to the end: every distance is recovered by a descent,
// and a turn's residue tells its neighbour's distance.
TEST(SearchTables, ResidueTableHoldsEveryDistancePastANibble) {
    const TableGraph graph = lineGraph();
    ResidueTable table;
    std::vector<std::uint64_t> perDistance;
    ASSERT_TRUE(buildTable(graph, table, nullptr, nullptr, &perDistance));
    EXPECT_EQ(perDistance, std::vector<std::uint64_t>(kLineLength, 1));
    std::string why;
    EXPECT_TRUE(holdsKnownDistances(graph, table, &why)) << why;
    for (std::uint64_t i = 0; i < kLineLength; ++i) {
        EXPECT_EQ(descendedDistance(graph, table, i), static_cast<int>(i));
        if (i + 1 < kLineLength) {
            EXPECT_EQ(residueStep(static_cast<int>(i), table.get(i + 1)), static_cast<int>(i + 1));
            EXPECT_EQ(residueStep(static_cast<int>(i + 1), table.get(i)), static_cast<int>(i));
        }
    }
    for (std::uint64_t i = kLineLength; i < graph.entries; ++i) {
        EXPECT_EQ(table.get(i), kNeverResidue);
        EXPECT_EQ(descendedDistance(graph, table, i), -1);
    }
}

// On the game's graphs that hold the corner permutation (whose parity every turn flips), by
// rows and entry by entry, the residues decode to the nibbles' exact distances (at least 15
// where a nibble says 15), and their neighbours lie one turn apart.
TEST(SearchTables, ResidueTableDecodesToTheNibbleDistances) {
    TableGraph byEntries = cornerTableGraph();
    byEntries.rowLength = 0;
    byEntries.rowTurns = nullptr;
    for (TableGraph graph : {cornerTableGraph(), byEntries, permOrbitTableGraph()}) {
        NibbleTable nibbles;
        ResidueTable residues;
        ASSERT_TRUE(buildTable(graph, nibbles, nullptr, nullptr));
        graph.entryBits = 2;
        ASSERT_TRUE(buildTable(graph, residues, nullptr, nullptr));
        std::string why;
        EXPECT_TRUE(holdsKnownDistances(graph, residues, &why)) << why;
        std::uint64_t out[kHalfTurns];
        for (std::uint64_t i = 0; i < graph.entries; i += 101) {
            const int nibble = nibbles.get(i), exact = descendedDistance(graph, residues, i);
            if (nibble < kUnreached) {
                ASSERT_EQ(exact, nibble) << graph.name << " " << i;
            } else if (exact >= 0) {
                ASSERT_GE(exact, kUnreached) << graph.name << " " << i;
            }
            if (exact < 0) continue;
            for (int k = 0, n = graph.neighbours(i, out); k < n; ++k)
                ASSERT_EQ(std::abs(descendedDistance(graph, residues, out[k]) - exact), 1) << graph.name << " " << i;
        }
    }
}

// A residue table's file written as nibbles (an older layout, or the same layout with other
// packing) is refused and rebuilt, never read as residues.
TEST(SearchTables, NibbleFileOfAResidueTableIsRefusedAndRebuilt) {
    const auto dir = freshDirectory("residues");
    const TableGraph graph = lineGraph(2);
    const std::string path = (dir / "line-test.table").string();
    ResidueTable built;
    ASSERT_TRUE(buildTable(graph, built, nullptr, nullptr));
    const std::vector<std::pair<const char*, TableGraph>> olds = {
        {"old version", lineGraph(1, 4)},
        {"another table", lineGraph(2, 4)},
    };
    for (const auto& [why, old] : olds) {
        NibbleTable nibbles;
        ASSERT_TRUE(buildTable(old, nibbles, nullptr, nullptr));
        ASSERT_TRUE(writeTableFile(path, tableIdentity(old), nibbles.packed()));
        std::string note;
        ResidueTable table;
        ASSERT_TRUE(loadOrBuildTable(graph, dir.string(), table, nullptr, nullptr, &note));
        EXPECT_NE(note.find(why), std::string::npos) << note;
        ASSERT_EQ(table.entries, built.entries);
        EXPECT_TRUE(std::equal(table.packed().begin(), table.packed().end(), built.packed().begin())) << why;
        std::vector<std::uint8_t> reread;
        EXPECT_TRUE(readTableFile(path, tableIdentity(graph), reread)) << why;
        note.clear();
        ASSERT_TRUE(loadOrBuildTable(graph, dir.string(), table, nullptr, nullptr, &note));
        EXPECT_EQ(note, "") << why;  // the rebuilt file is read
    }
}

TEST(SearchTables, SoundFileIsReadBackAndEveryDamagedFileIsRebuilt) {
    const auto dir = freshDirectory("damage");
    const TableGraph graph = orbitTableGraph();
    const std::string path = (dir / "orbit-test.table").string();
    NibbleTable first, built;  // `first` maps the file that is damaged below: compare with `built`
    ASSERT_TRUE(buildTable(graph, built, nullptr, nullptr));
    std::string note;
    ASSERT_TRUE(loadOrBuildTable(graph, dir.string(), first, nullptr, nullptr, &note));
    EXPECT_NE(note.find("missing"), std::string::npos);
    EXPECT_TRUE(sameEntries(first, built));
    ASSERT_TRUE(std::filesystem::exists(path));
    const auto soundSize = std::filesystem::file_size(path);

    struct Damage {
        const char* why;
        std::function<void()> apply;
    };
    const std::vector<Damage> damages = {
        {"truncated", [&] { std::filesystem::resize_file(path, soundSize - 10); }},
        {"truncated", [&] { std::filesystem::resize_file(path, 20); }},
        {"too long", [&] { std::ofstream(path, std::ios::app) << "x"; }},
        {"checksum", [&] {
             std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(static_cast<std::streamoff>(soundSize) - 100);
             f.put('\x5a');
         }},
        {"old version", [&] {
             NibbleTable old;
             ASSERT_TRUE(buildTable(orbitTableGraph(0), old, nullptr, nullptr));
             ASSERT_TRUE(writeTableFile(path, {graph.name, 0, graph.entries}, old.packed()));
         }},
        {"not a table file", [&] { std::ofstream(path, std::ios::trunc) << std::string(soundSize, 'a'); }},
    };
    for (const Damage& d : damages) {
        NibbleTable table;
        ASSERT_TRUE(loadOrBuildTable(graph, dir.string(), table, nullptr, nullptr, &note));  // sound again
        d.apply();
        note.clear();
        ASSERT_TRUE(loadOrBuildTable(graph, dir.string(), table, nullptr, nullptr, &note));
        EXPECT_NE(note.find(d.why), std::string::npos) << note;
        EXPECT_TRUE(sameEntries(table, built)) << d.why;
        std::vector<std::uint8_t> reread;
        EXPECT_TRUE(readTableFile(path, {graph.name, graph.layout, graph.entries}, reread)) << d.why;
        EXPECT_EQ(modeOf(path), 0600u) << d.why;  // the player's alone, whatever the umask
    }
    note.clear();
    NibbleTable again;
    ASSERT_TRUE(loadOrBuildTable(graph, dir.string(), again, nullptr, nullptr, &note));
    EXPECT_EQ(note, "");  // read, not rebuilt
}

TEST(SearchTables, BuildersRacingForOneFileLeaveASoundFile) {
    const auto dir = freshDirectory("race");
    const TableGraph graph = pairTableGraph();
    std::vector<std::thread> builders;
    std::vector<NibbleTable> tables(3);
    for (NibbleTable& t : tables)
        builders.emplace_back([&] { EXPECT_TRUE(loadOrBuildTable(graph, dir.string(), t, nullptr, nullptr)); });
    for (std::thread& b : builders) b.join();
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(readTableFile((dir / "pairs.table").string(), {graph.name, graph.layout, graph.entries}, bytes));
    for (const NibbleTable& t : tables) {
        ASSERT_EQ(t.entries, graph.entries);
        for (std::uint64_t i = 0; i < t.entries; i += 7) ASSERT_EQ(t.get(i), (bytes[i >> 1] >> ((i & 1) * 4)) & 0xF);
    }
    // No temporary file left behind: the table and the stamp of its checked version.
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) files.push_back(entry.path().filename());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"pairs.table", "pairs.table.verified"}));
}

TEST(SearchTables, CancelledBuildStopsAndReportsIt) {
    std::atomic<bool> cancel{true};
    NibbleTable table;
    EXPECT_FALSE(buildTable(pairTableGraph(), table, nullptr, &cancel));
    const auto dir = freshDirectory("cancel");
    EXPECT_FALSE(loadOrBuildTable(pairTableGraph(), dir.string(), table, nullptr, &cancel));
    EXPECT_FALSE(std::filesystem::exists(dir / "pairs.table"));
}

TEST(SearchTables, CacheDirectoryFollowsXdgThenHome) {
    const std::string saved = std::getenv("XDG_CACHE_HOME");
    ::setenv("XDG_CACHE_HOME", "/x/cache", 1);
    EXPECT_EQ(tableCacheDirectory(), "/x/cache/gyrel");
    ::unsetenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    if (home) {
        EXPECT_EQ(tableCacheDirectory(), std::string(home) + "/.cache/gyrel");
    }
    ::setenv("XDG_CACHE_HOME", saved.c_str(), 1);
}

// The warm-up's question: are the small tables' files there? Only their presence counts
// (a damaged file is found out, and rebuilt, when it is loaded); no cache, no tables.
TEST(SearchTables, SmallTablesCachedAsksForEveryFile) {
    const auto dir = freshDirectory("cached");
    TableOptions options;
    options.cacheDirectory = "-";
    EXPECT_FALSE(smallTablesCached(options));
    options.cacheDirectory = dir.string();
    const std::vector<TableGraph> graphs{cornerTableGraph(), pairTableGraph(), permOrbitTableGraph(),
                                         twistOrbitTableGraph()};
    for (const TableGraph& graph : graphs) {
        EXPECT_FALSE(smallTablesCached(options)) << "before " << graph.name;
        std::ofstream(dir / (graph.name + ".table")) << "x";
    }
    EXPECT_TRUE(smallTablesCached(options));
}

// Whatever another program (or another user) left at a table's name, the load neither
// throws nor blocks: the table is built, the note says why, and the name ends up holding a
// sound file of the player's alone, made by renaming our own file over it, never by
// writing through a link. A name that cannot be replaced keeps the table in memory.
TEST(SearchTables, HostileCacheStatesAreRefusedWithAReasonAndNeverTrusted) {
    const TableGraph graph = orbitTableGraph();
    const TableIdentity id{graph.name, graph.layout, graph.entries};
    NibbleTable built;
    ASSERT_TRUE(buildTable(graph, built, nullptr, nullptr));
    const auto elsewhere = freshDirectory("hostile-elsewhere");
    NibbleTable sound;
    ASSERT_TRUE(loadOrBuildTable(graph, elsewhere.string(), sound, nullptr, nullptr));
    const std::string soundFile = (elsewhere / "orbit-test.table").string();
    // A table file whose checksum is right but whose entries are not the distances.
    auto writeEntries = [&](const std::string& path, std::uint8_t fill) {
        const std::vector<std::uint8_t> bytes((graph.entries + 1) / 2, fill);
        ASSERT_TRUE(writeTableFile(path, id, bytes));
    };
    auto oneWrongEntry = [&](const std::string& path) {  // a single turn's entry says 2
        std::vector<std::uint8_t> bytes((graph.entries + 1) / 2);
        for (std::uint64_t i = 0; i < graph.entries; ++i)
            bytes[i >> 1] |= static_cast<std::uint8_t>(built.get(i) << ((i & 1) * 4));
        std::uint64_t out[kHalfTurns];
        graph.neighbours(graph.goals[0], out);
        const std::uint64_t i = out[0];
        bytes[i >> 1] = static_cast<std::uint8_t>((bytes[i >> 1] & ~(0xF << ((i & 1) * 4))) | (2 << ((i & 1) * 4)));
        ASSERT_TRUE(writeTableFile(path, id, bytes));
    };
    struct Hostile {
        const char* what;
        std::function<void(const std::string& path)> plant;
        const char* reason;  // in the note
        bool replaced;       // the name holds a sound table file afterwards
    };
    const std::vector<Hostile> cases = {
        {"fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "not a regular file", true},
        {"link to /dev/zero", [](const std::string& p) { ASSERT_EQ(::symlink("/dev/zero", p.c_str()), 0); },
         "symbolic link", true},
        {"dangling link", [](const std::string& p) { ASSERT_EQ(::symlink((p + ".target").c_str(), p.c_str()), 0); },
         "symbolic link", true},
        {"link loop", [](const std::string& p) { ASSERT_EQ(::symlink(p.c_str(), p.c_str()), 0); }, "symbolic link",
         true},
        {"link to a sound table", [&](const std::string& p) { ASSERT_EQ(::symlink(soundFile.c_str(), p.c_str()), 0); },
         "symbolic link", true},
        {"directory", [](const std::string& p) { ASSERT_TRUE(std::filesystem::create_directory(p)); },
         "not a regular file", false},
        {"all entries 0, checksum right", [&](const std::string& p) { writeEntries(p, 0x00); }, "wrong distances",
         true},
        {"all entries 15, checksum right", [&](const std::string& p) { writeEntries(p, 0xFF); }, "wrong distances",
         true},
        {"one turn's entry 2, checksum right", oneWrongEntry, "wrong distances", true},
    };
    int n = 0;
    for (const Hostile& c : cases) {
        SCOPED_TRACE(c.what);
        const auto dir = freshDirectory("hostile-" + std::to_string(n++));
        const std::string path = (dir / "orbit-test.table").string();
        c.plant(path);
        NibbleTable table;
        std::string note;
        {
            Watchdog watch(std::string("loading a table over a ") + c.what, std::chrono::seconds(30));
            EXPECT_NO_THROW(EXPECT_TRUE(loadOrBuildTable(graph, dir.string(), table, nullptr, nullptr, &note)));
        }
        EXPECT_TRUE(sameEntries(table, built));
        EXPECT_NE(note.find(c.reason), std::string::npos) << note;
        if (c.replaced) {
            EXPECT_TRUE(isRegularFile(path));
            EXPECT_EQ(modeOf(path), 0600u);
            std::vector<std::uint8_t> reread;
            EXPECT_TRUE(readTableFile(path, id, reread));
        } else {
            EXPECT_NE(note.find("kept in memory"), std::string::npos) << note;
        }
        EXPECT_FALSE(std::filesystem::exists(path + ".target"));  // nothing written through a link
    }
    EXPECT_TRUE(isRegularFile("/dev/zero") == false);
    std::vector<std::uint8_t> reread;
    EXPECT_TRUE(readTableFile(soundFile, id, reread));  // the link's target is untouched
}

// A cache that cannot take the file: the table is built once, said once, and kept for the
// rest of the process (no silent rebuild at every use).
TEST(SearchTables, UnwritableCacheBuildsOnceAndSaysSoOnce) {
    const TableGraph graph = orbitTableGraph();
    const auto dir = freshDirectory("unwritable");
    std::filesystem::create_directory(dir / "orbit-test.table");  // the name cannot be replaced
    int builds = 0;
    const BuildProgress counting = [&](const std::string&, double fraction) { builds += fraction >= 1.0; };
    NibbleTable first, second;
    std::string note;
    ASSERT_TRUE(loadOrBuildTable(graph, dir.string(), first, counting, nullptr, &note));
    EXPECT_NE(note.find("kept in memory"), std::string::npos) << note;
    note.clear();
    ASSERT_TRUE(loadOrBuildTable(graph, dir.string(), second, counting, nullptr, &note));
    EXPECT_EQ(note, "");
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(sameEntries(first, second));
}

// Progress runs to the end even when some entries can never be reached (as two thirds of
// the corner twists): the last report is 100 %.
TEST(SearchTables, BuildProgressEndsAtTheWholeTable) {
    TableGraph graph = orbitTableGraph();
    const std::uint64_t reachable = graph.entries;
    graph.entries = 2 * reachable;  // the second half is a copy no goal lies in
    graph.neighbours = [reachable, inner = graph.neighbours](std::uint64_t index, std::uint64_t* out) {
        const std::uint64_t base = index >= reachable ? reachable : 0;
        const int n = inner(index - base, out);
        for (int k = 0; k < n; ++k) out[k] += base;
        return n;
    };
    std::vector<double> fractions;
    NibbleTable table;
    ASSERT_TRUE(buildTable(graph, table, [&](const std::string&, double f) { fractions.push_back(f); }, nullptr));
    ASSERT_FALSE(fractions.empty());
    EXPECT_EQ(fractions.back(), 1.0);
    EXPECT_TRUE(std::is_sorted(fractions.begin(), fractions.end()));
}

// The warm-up's question never throws, whatever the cache directory is: a link loop at a
// table's name, a directory the player cannot read, a path too long for the system.
TEST(SearchTables, SmallTablesCachedNeverThrows) {
    const auto dir = freshDirectory("cached-hostile");
    for (const TableGraph& graph : {cornerTableGraph(), pairTableGraph(), permOrbitTableGraph(), twistOrbitTableGraph()})
        std::ofstream(dir / (graph.name + ".table")) << "x";
    TableOptions options;
    options.cacheDirectory = dir.string();
    const std::string corners = (dir / "corners.table").string();
    std::filesystem::remove(corners);
    ASSERT_EQ(::symlink(corners.c_str(), corners.c_str()), 0);
    EXPECT_NO_THROW(EXPECT_FALSE(smallTablesCached(options)));

    options.cacheDirectory = (dir / std::string(300, 'c')).string();
    EXPECT_NO_THROW(EXPECT_FALSE(smallTablesCached(options)));
    const std::string saved = std::getenv("XDG_CACHE_HOME");
    ::setenv("XDG_CACHE_HOME", (dir / std::string(300, 'x')).c_str(), 1);
    EXPECT_NO_THROW(EXPECT_FALSE(smallTablesCached()));
    ::setenv("XDG_CACHE_HOME", saved.c_str(), 1);

    const auto locked = freshDirectory("cached-locked");
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    options.cacheDirectory = locked.string();
    EXPECT_NO_THROW(EXPECT_FALSE(smallTablesCached(options)));
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
}

// A cache directory the table cannot be read from nor written to: the reason is told, the
// table built and kept in memory. (As root, a directory of mode 000 is still open to us.)
TEST(SearchTables, UnusableCacheDirectoryIsToldAndTheTableKeptInMemory) {
    const TableGraph graph = orbitTableGraph();
    NibbleTable built;
    ASSERT_TRUE(buildTable(graph, built, nullptr, nullptr));
    const auto locked = freshDirectory("unusable-locked");
    struct Case {
        std::string dir;
        const char* reason;
    };
    std::vector<Case> cases = {{(freshDirectory("unusable-long") / std::string(300, 'l')).string(), "too long"}};
    if (::geteuid() != 0) cases.push_back({locked.string(), "Permission denied"});
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir);
        NibbleTable table;
        std::string note;
        EXPECT_NO_THROW(EXPECT_TRUE(loadOrBuildTable(graph, c.dir, table, nullptr, nullptr, &note)));
        EXPECT_TRUE(sameEntries(table, built));
        EXPECT_NE(note.find(c.reason), std::string::npos) << note;
        EXPECT_NE(note.find("kept in memory"), std::string::npos) << note;
    }
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
}

// The checksum is computed once per version of a file: a stamp beside it names the version
// checked (device, inode, size, times); a new file, a change in place or a forged stamp
// that is a link make it be computed again.
TEST(SearchTables, ChecksumIsComputedOncePerFileVersion) {
    const TableGraph graph = orbitTableGraph();
    const TableIdentity id{graph.name, graph.layout, graph.entries};
    NibbleTable built;
    ASSERT_TRUE(buildTable(graph, built, nullptr, nullptr));
    const auto dir = freshDirectory("stamp");
    const std::string path = (dir / "orbit-test.table").string();
    const std::string stamp = path + ".verified";
    auto computed = [&] {
        const TableFileRead read = mapTableFile(path, id, ChecksumCheck::OncePerFileVersion);
        EXPECT_TRUE(read.ok) << read.why;
        return read.checksumComputed;
    };
    ASSERT_TRUE(writeTableFile(path, id, built.packed()));
    EXPECT_EQ(modeOf(stamp), 0600u);
    EXPECT_FALSE(computed());  // the writer's stamp
    ASSERT_TRUE(writeTableFile(path, id, built.packed()));
    EXPECT_FALSE(computed());
    std::filesystem::remove(stamp);
    EXPECT_TRUE(computed());
    EXPECT_FALSE(computed());
    {  // the same bytes written in place: another version
        const auto header = std::filesystem::file_size(path) - built.packed().size();
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(header + 12));
        f.put(static_cast<char>(built.packed()[12]));
    }
    EXPECT_TRUE(computed());
    const std::string saved = stamp + ".saved";
    std::filesystem::rename(stamp, saved);
    ASSERT_EQ(::symlink(saved.c_str(), stamp.c_str()), 0);
    EXPECT_TRUE(computed());  // a stamp is never read through a link
    EXPECT_TRUE(mapTableFile(path, id, ChecksumCheck::Always).checksumComputed);
}
