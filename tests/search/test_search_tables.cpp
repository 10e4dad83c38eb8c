// Pruning tables: exact distances of the parts, and the cache files behind them: a missing,
// truncated, corrupt or old file is rebuilt, never trusted, and builders racing for one file
// leave a sound file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "search/table_file.h"
#include "search/tables.h"
#include "tests/search/search_fixture.h"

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

std::filesystem::path freshDirectory(const char* name) {
    const auto dir = temporaryCache->dir() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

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

TEST(SearchTables, SoundFileIsReadBackAndEveryDamagedFileIsRebuilt) {
    const auto dir = freshDirectory("damage");
    const TableGraph graph = orbitTableGraph();
    const std::string path = (dir / "orbit-test.table").string();
    NibbleTable built;
    std::string note;
    ASSERT_TRUE(loadOrBuildTable(graph, dir.string(), built, nullptr, nullptr, &note));
    EXPECT_NE(note.find("missing"), std::string::npos);
    ASSERT_TRUE(std::filesystem::exists(path));
    const auto soundSize = std::filesystem::file_size(path);

    struct Damage {
        const char* why;
        std::function<void()> apply;
    };
    const std::vector<Damage> damages = {
        {"truncated", [&] { std::filesystem::resize_file(path, soundSize - 10); }},
        {"truncated", [&] { std::filesystem::resize_file(path, 20); }},
        {"truncated", [&] { std::ofstream(path, std::ios::app) << "x"; }},
        {"checksum", [&] {
             std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(static_cast<std::streamoff>(soundSize) - 100);
             f.put('\x5a');
         }},
        {"old version", [&] {
             NibbleTable old;
             ASSERT_TRUE(buildTable(orbitTableGraph(0), old, nullptr, nullptr));
             ASSERT_TRUE(writeTableFile(path, {graph.name, 0, graph.entries}, old.bytes));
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
        EXPECT_EQ(table.bytes, built.bytes) << d.why;
        std::vector<std::uint8_t> reread;
        EXPECT_TRUE(readTableFile(path, {graph.name, graph.layout, graph.entries}, reread)) << d.why;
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
    for (const NibbleTable& t : tables) EXPECT_EQ(t.bytes, bytes);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) ++files, (void)entry;
    EXPECT_EQ(files, 1);  // no temporary file left behind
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
