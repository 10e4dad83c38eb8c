#pragma once
// Colour measures for pixel tests: the contrast ratio of two colours as the web's
// accessibility guidelines define it (1 for equal colours, 21 for black on white).
#include <algorithm>
#include <cmath>

inline double relativeLuminance(int red, int green, int blue) {
    auto linear = [](int c) {
        const double s = c / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(red) + 0.7152 * linear(green) + 0.0722 * linear(blue);
}

inline double contrastRatio(double luminanceA, double luminanceB) {
    const double hi = std::max(luminanceA, luminanceB), lo = std::min(luminanceA, luminanceB);
    return (hi + 0.05) / (lo + 0.05);
}
