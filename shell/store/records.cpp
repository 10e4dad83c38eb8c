#include "shell/store/records.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <istream>
#include <optional>

#include "engine/atomic_file.h"
#include "engine/puzzle.h"
#include "engine/text.h"
#include "platform/window_system.h"
#include "shell/store/ini_file.h"
#include "shell/store/paths.h"

namespace {

namespace fs = std::filesystem;

bool isSpace(int c) { return c != EOF && std::isspace(static_cast<unsigned char>(c)); }
bool isDigit(int c) { return c != EOF && std::isdigit(static_cast<unsigned char>(c)); }

void skipSpace(std::istream& in) {
    while (isSpace(in.peek())) in.get();
}

// An integer as "%d" scans it; a count beyond int is no count the game could have stored.
std::optional<int> scanInt(std::istream& in) {
    skipSpace(in);
    bool negative = false;
    if (in.peek() == '+' || in.peek() == '-') negative = in.get() == '-';
    if (!isDigit(in.peek())) return std::nullopt;
    long long value = 0;
    bool tooLarge = false;
    while (isDigit(in.peek())) {
        value = value * 10 + (in.get() - '0');
        if (value > INT_MAX) tooLarge = true, value = INT_MAX;
    }
    if (tooLarge) return std::nullopt;
    return static_cast<int>(negative ? -value : value);
}

// A word as "%s" scans it, keeping at most `keep` bytes of it (whole UTF-8 characters).
std::optional<std::string> scanWord(std::istream& in, std::size_t keep) {
    skipSpace(in);
    std::string word;
    bool any = false;
    for (int c = in.peek(); c != EOF && !isSpace(c); c = in.peek()) {
        in.get();
        any = true;
        if (word.size() <= keep) word.push_back(static_cast<char>(c));
    }
    if (!any) return std::nullopt;
    return cutText(word, keep);
}

// One "%d %s\n" record; nothing when the scan does not give both values.
std::optional<RecordEntry> scanRecord(std::istream& in) {
    const auto moves = scanInt(in);
    if (!moves) return std::nullopt;
    const auto name = scanWord(in, kRecordNameMax);
    if (!name) return std::nullopt;
    skipSpace(in);
    return RecordEntry{*moves, *name};
}

// A record from the file replaces an entry that has none or not fewer moves; the file's
// "no record" never replaces a record held in memory.
void merge(RecordEntry& entry, const RecordEntry& fromFile) {
    if (fromFile.moves < 0) return;
    if (entry.moves < 0 || entry.moves >= fromFile.moves) entry = fromFile;
}

bool openRegularFile(std::ifstream& in, const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return false;
    in.open(path);
    return in.is_open();
}

// Whether anything (file, directory, dangling link) is at `path`.
bool anythingAt(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

bool beats(int moveCount, const RecordEntry& entry) {
    return entry.moves < 0 || moveCount < entry.moves;
}


bool replaceRecordsFile(const std::string& path, const std::string& content) {
    // The data directory may not exist yet when the first record is stored.
    std::error_code ec;
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    return writeFileAtomically(path, content);
}

void warn(WindowBoxes* window, const std::string& text) {
    if (window) window->messageBox(text, "Warning", BoxIcon::None);
}

}  // namespace

bool isPlainFileName(const std::string& name) {
    return name.empty() || (name != "." && name != ".." && name.find('/') == std::string::npos &&
                            name.find('\0') == std::string::npos);
}

std::string formatRecords(const RecordTable& table) {
    std::string out;
    for (const RecordEntry& e : table.records) out += std::to_string(e.moves) + " " + e.name + "\n";
    return out;
}

bool mergeRecords(RecordTable& table, std::istream& in, int* corruptRecord) {
    for (std::size_t i = 0; i < table.records.size(); ++i) {
        const auto entry = scanRecord(in);
        if (!entry) {
            std::fprintf(stderr, "corrupt record, expecting integer and name for %d\n", static_cast<int>(i));
            if (corruptRecord) *corruptRecord = static_cast<int>(i);
            return false;
        }
        merge(table.records[i], *entry);
    }
    return true;
}

std::string localRecordPath(const RecordTable& table) { return "./" + table.scoreFileName; }

std::string sharedRecordPath() { return dataDirectory() + "/" + kSharedRecordsName; }

std::string playerNameFrom(const std::string& userName) {
    if (userName.empty() || userName == "(null)" || userName == "noaccess" || userName == "nobody")
        return "guest";
    std::string name = cutText(userName, kRecordNameMax);
    for (char& c : name)
        if (isSpace(static_cast<unsigned char>(c))) c = '_';
    return name;
}

std::string startRecords(RecordTable& table, const Puzzle& p) {
    if (!p.settings.scoreFile.empty() && isPlainFileName(p.settings.scoreFile))
        table.scoreFileName = p.settings.scoreFile.substr(0, kScoreFileNameMax);
    table.records = {};
    std::string notice = loadRecords(table);
    table.playerName = playerNameFrom(p.settings.userName);
    return notice;
}

std::string loadRecords(RecordTable& table) {
    const std::string local = localRecordPath(table), shared = sharedRecordPath();
    std::ifstream in;
    table.recordPath = local;
    if (!openRegularFile(in, local)) {
        table.recordPath = shared;
        if (!openRegularFile(in, shared)) {
            // No file at all is a first start; one that is there but unreadable is a fault.
            if (!anythingAt(local) && !anythingAt(shared)) return {};
            return stringCat(stringCat(stringCat("Cannot read ", printableText(shared)), " or "), printableText(local));
        }
    }
    int corrupt = -1;
    if (!mergeRecords(table, in, &corrupt))
        return stringCat(stringCat("Cannot read ", printableText(table.recordPath)),
                         ": corrupt record " + std::to_string(corrupt));
    return {};
}

void readRecords(RecordTable& table, WindowBoxes* window) {
    const std::string notice = loadRecords(table);
    if (!notice.empty()) warn(window, notice);
}

bool writeRecords(RecordTable& table, WindowBoxes* window, int moveCount, int orient) {
    readRecords(table, window);
    const RecordEntry mine{moveCount, table.playerName};
    RecordEntry& current = table.records[orient ? 1 : 0];
    const bool stored = beats(moveCount, current);
    if (stored) current = mine;
    // A solve in orient mode is also a solve with orient mode off.
    if (orient && beats(moveCount, table.records[0])) table.records[0] = mine;
    if (!replaceRecordsFile(table.recordPath, formatRecords(table)))
        warn(window, stringCat("Cannot write to ", printableText(table.recordPath)));
    return stored;
}

std::string recordText(const RecordTable& table, int orient, int practice) {
    if (practice) return "practice";
    const RecordEntry& e = table.records[orient ? 1 : 0];
    if (e.moves >= 0) return std::to_string(e.moves) + " " + e.name;
    return "NEVER noaccess";
}
