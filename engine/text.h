#pragma once
#include <string>

// text followed by n in decimal.
std::string intCat(const std::string& text, int n);
// a followed by b.
std::string stringCat(const std::string& a, const std::string& b);
