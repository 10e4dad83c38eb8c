#pragma once
// A search-table cache of the test process's own, never the player's. It starts as a copy of
// the build's seed of the small tables (tests/search/table_seed.cpp, run once per ctest run
// before the tests that name it), so a process maps them instead of building them again
// (about 7 s a process under ASan). Without the seed (a test program run by hand before any
// ctest run) the cache starts empty and the tables are built, as the game does on first use.
// A test of a build from nothing, its progress or the files written uses a folder of its own
// that starts empty (as test_search_tables' freshDirectory and SolveTool's FIFO test do).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// The build's seed folder for this test program; empty when it has none.
inline std::filesystem::path tableSeedFolder() {
#ifdef GYREL_TEST_TABLE_SEED
    return GYREL_TEST_TABLE_SEED;
#else
    return {};
#endif
}

// Copies the seed's table files into CACHE_HOME/gyrel, the layout of $XDG_CACHE_HOME: copies,
// never links, so a test that truncates or corrupts a file leaves the seed sound.
inline void copyTableSeed(const std::filesystem::path& cacheHome) {
    namespace fs = std::filesystem;
    const fs::path seed = tableSeedFolder();
    std::error_code error;
    if (seed.empty() || !fs::is_directory(seed, error)) return;
    const fs::path cache = cacheHome / "gyrel";
    fs::create_directories(cache);
    for (const fs::directory_entry& entry : fs::directory_iterator(seed))
        if (entry.is_regular_file() && entry.path().extension() == ".table")
            fs::copy_file(entry.path(), cache / entry.path().filename(), fs::copy_options::overwrite_existing);
}

// XDG_CACHE_HOME for the whole process: a fresh directory, seeded, removed at the end.
class TemporaryTableCache : public ::testing::Environment {
public:
    explicit TemporaryTableCache(std::string prefix) : prefix_(std::move(prefix)) {}
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / (prefix_ + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        copyTableSeed(dir_);
        ::setenv("XDG_CACHE_HOME", dir_.c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::string prefix_;
    std::filesystem::path dir_;
};
