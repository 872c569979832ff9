#pragma once
// One ship of a battle. The whole state of a ship lives in these public
// fields; the rules that read and change them live in the battle and bridge
// routines. Byte fields are uint8_t (angles in 1/256 of a turn wrap through
// them), Integer fields int32_t, Double fields double. Arrays keep the game's
// 1-based bounds; guns and tubes are indexed [m][s] (gun or tube, then slot).
#include "platform/array1.h"

#include <cstdint>
#include <memory>
#include <string>

namespace battle {

template <class T, int N> using Arr = plat::Array<T, 1, N>;
template <class T, int N, int M> using Arr2 = plat::Array<plat::Array<T, 1, M>, 1, N>;

// What a ship's values may be given from a file. The battle rounds sums of
// them to 32-bit integers every tick (side strengths, prestige values, drawn
// positions, sound distances), so these keep every such sum far inside that
// range: ten ships of six strengths each, positions drifting at full speed
// for hours. The largest shipped ship has strengths of about 15000 and a top
// speed of 7.
constexpr int32_t kMaxStrength = 10'000'000; // a shield arc, the armour or the hull
constexpr int32_t kMaxPlacement = 1'000'000; // |x|, |y| in pixels at zoom 1
constexpr int32_t kMaxSpeed = 1'000;         // |speed| in pixels per tick at zoom 1

// One of the four torpedo launchers of a ship: up to 12 tubes of up to 5
// slots each.
class TorpedoLauncher {
public:
    Arr<int32_t, 12> repairtick;
    Arr<uint8_t, 12> tubedamage;
    uint8_t installed = 0;
    Arr<int32_t, 2> damage; // per warhead kind
    uint8_t tubes = 0;
    uint8_t nexttube = 0;
    uint8_t spin = 0;
    double speed = 0;
    Arr2<uint8_t, 12, 5> roundtarget;
    Arr2<uint8_t, 12, 5> roundkind;
    Arr<uint8_t, 12> tubeangle;
    Arr<uint8_t, 12> tubeslots;
    Arr2<uint8_t, 12, 5> inflight;
    Arr2<uint8_t, 12, 5> loaded;
    Arr2<uint8_t, 12, 5> reloadpending;
    Arr2<uint8_t, 12, 5> launchedatwarp;
    Arr2<int32_t, 12, 5> reloadtick;
    Arr2<int32_t, 12, 5> flighttime;
    plat::Array<Arr2<double, 12, 5>, 1, 2> reloadtime; // [kind][m][s]
    Arr2<double, 12, 5> roundx;
    Arr2<double, 12, 5> roundy;
    Arr2<double, 12, 5> roundheading;
    Arr<double, 12> tubedistance;
};

// One of the four pulse gun banks of a ship: up to 12 guns of up to 5 bolt
// slots each.
class PulseBank {
public:
    Arr<int32_t, 12> repairtick;
    Arr<uint8_t, 12> cannondamage;
    uint8_t installed = 0;
    uint8_t boltimage = 0;
    uint8_t damage = 0;
    uint8_t cannons = 0;
    double speed = 0;
    Arr2<uint8_t, 12, 5> boltheading;
    Arr<uint8_t, 12> cannonangle;
    Arr<uint8_t, 12> cannonslots;
    Arr2<uint8_t, 12, 5> inflight;
    Arr2<uint8_t, 12, 5> charged;
    Arr2<double, 12, 5> charge;
    Arr2<double, 12, 5> capacity;
    Arr2<double, 12, 5> boltx;
    Arr2<double, 12, 5> bolty;
    Arr<double, 12> cannondistance;
};

// Beam emitter e of a ship is the e-th element of the parallel beam arrays of
// Tlod; this names one of them for code that wants a copy.
struct BeamEmitter {
    int32_t repairtick = 0;
    uint8_t status = 0;
    double charge = 0;
    int32_t max = 0;
    uint8_t arc = 0;
    uint8_t active = 0;
    uint8_t angle = 0;
    int32_t radius = 0;
    uint8_t ontop = 0;
};

class Tlod {
public:
    // Every field zero, then heading, motion direction, visibility and
    // position as given; battle set-up gives the rest.
    static std::unique_ptr<Tlod> Create(uint8_t heading, uint8_t visibility, double x, double y);

    // Identity and picture.
    std::string name;
    std::string shipclass;
    uint8_t shipimage = 0;

    // Attitude and motion.
    uint8_t uhel = 0;
    uint8_t visibility = 0;
    uint8_t turnrate = 0;
    uint8_t smer = 0;
    int32_t shipwidth = 0, shipheight = 0;
    double x = 0, y = 0;
    double speed = 0;
    double maxspeed = 0;
    double acceleration = 0;
    double minspeed = 0;
    double nominalspeed = 0;
    int32_t impulserepairtick = 0;
    uint8_t impulsedamage = 0;
    int32_t radius = 0;
    Arr<double, 4> shieldunit;
    double armourunit = 0;
    double hullunit = 0;

    // Targeting and orders.
    Arr<uint8_t, 4> inarc;
    Arr<uint8_t, 4> arcdiffcw, arcdiffccw;
    uint8_t targetbearing = 0;
    uint8_t target = 0;
    uint8_t subsystem = 0;
    std::string subsystemname;
    uint8_t roundrobinorder = 0;
    uint8_t volleyorder = 0;
    uint8_t pulseorder = 0;
    uint8_t beamorder = 0;
    uint8_t tractororder = 0;

    // Torpedoes.
    uint8_t fixedlaunchers = 0;
    uint8_t hastorpedoes = 0;
    uint8_t warhead = 0;
    Arr<int32_t, 2> torpedoimage;
    Arr<int32_t, 2> torpedostock;
    int32_t torpedolife = 0;
    Arr<int32_t, 4> torpedoheight, torpedowidth;
    int32_t aimlauncher = 0, aimtube = 0;
    Arr<TorpedoLauncher, 4> launchers;

    // Pulse guns.
    uint8_t fixedpulse = 0;
    uint8_t haspulse = 0;
    Arr<int32_t, 4> pulseheight, pulsewidth;
    Arr<PulseBank, 4> pulsebanks;

    // Beam emitters.
    uint8_t hasbeams = 0;
    Arr<int32_t, 20> beamrepairtick;
    Arr<uint8_t, 20> beamstatus;
    int32_t beamcount = 0;
    Arr<double, 20> beamcharge;
    Arr<int32_t, 20> beammax;
    Arr<uint8_t, 20> beamarc;
    Arr<uint8_t, 20> beamactive;
    Arr<uint8_t, 20> beamangle;
    Arr<int32_t, 20> beamradius;
    Arr<uint8_t, 20> beamontop;
    int32_t aimemitter = 0;
    uint8_t beamready = 0;
    uint8_t beampass = 0;

    // Defences, energy and power.
    Arr<double, 4> shield; // 1 fore, 2 starboard, 3 port, 4 aft
    Arr<double, 4> shieldsaved;
    Arr<int32_t, 4> shieldgenrepairtick;
    Arr<uint8_t, 4> shieldgendamage;
    double armour = 0;
    double hull = 0;
    uint8_t tractoron = 0;
    int32_t tractorrepairtick = 0;
    uint8_t tractordamage = 0;
    int32_t tractorendx = 0, tractorendy = 0;
    int32_t energy = 0;
    int32_t energymax = 0;
    double energyunit = 0;
    int32_t corerepairtick = 0;
    uint8_t warpcore = 0;
    uint8_t corebreach = 0;
    int32_t breachcountdown = 0;
    uint8_t shieldpower = 0, weaponpower = 0, enginepower = 0;
    uint8_t auxpower = 0;
    int32_t shieldregenperiod = 0;
    int32_t pulsechargediv = 0;
    int32_t energyregenperiod = 0;
    int32_t hullrepairperiod = 0;
    int32_t shieldregentick = 0, energyregentick = 0, hullrepairtick = 0;

    // Death, race, cloak and side.
    uint8_t exploding = 0;
    uint8_t deathuncounted = 0;
    uint8_t explosionframe = 0;
    uint8_t race = 0;
    int32_t cloakrepairtick = 0;
    uint8_t cloakdamage = 0;
    uint8_t cloaked = 0;
    uint8_t hascloak = 0;
    uint8_t side = 0;

    // Computer player.
    uint8_t aitick = 0;
    int32_t aistate = 0;
    int32_t aitimer = 0;

    // Damage smoke and hit effect.
    Arr2<int32_t, 3, 16> kourx, koury; // [emitter][point], point 1 the newest
    Arr<uint8_t, 3> kourvek;
    uint8_t hitkind = 0;
    int32_t hitpointx = 0, hitpointy = 0;
    int32_t hitangle = 0; // degrees
    int32_t hitdistance = 0;
    uint8_t hitframe = 0;
    Arr<uint8_t, 3> kourvzdalenost;
    Arr<uint8_t, 3> kouruhel;
    Arr<uint8_t, 3> kourdruh;

    // Sensors, cloak detection and value.
    uint8_t targeted = 0;
    Arr<double, 10> shipdistances;
    uint8_t sensorstrength = 0;
    uint8_t savedsensorstrength = 0;
    int32_t sensorrepairtick = 0;
    uint8_t sensors = 0;
    int32_t detectiondelay = 0;
    int32_t cloaktime = 0;
    uint8_t revealed = 0;
    uint8_t cloakroll = 0, shieldscore = 0;
    uint8_t radarsweep = 0;
    int32_t prestige = 0;

    // Warp.
    uint8_t holdcourse = 0;
    int32_t warpcountdown = 0;
    uint8_t followatwarp = 0;
    int32_t followcountdown = 0;
    uint8_t leavingwarp = 0;
    int32_t warpoutcountdown = 0;
    uint8_t warpcourse = 0;
    uint8_t atwarp = 0;
    uint8_t lastofside = 0;
    uint8_t escaped = 0;
    int32_t fleeroll = 0;
    uint8_t retreating = 0;
    int32_t interceptx = 0, intercepty = 0;

    // Battle statistics (kept in ship 1 only).
    int32_t shotsatplayer = 0;
    int32_t hitsonplayer = 0;
    int32_t torpedoesfired = 0, torpedohits = 0;
    int32_t pulsesfired = 0, pulsehits = 0;
    int32_t shieldstart = 0;
    int32_t shieldend = 0;
    int32_t missioncompleted = 0, missionfailed = 0, missionnotcompleted = 0;
    int32_t shipskilled = 0, shipslost = 0;

    // Other state.
    uint8_t dischargeon = 0;
    int32_t distresstimer = 0;
    uint8_t retreatroll = 0;
    uint8_t captured = 0;
    Arr<uint8_t, 2> distresssent;
    Arr<uint8_t, 2> cloakmsgshown;

    // The ship is alive while its hull is above 0.
    bool alive() const { return hull > 0; }
    // Hull as a percentage of the hull read from the ship file. A file that
    // gave no hull has no unit; its ship counts as 0 % (or 100 % if a
    // scenario gave it a hull) instead of dividing by zero.
    double hullpercent() const { return hullunit != 0 ? hull / hullunit : (hull > 0 ? 100.0 : 0.0); }
    // Any of the three damage smoke trails is running (an age of 200 is off).
    bool smoking() const { return kourvek[1] < 200 || kourvek[2] < 200 || kourvek[3] < 200; }
    // Speed over the engine damage level; a level of 0, never set by the
    // game but possible from a ship file, counts as intact.
    double effectivespeed() const { return speed / (impulsedamage > 0 ? impulsedamage : 1); }
    // Emitter e's beam fields gathered into one record.
    BeamEmitter emitter(int e) const {
        return {beamrepairtick[e], beamstatus[e], beamcharge[e], beammax[e],  beamarc[e],
                beamactive[e],     beamangle[e],  beamradius[e], beamontop[e]};
    }
};

} // namespace battle
