#include "engine/puzzle_file.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <sstream>
#include <system_error>
#include <utility>

#include "engine/atomic_file.h"
#include "engine/controls.h"
#include "engine/events.h"
#include "engine/file_read.h"
#include "engine/history.h"
#include "engine/puzzle_view.h"
#include "engine/text.h"
#include "engine/turns.h"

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
// Takes raw numbers: it checks them as read, before they become a Move.
bool isRecordableMove(int face, int position, int direction, int control) {
    return inRange(face, 0, kFaces - 1) && inRange(position, 0, kQuadrants - 1) &&
           inRange(direction, 0, kUpperLeft) && inRange(control, kPlainMove, kTabMove) &&
           (direction < kUpperRight || control == kWholeCube);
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
                          std::string& fault) {
    std::array<int, kFaces> seen{};
    for (int face = 0; face < kFaces; ++face) {
        for (int position = 0; position < kPositions; ++position) {
            int colour;
            if (!scan.readInt(colour) || !inRange(colour, 0, kFaces - 1) ||
                ++seen[colour] > kFacetsPerColour) {
                fault = facetLine("corrupt start record, expecting an integer for %d %d", face, position);
                return false;
            }
            start[face][position].colour = colour;
            if (!withRotations) continue;
            int rotation;
            if (!scan.readInt(rotation) || !inRange(rotation, 0, 3)) {
                fault = facetLine("corrupt start orient record, expecting an integer for %d %d", face,
                                  position);
                return false;
            }
            start[face][position].rotation = rotation;
        }
    }
    return true;
}

// Everything the reader does before it marks the game as not the player's own; false once
// it met a corrupt value, named in `result.fault`.
bool readAndReplay(Puzzle& p, SavedGameScanner& scan, const std::string& name,
                   SavedGameRead& result, std::ostream& info) {
    int value;
    if (!scan.readValueAfterColon(value)) {
        result.fault = "corrupt record, expecting an integer for orient";
        return false;
    }
    result.orient = value != 0;
    if (result.orient != (p.settings.orient != 0)) orientizePuzzle(p);

    if (!scan.readValueAfterColon(value)) {
        result.fault = "corrupt record, expecting an integer for practice";
        return false;
    }
    result.practice = value != 0;
    if (result.practice != (p.settings.practice != 0)) practicePuzzle(p);

    resetPuzzle(p);

    // The game never writes a negative count; taking one would call the read complete
    // with fewer moves replayed than it claims.
    if (!scan.readValueAfterColon(value) || value < 0) {
        result.fault = "corrupt record, expecting an integer for moves";
        return false;
    }
    result.moves = value;

    // Read into a copy so that a corrupt position leaves the reset game consistent.
    scan.skipPastColon();
    CubeFacets start = p.game.history.startingPosition;
    if (!readStartingPosition(scan, result.orient, start, result.fault)) return false;
    p.game.history.startingPosition = start;
    p.game.scrambleKnown = false;  // the file keeps the position, not the turns to it

    sendEvent(p, PuzzleEvent::Restored);
    p.game.facets = start;
    viewsOf(p).drawAllFacets(p);

    for (int i = 0; i < result.moves; ++i) {
        scan.skipPastColon();
        int face = 0, position = 0, direction = 0, control = 0;
        const bool read = scan.readInt(direction) && scan.readInt(control) && scan.readInt(face) &&
                          scan.readInt(position);
        if (!read || !isRecordableMove(face, position, direction, control) ||
            !movePuzzle(p, face, position, static_cast<Direction>(direction), static_cast<Control>(control),
                        kInstant)) {
            result.fault = "corrupt scan, expecting 4 integers for move " + std::to_string(i);
            return false;
        }
    }

    info << printableText(name) << ": orient " << (result.orient ? "true" : "false") << ", practice "
         << (result.practice ? "true" : "false") << ", moves " << result.moves << "\n";
    return true;
}

}  // namespace

SavedGamePaths savedGamePaths(const std::string& dataDirectory) {
    return {stringCat("./", kFileName), stringCat(dataDirectory + "/", kFileName)};
}

std::string formatSavedGame(const Puzzle& p) {
    std::string out;
    char field[32];
    const auto append = [&](const char* format, int value) {
        std::snprintf(field, sizeof field, format, value);
        out += field;
    };
    append("orient: %d\n", p.settings.orient ? 1 : 0);
    append("practice: %d\n", p.settings.practice ? 1 : 0);
    append("moves: %d\n", p.game.history.undoList.count());
    out += "\nstartingPosition:\n";
    for (const FaceFacets& face : p.game.history.startingPosition) {
        for (const Facet& facet : face) {
            append("%4d", facet.colour);
            if (p.settings.orient) append("%3d", facet.rotation);
        }
        out += "\n";
    }
    out += "\nmoves\tdir\tcontrol\tface\tposition\n";
    int number = 0;
    for (const MoveRecord& record : p.game.history.undoList.oldestFirst()) {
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

SavedGameResult writePuzzle(const Puzzle& p, const SavedGamePaths& paths, std::ostream& info) {
    const std::string text = formatSavedGame(p);
    // The data directory may not exist yet when the first game goes there.
    std::error_code ec;
    const std::filesystem::path fallbackDirectory = std::filesystem::path(paths.fallback).parent_path();
    for (const std::string& path : {paths.local, paths.fallback}) {
        if (path == paths.fallback && !fallbackDirectory.empty())
            std::filesystem::create_directories(fallbackDirectory, ec);
        if (writeFileAtomically(path, text)) {
            info << "Saved to " << printableText(path) << "\n";
            info.flush();
            SavedGameResult saved;
            saved.outcome = SavedGameOutcome::Saved;
            saved.path = path;
            saved.status = "Saved to " + printableText(path);
            return saved;
        }
    }
    SavedGameResult unsaved;
    unsaved.outcome = SavedGameOutcome::NotWritten;
    unsaved.warning = stringCat(stringCat(stringCat("Cannot write to ", printableText(paths.local)), " or "),
                                printableText(paths.fallback));
    return unsaved;
}

SavedGameRead readSavedGame(Puzzle& p, std::istream& in, const std::string& name,
                            std::ostream& info, std::ostream& errors) {
    resetHistory(p, p.game.history.undoList, true);
    resetHistory(p, p.game.history.redoList, false);
    SavedGameScanner scan(in);
    SavedGameRead result;
    // Replays with neither drawing nor sound: a long game would redraw the model and play
    // the move sound after every move. The position is drawn once at the end.
    PuzzleView* const views = std::exchange(p.seams.views, nullptr);
    SoundSink* const sound = std::exchange(p.seams.soundSink, nullptr);
    result.complete = readAndReplay(p, scan, name, result, info);
    if (!result.complete) errors << result.fault << "\n";
    p.seams.views = views;
    p.seams.soundSink = sound;
    viewsOf(p).drawAllFacets(p);
    info.flush();
    errors.flush();
    p.game.cheat = 1;
    sendEvent(p, PuzzleEvent::CheatChanged);
    return result;
}

OpenedSavedGame openSavedGame(const std::string& path) {
    FileRead read = readRegularFile(path, static_cast<std::size_t>(kSavedGameMaxBytes),
                                    {.refuseSymbolicLink = true, .requireOwnFile = true});
    OpenedSavedGame opened;
    opened.ok = read.ok;
    opened.missing = read.openError == ENOENT || read.openError == ENOTDIR;
    opened.problem = std::move(read.problem);
    opened.text = std::move(read.text);
    opened.modified = read.modified;
    return opened;
}

bool readSavedGameFile(Puzzle& p, const std::string& path, SavedGameRead* result,
                       std::ostream& info, std::ostream& errors, std::string* problem) {
    const OpenedSavedGame opened = openSavedGame(path);
    if (!opened.ok) {
        if (problem) *problem = opened.problem;
        return false;
    }
    std::istringstream in(opened.text);
    const SavedGameRead read = readSavedGame(p, in, path, info, errors);
    if (result) *result = read;
    return true;
}

SavedGameResult getPuzzle(Puzzle& p, const SavedGamePaths& paths, std::ostream& info, std::ostream& errors) {
    const OpenedSavedGame local = openSavedGame(paths.local), fallback = openSavedGame(paths.fallback);
    // The newer of the two: a save that had to go to the fallback is never shadowed by an
    // older game in the current directory.
    const bool fromFallback = fallback.ok && (!local.ok || fallback.modified > local.modified);
    if (local.ok || fallback.ok) {
        const std::string& path = fromFallback ? paths.fallback : paths.local;
        std::istringstream in(fromFallback ? fallback.text : local.text);
        SavedGameResult loaded;
        loaded.path = path;
        loaded.read = readSavedGame(p, in, path, info, errors);
        loaded.outcome = loaded.read.complete ? SavedGameOutcome::Loaded : SavedGameOutcome::LoadedPart;
        loaded.status = (loaded.read.complete ? "Loaded " : "Loaded part of corrupt ") + printableText(path);
        return loaded;
    }
    std::string text = stringCat(stringCat(stringCat("Cannot read ", printableText(paths.local)), " or "),
                                 printableText(paths.fallback));
    for (const auto& [path, opened] : {std::pair{&paths.local, &local}, std::pair{&paths.fallback, &fallback}})
        if (!opened->missing) text += " (" + printableText(*path) + ": " + opened->problem + ")";
    errors << text << "\n";
    errors.flush();
    SavedGameResult unread;
    unread.outcome = SavedGameOutcome::NotRead;
    unread.warning = std::move(text);
    return unread;
}
