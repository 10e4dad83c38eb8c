// Every kept fuzz input, fed to the entry function of its target: the seed corpora in
// fuzz/corpus/<target>/ and every input that once failed in fuzz/regressions/<target>/.
// A broken promise aborts this test as it would abort the fuzzer.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_entries.h"

namespace fs = std::filesystem;

namespace {

struct Target {
    const char* name;
    int (*entry)(const std::uint8_t*, std::size_t);
};

constexpr Target kTargets[] = {
    {"saved_game", fuzzSavedGame},
    {"configuration", fuzzConfiguration},
    {"records", fuzzRecords},
    {"statistics", fuzzStatistics},
    {"solve_history", fuzzSolveHistory},
    {"notation", fuzzNotation},
    {"table_file", fuzzTableFile},
    {"jumble_file", fuzzJumbleGame},
};

std::vector<fs::path> inputsIn(const fs::path& dir) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file()) files.push_back(it->path());
    return files;
}

int feedAll(const Target& target, const char* kind) {
    int fed = 0;
    for (const fs::path& file : inputsIn(fs::path(GYREL_FUZZ_DIR) / kind / target.name)) {
        SCOPED_TRACE(file.string());
        std::ifstream in(file, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        target.entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        ++fed;
    }
    return fed;
}

TEST(FuzzInputs, EverySeedPassesItsChecks) {
    for (const Target& t : kTargets) EXPECT_GT(feedAll(t, "corpus"), 0) << "no seeds for " << t.name;
}

TEST(FuzzInputs, EveryInputThatOnceFailedNowPasses) {
    for (const Target& t : kTargets) feedAll(t, "regressions");
}

}  // namespace
