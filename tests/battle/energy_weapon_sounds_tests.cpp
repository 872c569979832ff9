// Sounds of the beam weapons and the tractor beam: which sound, how loud, and
// when a distant beam goes unheard.
#include "duel_fixture.h"

#include "battle/beams.h"
#include "battle/tractor.h"
#include "platform/sound.h"

#include <string>
#include <vector>

using hxbattle::Duel;

namespace {

class EnergySounds : public Duel {
protected:
    void SetUp() override {
        Duel::SetUp();
        auto& b = f().battle;
        b.soundon = 1;
        b.soundattenuation = 1500;
        // A third ship, so that a beam can be fired well away from the player.
        b.lode[3] = battle::Tlod::Create(0, 255, b.viewcx, b.viewcy + 100);
        b.pocetlodi = 3;
        auto& t = ship(3);
        t.side = 1;
        t.radius = 30;
        t.hullunit = 20;
        t.hull = 2000;
        for (int q = 1; q <= 4; ++q) t.shieldunit[q] = 10, t.shield[q] = 1000;
        for (int i = 1; i <= 2; ++i) {
            auto& s = ship(i);
            s.hasbeams = 1;
            s.beamcount = 1;
            s.beammax[1] = 400;
            s.beamcharge[1] = 400;
            s.beamarc[1] = 25;
            s.beamstatus[1] = 1;
            s.beamorder = 1;
        }
        rec().clearLog();
    }
    plat::RecordingAudio& rec() { return fx->backend().recorder(); }
    // Ship 2 `away` pixels east of the player's ship, aimed at ship 3 `gap`
    // pixels beyond it.
    battle::Tlod& awayFromPlayer(double away, double gap) {
        auto& s = ship(2);
        s.target = 3;
        s.x = ship(1).x + away;
        s.y = ship(1).y;
        ship(3).x = s.x + gap;
        ship(3).y = s.y;
        return s;
    }
    // Both beam calls of one tick for ship i.
    void beamtick(int i) {
        auto& s = ship(i);
        s.beamready = 1;
        s.beampass = 1;
        battle::paprskovezbrane(f(), s);
        s.beampass = 0;
        battle::paprskovezbrane(f(), s);
    }
};

} // namespace

TEST_F(EnergySounds, BeamSoundByRaceHeardOnlyWithinItsLimit) {
    struct Case {
        const char* what;
        int firer;   // ship 1 (the player's) fires at ship 2; ship 2 at ship 3
        double away; // the firer's distance from the player's ship
        int zoom;
        int race;
        bool soundon;
        const char* sound; // nullptr: nothing heard
        int volume;
    } cases[] = {
        {"own beam, race 1", 1, 0, 1, 1, true, "arcray", -1500},
        {"own beam, race 2", 1, 0, 1, 2, true, "vdisruptor", -1500},
        {"own beam, race 3", 1, 0, 1, 3, true, "tdisruptor", -1500},
        {"own beam, race 4", 1, 0, 1, 4, true, "qbeam", -1500},
        {"own beam, race 5", 1, 0, 1, 5, true, "Nbeam", -1500},
        {"own beam, race 6", 1, 0, 1, 6, true, "Hbeam", -1500},
        {"sound switched off", 1, 0, 1, 1, false, nullptr, 0},
        {"distant, just heard", 2, 2999, 1, 1, true, "arcray", -1500 - 2999},
        {"distant, at the limit", 2, 3000, 1, 1, true, nullptr, 0},
        {"at zoom 2 the distance counts double", 2, 1500, 2, 1, true, nullptr, 0},
        {"at zoom 2, just heard", 2, 1499, 2, 1, true, "arcray", -1500 - 2998},
    };
    for (const auto& c : cases) {
        SetUp();
        auto& b = f().battle;
        b.zoom = static_cast<uint8_t>(c.zoom);
        b.soundon = c.soundon ? 1 : 0;
        auto& s = ship(c.firer);
        s.race = static_cast<uint8_t>(c.race);
        if (c.firer == 2) {
            awayFromPlayer(c.away, 200 / c.zoom);
            s.uhel = 0;
        }
        rec().clearLog();
        beamtick(c.firer);
        ASSERT_EQ(s.beamactive[1], 1) << c.what;
        const auto plays = rec().plays();
        if (!c.sound) {
            EXPECT_TRUE(plays.empty()) << c.what;
            continue;
        }
        // A start in the tick's first call is heard in its second call as well.
        ASSERT_EQ(plays.size(), 2u) << c.what;
        for (const auto& p : plays) {
            EXPECT_EQ(p.name, c.sound) << c.what;
            EXPECT_EQ(p.volume, c.volume) << c.what;
        }
    }

    // No start, no sound: an active beam runs on silently.
    SetUp();
    beamtick(1);
    rec().clearLog();
    beamtick(1);
    EXPECT_EQ(ship(1).beamactive[1], 1);
    EXPECT_TRUE(rec().plays().empty());
}

TEST_F(EnergySounds, TractorSoundsOnEngagingOnlyMeasuredFromTheHolder) {
    struct Case {
        const char* what;
        double away; // the holder's distance from the player's ship
        int zoom;
        int volume;
    } cases[] = {
        {"near", 300, 1, -1500 - 300},
        {"zoom 2", 300, 2, -1500 - 600},
        {"far: the distance term stops at 6000", 7000, 1, -1500 - 6000},
    };
    for (const auto& c : cases) {
        SetUp();
        f().battle.zoom = static_cast<uint8_t>(c.zoom);
        auto& s = awayFromPlayer(c.away, 100 / c.zoom);
        s.tractororder = 1;
        rec().clearLog();
        battle::vlecnypaprsek(f(), s);
        ASSERT_EQ(s.tractoron, 1) << c.what;
        auto plays = rec().plays();
        ASSERT_EQ(plays.size(), 1u) << c.what;
        EXPECT_EQ(plays[0].name, "tractor") << c.what;
        EXPECT_EQ(plays[0].volume, c.volume) << c.what;
        // Holding and letting go are silent.
        s.tractororder = 0;
        battle::vlecnypaprsek(f(), s);
        s.tractororder = 1;
        battle::vlecnypaprsek(f(), s);
        EXPECT_EQ(s.tractoron, 0) << c.what;
        EXPECT_EQ(rec().plays().size(), 1u) << c.what;
    }
    // Without sound the beam engages silently.
    SetUp();
    f().battle.soundon = 0;
    ship(1).tractororder = 1;
    battle::vlecnypaprsek(f(), ship(1));
    EXPECT_EQ(ship(1).tractoron, 1);
    EXPECT_TRUE(rec().plays().empty());
}

TEST_F(EnergySounds, OutOfRangeBeamReportNeedsEveryCondition) {
    struct Case {
        const char* what;
        void (*dress)(battle::Tlod& s, battle::Tlod& t, TForm1& f);
        bool posted;
    } cases[] = {
        {"player's ship, target too far", [](battle::Tlod&, battle::Tlod&, TForm1&) {}, true},
        {"no order", [](battle::Tlod& s, battle::Tlod&, TForm1&) { s.beamorder = 0; }, false},
        {"no beams carried", [](battle::Tlod& s, battle::Tlod&, TForm1&) { s.hasbeams = 0; }, false},
        {"target dead", [](battle::Tlod&, battle::Tlod& t, TForm1&) { t.hull = 0; }, false},
        {"target revealed but cloaked",
         [](battle::Tlod&, battle::Tlod& t, TForm1&) {
             t.visibility = 50;
             t.revealed = 1;
         },
         false},
        {"own ship cloaked", [](battle::Tlod& s, battle::Tlod&, TForm1&) { s.visibility = 50; }, false},
        {"not at the view centre", [](battle::Tlod& s, battle::Tlod&, TForm1&) { s.x += 1; }, false},
        {"target just in range", [](battle::Tlod& s, battle::Tlod& t, TForm1&) { t.x = s.x + 2000; }, false},
        {"half as far at zoom 2",
         [](battle::Tlod& s, battle::Tlod& t, TForm1& f) {
             f.battle.zoom = 2;
             t.x = s.x + 1001;
         },
         true},
    };
    for (const auto& c : cases) {
        SetUp();
        f().bridge.nextmessage.clear();
        auto& s = ship(1);
        auto& t = ship(2);
        t.x = s.x + 2001;
        t.y = s.y;
        c.dress(s, t, f());
        beamtick(1);
        EXPECT_EQ(f().bridge.nextmessage == "We are not in range to fire beam weapons", c.posted) << c.what;
    }
    // The player's ship aiming at ship 1 itself is never told.
    SetUp();
    f().bridge.nextmessage.clear();
    auto& s = ship(2);
    s.x = f().battle.viewcx;
    ship(1).x = s.x + 2001;
    beamtick(2);
    EXPECT_EQ(f().bridge.nextmessage, "");
}
