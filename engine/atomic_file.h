#pragma once
#include <span>
#include <string>
#include <string_view>

// Replaces the file at `path` with `content` atomically: writes a temporary file in the
// same directory, flushes it to disk, then renames it over the target. On any failure
// the target is left as it was and the temporary file is removed; returns false with errno
// saying why. The new
// file keeps the mode of the one it replaces; a new one gets 0666 less the umask.
// Temporary files of ours older than kStaleTemporarySeconds, left by a killed save, are
// removed first (see removeStaleTemporaries).
bool writeFileAtomically(const std::string& path, const std::string& content);
// The same with the content given as consecutive pieces (a header and a large payload
// need not be copied into one string).
bool writeFileAtomically(const std::string& path, std::span<const std::string_view> pieces);

// Writes `content` to `path` as a new file (0666 less the umask), whole or not at all, and
// never in place of anything that is at `path` by the time it is linked in. Returns 0, else
// the errno of the failure (EEXIST: the name is taken).
int writeNewFileAtomically(const std::string& path, std::string_view content);

// A save takes milliseconds; a temporary file this old belongs to no save in progress.
inline constexpr int kStaleTemporarySeconds = 60;

// Removes, in the directory of `path`, every "<name of path>.XXXXXX" (six letters or
// digits, as mkstemp makes them) that is a regular file owned by the player and last
// changed at least kStaleTemporarySeconds ago; returns how many it removed.
int removeStaleTemporaries(const std::string& path);
