/*
 * Feeds raw bytes to the game's readers and checks properties that must hold for any input,
 * chiefly that what was read can be written and read back unchanged. The entry functions share
 * check, which ends the process on the first broken promise; an input that a reader refuses is a
 * normal outcome and returns 0. The table-file check keeps its graph, true table and directory in
 * statics, so those are built on the first input and reused by later ones.
 */
#include "fuzz/fuzz_entries.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/controls.h"
#include "engine/history.h"
#include "engine/notation.h"
#include "engine/puzzle.h"
#include "engine/puzzle_file.h"
#include "engine/text.h"
#include "engine/turns.h"
#include "search/table_file.h"
#include "shell/store/configuration.h"
#include "shell/store/ini_file.h"
#include "shell/control/preferences.h"
#include "shell/store/records.h"
#include "shell/store/solve_history.h"
#include "shell/store/statistics.h"

namespace {

[[noreturn]] void broken(const char* promise) {
    std::fprintf(stderr, "fuzz check failed: %s\n", promise);
    std::abort();
}

// An ordinary function rather than assert, so the checks also run in builds with NDEBUG. The text
// names the promise that should hold, not the failure.
void check(bool kept, const char* promise) {
    if (!kept) broken(promise);
}

// Passes the length explicitly, so zero bytes inside the input are kept instead of ending the
// text.
std::string textOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace

int fuzzSavedGame(const std::uint8_t* data, std::size_t size) {
    Puzzle p;
    applyDefaultSettings(p.settings);
    resetPuzzle(p);
    std::istringstream in(textOf(data, size));
    std::ostringstream info, errors;
    const SavedGameRead read = readSavedGame(p, in, "fuzz", info, errors);
    check(read.complete == errors.str().empty(), "a read is complete exactly when it reported nothing");
    // Ties the two reports together: a fault "x" must appear in errors as exactly "x\n", and a
    // complete read must leave errors empty.
    check(errors.str() == (read.complete ? "" : read.fault + "\n"), "the fault reported is the one the read returns");
    check(!read.complete || p.game.history.undoList.count() == read.moves, "a complete read replays every move");
    // Runs after incomplete reads too: moves taken in before the fault must also have names.
    for (MoveRecord record : p.game.history.undoList.oldestFirst()) {
        const MoveParse named = parseMoves(turnName(record.unpack()));
        check(named.ok() && named.moves.size() == 1, "every move read has a name that reads back as one move");
    }
    // Copied before the undoing and taken from the history, since a saved game may start from a
    // scrambled position. The loop ends because each undoMove is expected to take one move off the
    // undo list.
    const CubeFacets start = p.game.history.startingPosition;
    while (p.game.history.undoList.hasMoves()) undoMove(p);
    check(p.game.facets == start, "undoing every move restores the starting position");
    return 0;
}

int fuzzConfiguration(const std::uint8_t* data, std::size_t size) {
    Puzzle p;
    applyDefaultSettings(p.settings);
    applyConfiguration(p.settings, IniFile::parse(textOf(data, size)));
    for (int flag : {p.settings.orient, p.settings.practice, p.settings.mono, p.settings.reverseVideo, p.settings.sound})
        check(flag == 0 || flag == 1, "flags are 0 or 1");
    for (const std::string* text : {&p.settings.userName, &p.settings.scoreFile, &p.settings.moveSound})
        check(text->size() <= kSettingTextMax, "texts are cut to their limit");

    // The Preferences written into the same text, with the input's start as the name and
    // the modes and renderer varied by its size: the reader must read them back, and
    // every setting the dialog does not own must read as before.
    Preferences prefs = currentPreferences(p.settings);
    // At most the first 100 bytes become the name, whatever they contain.
    prefs.userName = textOf(data, std::min<std::size_t>(size, 100));
    // The size picks the variant: 6 bytes give orient and mono both on and renderer number 1,
    // while 7 bytes turn both off and give number 2.
    prefs.orient = size % 2 == 0;
    prefs.mono = size % 3 == 0;
    prefs.renderer = rendererFromNumber(static_cast<int>(size % 5));
    // Must come before writing: the comparison below needs values in the form the file can hold,
    // not the raw input bytes.
    prefs = sanitized(prefs);
    Puzzle again;
    applyDefaultSettings(again.settings);
    // Updates the original text and reads it into fresh defaults, so a setting can match only if
    // it survived in the text or is a default, not because it was left over in p.
    applyConfiguration(again.settings, IniFile::parse(updateIniText(textOf(data, size), prefs)));
    check(currentPreferences(again.settings) == prefs, "the reader reads the preferences written");
    check(again.settings.practice == p.settings.practice && again.settings.reverseVideo == p.settings.reverseVideo && again.settings.frameColor == p.settings.frameColor &&
              again.settings.pieceBorder == p.settings.pieceBorder && again.settings.background == p.settings.background &&
              again.settings.faceChar == p.settings.faceChar && again.settings.moveSound == p.settings.moveSound && again.settings.scoreFile == p.settings.scoreFile,
          "the settings the dialog does not own read as before");
    return 0;
}

int fuzzRecords(const std::uint8_t* data, std::size_t size) {
    const std::string text = textOf(data, size);
    std::ostringstream quiet;
    RecordTable table;
    std::istringstream file(text);
    // The result is ignored, as arbitrary bytes need not form a records file; the table keeps
    // whatever the merge put in.
    mergeRecords(table, file);

    // The input as the player's name in a new record, next to what the file held.
    table.playerName = playerNameFrom(text);
    check(!table.playerName.empty(), "a player name is never empty");
    // Overwrites entry 1, so at least this record has a count from 0 up and gets its name compared
    // below.
    table.records[1] = RecordEntry{static_cast<int>(size), table.playerName};

    RecordTable again;
    std::istringstream written(formatRecords(table));
    check(mergeRecords(again, written), "the reader reads what the writer wrote");
    for (std::size_t i = 0; i < table.records.size(); ++i) {
        const RecordEntry& before = table.records[i];
        const RecordEntry& after = again.records[i];
        // Two negative counts match whatever their values, and names are compared only for counts
        // from 0 up.
        check(after.moves == before.moves || (before.moves < 0 && after.moves < 0), "moves come back");
        if (before.moves >= 0) check(after.name == before.name, "names come back unchanged");
    }
    return 0;
}

// Walks the lines on its own and pairs each with what parseSolveLog made of the whole text, so a
// line that was skipped, counted twice or taken out of order shows up.
int fuzzStatistics(const std::uint8_t* data, std::size_t size) {
    const std::string text = textOf(data, size);
    const SolveLog log = parseSolveLog(text, "fuzz");
    std::size_t solve = 0, damaged = 0;
    int number = 0;
    for (std::string_view rest = text; !rest.empty();) {
        // Without a final newline, end is npos: substr then takes the whole remainder and the loop
        // stops. A newline at the very end does not start another, empty line.
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        // Counted before blank and comment lines are skipped, so numbers match the file: in
        // "#a\n\nbad" the damaged line is number 3.
        ++number;
        if (line.empty() || line.front() == '#') continue;
        if (!parseSolveLine(line)) {
            ++damaged;
            // The count is raised first, so the first damaged line looks at index 0. Past
            // kNamedCorruptLines the left side is true and the list is not indexed.
            check(damaged > kNamedCorruptLines || log.corruptLines[damaged - 1] == number,
                  "the first damaged lines are named");
            continue;
        }
        // Guards the indexing in the next check, which also moves on to the next solve.
        check(solve < log.solves.size(), "every line is a solve or damaged");
        check(formatSolveLine(log.solves[solve++]) == std::string(line) + "\n",
              "a solve is written back as the line it was read from");
    }
    // Catches the other direction: solves or damage in the log that no line of the text accounts
    // for.
    check(solve == log.solves.size() && damaged == log.corruptCount, "no solve or damage without its line");
    check(log.corruptLines.size() == std::min(damaged, kNamedCorruptLines), "as many damaged lines named as may be");
    return 0;
}

int fuzzSolveHistory(const std::uint8_t* data, std::size_t size) {
    const std::string text = textOf(data, size);
    const SolveHistory history = parseSolveHistory(text, "fuzz");
    const SolveLog log = parseSolveLog(text, "fuzz");
    // Also makes log.solves[i] valid for each i in the loop below.
    check(history.entries.size() == log.solves.size(), "the history holds the solves today's reader reads");
    for (std::size_t i = 0; i < history.entries.size(); ++i) {
        const HistoryEntry& entry = history.entries[i];
        check(formatSolveLine(entry.solve) == formatSolveLine(log.solves[i]), "each solve as today's reader reads it");
        // Each entry is written and read alone, so its detail lines cannot borrow anything from a
        // neighbouring entry.
        const SolveHistory again = parseSolveHistory(formatHistoryLines(entry), "fuzz");
        check(again.entries.size() == 1 && again.entries[0] == entry, "an entry is written and read back unchanged");
    }
    const CsvImport exported = importHistoryCsv(historyCsv(history.entries));
    check(exported.error.empty() && exported.entries == history.entries, "the history's CSV reads back to it");
    // The same bytes are now tried as a CSV, independently of the history read above.
    const CsvImport imported = importHistoryCsv(text);
    if (imported.error.empty()) {
        // Compares entries rather than text, so an accepted CSV may be laid out differently from
        // what the export writes.
        const CsvImport back = importHistoryCsv(historyCsv(imported.entries));
        check(back.error.empty() && back.entries == imported.entries, "an imported CSV exports back to itself");
    } else {
        check(imported.entries.empty(), "a refused CSV keeps no entry");
    }
    return 0;
}

int fuzzNotation(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kKept = 64;  // as a paste keeps its first moves, but fewer
    constexpr std::size_t kShownTokenBytesMax = 24 * 4 + 3;  // 24 bytes, each "\xHH", then "..."
    const std::string text = textOf(data, size);
    const MoveParse parse = parseMoves(text, kKept);
    if (!parse.ok()) {
        // Tokens are numbered from 1. A failed parse drops the good moves before the bad token as
        // well.
        check(parse.badIndex >= 1 && parse.moves.empty() && parse.total == 0, "a bad token keeps no move");
        check(!parse.badToken.empty() && parse.badToken.size() <= kShownTokenBytesMax, "a bad token is shown short");
        for (char c : parse.badToken) {
            // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and fail the
            // comparison with 0x20.
            const auto byte = static_cast<unsigned char>(c);
            check(byte >= 0x20 && byte != 0x7f, "a bad token is quoted without control characters");
        }
        // Text that is already printable must pass through unchanged, so quoting twice equals
        // quoting once.
        check(printableText(parse.badToken) == parse.badToken, "a bad token is quoted as valid UTF-8 without controls");
        return 0;
    }
    // total counts past the limit: 100 valid tokens give a total of 100 and 64 kept moves, 10 give
    // 10 of each.
    check(parse.moves.size() == std::min(parse.total, kKept), "the first moves are kept");
    Puzzle p;
    applyDefaultSettings(p.settings);
    p.settings.practice = 1;
    resetPuzzle(p);
    std::string names;
    for (const Move& m : parse.moves) {
        check(isValidMove(m.face, m.position, m.direction, m.control), "a move read is a move the game makes");
        const std::string_view name = turnName(m);
        check(name != "?", "a move read has a name");
        const MoveParse again = parseMoves(name);
        check(again.ok() && again.moves.size() == 1 && again.moves[0] == m, "a move's name reads back as the move");
        // Moves are played one after another on the same puzzle, so each must be playable from
        // where the earlier ones left it.
        check(movePuzzle(p, m.face, m.position, m.direction, m.control, kInstant), "a move read is played");
        names += std::string(name) + " ";
    }
    const MoveParse written = parseMoves(names);
    check(written.ok() && written.moves == parse.moves, "the moves written as names read back the same");
    return 0;
}

// An index packs two numbers as orbit * kOrbitArrangements + rank, so index 2 * kOrbitArrangements
// + 5 means rank 5 in orbit 2. There is one goal per orbit, the rank that orbit has when solved.
search::TableGraph fuzzTableGraph() {
    using namespace search;
    TableGraph g;
    g.name = "fuzz-orbit";
    g.entries = std::uint64_t{kOrbits} * kOrbitArrangements;
    for (int orbit = 0; orbit < kOrbits; ++orbit)
        g.goals.push_back(std::uint64_t(orbit) * kOrbitArrangements + solvedCoordinates().orbit[orbit]);
    // Splits the index, looks up the target orbit and new rank for each half turn, and packs them
    // again. The caller's out needs room for kHalfTurns values, and the move tables, captured by
    // reference, must outlive the graph.
    g.neighbours = [&t = moveTables()](std::uint64_t index, std::uint64_t* out) {
        const int orbit = static_cast<int>(index / kOrbitArrangements), rank = static_cast<int>(index % kOrbitArrangements);
        for (int m = 0; m < kHalfTurns; ++m)
            out[m] = std::uint64_t{t.orbitTarget[m][orbit]} * kOrbitArrangements + t.orbitMove[m][orbit][rank];
        return kHalfTurns;
    };
    return g;
}

namespace {

// A directory of this process for the table files, removed when the process ends.
struct FuzzDirectory {
    // The process id keeps fuzzers running side by side from overwriting each other's file.
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("gyrel-fuzz-table-" + std::to_string(::getpid()));
    FuzzDirectory() { std::filesystem::create_directories(path); }
    ~FuzzDirectory() {
        // The error_code overload reports failure without a filesystem exception, which must not
        // leave a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

}  // namespace

// Works out independently whether the input is a valid file, by rebuilding the header from its
// payload, and compares that verdict with the reader's.
int fuzzTableFile(const std::uint8_t* data, std::size_t size) {
    static const search::TableGraph graph = fuzzTableGraph();
    static const search::NibbleTable truth = [] {
        search::NibbleTable t;
        search::buildTable(graph, t, nullptr, nullptr);
        return t;
    }();
    static const FuzzDirectory dir;
    const search::TableIdentity id{graph.name, graph.layout, graph.entries};
    const std::string path = (dir.path / "fuzz-orbit.table").string();
    // Every input reuses one path; O_TRUNC keeps the tail of a longer earlier input from staying
    // behind a shorter one.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    check(fd >= 0, "the input can be written to a file");
    // write may take fewer bytes than asked, so the loop goes on from where it stopped. An empty
    // input leaves an empty file.
    for (std::size_t at = 0; at < size;) {
        const ssize_t n = ::write(fd, data + at, size - at);
        check(n > 0, "the input can be written to a file");
        at += static_cast<std::size_t>(n);
    }
    ::close(fd);

    const search::TableFileRead read = search::mapTableFile(path, id);
    const std::size_t payloadBytes = truth.packed().size();
    // Must be tested first: for a shorter input, size - payloadBytes would wrap round to a huge
    // offset.
    bool sound = size >= payloadBytes;
    if (sound) {
        const std::span<const std::uint8_t> payload(data + size - payloadBytes, payloadBytes);
        const std::string header = search::tableFileHeader(id, payload);
        // The lengths are compared before memcmp, so it stays within the input.
        sound = size == header.size() + payloadBytes && std::memcmp(data, header.data(), header.size()) == 0;
    }
    check(read.ok == sound, "a file is accepted exactly when it is what the writer makes of its payload");
    if (!read.ok) return 0;
    check(read.payload.size == payloadBytes &&
              std::memcmp(read.payload.data, data + size - payloadBytes, payloadBytes) == 0,
          "the mapped payload is the file's");
    const search::NibbleTable mapped{read.payload.data, graph.entries, read.payload.storage};
    // A different payload under a matching header is accepted as well, so the distances are
    // checked only when the payload equals the true table.
    if (std::ranges::equal(mapped.packed(), truth.packed()))
        check(search::holdsKnownDistances(graph, mapped), "the true table passes the checks after loading");
    return 0;
}
