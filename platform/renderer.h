#pragma once
// Which renderer draws the puzzle. The window system shows the surface it draws into, the
// view operations forward to it, the title and the status bar name it.
#include <array>

// The numbers are the ones the settings file and the window state file keep (key `dim`,
// key `renderer`). A hand-edited file may hold any other number: it is kept as read and
// written back unchanged, and no renderer answers for it (nothing is drawn or picked).
enum class Renderer : int {
    None = 0,        // none chosen yet: a record before the settings are applied
    FlatNet = 2,     // the six faces unfolded into a cross, drawn on the canvas
    Isometric = 3,   // the front and back corners in parallel projection, on the canvas
    SolidModel = 4,  // the lit solid cube, drawn with OpenGL
};

// The three renderers in menu order (the order of their menu commands).
inline constexpr std::array<Renderer, 3> kRenderers{Renderer::FlatNet, Renderer::Isometric,
                                                     Renderer::SolidModel};

// True for the three renderers, false for any other number a file held.
constexpr bool isKnownRenderer(Renderer r) {
    return r == Renderer::FlatNet || r == Renderer::Isometric || r == Renderer::SolidModel;
}

// The number a file keeps for `r`, and back; every number round-trips unchanged.
constexpr int rendererNumber(Renderer r) { return static_cast<int>(r); }
constexpr Renderer rendererFromNumber(int number) { return static_cast<Renderer>(number); }
