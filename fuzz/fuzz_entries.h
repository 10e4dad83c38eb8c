#pragma once
// The checks the fuzz targets run on one input, shared by the libFuzzer targets and by
// the ordinary test that replays every kept input. A broken promise prints what broke on
// stderr and aborts, which both the fuzzer and the test report as a failure.
#include <cstddef>
#include <cstdint>

#include "search/tables.h"

// Reads the input as a saved game and replays it; every move read must have a name in
// the move notation, and undoing every move must bring back the starting position the
// reader took.
int fuzzSavedGame(const std::uint8_t* data, std::size_t size);

// Reads the input as the configuration profile and applies it; the flags must come out
// 0 or 1 and the texts within their limits. Then writes preferences into the same text:
// the reader must read them back and every other setting as before.
int fuzzConfiguration(const std::uint8_t* data, std::size_t size);

// Reads the input as a records file and, with the input also as the player's name, writes
// and reads the records back: what the writer writes, the reader must read unchanged.
int fuzzRecords(const std::uint8_t* data, std::size_t size);

// Reads the input as a statistics file: every line is a solve or counted as damaged, and
// every solve read is written back as the very line it came from.
int fuzzStatistics(const std::uint8_t* data, std::size_t size);

// Reads the input as a statistics file with solve details and as a CSV export: the history
// holds exactly the solves today's reader reads, each written and read back unchanged, and
// its CSV reads back to the same entries; a CSV the import takes exports back to itself.
int fuzzSolveHistory(const std::uint8_t* data, std::size_t size);

// Reads the input as pasted move notation: either every token is a move, each with a name
// that reads back as the same move and that the puzzle plays, or the first bad token is
// named by its number with no move kept, quoted with nothing a terminal would act on.
int fuzzNotation(const std::uint8_t* data, std::size_t size);
// The small table the table-file target reads: one orbit's arrangement wherever the turns
// carry it (2880 entries, a 1.5 KB file); its seed is the file the writer makes of it.
search::TableGraph fuzzTableGraph();

// Writes the input to a file and reads it as that table's cache file: it is accepted
// exactly when it is the header and payload the writer makes of its payload, and then
// mapped as it is; a file holding the true table passes the checks after loading.
int fuzzTableFile(const std::uint8_t* data, std::size_t size);
// Reads the input as a saved jumbling game: a refused text names its line, and a game read
// is written and read back to the same turns and the same position.
int fuzzJumbleGame(const std::uint8_t* data, std::size_t size);
