// Switching the display between the two game modes in the middle of a battle:
// the canvas settings and the pen position carry over (the star field draws
// with the pen width the last frame left), every picture stays drawable, and
// the new back buffer clips at its own edges.
#include "platform/display.h"
#include "platform/headless_backend.h"
#include "platform/image_list.h"

#include <gtest/gtest.h>

namespace {

TEST(DisplayModeSwitch, ModeSwitchKeepsCanvasStateAndPictures) {
    plat::HeadlessBackend b;
    plat::DrawSurface d(b);
    d.setMode(1024, 768);
    plat::Canvas& c = d.canvas();
    c.pen.color = 0x00FF00;
    c.pen.width = 3;
    c.brush.color = 0x123456;
    c.font.name = "haettenschweiler";
    c.font.size = 20;
    c.font.color = 0x4080FF;
    c.MoveTo(700, 500);

    plat::ImageList list("ships");
    plat::Surface pic(4, 4);
    pic.fill(0xFFFF);
    list.add(pic);

    for (auto [w, h] : {std::pair{800, 600}, std::pair{1024, 768}, std::pair{800, 600}}) {
        SCOPED_TRACE(w);
        d.setMode(w, h);
        plat::Canvas& now = d.canvas();
        EXPECT_EQ(&now, &c);
        EXPECT_EQ(now.pen.color, 0x00FF00u);
        EXPECT_EQ(now.pen.width, 3);
        EXPECT_EQ(now.brush.color, 0x123456u);
        EXPECT_EQ(now.font.name, "haettenschweiler");
        EXPECT_EQ(now.font.size, 20);
        EXPECT_EQ(now.font.color, 0x4080FFu);
        EXPECT_EQ(now.penX(), 700);
        EXPECT_EQ(now.penY(), 500);
        ASSERT_EQ(d.width(), w);
        ASSERT_EQ(d.height(), h);
        EXPECT_EQ(d.surface().get(w / 2, h / 2), 0); // a fresh, black back buffer

        // The canvas draws into the new buffer, right up to its last pixel.
        now.SetPixel(w - 1, h - 1, 0xFFFFFF);
        EXPECT_EQ(d.surface().get(w - 1, h - 1), 0xFFFF);
        // A picture straddling the new corner is drawn clipped, not refused.
        list[0].Draw(d.surface(), w - 2, h - 2, 0);
        EXPECT_EQ(d.surface().get(w - 2, h - 2), 0xFFFF);
        list[0].DrawRotateAlpha(d.surface(), w / 2, h / 2, 8, 8, 0, 0.5, 0.5, 64, 200);
        EXPECT_NE(d.surface().get(w / 2, h / 2), 0);
        d.flip();
        EXPECT_EQ(b.lastFrame().width(), w);
        EXPECT_EQ(b.modeWidth(), w);
    }
}

} // namespace
