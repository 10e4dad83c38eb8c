#include "engine/notation.h"

#include <array>

#include "engine/facet.h"
#include "engine/geometry.h"
#include "engine/text.h"
#include "engine/turns.h"

namespace {

// halfTurnName[face][face]: the half turn about the two faces' shared edge; empty where
// the faces do not meet (the same face, or opposite faces).
constexpr Table2<std::string_view, kFaces, kFaces> halfTurnName = {{
    {{"", "UL", "UF", "UR", "", "UB"}},
    {{"UL", "", "FL", "", "DL", "BL"}},
    {{"UF", "FL", "", "FR", "DF", ""}},
    {{"UR", "", "FR", "", "DR", "BR"}},
    {{"", "DL", "DF", "DR", "", "DB"}},
    {{"UB", "BL", "", "BR", "DB", ""}},
}};

// cubeTurnName[face]: the whole-cube quarter turn that turns this face clockwise.
constexpr std::array<std::string_view, kFaces> cubeTurnName = {"y", "x'", "z", "x", "y'", "z'"};

constexpr std::string_view kTypographicPrime = "\u2019";
constexpr std::size_t kShownTokenMax = 24;  // a longer bad token is cut in messages

int faceOfLetter(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    const std::size_t at = kFaceLetters.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// The half turn named `token` as a plain move on the name's first face.
bool readHalfTurn(std::string_view token, Move& move) {
    if (token.size() != 2) return false;
    const int a = faceOfLetter(token[0]), b = faceOfLetter(token[1]);
    if (a < 0 || b < 0 || halfTurnName[a][b].empty()) return false;
    const int first = faceOfLetter(halfTurnName[a][b][0]);
    const int second = first == a ? b : a;
    for (int edge = 0; edge < kQuadrants; ++edge)
        if (edgeNeighbour[first][edge].face == second) {
            move = Move{first, edge, edgeDirection(edge + 1), kPlainMove};
            return true;
        }
    return false;
}

// The whole-cube turn named `token` ("x", "y'", "Z’"...) as a control-1 move.
bool readCubeTurn(std::string_view token, Move& move) {
    if (token.empty()) return false;
    std::string name(1, static_cast<char>(token[0] | 0x20));  // x, y, z in lower case
    const std::string_view rest = token.substr(1);
    if (rest == "'" || rest == kTypographicPrime)
        name += '\'';
    else if (!rest.empty())
        return false;
    for (int axis = 0; axis < kFaces; ++axis) {
        if (cubeTurnName[axis] != name) continue;
        for (int face = 0; face < kFaces; ++face)
            for (int d = 0; d < 4; ++d)
                if (cubeTurnAxis[face][d] == axis) {
                    move = Move{face, 0, edgeDirection(d), kWholeCube};
                    return true;
                }
    }
    return false;
}

// The token as a message shows it: a long one cut (at a character boundary) and marked,
// control characters and broken UTF-8 escaped, since the message may reach a terminal.
std::string shownToken(std::string_view token) {
    if (token.size() <= kShownTokenMax) return printableText(token);
    std::size_t cut = kShownTokenMax;
    while (cut > 0 && (static_cast<unsigned char>(token[cut]) & 0xC0) == 0x80) --cut;
    return printableText(token.substr(0, cut)) + "...";
}

bool isSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f' || c == ',';
}

}  // namespace

std::string_view turnName(const Move& m) {
    if (!isValidMove(m.face, m.position, m.direction, m.control)) return "?";
    if (m.control == kWholeCube || (m.direction > kLeft && m.direction < kUpperRight))
        return cubeTurnName[cubeTurnAxis[m.face][m.direction % 4]];
    int face = m.face, position = m.position;
    Direction direction = m.direction;
    if (direction >= kUpperRight) {
        const TurnRef t = historyDiagonalTurn[face][position & 3][direction - kUpperRight];
        face = t.face, position = t.position, direction = edgeDirection(t.direction);
    }
    return halfTurnName[face][edgeNeighbour[face][halfTurnEdge(position, direction)].face];
}

MoveParse parseMoves(std::string_view text, std::size_t kept) {
    MoveParse parse;
    int index = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        if (isSeparator(text[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && !isSeparator(text[end])) ++end;
        const std::string_view token = text.substr(at, end - at);
        at = end;
        ++index;
        Move move;
        if (readHalfTurn(token, move) || readCubeTurn(token, move)) {
            if (++parse.total <= kept) parse.moves.push_back(move);
            continue;
        }
        parse.moves.clear();
        parse.total = 0;
        parse.badIndex = index;
        parse.badToken = shownToken(token);
        return parse;
    }
    return parse;
}
