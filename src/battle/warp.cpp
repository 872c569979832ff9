// The warp drive of the player's ship and the pieces of a jump that the
// computer player shares.
#include "battle/warp.h"

#include "app/form.h"
#include "app/sounds.h"
#include "battle/ship_model.h"
#include "battle/weapon_rules.h"
#include "platform/numbers.h"

#include <cmath>
#include <cstdlib>

namespace battle {

namespace {

void dropout(Tlod& s) {
    s.atwarp = 0;
    s.followatwarp = 0;
    s.holdcourse = 0;
}

// Warp ended some other way than by leaving it: a leaving under way would
// go on slowing the ship from its top speed into reverse.
void cancelleaving(Tlod& s) {
    s.warpoutcountdown = 0;
    s.leavingwarp = 0;
}

} // namespace

uint8_t steershortest(uint8_t h, uint8_t c, uint8_t s) {
    if (std::abs(h - c) < 128) {
        if (c < h) h = static_cast<uint8_t>(h - s);
        if (c > h) h = static_cast<uint8_t>(h + s);
    }
    if (std::abs(h - c) > 128) {
        if (c < h) h = static_cast<uint8_t>(h + s);
        if (c > h) h = static_cast<uint8_t>(h - s);
    }
    if (std::abs(h - c) < s) h = c;
    return h;
}

uint8_t steerplain(uint8_t h, uint8_t c, uint8_t s) {
    // Plain numbers on purpose: a course across 0 is reached the long way.
    // The steps are signed, so a heading one step from its course settles
    // on it rather than wrapping round into a full turn.
    int v = h;
    if (v > c) v -= s;
    if (v < c) v += s;
    if (std::abs(v - c) < s) v = c;
    return static_cast<uint8_t>(plat::Wrap256(v));
}

bool warpcountdownstep(int32_t& countdown, double& speed) {
    if (countdown > 0) --countdown;
    // The ramp adds whole pixels at every zoom.
    if (countdown >= 1 && countdown < 20) speed += 1;
    return countdown == 1;
}

int computerwarpsoundterm(TForm1& f, const Tlod& s) {
    const int term = app::sounddistanceterm(f, app::distancetoplayer(f, s.x, s.y));
    return term > 6000 ? 8000 : term;
}

void playcomputerwarpin(TForm1& f, const Tlod& s) {
    if (f.battle.soundon != 1) return;
    app::playwithterm(f, "warpin", computerwarpsoundterm(f, s));
}

void ridwarp(TForm1& f, Tlod& s) {
    const double zoom = f.battle.zoom;
    if ((s.followcountdown == kWarpInSoundAt || s.warpcountdown == kWarpInSoundAt) && f.battle.soundon == 1)
        app::playplayercentred(f, "warpin");
    if (s.atwarp == 0 && s.holdcourse == 0) s.retreating = 0;

    Tlod* T = targetship(f, s);
    if (s.followatwarp == 1 && T) s.uhel = steershortest(s.uhel, T->warpcourse, s.turnrate);

    if (warpcountdownstep(s.followcountdown, s.speed)) {
        s.speed = 100 / zoom;
        s.atwarp = 1;
    }

    if (s.atwarp == 1 && s.followatwarp == 1 && T) {
        const double v = T->effectivespeed();
        const double d = std::hypot(s.x - T->x, s.y - T->y);
        // Close by the ship keeps pace; far behind it never slows below its own warp speed.
        if (d < 1000 / zoom) s.speed = v;
        if (d > 1000 / zoom && v > s.speed) s.speed = v;
    }
    if (T && T->atwarp == 0 && s.atwarp == 1 && s.followatwarp == 1) {
        s.speed = s.maxspeed;
        s.atwarp = 0;
        s.followatwarp = 0;
        cancelleaving(s);
    }

    // The heading is held against the helm while the jump is ordered and at warp.
    if (s.holdcourse == 1) s.uhel = steerplain(s.uhel, s.warpcourse, s.turnrate);

    if (warpcountdownstep(s.warpcountdown, s.speed)) {
        s.speed = 80 / zoom;
        s.atwarp = 1;
    }

    if (s.warpoutcountdown == 30 && f.battle.soundon == 1) app::playplayercentred(f, "warpout");
    if (s.warpoutcountdown > 0) --s.warpoutcountdown;
    if (s.warpoutcountdown >= 1 && s.warpoutcountdown < 30) s.speed -= 2 / zoom;
    if (s.warpoutcountdown == 1) {
        s.speed = s.maxspeed;
        dropout(s);
    }

    if (s.atwarp == 1 && s.speed < 20 / zoom) {
        s.speed = s.maxspeed;
        dropout(s);
        cancelleaving(s);
    }

    // A crippled ship at warp spins and coasts to a stop.
    const int R = plat::Round(s.hullpercent());
    if (s.atwarp == 1 && (R < 10 || s.impulsedamage == 4)) {
        s.uhel = static_cast<uint8_t>(s.uhel + 2);
        s.speed -= 1 / zoom;
        if (s.speed < 0) {
            s.speed = 0;
            dropout(s);
            cancelleaving(s);
        }
    }
}

} // namespace battle
