#pragma once
// A single-line edit box drawn by the platform over the presented picture
// (never into the back buffer). Clicking a box focuses it; the focused box
// takes typed text; Backspace deletes the last character.
#include "color.h"

#include <functional>
#include <string>

namespace plat {

class EditBox {
public:
    int left = 0, top = 0, width = 121, height = 21;
    std::string fontName = "MS Sans Serif";
    int fontHeight = 11; // pixels
    Color textColor = 0xFFFFFF;
    Color background = 0;
    int maxLength = 0;       // characters typed; 0 = no limit (text set by code may be longer)
    char passwordChar = 0;   // shown instead of each character when not 0
    bool lowerCase = false;  // typed letters forced to lower case
    bool visible = true;
    std::string text;        // UTF-8

    // Called for every character the box receives, before it is inserted;
    // the hook may change the character (0 drops it).
    std::function<void(char32_t& key)> onKeyPress;

    // Delivery of typed input (Application calls these for the focused box).
    void typeChar(char32_t c);
    void backspace();
    int length() const; // in characters

    bool contains(int x, int y) const {
        return visible && x >= left && x < left + width && y >= top && y < top + height;
    }
};

} // namespace plat
