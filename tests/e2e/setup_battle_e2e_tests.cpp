// A scripted run of the whole game on the headless back end: the intro cut
// short, a new pilot logs in, buys three own ships and two enemy ships,
// starts the battle, leaves the quote screen, fights a while, pauses, quits,
// and is back on the set-up screen with the same fleets.
#include "support/test_game.h"

#include "app/stored_resources.h"
#include "app/user_files.h"
#include "battle/ship_price.h"
#include "frontend/browser.h"
#include "frontend/fleet_edit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <numeric>

namespace {

// Frame dumps go where HX_FRAME_DUMPS points, when it is set.
void dump(hxtest::TestGame& g, const std::string& name) {
    if (const char* dir = std::getenv("HX_FRAME_DUMPS")) g.dump(std::string(dir) + "/" + name + ".png");
}

std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ScriptedRun {
public:
    ScriptedRun() { f.FormCreate(); }
    hxtest::TestGame g;
    TForm1& f = g.f();
    plat::HeadlessBackend& b = g.backend();

    void tick() { g.ticks(1); }
    void click(int x, int y) {
        b.click(x, y);
        tick();
    }
    // Intro cut short by Space, then a new pilot logs in.
    void loginnewpilot(const std::string& name) {
        press(plat::PhysKey::Space);
        ASSERT_EQ(f.front.frontendscreen, 2);
        tick();
        f.UserEdit.text.clear();
        b.type(name);
        tick();
        press(plat::PhysKey::Return);
        ASSERT_EQ(f.front.frontendscreen, 3);
    }
    // Holds a key for one timer event.
    void press(plat::PhysKey k) { g.press(k); }
    // Escape pauses (released while the tick waits for it), Q quits back to
    // the set-up screen.
    void pauseAndQuit() {
        b.setKey(plat::PhysKey::Escape, true);
        b.at(b.nowMs() + 200, [this] { b.setKey(plat::PhysKey::Escape, false); });
        tick();
        EXPECT_EQ(f.battle.paused, 1);
        press(plat::PhysKey::Q);
        EXPECT_FALSE(f.Timer.enabled());
        EXPECT_TRUE(f.menutimer.enabled());
        EXPECT_EQ(f.front.frontendscreen, 3);
    }
};

TEST(EndToEnd, BuyFleetsStartABattleQuitAndComeBack) {
    if (!hxtest::builtDataPresent()) GTEST_SKIP() << "generated data missing";
    ScriptedRun r;
    auto& f = r.f;
    ASSERT_TRUE(f.menutimer.enabled());
    ASSERT_EQ(f.front.frontendscreen, 1);

    // The intro, cut short by Space, hands over to the login in the same tick.
    r.loginnewpilot("pilot");
    EXPECT_EQ(f.UserEdit.text, "pilot");
    EXPECT_EQ(f.front.prestigeavailable, 12000);
    r.click(5, 5);
    dump(r.g, "setup_after_login");

    // The three cheapest ships of the open groups for us, two more for the
    // enemy, each found through its emblem and the strip's arrows.
    std::vector<int> types(65);
    std::iota(types.begin(), types.end(), 0);
    std::stable_sort(types.begin(), types.end(),
                     [&](int a, int b) { return battle::nactiprestige(f, a) < battle::nactiprestige(f, b); });
    const std::vector<int> strip(types.begin(), types.begin() + 5);
    const int cost = battle::nactiprestige(f, strip[0]) + battle::nactiprestige(f, strip[1]) +
                     battle::nactiprestige(f, strip[2]);
    ASSERT_LE(cost, 12000);
    auto buy = [&](int type, int side) {
        int e = 0;
        while (!(frontend::factionshiprange[static_cast<size_t>(e)].first <= type &&
                 type <= frontend::factionshiprange[static_cast<size_t>(e)].last))
            ++e;
        r.click(202 + 102 * e, 56);
        const int first = frontend::factionshiprange[static_cast<size_t>(e)].first;
        while (type > first + f.front.stripscroll + 7) r.click(955, 210);
        const int shown = std::min(frontend::factionshiprange[static_cast<size_t>(e)].last - first, 7);
        r.click(frontend::thumbnailx(f, shown, type - first - f.front.stripscroll) + 35, 230);
        ASSERT_EQ(f.front.selectedshiptype, type);
        r.click(side == 1 ? 250 : 420, 400);
    };
    for (int i = 0; i < 3; ++i) buy(strip[static_cast<size_t>(i)], 1);
    buy(strip[3], 2);
    buy(strip[4], 2);
    ASSERT_EQ(f.front.fleetcount[1], 3);
    ASSERT_EQ(f.front.fleetcount[2], 2);
    EXPECT_EQ(f.front.prestigeavailable, 12000 - cost);
    r.b.mouseMove(60, 503);
    r.tick();
    dump(r.g, "setup_fleets_bought");

    // Start: the untargeted own ships are targeted, the battle timer runs.
    r.click(60, 503);
    EXPECT_FALSE(f.menutimer.enabled());
    EXPECT_TRUE(f.Timer.enabled());
    EXPECT_EQ(f.battle.pocetlodi, 5);
    EXPECT_EQ(f.battle.quotescreen, 1);
    EXPECT_EQ(f.battle.paused, 1);
    EXPECT_GE(f.battle.quoteindex, 1);
    EXPECT_LE(f.battle.quoteindex, 27);
    EXPECT_EQ(f.front.fleettargets[1], 1);
    EXPECT_EQ(f.front.fleettargets[2], 2);
    EXPECT_EQ(f.front.fleettargets[3], 1);
    EXPECT_FALSE(f.Edit1.visible);
    const auto temp = app::readPrestigeTempFile("pilot");
    EXPECT_EQ(temp.budget.value, 12000 - cost);
    EXPECT_EQ(f.battle.lode[1]->x, f.battle.viewcx);
    r.tick();
    dump(r.g, "quote_screen");

    // Return leaves the quote screen; the battle runs.
    r.press(plat::PhysKey::Return);
    EXPECT_EQ(f.battle.quotescreen, 0);
    EXPECT_EQ(f.battle.paused, 0);
    for (int i = 0; i < 60; ++i) r.tick();
    dump(r.g, "battle_running");

    // Escape pauses, Q quits.
    r.pauseAndQuit();
    r.b.mouseMove(700, 150);
    r.tick();
    dump(r.g, "setup_after_battle");
    EXPECT_EQ(f.front.fleetcount[1], 3);
    EXPECT_EQ(f.front.fleetcount[2], 2);
    EXPECT_TRUE(f.Edit1.visible);
    EXPECT_EQ(f.ImageListPomObr.count(), 44);
    EXPECT_EQ(f.front.infolinecount, 25); // the result page
    EXPECT_EQ(f.front.infolines[1], "Uspesnost uhybnych manevru : ");
    EXPECT_EQ(f.app.errorCount(), 0) << f.app.lastError();
}

// A battle whose every tick fails (here the looped "tractor" sound has gone
// from the sound list after the start) still ends by Escape and Q, back on
// the set-up screen with the same fleets and the career untouched.
TEST(EndToEnd, ABattleFailingEveryTickStillEndsByEscapeAndQ) {
    if (!hxtest::builtDataPresent()) GTEST_SKIP() << "generated data missing";
    ScriptedRun r;
    auto& f = r.f;
    r.loginnewpilot("pilot");
    r.click(202, 56);
    r.click(955, 210);
    r.click(955, 210);
    r.click(192 + 95 * 7 + 35, 230); // type 21, a transport
    r.click(250, 400);
    r.click(420, 400);
    ASSERT_EQ(f.front.shipsplaced, 2);
    const std::string career = read(r.g.path("data/settings/pilotprestige.dat"));
    r.click(60, 503); // Start
    ASSERT_TRUE(f.Timer.enabled()) << f.app.lastError();
    r.press(plat::PhysKey::Return);

    plat::SoundList sounds(&r.b.audio());
    plat::SoundData quiet;
    quiet.samples.assign(16, 0);
    for (const char* name : app::kStoredSounds)
        if (std::string(name) != "tractor") sounds.add(name, quiet, false, 4);
    f.DXWaveList1 = std::move(sounds);
    for (int i = 0; i < 5; ++i) r.tick();
    EXPECT_EQ(f.app.errorCount(), 5) << f.app.lastError();

    r.pauseAndQuit();
    r.tick();
    EXPECT_EQ(f.front.fleetcount[1], 1);
    EXPECT_EQ(f.front.fleetcount[2], 1);
    EXPECT_EQ(f.front.fleettypes[1][1], 21);
    EXPECT_EQ(read(r.g.path("data/settings/pilotprestige.dat")), career);
}

// The set-up screen's other states, looked at through frame dumps: the
// statistics page, a target being assigned, a refusal in red, a saved and
// reloaded scenario with its briefing.
TEST(EndToEnd, SetupScreenStates) {
    if (!hxtest::builtDataPresent()) GTEST_SKIP() << "generated data missing";
    ScriptedRun r;
    auto& f = r.f;
    r.loginnewpilot("cadet");

    r.click(800, 712);
    r.b.mouseMove(5, 5);
    r.tick();
    EXPECT_EQ(f.front.infolines[6], "Prestige : 12000");
    EXPECT_EQ(f.front.infolines[4], std::string(56, ' ') + "Ensign");
    dump(r.g, "setup_statistics");

    // Two transports against a transport and a station; the first own ship
    // waits for its target while the mouse is over the enemy.
    r.click(202, 56);
    r.click(955, 210);
    r.click(955, 210);
    r.click(192 + 95 * 7 + 35, 230); // type 21
    r.click(250, 400);
    r.click(250, 400);
    r.click(420, 400);
    r.click(192 + 95 * 5 + 35, 230); // type 19, a station
    r.click(420, 400);
    ASSERT_EQ(f.front.fleetcount[2], 2);
    r.click(192 + 95 * 5 + 35, 230);
    r.click(250, 400); // a second station is refused
    EXPECT_EQ(f.front.infolines[1], frontend::kNoMoreStations);
    dump(r.g, "setup_refusal");
    r.click(60, 403); // target tool
    const auto own = f.front.fleetpos[1][1];
    const auto enemy = f.front.fleetpos[2][2];
    r.click(own.x, own.y);
    EXPECT_EQ(f.front.targetsource, 1);
    r.b.mouseMove(enemy.x - 40, enemy.y + 30);
    r.tick();
    dump(r.g, "setup_targeting");
    r.click(enemy.x, enemy.y);
    EXPECT_EQ(f.front.fleettargets[1], 2);

    // Saved under a typed name, then found again by the next button.
    f.Edit1.text = "duel";
    r.click(800, 743);
    EXPECT_EQ(f.front.scenarioname, "duel.dat");
    r.tick();
    dump(r.g, "setup_scenario_saved");
    r.click(60, 463); // reset
    EXPECT_EQ(f.front.shipsplaced, 0);
    r.click(650, 743);
    EXPECT_EQ(f.front.scenarioname, "duel.dat");
    EXPECT_EQ(f.front.shipsplaced, 4);
    EXPECT_EQ(f.front.fleettargets[1], 2);
    EXPECT_EQ(f.app.errorCount(), 0) << f.app.lastError();
}

} // namespace
