#pragma once
// A small reader of INI-style profiles: "[section]" lines, "key=value" lines, and comment
// lines starting with ';' or '#'. Section and key names match without regard to case;
// values are trimmed of surrounding blanks and of one pair of matching surrounding quotes.
// Where a key appears more than once in a section, the first one counts.
#include <map>
#include <optional>
#include <string>
#include <string_view>

class IniFile {
public:
    // The profile in `text`; lines that are neither a section, a key nor a comment are skipped.
    static IniFile parse(std::string_view text);
    // The profile stored at `path` (a symbolic link is followed to a file of the player's);
    // a missing or unreadable file gives an empty profile, and for an unreadable one (not a
    // regular file, another user's, too large, a read error) `problem` says why.
    static IniFile load(const std::string& path, std::string* problem = nullptr);

    // The value of `key` in `section`, or nothing when the key is absent.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    // The leading integer of the key's value (see leadingInteger), else `fallback`.
    int readInt(std::string_view section, std::string_view key, int fallback) const;
    // The key's value cut to `maxBytes` bytes (never inside a UTF-8 character), else `fallback`.
    std::string readText(std::string_view section, std::string_view key,
                         const std::string& fallback, std::size_t maxBytes) const;

private:
    std::map<std::string, std::string> entries_;  // "section\nkey" in lower case -> value
};

// The integer at the start of `text`: optional blanks, an optional sign, then digits; the
// rest is ignored. `fallback` when no digit follows. Values beyond int saturate.
int leadingInteger(std::string_view text, int fallback);

// `text` cut to at most `maxBytes` bytes, shortened further so that no UTF-8 character is
// split; where the bytes there form no character they are cut at `maxBytes`, so a text
// longer than maxBytes (at least 4) never becomes empty.
std::string cutText(std::string_view text, std::size_t maxBytes);

// One line of a profile as the reader sees it (without its '\n'; blanks around it allowed).
struct IniLine {
    enum class Kind {
        Ignored,        // blank, a comment, or neither a section nor a key
        Section,        // "[name]": `name` is the text between the brackets
        BrokenSection,  // '[' with no ']': no section until the next good one
        Entry,          // "key=value": `name` is the key, trimmed
    };
    Kind kind = Kind::Ignored;
    std::string_view name;
    std::size_t valueStart = 0;  // Entry: where the value starts in the line (after '=')
};
// Classifies one line by the reader's rules (the byte order mark is the caller's).
IniLine classifyIniLine(std::string_view line);
// True when two section or key names match by the reader's rules (surrounding blanks and
// case do not count).
bool sameIniName(std::string_view name, std::string_view other);

// The largest profile the game reads; a real one is a few hundred bytes.
inline constexpr std::size_t kIniFileMaxBytes = 1 << 20;
