// Target pointer, alert frame, target status line and fleet list.
#include "bridge/pointer_status.h"

#include "app/form.h"
#include "battle/weapon_rules.h"
#include "bridge/bridge_view.h"
#include "bridge/panel.h"
#include "platform/numbers.h"

#include <cmath>
#include <string>

namespace bridge {

namespace {

using battle::Tlod;

using namespace colour;

// The drawing functions read the battle state afresh and paint straight onto the shared canvas, so
// they set the colours they need before they write. targetpointer and targetstatusline work on the
// ship from playertarget and leave its details out when there is none or its hull is gone, while
// alertframe looks at the player's ship and enemiesdestroyed. The status line and the fleet list
// share defencefigures, which turns armour, hull and shield ratios into coloured text through
// figurecolour and shieldarccolour. Only fleetlistrows changes ship state, by running the distress
// timers.
constexpr int kPointer = 11, kPointer2 = 36;
// Both arrays are indexed by arc number 1..4, so slot 0 is a filler.
constexpr int kShieldX[5] = {0, 430, 450, 470, 490};
const char* const kShieldLetter[5] = {"", "F", "S", "P", "A"};

int width(TForm1& f) {
    return f.Draw.width();
}

// The shield arc of T that faces the player's ship, from the player's
// bearing to T turned about; 0 on an exact border.
int facingarc(const Tlod& p, const Tlod& t) {
    // Angles run 256 to the turn, and fmod keeps a negative sign, hence the correction below. A
    // relative bearing of 0 with equal headings gives 128 and so arc 4; with the headings 128
    // apart it gives 0 and so arc 1.
    double c = battle::relativebearing(p, t) + p.uhel - t.uhel + 128;
    c = std::fmod(c, 256.0);
    if (c < 0) c += 256;
    if (c < 32 || c > 224) return 1;
    if (c > 32 && c < 96) return 2;
    if (c > 96 && c < 160) return 4;
    if (c > 160 && c < 224) return 3;
    return 0;
}

// Armour and hull figures and the shield letters of one row (status line or
// fleet list); the facing arc is drawn inverted when facing is 1..4.
void defencefigures(TForm1& f, const Tlod& s, int y, int facing) {
    auto& c = f.Draw.canvas();
    const int armour = plat::Round(armourpercent(s)), hull = plat::Round(s.hullpercent());
    c.font.color = figurecolour(armour);
    c.TextOut(590, y, plat::IntToStr(armour) + " %");
    c.font.color = figurecolour(hull);
    c.TextOut(705, y, plat::IntToStr(hull) + " %");
    for (int q = 1; q <= 4; ++q) {
        // Set again for each arc, because the inverted pass below leaves the brush in the arc's
        // colour.
        c.brush.color = kBlack;
        c.font.color = shieldarccolour(s, q);
        // The letters need a visibility above 250, while the figures above rely on the callers'
        // looser test.
        if (s.visibility > 250) c.TextOut(kShieldX[q], y, kShieldLetter[q]);
        if (facing < 0) continue;
        c.brush.color = shieldarccolour(s, q);
        c.font.color = kBlack;
        if (s.visibility > 250 && q == facing) c.TextOut(kShieldX[q], y, kShieldLetter[q]);
    }
}

// Colour of the targeted subsystem's name from T's damage to it.
plat::Color subsystemcolour(int subsystem, const Tlod& t) {
    plat::Color col = kOrange;
    // The tests run from mild to severe and each overwrites the last: level 3 passes yellow and
    // ends red, level 1 stays orange.
    auto bydamage = [&](int level) {
        if (level > 1) col = kYellow;
        if (level > 2) col = kRed;
        if (level > 3) col = kGrey;
    };
    switch (subsystem) {
    case 4:
        bydamage(t.impulsedamage);
        break;
    case 5:
        // The core counts the other way, low being bad: 4 ends red, 8 or more stays orange.
        if (t.warpcore < 8) col = kYellow;
        if (t.warpcore < 5) col = kRed;
        if (t.warpcore < 2) col = kGrey;
        break;
    case 7:
        bydamage(t.tractordamage);
        break;
    case 8:
        bydamage(t.sensors);
        break;
    case 9:
        bydamage(t.cloakdamage);
        break;
    default:
        break;
    }
    return col;
}

} // namespace

uint32_t figurecolour(int figure) {
    plat::Color col = kOrange;
    // Yellow is left with 26 to 69, because the test for red comes second and overrides it.
    if (figure < 70) col = kYellow;
    if (figure <= 25) col = kRed;
    return col;
}

uint32_t shieldarccolour(const Tlod& s, int q) {
    if (s.shieldunit[q] <= 0) return kBlack;
    // The ratio is already a percentage: shield 300 with unit 5 gives 60, which passes the tests
    // for 10 and 40 and ends yellow. Above 0 but below 10 it stays grey.
    const double r = s.shield[q] / s.shieldunit[q];
    if (r <= 0) return kBlack;
    plat::Color col = kGrey;
    if (r >= 10) col = kRed;
    if (r >= 40) col = kYellow;
    if (r >= 80) col = kGreen;
    return col;
}

void targetpointer(TForm1& f) {
    const auto& b = f.battle;
    auto& c = f.Draw.canvas();
    c.brush.color = kBlack;
    const Tlod* t = playertarget(f);
    if (!t || t->hull <= 0 || b.playerescaped != 0 || b.enemyescaped != 0) return;
    const Tlod& p = player(f);

    // The direction from the view centre, measured as the target bearing is.
    const double dir = battle::arcsinbearing(b.viewcx, b.viewcy, t->x, t->y);
    const double d = std::hypot(t->x - p.x, t->y - p.y);
    // No pointer within 300, which also keeps alpha below from falling under 50.
    if (d <= 300) {
        c.Release();
        return;
    }
    int alpha = plat::Round(d) - 250;
    // Alpha is 150 at distance 400 and 250 at 500; anything farther is held at 255.
    if (alpha > 250) alpha = 255;
    const int n = plat::Round(dir);

    int picture = -1;
    // A side 2 target needs the player's sensors at 1 and must be detectable; side 1 is shown
    // without either test. The label further down has its own test and does not depend on the
    // picture.
    if (t->side == 2 && p.sensors == 1 && battle::detectable(*t)) picture = kPointer;
    if (t->side == 1) picture = kPointer2;
    // kPointer is checked as well because both pictures are drawn at its size.
    if (picture >= 0 && picture < f.ImageListPanel.count() && kPointer < f.ImageListPanel.count()) {
        const auto& size = f.ImageListPanel[kPointer];
        f.ImageListPanel[picture].DrawRotateAlpha(f.Draw.surface(), plat::Round(p.x + 200 * plat::Cos256(n)),
                                                  plat::Round(p.y + 200 * plat::Sin256(n)), size.width(),
                                                  size.height(), 0, 0.5, 0.5, n, alpha);
    }
    c.font.color = kWhite;
    if (t->visibility > 50 && p.sensors == 1) {
        // Multiplying by zoom takes the view scale out of d: 500 at zoom 2 reads 4000 m.
        const std::string label =
            t->atwarp == 0 ? plat::IntToStr(plat::Round(d * b.zoom * 4)) + " m" : std::string("WARP");
        c.TextOut(plat::Round(p.x + 160 * plat::Cos256(n)), plat::Round(p.y + 160 * plat::Sin256(n)), label);
    }
    c.font.color = kBlack;
    c.Release();
}

void alertframe(TForm1& f) {
    const auto& b = f.battle;
    const Tlod& p = player(f);
    if (b.hudmode != 1 || p.hull <= 0) return;
    auto& c = f.Draw.canvas();
    const int w = width(f), y = b.panely;
    const int mid = plat::Round(w / 2.0L);
    auto frame = [&](plat::Color col) {
        c.pen.color = col;
        c.brush.color = col;
        c.Rectangle(5, y - 8, w - 5, y - 3);
        c.Rectangle(0, 10, 5, y - 13);
        c.Rectangle(w - 5, 10, w, y - 13);
        c.brush.color = kBlack;
    };
    // Any value of enemiesdestroyed other than 0 or 1 draws neither frame nor text.
    if (b.enemiesdestroyed == 0) {
        frame(kDarkRed);
        c.font.color = kRed;
        c.TextOut(mid - 35, y - 13, " RED ALERT ");
        // Starts 40 pixels further left than the red alert text and is drawn over it.
        if (p.hullpercent() <= 10) c.TextOut(mid - 75, y - 13, " CRITICAL SYSTEM FAILURE ");
    } else if (b.enemiesdestroyed == 1) {
        frame(kDarkGreen);
        c.font.color = kGreen;
        c.TextOut(mid - 55, y - 13, " CONDITION GREEN ");
    }
    c.font.color = kBlack;
}

void targetstatusline(TForm1& f) {
    const auto& b = f.battle;
    auto& c = f.Draw.canvas();
    const int w = width(f);
    c.pen.color = kMagenta;
    c.brush.color = kMagenta;
    c.Rectangle(10, 14, w - 10, 18);
    c.pen.color = kBlack;
    c.brush.color = kBlack;
    c.Rectangle(0, 0, w, 14);
    c.font.color = kHelmBlue;
    c.TextOut(10, 0, "TARGET");
    c.TextOut(370, 0, "SHIELDS");
    c.TextOut(520, 0, "ARMOUR");
    c.TextOut(650, 0, "HULL");
    if (b.screenwidth != 800) c.TextOut(770, 0, "SUBSYSTEM");
    c.font.color = kOrange;
    const Tlod* t = playertarget(f);
    // The headings above stay on screen without a target.
    if (!t || t->hull <= 0) return;
    const Tlod& p = player(f);
    c.font.color = subsystemcolour(p.subsystem, *t);
    if (b.screenwidth != 800 && p.sensors < 4) c.TextOut(860, 0, p.subsystemname);
    c.font.color = kOrange;
    c.TextOut(80, 0, t->name);
    c.TextOut(230, 0, t->shipclass);
    if (p.sensors < 4 && (t->visibility > 50 || t->revealed == 1)) defencefigures(f, *t, 0, facingarc(p, *t));
}

void fleetlistrows(TForm1& f) {
    auto& b = f.battle;
    if (b.fleetlist != 1) return;
    auto& c = f.Draw.canvas();
    Tlod& p = player(f);
    int row = 0;
    for (int i = 1; i <= b.pocetlodi; ++i) {
        Tlod& s = *b.lode[i];
        // Only living ships take a row: with ship 2 of 3 dead, ships 1 and 3 stand at y 40 and 60.
        // A dead ship after a living one merely redraws the headings of that row.
        if (s.alive()) ++row;
        // Counted down before the refill below, so a player's timer that reaches 0 is back at 400
        // in the same pass.
        if (s.distresstimer > 0) s.distresstimer -= 1;
        // A player's hull below 10 % keeps its row blinking without end.
        if (p.hullpercent() < 10 && p.distresstimer == 0) p.distresstimer = 400;
        if (row == 0) continue;
        const int y = 20 * row + 20;
        c.font.color = kOrange;
        c.brush.color = kBlack;
        if (s.alive()) c.TextOut(10, y, i == 1 ? std::string("PLAYER") : "SHIP " + plat::IntToStr(i));
        c.TextOut(370, y, "SHIELDS");
        c.TextOut(520, y, "ARMOUR");
        c.TextOut(650, y, "HULL");
        if (!s.alive()) continue;
        c.font.color = s.side == 1 ? kHelmBlue : kRed;
        // At 400 the quotient is 20 and the name white, at 380 it is 19 and the name blue, so the
        // colour changes about every 20 counts.
        if (s.side == 1 && s.distresstimer != 0)
            c.font.color = plat::Mod(plat::Round(s.distresstimer / 20.0L), 2) == 0 ? kWhite : kHelmBlue;
        c.TextOut(80, y, s.name);
        c.TextOut(230, y, s.shipclass);
        if (p.sensors < 4 && (s.visibility > 50 || s.revealed == 1)) defencefigures(f, s, y, -1);
    }
}

} // namespace bridge
