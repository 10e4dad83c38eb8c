#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text.h"

TEST(Text, IntCatAndStringCat) {
    EXPECT_EQ(intCat("Delay cannot be negative (", -5), "Delay cannot be negative (-5");
    EXPECT_EQ(intCat("", -2147483647 - 1), "-2147483648");
    EXPECT_EQ(stringCat("", ""), "");
    EXPECT_EQ(stringCat("Cannot read ", "./gyrel.log"), "Cannot read ./gyrel.log");
}

// Text quoted in a message reaches a terminal: nothing in it may act as a control.
TEST(Text, PrintableTextEscapesControlsAndBrokenUtf8) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"UF x'", "UF x'"},
        {"\x1b]0;PWNED\a\x1b[2J", "\\x1b]0;PWNED\\x07\\x1b[2J"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"tab\there\nline\r", "tab\\x09here\\x0aline\\x0d"},
        {"\x7f", "\\x7f"},
        {"\xc2\x9b" "31m", "\\xc2\\x9b31m"},           // the 8-bit CSI
        {"gr\xc3\xbc\xc3\x9f \xe2\x80\x99 \xf0\x9f\x99\x82", "gr\xc3\xbc\xc3\x9f \xe2\x80\x99 \xf0\x9f\x99\x82"},
        {"\xff\xfe", "\\xff\\xfe"},
        {"\xc3", "\\xc3"},                              // cut short at the end
        {"\xc0\xaf", "\\xc0\\xaf"},                     // overlong '/'
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},            // a surrogate
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},   // past U+10FFFF
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(printableText(c.in), c.out) << c.out;
}

// The line readers of the records, statistics and ini files all take their lines this way:
// a last line without its newline is still a line, and an empty line is kept.
TEST(TakeLine, SplitsAtEachNewlineAndKeepsTheLastLine) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\n", {"one"}},
        {"one\ntwo", {"one", "two"}},
        {"\n\nthree\n", {"", "", "three"}},
        {"cr\r\nkept", {"cr\r", "kept"}},
    };
    for (const Case& c : cases) {
        std::string_view rest = c.text;
        std::vector<std::string> lines;
        while (!rest.empty()) lines.emplace_back(takeLine(rest));
        EXPECT_EQ(lines, c.lines) << printableText(c.text);
    }
}
