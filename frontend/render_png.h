#pragma once
// Renders a position to a PNG file, for checking the 2-D views by eye.
#include <string>

class PuzzleView;
struct Puzzle;

// Lays `view` out for a client area of width x height pixels, paints the puzzle into an
// image of that size and writes it to `path`. The puzzle's canvas, window and client size
// are restored afterwards; `view` keeps this layout until its next resizeView. Needs a
// QGuiApplication (for the text). Returns false when the file cannot be written.
bool renderViewToPng(Puzzle& p, PuzzleView& view, int width, int height,
                     const std::string& path);
