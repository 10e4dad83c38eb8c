/*
 * Reads a whole regular file into memory under a size limit, giving either the full content or a
 * reason with empty text.
 */
#include "engine/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

FileRead readRegularFile(const std::string& path, std::size_t maxBytes, FileReadRules rules) {
    FileRead read;
    // O_NONBLOCK keeps the open from hanging on a FIFO that has no writer.
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (rules.refuseSymbolicLink ? O_NOFOLLOW : 0);
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        read.openError = errno;
        read.problem = errno == ELOOP && rules.refuseSymbolicLink ? "a symbolic link" : std::strerror(errno);
        return read;
    }
    // Checking the open descriptor, not the path, means the answers describe the very file that is
    // read.
    struct stat st {};
    if (::fstat(fd, &st) != 0) read.problem = std::strerror(errno);
    else if (!S_ISREG(st.st_mode)) read.problem = "not a regular file";
    else if (rules.requireOwnFile && st.st_uid != ::geteuid()) read.problem = "owned by another user";
    else if (static_cast<unsigned long long>(st.st_size) > maxBytes) read.problem = "too large";
    char buffer[8192];
    while (read.problem.empty()) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) read.problem = std::strerror(errno);
        if (n <= 0) break;
        read.text.append(buffer, static_cast<std::size_t>(n));
        // The file may grow after fstat, so the limit is tested again; text overshoots it by at
        // most one buffer.
        if (read.text.size() > maxBytes) read.problem = "too large";
    }
    read.modified = {st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
    read.mode = st.st_mode;
    ::close(fd);
    read.ok = read.problem.empty();
    if (!read.ok) read.text.clear();
    return read;
}
