// Ship definition reader.
#include "battle/ship_file.h"

#include "app/form.h"
#include "battle/ship_model.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/text_file.h"

#include <cstdio>
#include <utility>

namespace battle {

std::string strengthproblem(const char* what, double v) {
    if (v >= 0 && v <= kMaxStrength) return {};
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", v);
    return std::string(what) + " " + text + " outside 0.." + std::to_string(kMaxStrength) + ".";
}

int lastvalueline(const std::string& text) {
    int line = 1, last = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n' || (c == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')))
            ++line;
        else if (c > ' ')
            last = line;
    }
    return last;
}

namespace {

// Reads the values of one ship file in file order with the game's
// number-reading rules, refusing counts the ship model cannot hold and a file
// that ends before its last number: such a ship would start as a wreck, or
// with whatever zeros the missing lines left.
class ShipReader {
public:
    explicit ShipReader(const std::string& path) : ShipReader(path, plat::ReadFile(path)) {}

    int32_t integer() { return ended(in_.readInt()); }
    uint8_t byte() { return plat::ToByte(integer()); }
    double real() { return static_cast<double>(ended(in_.readReal())); }
    // A flag is set only by the value 1.
    uint8_t flag() { return integer() == 1 ? 1 : 0; }
    // Text lines may be missing: the names at the end are optional.
    std::string text() { return in_.readLine(); }

    // An integer that must lie in lo..hi.
    int32_t bounded(int32_t lo, int32_t hi, const char* what) {
        const int32_t v = integer();
        if (v < lo || v > hi)
            refuse(std::string(what) + " " + std::to_string(v) + " outside " + std::to_string(lo) + ".." +
                   std::to_string(hi) + ".");
        return v;
    }
    // A real that must lie in 0..hi.
    double strength(const char* what) {
        const double v = real();
        if (const std::string why = strengthproblem(what, v); !why.empty()) refuse(why);
        return v;
    }
    [[noreturn]] void refuse(const std::string& why) const {
        throw plat::GameError(plat::ErrorKind::InvalidNumber,
                              "Ship file " + path_ + ", line " + std::to_string(in_.line()) + ": " + why);
    }

private:
    ShipReader(const std::string& path, std::string text)
        : lastline_(lastvalueline(text)), in_(plat::TextReader::fromString(std::move(text), path)),
          path_(path) {}

    // A number read past the last value: the reader found none.
    template <class T> T ended(T v) const {
        if (in_.line() > lastline_)
            throw plat::GameError(plat::ErrorKind::InvalidNumber,
                                  "Ship file " + path_ + " ends early at line " +
                                      std::to_string(lastline_ + 1) +
                                      ": every number up to the sensor strength must be there.");
        return v;
    }

    int lastline_;
    plat::TextReader in_;
    std::string path_;
};

void readpulsebank(ShipReader& r, PulseBank& b) {
    b.installed = r.flag();
    b.boltimage = r.byte();
    b.damage = r.byte();
    b.cannons = static_cast<uint8_t>(r.bounded(0, 12, "pulse gun count"));
    b.speed = r.real();
    const uint8_t charged = r.flag();
    const double charge = r.real();
    const double capacity = r.real();
    for (int m = 1; m <= 12; ++m) {
        b.cannonslots[m] = static_cast<uint8_t>(r.bounded(0, 5, "bolt slot count"));
        b.cannonangle[m] = r.byte();
        b.cannondistance[m] = r.real();
    }
    for (int m = 1; m <= b.cannons; ++m)
        for (int s = 1; s <= b.cannonslots[m]; ++s) {
            b.charged[m][s] = charged;
            b.charge[m][s] = charge;
            b.capacity[m][s] = capacity;
        }
}

void readlauncher(ShipReader& r, TorpedoLauncher& l) {
    l.installed = r.flag();
    l.damage[1] = r.integer();
    l.damage[2] = r.integer();
    l.tubes = static_cast<uint8_t>(r.bounded(0, 12, "tube count"));
    l.nexttube = r.byte();
    l.speed = r.real();
    r.real(); // read and not used
    const uint8_t loaded = r.flag();
    const int32_t reloadtick = r.integer();
    const double reload1 = r.real();
    const double reload2 = r.real();
    const uint8_t reloadpending = r.flag();
    for (int m = 1; m <= 12; ++m) {
        l.tubeslots[m] = static_cast<uint8_t>(r.bounded(0, 5, "tube slot count"));
        l.tubeangle[m] = r.byte();
        l.tubedistance[m] = r.real();
    }
    for (int m = 1; m <= l.tubes; ++m)
        for (int s = 1; s <= l.tubeslots[m]; ++s) {
            l.reloadtick[m][s] = reloadtick;
            l.reloadtime[1][m][s] = reload1;
            l.reloadtime[2][m][s] = reload2;
            l.loaded[m][s] = loaded;
            l.reloadpending[m][s] = reloadpending;
        }
}

} // namespace

void nactilod(TForm1& f, Tlod& ship, const std::string& name) {
    ShipReader r(plat::ProgramPath("data\\game\\" + name + ".dat"));
    ship.shipimage = r.byte(); // replaced by set-up
    ship.turnrate = r.byte();
    ship.maxspeed = r.real();
    ship.minspeed = r.real();
    ship.acceleration = r.real();
    ship.haspulse = r.flag();
    r.integer(); // automatic pulse flag: read and not used
    for (int k = 1; k <= 4; ++k) readpulsebank(r, ship.pulsebanks[k]);

    ship.hastorpedoes = r.flag();
    ship.torpedolife = r.integer();
    ship.torpedostock[1] = r.integer();
    ship.torpedostock[2] = r.integer();
    ship.warhead = static_cast<uint8_t>(r.bounded(1, 2, "warhead kind"));
    ship.torpedoimage[1] = r.integer();
    ship.torpedoimage[2] = r.integer();
    for (int k = 1; k <= 4; ++k) readlauncher(r, ship.launchers[k]);

    ship.hasbeams = r.flag();
    ship.beamcount = r.bounded(0, 20, "beam emitter count");
    for (int e = 1; e <= 20; ++e) {
        // A counted emitter with no strength would fire at once, every tick,
        // and its charge shown as a share of nothing.
        ship.beammax[e] = r.integer();
        if (e <= ship.beamcount && ship.beammax[e] < 1)
            r.refuse("beam strength " + std::to_string(ship.beammax[e]) + " of emitter " + std::to_string(e) +
                     " is below 1.");
        // Emitters beyond the count are never used; only the real ones need a
        // valid arc.
        ship.beamarc[e] = e <= ship.beamcount ? static_cast<uint8_t>(r.bounded(1, 26, "beam arc")) : r.byte();
        ship.beamangle[e] = r.byte();
        ship.beamradius[e] = r.integer();
        ship.beamontop[e] = r.flag();
    }

    for (int q = 1; q <= 4; ++q) ship.shield[q] = r.strength("shield");
    ship.hull = r.strength("hull");
    ship.armour = r.strength("armour");
    ship.energy = r.integer();
    ship.energymax = r.integer();
    ship.race = static_cast<uint8_t>(r.bounded(1, 6, "race"));
    ship.hascloak = r.flag();
    for (int t = 1; t <= 3; ++t) {
        ship.kourdruh[t] = r.byte();
        ship.kourvzdalenost[t] = r.byte();
        ship.kouruhel[t] = r.byte();
    }
    ship.sensorstrength = r.byte();
    ship.shipclass = r.text();

    // Name n of ten, with the per-battle offset so two ships of one type in
    // one battle are named differently.
    const int n = ((f.battle.shipcounter + f.battle.nameoffset) % 10) + 1;
    for (int i = 1; i <= n; ++i) ship.name = r.text();
}

} // namespace battle
