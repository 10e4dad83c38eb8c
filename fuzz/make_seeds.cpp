// Writes the seed inputs of the fuzz targets into <dir>/<target>/, made by the game's own
// writers: saved games of a few played games, records files, and a profile holding every
// setting the configuration reads.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/controls.h"
#include "engine/notation.h"
#include "engine/puzzle.h"
#include "engine/puzzle_file.h"
#include "engine/random.h"
#include "engine/turns.h"
#include "fuzz/fuzz_entries.h"
#include "search/table_file.h"
#include "jumble/jumble_file.h"
#include "shell/store/records.h"
#include "shell/store/solve_history.h"
#include "shell/store/statistics.h"

namespace fs = std::filesystem;

namespace {

void writeSeed(const fs::path& dir, const std::string& name, const std::string& text) {
    fs::create_directories(dir);
    std::ofstream(dir / name, std::ios::binary) << text;
}

// A game scrambled from `seed`, then `moves` turns of every kind, in the given modes.
std::string playedGame(int seed, int moves, int orient) {
    Puzzle p;
    applyDefaultSettings(p.settings);
    p.settings.orient = orient;
    p.settings.practice = 0;
    resetPuzzle(p);
    seedRandom(seed);
    randomizePuzzle(p);
    for (int i = 0; i < moves; ++i)
        movePuzzle(p, (i * 5) % 6, i % 4, edgeDirection((i * 7) % 12 < 4 ? i * 7 : i), static_cast<Control>(i % 3),
                   kInstant);
    return formatSavedGame(p);
}

// `moves` turns of every kind in notation, as Copy moves puts them on the clipboard.
std::string playedNotation(int moves) {
    Puzzle p;
    applyDefaultSettings(p.settings);
    p.settings.practice = 1;
    resetPuzzle(p);
    std::string text;
    for (int i = 0; i < moves; ++i) {
        const Move m{(i * 5) % 6, i % 4, edgeDirection(i), i % 3 == 1 ? kWholeCube : kPlainMove};
        if (!movePuzzle(p, m.face, m.position, m.direction, m.control, kInstant)) continue;
        if (!text.empty()) text += ' ';
        text += turnName(m);
    }
    return text;
}

// A jumbling game of `turns` turns, each the first possible among a fixed walk of axes
// and stops, so partial turns and the turns they unlock come in.
std::string jumbledGame(int turns) {
    jumble::Position position = jumble::solvedPosition();
    std::vector<jumble::IndexedTurn> game;
    for (int i = 0; static_cast<int>(game.size()) < turns && i < 100 * turns; ++i) {
        const jumble::IndexedTurn indexed{(i * 7) % jumble::kAxes, (i * 3) % 5};
        jumble::Turn turn;
        if (!jumble::resolveTurn(position, indexed, turn)) continue;
        jumble::applyTurn(position, turn);
        game.push_back(indexed);
    }
    return jumble::formatJumbleGame(game);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gyrel_fuzz_seeds DIR\n");
        return 2;
    }
    const fs::path dir = argv[1];
    writeSeed(dir / "saved_game", "empty", playedGame(1, 0, 0));
    writeSeed(dir / "saved_game", "played", playedGame(2, 12, 0));
    writeSeed(dir / "saved_game", "orient", playedGame(3, 9, 1));

    RecordTable table;
    writeSeed(dir / "records", "none", formatRecords(table));
    table.records = {RecordEntry{31, "alice"}, RecordEntry{42, "b\xC3\xB6rje"}};
    writeSeed(dir / "records", "two", formatRecords(table));

    SolveEntry solve{"2026-12-13T21:40:05Z", 31, 83412, false, ScrambleKind::RandomTurns, true};
    std::string solves = "# solves\n" + formatSolveLine(solve);
    solve.orient = true;
    solve.countsForRecords = false;
    solves += formatSolveLine(solve) + "damaged line\n";
    writeSeed(dir / "statistics", "solves", solves);

    // The solve history: detail lines of every kind, one damaged; and its CSV export.
    HistoryEntry setUp{solve, SolveKind::SetUp, "", "UF UR x'"};
    HistoryEntry daily{solve, SolveKind::Daily, "2026-12-14", "DB LF"};
    daily.solve.scramble = ScrambleKind::RandomPosition;
    const std::string details = formatHistoryLines(setUp) + formatHistoryLines(daily) + formatSolveLine(solve) +
                                "#+ daily 2026-02-30 UF\n";
    writeSeed(dir / "solve_history", "details", details);
    writeSeed(dir / "solve_history", "csv", historyCsv(parseSolveHistory(details, "seed").entries));

    std::string profile = "[setup]\norient=1\npractice=0\ndim=3\nview=2\nmono=0\nreverseVideo=1\n"
                          "frameColor=0 255 255\npieceBorder=1 2 3\nbackground=174 178 195\n";
    for (int face = 0; face < kFaces; ++face)
        profile += "faceColor" + std::to_string(face) + "=10 20 30\nfaceChar" + std::to_string(face) + "=R\n";
    profile += "delay=10\nsound=1\nmoveSound=click\nuserName=\"carol c\"\nscoreFile=mine.scores\n";
    writeSeed(dir / "configuration", "every_key", profile);

    // Every name the notation has, in both face orders and both primes, as a paste holds them.
    std::string names;
    for (const Move& m : parseMoves("UF UL UR UB FL FR DF DL DR DB BL BR x y z x' y' z'").moves)
        names += std::string(turnName(m)) + ", ";
    writeSeed(dir / "notation", "every_turn", names + "fu lu RU bu lf rf fd ld rd bd lb rb X Y Z x\u2019 Y\u2019\n");
    const std::string played = playedNotation(40);
    writeSeed(dir / "notation", "played", played + "\n");
    writeSeed(dir / "notation", "bad_word", "UF FR\tDB\r\nQQ x'\n");
    // The table-file target's table as the writer writes it, and an older layout of it.
    const search::TableGraph graph = fuzzTableGraph();
    search::NibbleTable orbits;
    search::buildTable(graph, orbits, nullptr, nullptr);
    const std::string payload(reinterpret_cast<const char*>(orbits.packed().data()), orbits.packed().size());
    writeSeed(dir / "table_file", "sound", search::tableFileHeader({graph.name, graph.layout, graph.entries},
                                                                   orbits.packed()) + payload);
    writeSeed(dir / "table_file", "old_layout",
              search::tableFileHeader({graph.name, graph.layout - 1, graph.entries}, orbits.packed()) + payload);
    writeSeed(dir / "jumble_file", "empty", jumbledGame(0));
    writeSeed(dir / "jumble_file", "partial", jumble::formatJumbleGame({{0, 2}, {4, 4}}));
    writeSeed(dir / "jumble_file", "jumbled", jumbledGame(40));
    return 0;
}
