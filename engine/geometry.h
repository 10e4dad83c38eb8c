#pragma once
// The cube's constant geometry: which faces, edges and corner facets meet.
// Every table is indexed from 0; rotation amounts are quarter turns added mod 4.
#include <array>
#include <cstdint>

struct EdgeLink { std::int8_t face, edge, rotation; };       // a neighbour across an edge
struct FacetRef { std::int8_t face, position, rotation; };   // a facet and a rotation to add
struct CycleStep { std::int8_t face, turns; };                // next face of a cube-turn ring
struct FaceDirection { std::int8_t face, direction; };        // a whole-cube move
struct TurnRef { std::int8_t face, position, direction; };    // a half turn

template <class T, std::size_t N, std::size_t M>
using Table2 = std::array<std::array<T, M>, N>;

// edgeNeighbour[face][edge]: neighbour face, its edge, rotation added to facets moving there.
inline constexpr Table2<EdgeLink, 6, 4> edgeNeighbour = {{
    {{{5, 2, 2}, {3, 0, 3}, {2, 0, 2}, {1, 0, 1}}},
    {{{0, 3, 3}, {2, 3, 2}, {4, 3, 1}, {5, 3, 0}}},
    {{{0, 2, 2}, {3, 3, 2}, {4, 0, 2}, {1, 1, 2}}},
    {{{0, 1, 1}, {5, 1, 0}, {4, 1, 3}, {2, 1, 2}}},
    {{{2, 2, 2}, {3, 2, 1}, {5, 0, 2}, {1, 2, 3}}},
    {{{4, 2, 2}, {3, 1, 0}, {0, 0, 2}, {1, 3, 0}}},
}};

// edgeCorner[face][edge]: the third-face facet of the corner piece in quadrant `edge`.
inline constexpr Table2<FacetRef, 6, 4> edgeCorner = {{
    {{{3, 0, 3}, {2, 0, 1}, {1, 0, 3}, {5, 2, 1}}},
    {{{2, 3, 3}, {4, 3, 3}, {5, 3, 3}, {0, 3, 3}}},
    {{{3, 3, 1}, {4, 0, 1}, {1, 1, 1}, {0, 2, 1}}},
    {{{5, 1, 3}, {4, 1, 3}, {2, 1, 3}, {0, 1, 3}}},
    {{{3, 2, 3}, {5, 0, 1}, {1, 2, 3}, {2, 2, 1}}},
    {{{3, 1, 1}, {0, 0, 1}, {1, 3, 1}, {4, 2, 1}}},
}};

// cubeTurnAxis[face][direction]: the face turning clockwise in that whole-cube move.
inline constexpr Table2<std::int8_t, 6, 4> cubeTurnAxis = {{
    {{3, 2, 1, 5}}, {{2, 4, 5, 0}}, {{3, 4, 1, 0}},
    {{5, 4, 2, 0}}, {{3, 5, 1, 2}}, {{3, 0, 1, 4}},
}};

// cubeTurnCycle[face][direction]: where this face's content goes, turned by `turns`.
inline constexpr Table2<CycleStep, 6, 4> cubeTurnCycle = {{
    {{{5, 0}, {3, 1}, {2, 0}, {1, 3}}},
    {{{0, 1}, {2, 0}, {4, 3}, {5, 2}}},
    {{{0, 0}, {3, 0}, {4, 0}, {1, 0}}},
    {{{0, 3}, {5, 2}, {4, 1}, {2, 0}}},
    {{{2, 0}, {3, 3}, {5, 0}, {1, 1}}},
    {{{4, 0}, {3, 2}, {0, 0}, {1, 2}}},
}};

// faceAxisTurn[face]: the whole-cube move that turns the cube about this face's axis.
inline constexpr std::array<FaceDirection, 6> faceAxisTurn = {{
    {1, 3}, {0, 2}, {0, 1}, {0, 0}, {1, 1}, {0, 3},
}};

// releaseDirection[press face][release face]; -1 where the faces are not adjacent.
inline constexpr Table2<std::int8_t, 6, 6> releaseDirection = {{
    {{-1, 2, 2, 2, -1, 0}},
    {{1, -1, 1, -1, 1, 1}},
    {{0, 3, -1, 1, 2, -1}},
    {{3, -1, 3, -1, 3, 3}},
    {{-1, 0, 0, 0, -1, 2}},
    {{2, 1, -1, 3, 0, -1}},
}};

// releasePosition[press face][release face][pressed quadrant]; -1 marks an illegal drag.
inline constexpr std::array<Table2<std::int8_t, 6, 4>, 6> releasePosition = {{
    {{{{-1, -1, -1, -1}}, {{-1, -1, 0, 3}}, {{-1, 0, 3, -1}}, {{0, 3, -1, -1}}, {{-1, -1, -1, -1}}, {{1, -1, -1, 2}}}},
    {{{{2, -1, -1, 3}}, {{-1, -1, -1, -1}}, {{3, 2, -1, -1}}, {{-1, -1, -1, -1}}, {{-1, 3, 2, -1}}, {{-1, -1, 3, 2}}}},
    {{{{1, -1, -1, 2}}, {{-1, -1, 1, 0}}, {{-1, -1, -1, -1}}, {{3, 2, -1, -1}}, {{-1, 0, 3, -1}}, {{-1, -1, -1, -1}}}},
    {{{{0, -1, -1, 1}}, {{-1, -1, -1, -1}}, {{-1, -1, 1, 0}}, {{-1, -1, -1, -1}}, {{-1, 1, 0, -1}}, {{1, 0, -1, -1}}}},
    {{{{-1, -1, -1, -1}}, {{-1, -1, 2, 1}}, {{1, -1, -1, 2}}, {{2, 1, -1, -1}}, {{-1, -1, -1, -1}}, {{-1, 0, 3, -1}}}},
    {{{{-1, 0, 3, -1}}, {{-1, -1, 3, 2}}, {{-1, -1, -1, -1}}, {{1, 0, -1, -1}}, {{1, -1, -1, 2}}, {{-1, -1, -1, -1}}}},
}};

// diagonalTurn[face][corner position][kind]: the half turn a diagonal key along the
// corner facet's cut stands for; kind 0 serves directions 8 and 9, kind 1 10 and 11.
inline constexpr std::array<Table2<TurnRef, 4, 2>, 6> diagonalTurn = {{
    {{{{{3, 0, 2}, {5, 1, 0}}}, {{{3, 3, 2}, {2, 0, 2}}}, {{{2, 3, 2}, {1, 0, 2}}}, {{{5, 2, 0}, {1, 3, 2}}}}},
    {{{{{2, 3, 1}, {0, 2, 1}}}, {{{2, 2, 1}, {4, 3, 1}}}, {{{4, 2, 1}, {5, 3, 1}}}, {{{0, 3, 1}, {5, 2, 1}}}}},
    {{{{{3, 3, 1}, {0, 1, 0}}}, {{{3, 2, 1}, {4, 0, 2}}}, {{{4, 3, 2}, {1, 1, 3}}}, {{{0, 2, 0}, {1, 0, 3}}}}},
    {{{{{5, 1, 3}, {0, 0, 3}}}, {{{5, 0, 3}, {4, 1, 3}}}, {{{4, 0, 3}, {2, 1, 3}}}, {{{0, 1, 3}, {2, 0, 3}}}}},
    {{{{{3, 2, 0}, {2, 1, 0}}}, {{{3, 1, 0}, {5, 0, 2}}}, {{{5, 3, 2}, {1, 2, 0}}}, {{{2, 2, 0}, {1, 1, 0}}}}},
    {{{{{3, 1, 3}, {4, 1, 0}}}, {{{3, 0, 3}, {0, 0, 2}}}, {{{0, 3, 2}, {1, 3, 1}}}, {{{4, 2, 0}, {1, 2, 1}}}}},
}};

// historyDiagonalTurn[face][position][direction - 8]: the half turn undo and redo make
// for a recorded diagonal move.
inline constexpr std::array<Table2<TurnRef, 4, 4>, 6> historyDiagonalTurn = {{
    {{{{{3, 0, 1}, {5, 1, 0}, {3, 0, 3}, {5, 1, 2}}},
      {{{3, 3, 0}, {2, 0, 1}, {3, 3, 2}, {2, 0, 3}}},
      {{{1, 0, 3}, {2, 3, 0}, {1, 0, 1}, {2, 3, 2}}},
      {{{1, 3, 2}, {5, 2, 1}, {1, 3, 0}, {5, 2, 3}}}}},
    {{{{{2, 3, 0}, {0, 2, 1}, {2, 3, 2}, {0, 2, 3}}},
      {{{2, 2, 3}, {4, 3, 0}, {2, 2, 1}, {4, 3, 2}}},
      {{{5, 3, 2}, {4, 2, 3}, {5, 3, 0}, {4, 2, 1}}},
      {{{5, 2, 1}, {0, 3, 2}, {5, 2, 3}, {0, 3, 0}}}}},
    {{{{{3, 3, 0}, {0, 1, 0}, {3, 3, 2}, {0, 1, 2}}},
      {{{3, 2, 3}, {4, 0, 1}, {3, 2, 1}, {4, 0, 3}}},
      {{{1, 1, 0}, {4, 3, 0}, {1, 1, 2}, {4, 3, 2}}},
      {{{1, 0, 3}, {0, 2, 1}, {1, 0, 1}, {0, 2, 3}}}}},
    {{{{{5, 1, 2}, {0, 0, 3}, {5, 1, 0}, {0, 0, 1}}},
      {{{5, 0, 1}, {4, 1, 2}, {5, 0, 3}, {4, 1, 0}}},
      {{{2, 1, 0}, {4, 0, 1}, {2, 1, 2}, {4, 0, 3}}},
      {{{2, 0, 3}, {0, 1, 0}, {2, 0, 1}, {0, 1, 2}}}}},
    {{{{{3, 2, 3}, {2, 1, 0}, {3, 2, 1}, {2, 1, 2}}},
      {{{3, 1, 2}, {5, 0, 1}, {3, 1, 0}, {5, 0, 3}}},
      {{{1, 2, 1}, {5, 3, 0}, {1, 2, 3}, {5, 3, 2}}},
      {{{1, 1, 0}, {2, 2, 1}, {1, 1, 2}, {2, 2, 3}}}}},
    {{{{{3, 1, 2}, {4, 1, 0}, {3, 1, 0}, {4, 1, 2}}},
      {{{3, 0, 1}, {0, 0, 1}, {3, 0, 3}, {0, 0, 3}}},
      {{{1, 3, 2}, {0, 3, 0}, {1, 3, 0}, {0, 3, 2}}},
      {{{1, 2, 1}, {4, 2, 1}, {1, 2, 3}, {4, 2, 3}}}}},
}};
