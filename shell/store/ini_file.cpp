/*
 * Parses a profile in one pass into a flat map and answers lookups from it. classifyIniLine judges
 * a line on its own, while parse carries the current section from line to line. entryKey joins
 * section and key into one string both when storing and when looking up, which is what makes names
 * match regardless of case. Values are kept as text; readInt converts them on request, with a
 * fallback chosen by the caller.
 */
#include "shell/store/ini_file.h"

#include <cctype>
#include <cerrno>
#include <climits>

#include "engine/file_read.h"
#include "engine/text.h"

namespace {

// '\r' counts as a blank, so files with CRLF line ends parse like the rest.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string entryKey(std::string_view section, std::string_view key) {
    // A name taken from a line holds no '\n', so the separator keeps section "a" with key "bc"
    // apart from section "ab" with key "c".
    return lower(trim(section)) + '\n' + lower(trim(key));
}

std::string_view unquote(std::string_view v) {
    // The size test protects a lone quote character, which would otherwise match itself as both
    // opening and closing quote.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

}  // namespace

IniLine classifyIniLine(std::string_view raw) {
    IniLine out;
    const std::string_view line = trim(raw);
    if (line.empty() || line.front() == ';' || line.front() == '#') return out;
    if (line.front() == '[') {
        const std::size_t close = line.find(']');
        if (close == std::string_view::npos) {
            out.kind = IniLine::Kind::BrokenSection;
        } else {
            out.kind = IniLine::Kind::Section;
            // The first ']' ends the name and the text after it is ignored: "[setup] ; note" names
            // the section "setup".
            out.name = line.substr(1, close - 1);
        }
        return out;
    }
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos || trim(line.substr(0, eq)).empty()) return out;
    out.kind = IniLine::Kind::Entry;
    out.name = trim(line.substr(0, eq));
    // `eq` counts from the trimmed line, so the blanks removed in front are added back. For "
    // dim=3" that is 2 + 3 + 1 = 6, the position of the '3' in `raw`.
    out.valueStart = static_cast<std::size_t>(line.data() - raw.data()) + eq + 1;
    return out;
}

bool sameIniName(std::string_view name, std::string_view other) {
    return lower(trim(name)) == lower(trim(other));
}

IniFile IniFile::parse(std::string_view text) {
    IniFile ini;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // UTF-8 byte order mark
    // Empty until a section line is met, so entries above the first section are dropped. An
    // optional tells this state from a section with an empty name, "[]".
    std::optional<std::string> section;
    while (!text.empty()) {
        const std::string_view line = takeLine(text);
        const IniLine kind = classifyIniLine(line);
        switch (kind.kind) {
        case IniLine::Kind::Section: section = std::string(kind.name); break;
        // Forgetting the section keeps the entries below a broken header from landing in the
        // section before it.
        case IniLine::Kind::BrokenSection: section.reset(); break;
        case IniLine::Kind::Entry:
            // try_emplace leaves an existing entry untouched, so the first of several equal keys
            // wins, even when its section is opened again further down.
            if (section)
                ini.entries_.try_emplace(entryKey(*section, kind.name),
                                         std::string(unquote(trim(line.substr(kind.valueStart)))));
            break;
        case IniLine::Kind::Ignored: break;
        }
    }
    return ini;
}

IniFile IniFile::load(const std::string& path, std::string* problem) {
    // A missing file is no problem: the defaults stay.
    const FileRead read = readRegularFile(path, kIniFileMaxBytes, {.requireOwnFile = true});
    if (!read.ok && read.openError != ENOENT && problem) *problem = read.problem;
    return parse(read.text);
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const {
    const auto it = entries_.find(entryKey(section, key));
    if (it == entries_.end()) return std::nullopt;
    return it->second;
}

int IniFile::readInt(std::string_view section, std::string_view key, int fallback) const {
    const auto v = value(section, key);
    return v ? leadingInteger(*v, fallback) : fallback;
}

std::string IniFile::readText(std::string_view section, std::string_view key,
                              const std::string& fallback, std::size_t maxBytes) const {
    return cutText(value(section, key).value_or(fallback), maxBytes);
}

int leadingInteger(std::string_view text, int fallback) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return fallback;
    long long magnitude = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        // Clamping after each digit keeps the product within long long however many digits follow.
        // The limit is 2147483648, one above INT_MAX, so that -2147483648 is still reached
        // exactly; the positive case is brought down to INT_MAX below.
        if (magnitude > static_cast<long long>(INT_MAX) + 1) magnitude = static_cast<long long>(INT_MAX) + 1;
    }
    const long long value = negative ? -magnitude : magnitude;
    if (value > INT_MAX) return INT_MAX;
    return static_cast<int>(value);
}

std::string cutText(std::string_view text, std::size_t maxBytes) {
    // Past this return the text is longer than maxBytes, so the byte at index maxBytes exists and
    // can be examined.
    if (text.size() <= maxBytes) return std::string(text);
    const auto continues = [&](std::size_t i) { return (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80; };
    // Back off over at most three continuation bytes, so the cut falls before the first byte
    // of a character. More of them is no UTF-8 character: the bytes are cut as they are, so
    // a name of stray bytes never shrinks to nothing.
    std::size_t n = maxBytes;
    // Example: "aé" is three bytes; with maxBytes 2 the byte at index 2 continues the "é", so n
    // drops to 1 and "a" is left.
    for (int k = 0; k < 3 && n > 0 && continues(n); ++k) --n;
    if (n == 0 || continues(n)) n = maxBytes;
    return std::string(text.substr(0, n));
}
