// Edit boxes: typing rules, the key-press hook, and the drawing over a copy
// of the frame.
#include "platform/display.h"
#include "platform/edit_box.h"
#include "platform/headless_backend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each row feeds its keys one at a time to a fresh box. A maxLength of 0 means no limit, and a
// limit blocks only typing: the 17-character title stays whole under a limit of 8 and merely
// refuses the x. Ten backspaces cut it to 7 characters, so z fits as the eighth and a further key
// would not. Lower-casing must also cover letters beyond ASCII.
TEST(EditBoxTyping, RulesTable) {
    struct Case {
        const char* what;
        int maxLength;
        bool lowerCase;
        std::string start;
        std::u32string keys; // 8 = Backspace, 13 = Return
        std::string expect;
    } cases[] = {
        {"plain typing", 0, false, "", U"Bob 1", "Bob 1"},
        {"typing limit counts characters", 3, false, "", U"abcdef", "abc"},
        {"text set by code may exceed the limit", 8, false, "Zadej nazev bitvy", U"x", "Zadej nazev bitvy"},
        {"backspace below the limit lets typing in", 8, false, "Zadej nazev bitvy", U"\b\b\b\b\b\b\b\b\b\bz",
         "Zadej nz"},
        {"forced lower case", 20, true, "", U"PaSs\u010C\u00C9", "pass\u010D\u00E9"},
        {"backspace removes one whole character", 0, false, "", U"a\u010D\b", "a"},
        {"backspace on empty text", 0, false, "", U"\b\b", ""},
        {"return and escape insert nothing", 0, false, "",
         U"a\r\x1B"
         U"b",
         "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plat::EditBox box;
        box.maxLength = c.maxLength;
        box.lowerCase = c.lowerCase;
        // Assigning the text directly bypasses the typing rules, which is how a start longer than
        // maxLength gets in.
        box.text = c.start;
        std::u32string seen;
        // The hook records the key without changing it, so the box goes on to apply its own rules
        // to the same value.
        box.onKeyPress = [&](char32_t& k) { seen += k; };
        for (char32_t k : c.keys) box.typeChar(k);
        EXPECT_EQ(box.text, c.expect);
        EXPECT_EQ(seen, c.keys); // the hook hears every key, refused ones too
    }
}

TEST(EditBoxTyping, HookMayChangeOrDropTheCharacter) {
    plat::EditBox box;
    // The hook gets the key by reference, and what it leaves there is what gets typed; zero means
    // insert nothing. So a, x, q, b gives aQb.
    box.onKeyPress = [](char32_t& k) {
        if (k == 'x') k = 0;
        if (k == 'q') k = 'Q';
    };
    for (char32_t k : std::u32string(U"axqb")) box.typeChar(k);
    EXPECT_EQ(box.text, "aQb");
    EXPECT_EQ(box.length(), 3);
}

TEST(EditBoxTyping, Utf8DecodingSkipsBrokenBytes) {
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // escape before it.
    EXPECT_EQ(plat::DecodeUtf8("a\xC4\x8D"
                               "b"),
              (std::vector<char32_t>{'a', 0x10D, 'b'}));
    // A lead byte with no continuation byte after it yields no character, even at the end of the
    // text.
    EXPECT_EQ(plat::DecodeUtf8("a\xC4"), (std::vector<char32_t>{'a'}));
    EXPECT_EQ(plat::DecodeUtf8("\x8D"
                               "z"),
              (std::vector<char32_t>{'z'}));
    // An overlong '/' is no '/', and a surrogate or a code point past
    // U+10FFFF is no character.
    EXPECT_EQ(plat::DecodeUtf8("a\xC0\xAF\xE0\x80\xAF\xED\xA0\x80\xF4\x90\x80\x80"
                               "b"),
              (std::vector<char32_t>{'a', 'b'}));
}

// The backend is declared before the draw surface, which is constructed from it.
struct BoxFrame : ::testing::Test {
    plat::HeadlessBackend backend;
    plat::DrawSurface draw{backend};
    plat::EditBox box;

    void SetUp() override {
        draw.setMode(1024, 768);
        // The box covers columns 100 to 220 and rows 100 to 130, so column 221 is the first one
        // outside on the right.
        box.left = 100, box.top = 100, box.width = 121, box.height = 31;
        box.fontName = "Haettenschweiler", box.fontHeight = 21;
        box.background = 0x000000, box.textColor = 0xAA5050;
        draw.addEditBox(&box);
        // White around a black box lets a single pixel tell frame from box.
        draw.fill(0xFFFFFF);
    }
    // Pixels of the presented box area that show the text colour.
    int textPixels() const {
        // Counts whatever differs from the background, blended glyph edges included, in the last
        // presented frame, so flip must come first.
        int n = 0;
        for (int y = box.top; y < box.top + box.height; ++y)
            for (int x = box.left; x < box.left + box.width; ++x)
                n += backend.lastFrame().get(x, y) != plat::ToRgb565(box.background);
        return n;
    }
};

TEST_F(BoxFrame, BoxIsDrawnOverACopyAndLeavesTheBackBufferAlone) {
    box.text = "pilot";
    draw.flip();
    EXPECT_EQ(backend.lastFrame().get(box.left, box.top), plat::ToRgb565(0));
    EXPECT_EQ(backend.lastFrame().get(box.left - 1, box.top), plat::ToRgb565(0xFFFFFF));
    EXPECT_EQ(backend.lastFrame().get(box.left + box.width, box.top), plat::ToRgb565(0xFFFFFF));
    // The same area is still white in the back buffer, which is why hiding the box below brings
    // the white back without a redraw.
    EXPECT_EQ(draw.surface().get(box.left + 5, box.top + 5), plat::ToRgb565(0xFFFFFF));
    EXPECT_GT(textPixels(), 20);

    box.visible = false;
    draw.flip();
    EXPECT_EQ(backend.lastFrame().get(box.left + 5, box.top + 5), plat::ToRgb565(0xFFFFFF));
}

TEST_F(BoxFrame, PasswordShowsItsCharacterNotTheText) {
    box.passwordChar = '*';
    box.text = "WWWW";
    draw.setFocus(nullptr);
    plat::EditBox other = box; // same length, other letters: same picture
    draw.flip();
    // Held by value, since the next flip changes what lastFrame returns.
    const plat::Surface first = backend.lastFrame();
    // Four narrow letters replace four wide ones, so any real glyph showing through would alter
    // the picture.
    box.text = "iiii";
    draw.flip();
    bool same = true;
    for (int y = box.top; y < box.top + box.height; ++y)
        for (int x = box.left; x < box.left + box.width; ++x)
            same = same && first.get(x, y) == backend.lastFrame().get(x, y);
    EXPECT_TRUE(same);
    box.passwordChar = 0;
    draw.flip();
    EXPECT_GT(textPixels(), 0);
}

TEST_F(BoxFrame, LongTextShowsItsTailInsideTheBox) {
    box.text = std::string(60, 'M');
    draw.flip();
    EXPECT_GT(textPixels(), 50);
    // Columns 99 and 221 must stay white, so glyphs may not spill over either side.
    EXPECT_EQ(backend.lastFrame().get(box.left - 1, box.top + 10), plat::ToRgb565(0xFFFFFF));
    EXPECT_EQ(backend.lastFrame().get(box.left + box.width, box.top + 10), plat::ToRgb565(0xFFFFFF));
}

} // namespace
