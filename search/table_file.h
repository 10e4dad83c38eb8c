#pragma once
// Pruning tables on disk: a header (magic, format and layout versions, name, entry count,
// payload size, checksum) and the packed entries. A file that does not match in every field,
// or whose checksum is wrong, is never trusted. Files are read through a descriptor opened
// without following a link or blocking, checked on that descriptor (a regular file of the
// player's, exactly the header's and the payload's size) and mapped read-only; they are
// replaced atomically with mode 0600, so a reader sees either the old file, the new one, or none.
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace search {

// Identity of a table's content: a file is accepted only when all of these match.
struct TableIdentity {
    std::string name;           // at most 15 characters
    std::uint32_t layout = 0;   // bumped whenever the coordinates or the packing change
    std::uint64_t entries = 0;  // number of entries
    std::uint32_t entryBits = 4;  // bits an entry: 4 (nibbles) or 2 (residues)
};

// The payload's size: the entries packed `entryBits` to an entry.
inline std::uint64_t tablePayloadBytes(const TableIdentity& id) { return (id.entries * id.entryBits + 7) / 8; }

// A table's packed entries in memory: a read-only mapping of its file, or bytes built in
// this process. `storage` keeps `data` valid; copies share it.
struct TablePayload {
    std::shared_ptr<const void> storage;
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
};

// How much of a file's payload is checked before it is used.
enum class ChecksumCheck {
    Always,              // the whole payload, at every read
    OncePerFileVersion,  // once; then trusted while the file's stamp (device, inode, size,
                         // change times, checksum), kept beside it, still matches
};

// The outcome of mapTableFile.
struct TableFileRead {
    bool ok = false;
    std::string why;                // the first fault when not ok ("missing", "a symbolic link",
                                    // "not a regular file", "truncated", "checksum", "cancelled", ...)
    TablePayload payload;           // when ok
    bool checksumComputed = false;  // the checksum was computed now (not trusted from the stamp)
};

// 64-bit FNV-1a over the bytes, taken 8 at a time (fast for large payloads).
std::uint64_t tableChecksum(std::span<const std::uint8_t> bytes);

// The header a sound file of this table and payload starts with (the payload follows it).
std::string tableFileHeader(const TableIdentity& id, std::span<const std::uint8_t> payload);

// Opens, checks and maps the file; never blocks on a FIFO or device, never follows a link at
// `path`, never throws. `cancel` stops a checksum pass (why = "cancelled").
TableFileRead mapTableFile(const std::string& path, const TableIdentity& id,
                           ChecksumCheck check = ChecksumCheck::Always, const std::atomic<bool>* cancel = nullptr);

// The same, with the payload copied into `bytes` (for tools and tests).
bool readTableFile(const std::string& path, const TableIdentity& id, std::vector<std::uint8_t>& bytes,
                   std::string* why = nullptr);

// Writes the table as a new file of mode 0600 in the same directory (made, mode 0700, when
// missing), flushed, then renamed over `path`: whatever is at `path` (a link too) is replaced,
// never written through. Records the file's stamp. On success `mapped`, when given, receives
// the written file's mapping. False with the system's reason in `why` on any failure; the
// target is then untouched.
bool writeTableFile(const std::string& path, const TableIdentity& id, std::span<const std::uint8_t> bytes,
                    std::string* why = nullptr, TablePayload* mapped = nullptr);

// The cache directory: $XDG_CACHE_HOME/gyrel, else $HOME/.cache/gyrel; empty when neither is set.
std::string tableCacheDirectory();

}  // namespace search
