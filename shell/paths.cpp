/*
 * Reads the environment afresh on each call; a variable set to nothing counts as unset, and
 * without HOME the directory is /tmp/gyrel.
 */
#include "shell/paths.h"

#include <cstdlib>

namespace {
std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}
}  // namespace

std::string dataDirectory() {
    if (auto dir = env("GYREL_DATA_DIR"); !dir.empty()) return dir;
    if (auto xdg = env("XDG_DATA_HOME"); !xdg.empty()) return xdg + "/gyrel";
    if (auto home = env("HOME"); !home.empty()) return home + "/.local/share/gyrel";
    return "/tmp/gyrel";
}
