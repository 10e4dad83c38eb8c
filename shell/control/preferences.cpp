#include "shell/control/preferences.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/atomic_file.h"
#include "engine/controls.h"
#include "engine/file_read.h"
#include "engine/puzzle.h"
#include "engine/puzzle_view.h"
#include "engine/text.h"
#include "platform/window_system.h"
#include "shell/store/configuration.h"
#include "shell/store/ini_file.h"
#include "shell/play/message_queue.h"
#include "shell/store/records.h"
#include "shell/present/status_line.h"
#include "shell/control/window_procedure.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSection = "setup";

std::array<Colour, kFaces> defaultFaceColours() {
    Settings factory;
    applyDefaultSettings(factory);
    return factory.faceColor;
}

std::string colourText(Colour c) {
    return std::to_string(redOf(c)) + " " + std::to_string(greenOf(c)) + " " + std::to_string(blueOf(c));
}

bool isIniBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The reader trims blanks and takes off one pair of matching quotes: a value that would
// lose something that way is written inside double quotes.
std::string quotedIfNeeded(const std::string& value) {
    if (value.empty()) return value;
    const bool blankAtEnds = isIniBlank(value.front()) || isIniBlank(value.back());
    const bool quotedAlready = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                               value.back() == value.front();
    return blankAtEnds || quotedAlready ? '"' + value + '"' : value;
}

// One key the dialog owns, with its new value; `addWhenMissing` false for a face colour
// the palette already gives.
struct KeyValue {
    std::string key;
    std::string value;
    bool addWhenMissing = true;
    bool written = false;
};

// The preset sharing the most colours with `colours` (the first of equals): as the
// palette it leaves the fewest face colours to write.
const ColourPreset& nearestPreset(const std::array<Colour, kFaces>& colours) {
    const auto shared = [&](const ColourPreset& preset) {
        int n = 0;
        for (int i = 0; i < kFaces; ++i) n += preset.colours[i] == colours[i];
        return n;
    };
    const auto presets = colourPresets();
    return *std::max_element(presets.begin(), presets.end(),
                             [&](const ColourPreset& a, const ColourPreset& b) { return shared(a) < shared(b); });
}

// The dialog's keys in the order the README lists them.
std::vector<KeyValue> keyValues(const Preferences& prefs) {
    const ColourPreset& base = nearestPreset(prefs.faceColours);
    std::vector<KeyValue> keys = {
        {"orient", prefs.orient ? "1" : "0"},
        {"dim", std::to_string(rendererNumber(prefs.renderer))},
        {"view", std::to_string(prefs.view)},
        {"mono", prefs.mono ? "1" : "0"},
        {"palette", std::string(base.palette)},
    };
    for (int i = 0; i < kFaces; ++i)
        keys.push_back({"faceColor" + std::to_string(i), colourText(prefs.faceColours[i]),
                        prefs.faceColours[i] != base.colours[i]});
    keys.push_back({"delay", std::to_string(prefs.delay)});
    keys.push_back({"sound", prefs.sound ? "1" : "0"});
    keys.push_back({"userName", quotedIfNeeded(prefs.userName)});
    // On by default: a file that never named it is left without it unless it is turned off.
    keys.push_back({"backgroundTables", prefs.backgroundTables ? "1" : "0", !prefs.backgroundTables});
    return keys;
}

// The line `line` (without '\n') with its value replaced by `value`: the key, the '=' and
// the blanks after it stay, and so does a carriage return at the end.
std::string withValue(std::string_view line, std::size_t valueStart, const std::string& value) {
    std::size_t start = valueStart;
    while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
    std::string out(line.substr(0, start));
    out += value;
    if (line.ends_with('\r')) out += '\r';
    return out;
}

}  // namespace

std::span<const ColourPreset> colourPresets() {
    static const std::array<ColourPreset, 2> presets{{
        {"Default", "default", defaultFaceColours()},
        {"Colour-blind safe", "colourblind", colourBlindFaceColours()},
    }};
    return presets;
}

const ColourPreset* matchingPreset(const std::array<Colour, kFaces>& colours) {
    for (const ColourPreset& preset : colourPresets())
        if (preset.colours == colours) return &preset;
    return nullptr;
}

Preferences currentPreferences(const Settings& s) {
    Preferences prefs;
    prefs.userName = s.userName;
    prefs.renderer = s.renderer;
    prefs.view = s.view;
    prefs.faceColours = s.faceColor;
    prefs.mono = s.mono != 0;
    prefs.orient = s.orient != 0;
    prefs.sound = s.sound != 0;
    prefs.delay = std::clamp(s.delay, 0, kDelayMax);
    prefs.backgroundTables = s.backgroundTables != 0;
    return prefs;
}

Preferences sanitized(Preferences prefs) {
    std::erase_if(prefs.userName, [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
    prefs.userName = cutText(prefs.userName, kSettingTextMax);
    prefs.delay = std::clamp(prefs.delay, 0, kDelayMax);
    return prefs;
}

std::string updateIniText(std::string_view oldText, const Preferences& prefs) {
    std::vector<KeyValue> keys = keyValues(prefs);
    const std::size_t firstBreak = oldText.find('\n');
    const std::string lineEnd =
        firstBreak != std::string_view::npos && firstBreak > 0 && oldText[firstBreak - 1] == '\r' ? "\r\n" : "\n";

    std::string out;
    out.reserve(oldText.size() + 256);
    bool inSetup = false, seenSetup = false, inFirstSetup = false;
    std::optional<std::size_t> insertAt;  // in `out`: after the first [setup]'s last entry
    bool insertNeedsBreak = false;        // that line had no '\n' (end of the file)

    std::string_view rest = oldText;
    if (rest.starts_with("\xEF\xBB\xBF")) {  // the byte order mark stays, the reader skips it
        out += rest.substr(0, 3);
        rest.remove_prefix(3);
    }
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const bool hasBreak = end != std::string_view::npos;
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(hasBreak ? end + 1 : rest.size());

        const IniLine kind = classifyIniLine(line);
        bool marksEnd = false;
        if (kind.kind == IniLine::Kind::Section) {
            inSetup = sameIniName(kind.name, kSection);
            inFirstSetup = inSetup && !seenSetup;
            seenSetup = seenSetup || inSetup;
            marksEnd = inFirstSetup;
        } else if (kind.kind == IniLine::Kind::BrokenSection) {
            inSetup = inFirstSetup = false;
        }
        std::string replaced;
        if (kind.kind == IniLine::Kind::Entry && inSetup) {
            marksEnd = inFirstSetup;
            for (KeyValue& k : keys) {
                if (k.written || !sameIniName(k.key, kind.name)) continue;
                replaced = withValue(line, kind.valueStart, k.value);
                k.written = true;
                break;
            }
        }
        out += replaced.empty() ? std::string(line) : replaced;
        if (hasBreak) out += '\n';
        if (marksEnd) {
            insertAt = out.size();
            insertNeedsBreak = !hasBreak;
        }
    }

    std::string missing;
    for (const KeyValue& k : keys)
        if (!k.written && k.addWhenMissing) missing += k.key + "=" + k.value + lineEnd;
    if (insertAt) {
        if (!missing.empty() && insertNeedsBreak) missing.insert(0, lineEnd);
        out.insert(*insertAt, missing);
    } else {
        if (!out.empty() && out.back() != '\n') out += lineEnd;
        out += "[" + std::string(kSection) + "]" + lineEnd + missing;
    }
    return out;
}

std::string savePreferences(const std::string& path, const Preferences& prefs) {
    const std::string shownPath = printableText(path);
    const FileRead old = readRegularFile(path, kIniFileMaxBytes, {.requireOwnFile = true});
    std::error_code ec;
    const bool link = fs::is_symlink(fs::symlink_status(path, ec));
    // A link that leads nowhere is the player's to mend: the file it names is not made up.
    if (link && old.openError == ENOENT)
        return "Cannot write " + shownPath + " (a symbolic link to a missing file), so it was not changed";
    // No such file (nor, for ENOTDIR, its directory): nothing to keep, so it is written new.
    if (!old.ok && old.openError != ENOENT && old.openError != ENOTDIR)
        return "Cannot read " + shownPath + " (" + old.problem + "), so it was not changed";
    // The player made it read-only: it stays as it is, whoever runs the game (root too).
    if (old.ok && (old.mode & S_IWUSR) == 0) return "Cannot write " + shownPath + " (the file is read-only)";
    std::string target = path;
    // A link (to a file kept with the player's other settings, say) stays a link.
    if (link) {
        const fs::path resolved = fs::canonical(path, ec);
        if (!ec) target = resolved.string();
    }
    const fs::path parent = fs::path(target).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    errno = 0;
    if (writeFileAtomically(target, updateIniText(old.text, prefs))) return "";
    const int why = errno;
    return "Cannot write " + shownPath + (why ? " (" + std::string(std::strerror(why)) + ")" : std::string());
}

void applyPreferences(ShellParts& s, const Preferences& prefs) {
    Puzzle& p = s.puzzle;
    p.settings.userName = prefs.userName;
    s.records.playerName = playerNameFrom(prefs.userName);
    const bool coloursDiffer = p.settings.faceColor != prefs.faceColours || (p.settings.mono != 0) != prefs.mono;
    p.settings.faceColor = prefs.faceColours;
    p.settings.mono = prefs.mono ? 1 : 0;
    if (coloursDiffer) viewsOf(p).coloursChanged(p);
    p.settings.delay = prefs.delay;
    if (prefs.sound != (p.settings.sound != 0)) soundPuzzle(p);
    if (prefs.orient != (p.settings.orient != 0)) {
        orientizePuzzle(p);
        resetPuzzle(p);
    }
    if (prefs.renderer != p.settings.renderer) {
        p.settings.renderer = prefs.renderer;
        s.window.showRenderer(p.settings.renderer);
    }
    p.settings.view = prefs.view;
    p.settings.backgroundTables = prefs.backgroundTables ? 1 : 0;
    viewsOf(p).resizeView(p);
    s.status.updateTitle(p);
    s.queue.post(plainMessage(MessageKind::Paint));
}

void choosePreferences(ShellParts& s, PreferencesEditor& editor) {
    Preferences prefs = currentPreferences(s.puzzle.settings);
    if (!editor.edit(prefs)) return;
    prefs = sanitized(prefs);
    applyPreferences(s, prefs);
    const std::string problem = savePreferences(configurationPath(), prefs);
    if (!problem.empty()) warnPlayer(s.puzzle, problem + ": the new preferences last until the game ends");
}
