// Pulse guns: lead aim, firing, recharge, bolt flight, hits and drawing.
#include "battle/pulse_guns.h"

#include "app/form.h"
#include "app/sounds.h"
#include "battle/battle_tick.h"
#include "battle/weapon_rules.h"
#include "platform/numbers.h"

#include <algorithm>
#include <cmath>

namespace battle {

namespace {

struct Point {
    double x, y;
};

// Where the target will be once a bolt from the ship's centre could have
// covered the distance, looking at most 150 ticks ahead.
Point leadpoint(const Tlod& ship, const Tlod& t, double boltspeed) {
    Point p{t.x, t.y};
    const double v = t.effectivespeed();
    // At warp the bolt is credited with three times its speed, which shortens the lead.
    const double step = boltspeed * (ship.atwarp == 1 ? 3 : 1);
    double travelled = 0;
    for (int n = 1; n <= 150; ++n) {
        p.x += plat::Cos256(t.smer) * v;
        p.y += plat::Sin256(t.smer) * v;
        travelled += step;
        // The bolt must have flown farther than the gap, not just as far: against a resting target
        // 100 away, a step of 12 ends the search at tick 9 with 108. If that never happens, the
        // point 150 ticks ahead is used.
        if (travelled > std::hypot(p.x - ship.x, p.y - ship.y)) break;
    }
    return p;
}

} // namespace

void pulznidela(TForm1& f, Tlod& ship) {
    auto& b = f.battle;
    Tlod* t = targetship(f, ship);
    // Map distances shrink as the zoom number grows: the range is 2000 at zoom 1 and 500 at zoom
    // 4.
    const double range = 2000.0 / b.zoom;
    const bool stasis = frozen(f, ship);
    for (int k = 1; k <= 4; ++k) {
        PulseBank& bank = ship.pulsebanks[k];
        for (int m = 1; m <= 12; ++m)
            if (bank.cannondamage[m] > 4) bank.cannondamage[m] = 4;
        if (bank.installed != 1) continue;
        const int cannons = std::min<int>(bank.cannons, 12);
        // The arc is tested per bank, so one order may fire some banks and leave others silent.
        const bool order = ship.pulseorder == 1 && ship.inarc[k] == 1;
        if (t) outofrange(f, ship, *t, order, range, "We are not in range to fire pulse weapons");
        if (order && t && firegate(ship, *t, true) && shipdistance(ship, *t) <= range) {
            // Worked out once from the ship's centre and shared by all guns of the bank; each bolt
            // then takes its own bearing to it from its mount.
            const Point aim = ship.fixedpulse == 1 ? Point{t->x, t->y} : leadpoint(ship, *t, bank.speed);
            for (int m = 1; m <= cannons; ++m) {
                if (outofaction(bank.cannondamage[m])) continue;
                // Looks from the highest slot down and stops at the first charged one, so a gun
                // looses at most one bolt a tick and its other charges wait.
                for (int s = std::min<int>(bank.cannonslots[m], 5); s >= 1; --s) {
                    if (bank.charged[m][s] != 1) continue;
                    const int mount = ship.uhel + bank.cannonangle[m];
                    bank.boltx[m][s] = ship.x + plat::Cos256(mount) * bank.cannondistance[m];
                    bank.bolty[m][s] = ship.y + plat::Sin256(mount) * bank.cannondistance[m];
                    bank.inflight[m][s] = 1;
                    countshot(f, ship, false);
                    app::playpositional(f, "pulse", app::distancetoplayer(f, ship.x, ship.y));
                    // Manual targeting fires straight along the bank's axis, a quarter circle of
                    // 64 per bank: bank 2 at heading 200 gives 264, wrapped to 8. Otherwise the
                    // bearing is turned by half a circle: 200 + 128 = 328, wrapped to 72.
                    if (ship.fixedpulse == 1)
                        bank.boltheading[m][s] =
                            static_cast<uint8_t>(plat::Wrap256(ship.uhel + 64 * (k - 1)));
                    else
                        bank.boltheading[m][s] = static_cast<uint8_t>(plat::Wrap256(plat::Round(
                            arccosbearing(aim.x, aim.y, bank.boltx[m][s], bank.bolty[m][s]) + 128)));
                    // Both must go: with charge left at capacity, the recharge loop below would
                    // mark the slot as charged again in this same tick.
                    bank.charge[m][s] = 0;
                    bank.charged[m][s] = 0;
                    b.pulsecooldown = 10;
                    break;
                }
            }
        }
        const bool recharges = acts(f, ship);
        // At least 1, since the recharge step divides by it.
        const int divisor = std::max<int>(ship.pulsechargediv, 1);
        for (int m = 1; m <= cannons; ++m)
            for (int s = 1; s <= std::min<int>(bank.cannonslots[m], 5); ++s) {
                // A capacity of 100 with divisor 20 gains 10 a tick and is full after 10 ticks. A
                // gun out of action gains nothing, but bolts it has already fired fly on.
                if (recharges && bank.charge[m][s] < bank.capacity[m][s] &&
                    !outofaction(bank.cannondamage[m]))
                    bank.charge[m][s] += bank.capacity[m][s] / divisor * 2;
                if (bank.charge[m][s] >= bank.capacity[m][s]) bank.charged[m][s] = 1;
                // Frozen bolts stand still, a Harrow's included, though its
                // guns go on charging.
                if (bank.inflight[m][s] == 1 && !stasis) {
                    // A bolt strikes whatever the ship targets now, not what it
                    // was fired at.
                    if (t && projectilehits(f, bank.boltx[m][s], bank.bolty[m][s], *t)) {
                        // Cleared at once so that the bolt is neither drawn below nor tested again
                        // next tick.
                        bank.inflight[m][s] = 0;
                        counthit(f, ship, *t, false);
                        const uint8_t impact = arccosbyte(t->x, t->y, bank.boltx[m][s], bank.bolty[m][s]);
                        projectilehit(f, ship, *t, bank.boltx[m][s], bank.bolty[m][s], impact, bank.damage,
                                      false);
                    }
                    double pace = 1;
                    // At warp the pace is 3 when following, 1 when holding course, 4 with both and
                    // 0 with neither, which leaves the bolt where it is.
                    if (ship.atwarp == 1)
                        pace = (ship.followatwarp == 1 ? 3 : 0) + (ship.holdcourse == 1 ? 1 : 0);
                    bank.boltx[m][s] += plat::Cos256(bank.boltheading[m][s]) * bank.speed * pace;
                    bank.bolty[m][s] += plat::Sin256(bank.boltheading[m][s]) * bank.speed * pace;
                }
                // Outside the stasis test, so frozen bolts are still drawn.
                if (bank.inflight[m][s] != 1) continue;
                const int image = bank.boltimage;
                if (image >= f.ImageListParticles.count()) continue;
                // Image 5 is drawn at double size at zoom 4; other images and zooms keep the
                // bank's own size.
                const int scale = image == 5 && b.zoom == 4 ? 2 : 1;
                f.ImageListParticles[image].DrawRotate(
                    f.Draw.surface(), plat::Round(bank.boltx[m][s]), plat::Round(bank.bolty[m][s]),
                    ship.pulsewidth[k] * scale, ship.pulseheight[k] * scale, 0, 0.5, 0.5,
                    bank.boltheading[m][s]);
            }
    }
}

} // namespace battle
