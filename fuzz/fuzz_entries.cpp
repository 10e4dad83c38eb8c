#include "fuzz/fuzz_entries.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/controls.h"
#include "engine/events.h"
#include "engine/history.h"
#include "engine/notation.h"
#include "engine/puzzle.h"
#include "engine/puzzle_file.h"
#include "shell/configuration.h"
#include "shell/ini_file.h"
#include "shell/records.h"

namespace {

[[noreturn]] void broken(const char* promise) {
    std::fprintf(stderr, "fuzz check failed: %s\n", promise);
    std::abort();
}

void check(bool kept, const char* promise) {
    if (!kept) broken(promise);
}

std::string textOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Switches the modes as the shell does when the reader asks for it.
class ModeSwitching final : public EventSink {
public:
    void onMoveEvent(Puzzle&, PuzzleEvent) override {}
    void onPuzzleEvent(Puzzle& p, PuzzleEvent code) override {
        if (code == EVENT_ORIENTIZE) p.orient = !p.orient;
        if (code == EVENT_PRACTICE) p.practice = !p.practice;
    }
};

}  // namespace

int fuzzSavedGame(const std::uint8_t* data, std::size_t size) {
    Puzzle p;
    ModeSwitching events;
    applyDefaultSettings(p);
    p.events = &events;
    resetPuzzle(p);
    std::istringstream in(textOf(data, size));
    std::ostringstream info, errors;
    const SavedGameRead read = readSavedGame(p, in, "fuzz", info, errors);
    check(read.complete == errors.str().empty(), "a read is complete exactly when it reported nothing");
    check(!read.complete || p.history.undoList.count() == read.moves, "a complete read replays every move");
    for (MoveRecord record : p.history.undoList.oldestFirst()) {
        const MoveParse named = parseMoves(turnName(record.unpack()));
        check(named.ok() && named.moves.size() == 1, "every move read has a name that reads back as one move");
    }
    const CubeFacets start = p.history.startingPosition;
    while (p.history.undoList.hasMoves()) undoMove(p);
    check(p.facets == start, "undoing every move restores the starting position");
    return 0;
}

int fuzzConfiguration(const std::uint8_t* data, std::size_t size) {
    Puzzle p;
    applyDefaultSettings(p);
    applyConfiguration(p, IniFile::parse(textOf(data, size)));
    for (int flag : {p.orient, p.practice, p.mono, p.reverseVideo, p.sound})
        check(flag == 0 || flag == 1, "flags are 0 or 1");
    for (const std::string* text : {&p.userName, &p.scoreFile, &p.moveSound})
        check(text->size() <= kSettingTextMax, "texts are cut to their limit");
    return 0;
}

int fuzzRecords(const std::uint8_t* data, std::size_t size) {
    const std::string text = textOf(data, size);
    std::ostringstream quiet;
    RecordTable table;
    std::istringstream file(text);
    mergeRecords(table, file);

    // The input as the player's name in a new record, next to what the file held.
    table.playerName = playerNameFrom(text);
    check(!table.playerName.empty(), "a player name is never empty");
    table.records[1] = RecordEntry{static_cast<int>(size), table.playerName};

    RecordTable again;
    std::istringstream written(formatRecords(table));
    check(mergeRecords(again, written), "the reader reads what the writer wrote");
    for (std::size_t i = 0; i < table.records.size(); ++i) {
        const RecordEntry& before = table.records[i];
        const RecordEntry& after = again.records[i];
        check(after.moves == before.moves || (before.moves < 0 && after.moves < 0), "moves come back");
        if (before.moves >= 0) check(after.name == before.name, "names come back unchanged");
    }
    return 0;
}
