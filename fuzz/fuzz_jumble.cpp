// The jumbling game's fuzz check (declared in fuzz/fuzz_entries.h).
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "fuzz/fuzz_entries.h"
#include "jumble/jumble_file.h"

namespace {

[[noreturn]] void broken(const char* promise) {
    std::fprintf(stderr, "fuzzJumbleGame: %s\n", promise);
    std::abort();
}

}  // namespace

// Views the bytes without copying them, replays them into a game, then writes the turns and reads
// them again to compare both turns and position.
int fuzzJumbleGame(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const jumble::JumbleRead read = jumble::parseJumbleGame(text);
    if (!read.ok) {
        // rfind with start 0 can match only at the beginning, so this is a prefix test.
        if (read.problem.rfind("line ", 0) != 0) broken("a refused text names no line");
        return 0;
    }
    const jumble::JumbleRead again = jumble::parseJumbleGame(jumble::formatJumbleGame(read.turns));
    if (!again.ok || again.turns != read.turns) broken("the written game does not read back");
    if (jumble::positionKey(again.position) != jumble::positionKey(read.position)) broken("the position changed on rereading");
    // True only for a game without turns whose position is not the solved one. With turns the last
    // operand is false, so a game that returns to the solved cube passes.
    if (read.turns.empty() != jumble::samePlacement(read.position, jumble::solvedPosition()) && read.turns.empty())
        broken("no turns but not the solved cube");
    return 0;
}
