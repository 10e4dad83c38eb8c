#pragma once
#include <string>
#include <string_view>

// text followed by n in decimal.
std::string intCat(const std::string& text, int n);
// a followed by b.
std::string stringCat(const std::string& a, const std::string& b);

// `text` safe to quote in a message on a terminal or in a box: control characters (C0,
// DEL and the C1 range), bytes that form no UTF-8 character and NUL are written as
// "\xHH" (a C1 character as its two bytes); everything else stays as it is.
std::string printableText(std::string_view text);
// The text up to the first newline (or all of it), removed from `text` with the newline.
std::string_view takeLine(std::string_view& text);
