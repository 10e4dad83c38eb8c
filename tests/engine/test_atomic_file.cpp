/*
 * Runs writeFileAtomically on real files and checks what is left on disk: content, directory
 * entries and permission bits. The tests that write use a directory named after the process id, so
 * parallel runs don't collide, and clear it before and after use. The mode test runs one target
 * file through a table of starting modes and umasks.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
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
    // The one entry is the target itself; a leftover temporary file would make the distance 2.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    fs::remove_all(dir);
}

TEST(AtomicFile, FailsWithoutTouchingAnythingInAMissingDirectory) {
    EXPECT_FALSE(writeFileAtomically("/nonexistent-gyrel-dir/gyrel.log", "x"));
}

TEST(AtomicFile, KeepsTheReplacedFilesModeAndHonoursTheUmaskForANewOne) {
    const fs::path dir = fs::temp_directory_path() / ("gyrel-atomic-mode-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const auto modeOf = [](const fs::path& p) {
        struct stat st {};
        return ::stat(p.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0u;
    };
    struct Case {
        const char* name;
        mode_t existing;  // 0: no file yet
        mode_t umask;
        mode_t expected;
    };
    const Case cases[] = {
        {"private file stays private", 0600, 022, 0600},
        {"group-writable file stays so", 0664, 022, 0664},
        {"read-only file stays read-only", 0444, 022, 0444},
        {"new file, umask 022", 0, 022, 0644},
        {"new file, umask 077", 0, 077, 0600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path target = dir / "gyrel.log";
        fs::remove(target);
        if (c.existing != 0) {
            std::ofstream(target) << "old\n";
            // An explicit chmod, because the mode ofstream creates the file with depends on the
            // umask of whoever runs the tests.
            ASSERT_EQ(::chmod(target.c_str(), c.existing), 0);
        }
        // The umask belongs to the whole process, so it is put back before the ASSERT below, which
        // may leave the test early.
        const mode_t saved = ::umask(c.umask);
        const bool written = writeFileAtomically(target.string(), "new\n");
        ::umask(saved);
        ASSERT_TRUE(written);
        EXPECT_EQ(slurp(target), "new\n");
        EXPECT_EQ(modeOf(target), c.expected);
    }
    fs::remove_all(dir);
}
