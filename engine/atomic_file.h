#pragma once
#include <string>

// Replaces the file at `path` with `content` atomically: writes a temporary file in the
// same directory, flushes it to disk, then renames it over the target. On any failure
// the target is left as it was and the temporary file is removed; returns false. The new
// file keeps the mode of the one it replaces; a new one gets 0666 less the umask.
bool writeFileAtomically(const std::string& path, const std::string& content);
