// Faces behind the game's font names and the metrics the screens depend on.
// Set HX_FONT_CARD to a file name to get the test card as a PNG.
#include "platform/canvas.h"
#include "platform/image_list.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace plat;

TEST(FontFaces, NamesMapToFittingFamiliesWithoutRegardToCase) {
    struct Case {
        const char* face;
        uint8_t style;
        const char* fileHas;
    };
    const Case cases[] = {
        {"default", 0, "DejaVuSansCondensed"},
        {"DEFAULT", 0, "DejaVuSansCondensed"},
        {"haettenschweiler", 0, "YanoneKaffeesatz-Bold"},
        {"haettenschweiler", fsItalic, "YanoneKaffeesatz-Bold"},
        {"TimesNewRoman", 0, "LiberationSerif-Regular"},
        {"timesnewroman", fsBold, "LiberationSerif-Bold"},
        {"MS Sans Serif", 0, "LiberationSans-Regular"},
        {"no such face", 0, "DejaVuSans"},
    };
    for (const Case& c : cases) {
        const std::string file = FontCache::instance().fontFile(c.face, c.style);
        EXPECT_NE(file.find(c.fileHas), std::string::npos) << c.face << " -> " << file;
    }
}

// The heavy display face has no italic of its own; an italic line (the quote
// screen's) is slanted from the upright one, never drawn upright.
TEST(FontFaces, ItalicOfAFaceWithoutOneIsSlanted) {
    Font upright;
    upright.name = "haettenschweiler";
    upright.size = 15;
    Font italic = upright;
    italic.style = fsItalic;
    const TextMask a = FontCache::instance().render(upright, "Fleet Admiral");
    const TextMask b = FontCache::instance().render(italic, "Fleet Admiral");
    EXPECT_EQ(a.height, b.height);
    EXPECT_NE(a.alpha, b.alpha);
}

TEST(FontMetrics, SmallInterfaceFontFitsItsLines) {
    for (int size = 0; size <= 8; ++size) {
        Font f;
        f.size = size;
        const int h = FontCache::instance().textHeight(f);
        EXPECT_LE(h, 14) << "size " << size;
        EXPECT_GE(h, 10) << "size " << size;
    }
    Font f;
    f.size = 1;
    // The packed target status line: each label fits before the next column.
    EXPECT_LT(FontCache::instance().textWidth(f, "SHIELDS"), 60);
    EXPECT_LT(FontCache::instance().textWidth(f, "ARMOUR"), 70);
    EXPECT_LT(FontCache::instance().textWidth(f, "HULL"), 55);
    // The heavy display face stays narrow enough for the radar's "SENSORS".
    Font heavy;
    heavy.name = "haettenschweiler";
    heavy.size = 20;
    EXPECT_LT(FontCache::instance().textWidth(heavy, "SENSORS"), 90);
    EXPECT_GT(FontCache::instance().textWidth(heavy, "SENSORS"), 50);
    // Points at 96 dpi: a 12-point face is 16 pixels to the em, so its cell is larger.
    Font big;
    big.name = "TimesNewRoman";
    big.size = 12;
    EXPECT_GE(FontCache::instance().textHeight(big), 16);
    EXPECT_LE(FontCache::instance().textHeight(big), 22);
}

TEST(FontCard, DrawsEveryFace) {
    Surface s(420, 330);
    s.fill(ToRgb565(0x202020));
    Canvas c(&s);
    c.brush.color = 0x000000;
    c.font.color = 0xFFFFFF;
    int y = 4;
    for (int i = 0; i < 8; ++i, y += 15) {
        c.font.color = i % 2 ? 0x50FFFF : 0xFFFFFF;
        c.TextOut(4, y, "Line " + std::to_string(i + 1) + ": Torpedo ready  Shields 87%  Ž Ü é");
    }
    struct Sample {
        const char* face;
        int size;
        uint8_t style;
    };
    for (const Sample& k : {Sample{"haettenschweiler", 20, 0}, Sample{"TimesNewRoman", 16, 0},
                            Sample{"TimesNewRoman", 12, fsItalic}, Sample{"MS Sans Serif", 10, 0},
                            Sample{"MS Sans Serif", 10, fsBold | fsUnderline}}) {
        c.font.name = k.face;
        c.font.size = k.size;
        c.font.style = k.style;
        c.brush.color = 0x402000;
        c.font.color = 0x00C0FF;
        const std::string text = std::string(k.face) + " " + std::to_string(k.size) + ": Fleet Admiral";
        c.TextOut(4, y, text);
        y += c.TextHeight(text) + 4;
        EXPECT_GT(c.TextWidth(text), 50);
    }
    c.font = Font{};
    c.pen.color = 0x00FF00;
    c.brush.color = 0x800000;
    c.Rectangle(300, 10, 400, 60);
    c.Ellipse(300, 70, 400, 120);
    c.Pie(300, 130, 400, 230, 400, 180, 350, 130);
    c.pen.width = 3;
    c.Arc(300, 240, 400, 320, 350, 320, 400, 280);
    EXPECT_LE(y, s.height());
    if (const char* out = std::getenv("HX_FONT_CARD")) SavePng(s, out);
}
