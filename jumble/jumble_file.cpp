/*
 * Turns a game into a short text and back. A turn is stored as an index into the list
 * stoppingAngles gives for its axis, so the number has a meaning only in the exact position the
 * turn was made in. Parsing therefore starts from the solved cube and applies each turn before it
 * resolves the next, and formatting needs the turns in the order they were made. The path
 * functions wrap file access around the text functions.
 */
#include "jumble/jumble_file.h"

#include <charconv>
#include <cmath>
#include <numbers>

#include "engine/atomic_file.h"
#include "engine/file_read.h"

namespace jumble {

namespace {

constexpr std::string_view kTurnsLabel = "turns: ";

// The lines of a text; a final line without its newline counts too.
std::vector<std::string_view> linesOf(std::string_view text) {
    // The views point into the caller's buffer and must not outlive it. "a\nb\n" gives two lines,
    // since nothing is left after the last newline, while "a\n\n" gives "a" and an empty line.
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// A whole field as a number in [lo, hi]: digits only, no sign, no spaces.
bool numberIn(std::string_view field, int lo, int hi, int& value) {
    // Six digits at most keeps the number below 1,000,000, so the conversion cannot overflow.
    // Leading zeros pass: "007" reads as 7. `value` is overwritten even when the range test then
    // fails.
    if (field.empty() || field.size() > 6) return false;
    for (char c : field)
        if (c < '0' || c > '9') return false;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    return error == std::errc() && end == field.data() + field.size() && value >= lo && value <= hi;
}

JumbleRead refused(std::size_t line, const std::string& why) {
    JumbleRead r;
    r.problem = "line " + std::to_string(line) + ": " + why;
    return r;
}

}  // namespace

bool resolveTurn(const Position& position, IndexedTurn indexed, Turn& turn) {
    if (indexed.axis < 0 || indexed.axis >= kAxes || indexed.stop < 0) return false;
    // A blocked axis gives an empty list, so the bounds test below refuses it too.
    const std::vector<StoppingAngle> stops = stoppingAngles(position, indexed.axis);
    if (static_cast<std::size_t>(indexed.stop) >= stops.size()) return false;
    turn = {indexed.axis, stops[static_cast<std::size_t>(indexed.stop)].angle};
    return true;
}

bool indexTurn(const Position& position, Turn turn, IndexedTurn& indexed) {
    if (turn.axis < 0 || turn.axis >= kAxes) return false;
    const std::vector<StoppingAngle> stops = stoppingAngles(position, turn.axis);
    // Both angles are taken modulo a full turn, and so is their difference below: a half turn
    // asked for as -pi and listed as pi differs by 2 pi, which wraps to 0 and matches.
    const double angle = std::remainder(turn.angle, 2 * std::numbers::pi);
    for (std::size_t i = 0; i < stops.size(); ++i)
        if (std::fabs(std::remainder(stops[i].angle - angle, 2 * std::numbers::pi)) < 1e-6) {
            indexed = {turn.axis, static_cast<int>(i)};
            return true;
        }
    return false;
}

std::string formatJumbleGame(const std::vector<IndexedTurn>& turns) {
    std::string text(kJumbleFileHeader);
    text += '\n';
    text += kTurnsLabel;
    text += std::to_string(turns.size()) + '\n';
    for (const IndexedTurn& t : turns) text += std::to_string(t.axis) + ' ' + std::to_string(t.stop) + '\n';
    return text;
}

JumbleRead parseJumbleGame(std::string_view text) {
    const std::vector<std::string_view> lines = linesOf(text);
    if (lines.empty() || lines[0] != kJumbleFileHeader)
        return refused(1, "not a jumbling game (expected \"" + std::string(kJumbleFileHeader) + "\")");
    int count = 0;
    if (lines.size() < 2 || !lines[1].starts_with(kTurnsLabel) ||
        !numberIn(lines[1].substr(kTurnsLabel.size()), 0, kJumbleMaxTurns, count))
        return refused(2, "expected \"turns: <count>\" with a count up to " + std::to_string(kJumbleMaxTurns));
    if (lines.size() != static_cast<std::size_t>(count) + 2)
        return refused(lines.size() < static_cast<std::size_t>(count) + 2 ? lines.size() + 1 : static_cast<std::size_t>(count) + 3,
                       "expected " + std::to_string(count) + " turns, one a line, and nothing after them");
    JumbleRead read;
    read.position = solvedPosition();
    for (int i = 0; i < count; ++i) {
        const std::size_t number = static_cast<std::size_t>(i) + 3;
        const std::string_view line = lines[number - 1];
        const std::size_t space = line.find(' ');
        IndexedTurn indexed;
        // The split is at the first space, so a second one lands in the stop field and fails the
        // digit test. The 999 only bounds the number; resolveTurn holds it to the real list.
        if (space == std::string_view::npos || !numberIn(line.substr(0, space), 0, kAxes - 1, indexed.axis) ||
            !numberIn(line.substr(space + 1), 0, 999, indexed.stop))
            return refused(number, "expected \"<axis 0-11> <stop>\"");
        Turn turn;
        if (!resolveTurn(read.position, indexed, turn))
            return refused(number, "axis " + std::to_string(indexed.axis) + " cannot turn to stop " +
                                       std::to_string(indexed.stop) + " here");
        // A resolved turn had a non-empty list of stops, so its axis is free. The next line's
        // index counts in the position this leaves.
        applyTurn(read.position, turn);
        read.turns.push_back(indexed);
    }
    // Set last; a refusal returns a fresh result, without the turns read so far.
    read.ok = true;
    return read;
}

JumbleRead readJumbleGame(const std::string& path) {
    const FileRead file = readRegularFile(path, kJumbleFileMaxBytes, {.refuseSymbolicLink = true, .requireOwnFile = true});
    if (!file.ok) {
        JumbleRead r;
        r.problem = path + ": " + file.problem;
        return r;
    }
    JumbleRead read = parseJumbleGame(file.text);
    if (!read.ok) read.problem = path + ": " + read.problem;
    return read;
}

bool writeJumbleGame(const std::string& path, const std::vector<IndexedTurn>& turns) {
    return writeFileAtomically(path, formatJumbleGame(turns));
}

}  // namespace jumble
