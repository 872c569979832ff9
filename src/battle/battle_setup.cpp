// Battle set-up.
#include "battle/battle_setup.h"

#include "app/form.h"
#include "app/message_log.h"
#include "app/pictures.h"
#include "app/ship_type_table.h"
#include "battle/display_mode.h"
#include "battle/scenario_advanced.h"
#include "battle/ship_file.h"
#include "battle/star_field.h"
#include "battle/weapon_rules.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/text_file.h"

#include <array>
#include <cmath>

namespace battle {

namespace {

struct Offset {
    int dx, dy;
};
// Formation rows at zoom 1 from the view centre. The enemy column stands one
// pixel off the own rows in y, and its rows 7-9 repeat rows 4-6: kept as the
// game has always placed them.
constexpr std::array<Offset, 9> kOwnRows = {{{0, 0},
                                             {-400, -300},
                                             {-400, 300},
                                             {-800, -600},
                                             {-800, 0},
                                             {-800, 600},
                                             {-1200, -900},
                                             {-1200, -300},
                                             {-1200, 300}}};
// Indexed by enemy slot minus 1. The nine rows match the limit of nine ships a side that
// checkhandover enforces, so a larger fleet would need more rows here.
constexpr std::array<Offset, 9> kEnemyRows = {{{500, 1},
                                               {900, -301},
                                               {900, 301},
                                               {1300, -601},
                                               {1300, 1},
                                               {1300, 601},
                                               {1700, -601},
                                               {1700, 1},
                                               {1700, 601}}};

// Raises the same error type as a bad data file, so vytvorlodezacnihru handles both in one place
// and shows the text on the set-up screen.
[[noreturn]] void refuse(const std::string& why) {
    throw plat::GameError(plat::ErrorKind::InvalidNumber, "The battle cannot start: " + why);
}

// The panel's layout offsets are placed inside the panel picture, which is
// never wider or higher than the screen; a value beyond it would be drawn
// nowhere and its sums with the panel origin could leave the integer range.
void readlayout(TForm1& f) {
    plat::TextReader in(plat::ProgramPath("data\\game\\interface\\panel.txt"));
    auto& b = f.battle;
    // This local type hides the formation Offset inside the function. The order of the table below
    // is the order of the file, a label line and then a number for each entry, so moving a row
    // would give its field another entry's value.
    struct Offset {
        int32_t* field;
        const char* what;
        int32_t limit;
    };
    const Offset offsets[] = {{&b.radarx, "radar centre x", 1024},
                              {&b.radary, "radar centre y", 768},
                              {&b.armourtextx, "armour text x", 1024},
                              {&b.armourtexty, "armour text y", 768},
                              {&b.hulltextx, "hull text x", 1024},
                              {&b.hulltexty, "hull text y", 768},
                              {&b.helmx, "helm x", 1024},
                              {&b.helmy, "helm y", 768}};
    int32_t values[8];
    for (size_t i = 0; i < 8; ++i) {
        in.skipLine(); // label
        values[i] = in.readInt();
        // The limit itself is refused: a radar centre x of 1023 passes and 1024 does not.
        if (values[i] < 0 || values[i] >= offsets[i].limit)
            throw plat::GameError(plat::ErrorKind::InvalidNumber,
                                  in.path() + ", line " + std::to_string(in.line()) + ": " + offsets[i].what +
                                      " " + std::to_string(values[i]) + " is outside the screen (0.." +
                                      std::to_string(offsets[i].limit - 1) + ").");
    }
    // Taken only when the whole file is good.
    for (size_t i = 0; i < 8; ++i) *offsets[i].field = values[i];
}

void setsound(TForm1& f) {
    auto& b = f.battle;
    const int level = f.front.soundlevel;
    // Levels 1 to 4 give attenuations of 2000, 1500, 1000 and 500, so a higher level means less
    // attenuation.
    b.soundon = level != 0 ? 1 : 0;
    // Level 0 keeps the last attenuation; nothing plays then anyway.
    if (level >= 1 && level <= 4) b.soundattenuation = 2000 - 500 * (level - 1);
}

// Needs the ship's file and picture loaded and its formation place set, since the points and the
// radius below are worked out from them. The number i is the ship's place in lode, from 1.
void startvalues(TForm1& f, Tlod& s, int i) {
    // The 16 entries of each row t start at one and the same point, set off from the ship by its
    // heading plus kouruhel[t].
    for (int t = 1; t <= 3; ++t)
        for (int j = 1; j <= 16; ++j) {
            const int a = s.uhel + s.kouruhel[t];
            s.kourx[t][j] = plat::Round(s.x + plat::Cos256(a) * s.kourvzdalenost[t]);
            s.koury[t][j] = plat::Round(s.y + plat::Sin256(a) * s.kourvzdalenost[t]);
        }
    s.aitick = 0;
    const auto& pic = f.ImageListShips[s.shipimage];
    const int w = pic.width(), h = pic.height();
    // These two classes take half the picture's diagonal, the others half the longer side plus 10:
    // a picture of 120 by 160 gives 100 or 90. The radius decides when a ram makes contact.
    if (s.shipclass == "Lattice class BB-CC" || s.shipclass == "Tactical Lattice class BB-WS")
        s.radius =
            plat::Round(std::sqrt(static_cast<long double>(w) * w + static_cast<long double>(h) * h) / 2);
    else
        s.radius = std::max(w, h) / 2 + 10;
    // Each unit is a hundredth of the starting strength, so a later value divided by its unit is a
    // percentage. recordbattle relies on this for the armour and treats a unit of 0 as no armour.
    for (int q = 1; q <= 4; ++q) s.shieldunit[q] = s.shield[q] / 100;
    s.armourunit = s.armour / 100;
    s.hullunit = s.hull / 100;
    s.energyunit = s.energy / 100.0;
    s.nominalspeed = s.maxspeed;
    // The three shares add up to 10, and each class exception below keeps that sum: 6 + 4 + 0, 7 +
    // 0 + 3 and 0 + 7 + 3. Keep it when adding a class.
    s.shieldpower = 3, s.weaponpower = 4, s.enginepower = 3;
    if (s.shipclass == "SB" || s.shipclass == "TU") s.shieldpower = 6, s.enginepower = 0;
    if (s.shipclass == "TR") s.shieldpower = 7, s.weaponpower = 0;
    if (s.shipclass == "KT class FF-EX") s.shieldpower = 0, s.weaponpower = 7;
    s.auxpower = 0;
    // The computer's ships keep these rates all battle; the panel replaces
    // the player's every tick.
    s.pulsechargediv = 900 + 50 * i;
    // With at most ten ships this runs from 38 for ship 1 down to 20 for ship 10. A limit of
    // twenty ships would bring the period to 0.
    s.shieldregenperiod = 40 - 2 * i;
    s.energyregenperiod = 1000;
    s.hullrepairperiod = 100;
    s.exploding = 1, s.deathuncounted = 1, s.explosionframe = 0;
    s.kourvek.fill(250);
    s.savedsensorstrength = s.sensorstrength;
    s.corebreach = 0;
    s.breachcountdown = 310;
    s.captured = 0;
    for (int k = 1; k <= 4; ++k) {
        s.launchers[k].tubedamage.fill(1);
        s.pulsebanks[k].cannondamage.fill(1);
    }
    s.beamstatus.fill(1);
    // In the manoeuvre states a ship can fly while this is below 4, and a value of 4 at warp makes
    // it a wreck.
    s.impulsedamage = 1;
    s.shieldgendamage.fill(1);
    s.tractordamage = 1, s.sensors = 1, s.cloakdamage = 1;
    s.warpcore = 10;
    s.subsystem = 0;
    s.subsystemname = "Primary hull";
}

// Classes without a fixed value are worth their total strength: four shields of 1000, armour 500
// and hull 1500 make 6000. computebattleprestige adds up these values for destroyed ships, and
// prestigeshare then gives the player a quarter, here 1500.
int prestigeofclass(const Tlod& s) {
    if (s.shipclass == "TR") return 40;
    if (s.shipclass == "Strain 3316 Bioship") return 250000;
    if (s.shipclass == "Augury class BB-TS") return 120000;
    if (s.shipclass == "Lastlight Wanderer") return 2000000;
    if (s.shipclass == kHarrowClass) return 4000000;
    return plat::Round(static_cast<long double>(s.shield[1]) + s.shield[2] + s.shield[3] + s.shield[4] +
                       s.armour + s.hull);
}

// Relies on checkhandover having passed, because the fleet counts index fixed tables, and on empty
// picture lists. An error part way leaves a half-built battle, which vytvorlodezacnihru frees.
void build(TForm1& f) {
    auto& b = f.battle;
    auto& fr = f.front;
    readlayout(f);
    setsound(f);
    b.pocetlodi = fr.shipsplaced;
    b.lode[1] = Tlod::Create(0, 255, b.viewcx, b.viewcy);
    // These positions are provisional: the two formation loops below place every ship from number
    // 2 on.
    for (int i = 2; i <= b.pocetlodi; ++i)
        b.lode[i] = Tlod::Create(128, 255, b.viewcx + 350 + 100 * i, 150 * i + 100);
    b.nameoffset = f.Random(9);

    int c = 0, r = 0;
    for (int side = 1; side <= 2; ++side)
        for (int slot = 1; slot <= fr.fleetcount[side]; ++slot) {
            // The counter runs on across both fleets, so own ships take numbers 1 to fleetcount[1]
            // and the enemy the numbers after them.
            ++c;
            b.shipcounter = c;
            const int t = fr.fleettypes[side][slot];
            Tlod& s = *b.lode[c];
            nactilod(f, s, app::shipTypePath(t));
            app::nactizesoub(f, "data\\game\\" + app::shipPicturePath(t), 3);
            if (c == 1) app::nactizesoub(f, "data\\game\\" + app::shipWireframePath(t), 4);
            // Every ship loads its own picture, even when a type repeats, which is what keeps ship
            // c at item c - 1.
            s.shipimage = static_cast<uint8_t>(c - 1);
            if (side == 1) {
                // The player picks a slot within the enemy fleet, and the own ships come first in
                // lode: with three own ships, enemy slot 2 is ship 5.
                s.target = static_cast<uint8_t>(fr.fleetcount[1] + fr.fleettargets[slot]);
                s.side = 1;
            } else {
                // Enemy ships take the own ships in turn and start over after the last: two own
                // ships against three enemies gives targets 1, 2, 1.
                r = r + 1 > fr.fleetcount[1] ? 1 : r + 1;
                s.target = static_cast<uint8_t>(r);
                s.side = 2;
            }
        }

    // Starts at 2 because ship 1, the player's, stays at the view centre where it was created.
    for (int i = 2; i <= fr.fleetcount[1]; ++i) {
        Tlod& s = *b.lode[i];
        s.x = b.viewcx + kOwnRows[static_cast<size_t>(i - 1)].dx;
        s.y = b.viewcy + kOwnRows[static_cast<size_t>(i - 1)].dy;
        s.uhel = 0; // its motion direction stays 128 until the computer steers
    }
    for (int j = 1; j <= fr.fleetcount[2]; ++j) {
        Tlod& s = *b.lode[fr.fleetcount[1] + j];
        s.x = b.viewcx + kEnemyRows[static_cast<size_t>(j - 1)].dx;
        s.y = b.viewcy + kEnemyRows[static_cast<size_t>(j - 1)].dy;
    }

    generujhvezdy(f);
    // resultreached reads these four flags; one left from an earlier battle would bring up its
    // banner at once.
    b.enemiesdestroyed = b.alliesdestroyed = b.enemyescaped = b.playerescaped = 0;
    for (int i = 1; i <= b.pocetlodi; ++i) startvalues(f, *b.lode[i], i);
    app::clearmessages(f);

    Tlod& p = *b.lode[1];
    p.shotsatplayer = p.hitsonplayer = p.torpedoesfired = p.torpedohits = p.pulsesfired = p.pulsehits = 0;
    // recordbattle compares this sum with the one at the end: 4000 falling to 3000 counts as 25 %
    // shield use once the armour is no longer above 98 %. A sum of 0 keeps the shield figure out
    // of the career.
    p.shieldstart =
        plat::Round(static_cast<long double>(p.shield[1]) + p.shield[2] + p.shield[3] + p.shield[4]);
    p.missioncompleted = p.missionfailed = p.missionnotcompleted = p.shipskilled = p.shipslost = 0;
    if (p.shipclass == kFalchionClass) {
        // This class starts cloaked; its visibility fades by the cloak rule.
        p.cloaked = 1;
        p.revealed = 0;
    }
    p.nominalspeed = p.maxspeed;

    b.radarscale = 64;
    // The formation offsets above are in pixels at zoom 1, so the battle has to open at that zoom.
    b.zoom = 1;
    b.meritko = 1;
    zmenmeritko(f, 1, 1);
    if (!fr.scenarioname.empty()) applyadvancedsection(f);
    // Done last, after any scenario section, so the prestige follows from the classes and
    // strengths the ships really start with.
    for (int i = 1; i <= b.pocetlodi; ++i) b.lode[i]->prestige = prestigeofclass(*b.lode[i]);
}

// Splits a message into lines that fit the set-up screen's text panel.
void writeerrorpanel(TForm1& f, const std::string& message) {
    // The lines are cleared first so that nothing of an earlier result page shows below the
    // message.
    auto& fr = f.front;
    for (auto& l : fr.infolines) l.clear();
    int n = 0;
    fr.infolines[++n] = "The battle could not be started.";
    std::string line;
    auto flush = [&] {
        if (!line.empty() && n < 58) fr.infolines[++n] = line;
        line.clear();
    };
    size_t pos = 0;
    while (pos < message.size()) {
        size_t end = message.find(' ', pos);
        if (end == std::string::npos) end = message.size();
        const std::string word = message.substr(pos, end - pos);
        // The 1 is the joining blank: 39 characters and a word of 4 make 44 and fit, while 40 and
        // 4 make 45 and start a new line. A single word over 44 is not split and gets a line of
        // its own.
        if (!line.empty() && line.size() + 1 + word.size() > 44) flush();
        line += (line.empty() ? "" : " ") + word;
        pos = end + 1;
    }
    flush();
    fr.infolinecount = n;
    fr.infoscroll = 0;
}

} // namespace

// Guards the indexing in build: ship numbers up to 10, formation rows up to 9, ship types and
// target slots. Enemy targets need no check, as build assigns them itself.
void checkhandover(TForm1& f) {
    const auto& fr = f.front;
    const int own = fr.fleetcount[1], enemy = fr.fleetcount[2];
    if (own < 1 || own > 9 || enemy < 1 || enemy > 9 || own + enemy > 10)
        refuse("fleets of " + std::to_string(own) + " and " + std::to_string(enemy) + " ships.");
    // build creates shipsplaced ships but fills them by the fleet counts, so a difference would
    // leave ships unfilled or reach slots that hold none.
    if (fr.shipsplaced != own + enemy)
        refuse(std::to_string(fr.shipsplaced) + " ships placed for fleets of " + std::to_string(own + enemy) +
               ".");
    for (int side = 1; side <= 2; ++side)
        for (int slot = 1; slot <= fr.fleetcount[side]; ++slot) {
            const int t = fr.fleettypes[side][slot];
            if (t < 0 || t >= app::kShipTypeCount)
                refuse("ship type " + std::to_string(t) + " does not exist.");
        }
    for (int slot = 1; slot <= own; ++slot)
        if (fr.fleettargets[slot] < 1 || fr.fleettargets[slot] > enemy)
            refuse("own ship " + std::to_string(slot) + " has no target in the enemy fleet.");
}

// The loading picture is not touched here; the failure path below and leavebattle remove it
// themselves.
void freebattle(TForm1& f) {
    auto& b = f.battle;
    for (auto& s : b.lode) s.reset();
    b.pocetlodi = 0;
    f.ImageListShips.clear();
    f.ImageListWireframes.clear();
}

void vytvorlodezacnihru(TForm1& f) {
    try {
        checkhandover(f);
        // A battle's pictures are appended from item 0: start from empty
        // lists whatever an earlier battle left.
        freebattle(f);
        build(f);
    } catch (const plat::GameError& e) {
        // Never leave the game between the two timers on the loading picture.
        freebattle(f);
        f.ImageListLoading.clear();
        // The error text is written after the return to the set-up screen has been started, and
        // the exception then goes on to the caller, which must not treat the battle as running.
        f.upcalls.startfrontend(f, 1);
        writeerrorpanel(f, e.what());
        throw;
    }
}

} // namespace battle
