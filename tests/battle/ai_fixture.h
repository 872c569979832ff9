#pragma once
// A small battle for the computer player's tests: ship 1 (the player's) and
// computer ships of chosen classes, with helpers that place a ship relative to
// ship 1, set its hull percentage and arm the random generator so that the
// next draws of a call come out as a test needs.
#include "battle_fixture.h"

#include "battle/ai_states.h"
#include "battle/computer_player.h"

#include <gtest/gtest.h>

#include <functional>

namespace hxbattle {

class AiBattle {
public:
    // Ship type 0 is a plain ship; types 1.. take the given classes.
    explicit AiBattle(const std::vector<std::pair<std::string, int>>& classes = {}) {
        fx.shipType(0);
        int t = 1;
        for (const auto& [cls, race] : classes) fx.shipType(t++, ShipFile{}.shipclass(cls).race(race));
    }
    void start(const std::vector<int>& own, const std::vector<int>& enemy) {
        fx.start(own, enemy);
        fx.run();
    }
    TForm1& f() { return fx.f(); }
    battle::BattleState& b() { return fx.f().battle; }
    battle::Tlod& ship(int i) { return fx.ship(i); }
    // One tick of the computer player for ship i.
    void ai(int i) { battle::ridlodepocitace(f(), ship(i), i); }
    // Puts ship i at (dx, dy) from ship 1.
    void place(int i, double dx, double dy) {
        ship(i).x = ship(1).x + dx;
        ship(i).y = ship(1).y + dy;
    }
    // A battle of ship 1 against one computer ship of type 0, `dx` pixels east
    // of it; returns the computer ship.
    battle::Tlod& oneEnemy(double dx = 300) {
        start({0}, {0});
        place(2, dx, 0);
        return ship(2);
    }
    void hullpercent(int i, double p) { ship(i).hull = p * ship(i).hullunit; }
    // Advances the generator until `wanted` holds for the draws that follow.
    void armdraws(const std::function<bool(plat::RandomGenerator&)>& wanted) {
        for (int guard = 0; guard < 200000; ++guard) {
            plat::RandomGenerator copy = f().rng;
            if (wanted(copy)) return;
            f().rng.next(1);
        }
        FAIL() << "no such draws";
    }
    BattleFixture fx;
};

// One enemy computer ship (type 0) 300 pixels ahead of the player's, for the
// rules of a single ship.
class OneComputerShip : public ::testing::Test {
protected:
    void SetUp() override {
        if (!BattleFixture::resources()) GTEST_SKIP() << "needs the generated sounds and pictures";
        a.oneEnemy();
    }
    battle::Tlod& s() { return a.ship(2); }
    // Ship 2 rams from 30 pixels ahead of ship 1 with `stock` special
    // torpedoes; ship 1 faces it behind a full fore shield.
    void ramShipOne(int stock, double armour) {
        auto& p = a.ship(1);
        p.uhel = 0;
        p.shield[1] = 1000;
        p.armour = armour;
        p.hull = 2000;
        a.place(2, 30, 0);
        s().hull = 1000;
        s().aistate = battle::aistates::ram;
        s().torpedostock[1] = stock;
        battle::runstates6to10(a.f(), s(), 2, 0);
    }
    AiBattle a;
};

} // namespace hxbattle
