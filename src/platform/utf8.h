#pragma once
// Strict UTF-8 decoding. Text that names files or fills a box must be real
// UTF-8: a stray continuation byte, a sequence cut short, an overlong form
// (another spelling of '/' among them), a surrogate or a code point past
// U+10FFFF is no character. Header-only so that the tools apply the same rule.
#include <cstddef>
#include <optional>
#include <string_view>

namespace plat {

// The character that starts at s[at]; at moves past it. A malformed
// sequence gives nothing and moves at by one byte, so a caller may skip it.
inline std::optional<char32_t> NextUtf8(std::string_view s, size_t& at) {
    const auto lead = static_cast<unsigned char>(s[at++]);
    if (lead < 0x80) return lead;
    // The lead byte gives the length and the smallest code point that needs
    // it; anything below that is an overlong form.
    int extra;
    char32_t least;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, least = 0x10000;
    } else {
        return std::nullopt;
    }
    if (s.size() - at < static_cast<size_t>(extra)) return std::nullopt;
    char32_t c = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        const auto next = static_cast<unsigned char>(s[at + static_cast<size_t>(k)]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (next & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    at += static_cast<size_t>(extra);
    return c;
}

// The number of characters of s, or nothing when s is not valid UTF-8.
inline std::optional<size_t> Utf8Length(std::string_view s) {
    size_t chars = 0;
    for (size_t at = 0; at < s.size(); ++chars)
        if (!NextUtf8(s, at)) return std::nullopt;
    return chars;
}

} // namespace plat
