// Result banners and their prestige lines: every case draws on a black back
// buffer and is compared pixel for pixel with the expected texts drawn
// independently at their places.
#include "battle/battle_end.h"

#include "../support/test_game.h"
#include "platform/canvas.h"
#include "platform/image_list.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <vector>

namespace {

using battle::Tlod;

// One ship to put into the battle. A dead ship of side 2 adds its prestige to the gain and a dead
// ship of side 1 adds to the loss; a living ship adds nothing, which is why the 900 of a living
// ship 1 appears in no expected figure.
struct ShipSpec {
    uint8_t side;
    bool alive;
    int32_t prestige;
};

// One expected line of text. It is drawn at width / 2 - a and viewcy + b, so a larger a moves it
// left; at 1024 by 768, where viewcy is 284, the pair 80, 40 lands on 432, 324.
struct Text {
    const char* text;
    plat::Color colour;
    int a, b;
};

// The figures gain, loss and total are the raw prestige sums, while the texts show a quarter of
// them: a gain of 120000 reads as 30000. The last three numbers are the result markers expected on
// ship 1.
struct BannerCase {
    const char* name;
    int width; // display width
    uint8_t enemiesdestroyed, alliesdestroyed, enemyescaped, playerescaped;
    std::vector<ShipSpec> ships; // ship 1 first
    std::vector<Text> expected;  // in drawing order
    int32_t gain, loss, total;   // expected figures (when a result banner shows)
    int completed, failed, notcompleted;
};

// GoogleTest finds this overload by argument lookup and prints the case name in a failure instead
// of the bytes of the struct.
void PrintTo(const BannerCase& c, std::ostream* os) {
    *os << c.name;
}

// Completion and gains use G, failure and losses use R. A total of zero has no colour of its own:
// it is G when no loss was drawn before it and R after a lost line.
constexpr plat::Color G = 0x008000, R = 0x0000FF, O = 0xFFA000;

// The offset a of a prestige line grows by 5 for each digit after the first, up to six steps.
// Gained lines start at 75, lost lines at 65 and totals at 70, so a gain of 100 sits at 85, one of
// 30000 at 95, and 500000000 stops at 105 instead of 115. A minus sign does not count: -2 stays at
// 70. A zero total is drawn after a win but not after a failure. With both escapes set the two
// banners overlap, so the order of the texts decides the final pixels.
const std::vector<BannerCase> kCases = {
    {"WonWithGainShowsGainAndTotal",
     1024,
     1,
     0,
     0,
     0,
     {{1, true, 900}, {2, false, 120000}},
     {{"MISSION COMPLETED", G, 80, 40},
      {"prestige gained : 30000", G, 95, 80},
      {"prestige total : 30000", G, 90, 160}},
     120000,
     0,
     120000,
     1,
     0,
     0},
    {"GainBelowFourDrawsNoLine",
     1024,
     1,
     0,
     0,
     0,
     {{1, true, 900}, {2, false, 3}},
     {{"MISSION COMPLETED", G, 80, 40}},
     3,
     0,
     3,
     1,
     0,
     0},
    {"FailedWithNegativeTotal",
     1024,
     0,
     1,
     0,
     0,
     {{1, false, 8}, {2, true, 500}},
     {{"MISSION FAILED", R, 60, 40}, {"prestige lost : 2", R, 65, 120}, {"prestige total : -2", R, 70, 160}},
     0,
     8,
     -8,
     0,
     1,
     0},
    {"WonWithNothingShowsZeroTotal",
     1024,
     1,
     0,
     0,
     0,
     {{1, true, 900}},
     {{"MISSION COMPLETED", G, 80, 40}, {"prestige total : 0", G, 70, 160}},
     0,
     0,
     0,
     1,
     0,
     0},
    {"WonZeroTotalKeepsColourOfLostLine",
     1024,
     1,
     0,
     0,
     0,
     {{1, true, 900}, {1, false, 400}, {2, false, 400}},
     {{"MISSION COMPLETED", G, 80, 40},
      {"prestige gained : 100", G, 85, 80},
      {"prestige lost : 100", R, 75, 120},
      {"prestige total : 0", R, 70, 160}},
     400,
     400,
     0,
     1,
     0,
     0},
    {"FailedZeroTotalShowsNoTotal",
     1024,
     0,
     0,
     1,
     0,
     {{1, true, 900}, {2, true, 100}},
     {{"MISSION FAILED", R, 60, 40}},
     0,
     0,
     0,
     0,
     1,
     0},
    {"BothEscapesDrawTwoBannersAtOnePlace",
     1024,
     0,
     0,
     1,
     1,
     {{1, true, 900}, {2, false, 40000}},
     {{"MISSION FAILED", R, 60, 40},
      {"prestige gained : 10000", G, 95, 80},
      {"prestige total : 10000", G, 90, 160},
      {"MISSION NOT COMPLETED", R, 95, 40},
      {"prestige gained : 10000", G, 95, 80},
      {"prestige total : 10000", G, 90, 160}},
     40000,
     0,
     40000,
     0,
     1,
     1},
    {"ObservationModeWhenPlayerLost",
     1024,
     0,
     0,
     0,
     0,
     {{1, false, 900}, {1, true, 100}, {2, true, 100}},
     {{"OBSERVATION MODE", O, 78, 160}},
     0,
     0,
     0,
     0,
     0,
     0},
    {"NoBannerWhileTheBattleIsOpen",
     1024,
     0,
     0,
     0,
     0,
     {{1, true, 900}, {2, true, 100}},
     {},
     0,
     0,
     0,
     0,
     0,
     0},
    {"MagnitudeCapsAtSixOnNarrowScreen",
     800,
     1,
     0,
     0,
     0,
     {{1, true, 900}, {2, false, 2000000000}, {1, false, 40}},
     {{"MISSION COMPLETED", G, 80, 40},
      {"prestige gained : 500000000", G, 105, 80},
      {"prestige lost : 10", R, 70, 120},
      {"prestige total : 499999990", G, 100, 160}},
     2000000000,
     40,
     1999999960,
     1,
     0,
     0},
};

class BannerCases : public ::testing::TestWithParam<BannerCase> {
public:
    // Must be declared before f, since members are initialised in declaration order and f refers
    // into the game.
    hxtest::TestGame game{{.linkData = false, .loadResources = false}};
    TForm1& f = game.f();
};

TEST_P(BannerCases, DrawsExpectedTexts) {
    const BannerCase& c = GetParam();
    // The cases use two display modes, 800 by 600 and 1024 by 768.
    const int h = c.width == 800 ? 600 : 768;
    f.Draw.setMode(c.width, h);
    f.battle.screenwidth = c.width;
    f.battle.screenheight = h;
    // The test sets the view centre itself because no battle set-up runs here; the banner and the
    // expected texts both take their height from it.
    f.battle.viewcy = (h - 200) / 2;
    f.battle.enemiesdestroyed = c.enemiesdestroyed;
    f.battle.alliesdestroyed = c.alliesdestroyed;
    f.battle.enemyescaped = c.enemyescaped;
    f.battle.playerescaped = c.playerescaped;
    f.battle.pocetlodi = static_cast<int32_t>(c.ships.size());
    for (size_t i = 0; i < c.ships.size(); ++i) {
        auto s = Tlod::Create(0, 255, 0, 0);
        s->side = c.ships[i].side;
        // A hull of 0 is what makes a ship count as destroyed in the figures.
        s->hull = c.ships[i].alive ? 50 : 0;
        s->prestige = c.ships[i].prestige;
        // The ship table is counted from 1, so the first entry of a case becomes ship 1, the one
        // that carries the markers.
        f.battle.lode[static_cast<int>(i) + 1] = std::move(s);
    }
    f.Draw.fill(0);
    // Whatever the frame left in the canvas, a banner sets its own brush and font.
    auto& left = f.Draw.canvas();
    left.brush.color = 0x00FF00;
    left.font.name = "TimesNewRoman";
    left.font.size = 5;
    left.font.color = 0x123456;

    battle::drawresultbanners(f);

    // The reference picture has its own surface and canvas, so nothing the banner code sets can
    // leak into it.
    plat::Surface expected(c.width, h);
    expected.fill(0);
    plat::Canvas canvas(&expected);
    canvas.brush.color = 0;
    canvas.font.name = "haettenschweiler";
    canvas.font.size = 20;
    for (const Text& t : c.expected) {
        canvas.font.color = t.colour;
        canvas.TextOut(c.width / 2 - t.a, f.battle.viewcy + t.b, t.text);
    }
    // Counting lit pixels guards against an empty comparison: if neither side drew any text, no
    // pixel would differ, yet a case with expected texts must still leave something lit.
    int differing = 0, lit = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < c.width; ++x) {
            differing += f.Draw.surface().get(x, y) != expected.get(x, y);
            lit += f.Draw.surface().get(x, y) != 0;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(lit > 0, !c.expected.empty());
    // With the variable set, each case also saves its picture under the case name, for a look by
    // eye.
    if (const char* dir = std::getenv("HX_BANNER_DUMPS"))
        plat::SavePng(f.Draw.surface(), std::string(dir) + "/" + c.name + ".png");

    const Tlod& p = *f.battle.lode[1];
    EXPECT_EQ(p.missioncompleted, c.completed);
    EXPECT_EQ(p.missionfailed, c.failed);
    EXPECT_EQ(p.missionnotcompleted, c.notcompleted);
    // Without a marker the sums are not compared. In the observation case, for instance, ship 1 is
    // dead with 900 prestige, yet the row lists zeros.
    if (c.completed || c.failed || c.notcompleted) {
        EXPECT_EQ(f.battle.battlegain, c.gain);
        EXPECT_EQ(f.battle.battleloss, c.loss);
        EXPECT_EQ(f.battle.battleprestige, c.total);
    }
    // Every block hands back the small font.
    if (!c.expected.empty()) {
        EXPECT_EQ(f.Draw.canvas().font.name, "default");
        EXPECT_EQ(f.Draw.canvas().font.size, 1);
    }
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Table, BannerCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BattlePrestige, ShareRoundsHalfToEven) {
    EXPECT_EQ(battle::prestigeshare(10), 2);  // 2.5
    EXPECT_EQ(battle::prestigeshare(14), 4);  // 3.5
    EXPECT_EQ(battle::prestigeshare(-2), 0);  // -0.5
    EXPECT_EQ(battle::prestigeshare(-6), -2); // -1.5
}

TEST(BattlePrestige, MarkersCountOnceOverManyTicks) {
    hxtest::TestGame game{{.linkData = false, .loadResources = false}};
    TForm1& f = game.f();
    f.battle.pocetlodi = 2;
    f.battle.lode[1] = Tlod::Create(0, 255, 0, 0);
    f.battle.lode[1]->side = 1, f.battle.lode[1]->hull = 10;
    f.battle.lode[2] = Tlod::Create(0, 255, 0, 0);
    f.battle.lode[2]->side = 2, f.battle.lode[2]->prestige = 4000, f.battle.lode[2]->hull = 10;
    f.battle.enemiesdestroyed = 1;
    // The banner code runs once per tick while the result stands, so the marker has to stay at 1
    // and not climb to 5.
    for (int i = 0; i < 5; ++i) battle::drawresultbanners(f);
    EXPECT_EQ(f.battle.lode[1]->missioncompleted, 1);
    // The ship still counts as alive, so it is not in the figures yet; it
    // follows the battle as ships die after the result.
    EXPECT_EQ(f.battle.battlegain, 0);
    // The marker is already set by now; the gain must still pick up the newly dead ship.
    f.battle.lode[2]->hull = 0;
    battle::drawresultbanners(f);
    EXPECT_EQ(f.battle.battlegain, 4000);
}

} // namespace
