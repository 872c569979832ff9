// A warp core breach destroys its ship whatever else the repairs of that
// tick would do.
#include "battle_fixture.h"

#include "battle/damage.h"

#include <gtest/gtest.h>

using hxbattle::BattleFixture;

namespace {

class BreachEnd : public ::testing::Test {
protected:
    void SetUp() override { fx.startPlain(); }
    BattleFixture fx;
};

} // namespace

// The last tick of the countdown may fall on the tick of a hull repair; the
// ship must be gone all the same, on the player's side and the computer's.
TEST_F(BreachEnd, HullRepairDueOnTheLastTickDoesNotSaveTheShip) {
    struct Case {
        int ship;
        double hullpercent;
    };
    for (const Case c : {Case{1, 40}, Case{2, 40}, Case{2, 99}}) {
        battle::Tlod& s = fx.ship(c.ship);
        s.hull = c.hullpercent * s.hullunit;
        s.warpcore = 0;
        s.corebreach = 1;
        s.breachcountdown = 1;
        s.hullrepairtick = s.hullrepairperiod; // a repair is due now
        battle::opravysystemu(fx.f(), s);
        EXPECT_EQ(s.breachcountdown, 0) << c.ship;
        EXPECT_FALSE(s.alive()) << c.ship << " " << c.hullpercent;
        EXPECT_EQ(s.hull, 0) << c.ship;
    }
}

// Through the tick: the wreck is counted in the very tick the countdown ends.
TEST_F(BreachEnd, TheBreachKillIsCountedInItsOwnTick) {
    battle::Tlod& e = fx.ship(2);
    e.hull = 0.5 * e.hullunit * 100;
    e.warpcore = 0;
    e.corebreach = 1;
    e.breachcountdown = 1;
    e.hullrepairtick = e.hullrepairperiod;
    fx.ship(1).shipskilled = 0;
    fx.tick();
    EXPECT_FALSE(e.alive());
    EXPECT_EQ(fx.ship(1).shipskilled, 1);
    EXPECT_EQ(e.explosionframe, 1);
}
