/*
 * Works out directories from the environment, the account database and /proc, without creating
 * them or testing that they exist. An empty result means unknown, so a caller must check for it
 * before appending a file name.
 */
#include "shell/store/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {
std::string env(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable and an empty one look the same to the callers, so both move on to the next
    // choice.
    return value ? value : "";
}
}  // namespace

std::string dataDirectory() {
    if (auto dir = env("GYREL_DATA_DIR"); !dir.empty()) return dir;
    if (auto xdg = env("XDG_DATA_HOME"); !xdg.empty()) return xdg + "/gyrel";
    std::string home = env("HOME");
    if (home.empty())
        if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) home = entry->pw_dir;
    // Never a shared directory such as /tmp: anyone could create it first.
    if (home.empty() || home == "/") return "";
    return home + "/.local/share/gyrel";
}

std::string executableDirectory() {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || program.empty()) return "";
    return program.parent_path().string();
}

std::string installedSoundDirectory() {
    const std::string bin = executableDirectory();
    if (bin.empty()) return "";
    // Taking the parent avoids a ".." in the result: /opt/g/bin gives /opt/g/share/gyrel/sounds.
    return (std::filesystem::path(bin).parent_path() / "share" / "gyrel" / "sounds").string();
}
