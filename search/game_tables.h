#pragma once
// The game's search tables as sets that are built together, for a builder that has them
// ready before a search asks for them (the game builds them in the background after it
// starts). Each set is mapped or built through the same path the searches take
// (loadOrBuildTable, pruningTables, twoPhaseTables), so the files are the same.
#include <cstdint>
#include <string>
#include <vector>

#include "search/shortest.h"
#include "search/tables.h"

namespace search {

enum class TableSet {
    Small,     // corners, pairs and the two corner x orbit tables: every search starts with them
    TwoPhase,  // the fast mode's two-phase tables (SolveOptions::twoPhase)
    Full,      // the orbit triples and the corner class table, for proofs
};

// One cache file of a set: its name (the file is NAME.table) and its size on disk.
struct TableFile {
    std::string name;
    std::uint64_t bytes = 0;
};

// The sets a search with `options` may load or build, in the order a builder should make
// them (the small set first: it answers hints): the small set, the two-phase tables when
// the options use them, the triples for a proof on the full tables. None without a cache
// directory ("-", or no HOME): such a search keeps its tables in memory only.
std::vector<TableSet> tableSetsFor(const SolveOptions& options);

// The files of a set, in the order they are built.
std::vector<TableFile> tableSetFiles(TableSet set);

// True when every file of the set is a regular file in the options' cache directory (whether
// each is sound is checked when it is loaded); false for "-". Never throws.
bool tableSetCached(TableSet set, const TableOptions& options = {});

// True when twoPhaseTables would return at once or after a load, never a build: the tables
// are loaded, or their set is cached (tableSetCached). False for "-", no cache at all.
bool twoPhaseTablesAvailable(const TableOptions& options = {});

// Maps or builds every table of the set as a search would, writing the missing or unsound
// files: the small set is then held for the process (pruningTables), and so are the two-phase
// tables; the triples are only written (a proof maps them when it starts). Progress, cancel
// and notices (files rebuilt or not written) go through the options. False when cancelled.
bool provideTableSet(TableSet set, const TableOptions& options);

}  // namespace search
