#pragma once
// Reading a file that another user may have planted or replaced: the checks are made on the
// opened descriptor, so the file cannot be swapped between the check and the read.
#include <cstddef>
#include <string>
#include <utility>

// What to accept beyond "a regular file no larger than the limit".
struct FileReadRules {
    bool refuseSymbolicLink = false;  // O_NOFOLLOW on the last component
    bool requireOwnFile = false;      // owned by the effective user
};

// The outcome of readRegularFile: the text when `ok`, else why not. `openError` is the
// errno of a failed open (ENOENT: no such file), 0 once the file was opened.
struct FileRead {
    bool ok = false;
    int openError = 0;
    std::string problem;
    std::string text;
    std::pair<long long, long long> modified{};  // seconds and nanoseconds
    unsigned mode = 0;                           // the file's type and permission bits
};

// Opens `path` without blocking (a FIFO or device never stalls the read) and reads it
// when it is a regular file of at most `maxBytes` bytes that keeps `rules`. `problem`
// is the system's error text, "a symbolic link", "not a regular file", "owned by another
// user" or "too large".
FileRead readRegularFile(const std::string& path, std::size_t maxBytes, FileReadRules rules = {});
