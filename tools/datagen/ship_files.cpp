/*
 * Derives each ship type's files from its design row and hull geometry: a numeric data file, a
 * description text and the bitmaps. Size statistics scaled by strength factors give the defences
 * and weapon values; shipFileLines lays them out by fixed line position, and shipPrice reads six
 * of those positions back, so layout and price must change together. shipTextLines works out the
 * same defences and shows them in prose. writeShipData fills the geometry cache on one thread,
 * then lets a small pool write all types, and is registered as the "ships" generator at the end.
 */
#include "ship_files.h"

#include "app/ship_type_table.h"
#include "generator.h"
#include "ship_art.h"
#include "ship_design.h"
#include "ship_geometry.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace datagen {

namespace {

// Defences, speeds and handling by hull size.
struct SizeStats {
    int price;      // sum of shields, hull and armour before the strength factor
    int turn;       // heading change per tick
    double speed;   // top speed
    double accel;   // throttle step
    int energy;     // special energy
    int beamMax;    // full charge of an emitter
    // Used at full value for the first kind of round and at 0.7 of it for the second.
    int torpDamage; // special warhead damage
    // The special rounds get this number and the second kind ten more: a CA carries 44 and 54.
    int stock;      // rounds of each kind
    int sensor;     // sensor strength
};

// Rows fill SizeStats by position, so a new field needs a value at the same place in every row. A
// top speed of 0 makes shipTextLines print "Fixed position", while shipFileLines tests for SB and
// TU by name; a further immobile size has to satisfy both.
SizeStats statsFor(HullSize s) {
    switch (s) {
    case HullSize::FF:
        return {4200, 6, 7.0, 0.25, 120, 220, 120, 24, 55};
    case HullSize::DD:
        return {6000, 5, 6.5, 0.2, 150, 260, 140, 30, 55};
    case HullSize::WD:
        return {6800, 6, 7.0, 0.22, 130, 240, 130, 26, 60};
    case HullSize::CL:
        return {8500, 4, 6.0, 0.15, 180, 300, 160, 36, 60};
    case HullSize::CA:
        return {11500, 3, 5.5, 0.12, 200, 340, 180, 44, 62};
    case HullSize::BC:
        return {16000, 3, 5.0, 0.1, 240, 380, 200, 52, 65};
    case HullSize::BB:
        return {23000, 2, 4.5, 0.08, 300, 440, 230, 64, 68};
    case HullSize::DN:
        return {32000, 2, 4.0, 0.07, 340, 480, 250, 76, 70};
    case HullSize::SB:
        return {45000, 1, 0.0, 0.0, 400, 480, 240, 90, 85};
    case HullSize::TR:
        return {1800, 2, 4.0, 0.08, 100, 0, 0, 0, 40};
    case HullSize::TU:
        return {5000, 4, 0.0, 0.0, 120, 300, 150, 30, 60};
    }
    // Reached only by a value outside the enum; every statistic is then zero.
    return {};
}

// Defence factor: the Hegemar build light, hard-hitting ships, so their heavy
// hulls stay within a new captain's budget.
double defenceFactor(const ShipDesign& d) {
    double f = d.strength;
    if (d.race == 6 && d.type < 65) {
        // At strength 1 this BC has 16000 * 0.66 = 10560 points and the BB below 23000 * 0.48 =
        // 11040, both under the 11500 of a CA. Types from 65 up keep the full value.
        if (d.size == HullSize::BC) f *= 0.66;
        if (d.size == HullSize::BB) f *= 0.48;
    }
    return f;
}
double weaponFactor(const ShipDesign& d) {
    // Unlike the defence cut, the bonus covers every size and type of race 6: a CA of strength 1
    // gets beams of 340 * 1.25 = 425.
    return d.strength * (d.race == 6 ? 1.25 : 1.0);
}

// Whole numbers are written without a decimal point, others with at most two decimals and no
// trailing zeros: 7.0 gives "7", 0.25 gives "0.25" and 6.5 gives "6.5".
std::string num(double v) {
    if (std::fabs(v - std::round(v)) < 1e-9) return std::to_string(static_cast<long long>(std::llround(v)));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    // Needed when both decimals were zeros: 0.004 prints as "0.00", is stripped to "0." and ends
    // as "0".
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

struct Defences {
    // Order is fore, starboard, port, aft, as the ship text prints it. The tube launchers run
    // fore, starboard, aft, port, so an index must not be carried from one to the other.
    int shield[4];
    int hull;
    int armour;
};

// The four shield shares add up to 0.52, hull takes 0.28 and armour 0.20, so the whole total is
// spent. Each part is rounded to tens on its own, which can move the sum a little: 4200 becomes
// 670 + 550 + 550 + 420 + 1180 + 840 = 4210.
Defences defencesFor(const ShipDesign& d) {
    double total = statsFor(d.size).price * defenceFactor(d);
    Defences v{};
    const double share[4] = {0.16, 0.13, 0.13, 0.10};
    for (int q = 0; q < 4; ++q) v.shield[q] = static_cast<int>(std::lround(total * share[q] / 10.0)) * 10;
    v.hull = static_cast<int>(std::lround(total * 0.28 / 10.0)) * 10;
    v.armour = static_cast<int>(std::lround(total * 0.20 / 10.0)) * 10;
    // Overrides the 20 percent share, so a transport's armour does not grow with its strength.
    if (d.size == HullSize::TR) v.armour = 100;
    return v;
}

int boltImage(const ShipDesign& d) {
    return d.race == 2 || d.race == 3 ? 6 : 5;
}

// The two class names are tested first so that they win over the race. The number goes into every
// ship file, even for a ship with no tubes or no special rounds.
int specialWarheadImage(const ShipDesign& d) {
    if (d.shipClass == "Lastlight Wanderer") return 19;
    if (d.shipClass == "Harrow class BB-TS") return 21;
    switch (d.race) {
    case 1:
        return 0; // quantum
    case 2:
        return 3; // ion
    case 6:
        return 4; // polaron
    case 4:
        return 1; // no special warhead: the photon picture
    default:
        return 2; // plasma (the gravitic rounds share its picture)
    }
}

// Collects the file one line per add. Integers take the double overload and come out of num
// without a decimal point, so numbers of either kind can be passed directly.
struct Lines {
    std::vector<std::string> v;
    void add(const std::string& s) { v.push_back(s); }
    void add(double x) { v.push_back(num(x)); }
};

} // namespace

std::vector<std::string> shipFileLines(int type) {
    const ShipDesign& d = shipDesign(type);
    const ShipGeometry& g = shipGeometry(type);
    const SizeStats st = statsFor(d.size);
    const double wf = weaponFactor(d);
    const bool fixed = d.size == HullSize::SB || d.size == HullSize::TU;
    Lines L;
    L.add(0);
    L.add(st.turn);
    L.add(st.speed);
    // Reverse speed is about three tenths of top speed, negative and rounded to one decimal: 7.0
    // gives -2.1, and 6.5 gives 19.5, rounded to 20, so -2.
    L.add(fixed ? 0.0 : -std::round(st.speed * 3) / 10.0);
    L.add(st.accel);
    bool pulse = std::any_of(d.guns.begin(), d.guns.end(), [](int n) { return n > 0; });
    L.add(pulse ? 1 : 0);
    L.add(1);
    // Pulse banks.
    for (int k = 1; k <= 4; ++k) {
        int n = d.guns[static_cast<size_t>(k - 1)];
        int capacity = 100;
        L.add(n > 0 ? 1 : 0);
        L.add(n > 0 ? boltImage(d) : 0);
        // Damage is 60 at factor 1 and 75 at 1.25; the cap takes hold from a factor of 4.25.
        L.add(n > 0 ? std::min(255, static_cast<int>(std::lround(60 * wf))) : 0);
        // The gun count comes from the design row, the slots below from the geometry's mounts, so
        // the two sources have to agree.
        L.add(n);
        L.add(n > 0 ? 14 : 0);
        L.add(n > 0 ? 1 : 0);
        L.add(n > 0 ? capacity : 0);
        L.add(n > 0 ? capacity : 0);
        int m = 0;
        for (const auto& gun : g.guns) {
            // A bank has room for twelve slots; mounts numbered above that are left out to keep
            // the bank's length.
            if (gun.launcher != k || gun.tube > 12) continue;
            int angle = 0, dist = 0;
            mountPolar(g, gun.p, angle, dist);
            L.add(d.gunSlots), L.add(angle), L.add(dist);
            ++m;
        }
        // Zero slots pad the bank to 36 slot lines, so whatever follows stays at its line number.
        for (; m < 12; ++m) L.add(0), L.add(0), L.add(0);
    }
    // Torpedo stores.
    bool torps = std::any_of(d.tubes.begin(), d.tubes.end(), [](int n) { return n > 0; });
    // Race 4 has no special rounds, so its first store is empty and only the second is filled.
    int stock1 = torps && d.race != 4 ? st.stock : 0;
    int stock2 = torps ? st.stock + 10 : 0;
    // The ram ship carries extra rounds for its run in.
    if (d.shipClass == "Skirmisher class DD-ES") stock1 += 20, stock2 += 20;
    // Must come after the extra rounds are added, since it picks the first kind whenever that
    // store holds anything. The choice also sets the starting reload of each launcher.
    int warhead = stock1 > 0 ? 1 : 2;
    L.add(torps ? 1 : 0);
    L.add(torps ? 420 : 0);
    L.add(stock1);
    L.add(stock2);
    L.add(warhead);
    L.add(specialWarheadImage(d));
    L.add(1);
    // Ships with many tubes fire more, lighter rounds: a reload's weight of
    // fire stays that of about four tubes, so no volley ends a battle alone.
    const int alltubes = d.tubes[0] + d.tubes[1] + d.tubes[2] + d.tubes[3];
    // Eight tubes give a share of 0.5, so a CA of weapon factor 1 fires rounds of 90 instead of
    // 180. Four tubes or fewer keep full damage.
    const double tubeshare = alltubes > 4 ? 4.0 / alltubes : 1.0;
    for (int k = 1; k <= 4; ++k) {
        int n = d.tubes[static_cast<size_t>(k - 1)];
        // The comparison follows the order of the HullSize enum, so DN, SB, TR and TU also get the
        // longer times of 180 and 140. Moving an enumerator changes who reloads slowly.
        int reload1 = 150 + (d.size >= HullSize::BB ? 30 : 0),
            reload2 = 120 + (d.size >= HullSize::BB ? 20 : 0);
        int startTick = warhead == 1 ? reload1 : reload2;
        L.add(n > 0 ? 1 : 0);
        L.add(n > 0 ? static_cast<int>(std::lround(st.torpDamage * wf * tubeshare)) : 0);
        L.add(n > 0 ? static_cast<int>(std::lround(st.torpDamage * 0.7 * wf * tubeshare)) : 0);
        L.add(n);
        L.add(n > 0 ? 1 : 0);
        L.add(n > 0 ? 11 : 0);
        L.add(0);
        L.add(n > 0 ? 1 : 0);
        L.add(n > 0 ? startTick : 0);
        L.add(n > 0 ? reload1 : 0);
        L.add(n > 0 ? reload2 : 0);
        L.add(n > 0 ? 1 : 0);
        int m = 0;
        for (const auto& t : g.tubes) {
            // No mount is skipped here as in the pulse banks, so the geometry may give a launcher
            // at most twelve; a thirteenth lengthens the file and fails the line count at the end.
            if (t.launcher != k) continue;
            int angle = 0, dist = 0;
            mountPolar(g, t.p, angle, dist);
            L.add(d.tubeSlots), L.add(angle), L.add(dist);
            ++m;
        }
        for (; m < 12; ++m) L.add(0), L.add(0), L.add(0);
    }
    // Beam emitters.
    L.add(d.beams > 0 ? 1 : 0);
    L.add(d.beams);
    // Twenty emitter records of five lines are always written, the unused ones as zeros, so a
    // design can have at most 20 beams.
    for (int e = 1; e <= 20; ++e) {
        if (e <= d.beams) {
            // The geometry must hold a mount for each emitter of the design; at() throws if one is
            // lacking.
            const BeamMount& b = g.beams.at(static_cast<size_t>(e - 1));
            int angle = 0, dist = 0;
            mountPolar(g, b.p, angle, dist);
            // The bioship's discharge has a fixed charge that neither size nor strength alters.
            int full = d.style == HullStyle::Bioship ? 2000 : static_cast<int>(std::lround(st.beamMax * wf));
            L.add(full), L.add(b.arc), L.add(angle), L.add(dist), L.add(1);
        } else {
            L.add(0), L.add(0), L.add(0), L.add(0), L.add(0);
        }
    }
    // Defences and the rest.
    Defences df = defencesFor(d);
    // These six lines are 485 to 490, which shipPrice adds up by number. Anything inserted above
    // them shifts the price as well.
    for (int q = 0; q < 4; ++q) L.add(df.shield[q]);
    L.add(df.hull);
    L.add(df.armour);
    // Strength below 1 does not reduce energy. A hull with 300 and strength 1.5 gets 450, which
    // the two classes named below raise to 600.
    int energy = static_cast<int>(std::lround(st.energy * std::max(1.0, d.strength)));
    if (d.shipClass == "Augury class BB-TS" || d.shipClass == "Harrow class BB-TS")
        energy = std::max(energy, 600);
    L.add(energy);
    L.add(energy);
    L.add(d.race);
    L.add(d.cloak ? 1 : 0);
    int smokeKind = d.race == 5 ? 3 : (d.race == 1 ? 1 : 2);
    for (int t = 0; t < 3; ++t) {
        int angle = 0, dist = 0;
        // Three smoke points are required of every hull; at() throws when the geometry has fewer.
        mountPolar(g, g.smoke.at(static_cast<size_t>(t)), angle, dist);
        L.add(smokeKind), L.add(std::min(dist, 255)), L.add(angle);
    }
    int sensor = st.sensor;
    if (d.shipClass.find("-SC") != std::string::npos) sensor = 90;
    // Applied after the scout value, so a scout of type 65 or above would reach 105 and is held at
    // 95, while a CA goes from 62 to 77.
    if (d.type >= 65) sensor = std::min(95, sensor + 15);
    L.add(sensor);
    L.add(d.shipClass);
    for (const auto& n : d.names) L.add(n);
    // Guards the layout: a branch that writes too few or too many lines, or a design without the
    // expected number of names, stops the generator here instead of yielding a shifted file.
    if (L.v.size() != static_cast<size_t>(kShipFileLines))
        throw std::logic_error("ship file of type " + std::to_string(type) + " has " +
                               std::to_string(L.v.size()) + " lines");
    return L.v;
}

int shipPrice(int type) {
    // A positive fixed price wins over the computed one and skips building the file lines.
    if (const int fixed = app::fixedShipPrice(type); fixed > 0) return fixed;
    auto lines = shipFileLines(type);
    long double p = 0;
    // Line numbers count from 1 and the vector from 0, hence the i - 1. Shields, hull and armour
    // are the whole price, so weapons, speed and energy cost nothing.
    for (int i = 485; i <= 490; ++i) p = std::nearbyint(p + std::stold(lines[static_cast<size_t>(i - 1)]));
    return static_cast<int>(p);
}

namespace {

const char* raceName(int race) {
    // The empty first entry lets the race number serve as index. Races outside 1 to 6 give an
    // empty name, and shipTextLines then drops the dash after the role.
    static const char* names[] = {"", "Ostari", "Vashren", "Tesseri", "Qadari", "Nullix", "Hegemar"};
    return race >= 1 && race <= 6 ? names[race] : "";
}

std::string styleLore(const ShipDesign& d) {
    switch (d.style) {
    case HullStyle::Ostari:
        return "Built in the orbital yards of the Ostari core worlds, the ship trades raw power for balance: "
               "strong forward shields, a saucer full of emitters and warp nacelles that carry it far.";
    case HullStyle::Vashren:
        return "Vashren hulls spread wide wings around a slender neck. Their captains strike from the cloak "
               "and "
               "consider retreat a stain that no victory washes out.";
    case HullStyle::Tesseri:
        return "Tesseri designers favour long, narrow hulls with broad gun decks aft. A cloaking device is "
               "standard, and their plasma rounds burn through thin shields.";
    case HullStyle::Qadari:
        return "Qadari shipwrights armour first and ask later. The forked prow carries the torpedo tubes; "
               "the "
               "clans field no special warheads, only photons, and a great many of them.";
    case HullStyle::NullixCube:
    case HullStyle::NullixSphere:
    case HullStyle::NullixPrism:
    case HullStyle::NullixDart:
        return "The Nullix collective grows its vessels in simple shapes, dense with redundant systems. It "
               "does "
               "not negotiate and it does not retreat.";
    case HullStyle::Hegemar:
        return "Hegemar warships are light, fast and hit hard; their crews fight to the last. Their shields "
               "are "
               "thin for the weight of their guns.";
    case HullStyle::Thessk:
        return "A hunter of the Thessk hives: segmented hull, mandible prongs and a swarm of pulse guns.";
    case HullStyle::Unknown:
        return "Nobody has boarded one and come back. Sensors read a living alloy and weapons of a kind no "
               "known power builds.";
    case HullStyle::Veruun:
        return "The crescent hull of the Ve´ruun wraps a command pod between its horns; the horns carry the "
               "emitters.";
    case HullStyle::Bioship:
        return "A grown warship. Its only weapon is a discharge thrown straight ahead, strong enough to tear "
               "the shields off a battleship. It needs no crew and takes no prisoners.";
    case HullStyle::Aethyr:
        return "A crystalline hull that sings under fire. Its beams burn orange and its shields regrow.";
    case HullStyle::Station:
        return "A fixed station: it cannot move, but its shields and emitters cover every bearing. Only one "
               "station may take part in a battle.";
    case HullStyle::Transport:
        return "An unarmed transport. It carries the supplies a fleet lives on and counts for little in "
               "battle.";
    case HullStyle::Turret:
        return "A fixed weapons platform that guards approaches and anchorages.";
    }
    return "";
}

// A sentence on the ship's role, by the role code at the end of its class.
std::string roleLore(const ShipDesign& d) {
    // Codes are tried from top to bottom and the first match decides, so the order of the tests
    // matters. The search looks at the whole class string, not just its end.
    const std::string& c = d.shipClass;
    auto has = [&](const char* code) { return c.find(code) != std::string::npos; };
    if (has("-TS"))
        return "Its temporal field generator can freeze a whole enemy fleet in time while it closes in.";
    if (has("-CC"))
        return "Command facilities and extra shield generators let it lead a fleet from the line.";
    if (has("-ES"))
        return "An escort: quick to turn, built to screen heavier ships from raiders and torpedoes.";
    if (has("-EX")) return "Built for long voyages, it carries strong sensors and sheds damage well.";
    if (has("-SC"))
        return "A scout with the best sensors of its size; it sees cloaked ships sooner than most.";
    if (has("-FS")) return "A fire support ship: its torpedo tubes outnumber those of ships twice its size.";
    if (has("-WS")) return "A warship through and through, armed for the line of battle.";
    if (d.shipClass == "Lastlight Wanderer" || d.shipClass == "Warship Wanderer BB-WS")
        return "It appeared from nowhere, armed with weapons of a century not yet begun.";
    // The empty result makes shipTextLines leave out the role paragraph together with the blank
    // line before it.
    if (d.size == HullSize::SB || d.size == HullSize::TR || d.size == HullSize::TU) return "";
    return "Little is known of its crew or its purpose.";
}

// Breaks at spaces only and counts bytes, not characters. Runs of spaces shrink to one, and a word
// longer than the width stands uncut on a line of its own.
std::vector<std::string> wrap(const std::string& text, size_t width) {
    std::vector<std::string> out;
    std::string line, word;
    auto flush = [&] {
        if (word.empty()) return;
        // The extra 1 is the joining space: at width 52 a line of 48 still takes a word of 3, but
        // a word of 4 starts a new line.
        if (!line.empty() && line.size() + 1 + word.size() > width) out.push_back(line), line.clear();
        line += (line.empty() ? "" : " ") + word;
        word.clear();
    };
    for (char c : text) {
        if (c == ' ')
            flush();
        else
            word += c;
    }
    // The last word has no space after it, so it is still waiting here.
    flush();
    if (!line.empty()) out.push_back(line);
    return out;
}

} // namespace

std::vector<std::string> shipTextLines(int type) {
    const ShipDesign& d = shipDesign(type);
    const SizeStats st = statsFor(d.size);
    std::vector<std::string> t;
    // These three class strings are bare size codes, so the first ship name serves as title; such
    // a design needs at least one name.
    t.push_back(d.shipClass == "SB" || d.shipClass == "TR" || d.shipClass == "TU" ? d.names[0] : d.shipClass);
    std::string race = raceName(d.race);
    t.push_back(std::string(d.role) + (race.empty() ? "" : " - " + race));
    t.push_back("");
    for (auto& l : wrap(styleLore(d), 52)) t.push_back(l);
    std::string role = roleLore(d);
    if (!role.empty()) {
        t.push_back("");
        for (auto& l : wrap(role, 52)) t.push_back(l);
    }
    t.push_back("");
    Defences df = defencesFor(d);
    t.push_back("Shields F/S/P/A: " + std::to_string(df.shield[0]) + " / " + std::to_string(df.shield[1]) +
                " / " + std::to_string(df.shield[2]) + " / " + std::to_string(df.shield[3]));
    t.push_back("Hull: " + std::to_string(df.hull) + "   Armour: " + std::to_string(df.armour));
    if (d.beams > 0)
        t.push_back(d.style == HullStyle::Bioship ? "Weapon: bio-electric discharge"
                                                  : "Beam emitters: " + std::to_string(d.beams));
    int tubes = d.tubes[0] + d.tubes[1] + d.tubes[2] + d.tubes[3];
    if (tubes > 0) {
        static const char* dir[] = {"fore", "starboard", "aft", "port"};
        std::string s = "Torpedo tubes: " + std::to_string(tubes) + " (";
        bool first = true;
        for (int k = 0; k < 4; ++k)
            if (d.tubes[static_cast<size_t>(k)] > 0) {
                // Launchers without tubes are passed over: 2, 1, 0, 1 reads "Torpedo tubes: 4 (2
                // fore, 1 starboard, 1 port)".
                s += (first ? "" : ", ") + std::to_string(d.tubes[static_cast<size_t>(k)]) + " " + dir[k];
                first = false;
            }
        t.push_back(s + ")");
    }
    int guns = d.guns[0] + d.guns[1] + d.guns[2] + d.guns[3];
    if (guns > 0) t.push_back("Pulse guns: " + std::to_string(guns));
    if (st.speed > 0)
        t.push_back("Top speed: " + num(st.speed) + "   Turn rate: " + std::to_string(st.turn));
    else
        t.push_back("Fixed position");
    if (d.cloak) t.push_back("Cloaking device");
    // Closes every text, so further description lines belong above it.
    t.push_back("#");
    return t;
}

namespace {

void writeLines(const std::string& path, const std::vector<std::string>& lines) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Binary mode keeps the "\r\n" below as written; in text mode Windows would expand the "\n"
    // again. If the file cannot be opened, the writes do nothing and the check after the loop
    // throws.
    std::ofstream f(path, std::ios::binary);
    for (auto& l : lines) f << l << "\r\n";
    if (!f) throw std::runtime_error("cannot write " + path);
}

// Turns backslashes into forward slashes so the type path also works as a path outside Windows.
std::string slashed(std::string p) {
    std::replace(p.begin(), p.end(), '\\', '/');
    return p;
}

} // namespace

// The prefix is joined to the folder names as it stands, so a non-empty one must end with a
// separator.
void writeShipData(const std::string& out) {
    const std::string game = out + "data/game/", menu = out + "data/menu/";
    // Build every hull first (the geometry cache is filled here, one thread),
    // and make the folders; then the pictures are drawn in parallel, each type
    // writing only its own files, so the output does not depend on the order.
    for (int t = 0; t < app::kShipTypeCount; ++t) {
        shipGeometry(t);
        std::string folder(app::shipGroupFolder(t));
        std::filesystem::create_directories(game + folder);
        std::filesystem::create_directories(menu + folder);
    }
    auto writeType = [&](int t) {
        std::string stem = slashed(app::shipTypePath(t));
        writeLines(game + stem + ".dat", shipFileLines(t));
        writeLines(game + stem + ".txt", shipTextLines(t));
        writeBmp24(shipThumbnail(t), menu + stem + ".bmp");
        if (ownsPicture(t)) writeBmp24(shipBattlePicture(t), game + stem + ".bmp");
        // The "w" keeps the wireframe apart from the battle picture, which has the same stem in
        // the same folder.
        if (ownsWireframe(t)) writeBmp24(shipWireframe(t), game + stem + "w.bmp");
    };
    std::atomic<int> next{0};
    std::mutex failMutex;
    std::exception_ptr failure;
    auto worker = [&] {
        // The atomic increment hands each type to exactly one worker, and a worker that finishes
        // early simply takes the next.
        for (int t = next++; t < app::kShipTypeCount; t = next++) {
            try {
                writeType(t);
            } catch (...) {
                // An exception leaving a thread function would end the program, so it is caught
                // here. Only the first is kept, and the workers carry on with the remaining types.
                std::lock_guard<std::mutex> lock(failMutex);
                if (!failure) failure = std::current_exception();
            }
        }
    };
    // hardware_concurrency may return 0 when the count is unknown; the lower bound still gives one
    // worker.
    unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> pool;
    for (unsigned i = 0; i < n; ++i) pool.emplace_back(worker);
    for (auto& th : pool) th.join();
    // Rethrown only after every thread is joined, because destroying a joinable thread terminates
    // the program. With the workers gone, the pointer can be read without the lock.
    if (failure) std::rethrow_exception(failure);
}

namespace {
// Constructed during static initialisation, which is how writeShipData gets its name "ships";
// nothing else here calls it.
const Register kShips("ships", [](const std::string& out) { writeShipData(out); });
} // namespace

} // namespace datagen
