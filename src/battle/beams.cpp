// Beam emitters of a ship.
#include "battle/beams.h"

#include "app/form.h"
#include "app/message_log.h"
#include "app/sounds.h"
#include "battle/battle_tick.h"
#include "battle/damage.h"
#include "battle/weapon_rules.h"
#include "platform/numbers.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace battle {

namespace {

// Sectors (bit s for sector s) each arc code 1..26 may start in.
constexpr uint8_t sectors(std::initializer_list<int> list) {
    // Eight sectors fit the eight bits exactly: the list {0, 1} gives 3 and {0, 7} gives 129.
    uint8_t m = 0;
    for (int s : list) m = static_cast<uint8_t>(m | (1u << s));
    return m;
}
// The position in the table is the arc code less 1, so the order must stay as it is: code 4 is the
// fourth row and allows sectors 0, 6 and 7. Code 25 allows the full circle.
constexpr std::array<uint8_t, 26> kArcSectors = {
    sectors({0, 1}),
    sectors({2, 3}),
    sectors({4, 5}),
    sectors({0, 6, 7}),
    sectors({5, 6}),
    sectors({3, 4}),
    sectors({1, 2}),
    sectors({0, 7}),
    sectors({0, 1, 2, 7}),
    sectors({1, 2, 3, 4}),
    sectors({3, 4, 5, 6}),
    sectors({0, 5, 6, 7}),
    sectors({2, 3, 4, 5}),
    sectors({0, 1, 2, 3}),
    sectors({0, 4, 5, 6, 7}),
    sectors({0, 1, 6, 7}),
    sectors({0, 1, 2, 3, 4, 5}),
    sectors({0, 1, 2, 3, 6, 7}),
    sectors({0, 1, 4, 5, 6, 7}),
    sectors({0, 2, 3, 4, 5, 6, 7}),
    sectors({0, 1, 2, 3, 4, 7}),
    sectors({1, 2, 3, 4, 5, 6}),
    sectors({0, 3, 4, 5, 6, 7}),
    sectors({0, 1, 2, 5, 6, 7}),
    sectors({0, 1, 2, 3, 4, 5, 6, 7}),
    sectors({1, 2, 5, 6}),
};

const std::array<const char*, 6> kRaceSounds = {"arcray", "vdisruptor", "tdisruptor",
                                                "qbeam",  "Nbeam",      "Hbeam"};

constexpr int kGlowPicture = 20;
// A beam starting at a distance term of 3000 or more is silent. The stored term is capped
// separately at kSoundCap.
constexpr int kBeamHearing = 3000;
constexpr int kSoundCap = 6000;

// inner4 is used from zoom 4 upwards and inner12 below it. The two outer colours differ only for
// race 6.
struct BeamColours {
    plat::Color outershield, outerhull, inner12, inner4;
};
constexpr std::array<BeamColours, 6> kRaceColours = {{
    {0x0000FF, 0x0000FF, 0x00FFFF, 0x0066FF},
    {0x008000, 0x008000, 0x00FFFF, 0x00A872},
    {0x00FF00, 0x00FF00, 0xFFFFFF, 0x5AFE52},
    {0x00FFFF, 0x00FFFF, 0xFFFFFF, 0x85FEFB},
    {0x00FF00, 0x00FF00, 0xFFFFFF, 0x5AFE52},
    {0xFF8000, 0xFF0000, 0xFFFFFF, 0xFF8000},
}};

struct Pt {
    int x = 0, y = 0;
};

bool falchion(const Tlod& t) {
    return t.shipclass == kFalchionClass;
}

// A target whose shields do not take the beam: not fully visible and not of
// the class whose shields hold at any visibility. Visibility 250 counts here,
// as it does for projectiles.
bool fading(const Tlod& t) {
    // The class exception matters in firebeam, which sets such a target's visibility to 200 just
    // before asking again. Without it every hit would go past the shields.
    return t.visibility <= 250 && !falchion(t);
}

// Outer and inner colour of a beam line.
void beamcolours(const Tlod& s, bool shieldhit, int zoom, plat::Color& outer, plat::Color& inner) {
    // The class is tested before the name, and both override the race colours and the difference
    // between shield and hull hits.
    if (s.shipclass == kHarrowClass) {
        outer = inner = 0xFF00D2;
        return;
    }
    if (s.name == "Aethyr Destroyer") {
        outer = inner = 0xFF8000;
        return;
    }
    // A race code outside the table draws as race 1.
    const auto& c = kRaceColours[static_cast<size_t>(s.race >= 1 && s.race <= 6 ? s.race - 1 : 0)];
    outer = shieldhit ? c.outershield : c.outerhull;
    inner = zoom >= 4 ? c.inner4 : c.inner12;
}

Pt mount(const Tlod& t, int angle, double distance) {
    // Mount angles are relative to the bow, so the heading is added and wrapped: 200 on a ship
    // heading 100 gives 44.
    const int a = plat::Wrap256(angle + t.uhel);
    return {plat::Round(plat::Cos256(a) * distance + t.x), plat::Round(plat::Sin256(a) * distance + t.y)};
}

// Where a hull hit ends: the target's centre, or the mount of the weapon
// aimed at. A mount number outside the target's arrays ends at the centre.
Pt hullpoint(const Tlod& s, const Tlod& t) {
    const int l = s.aimlauncher, m = s.aimtube, e = s.aimemitter;
    const bool gun = l >= 1 && l <= 4 && m >= 1 && m <= 12;
    // The range tests protect the array bounds and do not ask how many mounts the target really
    // carries. The numbers are the random ones drawn when a beam started.
    if (s.subsystem == 1 && gun) return mount(t, t.launchers[l].tubeangle[m], t.launchers[l].tubedistance[m]);
    if (s.subsystem == 2 && gun)
        return mount(t, t.pulsebanks[l].cannonangle[m], t.pulsebanks[l].cannondistance[m]);
    if (s.subsystem == 3 && e >= 1 && e <= 20) return mount(t, t.beamangle[e], t.beamradius[e]);
    return {plat::Round(t.x), plat::Round(t.y)};
}

int outerwidth(int zoom) {
    return zoom >= 4 ? 1 : (zoom == 2 ? 2 : 3);
}

void startsound(TForm1& f, const Tlod& s) {
    auto& b = f.battle;
    if (b.soundon != 1 || s.race < 1 || s.race > 6) return;
    const int term = std::min(app::sounddistanceterm(f, app::distancetoplayer(f, s.x, s.y)), kSoundCap);
    // The term is stored even when the beam is too far away to be heard.
    b.sounddistance = term;
    if (term < kBeamHearing) app::playwithterm(f, kRaceSounds[static_cast<size_t>(s.race - 1)], term);
}

void startemitter(TForm1& f, Tlod& s, double rb, int count) {
    for (int e = 1; e <= count; ++e)
        for (int sec = 0; sec <= 7; ++sec) {
            // A bearing on a sector border lies in two sectors, so an arc that covers either of
            // them is enough to fire.
            if (!insector(rb, sec)) continue;
            // An emitter without a full charge of at least 1 would never drain.
            if (s.beamready == 1 && s.beammax[e] >= 1 && s.beamcharge[e] > s.beammax[e] - 5 &&
                s.beamstatus[e] != 3 && s.beamstatus[e] != 4 && beamarcallows(s.beamarc[e], sec)) {
                // The aim is drawn at the start, not on every call, so the beam stays on one
                // mount. It belongs to the ship, so a second emitter starting later also moves the
                // beams already running.
                s.aimemitter = f.Random(20) + 1;
                s.aimlauncher = f.Random(4) + 1;
                s.aimtube = f.Random(12) + 1;
                s.beamactive[e] = 1;
                s.beamready = 0;
            }
        }
}

// One call of an active beam: drawn from its mount to the target, then its
// charge drained into the target's facing shield, armour and hull.
void firebeam(TForm1& f, Tlod& s, Tlod& t, int e) {
    auto& b = f.battle;
    auto& c = f.Draw.canvas();
    const int ea = plat::Wrap256(s.beamangle[e] + s.uhel);
    const int ex = plat::Round(plat::Cos256(ea) * s.beamradius[e] + s.x);
    const int ey = plat::Round(plat::Sin256(ea) * s.beamradius[e] + s.y);

    c.Release();
    if (f.ImageListParticles.count() > kGlowPicture) {
        const auto& glow = f.ImageListParticles[kGlowPicture];
        glow.DrawRotate(f.Draw.surface(), ex, ey, plat::Round(glow.width() / 2.0 / b.zoom),
                        plat::Round(glow.height() / 2.0 / b.zoom), 0, 0.5, 0.5, 0);
    }

    // The shield is chosen from the target's point of view, hence the swapped arguments compared
    // with the bearing used for aiming.
    const int q = facingshield(relativebearing(t, s));
    const bool shieldhit = t.shield[q] > 0 && !fading(t);
    Pt end;
    if (shieldhit) {
        // Bearing plus heading is the direction to the target, and taking off half a circle points
        // back from the target to the firing ship. Bearing 64 and heading 32 give -32, the same
        // direction as 224, so the line ends on the near edge of the target's radius.
        const int a = plat::Round(relativebearing(s, t) + s.uhel - 128);
        end = {plat::Round(t.x + plat::Cos256(a) * t.radius), plat::Round(t.y + plat::Sin256(a) * t.radius)};
    } else {
        end = hullpoint(s, t);
    }
    plat::Color outer, inner;
    beamcolours(s, shieldhit, b.zoom, outer, inner);
    c.pen.color = outer;
    c.pen.width = outerwidth(b.zoom);
    c.MoveTo(ex, ey);
    c.LineTo(end.x, end.y);
    c.pen.color = inner;
    c.pen.width = 1;
    c.MoveTo(ex, ey);
    c.LineTo(end.x, end.y);
    c.pen.color = 0xFFFFFF;
    c.Release();

    // A call spends a fortieth of the full charge. With a maximum of 100 that is 2.5, so a beam
    // started at 96 has 1 left after 38 calls and ends in the 39th.
    const double u = s.beammax[e] / 40.0;
    s.beamcharge[e] -= u;
    if (falchion(t)) t.visibility = 200;
    const bool direct = fading(t);
    if (t.shield[q] > 0 && !direct) t.shield[q] -= u;
    // A layer that runs out lets the next take the full amount in the same call. With shield 1,
    // armour 2 and 2.5 per call, shield and armour both drop below 0 and the hull loses 2.5; the
    // negative values are then raised to 0.
    if (t.shield[q] <= 0 || direct) t.armour -= u;
    if (t.armour <= 0 && (t.shield[q] <= 0 || direct)) {
        // Aiming at a subsystem halves the hull damage: 1.25 instead of 2.5 for a maximum of 100.
        t.hull -= s.subsystem != 0 ? s.beammax[e] / 80.0 : u;
        // The last calls of a beam damage the target's systems.
        if (u >= s.beamcharge[e]) poskozsystemy(f, s, s.target);
    }
    // A beam carries no excess over.
    for (int k = 1; k <= 4; ++k) t.shield[k] = std::max(t.shield[k], 0.0);
    t.armour = std::max(t.armour, 0.0);
    t.hull = std::max(t.hull, 0.0);
    // Charge left over when the target's hull is gone is lost, and the emitter recharges from 0.
    if (s.beamcharge[e] < 0 || t.hull <= 0) {
        s.beamactive[e] = 0;
        s.beamcharge[e] = 0;
    }
}

} // namespace

bool beamarcallows(int code, int sector) {
    // A code outside the table sets no limit, so such an emitter may fire in every direction.
    if (code < 1 || code > 26) return true;
    return (kArcSectors[static_cast<size_t>(code - 1)] >> sector) & 1u;
}

bool insector(double b, int sector) {
    // Both ends belong to the sector: 32 is in sectors 0 and 1, and 256 still counts in sector 7.
    return b >= 32 * sector && b <= 32 * sector + 32;
}

void paprskovezbrane(TForm1& f, Tlod& s) {
    auto& b = f.battle;
    const int count = std::clamp(s.beamcount, 0, 20);
    // Status 3 and 4 both stop firing and recharging, and higher values are brought down to 4 so
    // that the tests below catch them.
    for (int e = 1; e <= count; ++e) s.beamstatus[e] = std::min<uint8_t>(s.beamstatus[e], 4);

    if (Tlod* tp = targetship(f, s)) {
        Tlod& t = *tp;
        const double rb = relativebearing(s, t);
        const double d = shipdistance(s, t);
        const double range = 2000.0 / b.zoom;

        if (s.beamorder == 1 && t.alive() && d > range && s.visibility >= 51 && t.visibility >= 51 &&
            s.target != 1 && isplayership(f, s) && s.hasbeams == 1)
            app::postmessage(f, "We are not in range to fire beam weapons");

        if (s.beamorder == 1 && t.hull > 0 && d <= range && firegate(s, t, false)) {
            b.beamcooldown = 20;
            startemitter(f, s, rb, count);
            if (s.beamready == 0) startsound(f, s);
        }

        // A running beam is not checked again for range, arc or order, so it goes on until its
        // charge or the target's hull is gone. In the pass with beampass 0 only emitters marked
        // beamontop take part.
        for (int e = 1; e <= count; ++e)
            if (s.beamactive[e] == 1 && (s.beampass == 1 || s.beamontop[e] == 1)) firebeam(f, s, t, e);
    }

    // A held ship gains no charge, with the same class exception as in acts.
    if (frozen(f, s) && s.shipclass != kHarrowClass) return;
    // Without a recharge divisor an emitter gains nothing rather than an
    // endless charge.
    if (s.pulsechargediv <= 0) return;
    // This runs once per call, so a ship that goes through both passes charges twice a tick. The
    // last step may overshoot: 99 of 100 with a divisor of 50 becomes 101.
    for (int e = 1; e <= count; ++e)
        if (s.beamactive[e] != 1 && s.beamcharge[e] < s.beammax[e] && s.beamstatus[e] != 3 &&
            s.beamstatus[e] != 4)
            s.beamcharge[e] += static_cast<double>(s.beammax[e]) / s.pulsechargediv;
}

} // namespace battle
