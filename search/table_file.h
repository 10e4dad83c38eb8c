#pragma once
// Pruning tables on disk: a header (magic, format and layout versions, name, entry count,
// payload size, checksum) and the packed entries. A file that does not match in every field,
// or whose checksum is wrong, is never trusted. Files are replaced atomically, so a reader
// sees either the old file, the new one, or none.
#include <cstdint>
#include <string>
#include <vector>

namespace search {

// Identity of a table's content: a file is accepted only when all of these match.
struct TableIdentity {
    std::string name;           // at most 15 characters
    std::uint32_t layout = 0;   // bumped whenever the coordinates or the packing change
    std::uint64_t entries = 0;  // number of 4-bit entries
};

// 64-bit FNV-1a over the bytes, taken 8 at a time (fast for large payloads).
std::uint64_t tableChecksum(const std::vector<std::uint8_t>& bytes);

// Reads and checks the file; true with `bytes` filled when it is present and sound.
// `why` names the first fault otherwise ("missing", "truncated", "checksum", "version", ...).
bool readTableFile(const std::string& path, const TableIdentity& id, std::vector<std::uint8_t>& bytes,
                   std::string* why = nullptr);

// Writes the table with the game's atomic writer (a temporary file in the same directory,
// flushed, then renamed over `path`); creates the directory. False (target untouched) on
// any failure.
bool writeTableFile(const std::string& path, const TableIdentity& id, const std::vector<std::uint8_t>& bytes);

// The cache directory: $XDG_CACHE_HOME/gyrel, else $HOME/.cache/gyrel; empty when neither is set.
std::string tableCacheDirectory();

}  // namespace search
