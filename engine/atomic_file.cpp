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
    removeStaleTemporaries(path);
    std::vector<char> temp(path.begin(), path.end());
    for (char c : std::string(".XXXXXX")) temp.push_back(c);
    temp.push_back('\0');
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    const char* data = content.data();
    std::size_t left = content.size();
    bool ok = true;
    while (ok && left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) ok = false;
        else data += n, left -= static_cast<std::size_t>(n);
    }
    // Files the game writes are ordinary user files, readable by others as before.
    ok = ok && ::fchmod(fd, 0644) == 0 && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && std::rename(temp.data(), path.c_str()) == 0;
    if (!ok) ::unlink(temp.data());
    return ok;
}
