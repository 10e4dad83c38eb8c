/*
 * Stores search tables as a fixed header followed by the raw payload, and maps them back read-only
 * after checking them. Writing goes through a temporary file that is synced and renamed over the
 * target. Reading checks the open file's status and header first, then maps it and compares the
 * payload's checksum. A small stamp file beside the table records the file version whose checksum
 * is known, so that later reads can skip that long pass. Writer and reader share headerFor,
 * checksumStep and stampOf, so a change to one of these affects both sides.
 */
#include "search/table_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "engine/atomic_file.h"
#include "engine/file_read.h"

namespace search {

namespace {

// Exactly eight characters with no terminating zero, so it is copied and compared by size, not as
// a string.
constexpr char kMagic[8] = {'G', 'Y', 'R', 'E', 'L', 'P', 'T', 'B'};
constexpr std::uint32_t kFormatVersion = 1;

#pragma pack(push, 1)
// Packed to 56 bytes, written as it lies in memory and therefore in the machine's own byte order.
// As 56 is a multiple of 8, the payload of a page-aligned mapping starts on an 8-byte boundary.
struct Header {
    char magic[8];
    std::uint32_t format;
    std::uint32_t layout;
    char name[16];
    std::uint64_t entries;
    std::uint64_t payloadBytes;
    std::uint64_t checksum;
};
#pragma pack(pop)

// The checksum pass looks at the cancel flag after each stretch this long.
constexpr std::size_t kChecksumStretch = std::size_t{32} << 20;
// A stamp is one short line; anything longer is not ours.
constexpr std::size_t kStampMaxBytes = 256;
constexpr const char* kStampSuffix = ".verified";
constexpr std::uint64_t kFnvOffset = 1469598103934665603ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

Header headerFor(const TableIdentity& id, std::uint64_t payloadBytes, std::uint64_t checksum) {
    // Zero-filling matters: at most 15 characters of the name are copied, so it stays terminated
    // and its padding is fixed, which lets the reader compare all 16 bytes. Names that differ only
    // after the 15th character look alike here.
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.format = kFormatVersion;
    h.layout = id.layout;
    std::strncpy(h.name, id.name.c_str(), sizeof h.name - 1);
    h.entries = id.entries;
    h.payloadBytes = payloadBytes;
    h.checksum = checksum;
    return h;
}

// FNV-1a continued over `bytes` (whose size is a multiple of 8 except at the very end).
std::uint64_t checksumStep(std::uint64_t hash, std::span<const std::uint8_t> bytes) {
    // Mixes whole 8-byte words, then the leftover bytes singly. 20 bytes are two words and four
    // bytes; cut at 12 they would be a word, four bytes and a word, giving another hash. So every
    // stretch but the last must be a multiple of 8.
    const std::size_t words = bytes.size() / 8;
    for (std::size_t i = 0; i < words; ++i) {
        std::uint64_t w;
        std::memcpy(&w, bytes.data() + i * 8, 8);
        hash = (hash ^ w) * kFnvPrime;
    }
    for (std::size_t i = words * 8; i < bytes.size(); ++i) hash = (hash ^ bytes[i]) * kFnvPrime;
    return hash;
}

// What identifies one version of a file: replaced files get another inode, changed ones
// other times.
std::string stampOf(const struct stat& st, std::uint64_t checksum) {
    char line[kStampMaxBytes];
    std::snprintf(line, sizeof line, "gyrel table stamp 1 %ju %ju %jd %jd %ld %jd %ld %016" PRIx64 "\n",
                  static_cast<std::uintmax_t>(st.st_dev), static_cast<std::uintmax_t>(st.st_ino),
                  static_cast<std::intmax_t>(st.st_size), static_cast<std::intmax_t>(st.st_mtim.tv_sec),
                  st.st_mtim.tv_nsec, static_cast<std::intmax_t>(st.st_ctim.tv_sec), st.st_ctim.tv_nsec, checksum);
    return line;
}

std::string systemReason(int error) { return std::strerror(error); }

// Makes each missing directory of `dir`, mode 0700 (the cache is the player's alone).
bool makeDirectories(const std::string& dir, std::string* why) {
    // Starts at 1 so that a leading slash is not taken for a directory of its own: "/a/b" makes
    // "/a", then "/a/b". Directories that exist already are accepted and keep their mode.
    for (std::size_t at = 1; at <= dir.size(); ++at) {
        if (at != dir.size() && dir[at] != '/') continue;
        const std::string prefix = dir.substr(0, at);
        if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) {
            if (why) *why = systemReason(errno);
            return false;
        }
    }
    return true;
}

// The mapping of a whole file; unmapped when the last holder lets go.
std::shared_ptr<const void> mapWhole(int fd, std::size_t size) {
    // The mapping outlives the descriptor, so callers may close it at once. The deleter keeps the
    // size because munmap needs it. On failure errno is still that of mmap, and callers read it.
    void* at = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (at == MAP_FAILED) return nullptr;
    return std::shared_ptr<const void>(at, [size](const void* p) { ::munmap(const_cast<void*>(p), size); });
}

// Writes `pieces` as a new file of mode 0600 next to `path` and renames it over `path`.
// On success, `mapped` (when given) holds the new file's mapping and `written` its status.
bool writeOwnFile(const std::string& path, std::span<const std::string_view> pieces, std::string* why,
                  std::shared_ptr<const void>* mapped = nullptr, struct stat* written = nullptr) {
    removeStaleTemporaries(path);
    // In the same directory as the target, because a rename replaces a file in one step only
    // within one file system. mkstemp fills in the six X's in place.
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        if (why) *why = systemReason(errno);
        return false;
    }
    // Holds the first failure; the steps below run only while it is 0. It is a copy of errno
    // because close and unlink may change that before the reason is reported.
    int error = 0;
    std::size_t total = 0;
    for (std::string_view piece : pieces) {
        const char* data = piece.data();
        std::size_t left = piece.size();
        total += left;
        // write may take only part of the data or be interrupted by a signal, so the loop goes on
        // from where it stopped.
        while (error == 0 && left > 0) {
            const ssize_t n = ::write(fd, data, left);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) error = errno;
            else data += n, left -= static_cast<std::size_t>(n);
        }
    }
    if (error == 0 && ::fchmod(fd, 0600) != 0) error = errno;
    // Before the rename, so that a crash cannot leave the final name on a file whose data never
    // reached the disk.
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    std::shared_ptr<const void> mapping;
    // Mapped through the descriptor, not by name, so the caller gets the bytes just written even
    // if another process replaces the path meanwhile.
    if (error == 0 && mapped && !(mapping = mapWhole(fd, total))) error = errno;
    if (error == 0 && std::rename(temp.c_str(), path.c_str()) != 0) error = errno;
    // Taken after the rename, which may change the file's ctime; a stamp made from an earlier
    // status would then not match.
    if (error == 0 && written && ::fstat(fd, written) != 0) error = errno;
    ::close(fd);
    if (error != 0) {
        ::unlink(temp.c_str());
        if (why) *why = systemReason(error);
        return false;
    }
    if (mapped) *mapped = std::move(mapping);
    return true;
}

// True when the stamp beside `path` names exactly this file version and checksum.
bool stampMatches(const std::string& path, const struct stat& st, std::uint64_t checksum) {
    // The stamp is not parsed: the expected line is built afresh and compared whole, so a
    // difference in any field counts as no match and costs only a checksum pass.
    const FileRead stamp = readRegularFile(path + kStampSuffix, kStampMaxBytes, {true, true});
    return stamp.ok && stamp.text == stampOf(st, checksum);
}

void recordStamp(const std::string& path, const struct stat& st, std::uint64_t checksum) {
    const std::string line = stampOf(st, checksum);
    const std::string_view piece = line;
    writeOwnFile(path + kStampSuffix, std::span(&piece, 1), nullptr);  // without it, only time is lost
}

}  // namespace

std::uint64_t tableChecksum(std::span<const std::uint8_t> bytes) { return checksumStep(kFnvOffset, bytes); }

std::string tableFileHeader(const TableIdentity& id, std::span<const std::uint8_t> payload) {
    const Header h = headerFor(id, payload.size(), tableChecksum(payload));
    // Built with an explicit length because the header contains zero bytes.
    return {reinterpret_cast<const char*>(&h), sizeof h};
}

TableFileRead mapTableFile(const std::string& path, const TableIdentity& id, ChecksumCheck check,
                           const std::atomic<bool>* cancel) {
    TableFileRead read;
    // O_NONBLOCK keeps the open from hanging on a pipe without a writer, and O_NOFOLLOW makes a
    // symbolic link fail with ELOOP. All later checks use this descriptor, so the file examined is
    // the one mapped.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        read.why = errno == ENOENT ? "missing" : errno == ELOOP ? "a symbolic link (not followed)" : systemReason(errno);
        return read;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    const std::uint64_t payloadBytes = tablePayloadBytes(id);
    struct stat st {};
    Header h{};
    if (::fstat(fd, &st) != 0) {
        read.why = systemReason(errno);
        return read;
    }
    // The order matters: the size is tested before the header is read, and the header before its
    // fields are trusted to name a table. The length must fit exactly: a payload of 1000 bytes
    // needs a file of 1056.
    if (!S_ISREG(st.st_mode)) read.why = "not a regular file";
    else if (st.st_uid != ::geteuid()) read.why = "owned by another user";
    else if (static_cast<std::uint64_t>(st.st_size) < sizeof h) read.why = "truncated";
    else if (::pread(fd, &h, sizeof h, 0) != static_cast<ssize_t>(sizeof h)) read.why = "truncated";
    else if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0) read.why = "not a table file";
    else if (h.format != kFormatVersion || h.layout != id.layout) read.why = "old version";
    else if (const Header expected = headerFor(id, payloadBytes, 0);
             std::memcmp(h.name, expected.name, sizeof h.name) != 0 || h.entries != id.entries ||
             h.payloadBytes != payloadBytes)
        read.why = "another table";
    else if (static_cast<std::uint64_t>(st.st_size) < sizeof h + payloadBytes) read.why = "truncated";
    else if (static_cast<std::uint64_t>(st.st_size) > sizeof h + payloadBytes) read.why = "too long";
    if (!read.why.empty()) return read;

    // The length was checked above because touching a mapped page that lies wholly beyond the end
    // of the file raises SIGBUS.
    const std::size_t size = sizeof h + payloadBytes;
    std::shared_ptr<const void> mapping = mapWhole(fd, size);
    if (!mapping) {
        read.why = systemReason(errno);
        return read;
    }
    const std::span<const std::uint8_t> payload(static_cast<const std::uint8_t*>(mapping.get()) + sizeof h,
                                                payloadBytes);
    // A stamp is consulted only when the caller does not ask for the full check. It has to agree
    // with the checksum in the header as well as with the file's status.
    if (check == ChecksumCheck::Always || !stampMatches(path, st, h.checksum)) {
        std::uint64_t hash = kFnvOffset;
        // The flag is read before each stretch, the first included. A payload of 70 MiB is hashed
        // in stretches of 32, 32 and 6.
        for (std::size_t at = 0; at < payload.size(); at += kChecksumStretch) {
            if (cancel && cancel->load(std::memory_order_relaxed)) {
                read.why = "cancelled";
                return read;
            }
            hash = checksumStep(hash, payload.subspan(at, std::min(kChecksumStretch, payload.size() - at)));
        }
        if (hash != h.checksum) {
            read.why = "checksum";
            return read;
        }
        read.checksumComputed = true;
        // Uses the status taken before hashing: if the file is changed during the pass, its newer
        // times no longer match the stamp. A read with ChecksumCheck::Always leaves the stamp
        // alone.
        if (check == ChecksumCheck::OncePerFileVersion) recordStamp(path, st, h.checksum);
    }
    read.ok = true;
    // The payload points into the mapping, so the shared owner travels with it and keeps the
    // memory valid.
    read.payload = {std::move(mapping), payload.data(), payload.size()};
    return read;
}

bool readTableFile(const std::string& path, const TableIdentity& id, std::vector<std::uint8_t>& bytes,
                   std::string* why) {
    const TableFileRead read = mapTableFile(path, id);
    if (why) *why = read.why;
    // Runs after a failed read too, so earlier contents of `bytes` do not survive; callers must go
    // by the result.
    bytes.assign(read.payload.data, read.payload.data + read.payload.size);
    return read.ok;
}

bool writeTableFile(const std::string& path, const TableIdentity& id, std::span<const std::uint8_t> bytes,
                    std::string* why, TablePayload* mapped) {
    // A bare file name, or one directly under the root, has no directory to make.
    const std::size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0 && !makeDirectories(path.substr(0, slash), why)) return false;
    const std::uint64_t checksum = tableChecksum(bytes);
    // The header records the size of `bytes` as given. It must equal tablePayloadBytes(id), or
    // mapTableFile will refuse the file as another table.
    const Header h = headerFor(id, bytes.size(), checksum);
    const std::string_view header(reinterpret_cast<const char*>(&h), sizeof h);
    // Two views written one after the other, so a large payload is not copied just to put the
    // header in front.
    const std::array<std::string_view, 2> pieces{
        header, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())};
    std::shared_ptr<const void> mapping;
    struct stat written {};
    if (!writeOwnFile(path, pieces, why, mapped ? &mapping : nullptr, &written)) return false;
    // The checksum was computed from the bytes just written, so the first later read can already
    // skip the pass. The stamp comes last because it needs the finished file's inode and times.
    recordStamp(path, written, checksum);
    if (mapped)
        *mapped = {mapping, static_cast<const std::uint8_t*>(mapping.get()) + header.size(), bytes.size()};
    return true;
}

// A variable set to nothing counts as unset. The result is empty when neither names a place, and
// no directory is made here: writeTableFile does that.
std::string tableCacheDirectory() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/gyrel";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.cache/gyrel";
    return {};
}

}  // namespace search
