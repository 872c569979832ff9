// Typed input into an edit box: the key-press hook first, then the box's own
// rules (forced lower case, typing limit), as a system edit control does.
#include "platform/edit_box.h"

#include "platform/utf8.h"

namespace plat {

namespace {

// Lower case for the letters a player can type here: ASCII, Latin-1 and
// Latin Extended-A (the Czech and other Central European letters).
char32_t toLower(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x130) return 'i';
        if (c == 0x178) return 0xFF;
        const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (oddUpper) return (c % 2 == 1) ? c + 1 : c;
        if (c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
        return (c % 2 == 0) ? c + 1 : c;
    }
    return c;
}

void appendUtf8(std::string& s, char32_t c) {
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

void EditBox::typeChar(char32_t c) {
    if (onKeyPress) onKeyPress(c);
    const bool printable = !(c < 32 || c == 127 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF));
    if (selected && (c == 8 || printable)) {
        selected = false;
        text.clear();
        if (c == 8) return;
    }
    if (c == 8) {
        // Delete the last character (a whole UTF-8 sequence).
        size_t n = text.size();
        while (n > 0 && (static_cast<unsigned char>(text[n - 1]) & 0xC0) == 0x80) --n;
        if (n > 0) text.resize(n - 1);
        return;
    }
    // Return, Escape and other control characters reach the hook only.
    if (c < 32 || c == 127 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return;
    if (lowerCase) c = toLower(c);
    if (maxLength > 0 && length() >= maxLength) return;
    appendUtf8(text, c);
}

void EditBox::backspace() {
    typeChar(8);
}

int EditBox::length() const {
    int n = 0;
    for (unsigned char ch : text)
        if ((ch & 0xC0) != 0x80) ++n;
    return n;
}

std::vector<char32_t> DecodeUtf8(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t at = 0; at < s.size();)
        if (const auto c = NextUtf8(s, at)) out.push_back(*c);
    return out;
}

} // namespace plat
