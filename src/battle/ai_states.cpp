// Per-tick behaviour of the computer's manoeuvre states.
#include "battle/ai_states.h"

#include "app/form.h"
#include "app/message_log.h"
#include "app/sounds.h"
#include "battle/computer_player.h"
#include "battle/warp.h"
#include "platform/numbers.h"

#include <cmath>
#include <string>

namespace battle {

namespace {

using namespace aistates;

// Ships of these classes are kept out of the intercept jump in runstates6to10.
bool stationlike(const Tlod& s) {
    return s.shipclass == "SB" || s.shipclass == "TR" || s.shipclass == "TU";
}

double distance(double x1, double y1, double x2, double y2) {
    return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
}

// Headings have 256 units to the circle, so the uint8_t cast does the wrap: heading 250 with step
// 10 becomes 4. A positive step lowers the target's relative bearing b.
void turnby(Tlod& s, int step) {
    s.uhel = static_cast<uint8_t>(s.uhel + step);
    s.hitangle += step;
}

// The ship's bearing as seen from its target, relative to the target's heading.
double bearingfromtarget(const Tlod& s, const Tlod& t) {
    // One correction by 256 is enough for a bearing and a heading that each lie within one circle:
    // bearing 10 with heading 250 gives -240, then 16, just off the target's bow.
    double bp = fullbearing(t, s) - t.uhel;
    if (bp < 0) bp += 256;
    if (bp > 256) bp -= 256;
    return bp;
}

// The warp-in sound of a jump, at the countdown's mark while the ship can fly.
void warpinsound(TForm1& f, const Tlod& s, int countdown, int r) {
    // Tested for equality because the callers lower the countdown by one each tick; a range would
    // start the sound again on every tick.
    if (countdown == kWarpInSoundAt && r >= 11 && s.impulsedamage < 4) playcomputerwarpin(f, s);
}

// A wreck at warp spins and slows until it stops and drops out.
void wreckatwarp(Tlod& s, double z, uint8_t& warpflag) {
    s.uhel = static_cast<uint8_t>(s.uhel + 2);
    // At zoom 1 a wreck at speed 80 reaches 0 on the 80th call and drops out on the 81st, since
    // the test below is for a speed under 0. The caller chooses the flag cleared then: holdcourse
    // when fleeing, followatwarp otherwise.
    s.speed -= 1.0 / z;
    if (s.speed < 0) {
        s.speed = 0;
        warpflag = 0;
        s.atwarp = 0;
        s.aistate = presentshield;
        s.aitimer = 300;
    }
}

// Clearing atwarp also switches off the later tests in the calling block that require it, so the
// order of the exits there matters.
void leavewarp(Tlod& s, int timer) {
    s.speed = s.maxspeed;
    s.atwarp = 0;
    s.followatwarp = 0;
    s.aistate = presentshield;
    s.aitimer = timer;
}

} // namespace

// A target at b = 64 gives a positive turn and one at 192 a negative turn. At exactly 128 neither
// side is shorter and the heading stays.
void turntoward(Tlod& s, double b) {
    if (b > 4 && b < 128) turnby(s, s.turnrate);
    if (b > 128 && b < 252) turnby(s, -s.turnrate);
}

void turnaway(Tlod& s, double b) {
    if (b > 0 && b < 124) turnby(s, -s.turnrate);
    if (b > 132 && b < 256) turnby(s, s.turnrate);
}

// The blocks are separate tests, not an else chain: an approach that switches to presentshield
// below also runs that block in this call, with the same b. The target's slot must hold a ship, as
// it is dereferenced unchecked.
void runstates1to5(TForm1& f, Tlod& s, int, double b) {
    const Tlod& t = *f.battle.lode[s.target];
    const double z = f.battle.zoom;
    const double d = distance(s.x, s.y, t.x, t.y);
    if (s.aistate == approach) {
        s.speed = s.maxspeed;
        turntoward(s, b);
        const double bp = bearingfromtarget(s, t);
        // The ship lies in the 64-unit arc ahead of a moving target, so it stops closing in and
        // turns its best shield instead.
        if (t.speed > 0 && (bp < 32 || bp > 224)) {
            s.aistate = presentshield;
            s.aitimer = 100;
        }
    }
    if (s.aistate == breakaway) {
        s.speed = s.maxspeed;
        turnaway(s, b);
    }
    if (s.aistate == presentshield) {
        s.speed = s.maxspeed;
        double m = s.shield[1];
        for (int q = 2; q <= 4; ++q) m = std::max(m, s.shield[q]);
        // m is a copy of one of the four values, so the exact comparison is sound. Ties go to arc
        // 1, then 4, then 3: with four equal shields the ship turns toward the target.
        if (s.shield[1] == m) {
            turntoward(s, b);
        } else if (s.shield[4] == m) {
            turnaway(s, b);
        } else if (s.shield[3] == m) {
            // Port arc, centred at b = 192.
            if (b > 68 && b < 188) turnby(s, -s.turnrate);
            // A positive step lowers b, so from 30 it passes through 0 to 256 and on down to 192.
            // From 188 to 196, and in the opposite gap from 60 to 68, the heading is left alone.
            if (b > 196 || b < 60) turnby(s, s.turnrate);
        } else {
            // Starboard arc, centred at b = 64.
            if (b > 196 || b < 60) turnby(s, -s.turnrate);
            if (b > 68 && b < 188) turnby(s, s.turnrate);
        }
    }
    if (s.aistate == attackrun) {
        s.speed = s.maxspeed;
        // Ranges are divided by the zoom: 1000 at zoom 1, 500 at zoom 2. Inside that range the
        // ship holds its heading and runs past.
        if (d > 1000.0 / z) turntoward(s, b);
    }
    if (s.aistate == halt) s.speed = 0;
}

void runstates6to10(TForm1& f, Tlod& s, int, double b) {
    auto& B = f.battle;
    Tlod& t = *B.lode[s.target];
    const double z = B.zoom;
    const double d = distance(s.x, s.y, t.x, t.y);
    const int r = plat::Round(s.hullpercent());
    // Taken once for the whole call. Round goes half to even, so a hull at 10.5 % gives r = 10 and
    // cannot fly, while 10.6 % gives 11 and can.
    const bool canfly = r >= 11 && s.impulsedamage < 4;

    if (s.aistate == flee) {
        if (s.warpcountdown > 0) --s.warpcountdown;
        // Turning stops below a count of 4, so the heading is steady by the time it is stored as
        // the warp course at count 1.
        if (s.atwarp == 0 && s.warpcountdown >= 4 && r >= 11) turnaway(s, b);
        warpinsound(f, s, s.warpcountdown, r);
        if (s.warpcountdown >= 1 && s.warpcountdown < 20 && canfly) s.speed += 1;
        if (s.warpcountdown == 1 && s.atwarp == 0 && canfly) {
            s.warpcourse = s.uhel;
            s.speed = 80.0 / z;
            s.atwarp = 1;
            app::postmessage(f, "They have entered warp, course " + std::to_string(s.warpcourse));
        }
        if (s.atwarp == 1 && canfly) s.speed = 80.0 / z;
        if (s.atwarp == 1 && (r <= 10 || s.impulsedamage == 4)) wreckatwarp(s, z, s.holdcourse);
        // Setting enemyescaped makes drawresultbanners show a failed mission unless the enemies
        // are already destroyed. The halt block has had its turn in this tick, so the speed is not
        // zeroed until a later one.
        if (app::distancetoplayer(f, s.x, s.y) > 50000.0 / z) {
            s.holdcourse = 0;
            s.atwarp = 0;
            s.aistate = halt;
            s.aitimer = 10000;
            s.escaped = 1;
            B.enemyescaped = 1;
            app::postmessage(f, "We have lost them.");
        }
    }
    if (s.aistate == pursuewarp) {
        if (s.followcountdown > 0) --s.followcountdown;
        s.uhel = steerplain(s.uhel, s.warpcourse, s.turnrate);
        warpinsound(f, s, s.followcountdown, r);
        if (s.followcountdown >= 1 && s.followcountdown < 20 && canfly) s.speed += 1;
        if (s.followcountdown == 1 && s.atwarp == 0 && canfly) {
            s.speed = 100.0 / z;
            s.atwarp = 1;
            if (s.target == 1) app::postmessage(f, "They are following us");
        }
        // The 100/zoom here beats the 80/zoom of a fleeing ship, so the gap closes; inside
        // 1000/zoom the speed is matched to the target's below.
        if (s.atwarp == 1 && canfly && d > 1000.0 / z) s.speed = 100.0 / z;
        if (t.hull <= 0) leavewarp(s, 150);
        if (s.atwarp == 1 && (r < 10 || s.impulsedamage == 4)) wreckatwarp(s, z, s.followatwarp);
        if (s.atwarp == 1 && d < 1000.0 / z) s.speed = t.effectivespeed();
        // This is tested before the pursuer's own jump as well, so the pursuit lasts only while
        // the target is at warp.
        if (t.atwarp == 0) leavewarp(s, 150);
        // The target has left the 64-unit arc ahead. The ship drops out of warp and, if near and
        // fit enough, sets up a fresh jump. The intercept block below then starts its countdown in
        // this same call.
        if (s.atwarp == 1 && s.followatwarp == 1 && b > 32 && b < 224) {
            leavewarp(s, 150);
            if (d < 40000.0 / z && !stationlike(s) && s.impulsedamage < 4 && s.hullpercent() > 10) {
                // Heading plus relative bearing is the absolute course: 200 + 100 = 300, which
                // wraps to 44.
                s.warpcourse = static_cast<uint8_t>(plat::Round(s.uhel + b) % 256);
                s.followatwarp = 1;
                s.followcountdown = kWarpFollowCountdown;
                s.interceptx = plat::Round(t.x);
                s.intercepty = plat::Round(t.y);
                s.aistate = intercept;
                s.aitimer = 10000;
            }
        }
    }
    if (s.aistate == intercept) {
        if (s.followcountdown > 0) --s.followcountdown;
        s.uhel = steerplain(s.uhel, s.warpcourse, 4);
        warpinsound(f, s, s.followcountdown, r);
        if (s.followcountdown >= 1 && s.followcountdown < 20 && canfly) s.speed += 1;
        if (s.followcountdown == 1 && s.atwarp == 0 && canfly) {
            s.speed = 80.0 / z;
            s.atwarp = 1;
        }
        if (t.hull <= 0) leavewarp(s, 150);
        if (s.atwarp == 1 && (r < 10 || s.impulsedamage == 4)) wreckatwarp(s, z, s.followatwarp);
        if (s.atwarp == 1) {
            const double e = distance(s.x, s.y, s.interceptx, s.intercepty);
            // Here d is the distance to the target as it moves and e that to the point recorded
            // when the intercept began. A target still at warp needs the tighter 500 around that
            // point; one that has dropped out allows 2500.
            if (d < 500.0 / z || (e < 2500.0 / z && t.atwarp == 0) || (e < 500.0 / z && t.atwarp == 1))
                leavewarp(s, 100);
        }
        if (s.atwarp == 1 && s.followatwarp == 1 && d > 30000.0 / z) leavewarp(s, 150);
    }
    if (s.aistate == ram) {
        s.speed = s.nominalspeed + 2.0 / z;
        turntoward(s, b);
        if (d < t.radius + s.radius) {
            // The ram ignores visibility and the hit rules: the blow falls on
            // the arc facing the rammer, and the rammer is lost.
            const double damage = 270.0 * s.torpedostock[1];
            const double bp = bearingfromtarget(s, t);
            int arc = 0;
            if (bp > 32 && bp < 96)
                arc = 2;
            else if (bp > 96 && bp < 160)
                arc = 4;
            else if (bp > 160 && bp < 224)
                arc = 3;
            else if (bp > 224 || bp < 32)
                arc = 1;
            // The bounds above are strict, so a bp of exactly 32, 96, 160 or 224 leaves arc at 0,
            // which is no shield arc.
            if (arc != 0) {
                // With 10 in torpedostock[1] the damage is 2700. A shield of 500 leaves 2200,
                // armour of 1000 leaves 1200, and a hull of 3000 ends at 1800.
                t.shield[arc] -= damage;
                if (t.shield[arc] < 0) {
                    t.armour += t.shield[arc];
                    t.shield[arc] = 0;
                }
                // Any armour below 0 goes on into the hull, as with a hit.
                if (t.armour < 0) {
                    t.hull += t.armour;
                    t.armour = 0;
                }
            }
            s.hull = 0;
        }
    }
    if (s.aistate == bioshiprun) {
        s.speed = s.nominalspeed;
        turntoward(s, b);
    }
}

} // namespace battle
