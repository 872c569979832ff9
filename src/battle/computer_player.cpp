// The computer player's decisions for one ship and one tick.
#include "battle/computer_player.h"

#include "app/form.h"
#include "app/message_log.h"
#include "app/sounds.h"
#include "battle/ai_states.h"
#include "battle/weapon_rules.h"
#include "platform/numbers.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace battle {

namespace {

using namespace aistates;

bool isclass(const Tlod& s, const char* c) {
    return s.shipclass == c;
}
bool stationorturret(const Tlod& s) {
    return isclass(s, "SB") || isclass(s, "TU");
}
bool stationlike(const Tlod& s) {
    return stationorturret(s) || isclass(s, "TR");
}
bool inany(int v, std::initializer_list<int> set) {
    return std::find(set.begin(), set.end(), v) != set.end();
}

// Gives a percentage because shieldunit is the strength worth one percent of an arc. It divides
// without a check, so shieldunit[q] must be above 0; the callers test that first.
double arcpercent(const Tlod& s, int q) {
    return s.shield[q] / s.shieldunit[q];
}

// Side 1 reads stasisplayer, and a ship of another side reads stasisenemy.
bool sidefrozen(TForm1& f, int side) {
    return side == 1 ? f.battle.stasisplayer == 1 : f.battle.stasisenemy == 1;
}

// A side outside 1..2 counts as strength 0 instead of reaching past the two entries used here.
int sidestrengthof(TForm1& f, int side) {
    return side >= 1 && side <= 2 ? f.battle.sidestrength[side] : 0;
}

// Leaves the launchers alone while a slot still waits for its reload, so a change of warhead
// cannot interrupt one. rearmtorpedoes sets the same reloadpending flags, which makes this return
// early on the next tick once a slot has been given a round. The limits of 12 tubes and 5 slots
// match those in rearmtorpedoes.
void torpedorearm(Tlod& s) {
    for (int k = 1; k <= 4; ++k) {
        const TorpedoLauncher& l = s.launchers[k];
        if (l.installed == 0) continue;
        for (int m = 1; m <= std::min<int>(l.tubes, 12); ++m)
            for (int sl = 1; sl <= std::min<int>(l.tubeslots[m], 5); ++sl)
                if (l.reloadpending[m][sl] == 1) return;
    }
    rearmtorpedoes(s);
}

// One roll value starts the field: one in 100 for the BB-TS class, one in 500 for kHarrowClass,
// whose second draw replaces the first. The energy floor of 271 leaves at least 1 after the cost
// of 270, and kHarrowClass gets 100 back, a net cost of 170. A field already holding the other
// side blocks a second one.
void temporalstasis(TForm1& f, Tlod& s) {
    auto& b = f.battle;
    const bool harrow = isclass(s, kHarrowClass);
    if (!harrow && !isclass(s, "Augury class BB-TS")) return;
    int r = f.Random(100);
    if (harrow) r = f.Random(500);
    const bool otherfrozen = s.side == 1 ? b.stasisenemy == 1 : b.stasisplayer == 1;
    if (r != 50 || s.energy < 271 || otherfrozen) return;
    if (s.side == 1)
        b.stasisenemy = 1;
    else
        b.stasisplayer = 1;
    b.stasistime = 600;
    s.energy -= 270;
    if (harrow) s.energy += 100;
    app::postmessage(f, "TEMPORAL STASIS FIELD DETECTED!!");
    for (int j = 1; j <= b.pocetlodi; ++j) {
        Tlod& o = *b.lode[j];
        // Ships of kHarrowClass are not stopped and keep their tractor beam, even on the frozen
        // side.
        if (o.side == s.side || isclass(o, kHarrowClass)) continue;
        o.speed = 0;
        o.tractoron = 0;
    }
}

// Needs a hull strictly between 11 and 40 percent, then one roll value in 1000 per tick. The roll
// is drawn before t.revealed is tested, so a hidden target still uses up a random number. The
// timer of 10000 keeps newstate from replacing the ram state soon after.
void ramdecision(TForm1& f, Tlod& s, const Tlod& t) {
    const double h = s.hullpercent();
    if (s.race != 6 || !isclass(s, "Skirmisher class DD-ES") || s.impulsedamage >= 4 || s.holdcourse != 0 ||
        !(h > 11 && h < 40) || inany(s.aistate, {halt, pursuewarp}) || f.battle.enemyescaped != 0)
        return;
    if (f.Random(1000) + 1 == 50 && t.revealed == 1) {
        s.aistate = ram;
        s.aitimer = 10000;
        app::postmessage(f, "THEY ARE ON COLLISION COURSE!!");
    }
}

void followintowarp(TForm1& f, Tlod& s, const Tlod& t) {
    auto& b = f.battle;
    if (s.impulsedamage >= 4 || s.hullpercent() <= 10 || inany(s.aistate, {halt, flee, intercept}) ||
        t.atwarp != 1 || s.followatwarp != 0 || b.enemyescaped != 0 || stationlike(s))
        return;
    // A chase needs a side stronger than the target's hull and armour together; races 5 and 6
    // follow whatever the odds.
    if (!(sidestrengthof(f, s.side) > t.hull + t.armour || s.race == 5 || s.race == 6)) return;
    if (s.target == 1 && b.lode[1]->retreatroll != 2) return;
    // The course is the target's heading at this moment, not the bearing to it. Setting
    // followatwarp also closes this decision and interceptdecision until the ship drops out of
    // warp.
    s.warpcourse = t.uhel;
    s.followatwarp = 1;
    s.followcountdown = 70;
    s.aistate = pursuewarp;
    s.aitimer = 10000;
}

// Reads lastofside, so ridlodepocitace has to set it first. Setting holdcourse blocks a second
// decision here and also ramdecision, which tests the same field.
void flightdecision(TForm1& f, Tlod& s, const Tlod& t) {
    const double h = s.hullpercent();
    if (s.race == 2 || s.race == 5 || s.race == 6 || s.impulsedamage >= 4 || s.holdcourse != 0 ||
        !(h > 11 && h < 40) || s.lastofside != 1 || stationorturret(s) ||
        inany(s.aistate, {halt, pursuewarp}) || f.battle.enemyescaped != 0 ||
        sidestrengthof(f, t.side) <= sidestrengthof(f, s.side))
        return;
    s.fleeroll = f.Random(1000) + 1;
    if (s.fleeroll == 50) {
        s.holdcourse = 1;
        s.warpcountdown = 160;
        s.aistate = flee;
        s.aitimer = 10000;
        app::postmessage(f, "THEY ARE WARMING UP THEIR WARP ENGINES!!");
    }
}

void distresscalls(TForm1& f, Tlod& s) {
    if (s.side != 1) return;
    const double h = s.hullpercent();
    // The first call is marked sent only once it reached the log, so a call
    // hidden by the same text already shown is made again next tick.
    if (h < 80 && s.distresssent[1] == 0 &&
        app::postmessage(f, "This is " + s.name + ". We could use some assistance.")) {
        s.distresssent[1] = 1;
        s.distresstimer = 200;
    }
    // Unlike the first call, this one is marked sent whether or not it reached the log. A hull
    // falling from 90 to 15 percent in one tick can post both calls, and distresstimer then ends
    // at 400.
    if (h < 20 && s.distresssent[2] == 0) {
        app::postmessage(f, "THIS IS " + s.name +
                                ". WE HAVE SUSTAINED SERIOUS DAMAGE AND REQUESTING IMMEDIATE ASSISTANCE!");
        s.distresssent[2] = 1;
        s.distresstimer = 400;
    }
}

// Distances shrink with the zoom: at zoom 2 the window is 3000 to 20000. Here b is the relative
// bearing from ridlodepocitace, 0 to 256.
void interceptdecision(TForm1& f, Tlod& s, const Tlod& t, double d, double b) {
    const double z = f.battle.zoom;
    if (!(d > 6000.0 / z && d < 40000.0 / z) || inany(s.aistate, {flee, pursuewarp}) || t.atwarp != 0 ||
        stationlike(s) || s.impulsedamage >= 4 || s.hullpercent() <= 10 || s.followatwarp != 0)
        return;
    // Adding the heading turns the relative bearing back into an absolute one, wrapped into a
    // byte: heading 200 and bearing 100 give 300, stored as 44. The target's position is stored as
    // it is now and does not follow the target.
    s.warpcourse = static_cast<uint8_t>(plat::Round(s.uhel + b) % 256);
    s.followatwarp = 1;
    s.followcountdown = 70;
    s.interceptx = plat::Round(t.x);
    s.intercepty = plat::Round(t.y);
    s.aistate = intercept;
    s.aitimer = 10000;
}

// The arc that faces a bearing b: none exactly on a boundary.
int facingarc(double b) {
    if (b > 32 && b < 96) return 2;
    if (b > 96 && b < 160) return 4;
    if (b > 160 && b < 224) return 3;
    if (b > 224 || b < 32) return 1;
    return 0;
}

// Starts at 20 and loses a point for each threshold an arc is under: one arc at 40 percent misses
// 70 and 50, giving 18. The score becomes the range of the cloak roll, and cloaking needs a roll
// of 1, so weak shields make it likelier: a nearly empty facing arc gives 2, one chance in two. An
// arc without a shieldunit is skipped and switches the facing test off.
void shieldscore(Tlod& s, double b) {
    int score = 20;
    bool allarcs = true;
    for (int q = 1; q <= 4; ++q) {
        if (s.shieldunit[q] <= 0) {
            allarcs = false;
            continue;
        }
        const double p = arcpercent(s, q);
        for (double threshold : {70.0, 50.0, 30.0, 10.0})
            if (p < threshold) --score;
    }
    if (allarcs) {
        const int arc = facingarc(b);
        if (arc != 0 && arcpercent(s, arc) < 4) score = 2;
    }
    if (score <= 0) score = 2;
    s.shieldscore = static_cast<uint8_t>(score);
}

void newstate(TForm1& f, Tlod& s, const Tlod& t) {
    s.subsystem = static_cast<uint8_t>(f.Random(10));
    if (isclass(s, "Lastlight Wanderer") || isclass(s, kHarrowClass)) s.subsystem = 5;
    // Picks presentshield or the state numbered right after it, so this depends on the order of
    // the state constants. The tests below override the draw, and a target at 10 percent hull or
    // less wins over weak shields.
    s.aistate = presentshield + f.Random(2);
    if (s.shieldunit[1] > 0 && s.shieldunit[4] > 0 && (arcpercent(s, 1) < 10 || arcpercent(s, 4) < 10) &&
        t.hullpercent() > 10)
        s.aistate = presentshield;
    if (t.hullpercent() <= 10) s.aistate = attackrun;
    // Lasts 150 to 449 ticks. The cloak roll below is drawn once per new state, not every tick.
    s.aitimer = 150 + f.Random(300);
    s.cloakroll = static_cast<uint8_t>(f.Random(s.shieldscore));
}

// The order of the tests matters, because each can pass its result to the next: against a turret
// without launchers, banks or beams, 1 becomes 2, 3, 4 and finally 5. A value of 0 makes
// poskozsystemy draw a random category.
void subsystemfallbacks(Tlod& s, const Tlod& t) {
    bool launchers = false, banks = false;
    for (int k = 1; k <= 4; ++k) {
        launchers = launchers || t.launchers[k].installed != 0;
        banks = banks || t.pulsebanks[k].installed != 0;
    }
    if (s.subsystem == 1 && !launchers) s.subsystem = 2;
    if (s.subsystem == 2 && !banks) s.subsystem = 3;
    if (s.subsystem == 3 && t.hasbeams == 0) s.subsystem = 4;
    if (s.subsystem == 4 && stationorturret(t)) s.subsystem = 5;
    if (s.subsystem == 9 && t.hascloak == 0) s.subsystem = 0;
}

void cloaking(TForm1& f, Tlod& s, const Tlod& t, double d) {
    const double z = f.battle.zoom;
    if (s.cloaked == 1) {
        --s.cloaktime;
        // While close, the ship breaks away until cloaktime is down to 45, keeps its state from 45
        // to 31, and approaches below 31, so that it is closing in when the cloak drops.
        if (d < 2000.0 / z && s.cloaktime > 45 && !inany(s.aistate, {flee, pursuewarp, intercept}) &&
            t.holdcourse == 0) {
            s.aistate = breakaway;
            s.aitimer = 5;
        }
        if (!inany(s.aistate, {flee, pursuewarp, intercept}) && (s.cloaktime < 31 || d >= 2000.0 / z)) {
            s.aistate = approach;
            s.aitimer = 50;
        }
    }
    // Once the detection delay is used up, at most 60 ticks of cloak remain.
    if (s.detectiondelay == 0 && s.cloaktime >= 61) s.cloaktime = 60;
    // The visibility limits here and in the cloaking test below, under 95 and over 245, keep a
    // ship from reversing its cloak halfway through a fade.
    if (s.cloaked == 1 && s.visibility < 95 && s.hascloak == 1 &&
        (s.cloaktime < 1 || s.smoking() || s.cloakdamage == 3 || s.cloakdamage == 4)) {
        s.cloaked = 0;
        s.revealed = 1;
        s.cloakroll = static_cast<uint8_t>(f.Random(s.shieldscore));
        app::playplayercentred(f, "cloakengaged");
    }
    if (s.cloaked == 0 && s.visibility > 245 && s.hascloak == 1 && s.cloakroll == 1 &&
        !isclass(s, kFalchionClass) && !s.smoking() && s.hullpercent() > 30 && s.cloakdamage != 3 &&
        s.cloakdamage != 4) {
        s.cloaked = 1;
        s.revealed = 0;
        s.cloaktime = f.Random(800) + 100;
        if (s.tractoron == 1 && f.battle.soundon == 1) app::stopsound(f, "tractor");
        setdetectiondelay(f, s);
        app::playplayercentred(f, "cloakdisengaged");
    }
    // The limits keep the byte from wrapping: 6 goes down to 2, and 249 goes up to 253.
    if (s.cloaked == 1 && s.visibility >= 6)
        s.visibility = static_cast<uint8_t>(s.visibility - 4);
    else if (s.cloaked == 0 && s.visibility < 250)
        s.visibility = static_cast<uint8_t>(s.visibility + 4);
    if (s.smoking()) s.revealed = 1;
    if (!s.smoking() && s.cloaked == 1 && s.detectiondelay >= 1) s.revealed = 0;
}

void setpower(Tlod& s, uint8_t weapons, uint8_t shields, uint8_t engines) {
    s.weaponpower = weapons;
    s.shieldpower = shields;
    s.enginepower = engines;
}

void powerandspeed(TForm1& f, Tlod& s, int i, double d) {
    auto& b = f.battle;
    const double z = b.zoom;
    if (!inany(s.aistate, {halt, flee, pursuewarp, intercept})) {
        const bool engineclass = !stationorturret(s) && s.cloaked == 0;
        if (engineclass && d > 4000.0 / z) {
            setpower(s, 0, 0, s.warpcore);
            s.maxspeed = s.nominalspeed + 4.0 / z;
            s.speed = s.maxspeed;
        }
        // Full engines hold until the target is within 2000/zoom.
        if (s.enginepower == s.warpcore && d < 2000.0 / z) {
            setpower(s, 4, 3, 3);
            s.maxspeed = s.nominalspeed;
            s.speed = s.maxspeed;
        }
        if (engineclass && d < 4000.0 / z) {
            s.enginepower = 3;
            s.maxspeed = s.nominalspeed;
            s.speed = s.maxspeed;
        }
    }
    // Recounted every tick from the ships' current targets. The power settings below override
    // those made above: an unthreatened ship puts most into weapons and none into shields, a
    // threatened one at close range shares it out.
    s.targeted = 0;
    for (int j = 1; j <= b.pocetlodi; ++j)
        if (b.lode[j]->target == i) s.targeted = 1;
    if (s.targeted == 0 && d < 4000.0 / z) {
        if (isclass(s, "SB"))
            setpower(s, s.warpcore, 0, 0);
        else
            setpower(s, 7, 0, 3);
        s.auxpower = 0;
    }
    if (s.targeted == 1 && d < 1000.0 / z) {
        if (isclass(s, "SB"))
            setpower(s, 4, 6, 0);
        else
            setpower(s, 4, 3, 3);
        s.auxpower = 0;
    }
}

// While adrift the heading turns by 2 per tick, a full turn in 128 ticks as the byte wraps, and
// below 10 percent hull or with impulsedamage 4 smer no longer follows it.
void steeranddrift(TForm1& f, Tlod& s, int r) {
    if (stationorturret(s)) return;
    if (s.atwarp == 1) {
        if (r > 10 && s.impulsedamage != 4) s.smer = s.uhel;
    } else if (r >= 10 && s.impulsedamage != 4) {
        s.smer = s.uhel;
    }
    if (s.atwarp == 0 && (r < 11 || s.impulsedamage == 4)) {
        // The Lattice classes hold their heading when adrift.
        if (!isclass(s, "Lattice class BB-CC") && !isclass(s, "Tactical Lattice class BB-WS"))
            s.uhel = static_cast<uint8_t>(s.uhel + 2);
        if (s.captured == 0) s.speed = 2.0 / f.battle.zoom;
    }
}

// Runs on ticks where aitimer is a multiple of 100, and energy is tested again for each arc. With
// 160 energy and three arcs under 5 percent, the first two are raised, leaving 110 and then 60,
// and the third gets nothing.
void shieldreinforcement(TForm1& f, Tlod& s, int i) {
    auto& b = f.battle;
    for (int q = 1; q <= 4; ++q) {
        if (s.shieldunit[q] <= 0 || arcpercent(s, q) >= 5 || s.energy < 101 || s.aitimer % 100 != 0 ||
            s.shieldgendamage[q] >= 3)
            continue;
        s.energy -= 50;
        s.shield[q] += 500;
        if (b.lode[1]->target == i) app::postmessage(f, "They are reinforcing their shields");
    }
}

// Called last in the ship's turn, after the state handlers, so they cannot overwrite the halt in
// the same tick. The battle's playerescaped flag stays unset when the enemies are already
// destroyed.
void playerescaped(TForm1& f, Tlod& s) {
    auto& b = f.battle;
    Tlod& p = *b.lode[1];
    if (s.side != 2 || s.hullpercent() <= 10 || s.impulsedamage >= 4 || p.retreating != 1 ||
        app::distancetoplayer(f, s.x, s.y) <= 40000.0 / b.zoom)
        return;
    s.followatwarp = 0;
    s.atwarp = 0;
    s.aistate = halt;
    s.aitimer = 10000;
    p.escaped = 1;
    if (b.enemiesdestroyed != 1) b.playerescaped = 1;
    app::postmessage(f, "They are not following us.");
}

} // namespace

// atan2 gives -pi to pi, so negative angles are moved up by a turn. A target straight along +y
// gives about 64.03. Results can slightly exceed 256, which callers must allow for when they wrap.
double fullbearing(const Tlod& from, const Tlod& to) {
    const double dx = to.x - from.x, dy = to.y - from.y;
    if (dx == 0 && dy == 0) return 0;
    double theta = std::atan2(dy, dx);
    if (theta < 0) theta += 2 * std::numbers::pi;
    return theta * 100 / 2.453125;
}

void rearmtorpedoes(Tlod& s) {
    const int old = s.warhead;
    if (s.warhead == 1 && s.torpedostock[2] > 0)
        s.warhead = 2;
    else if (s.warhead == 2 && s.torpedostock[1] > 0)
        s.warhead = 1;
    // A warhead value other than 2 draws on kind 1, and the test of old below keeps such a value
    // from indexing the stock.
    const int kind = s.warhead == 2 ? 2 : 1;
    // A local budget: handing out rounds does not lower torpedostock here. Slots are served in
    // launcher, tube and slot order, so with 3 rounds and 4 slots the last stays empty.
    int n = s.torpedostock[kind];
    for (int k = 1; k <= 4; ++k) {
        TorpedoLauncher& l = s.launchers[k];
        if (l.installed == 0) continue;
        for (int m = 1; m <= std::min<int>(l.tubes, 12); ++m)
            for (int sl = 1; sl <= std::min<int>(l.tubeslots[m], 5); ++sl) {
                if (l.reloadtick[m][sl] > 0 && (old == 1 || old == 2)) ++s.torpedostock[old];
                l.reloadtick[m][sl] = 0;
                l.loaded[m][sl] = 0;
                if (n > 0) {
                    --n;
                    l.reloadpending[m][sl] = 1;
                } else {
                    l.reloadpending[m][sl] = 0;
                }
            }
    }
}

// Sorts the strengths of all ships downwards, then takes the first that belongs to a living
// opponent and gives a delay other than 0. With opponents at 100 and 60, the 100 yields 0 and the
// search goes on to 60, giving 1200. The array holds 10 entries, so pocetlodi must not exceed
// that.
void setdetectiondelay(TForm1& f, Tlod& s) {
    auto& b = f.battle;
    const int n = b.pocetlodi;
    plat::Array<int, 1, 10> sensorsort;
    for (int j = 1; j <= n; ++j) sensorsort[j] = b.lode[j]->sensorstrength;
    for (int a = 1; a < n; ++a)
        for (int c = a + 1; c <= n; ++c)
            if (sensorsort[c] > sensorsort[a]) std::swap(sensorsort[a], sensorsort[c]);
    s.detectiondelay = 0;
    // One pass over the sorted strengths, so the search ends.
    for (int k = 1; k <= n; ++k) {
        if (s.detectiondelay != 0 || b.enemiesdestroyed == 1 || b.alliesdestroyed == 1) break;
        const int v = sensorsort[k];
        for (int j = 1; j <= n; ++j) {
            const Tlod& o = *b.lode[j];
            if (o.side != s.side && o.alive() && o.sensorstrength == v) s.detectiondelay = (100 - v) * 30;
        }
    }
    // No sensors below 100 on the other side: as good as none, the same delay
    // the player's cloak gets then.
    if (s.detectiondelay == 0) s.detectiondelay = 100 * 30;
}

// Measures the target, lets the warp, ram and flight decisions claim the state, then picks a new
// state if the timer has run out, and finally runs the state handlers. Later steps overwrite
// earlier ones, so moving a call changes which decision wins. A target number out of range leaves
// the ship's orders untouched.
void ridlodepocitace(TForm1& f, Tlod& s, int i) {
    auto& B = f.battle;
    const int n = B.pocetlodi;
    if (s.target < 1 || s.target > n) return;
    Tlod& t = *B.lode[s.target];
    const double z = B.zoom;
    const double d = std::sqrt((t.x - s.x) * (t.x - s.x) + (t.y - s.y) * (t.y - s.y));

    if (s.armour < 0) s.armour = 0;
    if (s.hullpercent() > 10) s.captured = 0;
    ++s.aitick;
    const int r = plat::Round(s.hullpercent());
    if (r >= 11 && !sidefrozen(f, s.side)) {
        // The fire orders are up for one tick in a cycle of 30.
        const uint8_t order = s.aitick == 15 ? 1 : 0;
        s.volleyorder = s.pulseorder = s.beamorder = order;
    }
    if (s.aitick == 30) s.aitick = 0;
    // At exactly 10 % the orders keep their last values.
    if (r < 10) s.volleyorder = s.pulseorder = s.beamorder = 0;
    // Falling below 20/zoom ends the warp. Clearing followatwarp and holdcourse lets the ship
    // decide again to follow, intercept or flee.
    if (s.atwarp == 1 && s.speed < 20.0 / z) {
        s.speed = s.maxspeed;
        s.atwarp = s.followatwarp = s.holdcourse = 0;
    }
    if (t.holdcourse == 1 && t.atwarp == 0 && !inany(s.aistate, {flee, intercept})) {
        s.aistate = approach;
        s.aitimer = 150;
    }
    torpedorearm(s);
    temporalstasis(f, s);
    ramdecision(f, s, t);

    // Relative bearing, 0 when the target is dead ahead: a full bearing of 20 at heading 200 gives
    // -180, wrapped to 76.
    double b = fullbearing(s, t) - s.uhel;
    if (b < 0) b += 256;
    if (b > 256) b -= 256;

    followintowarp(f, s, t);
    s.lastofside = 1;
    for (int j = 1; j <= n; ++j)
        if (j != i && B.lode[j]->alive() && B.lode[j]->side == 2) s.lastofside = 0;
    flightdecision(f, s, t);
    distresscalls(f, s);
    interceptdecision(f, s, t, d, b);
    shieldscore(s, b);
    // Refreshing the timer each tick keeps newstate from giving a crippled ship another state.
    if ((r <= 10 || s.impulsedamage == 4) && s.atwarp == 0) {
        s.aistate = presentshield;
        s.aitimer = 300;
    }
    if (s.aitimer < 1) newstate(f, s, t);
    // Counting down after newstate leaves one tick on which the timer reads 0; the tractor release
    // below depends on it.
    --s.aitimer;
    subsystemfallbacks(s, t);
    cloaking(f, s, t, d);
    powerandspeed(f, s, i, d);
    steeranddrift(f, s, r);
    // Has to follow cloaking, which adds 4 per tick while the ship is uncloaked: the net loss is 6
    // until visibility settles at 10 or less.
    if (isclass(s, kFalchionClass) && s.visibility >= 11)
        s.visibility = static_cast<uint8_t>(s.visibility - 10);

    // Cleared before the crippled branch too, or an order left standing
    // would switch the beam on and off every tick.
    s.tractororder = 0;
    if (r >= 11) {
        // A state drawn with 300 ticks never reaches a multiple of 400 before 0, while one drawn
        // with 449 does so when 400 remain.
        if (s.aitimer != 0 && s.aitimer % 400 == 0 && t.speed > 0 &&
            !inany(s.aistate, {flee, pursuewarp, intercept})) {
            s.aistate = approach;
            s.tractororder = 1;
        }
        // The beam is let go when the state's time runs out: the order toggles it.
        if (s.tractoron == 1 && s.aitimer == 0) s.tractororder = 1;
        if (d > 1000.0 / z && s.cloaked == 0 && !inany(s.aistate, {halt, flee, pursuewarp, intercept})) {
            s.aistate = approach;
            s.aitimer = 150;
        }
        if (t.cloaked == 1 && t.visibility < 95 && !inany(s.aistate, {halt, flee, pursuewarp, intercept}))
            s.aistate = attackrun;
        if (t.cloaked == 1 && t.revealed == 1 && !isclass(t, kFalchionClass) &&
            !inany(s.aistate, {halt, flee, pursuewarp, intercept}))
            s.aistate = approach;
        // The second bearing keeps values just above 256 as they are.
        b = fullbearing(s, t) - s.uhel;
        if (b < 0) b += 256;
        // With radii of 30 and 40 the ship turns away inside 140, and only if the target lies
        // ahead, within 32 units of the heading.
        if (d < 2.0 * (t.radius + s.radius) &&
            !inany(s.aistate, {halt, flee, pursuewarp, intercept, ram, bioshiprun}) && (b < 32 || b > 224)) {
            s.aistate = breakaway;
            s.aitimer = 30;
        }
        shieldreinforcement(f, s, i);
        if (s.impulsedamage == 4) {
            if (s.aistate == halt) s.speed = 0;
        } else {
            runstates1to5(f, s, i, b);
        }
    }
    // Runs for crippled ships too, which skipped the block above and so pass the first bearing.
    runstates6to10(f, s, i, b);
    playerescaped(f, s);
    if (s.captured == 1) s.speed = 0;
}

} // namespace battle
