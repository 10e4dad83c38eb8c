#include "search/frames.h"

#include <algorithm>

#include "search/geometry.h"

namespace search {

namespace {

// The face whose colour rotation r brings to face f of the solved cube.
int colourAfterRotation(int rotation, int face) {
    return geometry().rotationPerm[rotation][face * kPositions] / kPositions;
}

// The corner piece that a frame relabelled by rotation r anchors on: the piece whose colours
// become those of piece 0.
int anchorPiece(int rotation) {
    const Geometry& g = geometry();
    std::array<int, 3> wanted{};
    for (int j = 0; j < 3; ++j) wanted[j] = colourAfterRotation(rotation, g.cornerFacets[0][j] / kPositions);
    std::sort(wanted.begin(), wanted.end());
    for (int piece = 0; piece < kCornerSlots; ++piece) {
        std::array<int, 3> colours{};
        for (int j = 0; j < 3; ++j) colours[j] = g.cornerFacets[piece][j] / kPositions;
        std::sort(colours.begin(), colours.end());
        if (colours == wanted) return piece;
    }
    return -1;
}

}  // namespace

const std::vector<int>& lookupRotations() {
    static const std::vector<int> order = [] {
        std::vector<int> first, rest;
        std::array<bool, kCornerSlots> anchored{};
        anchored[0] = true;
        for (int r = 1; r < kRotations; ++r) {
            const int piece = anchorPiece(r);
            if (piece >= 0 && !anchored[piece]) {
                anchored[piece] = true;
                first.push_back(r);
            } else {
                rest.push_back(r);
            }
        }
        std::sort(first.begin(), first.end(), [](int a, int b) { return anchorPiece(a) < anchorPiece(b); });
        first.insert(first.end(), rest.begin(), rest.end());
        return first;
    }();
    return order;
}

FrameState relabelled(const Coordinates& c, int rotation) {
    std::array<int, kFaces> sigma{};  // colour -> colour, undoing the rotation's colour change
    for (int f = 0; f < kFaces; ++f) sigma[colourAfterRotation(rotation, f)] = f;
    CubeFacets facets = expand(c);
    for (auto& face : facets)
        for (Facet& facet : face) facet.colour = sigma[facet.colour];
    const auto reduced = reduce(facets);
    if (!reduced) return {};  // not reached: a relabelled position is a position
    return {reduced->coords, static_cast<std::uint8_t>(reduced->frame)};
}

const FrameTurnTable& frameTurn() {
    static const FrameTurnTable table = [] {
        const MoveTables& t = moveTables();
        FrameTurnTable out{};
        for (int a = 0; a < kRotations; ++a)
            for (int b = 0; b < kRotations; ++b)
                for (int m = 0; m < kHalfTurns; ++m)
                    for (int n = 0; n < kHalfTurns; ++n)
                        if (t.turnInFrame[b][n] == t.turnInFrame[a][m]) out[a][b][m] = static_cast<std::uint8_t>(n);
        return out;
    }();
    return table;
}

}  // namespace search
