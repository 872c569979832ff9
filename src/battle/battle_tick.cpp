// The battle tick: one frame and one step of the battle per timer event.
#include "battle/battle_tick.h"

#include "app/creator_accounts.h"
#include "app/form.h"
#include "app/sounds.h"
#include "battle/battle_end.h"
#include "battle/beams.h"
#include "battle/bioship.h"
#include "battle/computer_player.h"
#include "battle/damage.h"
#include "battle/display_mode.h"
#include "battle/hit_effects.h"
#include "battle/map_objects.h"
#include "battle/nearest_target.h"
#include "battle/player_keys.h"
#include "battle/pulse_guns.h"
#include "battle/quote_screen.h"
#include "battle/shields.h"
#include "battle/star_field.h"
#include "battle/torpedoes.h"
#include "battle/tractor.h"
#include "battle/warp.h"
#include "battle/weapon_rules.h"
#include "platform/numbers.h"

#include <array>
#include <exception>

namespace battle {

namespace {

// Each timer event draws one frame and, unless the battle is paused, moves it on one step. The
// player's keys are read first, then either the running steps or the paused frame are drawn, and
// the flip shows the result. In a running step the ships act and are drawn before the result flags
// are set, because re-targeting relies on those flags to know that a living enemy exists. The
// steps share the state in f.battle, where ship 1 is the player's and stands at the view centre.
const std::array<const char*, 6> kBeamSounds = {"arcray", "vdisruptor", "tdisruptor",
                                                "Qbeam",  "Nbeam",      "Hbeam"};
constexpr int kPausePicture = 41;

// The comparison is on the exact class text. A match switches the ship from paprskovezbrane to
// vybojbiolode, and ships other than the player's also lose their vlecnypaprsek call.
bool isbioship(const Tlod& s) {
    return s.shipclass == "Strain 3316 Bioship";
}

// Events of the battle timer in the last whole second.
void countframe(TForm1& f) {
    auto& b = f.battle;
    const uint64_t now = f.backend.nowMs();
    // The event that closes a second is counted into the next one, since the increment follows the
    // reset. With 60 events from 5000 to 5999 ms, the event at 6000 publishes 60 and leaves
    // framecount at 1. After a stall the published count covers the whole longer span.
    if (now - b.framesecondstart >= 1000) {
        b.framerate = b.framecount;
        b.framecount = 0;
        b.framesecondstart = now;
    }
    ++b.framecount;
}

void drawframerate(TForm1& f) {
    // Only a logged-in session of the first creator account, not a name typed in the box.
    if (app::firstcreatorsession(f)) f.Draw.canvas().TextOut(10, 20, plat::IntToStr(f.battle.framerate));
    f.Draw.canvas().Release();
}

// Smoke wins over the cloak. Otherwise a cloaked ship is hidden again every tick while its delay
// is above 0. This must run before detectiondelay, which counts only hidden ships: with a delay of
// 1 the ship is hidden here and revealed again in the same tick.
void playersmokeandcloak(TForm1& f) {
    Tlod& p = *f.battle.lode[1];
    if (p.smoking())
        p.revealed = 1;
    else if (p.cloaked == 1 && p.detectiondelay > 0)
        p.revealed = 0;
}

// The delay runs only while a ship is hidden, and stands still once the enemies are destroyed.
// Wrecks are counted too. A hidden ship whose delay is already 0 or below is revealed at the next
// call.
void detectiondelay(TForm1& f) {
    auto& b = f.battle;
    if (b.enemiesdestroyed != 0) return;
    for (int i = 1; i <= b.pocetlodi; ++i) {
        Tlod& s = *b.lode[i];
        if (s.revealed != 0) continue;
        --s.detectiondelay;
        if (s.detectiondelay <= 0) s.revealed = 1;
    }
}

// One timer serves both sides, so their fields end together. The flags are also cleared when the
// timer was already 0, so a flag set without a time does not outlast this step.
void stasistime(TForm1& f) {
    auto& b = f.battle;
    if (b.stasistime > 0) --b.stasistime;
    if (b.stasistime <= 0) b.stasisenemy = b.stasisplayer = 0;
}

// A dead player ship is stopped and neither acts nor is drawn. A living one fires its beams around
// its own picture: the call with beampass 1 puts lines under the hull, the one with beampass 0
// repeats the emitters marked beamontop above it.
void playership(TForm1& f) {
    auto& b = f.battle;
    Tlod& p = *b.lode[1];
    if (!p.alive()) {
        p.speed = 0;
        return;
    }
    const int h = plat::Round(p.hullpercent());
    // At exactly 10 percent with working engines neither this line nor the drift below applies, so
    // smer keeps its last value.
    if (h > 10 && p.impulsedamage < 4) p.smer = p.uhel;
    // Crippled or without engines the ship drifts in a slow turn; the
    // Lattice classes hold station instead.
    if ((h < 10 || p.impulsedamage == 4) && p.shipclass != "Lattice class BB-CC" &&
        p.shipclass != "Tactical Lattice class BB-WS" && p.atwarp == 0) {
        // Angles count 256 steps to the circle, so the cast makes 254 + 2 come out as 0. At 2
        // steps a tick a full turn takes 128 ticks.
        p.uhel = static_cast<uint8_t>(p.uhel + 2);
        // Speeds shrink with the zoom divisor: at zoom 4 the drift is 0.5. A captured ship still
        // turns here but keeps its speed.
        if (p.captured != 1) p.speed = 2.0 / b.zoom;
    }
    zamerujcil(f, p);
    if (p.hastorpedoes == 1) {
        torpedomety(f, p);
    }
    if (p.haspulse == 1) {
        pulznidela(f, p);
    }
    ridwarp(f, p);
    vlecnypaprsek(f, p);
    // startemitter clears beamready when it starts an emitter, so at most one new beam starts per
    // ship and tick, over both passes.
    p.beamready = 1;
    p.beampass = 1;
    if (!isbioship(p)) {
        paprskovezbrane(f, p);
    } else {
        vybojbiolode(f, p);
    }
    drawship(f, 1, b.viewcx, b.viewcy);
    p.beampass = 0;
    if (!isbioship(p)) {
        paprskovezbrane(f, p);
    }
    stity(f, p);
    opravysystemu(f, p);
}

// The order differs from the player's ship: shields come first, and aiming and projectiles follow
// the drawing. A ship held by stasis still goes through its shields, drawing, aiming and
// projectile calls, while repairs, beams and the computer's moves are left out.
void othership(TForm1& f, int i) {
    Tlod& s = *f.battle.lode[i];
    const bool acting = acts(f, s);
    stity(f, s);
    if (acting) {
        opravysystemu(f, s);
    }
    if (s.atwarp == 0 && !isbioship(s)) {
        vlecnypaprsek(f, s);
    }
    s.beamready = 1;
    s.beampass = 1;
    if (acting && !isbioship(s)) {
        paprskovezbrane(f, s);
    }
    drawship(f, i, plat::Round(s.x), plat::Round(s.y));
    if (acting && isbioship(s)) {
        vybojbiolode(f, s);
    }
    s.beampass = 0;
    if (acting && !isbioship(s)) {
        paprskovezbrane(f, s);
    }
    zamerujcil(f, s);
    if (s.hastorpedoes == 1) {
        torpedomety(f, s);
    }
    if (s.haspulse == 1) {
        pulznidela(f, s);
    }
    if (acting) {
        ridlodepocitace(f, s, i);
    }
}

bool targetalive(TForm1& f, const Tlod& s) {
    const Tlod* t = targetship(f, s);
    return t && t->alive();
}

bool otherside(TForm1& f, const Tlod& s) {
    const Tlod* t = targetship(f, s);
    return t && t->alive() && t->side != s.side;
}

// A target number naming no ship counts as far away.
bool far(TForm1& f, const Tlod& s) {
    // The limit shrinks with the zoom like the distances it is compared with: 6000 at zoom 1, 1500
    // at zoom 4.
    const Tlod* t = targetship(f, s);
    return !t || shipdistance(s, *t) > 6000.0 / f.battle.zoom;
}

// The wrap goes to ship 1, so computer ships can reach the player's ship. The player's own search
// wraps to 2 instead.
int wrapnext(int t, int n) {
    return t + 1 > n ? 1 : t + 1;
}

} // namespace

bool frozen(TForm1& f, const Tlod& s) {
    return (s.side == 1 && f.battle.stasisplayer == 1) || (s.side == 2 && f.battle.stasisenemy == 1);
}

bool acts(TForm1& f, const Tlod& s) {
    return !frozen(f, s) || s.shipclass == kHarrowClass;
}

void sumsidestrength(TForm1& f) {
    auto& b = f.battle;
    for (int side = 1; side <= 2; ++side) {
        b.sidestrength[side] = 0;
        for (int i = 1; i <= b.pocetlodi; ++i) {
            const Tlod& s = *b.lode[i];
            if (s.side == side && s.alive())
                b.sidestrength[side] = plat::Round(b.sidestrength[side] + s.hull + s.armour);
        }
    }
}

// The flags are worked out afresh from the living ships, so a side that has no ship at all counts
// as destroyed.
void setresultflags(TForm1& f) {
    auto& b = f.battle;
    bool enemy = false, ally = false;
    for (int i = 1; i <= b.pocetlodi; ++i) {
        if (!b.lode[i]->alive()) continue;
        enemy = enemy || b.lode[i]->side == 2;
        ally = ally || b.lode[i]->side == 1;
    }
    b.enemiesdestroyed = enemy ? 0 : 1;
    b.alliesdestroyed = ally ? 0 : 1;
}

void retargetplayer(TForm1& f) {
    auto& b = f.battle;
    Tlod& p = *b.lode[1];
    // The flag must come from this tick's setresultflags. It also stops a lone player ship here,
    // before the search could step to slot 2, which is then empty.
    if (targetalive(f, p) || b.enemiesdestroyed != 0) return;
    // Beams running at the old target are cut, otherwise they would go on draining into the new
    // one.
    p.beamactive.fill(0);
    const int n = b.pocetlodi;
    auto next = [n](int t) { return t + 1 > n ? 2 : t + 1; };
    // With four ships, 2 an ally, 3 and 4 enemies, and target 4 just destroyed, the step wraps to
    // 2, which is refused for its side, and the search then settles on 3.
    int t = next(p.target);
    // The first step keeps a ship of the other side with at least 1 of hull;
    // the search after it any living side-2 ship. A living enemy exists while
    // enemiesdestroyed is 0, so this ends.
    if (!(b.lode[t]->hull >= 1 && b.lode[t]->side != 1))
        for (int guard = 0; guard <= n; ++guard) {
            t = next(t);
            if (b.lode[t]->alive() && b.lode[t]->side == 2) break;
        }
    p.target = static_cast<uint8_t>(t);
}

void retargetcomputer(TForm1& f) {
    auto& b = f.battle;
    const int n = b.pocetlodi;
    for (int i = 2; i <= n; ++i) {
        Tlod& s = *b.lode[i];
        const bool running = b.alliesdestroyed == 0 && b.enemiesdestroyed == 0;
        if (!running) continue;
        // Each loop ends: with both flags 0 a living ship of the other side
        // exists, and nearest finds it; the guard only bounds a broken state.
        if (s.alive() && !targetalive(f, s)) {
            for (int guard = 0; guard <= 2 * n && !otherside(f, s); ++guard) {
                s.beamactive.fill(0);
                int t = wrapnext(s.target, n);
                // A ship itself or a wreck is stepped over once and the result is not checked
                // here; the loop condition does that. For ship 3 of 4 with dead target 2, the step
                // gives 3, itself, and so moves on to 4.
                if (t == i || !b.lode[t]->alive()) t = wrapnext(t, n);
                s.target = static_cast<uint8_t>(t);
                if (far(f, s)) najdinejblizsicil(f, s);
            }
        }
        // The game asks no life of this class here: even its wreck keeps
        // taking the nearest enemy.
        if (s.shipclass == kFalchionClass) najdinejblizsicil(f, s);
        if ((s.shipclass == "SB" || s.shipclass == "Lattice class BB-CC" ||
             s.shipclass == "Tactical Lattice class BB-WS") &&
            s.aitimer < 1 && s.alive()) {
            // These step on to another enemy whenever their state runs out.
            int guard = 0;
            // The body runs before the test, so even a good target is given up once. If it is the
            // sole living enemy, the search comes back to it.
            do {
                s.beamactive.fill(0);
                int t = wrapnext(s.target, n);
                // The candidate is stored before the test because far measures to s.target, not to
                // t.
                s.target = static_cast<uint8_t>(t);
                if (t == i || !b.lode[t]->alive() || far(f, s))
                    s.target = static_cast<uint8_t>(wrapnext(t, n));
                if (far(f, s)) najdinejblizsicil(f, s);
            } while (!otherside(f, s) && ++guard <= 2 * n);
        }
    }
}

// The sound is shared by the ships, so it stops only when no ship is pulling. The speed of a held
// target is zeroed again every tick, after the ships have moved, and the range check keeps a
// target number without a ship from reaching an empty slot.
void tractorupkeep(TForm1& f) {
    auto& b = f.battle;
    bool any = false;
    for (int i = 1; i <= b.pocetlodi; ++i) any = any || b.lode[i]->tractoron == 1;
    if (!any) app::stopsound(f, "tractor");
    for (int i = 1; i <= b.pocetlodi; ++i) {
        const Tlod& s = *b.lode[i];
        if (s.tractoron == 1 && s.target >= 1 && s.target <= b.pocetlodi) b.lode[s.target]->speed = 0;
    }
}

void beamsoundupkeep(TForm1& f) {
    auto& b = f.battle;
    b.paprskyfrakci.fill(0);
    for (int i = 1; i <= b.pocetlodi; ++i) {
        const Tlod& s = *b.lode[i];
        // A race outside 1..6 has neither a flag nor a sound name, so it must be passed over
        // before the arrays are indexed.
        if (!s.alive() || s.race < 1 || s.race > 6) continue;
        for (int e = 1; e <= s.beamcount && e <= 20; ++e)
            if (s.beamactive[e] == 1) b.paprskyfrakci[s.race] = 1;
    }
    // The flags above are filled even with the sound off; the switch affects only the stopping of
    // the loops.
    if (b.soundon != 1) return;
    for (int r = 1; r <= 6; ++r)
        if (b.paprskyfrakci[r] == 0) app::stopsound(f, kBeamSounds[static_cast<size_t>(r - 1)]);
}

void runningtick(TForm1& f) {
    auto& b = f.battle;
    sumsidestrength(f);
    vykreslihvezdy(f);
    odectinepritel(f);
    Tlod& p = *b.lode[1];
    // This comes before playership, which reads captured to decide whether a crippled ship is
    // given its drift speed.
    if (p.hullpercent() > 10) p.captured = 0;
    drawframerate(f);
    vykreslimlhoviny(f);
    playersmokeandcloak(f);
    detectiondelay(f);
    stasistime(f);
    playership(f);
    for (int i = 2; i <= b.pocetlodi; ++i)
        if (b.lode[i]->alive()) othership(f, i);
    hiteffects(f);
    damagesmoke(f);
    if (b.hudmode != 3) {
        f.upcalls.brackets(f);
    }
    setresultflags(f);
    retargetplayer(f);
    retargetcomputer(f);
    tractorupkeep(f);
    beamsoundupkeep(f);
    shipdeaths(f);
    if (b.alliesdestroyed != 1 && p.alive()) {
        f.upcalls.reports(f, p);
    }
    drawresultbanners(f);
    if (p.alive()) {
        f.upcalls.panelpictures(f);
    }
    // The test is on the side, not on the player's ship, so the panel stays while an ally lives
    // on.
    if (b.alliesdestroyed == 0) {
        f.upcalls.drawpanel(f, p);
    }
    auto& c = f.Draw.canvas();
    c.brush.color = 0x00FFFF;
    c.font.color = 0x000000;
}

void pausedframe(TForm1& f) {
    auto& b = f.battle;
    if (b.quotescreen == 1) {
        randomquote(f);
        return;
    }
    drawstillbattle(f);
    if (f.ImageListPanel.count() > kPausePicture)
        f.ImageListPanel[kPausePicture].Draw(f.Draw.surface(), plat::Round(f.Draw.width() / 2.0L) - 168, 350,
                                             0);
    // A paused frame skips tractorupkeep, so the looped sound has to be stopped here.
    app::stopsound(f, "tractor");
    f.Draw.canvas().Release();
}

} // namespace battle

void TForm1::TimerTimer() {
    // The member named battle does not hide the namespace in the calls below, because a name
    // before :: is looked up among namespaces and types only.
    auto& b = battle;
    if (!Draw.canDraw()) return;
    // Only a built battle has a tick.
    if (b.pocetlodi < 1 || !b.lode[1]) return;
    battle::countframe(*this);
    Draw.fill(0x000000);
    // An error stops the tick's steps and its frame, but never the keys that
    // leave the quote screen and the battle: a step that fails every tick
    // (a broken sound, a bad picture index) must not trap the player.
    std::exception_ptr failure;
    try {
        battle::ovladanihrace(*this, *b.lode[1]);
        if (b.paused != 1)
            battle::runningtick(*this);
        else
            battle::pausedframe(*this);
        // The flip is inside the try block, so a failed tick shows no half-drawn frame.
        Draw.flip();
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    // Leaving the quote screen also ends the pause. As this stands before the Q test, Return and Q
    // held together on the quote screen resume the battle instead of quitting it.
    if (Input.state(plat::isReturn) && b.quotescreen == 1) {
        b.quotescreen = 0;
        b.paused = 0;
    }
    if (Input.state(plat::isQ) && b.paused == 1) battle::quitbattle(*this);
    // The error is passed on last, after both keys have had their effect.
    if (failure) std::rethrow_exception(failure);
}
