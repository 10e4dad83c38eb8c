#include "engine/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

// The process's umask, read without changing it (the search may be writing its table cache
// on a worker thread); where /proc is missing, umask() is set and put back at once.
mode_t currentUmask() {
    if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned mask = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, status))
            found = std::sscanf(line, "Umask: %o", &mask) == 1;
        std::fclose(status);
        if (found) return static_cast<mode_t>(mask);
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// The mode the new file gets: that of the file it replaces, else what the umask leaves of
// 0666, as for any file the player creates.
mode_t modeForReplacement(const std::string& path) {
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0) return existing.st_mode & 07777;
    return 0666 & ~currentUmask();
}

bool isTemporaryName(const std::string& name, const std::string& target) {
    if (name.size() != target.size() + 7 || !name.starts_with(target + ".")) return false;
    for (std::size_t i = target.size() + 1; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

}  // namespace

int removeStaleTemporaries(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    const fs::path directory = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string name = target.filename().string();
    const std::time_t now = std::time(nullptr);
    std::error_code ec;
    int removed = 0;
    for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path candidate = it->path();
        struct stat st {};
        // lstat: a symbolic link with our name is not ours to follow.
        if (!isTemporaryName(candidate.filename().string(), name) ||
            ::lstat(candidate.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
            now - st.st_mtime < kStaleTemporarySeconds)
            continue;
        if (::unlink(candidate.c_str()) == 0) ++removed;
    }
    return removed;
}

bool writeFileAtomically(const std::string& path, const std::string& content) {
    const std::string_view whole = content;
    return writeFileAtomically(path, std::span(&whole, 1));
}

bool writeFileAtomically(const std::string& path, std::span<const std::string_view> pieces) {
    removeStaleTemporaries(path);
    std::vector<char> temp(path.begin(), path.end());
    for (char c : std::string(".XXXXXX")) temp.push_back(c);
    temp.push_back('\0');
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    bool ok = true;
    for (std::string_view piece : pieces) {
        const char* data = piece.data();
        std::size_t left = piece.size();
        while (ok && left > 0) {
            const ssize_t n = ::write(fd, data, left);
            if (n < 0) ok = false;
            else data += n, left -= static_cast<std::size_t>(n);
        }
    }
    ok = ok && ::fchmod(fd, modeForReplacement(path)) == 0 && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && std::rename(temp.data(), path.c_str()) == 0;
    if (!ok) ::unlink(temp.data());
    return ok;
}
