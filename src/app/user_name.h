#pragma once
// The rule for user names. A user name is the stem of the user's profile and
// per-user file names, so it must stay a plain file name inside its folder.
// Header-only so that the creator-account tool applies the same rule.
#include <cstddef>
#include <string_view>

namespace app {

// The typing limit of the user-name box, in characters.
inline constexpr size_t kMaxUserNameChars = 20;

// False for an empty name, one longer than the box takes, "." and "..", a
// name that starts or ends with a blank or a dot, and one holding a path
// separator, a control character or any of <>:"|?*.
inline bool isvalidusername(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // Characters of UTF-8 text: every byte but the continuation bytes starts one.
    size_t chars = 0;
    for (char ch : name)
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++chars;
    if (chars > kMaxUserNameChars) return false;
    const char first = name.front(), last = name.back();
    if (first == ' ' || first == '.' || last == ' ' || last == '.') return false;
    for (char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) return false;
        if (std::string_view("/\\<>:\"|?*").find(ch) != std::string_view::npos) return false;
    }
    return true;
}

} // namespace app
