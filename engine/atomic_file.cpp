#include "engine/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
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

namespace {

// Writes `pieces` into a new temporary file beside `path` with `mode`, flushed to disk;
// its name goes to `temp`. Returns 0, else the errno of the failure (the file removed).
int writeTemporary(const std::string& path, std::span<const std::string_view> pieces, mode_t mode,
                   std::vector<char>& temp) {
    removeStaleTemporaries(path);
    temp.assign(path.begin(), path.end());
    for (char c : std::string(".XXXXXX")) temp.push_back(c);
    temp.push_back('\0');
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return errno;
    int error = 0;
    for (std::string_view piece : pieces) {
        const char* data = piece.data();
        std::size_t left = piece.size();
        while (error == 0 && left > 0) {
            const ssize_t n = ::write(fd, data, left);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) error = errno;
            else data += n, left -= static_cast<std::size_t>(n);
        }
    }
    if (error == 0 && ::fchmod(fd, mode) != 0) error = errno;
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) ::unlink(temp.data());
    return error;
}

}  // namespace

bool writeFileAtomically(const std::string& path, std::span<const std::string_view> pieces) {
    std::vector<char> temp;
    int error = writeTemporary(path, pieces, modeForReplacement(path), temp);
    if (error == 0 && std::rename(temp.data(), path.c_str()) != 0) {
        error = errno;
        ::unlink(temp.data());
    }
    errno = error;
    return error == 0;
}

int writeNewFileAtomically(const std::string& path, std::string_view content) {
    std::vector<char> temp;
    int error = writeTemporary(path, std::span(&content, 1), 0666 & ~currentUmask(), temp);
    if (error != 0) return error;
    // Both take the name only while it is free: whatever appeared there meanwhile stays.
    // Where the file system cannot rename so, a hard link does the same.
    if (::renameat2(AT_FDCWD, temp.data(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) return 0;
    error = errno;
    if (error == EINVAL || error == ENOSYS) error = ::link(temp.data(), path.c_str()) == 0 ? 0 : errno;
    ::unlink(temp.data());
    return error;
}
