// Usage: table_seed FOLDER
// Builds the small search tables into FOLDER (as the game writes NAME.table in its cache), for
// the tests' caches to start from copies (tests/support/table_cache.h). Run before those tests
// as ctest's fixture; a sound folder is only checked. The folder is emptied first when this
// program was built after the tables in it were written: the tests then never read tables an
// older build's builder made, even in a folder reused from build to build.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "search/game_tables.h"

namespace {

namespace fs = std::filesystem;

// This program's file, by size and time of writing: it changes with every build of the search
// library (linked in statically).
std::string programIdentity() {
    const fs::path self = fs::read_symlink("/proc/self/exe");
    std::ostringstream out;
    out << fs::file_size(self) << ' ' << fs::last_write_time(self).time_since_epoch().count() << '\n';
    return out.str();
}

std::string slurp(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: table_seed FOLDER\n");
        return 2;
    }
    const fs::path folder = argv[1];
    const fs::path builtBy = folder / "built-by";
    const std::string identity = programIdentity();
    if (slurp(builtBy) != identity) fs::remove_all(folder);
    fs::create_directories(folder);
    search::TableOptions options;
    options.cacheDirectory = folder.string();
    if (!search::provideTableSet(search::TableSet::Small, options) ||
        !search::tableSetCached(search::TableSet::Small, options)) {
        std::fprintf(stderr, "table_seed: the small tables could not be written to %s\n", folder.c_str());
        return 1;
    }
    std::ofstream(builtBy) << identity;
    return 0;
}
