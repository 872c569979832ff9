#pragma once
// The rule for user names. A user name is the stem of the user's profile and
// per-user file names, so it must stay a plain file name inside its folder.
// Header-only so that the creator-account tool applies the same rule.
#include <string_view>

namespace frontend {

// False for an empty name, "." and "..", a name that starts or ends with a
// blank or a dot, and one holding a path separator, a control character or
// any of <>:"|?*.
inline bool isvalidusername(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    const char first = name.front(), last = name.back();
    if (first == ' ' || first == '.' || last == ' ' || last == '.') return false;
    for (char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) return false;
        if (std::string_view("/\\<>:\"|?*").find(ch) != std::string_view::npos) return false;
    }
    return true;
}

} // namespace frontend
