// Map tools, reset and the fleet layout of the set-up screen.
#include "frontend/fleet_edit.h"

#include "app/user_files.h"
#include "battle/ship_price.h"
#include "frontend/browser.h"
#include "frontend/settings_stats.h"
#include "frontend/setup_ui.h"
#include "platform/numbers.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace frontend {

namespace {

// Tool buttons in the left column: top y of add, target, remove, autotarget.
constexpr int kToolTop[5] = {0, 374, 394, 414, 434};
// Continues the column's step of 20 below the autotarget button.
constexpr int kResetTop = 454;

// Tests the position only; callers check the click themselves. Buttons are 18 high in steps of 20,
// so the mouse is never in two at once.
bool inbutton(const TForm1& f, int top) {
    return mousein(f, 1, 128, top, top + 18);
}

// Forgets a pending target source that no longer names an own ship.
void checktargetsource(TForm1& f) {
    // A source left too high would index past the ships in use when mapactions stores a target or
    // draws the aiming line.
    auto& s = f.front;
    if (s.targetsource > s.fleetcount[1] || s.targetsource < 0) s.targetsource = 0;
}

// Budgets, costs and ratings are 32-bit figures; a hand-made scenario can
// bring one near its limit, so a sum stops at the limit instead of wrapping.
int32_t added(int32_t a, int64_t b) {
    // Adding in 64 bits keeps the sum itself from overflowing: 2147483000 plus 1000 gives
    // 2147483647.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{a} + b, INT32_MIN, INT32_MAX));
}

// Placing or removing a ship makes a loaded scenario an unnamed set-up and
// wipes its briefing.
void leavescenario(TForm1& f) {
    auto& s = f.front;
    // Only a loaded scenario has its text wiped; while an unnamed set-up is edited the panel keeps
    // what it shows.
    if (!s.scenarioname.empty()) {
        clearpanel(f);
        s.infolinecount = 1;
        s.infoscroll = 0;
    }
    s.scenarioname.clear();
}

// A refused placing replaces the counted lines with its own and scrolls to
// the top, so the refusal is in view whatever the panel showed before.
void refuseplacing(TForm1& f, const std::string& line1, const std::string& line2 = {}) {
    auto& s = f.front;
    // Must come before the new count is set, because it empties as many lines as the old count
    // says.
    clearpanelcounted(f);
    s.infoscroll = 0;
    s.infolinecount = line2.empty() ? 1 : 2;
    s.infolines[1] = line1;
    if (!line2.empty()) s.infolines[2] = line2;
    uisound(f, "notavailable");
}

// The caller must make sure that the side has at most 8 ships, since the new one goes into the
// next of nine slots.
void placeship(TForm1& f, int side) {
    auto& s = f.front;
    const int type = s.selectedshiptype;
    const bool secondstation = s.baseonmap == 1 && isstationtype(type);
    // Taken before anything changes, so a ship file refused by the price
    // reader leaves the set-up as it was. Never negative.
    const int price = secondstation ? 0 : battle::nactiprestige(f, type);
    // Comes before the refusals below, as it may empty the panel and would wipe their message. A
    // refused placing therefore also ends a loaded scenario.
    leavescenario(f);
    if (secondstation) {
        refuseplacing(f, kNoMoreStations);
        return;
    }
    if (side == 1) {
        if (s.prestigeavailable < price) {
            refuseplacing(f, kTooLittleForShip, "Požadovaná prestiž : " + plat::IntToStr(price));
            return;
        }
        // Set only once the price is accepted, so a station that was too dear does not block a
        // later one.
        if (isstationtype(type)) s.baseonmap = 1;
        // Cannot go below 0, because the price was compared with this figure just above.
        s.prestigeavailable -= price;
        s.ownfleetcost = added(s.ownfleetcost, price);
    } else {
        if (isstationtype(type)) s.baseonmap = 1;
        // The enemy side has no price check; the price only raises its rating.
        s.enemyfleetrating = added(s.enemyfleetrating, price);
    }
    // Raised first, because the new count is also the new ship's slot.
    s.fleetcount[side] += 1;
    s.shipsplaced = static_cast<uint8_t>(s.shipsplaced + 1);
    s.fleettypes[side][s.fleetcount[side]] = type;
    uisound(f, "beep");
}

void removeship(TForm1& f, int side, int j) {
    auto& s = f.front;
    const int type = s.fleettypes[side][j];
    // Read before anything changes, so an exception from the price reader leaves the fleet whole.
    const int price = battle::nactiprestige(f, type);
    leavescenario(f);
    if (side == 1) {
        // A hand-made scenario may state a cost below its ships' prices:
        // never give back more than the fleet was paid for.
        const int refund = std::clamp(price, 0, std::max(s.ownfleetcost, 0));
        s.prestigeavailable = added(s.prestigeavailable, refund);
        // A price of 500 against a stated cost of 300 refunds 300 and leaves a cost of 0.
        s.ownfleetcost -= refund;
    } else {
        s.enemyfleetrating = added(s.enemyfleetrating, -int64_t{price});
        // The count is still the old one here, so 1 means that the last enemy ship is going. A
        // negative rating is tolerated until then.
        if (s.fleetcount[2] == 1 && s.enemyfleetrating < 0) s.enemyfleetrating = 0;
    }
    if (isstationtype(type)) s.baseonmap = 0;
    uisound(f, "beep");
    const int n = s.fleetcount[side];
    // Closes the gap so that slots 1 to the count stay filled: removing ship 2 of 4 moves 3 to 2
    // and 4 to 3. An own ship's target moves along with it.
    for (int k = j; k <= n - 1; ++k) {
        s.fleettypes[side][k] = s.fleettypes[side][k + 1];
        if (side == 1) s.fleettargets[k] = s.fleettargets[k + 1];
    }
    // placeship does not set a target, so the freed slot must be cleared or the next ship placed
    // there would inherit one.
    if (side == 1) s.fleettargets[n] = 0;
    s.fleetcount[side] -= 1;
    s.shipsplaced = static_cast<uint8_t>(s.shipsplaced - 1);
    if (side == 2) {
        // Every own ship keeps aiming at the same enemy ship.
        for (int i = 1; i <= std::min(s.fleetcount[1], 9); ++i) {
            // Targets are slot numbers, and the enemies behind the removed one have moved up.
            // After enemy 2 goes, targets 1, 2, 3 become 1, 0, 2.
            if (s.fleettargets[i] == j)
                s.fleettargets[i] = 0;
            else if (s.fleettargets[i] > j)
                s.fleettargets[i] = static_cast<uint8_t>(s.fleettargets[i] - 1);
        }
    }
    // The own fleet may now be shorter than the pending source's slot number.
    checktargetsource(f);
}

// The box matches the size at which drawfleets draws a ship, centred on the position it stored.
// Rows are 0.7 of thumbgap apart and boxes 0.65 high, which keeps neighbours separate.
bool inhitbox(const TForm1& f, const FrontState::ScreenPoint& p) {
    const double t = f.battle.thumbsize, g = f.battle.thumbgap;
    return mousein(f, plat::Round(p.x - 0.325 * t), plat::Round(p.x + 0.325 * t),
                   plat::Round(p.y - 0.325 * g), plat::Round(p.y + 0.325 * g));
}

} // namespace

// Two of these types belong to the first emblem's range and one each to the ranges starting at 29,
// 41 and 55; the other groups have no station.
bool isstationtype(int type) {
    return type == 4 || type == 19 || type == 34 || type == 48 || type == 60;
}

// The borders themselves are outside. With the strip at y 100, thumbnails of 100 and a screen
// height of 800, y must lie between 280 and 620.
bool inmapzone(const TForm1& f, int x, int y) {
    const double t = f.battle.thumbsize;
    return 170 < x && x < 500 && f.battle.shipstripy + 1.2 * t + 60 < y &&
           y < f.battle.screenheight - 1.2 * t - 60;
}

// Each side is one third of the screen width, counted from the left. At width 1200 own ships go
// left of 400 and enemies between 400 and 800; x 400 belongs to neither.
bool inmapside(const TForm1& f, int side, int x) {
    const double third = f.battle.screenwidth / 3.0;
    return (side - 1) * third < x && x < side * third;
}

// Prestige, fleet cost and enemy rating are not touched; drawresetbutton resets those itself.
void clearfleets(TForm1& f) {
    auto& s = f.front;
    s.shipsplaced = 0;
    for (int side = 1; side <= 2; ++side) {
        s.fleetcount[side] = 0;
        s.fleettypes[side].fill(0);
    }
    s.fleettargets.fill(0);
    s.baseonmap = 0;
    // A pending target source is a slot number and stays; the map tools
    // forget it once the side no longer has that slot.
}

// Needs at least one enemy ship, which mapactions checks; with none, the own ships would be given
// slot 1 although it is empty. With three enemies and the rotation at 1, four own ships get 2, 3,
// 1, 2, and the next use gives 3, 1, 2, 3.
void roundrobintargets(TForm1& f) {
    auto& s = f.front;
    // The rotation is raised without a limit after each use, and the enemy fleet may have shrunk
    // since, so it is brought into range here.
    if (s.autotargetrotation > s.fleetcount[2]) s.autotargetrotation = 1;
    int c = s.autotargetrotation;
    for (int i = 1; i <= std::min(s.fleetcount[1], 9); ++i) {
        c += 1;
        if (c > s.fleetcount[2]) c = 1;
        s.fleettargets[i] = static_cast<uint8_t>(c);
    }
    s.autotargetrotation += 1;
}

void drawtoolbuttons(TForm1& f) {
    auto& s = f.front;
    if (s.rightclick == 1) {
        // Runs 1, 2, 3, 4 and back to 1.
        s.maptool += 1;
        if (s.maptool >= 5) s.maptool = 1;
    }
    // The tool number indexes the table of button positions, so it is checked first. The tool in
    // force and the button under the mouse get the same picture.
    if (s.maptool >= 1 && s.maptool <= 4)
        drawpicture(f, f.ImageListPomObr, 16 + 2 * s.maptool, 1, kToolTop[s.maptool]);
    for (int tool = 1; tool <= 4; ++tool) {
        if (!inbutton(f, kToolTop[tool])) continue;
        drawpicture(f, f.ImageListPomObr, 16 + 2 * tool, 1, kToolTop[tool]);
        if (s.leftclick == 1) {
            s.maptool = tool;
            uisound(f, "beep");
        }
    }
}

void drawresetbutton(TForm1& f) {
    auto& s = f.front;
    if (inbutton(f, kResetTop)) {
        drawpicture(f, f.ImageListPomObr, 26, 1, kResetTop);
        if (s.leftclick == 1) {
            uisound(f, "back");
            // Read before any figure changes, so an exception here leaves the set-up as it was.
            const app::PrestigeFile p = careerprestige(f);
            s.prestigeavailable = p.prestige.value;
            s.prestigecheck = p.prestige.check;
            s.prestigetotal = s.prestigeavailable;
            s.enemyfleetrating = 0;
            s.ownfleetcost = 0;
            s.scenarioname.clear();
            clearfleets(f);
            // Relies on the old line count, so it stands before the count becomes 1.
            clearpanelcounted(f);
            s.infolinecount = 1;
            s.infolines[1] = "Vložte lodě na mapu";
            s.infoscroll = 0;
            s.maptool = kToolAdd;
        }
    }
    // Tested on every call, not only after a reset: removing the last ship also brings back the
    // add tool.
    if (s.shipsplaced == 0) {
        s.maptool = kToolAdd;
        s.baseonmap = 0;
    }
}

void mapactions(TForm1& f) {
    auto& s = f.front;
    // Done even with the mouse outside the zone, because clearfleets leaves the source alone.
    checktargetsource(f);
    if (!inmapzone(f, s.mousex, s.mousey)) return;
    const bool click = s.leftclick == 1;

    if (s.maptool == kToolAutotarget && click && s.fleetcount[2] > 0) {
        uisound(f, "confirm");
        roundrobintargets(f);
    }

    // Ten ships fit on the map in all, and the test at the click below allows at most nine of them
    // on one side.
    if (s.maptool == kToolAdd && s.shipsplaced <= 9) {
        for (int side = 1; side <= 2; ++side) {
            if (!inmapside(f, side, s.mousex)) continue;
            if (s.selectedshiptype >= 0 && s.selectedshiptype < f.ImageListPreviewShips.count())
                f.ImageListPreviewShips[s.selectedshiptype].DrawRotate(f.Draw.surface(), s.mousex, s.mousey,
                                                                       f.battle.thumbsize, f.battle.thumbgap,
                                                                       0, 0.5, 0.5, side == 1 ? 0 : 128);
            if (click && s.fleetcount[side] <= 8) placeship(f, side);
        }
    }

    if ((s.maptool == kToolTarget || s.maptool == kToolRemove) && click) {
        for (int side = 1; side <= 2; ++side) {
            const int n = s.fleetcount[side];
            for (int j = 1; j <= n; ++j) {
                if (!inhitbox(f, s.fleetpos[side][j])) continue;
                if (s.maptool == kToolRemove) {
                    // A removal shortens the fleet while n keeps its old value, so this stops the
                    // loop from removing a slot that no longer exists.
                    if (j <= s.fleetcount[side]) removeship(f, side, j);
                } else if (side == 1) {
                    s.targetsource = j;
                    // Choosing a source drops its target at once, so clicking an own ship and no
                    // enemy leaves it without one.
                    s.fleettargets[j] = 0;
                } else if (s.targetsource > 0) {
                    // An enemy click counts only after an own ship was chosen, and each choice
                    // serves for one target.
                    s.fleettargets[s.targetsource] = static_cast<uint8_t>(j);
                    s.targetsource = 0;
                }
            }
        }
    }

    if (s.maptool == kToolTarget && s.targetsource > 0) {
        auto& c = f.Draw.canvas();
        c.pen.color = 0x00FFFF;
        const auto& p = s.fleetpos[1][s.targetsource];
        c.MoveTo(p.x, p.y);
        c.LineTo(s.mousex, s.mousey);
        c.Release();
    }
}

void drawfleets(TForm1& f) {
    auto& s = f.front;
    auto& c = f.Draw.canvas();
    c.pen.color = 0x0000FF;
    c.pen.width = 1;
    // Lines come before the ships, so the ships cover their ends. They use the positions stored by
    // the previous call.
    for (int i = 1; i <= s.fleetcount[1]; ++i) {
        const int t = s.fleettargets[i];
        // 0 means no target, and 9 is the last slot that has a position.
        if (t < 1 || t > 9) continue;
        c.MoveTo(s.fleetpos[1][i].x, s.fleetpos[1][i].y);
        c.LineTo(s.fleetpos[2][t].x, s.fleetpos[2][t].y);
    }
    c.Release();

    if (s.shipsplaced > 0) {
        const double t = f.battle.thumbsize, g = f.battle.thumbgap;
        const double a = f.battle.shipstripy + 1.2 * t;
        const double b = f.battle.screenheight - 1.2 * t;
        const int w = plat::Round(0.65 * t), h = plat::Round(0.65 * g);
        for (int side = 1; side <= 2; ++side) {
            const int n = s.fleetcount[side];
            // Centres the column of n rows between a and b. With a 220, b 700, a gap of 100 and
            // two ships, top is 390 and the ships stand at y 419 and 489.
            const int top = plat::Round(a + (b - a - n * g * 0.7) / 2);
            const int x = side == 1
                              ? plat::Round(f.battle.screenwidth / 2.0 - f.battle.screenwidth / 8.0) - 150
                              : plat::Round(f.battle.screenwidth / 2.0 + f.battle.screenwidth / 8.0) - 150;
            for (int j = 1; j <= n && j <= 9; ++j) {
                const int y = plat::Round((j - 0.7) * g * 0.7 + top) + 8;
                // Stored before the picture is looked up, so a ship whose type has no picture can
                // still be clicked.
                s.fleetpos[side][j] = {x, y};
                const int type = s.fleettypes[side][j];
                if (type >= 0 && type < f.ImageListPreviewShips.count())
                    f.ImageListPreviewShips[type].DrawRotate(f.Draw.surface(), x, y, w, h, 0, 0.5, 0.5,
                                                             side == 1 ? 0 : 128);
            }
        }
    }
    // Comes after all the drawing, since whatever is drawn later misses this frame.
    f.Draw.flip();
}

} // namespace frontend
