/*
 * Helpers that join strings, cut lines and make arbitrary bytes printable. printableText walks its
 * input once: printable ASCII is copied directly, and other bytes from 0x80 up are measured by
 * utf8Length, which decides between copying a whole character and escaping through appendHex.
 * takeLine consumes the caller's view, so repeated calls step through a text line by line. The
 * view it returns points into the caller's buffer and owns nothing.
 */
#include "engine/text.h"

#include <cstddef>

namespace {

void appendHex(std::string& out, unsigned char byte) {
    constexpr char kDigits[] = "0123456789abcdef";
    out += "\\x";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xF];
}

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 character at `at` (2 to 4 bytes; overlong forms,
// surrogates and values past U+10FFFF are not characters), or 0.
std::size_t utf8Length(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3, low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4, low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
    else return 0;
    // The size test must come first, since byte(1) would otherwise read past the end of a cut-off
    // character. For ED A0 80 the lead sets high to 0x9F, so A0 is refused and the surrogate
    // yields 0.
    if (at + length > text.size() || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (!isContinuation(byte(i))) return 0;
    return length;
}

}  // namespace

std::string intCat(const std::string& text, int n) { return text + std::to_string(n); }

std::string stringCat(const std::string& a, const std::string& b) { return a + b; }

std::string printableText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte >= 0x20 && byte < 0x7F) {
            out += text[at++];
            continue;
        }
        // An ASCII byte that gets here is a control or DEL; length 0 sends it to the escape below.
        const std::size_t length = byte < 0x80 ? 0 : utf8Length(text, at);
        // U+0080..U+009F (C2 80..C2 9F) are the 8-bit terminal controls.
        const bool c1Control = length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0;
        if (length == 0 || c1Control) {
            // A malformed sequence gives up one byte only, so decoding resumes at the very next
            // byte and a valid character there survives.
            const std::size_t shown = c1Control ? 2 : 1;
            for (std::size_t i = 0; i < shown; ++i) appendHex(out, static_cast<unsigned char>(text[at + i]));
            at += shown;
            continue;
        }
        out.append(text.substr(at, length));
        at += length;
    }
    return out;
}

std::string_view takeLine(std::string_view& text) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // Without a newline the whole view is consumed; end + 1 would wrap npos to 0 and the caller
    // would never advance.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    return line;
}
