#pragma once
// The keyboard cursor: a mark on one facet that the keyboard moves from facet to facet as
// they lie on the screen, so that the direction keys can turn what it marks with the pointer
// outside the cube. Pure geometry on the screen centres of the facets the renderer shows; each
// renderer provides them (views/facet_centres.h for the flat and isometric views,
// views/gl/gl_facet_centres.h for the solid model), so the cursor follows any layout and any
// camera. See docs/keyboard_and_history.md.
#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "engine/facet.h"

// One facet: face 0..5 and position 0..7 (0..3 the corner facets by quadrant, 4..7 the
// inner facets), as CubeFacets indexes them.
struct FacetPlace {
    int face = 0;
    int position = 0;
    friend bool operator==(const FacetPlace&, const FacetPlace&) = default;
};
inline constexpr int kFacetCount = kFaces * kPositions;

// The quadrant a press on the facet picks: a corner facet and the inner facet of the same
// quadrant turn the same way.
inline int quadrantOf(FacetPlace facet) { return facet.position % kQuadrants; }

// A visible facet and the centre it is drawn around, in client pixels (x right, y down).
struct FacetCentre {
    FacetPlace facet;
    double x = 0, y = 0;
};

// The cursor keys, as seen on the screen, clockwise from up.
enum class CursorStep { Up, UpRight, Right, DownRight, Down, DownLeft, Left, UpLeft };
inline constexpr std::array<CursorStep, 4> kStraightSteps{CursorStep::Up, CursorStep::Right, CursorStep::Down,
                                                           CursorStep::Left};
inline constexpr std::array<CursorStep, 8> kAllSteps{CursorStep::Up,   CursorStep::UpRight,  CursorStep::Right,
                                                      CursorStep::DownRight, CursorStep::Down, CursorStep::DownLeft,
                                                      CursorStep::Left, CursorStep::UpLeft};

// Half the opening of the cone a step looks in, in degrees. A straight step's cones (45)
// cover the whole screen, so every facet lies in some direction of every other; a diagonal
// step's (30) keep any eight-key walk provably complete (docs/keyboard_and_history.md).
inline constexpr double kStraightConeDegrees = 45.0;
inline constexpr double kDiagonalConeDegrees = 30.0;

// The facet `step` moves the cursor to from `current`: of the visible facets whose centre lies
// in the step's cone around the direction (edges included, the current centre excluded), the
// nearest; ties go to the smaller angle, then to the lower face and position. Nothing when the
// cone holds no facet (the cursor stays). When `current` is not visible (a hidden face, or
// the camera turned), the step enters the view instead: see cursorEntry.
std::optional<FacetPlace> cursorTarget(std::span<const FacetCentre> visible, FacetPlace current, CursorStep step);

// Where the cursor lands when its facet is not visible (or a renderer with another layout
// takes over): the visible facet nearest to the centre of all visible facets, the lower
// face and position on a tie; nothing when none is visible.
std::optional<FacetPlace> cursorEntry(std::span<const FacetCentre> visible);

// "Next face" and "previous face": the same position on the next face in face order
// (0..5, wrapping), whether it is visible or not; the renderer may turn its camera to it.
FacetPlace cycleFace(FacetPlace current, bool forward);
// "Next facet" and "previous facet": every facet in turn, face by face (the positions of one
// face in order, then the next face), so that every facet is reached whatever the view.
FacetPlace cycleFacet(FacetPlace current, bool forward);

// The keys' name for the step ("up", "upper right", ...), for the help text and messages.
std::string_view cursorStepName(CursorStep step);
