#include "engine/puzzle_file.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>

#include "engine/atomic_file.h"
#include "engine/events.h"
#include "engine/history.h"
#include "engine/puzzle_view.h"
#include "engine/text.h"
#include "engine/turns.h"
#include "platform/window_system.h"

namespace {

constexpr const char* kFileName = "gyrel.log";
constexpr int kFacetsPerColour = kPositions;  // a colour covers one face when solved

// The reader's two steps: skip past the next colon, and read one decimal integer after
// optional white space, as "%d" would. A value outside int is unreadable.
class SavedGameScanner {
public:
    explicit SavedGameScanner(std::istream& in) : in_(in) {}

    void skipPastColon() {
        char c;
        while (in_.get(c))
            if (c == ':') return;
    }

    bool readInt(int& value) {
        int c = in_.peek();
        while (c != EOF && std::isspace(c)) {
            in_.get();
            c = in_.peek();
        }
        bool negative = false;
        if (c == '+' || c == '-') {
            negative = c == '-';
            in_.get();
            c = in_.peek();
        }
        if (c == EOF || !std::isdigit(c)) return false;
        long long magnitude = 0;
        const long long limit = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
        while (c != EOF && std::isdigit(c)) {
            magnitude = magnitude * 10 + (c - '0');
            if (magnitude > limit) return false;
            in_.get();
            c = in_.peek();
        }
        const long long signedValue = negative ? -magnitude : magnitude;
        if (signedValue > std::numeric_limits<int>::max()) return false;
        value = static_cast<int>(signedValue);
        return true;
    }

    bool readValueAfterColon(int& value) {
        skipPastColon();
        return readInt(value);
    }

private:
    std::istream& in_;
};

bool inRange(int value, int low, int high) { return value >= low && value <= high; }

// A recorded move as the game makes them: face 0..5, quadrant 0..3, direction 0..11,
// control 0..2. A diagonal is recorded as the half turn it names, never as such: replay
// would turn the whole cube where undo makes a half turn, so only a whole-cube record may
// carry one.
bool isRecordableMove(const Move& m) {
    return inRange(m.face, 0, kFaces - 1) && inRange(m.position, 0, kQuadrants - 1) &&
           inRange(m.direction, 0, kUpperLeft) && inRange(m.control, kPlainMove, kTabMove) &&
           (m.direction < kUpperRight || m.control == kWholeCube);
}

std::string facetLine(const char* format, int face, int position) {
    char line[96];
    std::snprintf(line, sizeof line, format, face, position);
    return line;
}

// Reads the starting position into `start`. Every colour must be a face number and appear on
// exactly eight facets (turns only move facets), every rotation a quarter-turn count; the
// ninth facet of one colour is reported like an unreadable one.
bool readStartingPosition(SavedGameScanner& scan, bool withRotations, CubeFacets& start,
                          std::ostream& errors) {
    std::array<int, kFaces> seen{};
    for (int face = 0; face < kFaces; ++face) {
        for (int position = 0; position < kPositions; ++position) {
            int colour;
            if (!scan.readInt(colour) || !inRange(colour, 0, kFaces - 1) ||
                ++seen[colour] > kFacetsPerColour) {
                errors << facetLine("corrupt start record, expecting an integer for %d %d\n",
                                    face, position);
                return false;
            }
            start[face][position].colour = colour;
            if (!withRotations) continue;
            int rotation;
            if (!scan.readInt(rotation) || !inRange(rotation, 0, 3)) {
                errors << facetLine("corrupt start orient record, expecting an integer for %d %d\n",
                                    face, position);
                return false;
            }
            start[face][position].rotation = rotation;
        }
    }
    return true;
}

// Everything the reader does before it marks the game as not the player's own; false once
// it reported a corrupt value.
bool readAndReplay(Puzzle& p, SavedGameScanner& scan, const std::string& name,
                   SavedGameRead& result, std::ostream& info, std::ostream& errors) {
    int value;
    if (!scan.readValueAfterColon(value)) {
        errors << "corrupt record, expecting an integer for orient\n";
        return false;
    }
    result.orient = value != 0;
    if (result.orient != (p.orient != 0)) sendEvent(p, EVENT_ORIENTIZE);

    if (!scan.readValueAfterColon(value)) {
        errors << "corrupt record, expecting an integer for practice\n";
        return false;
    }
    result.practice = value != 0;
    if (result.practice != (p.practice != 0)) sendEvent(p, EVENT_PRACTICE);

    resetPuzzle(p);

    if (!scan.readValueAfterColon(value)) {
        errors << "corrupt record, expecting an integer for moves\n";
        return false;
    }
    result.moves = value;

    // Read into a copy so that a corrupt position leaves the reset game consistent.
    scan.skipPastColon();
    CubeFacets start = p.history.startingPosition;
    if (!readStartingPosition(scan, result.orient, start, errors)) return false;
    p.history.startingPosition = start;

    sendEvent(p, EVENT_RESTORE);
    p.facets = start;
    drawAllFacets(p);

    for (int i = 0; i < result.moves; ++i) {
        scan.skipPastColon();
        Move m;
        const bool read = scan.readInt(m.direction) && scan.readInt(m.control) &&
                          scan.readInt(m.face) && scan.readInt(m.position);
        if (!read || !isRecordableMove(m) ||
            !movePuzzle(p, m.face, m.position, m.direction, m.control, kInstant)) {
            errors << "corrupt scan, expecting 4 integers for move " << i << "\n";
            return false;
        }
    }

    info << name << ": orient " << (result.orient ? "true" : "false") << ", practice "
         << (result.practice ? "true" : "false") << ", moves " << result.moves << "\n";
    return true;
}

void warn(Puzzle& p, const std::string& text) {
    if (p.window) p.window->messageBox(text, "Warning", BoxIcon::None);
}

}  // namespace

SavedGamePaths savedGamePaths() {
    std::error_code ec;
    const std::string dir = std::filesystem::is_directory("/usr/tmp", ec) ? "/usr/tmp" : "/var/tmp";
    return {stringCat("./", kFileName), stringCat(dir + "/", kFileName)};
}

std::string formatSavedGame(const Puzzle& p) {
    std::string out;
    char field[32];
    const auto append = [&](const char* format, int value) {
        std::snprintf(field, sizeof field, format, value);
        out += field;
    };
    append("orient: %d\n", p.orient ? 1 : 0);
    append("practice: %d\n", p.practice ? 1 : 0);
    append("moves: %d\n", p.history.undoList.count());
    out += "\nstartingPosition:\n";
    for (const FaceFacets& face : p.history.startingPosition) {
        for (const Facet& facet : face) {
            append("%4d", facet.colour);
            if (p.orient) append("%3d", facet.rotation);
        }
        out += "\n";
    }
    out += "\nmoves\tdir\tcontrol\tface\tposition\n";
    int number = 0;
    for (const MoveRecord& record : p.history.undoList.oldestFirst()) {
        const Move m = record.unpack();
        char line[96];
        std::snprintf(line, sizeof line, "%d:\t%d\t%d\t%d\t%d\n", ++number, m.direction,
                      m.control, m.face, m.position);
        out += line;
    }
    return out;
}

bool writeSavedGame(const Puzzle& p, const std::string& path) {
    return writeFileAtomically(path, formatSavedGame(p));
}

void writePuzzle(Puzzle& p) { writePuzzle(p, savedGamePaths()); }

void writePuzzle(Puzzle& p, const SavedGamePaths& paths, std::ostream& info) {
    const std::string text = formatSavedGame(p);
    for (const std::string& path : {paths.local, paths.fallback}) {
        if (writeFileAtomically(path, text)) {
            info << "Saved to " << path << "\n";
            info.flush();
            return;
        }
    }
    warn(p, stringCat(stringCat(stringCat("Cannot write to ", paths.local), " or "), paths.fallback));
}

SavedGameRead readSavedGame(Puzzle& p, std::istream& in, const std::string& name,
                            std::ostream& info, std::ostream& errors) {
    resetHistory(p, p.history.undoList, true);
    resetHistory(p, p.history.redoList, false);
    SavedGameScanner scan(in);
    SavedGameRead result;
    result.complete = readAndReplay(p, scan, name, result, info, errors);
    info.flush();
    errors.flush();
    p.cheat = 1;
    sendEvent(p, EVENT_CHEAT);
    return result;
}

bool readSavedGameFile(Puzzle& p, const std::string& path, SavedGameRead* result,
                       std::ostream& info, std::ostream& errors) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    const SavedGameRead read = readSavedGame(p, in, path, info, errors);
    if (result) *result = read;
    return true;
}

void getPuzzle(Puzzle& p) { getPuzzle(p, savedGamePaths()); }

void getPuzzle(Puzzle& p, const SavedGamePaths& paths, std::ostream& info, std::ostream& errors) {
    if (readSavedGameFile(p, paths.local, nullptr, info, errors)) return;
    if (readSavedGameFile(p, paths.fallback, nullptr, info, errors)) return;
    warn(p, stringCat(stringCat(stringCat("Cannot read ", paths.local), " or "), paths.fallback));
}
