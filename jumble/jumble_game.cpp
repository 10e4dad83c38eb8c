/*
 * Keeps a position and its history in step: replaying the made turns from the solved cube gives
 * the current position, which undo, redo and saving rely on. A requested turn is first matched to
 * a stopping angle, so that its entry holds both an angle to reverse and an index to save.
 */
#include "jumble/jumble_game.h"

#include <cmath>
#include <numbers>
#include <random>

namespace jumble {

bool makeTurn(JumbleGame& game, Turn turn) {
    IndexedTurn indexed;
    if (!indexTurn(game.position, turn, indexed)) return false;
    Turn snapped;
    // Cannot fail, as the index was just found in this same position. It replaces the caller's
    // angle, which may be slightly off or a full turn away, with the listed one.
    resolveTurn(game.position, indexed, snapped);
    if (!applyTurn(game.position, snapped)) return false;
    game.made.push_back({snapped, indexed});
    // The undone turns' indices belong to positions that no longer follow from this one.
    game.undone.clear();
    return true;
}

bool undoTurn(JumbleGame& game) {
    if (game.made.empty()) return false;
    // The axis just turned is never blocked: its cap turned whole.
    if (!applyTurn(game.position, inverseOf(game.made.back().turn))) return false;
    game.undone.push_back(game.made.back());
    game.made.pop_back();
    return true;
}

bool redoTurn(JumbleGame& game) {
    if (game.undone.empty()) return false;
    if (!applyTurn(game.position, game.undone.back().turn)) return false;
    game.made.push_back(game.undone.back());
    game.undone.pop_back();
    return true;
}

void resetGame(JumbleGame& game) { game = JumbleGame{}; }

void scrambleGame(JumbleGame& game, std::uint32_t seed, int turns) {
    resetGame(game);
    // The standard fixes this generator's output, and plain remainders avoid library
    // distributions, whose results differ between implementations.
    std::mt19937 random(seed);
    while (static_cast<int>(game.made.size()) < turns) {
        const int axis = static_cast<int>(random() % kAxes);
        const std::vector<StoppingAngle> stops = stoppingAngles(game.position, axis);
        // A blocked axis is drawn again without counting as a turn.
        if (stops.empty()) continue;
        const IndexedTurn indexed{axis, static_cast<int>(random() % stops.size())};
        const Turn turn{axis, stops[static_cast<std::size_t>(indexed.stop)].angle};
        applyTurn(game.position, turn);
        game.made.push_back({turn, indexed});
    }
}

JumbleGame gameOfRead(const JumbleRead& read) {
    JumbleGame game;
    for (const IndexedTurn& indexed : read.turns) {
        Turn turn;
        if (!resolveTurn(game.position, indexed, turn) || !applyTurn(game.position, turn)) break;
        game.made.push_back({turn, indexed});
    }
    return game;
}

std::vector<IndexedTurn> savedTurns(const JumbleGame& game) {
    std::vector<IndexedTurn> turns;
    for (const MadeTurn& m : game.made) turns.push_back(m.indexed);
    return turns;
}

double nearestStop(const Position& position, int axis, double angle) {
    double best = 0;
    const double wrappedAngle = std::remainder(angle, 2 * std::numbers::pi);
    for (const StoppingAngle& s : stoppingAngles(position, axis))
        for (double candidate : {s.angle, s.angle - 2 * std::numbers::pi})
            if (std::fabs(candidate - wrappedAngle) < std::fabs(best - wrappedAngle)) best = s.angle;
    return best;
}

double nextStop(const Position& position, int axis, int sign) {
    const std::vector<StoppingAngle> stops = stoppingAngles(position, axis);
    double best = 0;
    for (const StoppingAngle& s : stops) {
        // The half turn serves both directions.
        const double a = std::fabs(std::fabs(s.angle) - std::numbers::pi) < 1e-9 ? sign * std::fabs(s.angle) : s.angle;
        // With stops -1.91, 1.23 and pi and sign -1, 1.23 points the wrong way and pi counts as
        // -pi, which is farther, so -1.91 is chosen.
        if (a * sign > 0 && (best == 0 || std::fabs(a) < std::fabs(best))) best = s.angle;
    }
    return best;
}

}  // namespace jumble
