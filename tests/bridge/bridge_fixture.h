#pragma once
// A small battle for the bridge display's tests: a fresh game without data,
// a 1024 x 768 back buffer, panel metrics of our own and ships made directly.
#include "support/test_game.h"

#include "app/form.h"
#include "battle/ship_model.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace hxbridge {

class BridgeFixture {
public:
    BridgeFixture() : game_(hxtest::bareOptions()) {
        auto& b = f().battle;
        f().Draw.setMode(1024, 768);
        b.screenwidth = 1024, b.screenheight = 768;
        b.viewcx = 512, b.viewcy = 300;
        b.panelx = 200, b.panely = 600;
        b.radarx = 100, b.radary = 80;
        b.armourtextx = 20, b.armourtexty = 10;
        b.hulltextx = 20, b.hulltexty = 30;
        b.helmx = 300, b.helmy = 90;
        b.zoom = 1;
        b.radarscale = 64;
        b.hudmode = 1;
        addship(1, b.viewcx, b.viewcy);
    }

    TForm1& f() { return game_.f(); }
    hxtest::TestGame& game() { return game_; }
    battle::Tlod& ship(int i) { return *f().battle.lode[i]; }

    // A living ship of the given side at (x, y), fully visible, with units of 1 %.
    battle::Tlod& addship(int side, double x, double y) {
        auto& b = f().battle;
        const int n = ++b.pocetlodi;
        b.lode[n] = battle::Tlod::Create(0, 255, x, y);
        battle::Tlod& s = *b.lode[n];
        s.side = static_cast<uint8_t>(side);
        s.hullunit = 10, s.hull = 1000;
        s.armourunit = 10, s.armour = 1000;
        for (int q = 1; q <= 4; ++q) s.shieldunit[q] = 10, s.shield[q] = 1000;
        s.energyunit = 10, s.energy = 1000, s.energymax = 1000;
        s.impulsedamage = 1, s.sensors = 1, s.warpcore = 10, s.tractordamage = 1, s.cloakdamage = 1;
        s.radius = 20;
        s.name = "Name" + std::to_string(n);
        s.shipclass = "Cutter class FF";
        if (n > 1 && b.lode[1]->target == 0) b.lode[1]->target = static_cast<uint8_t>(n);
        return s;
    }

    plat::Color pixel(int x, int y) { return f().Draw.canvas().GetPixel(x, y); }
    // Whether any pixel of the box [x1, x2) x [y1, y2) has the colour.
    bool anyPixel(int x1, int y1, int x2, int y2, plat::Color c) {
        const uint16_t want = plat::ToRgb565(c);
        const auto& s = f().Draw.surface();
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x)
                if (x >= 0 && y >= 0 && x < s.width() && y < s.height() && s.row(y)[x] == want) return true;
        return false;
    }
    // Whether some pixel of the box is the colour c at some coverage (text is
    // drawn antialiased onto its background): bright enough, and every
    // channel in proportion to c's.
    bool anyTint(int x1, int y1, int x2, int y2, plat::Color c) {
        const auto& s = f().Draw.surface();
        auto ch = [](plat::Color v, int i) { return static_cast<int>((v >> (8 * i)) & 0xFF); };
        const int cmax = std::max({ch(c, 0), ch(c, 1), ch(c, 2)});
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x) {
                const plat::Color p = plat::FromRgb565(s.get(x, y));
                const int pmax = std::max({ch(p, 0), ch(p, 1), ch(p, 2)});
                if (pmax < 100) continue;
                bool match = true;
                for (int i = 0; i < 3; ++i)
                    if (std::abs(ch(p, i) * cmax - ch(c, i) * pmax) > 40 * cmax) match = false;
                if (match) return true;
            }
        return false;
    }
    bool anyNonBlack(int x1, int y1, int x2, int y2) {
        const auto& s = f().Draw.surface();
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x)
                if (x >= 0 && y >= 0 && x < s.width() && y < s.height() && s.row(y)[x] != 0) return true;
        return false;
    }
    void clear() { f().Draw.fill(0); }

    // Fills the panel image list with 42 opaque pictures of 6 x 4 pixels, item
    // i in the colour panelColour(i), so a test can see where each was drawn.
    void fillPanelPictures() {
        auto& list = f().ImageListPanel;
        list.clear();
        for (int i = 0; i < 42; ++i) {
            plat::Surface pic(6, 4);
            pic.fill(panelColour(i));
            list.add(std::move(pic)).transparent = false;
        }
    }
    static uint16_t panelColour(int i) { return static_cast<uint16_t>(0x0841 * (i + 1)); }
    // Whether picture i's top-left pixel is at (x, y).
    bool pictureAt(int i, int x, int y) { return f().Draw.surface().get(x, y) == panelColour(i); }

private:
    hxtest::TestGame game_;
};

} // namespace hxbridge
