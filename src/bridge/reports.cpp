// Bridge reports and the message log's shift and drawing.
#include "bridge/reports.h"

#include "app/form.h"
#include "app/message_log.h"
#include "app/sounds.h"
#include "battle/weapon_rules.h"
#include "bridge/panel.h"

#include <cmath>
#include <string>

namespace bridge {

namespace {

using battle::Tlod;

// Ship state is turned into log lines here, with hlaseni as the entry for each tick. It resolves
// the target, runs its own checks, then torpedoreports and damagereports, and only after all
// posting calls shiftmessages and drawmessages, so a pending line can appear in the same tick. The
// result of app::postmessage decides whether a once-only flag is set or a sound is played. Reports
// without a flag are offered again on each tick their condition holds. The pending line, the log
// lines and their timers are shared through f.bridge.
const std::string kFalchion = "Falchion class BB-WS";

// No slot of any tube of any launcher waits for a reload.
bool alltubesempty(const Tlod& p) {
    // A single pending slot in any launcher is enough to hold the exhausted reports back.
    for (int k = 1; k <= 4; ++k)
        for (int m = 1; m <= 12; ++m)
            for (int s = 1; s <= 5; ++s)
                if (p.launchers[k].reloadpending[m][s] == 1) return false;
    return true;
}

std::string exhaustedtext(const std::string& kind) {
    return "We have exhausted our complement of " + kind + " torpedoes.";
}

// The first warhead kind's name by race and class; empty for race 4, which
// has no report.
std::string firstkindname(const Tlod& p) {
    switch (p.race) {
    case 1:
        // These two classes have names of their own, so they are tested before the general name of
        // race 1.
        if (p.shipclass == "Lastlight Wanderer") return "Omnipolar";
        if (p.shipclass == "Harrow class BB-TS") return "Aeonic";
        return "Quantum";
    case 2:
        return "Ion";
    case 3:
        return "Plasma";
    case 5:
        return "Gravitic";
    case 6:
        return "Polaron";
    default:
        return "";
    }
}

void torpedoreports(TForm1& f, const Tlod& p) {
    // An empty stock alone is not enough, since a reload may still be pending. No flag is kept
    // here, unlike for warhead 2 below.
    if (p.warhead == 1 && p.torpedostock[1] < 1 && alltubesempty(p)) {
        const std::string name = firstkindname(p);
        if (!name.empty()) app::postmessageline1(f, exhaustedtext(name));
    }
    auto& once = f.bridge.warheadoutonce;
    if (p.warhead == 2 && p.torpedostock[2] < 1 && once == 0 && alltubesempty(p)) {
        // A posted Vexium text sets once, which keeps the Photon text from following it.
        if (p.race == 3 && p.shipclass == "Harrier class WD-FS" &&
            app::postmessageline1(f, exhaustedtext("Vexium")))
            once = 1;
        if (once == 0 && app::postmessageline1(f, exhaustedtext("Photon"))) once = 1;
    }
}

// inband allows the post, and the row's flag is rearmed only when value climbs above resetabove,
// so a figure wavering inside the band is reported once.
struct DamageReport {
    bool inband;
    double value;
    double resetabove;
    const char* text;
    bool sound;
};

// With t null the target figures are 0, and the && in the target rows stops before t is read.
void damagereports(TForm1& f, const Tlod& p, const Tlod* t) {
    const double pa = armourpercent(p), ph = p.hullpercent();
    const double ta = t ? armourpercent(*t) : 0, th = t ? t->hullpercent() : 0;
    // Without a target the target's flags neither post nor reset.
    const DamageReport rows[9] = {
        {t && ta > 40 && ta < 60, ta, 60, "Their armour at 50%", false},
        {t && th > 70 && th < 90, th, 90, "Their hull is damaged", false},
        {t && th > 40 && th < 60, th, 60, "Their hull is taking severe damage", false},
        {t && th < 30 && t->hull > 0, th, 30, "They have hull breaches on multiple decks", false},
        {t && th < 0, th, 0, "Target destroyed", false},
        {pa > 40 && pa < 60, pa, 60, "Our armour at 50%", true},
        {ph > 70 && ph < 90, ph, 90, "Hull damaged, reinforcing structural integrity fields", true},
        {ph > 40 && ph < 60, ph, 60,
         "Hull is taking severe damage, casualties reported, recommending retreat!", true},
        {ph < 30, ph, 30, "Hull breaches on multiple decks, recommending immediate evacuation!!", true},
    };
    // Own hull at 85 posts row 7 and sets its flag; 75 or even 90 leaves it set, and only above 90
    // is it armed again. A fall from 95 straight to 65 posts nothing, because 65 lies between two
    // bands.
    for (int i = 1; i <= 9; ++i) {
        const DamageReport& r = rows[i - 1];
        auto& flag = f.bridge.messageonce[i];
        // A refused post leaves the flag at 0, so the report is tried again next tick if the
        // figure is still in the band.
        if (r.inband && flag == 0 && app::postmessage(f, r.text)) {
            flag = 1;
            if (r.sound) app::playunchanged(f, "Notavailable");
        }
        if ((i >= 6 || t) && r.value > r.resetabove) flag = 0;
    }
}

} // namespace

void shiftmessages(TForm1& f) {
    auto& b = f.bridge;
    if (!b.nextmessage.empty()) {
        b.messagelines[3] = b.messagelines[2];
        b.messagelines[2] = b.messagelines[1];
        b.messagelines[1] = b.nextmessage;
        b.messagetimers[3] = b.messagetimers[2];
        b.messagetimers[2] = b.messagetimers[1];
        // The loop below already takes one off in this call, so the text is emptied by the 200th
        // call, this one included.
        b.messagetimers[1] = 200;
        b.nextmessage.clear();
    }
    for (int i = 1; i <= 3; ++i) {
        // The timers run on below 0; only the step onto 0 empties a line.
        b.messagetimers[i] -= 1;
        if (b.messagetimers[i] == 0) b.messagelines[i].clear();
    }
}

void drawmessages(TForm1& f) {
    const int mode = f.battle.hudmode;
    // In mode 3 the lines still age, because hlaseni runs shiftmessages regardless of the mode.
    if (mode == 3) return;
    const int x = mode == 1 ? 10 : 115;
    auto& c = f.Draw.canvas();
    c.font.color = 0xFFFFFF;
    c.brush.color = 0x000000;
    const int y0 = f.battle.panely;
    for (int i = 1; i <= 3; ++i) {
        const std::string& line = f.bridge.messagelines[i];
        // With panely at 500 the lines stand at 475, 455 and 435, the newest lowest.
        if (!line.empty()) c.TextOut(x, y0 - 5 - 20 * i, line);
    }
    c.Release();
}

void hlaseni(TForm1& f, Tlod& p) {
    auto& bs = f.battle;
    // A target number outside the battle (none chosen) gives no target reports.
    Tlod* t = p.target >= 1 && p.target <= bs.pocetlodi ? bs.lode[p.target].get() : nullptr;

    if (t && t->warpcore == 0 && t->hull > 0) app::postmessage(f, "THEIR WARP CORE IS BREACHED!");
    // Levels 3 and 4 have separate flags, so a device reported as not functional can still be
    // reported as destroyed later.
    if (p.cloakdamage == 3 && p.cloakmsgshown[1] == 0 &&
        app::postmessage(f, "Our cloaking device is not functional."))
        p.cloakmsgshown[1] = 1;
    if (p.cloakdamage == 4 && p.cloakmsgshown[2] == 0 &&
        app::postmessage(f, "Our cloaking device has been destroyed."))
        p.cloakmsgshown[2] = 1;
    torpedoreports(f, p);
    if (t) {
        if (t->cloaked == 1 && t->visibility > 200 && t->hull > 0 && t->side == 2 && p.sensors == 1 &&
            p.hull > 0 && app::postmessage(f, "They are cloaking, sir. Beginning tachyon scan."))
            app::playinterface(f, "SensorSweep");
        // The Falchion class is left out here and in the revealed report for the player's ship
        // below.
        if (t->cloaked == 0 && t->visibility < 100 && t->shipclass != kFalchion)
            app::postmessage(f, "Ship decloaking !!");
        if (t->cloaked == 1 && t->visibility < 100 && t->detectiondelay == 2)
            app::postmessage(f, "Cloaked ship revealed!! Requesting permition to fire, sir!");
    }
    if (p.cloaked == 1 && p.revealed == 1 && p.shipclass != kFalchion)
        app::postmessage(f, "We have been revealed!!");
    if (t && p.tractororder == 1 && t->hull > 0 && t->visibility >= 51 && p.visibility >= 51) {
        const double d = std::hypot(t->x - p.x, t->y - p.y);
        // Both refusals may hold; the later post wins.
        if (p.tractordamage == 4) app::postmessage(f, "Our tractor beam emitor has been destroyed.");
        const bool player = battle::isplayership(f, p);
        // The reach in view units shrinks as zoom grows: 1000 at zoom 1, 500 at zoom 2.
        if (p.tractordamage != 4 && player && d > 1000.0 / bs.zoom)
            app::postmessage(f, "We are not in range to use tractor beam");
        if (p.tractordamage != 4 && player && p.energy < 10)
            app::postmessage(f, "Not enough energy for tractor beam");
    }
    damagereports(f, p, t);

    shiftmessages(f);
    drawmessages(f);
}

} // namespace bridge
