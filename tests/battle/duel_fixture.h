#pragma once
// Two ships facing each other on an empty map, built field by field: ship 1
// (the player's, at the view centre, heading 0) and ship 2 to its right,
// each targeting the other. Tests move and dress them as they need.
#include "battle_fixture.h"

#include "platform/image_list.h"
#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace hxbattle {

class Duel : public ::testing::Test {
protected:
    // Also called again by table tests to start each case afresh.
    void SetUp() override {
        fx = std::make_unique<BattleFixture>();
        auto& b = f().battle;
        b.lode[1] = battle::Tlod::Create(0, 255, b.viewcx, b.viewcy);
        b.lode[2] = battle::Tlod::Create(128, 255, b.viewcx + 300, b.viewcy);
        b.pocetlodi = 2;
        for (int i = 1; i <= 2; ++i) {
            auto& s = ship(i);
            s.side = static_cast<uint8_t>(i);
            s.target = static_cast<uint8_t>(3 - i);
            s.race = 1;
            s.shipclass = "Cutter class FF";
            s.radius = 30;
            s.hullunit = 20;
            s.hull = 2000;
            s.armourunit = 10;
            s.armour = 1000;
            for (int q = 1; q <= 4; ++q) {
                s.shieldunit[q] = 10;
                s.shield[q] = 1000;
                s.shieldgendamage[q] = 1;
            }
            s.maxspeed = 6;
            s.speed = 3;
            s.energy = 100;
            s.energymax = 100;
            s.pulsechargediv = 10;
            s.impulsedamage = 1;
            s.tractordamage = 1;
        }
    }
    TForm1& f() { return fx->f(); }
    battle::Tlod& ship(int i) { return *f().battle.lode[i]; }
    // Places ship 2 at distance d from ship 1 along absolute direction a.
    void place(double d, int a) {
        ship(2).x = ship(1).x + plat::Cos256(a) * d;
        ship(2).y = ship(1).y + plat::Sin256(a) * d;
    }
    int lit(int x0, int y0, int x1, int y1) { return litPixels(f().Draw.surface(), x0, y0, x1, y1); }
    // Saves the frame as <name>.png into the folder HX_FRAME_DUMPS names, if set.
    void dump(const std::string& name) {
        if (const char* dir = std::getenv("HX_FRAME_DUMPS"))
            plat::SavePng(f().Draw.surface(), std::string(dir) + "/" + name + ".png");
    }
    std::unique_ptr<BattleFixture> fx;
};

} // namespace hxbattle
