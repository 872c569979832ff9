#pragma once
// Fonts by face name as the game writes them (matched without regard to case),
// size in points at 96 dpi, rendered through FreeType faces found by fontconfig.
// Faces: "default" is the small interface font (a narrow sans whose cell is at
// most 14 pixels at any size up to 8), "haettenschweiler" a heavy condensed
// face, "TimesNewRoman" a Times-metric serif, "MS Sans Serif" a sans face; any
// other name falls back to a plain sans.
#include "color.h"

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

enum FontStyle : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

struct Font {
    std::string name = "default";
    int size = 8;   // points; used when height is 0
    int height = 0; // pixels (cell height); overrides size when above 0
    uint8_t style = 0;
    Color color = 0;
};

// Glyph coverage of one line of text: 8-bit alpha, row-major. The line's
// cell starts `top` rows below the point it is drawn at.
struct TextMask {
    int width = 0, height = 0;
    int top = 0;
    std::vector<uint8_t> alpha;
};

// Process-wide cache of opened faces. Rendering is deterministic for a given
// set of installed font files.
class FontCache {
public:
    static FontCache& instance();
    TextMask render(const Font& font, const std::string& utf8);
    int textWidth(const Font& font, const std::string& utf8);
    // From the point a line is drawn at to the bottom of its cell.
    int textHeight(const Font& font);
    // The font file chosen for a face and style (for the data generator).
    std::string fontFile(const std::string& face, uint8_t style);

private:
    FontCache() = default;
    struct Impl;
    Impl* impl();
    Impl* impl_ = nullptr;
};

} // namespace plat
