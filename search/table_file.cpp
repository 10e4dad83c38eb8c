#include "search/table_file.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "engine/atomic_file.h"

namespace search {

namespace {

constexpr char kMagic[8] = {'G', 'Y', 'R', 'E', 'L', 'P', 'T', 'B'};
constexpr std::uint32_t kFormatVersion = 1;

#pragma pack(push, 1)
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

Header headerFor(const TableIdentity& id, std::uint64_t payloadBytes, std::uint64_t checksum) {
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

}  // namespace

std::uint64_t tableChecksum(const std::vector<std::uint8_t>& bytes) {
    std::uint64_t hash = 1469598103934665603ull;
    const std::size_t words = bytes.size() / 8;
    for (std::size_t i = 0; i < words; ++i) {
        std::uint64_t w;
        std::memcpy(&w, bytes.data() + i * 8, 8);
        hash = (hash ^ w) * 1099511628211ull;
    }
    for (std::size_t i = words * 8; i < bytes.size(); ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

bool readTableFile(const std::string& path, const TableIdentity& id, std::vector<std::uint8_t>& bytes,
                   std::string* why) {
    auto fail = [&](const char* reason) {
        if (why) *why = reason;
        bytes.clear();
        bytes.shrink_to_fit();
        return false;
    };
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("missing");
    Header h{};
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return fail("truncated");
    const std::uint64_t expectedBytes = (id.entries + 1) / 2;
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0) return fail("not a table file");
    if (h.format != kFormatVersion || h.layout != id.layout) return fail("old version");
    const Header expected = headerFor(id, expectedBytes, 0);
    if (std::memcmp(h.name, expected.name, sizeof h.name) != 0 || h.entries != id.entries ||
        h.payloadBytes != expectedBytes)
        return fail("another table");
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size != sizeof h + expectedBytes) return fail("truncated");
    bytes.resize(expectedBytes);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(expectedBytes)))
        return fail("truncated");
    if (tableChecksum(bytes) != h.checksum) return fail("checksum");
    return true;
}

bool writeTableFile(const std::string& path, const TableIdentity& id, const std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    const std::filesystem::path target(path);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    const Header h = headerFor(id, bytes.size(), tableChecksum(bytes));
    const std::array<std::string_view, 2> pieces{
        std::string_view(reinterpret_cast<const char*>(&h), sizeof h),
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())};
    return writeFileAtomically(path, pieces);
}

std::string tableCacheDirectory() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/gyrel";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.cache/gyrel";
    return {};
}

}  // namespace search
