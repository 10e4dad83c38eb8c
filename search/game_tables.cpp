#include "search/game_tables.h"

#include <sys/stat.h>

#include <cstdio>

#include "search/corner_classes.h"
#include "search/two_phase.h"

namespace search {

namespace {

std::string directoryOf(const TableOptions& options) {
    return options.cacheDirectory.empty() ? tableCacheDirectory() : options.cacheDirectory;
}

bool hasCache(const TableOptions& options) {
    const std::string dir = directoryOf(options);
    return !dir.empty() && dir != "-";
}

// The graphs of the set's tables, in the order the searches build them.
std::vector<TableGraph> setGraphs(TableSet set) {
    switch (set) {
    case TableSet::Small: return {cornerTableGraph(), pairTableGraph(), permOrbitTableGraph(), twistOrbitTableGraph()};
    case TableSet::TwoPhase: return {phase1TableGraph()};
    case TableSet::Full: return {tripleTableGraph(), cornerOrbitClassTableGraph()};
    }
    return {};
}

void tell(const TableOptions& options, const std::string& line) {
    if (options.notice) options.notice(line);
    else std::fprintf(stderr, "%s\n", line.c_str());
}

// loadOrBuildTable for each graph, its notes told line by line. False when cancelled.
bool provideGraphs(const std::vector<TableGraph>& graphs, const TableOptions& options) {
    const std::string dir = directoryOf(options);
    for (const TableGraph& graph : graphs) {
        std::string note;
        NibbleTable nibbles;
        ResidueTable residues;
        if (graph.entryBits == 2 ? !loadOrBuildTable(graph, dir, residues, options.progress, options.cancel, &note)
                                 : !loadOrBuildTable(graph, dir, nibbles, options.progress, options.cancel, &note))
            return false;
        for (std::size_t start = 0; start < note.size();) {
            const std::size_t end = note.find('\n', start);
            const std::string line = note.substr(start, end - start);
            // A missing file is the first start, which the build's progress shows.
            if (!line.ends_with(": missing, rebuilding")) tell(options, line);
            start = end == std::string::npos ? note.size() : end + 1;
        }
    }
    return true;
}

}  // namespace

std::vector<TableSet> tableSetsFor(const SolveOptions& options) {
    if (!hasCache(options.tables)) return {};
    std::vector<TableSet> sets{TableSet::Small};
    if (options.twoPhase) sets.push_back(TableSet::TwoPhase);
    if (options.mode == SolveMode::Proven && options.provenTables == TableLevel::Full) sets.push_back(TableSet::Full);
    return sets;
}

std::vector<TableFile> tableSetFiles(TableSet set) {
    std::vector<TableFile> files;
    for (const TableGraph& graph : setGraphs(set)) files.push_back({graph.name, tablePayloadBytes(tableIdentity(graph))});
    return files;
}

bool tableSetCached(TableSet set, const TableOptions& options) {
    if (!hasCache(options)) return false;
    const std::string dir = directoryOf(options);
    for (const TableFile& file : tableSetFiles(set)) {
        struct stat st {};
        if (::lstat((dir + "/" + file.name + ".table").c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    }
    return true;
}

bool twoPhaseTablesAvailable(const TableOptions& options) {
    return twoPhaseTablesLoaded() || tableSetCached(TableSet::TwoPhase, options);
}

bool provideTableSet(TableSet set, const TableOptions& options) {
    // Each file through loadOrBuildTable first, so that a file the cache cannot take is told
    // (the sets' own loaders keep such a table in memory without a word).
    if (!provideGraphs(setGraphs(set), options)) return false;
    switch (set) {
    case TableSet::Small: return pruningTables(TableLevel::Small, options) != nullptr;
    case TableSet::TwoPhase: return twoPhaseTables(options) != nullptr;
    case TableSet::Full: return true;  // 746 MB: mapped by the proof that needs it
    }
    return false;
}

}  // namespace search
