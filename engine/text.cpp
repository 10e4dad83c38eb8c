#include "engine/text.h"

std::string intCat(const std::string& text, int n) { return text + std::to_string(n); }

std::string stringCat(const std::string& a, const std::string& b) { return a + b; }
