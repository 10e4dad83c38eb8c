#pragma once
// Per-component arithmetic on pixel points and offsets; divisions truncate toward zero.
#include "platform/canvas.h"

constexpr Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
constexpr Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
constexpr Point operator-(Point a) { return {-a.x, -a.y}; }
constexpr Point operator/(Point a, int n) { return {a.x / n, a.y / n}; }
