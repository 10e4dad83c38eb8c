#pragma once
#include <span>
#include <string>
#include <string_view>

// Replaces the file at `path` with `content` atomically: writes a temporary file in the
// same directory, flushes it to disk, then renames it over the target. On any failure
// the target is left as it was and the temporary file is removed; returns false. The new
// file keeps the mode of the one it replaces; a new one gets 0666 less the umask.
// Temporary files of ours older than kStaleTemporarySeconds, left by a killed save, are
// removed first (see removeStaleTemporaries).
bool writeFileAtomically(const std::string& path, const std::string& content);
// The same with the content given as consecutive pieces (a header and a large payload
// need not be copied into one string).
bool writeFileAtomically(const std::string& path, std::span<const std::string_view> pieces);

// A save takes milliseconds; a temporary file this old belongs to no save in progress.
inline constexpr int kStaleTemporarySeconds = 60;

// Removes, in the directory of `path`, every "<name of path>.XXXXXX" (six letters or
// digits, as mkstemp makes them) that is a regular file owned by the player and last
// changed at least kStaleTemporarySeconds ago; returns how many it removed.
int removeStaleTemporaries(const std::string& path);
