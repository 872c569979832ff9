#pragma once
// The rule for user names. A user name is the stem of the user's profile and
// per-user file names, so it must stay a plain file name inside its folder.
// Header-only so that the creator-account tool applies the same rule.
#include "platform/utf8.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace app {

// The typing limit of the user-name box, in characters.
inline constexpr size_t kMaxUserNameChars = 20;

// False for an empty name, one that is not valid UTF-8 or is longer than the
// box takes, "." and "..", a name that starts or ends with a blank or a dot,
// and one holding a path separator, a control character (C0, DEL or C1) or
// any of <>:"|?*.
inline bool isvalidusername(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    const char first = name.front(), last = name.back();
    if (first == ' ' || first == '.' || last == ' ' || last == '.') return false;
    // Counted in characters, and bytes that are no UTF-8 are no name at all.
    size_t chars = 0;
    for (size_t at = 0; at < name.size(); ++chars) {
        const std::optional<char32_t> c = plat::NextUtf8(name, at);
        if (!c || chars >= kMaxUserNameChars) return false;
        if (*c < 0x20 || (*c >= 0x7F && *c <= 0x9F)) return false;
        if (*c < 0x80 &&
            std::string_view("/\\<>:\"|?*").find(static_cast<char>(*c)) != std::string_view::npos)
            return false;
    }
    return true;
}

} // namespace app
