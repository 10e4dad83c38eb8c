/*
 * Converts the saved window settings between a WindowState and short "key value" lines, and reads
 * and writes the file that holds them. Reading goes from readWindowState through parseWindowState
 * to readLine, which checks a line against kFieldTable before it sets a field; formatWindowState
 * takes its keys from the same table, so both directions agree on the names. One bad line rejects
 * the whole text and leaves the defaults.
 */
#include "shell/store/window_state.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <sstream>
#include <string_view>

#include "engine/atomic_file.h"
#include "engine/file_read.h"
#include "shell/play/commands.h"
#include "shell/store/paths.h"

namespace {

// A handful of short lines; anything larger is not ours.
constexpr std::size_t kWindowStateMaxBytes = 1024;
// Positions and sizes beyond this are no screen's.
constexpr int kMaxCoordinate = 100000;

struct Field {
    std::string_view key;
    int least, most;
};
// These values index kFieldTable, so both must keep the same order; kFields comes last and serves
// as the table's size.
enum FieldIndex { kX, kY, kWidth, kHeight, kMaximised, kRenderer, kMoveList, kFields };
constexpr std::array<Field, kFields> kFieldTable{{
    {"x", -kMaxCoordinate, kMaxCoordinate},
    {"y", -kMaxCoordinate, kMaxCoordinate},
    {"width", 1, kMaxCoordinate},
    {"height", 1, kMaxCoordinate},
    {"maximised", 0, 1},
    {"renderer", rendererNumber(kRenderers.front()), rendererNumber(kRenderers.back())},
    {"movelist", 0, 1},
}};

// One line's problem, or empty when it set its field.
std::string readLine(std::string_view line, WindowState& state) {
    // The split is at the first blank, so in "x  5" the value is " 5", which from_chars refuses
    // because it skips no blanks.
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos) return "no value";
    const std::string_view key = line.substr(0, space), value = line.substr(space + 1);
    int number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The end check refuses trailing characters: "12px" reads as 12 but stops before the "p".
    if (error != std::errc() || end != value.data() + value.size() || value.empty())
        return "\"" + std::string(value) + "\" is no whole number";
    for (std::size_t i = 0; i < kFieldTable.size(); ++i) {
        const Field& field = kFieldTable[i];
        if (field.key != key) continue;
        // The range is checked before the switch, so a refused number leaves the state as it was.
        if (number < field.least || number > field.most)
            return std::string(key) + " " + std::to_string(number) + " is out of range";
        switch (static_cast<FieldIndex>(i)) {
        case kX: state.x = number; break;
        case kY: state.y = number; break;
        case kWidth: state.width = number; break;
        case kHeight: state.height = number; break;
        case kMaximised: state.maximised = number != 0; break;
        case kRenderer: state.renderer = rendererFromNumber(number); break;
        case kMoveList: state.moveList = number != 0; break;
        // The loop index stays below kFields, so this case is not reached; it completes the switch
        // over the enum.
        case kFields: break;
        }
        return {};
    }
    return "unknown key \"" + std::string(key) + "\"";
}

}  // namespace

std::string windowStatePath() { return dataDirectory() + "/wgyrel.window"; }

WindowStateRead parseWindowState(const std::string& text) {
    WindowState state;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Blank lines still advance the number, so a reported line matches the file. When a key
        // appears twice, the later line wins.
        if (line.empty()) continue;
        const std::string problem = readLine(line, state);
        // A fresh WindowState is returned, dropping fields that earlier lines had set, so the
        // caller does not get a half-read window.
        if (!problem.empty()) return {WindowState{}, "line " + std::to_string(number) + ": " + problem};
    }
    return {state, {}};
}

WindowStateRead readWindowState(const std::string& path) {
    const FileRead read = readRegularFile(path, kWindowStateMaxBytes);
    if (!read.ok) {
        if (read.openError == ENOENT) return {};
        return {WindowState{}, "Cannot read " + path + " (" + read.problem + ")"};
    }
    WindowStateRead parsed = parseWindowState(read.text);
    if (!parsed.problem.empty()) parsed.problem = "Cannot use " + path + ", " + parsed.problem;
    return parsed;
}

std::string formatWindowState(const WindowState& state) {
    std::string text;
    const auto put = [&text](std::string_view key, int value) {
        text += std::string(key) + " " + std::to_string(value) + "\n";
    };
    // Unset values are left out rather than written as 0, so they read back as unset; the two
    // flags have no unset state and are written each time.
    if (state.x) put(kFieldTable[kX].key, *state.x);
    if (state.y) put(kFieldTable[kY].key, *state.y);
    if (state.width) put(kFieldTable[kWidth].key, *state.width);
    if (state.height) put(kFieldTable[kHeight].key, *state.height);
    put(kFieldTable[kMaximised].key, state.maximised ? 1 : 0);
    if (state.renderer) put(kFieldTable[kRenderer].key, rendererNumber(*state.renderer));
    put(kFieldTable[kMoveList].key, state.moveList ? 1 : 0);
    return text;
}

bool writeWindowState(const std::string& path, const WindowState& state) {
    return writeFileAtomically(path, formatWindowState(state));
}
