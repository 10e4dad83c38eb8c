// gyrel-solve: reads a saved game, solves its current position with the game's own
// solver and prints every turn, so that a solve can be inspected or replayed.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <string>
#include <string_view>

#include "engine/events.h"
#include "engine/puzzle_file.h"
#include "engine/random.h"
#include "solver/solver.h"

namespace {

constexpr const char* kUsage =
    "Usage: gyrel-solve [--seed N] FILE\n"
    "Solves the current position of the saved game FILE (as written by Gyrel's save\n"
    "command) with the game's auto-solver and prints each turn on its own line as\n"
    "\"face position direction control\" (control 1 marks a whole-cube move), then\n"
    "\"turns: COUNT\". Diagnostics and the file summary go to standard error.\n"
    "\n"
    "  --seed N   seed the random generator with N (1 .. 2147483646) so that the\n"
    "             turns repeat exactly; without it the current time is used\n"
    "  --help     show this text\n"
    "\n"
    "Exit status: 0 solved (or already solved), 1 the file could not be read or is\n"
    "corrupt, 2 bad usage, 3 the game is in orient mode, which the solver refuses.\n";

// Only the refusal matters here; the other events are the status line's business.
class RefusalWatch final : public EventSink {
public:
    bool refused = false;
    void onMoveEvent(Puzzle&, PuzzleEvent) override {}
    void onPuzzleEvent(Puzzle&, PuzzleEvent code) override {
        if (code == EVENT_SOLVE_REFUSED) refused = true;
    }
};

bool parseSeed(std::string_view text, std::int32_t& seed) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, seed);
    // The generator needs a state in 1 .. 2^31 - 2.
    return ec == std::errc{} && ptr == end && seed >= 1 && seed <= 2147483646;
}

int usageError(const std::string& message) {
    std::cerr << "gyrel-solve: " << message << "\n" << kUsage;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string path;
    bool seeded = false;
    std::int32_t seed = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (arg == "--seed") {
            if (i + 1 >= argc) return usageError("--seed needs a number");
            if (!parseSeed(argv[++i], seed)) return usageError("bad seed: " + std::string(argv[i]));
            seeded = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            return usageError("unknown option: " + std::string(arg));
        } else if (path.empty()) {
            path = arg;
        } else {
            return usageError("only one saved game can be solved at a time");
        }
    }
    if (path.empty()) return usageError("no saved game given");

    Puzzle p;
    resetPuzzle(p);
    SavedGameRead read;
    if (!readSavedGameFile(p, path, &read, std::cerr, std::cerr)) {
        std::cerr << "Cannot read " << path << "\n";
        return 1;
    }
    if (!read.complete) return 1;  // the reader has named the corrupt value
    p.orient = read.orient ? 1 : 0;
    p.practice = read.practice ? 1 : 0;
    p.delay = 0;

    if (seeded)
        seedRandom(seed);
    else
        seedRandom(static_cast<std::int32_t>(std::time(nullptr)));

    RefusalWatch watch;
    p.events = &watch;
    const int before = p.history.undoList.count();
    solvePuzzle(p);
    if (watch.refused) {
        std::cerr << "gyrel-solve: the game is in orient mode; the solver works with colours only\n";
        return 3;
    }

    int index = 0;
    for (MoveRecord record : p.history.undoList.oldestFirst()) {
        if (index++ < before) continue;
        const Move m = record.unpack();
        std::printf("%d %d %d %d\n", m.face, m.position, m.direction, m.control);
    }
    std::printf("turns: %d\n", p.history.undoList.count() - before);
    return 0;
}
