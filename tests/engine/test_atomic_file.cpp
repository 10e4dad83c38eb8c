#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/atomic_file.h"

namespace fs = std::filesystem;

static std::string slurp(const fs::path& p) {
    std::ostringstream s;
    s << std::ifstream(p).rdbuf();
    return s.str();
}

TEST(AtomicFile, ReplacesContentAndLeavesNoTemporaryFile) {
    const fs::path dir = fs::temp_directory_path() / ("gyrel-atomic-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path target = dir / "gyrel.scores";
    std::ofstream(target) << "old content that is longer\n";
    ASSERT_TRUE(writeFileAtomically(target.string(), "12 guest\n-1 noaccess\n"));
    EXPECT_EQ(slurp(target), "12 guest\n-1 noaccess\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    fs::remove_all(dir);
}

TEST(AtomicFile, FailsWithoutTouchingAnythingInAMissingDirectory) {
    EXPECT_FALSE(writeFileAtomically("/nonexistent-gyrel-dir/gyrel.log", "x"));
}
