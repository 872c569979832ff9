// Hit-effect animation, damage smoke trails and the deaths of ships.
#include "battle/hit_effects.h"

#include "app/form.h"
#include "app/message_log.h"
#include "app/sounds.h"
#include "battle/ship_model.h"
#include "platform/numbers.h"

#include <cmath>

namespace battle {

namespace {

// Effect pictures in the particle list.
constexpr int kExplosion = 7;
constexpr int kSmoke = 8;
constexpr int kShieldHit = 9;
constexpr int kShieldHitGreen = 10;
constexpr int kShieldHitGreenYellow = 11;
constexpr int kBlueSmoke = 12;
constexpr int kGreenSmoke = 13;
constexpr int kParticles = 14;
constexpr int kSmallExplosion = 15;
constexpr int kSmallExplosionGreen = 16;
constexpr int kExplosionGreen = 17;
constexpr int kParticlesGreen = 18;
constexpr int kSizedSmoke = 22;     // grey, nine sizes
constexpr int kSizedBlueSmoke = 31; // blue, nine sizes
// Each sized set is indexed by base + step with step 0..8, so green uses pictures 40..48 and the
// three sets do not overlap.
constexpr int kSizedGreenSmoke = 40;

constexpr int kLastHitFrame = 15;
constexpr int kLastExplosionFrame = 16;
// Smoke ages from this value up mean off. startsmoke gives ages 0..79, so a trail on a living ship
// lasts between 121 and 200 ticks.
constexpr int kSmokeOff = 200;

// Races whose effects burn green.
bool greenrace(int race) {
    return race == 2 || race == 3 || race == 5;
}

// A picture pattern that the list holds; effects whose picture is missing
// are skipped rather than ending the tick.
const plat::ImageItem* effectpicture(TForm1& f, int item, int pattern) {
    if (item < 0 || item >= f.ImageListParticles.count()) return nullptr;
    const plat::ImageItem& p = f.ImageListParticles[item];
    if (pattern < 0 || pattern >= p.patternCount()) return nullptr;
    return &p;
}

void drawsquare(TForm1& f, int item, int pattern, int cx, int cy, int side) {
    const plat::ImageItem* p = effectpicture(f, item, pattern);
    if (!p) return;
    const int left = cx - side / 2, top = cy - side / 2;
    p->StretchDraw(f.Draw.surface(), plat::Rect{left, top, left + side, top + side}, pattern);
}

// -1 means no picture; hiteffects then draws nothing but still counts the frames, so the effect
// ends on time.
int hitpicture(const Tlod& s) {
    switch (s.hitkind) {
    case kHitShield:
        if (s.race == 1 || s.race == 4 || s.race == 6) return kShieldHit;
        if (s.race == 3 || s.race == 5) return kShieldHitGreen;
        if (s.race == 2) return kShieldHitGreenYellow;
        return -1;
    case kHitParticles:
        return greenrace(s.race) ? kParticlesGreen : kParticles;
    case kHitExplosion:
        return greenrace(s.race) ? kSmallExplosionGreen : kSmallExplosion;
    default:
        return -1;
    }
}

// Level-2 smoke by hull size: the size step (0 largest) and its offset.
struct SmokeSize {
    int minradius;
    int offset;
};
// The rows must fall from large to small, as the first one whose minimum fits is taken: radius 37
// fails 50, 45 and 40 and gets step 3 with offset 8.
constexpr SmokeSize kSmokeSizes[] = {{50, 16}, {45, 13}, {40, 11}, {35, 8}, {30, 7},
                                     {25, 5},  {20, 4},  {15, 3},  {10, 2}};

// j is both the puff's place in the trail and its picture pattern, so the pattern changes as a
// puff ages. Effect levels other than 2 and 3 draw nothing.
void drawsmokepoint(TForm1& f, const Tlod& s, int t, int j) {
    const int level = f.front.effectslevel;
    const int kind = s.kourdruh[t];
    if (kind < 1 || kind > 3) return;
    const int zoom = f.battle.zoom;
    if (level == 2) {
        int step = -1;
        for (int i = 0; i < 9 && step < 0; ++i)
            if (s.radius >= kSmokeSizes[i].minradius) step = i;
        if (step < 0) return; // too small a hull to show smoke
        const int base = kind == 1 ? kSizedBlueSmoke : kind == 2 ? kSizedSmoke : kSizedGreenSmoke;
        const int o = kSmokeSizes[step].offset;
        // The y jitter is drawn before the x jitter.
        const int jy = f.Random(5 - zoom);
        // The range narrows with the zoom divisor: 0..3 pixels at zoom 1, and 0 at zoom 4.
        const int jx = f.Random(5 - zoom);
        const plat::ImageItem* p = effectpicture(f, base + step, j);
        if (p) p->Draw(f.Draw.surface(), s.kourx[t][j] - o - jx, s.koury[t][j] - o - jy, j);
    } else if (level == 3) {
        const int item = kind == 1 ? kBlueSmoke : kind == 2 ? kSmoke : kGreenSmoke;
        // Hulls under radius 40 get smaller puffs: radius 20 at zoom 1 gives 16 pixels instead of
        // 32.
        const int side =
            s.radius < 40 ? plat::Round(32.0L / zoom * s.radius / 40) : plat::Round(32.0L / zoom);
        const int angle = f.Random(255);
        const plat::ImageItem* p = effectpicture(f, item, j);
        if (p)
            p->DrawRotateAlpha(f.Draw.surface(), s.kourx[t][j], s.koury[t][j], side, side, j, 0.5, 0.5, angle,
                               150);
    }
}

} // namespace

void hiteffects(TForm1& f) {
    auto& b = f.battle;
    for (int i = 1; i <= b.pocetlodi; ++i) {
        Tlod& s = *b.lode[i];
        if (s.hitkind < kHitShield || s.hitkind > kHitExplosion) continue;
        // 57 is close to the 57.3 degrees of a radian. The point is worked out anew each tick from
        // the ship's position, so the effect travels with the hull.
        const long double a = s.hitangle / 57.0L;
        s.hitpointx = plat::Round(s.x + std::cos(a) * s.hitdistance);
        s.hitpointy = plat::Round(s.y + std::sin(a) * s.hitdistance);
        const int side = plat::Round((s.hitkind == kHitShield ? 32.0L : 64.0L) / b.zoom);
        const int item = hitpicture(s);
        if (item >= 0) drawsquare(f, item, s.hitframe, s.hitpointx, s.hitpointy, side);
        // Frames advance with or without a picture. After frame 15 the kind goes back to kHitNone
        // and the loop skips the ship.
        ++s.hitframe;
        if (s.hitframe > kLastHitFrame) {
            s.hitframe = 0;
            s.hitkind = kHitNone;
        }
    }
}

void damagesmoke(TForm1& f) {
    auto& b = f.battle;
    const Tlod& p = *b.lode[1];
    const int U = p.uhel;
    const double V = p.speed;
    for (int i = 1; i <= b.pocetlodi; ++i) {
        Tlod& s = *b.lode[i];
        const int u = s.uhel;
        const double v = s.speed;
        for (int t = 1; t <= 3; ++t) {
            const int ha = u + s.kouruhel[t];
            const int d = s.kourvzdalenost[t];
            if (s.kourvek[t] < kSmokeOff && s.alive()) {
                ++s.kourvek[t];
                // Older puffs drift back by a quarter of the ship's motion and
                // move with the world against the player's.
                for (int j = 16; j >= 2; --j) {
                    // Going from 16 down to 2, each puff starts from the place its younger
                    // neighbour had last tick; in rising order puff 1 would be carried along the
                    // whole trail.
                    s.kourx[t][j] =
                        plat::Round(s.kourx[t][j - 1] - plat::Cos256(u) * v / 4 - plat::Cos256(U) * V);
                    s.koury[t][j] =
                        plat::Round(s.koury[t][j - 1] - plat::Sin256(u) * v / 4 - plat::Sin256(U) * V);
                }
                // The youngest puff is set at the emitter and then moved back by one tick of the
                // ship's motion.
                s.kourx[t][1] = plat::Round(plat::Round(s.x + plat::Cos256(ha) * d) - plat::Cos256(u) * v);
                s.koury[t][1] = plat::Round(plat::Round(s.y + plat::Sin256(ha) * d) - plat::Sin256(u) * v);
                for (int j = 1; j <= 16; ++j) drawsmokepoint(f, s, t, j);
            } else {
                // Smoke always starts from the hull.
                const int hx = plat::Round(s.x + plat::Cos256(ha) * d);
                const int hy = plat::Round(s.y + plat::Sin256(ha) * d);
                // With the trail off or the ship dead, all 16 puffs wait on the hull point, so a
                // trail that starts later has no stretch left over from an old place.
                for (int j = 1; j <= 16; ++j) {
                    s.kourx[t][j] = hx;
                    s.koury[t][j] = hy;
                }
            }
        }
    }
}

void shipdeaths(TForm1& f) {
    auto& b = f.battle;
    for (int i = 1; i <= b.pocetlodi; ++i) {
        Tlod& s = *b.lode[i];
        if (s.hull <= 0 && s.exploding == 1) {
            s.hull = 0;
            s.sensors = 1;
            // 250 is above kSmokeOff, so the wreck's trails count as off in damagesmoke.
            s.kourvek.fill(250);
            s.tractoron = 0;
            app::postmessage(f, s.name + " destroyed");
            // A wreck slows by half a pixel a tick; a slow one may end just below zero.
            if (s.speed > 0) s.speed -= 0.5;
            const int item = greenrace(s.race) ? kExplosionGreen : kExplosion;
            if (const plat::ImageItem* p = effectpicture(f, item, s.explosionframe)) {
                const int side = plat::Round(3.0L * s.radius);
                p->DrawRotate(f.Draw.surface(), plat::Round(s.x), plat::Round(s.y), side, side,
                              s.explosionframe, 0.5, 0.5, s.uhel);
            }
            // Outside the picture test, so a missing picture cannot keep a wreck exploding. From
            // frame 0 the explosion takes 17 ticks, and the speed falls by at most 8.5.
            ++s.explosionframe;
            if (s.explosionframe > kLastExplosionFrame) s.exploding = 0;
        }
        // A separate flag from exploding: the animation above runs for many ticks, while the count
        // and the sound come once for a death. Ship 1 is in the loop too.
        if (s.hull <= 0 && s.deathuncounted == 1) {
            Tlod& p = *b.lode[1];
            if (s.side == 1)
                ++p.shipslost;
            else if (s.side == 2)
                ++p.shipskilled;
            if (b.soundon == 1) app::playexplosion(f, "exploze", app::distancetoplayer(f, s.x, s.y));
            s.deathuncounted = 0;
        }
    }
}

void startsmoke(TForm1& f, Tlod& t, const Tlod& firing) {
    if (f.front.effectslevel <= 1 || firing.atwarp != 0) return;
    // Emitters are numbered 1..3, as damagesmoke walks them. One that already smokes just gets a
    // new age.
    const int emitter = f.Random(3) + 1;
    t.kourvek[emitter] = static_cast<uint8_t>(f.Random(80));
}

} // namespace battle
