#pragma once
// How a solve's puzzle was scrambled: named in the statistics file and to the player.
#include <array>
#include <optional>
#include <string_view>

enum class ScrambleKind { None, RandomTurns, RandomPosition };

struct ScrambleName {
    ScrambleKind kind;
    std::string_view word;    // in the statistics file: lower case, no blanks
    std::string_view words;   // for the player
};

// One entry per kind that scrambles.
inline constexpr std::array<ScrambleName, 2> kScrambleNames{{
    {ScrambleKind::RandomTurns, "random-turns", "random turns"},
    {ScrambleKind::RandomPosition, "random-position", "a random position"},
}};

// The table entry of `kind`; nothing for ScrambleKind::None.
std::optional<ScrambleName> scrambleName(ScrambleKind kind);
// The kind the statistics file's `word` names; nothing for an unknown word.
std::optional<ScrambleKind> scrambleKindFromWord(std::string_view word);
