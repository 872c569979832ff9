#pragma once
// A single-line edit box drawn by the platform over the presented picture
// (never into the back buffer). Clicking a box focuses it; the focused box
// takes typed text; Backspace deletes the last character.
#include "color.h"

#include <functional>
#include <string>
#include <vector>

namespace plat {

class EditBox {
public:
    int left = 0, top = 0, width = 121, height = 21;
    std::string fontName = "MS Sans Serif";
    int fontHeight = 11; // pixels
    Color textColor = 0xFFFFFF;
    Color background = 0;
    int maxLength = 0;      // characters typed; 0 = no limit (text set by code may be longer)
    char passwordChar = 0;  // shown instead of each character when not 0
    bool lowerCase = false; // typed letters forced to lower case
    bool visible = true;
    std::string text; // UTF-8
    // Set when a click focuses the box: the whole text is selected, so the
    // next character typed (or Backspace) replaces it, as a player expects of
    // a box holding a prompt or an old name.
    bool selected = false;

    // Called for every character the box receives, before it is inserted;
    // the hook may change the character (0 drops it). Backspace arrives as 8,
    // Return as 13 and Escape as 27, as a system edit control reports them;
    // the hook is called even when the typing limit refuses the character.
    std::function<void(char32_t& key)> onKeyPress;

    // Delivery of typed input (Application calls these for the focused box).
    void typeChar(char32_t c);
    void backspace();   // typeChar(8)
    int length() const; // in characters

    bool contains(int x, int y) const {
        return visible && x >= left && x < left + width && y >= top && y < top + height;
    }
};

// Code points of a UTF-8 text; malformed bytes (NextUtf8) are skipped.
std::vector<char32_t> DecodeUtf8(const std::string& s);

} // namespace plat
