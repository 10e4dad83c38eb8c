/*
 * Searches kScrambleNames by kind or by word, and gives nothing when no entry matches.
 */
#include "shell/play/scramble_kind.h"

std::optional<ScrambleName> scrambleName(ScrambleKind kind) {
    for (const ScrambleName& n : kScrambleNames)
        if (n.kind == kind) return n;
    return std::nullopt;
}

std::optional<ScrambleKind> scrambleKindFromWord(std::string_view word) {
    for (const ScrambleName& n : kScrambleNames)
        if (n.word == word) return n.kind;
    return std::nullopt;
}
