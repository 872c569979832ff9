// The scenario's advanced section. Each round reads one line and runs the
// keyword tests in a fixed order against the line buffer, which a matching
// keyword overwrites with its value lines; so a value line is itself tested
// against the keywords after its own (a name "SETX" acts as SETX too, a name
// "$" ends the section). Hand-made scenarios rely on this, so it stays.
#include "battle/scenario_advanced.h"

#include "app/form.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/text_file.h"

#include <string>

namespace battle {

namespace {

class SectionReader {
public:
    SectionReader(TForm1& f, const std::string& file)
        : f_(f), file_(file), in_(plat::ProgramPath("data\\scenarios\\" + file)) {}

    // Reads the next line into the buffer; false at the end of the file,
    // which ends the section (an unterminated section can never hang set-up).
    bool next() {
        if (in_.eof()) return false;
        f_.battle.scenarioline = in_.readLine();
        return true;
    }
    const std::string& line() const { return f_.battle.scenarioline; }

    // The buffer as a value of the keyword; anything but a decimal integer
    // refuses the whole scenario.
    int32_t number(const char* keyword) const {
        std::string s = line();
        const auto blank = [](char c) { return c == ' ' || c == '\t'; };
        while (!s.empty() && blank(s.front())) s.erase(s.begin());
        while (!s.empty() && blank(s.back())) s.pop_back();
        int32_t v = 0;
        if (!plat::ParseInt(s, v))
            throw plat::GameError(plat::ErrorKind::InvalidNumber,
                                  "Scenario " + file_ + ", line " + std::to_string(in_.line()) + ": " +
                                      keyword + " needs a whole number, not " + plat::QuoteToken(line()));
        return v;
    }

    // A keyword that cannot apply is passed over with a message.
    void refuse(const char* keyword, const std::string& why) const {
        f_.app.reportError("Scenario " + file_ + ", line " + std::to_string(in_.line()) + ": " + keyword +
                           " refused, " + why);
    }

private:
    TForm1& f_;
    std::string file_;
    plat::TextReader in_;
};

// p percent of a value, rounded half to even.
double percentof(int32_t p, double value) {
    return static_cast<double>(plat::Round64(static_cast<long double>(p) / 100 * value));
}

} // namespace

void applyadvancedsection(TForm1& f) {
    const std::string file = f.front.scenarioname;
    if (file.empty()) return;
    BattleState& b = f.battle;
    SectionReader in(f, file);

    // Fleet part and briefing are passed over as lines, up to the first "#".
    do {
        if (!in.next()) return;
    } while (in.line() != "#");
    if (!in.next() || in.line() != "advanced") return;

    // The ship the keywords change; 0 after a refused "SHIP", whose keywords
    // are then passed over rather than applied to the ship selected before.
    int ship = 1;
    auto selected = [&]() -> Tlod* {
        if (ship < 1 || ship > b.pocetlodi || ship > 10) return nullptr;
        return b.lode[ship].get();
    };
    const auto inrange = [&](int32_t n) { return n >= 1 && n <= b.pocetlodi && n <= 10; };

    for (;;) {
        if (!in.next()) return;

        if (in.line() == "SHIP") {
            if (!in.next()) return;
            const int32_t n = in.number("SHIP");
            if (inrange(n)) {
                ship = n;
            } else {
                ship = 0;
                in.refuse("SHIP", "there is no ship " + std::to_string(n) + " in this battle");
            }
        }
        if (in.line() == "SETNAME") {
            if (!in.next()) return;
            if (Tlod* s = selected()) s->name = in.line();
        }
        if (in.line() == "SETUHEL") {
            if (!in.next()) return;
            const int32_t h = in.number("SETUHEL");
            // The heading only: the ship keeps moving along its old direction.
            if (Tlod* s = selected()) s->uhel = plat::ToByte(h);
        }
        if (in.line() == "SETX") {
            if (!in.next()) return;
            const int32_t x = in.number("SETX");
            if (Tlod* s = selected()) s->x = x;
        }
        if (in.line() == "SETY") {
            if (!in.next()) return;
            const int32_t y = in.number("SETY");
            if (Tlod* s = selected()) s->y = y;
        }
        if (in.line() == "SETSPEED") {
            if (!in.next()) return;
            const int32_t v = in.number("SETSPEED");
            if (Tlod* s = selected()) s->speed = v;
        }
        if (in.line() == "SETTARGET") {
            if (!in.next()) return;
            const int32_t t = in.number("SETTARGET");
            if (Tlod* s = selected()) {
                if (inrange(t))
                    s->target = plat::ToByte(t);
                else
                    in.refuse("SETTARGET", "there is no ship " + std::to_string(t) + " in this battle");
            }
        }
        if (in.line() == "SETSHIELD") {
            if (!in.next()) return;
            const int32_t q = in.number("SETSHIELD");
            if (!in.next()) return;
            const int32_t p = in.number("SETSHIELD");
            if (Tlod* s = selected()) {
                if (q >= 1 && q <= 4)
                    s->shield[q] = percentof(p, s->shield[q]);
                else
                    in.refuse("SETSHIELD", "shield arc " + std::to_string(q) + " is not 1 to 4");
            }
        }
        if (in.line() == "SETARMOUR") {
            if (!in.next()) return;
            const int32_t p = in.number("SETARMOUR");
            if (Tlod* s = selected()) s->armour = percentof(p, s->armour);
        }
        if (in.line() == "SETHULL") {
            if (!in.next()) return;
            const int32_t p = in.number("SETHULL");
            if (Tlod* s = selected()) s->hull = percentof(p, s->hull);
        }
        if (in.line() == "$") return;
    }
}

} // namespace battle
