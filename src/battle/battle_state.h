#pragma once
// State of the battle simulation: the ships, the view and zoom, the screen
// metrics, the star field and map objects, the sound switch, the result flags,
// the player's key counters and every other value the battle keeps between
// ticks. One instance lives in TForm1 (f.battle).
#include "battle/ship_model.h"
#include "platform/array1.h"

#include <cstdint>
#include <memory>
#include <string>

namespace battle {

struct BattleState {
    // Ships 1..pocetlodi exist in a battle; the slots above stay empty.
    plat::Array<std::unique_ptr<Tlod>, 1, 10> lode;
    int32_t pocetlodi = 0;
    // Name choice of the ship reader: creation number of the ship being read
    // and the per-battle offset 0..8.
    int32_t shipcounter = 0;
    int32_t nameoffset = 0;

    // Sound: switch, master attenuation (hundredths of a decibel) and the
    // distance term of the last positional sound.
    uint8_t soundon = 0;
    int32_t soundattenuation = 2000;
    int32_t sounddistance = 0;

    // Result flags.
    uint8_t enemiesdestroyed = 0;
    uint8_t alliesdestroyed = 0;
    uint8_t enemyescaped = 0;
    uint8_t playerescaped = 0;

    // Interface layout offsets inside the bottom panel picture.
    int32_t radarx = 0, radary = 0;
    int32_t armourtextx = 0, armourtexty = 0;
    int32_t hulltextx = 0, hulltexty = 0;
    int32_t helmx = 0, helmy = 0;

    // Zoom: the divisor in force, the one last applied, the radar divisor.
    uint8_t zoom = 1;
    uint8_t meritko = 1;
    int32_t radarscale = 64;

    // Screen metrics.
    int32_t screenwidth = 1024, screenheight = 768;
    int32_t viewcx = 512, viewcy = 384;
    int32_t panelx = 0, panely = 0;

    // Menu geometry of the set-up screen (set by fullscreen with init 1).
    int32_t factionbuttonsize = 102;
    int32_t factionrowy = 5;
    int32_t shipstripy = 200;
    int32_t thumbsize = 70;
    int32_t thumbgap = 50;
    uint8_t arrowwidth = 20;

    // World shift of the current tick.
    double worlddx = 0, worlddy = 0;

    // Star field: near layer, far layer and the shared colour class.
    int32_t pocethvezd = 0;
    plat::Array<double, 1, 400> hvezdyx, hvezdyy;
    plat::Array<double, 1, 400> hvezdyx2, hvezdyy2;
    plat::Array<int32_t, 1, 400> hvezdybarva;

    // Map objects: 21 kinds, at most five present.
    uint8_t mapobjectcount = 0;
    plat::Array<uint8_t, 1, 21> mapobjectpresent;
    plat::Array<uint8_t, 1, 21> mapobjectorder;
    plat::Array<double, 1, 21> mapobjectx, mapobjecty;
    uint8_t mapobjectpictures = 0;

    // Modes of the tick.
    uint8_t paused = 0;
    uint8_t quotescreen = 0;

    // Quote screen.
    int32_t quoteindex = 1;
    plat::Array<std::string, 1, 4> quotelines;
    int32_t quotex = 180;

    // Per-tick sums and the stasis field.
    plat::Array<int32_t, 1, 2> sidestrength;
    uint8_t stasisplayer = 0, stasisenemy = 0;
    int32_t stasistime = 0;
    // Per race code: some living ship of that race fires a beam this tick.
    plat::Array<uint8_t, 1, 6> paprskyfrakci;

    // Panel mode (1..3) and fleet-list switch; kept from battle to battle.
    uint8_t hudmode = 1;
    uint8_t fleetlist = 0;

    // The player's key counters: 0 while the key is up, counting down while
    // it is held; a command acts at 0 and re-arms its counter.
    int32_t hudmodecooldown = 0;
    int32_t fleetlistcooldown = 0;
    int32_t warpcooldown = 0;
    int32_t retreatcooldown = 0;
    int32_t subsystemcooldown = 0;
    int32_t nexttargetcooldown = 0;
    int32_t nearestcooldown = 0;
    int32_t salvocooldown = 0;
    int32_t volleycooldown = 0;
    int32_t pulsecooldown = 0;
    int32_t beamcooldown = 0;
    int32_t warheadcooldown = 0;
    int32_t torpedomodecooldown = 0;
    int32_t pulsemodecooldown = 0;
    int32_t tractorcooldown = 0;
    int32_t shieldboostcooldown = 0;
    int32_t weaponsupcooldown = 0, weaponsdowncooldown = 0;
    int32_t shieldsupcooldown = 0, shieldsdowncooldown = 0;
    int32_t enginesupcooldown = 0, enginesdowncooldown = 0;

    // Battle timer frame rate: events counted in the current second.
    int32_t framerate = 0;
    int32_t framecount = 0;
    uint64_t framesecondstart = 0;

    // Ship prices by type, read once from the ship files (-1 = not yet read).
    plat::Array<int32_t, 0, 80> pricecache{[] {
        plat::Array<int32_t, 0, 80> a;
        a.fill(-1);
        return a;
    }()};
    // Why a type's price could not be read, kept like a price ("" = none).
    plat::Array<std::string, 0, 80> pricerefusal;

    // Battle end and scenario section.
    // Prestige values of the destroyed ships by side, and their difference;
    // recomputed in every tick that shows a result banner.
    int32_t battlegain = 0, battleloss = 0, battleprestige = 0;
    // 1 once the quit has recorded this battle, so a repeated Q never counts
    // it twice; cleared when the battle is left.
    uint8_t battlerecorded = 0;
    // Line buffer of the scenario's advanced section.
    std::string scenarioline;
};

} // namespace battle
