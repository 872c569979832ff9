// The scenario's advanced section. Each round reads one line and runs the
// keyword tests in a fixed order against the line buffer, which a matching
// keyword overwrites with its value lines; so a value line is itself tested
// against the keywords after its own (a name "SETX" acts as SETX too, a name
// "$" ends the section). Hand-made scenarios rely on this, so it stays.
#include "battle/scenario_advanced.h"

#include "app/form.h"
#include "battle/ship_model.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/text_file.h"

#include <cstdint>
#include <string>

namespace battle {

namespace {

// A value as a message quotes it: a hand-made line may be of any length.
std::string quoted(const std::string& text) {
    return plat::QuoteToken(text);
}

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

    // The buffer as a value of the keyword. Anything but a decimal integer
    // refuses the whole scenario; one of any size is read (beyond 64 bits it
    // stands at the limit) for the keyword to test against its range.
    int64_t number(const char* keyword) const {
        std::string s = line();
        const auto blank = [](char c) { return c == ' ' || c == '\t'; };
        while (!s.empty() && blank(s.front())) s.erase(s.begin());
        while (!s.empty() && blank(s.back())) s.pop_back();
        size_t i = s.empty() || (s[0] != '+' && s[0] != '-') ? 0 : 1;
        const bool negative = i == 1 && s[0] == '-';
        const bool digits = i < s.size() && s.find_first_not_of("0123456789", i) == std::string::npos;
        if (!digits)
            throw plat::GameError(plat::ErrorKind::InvalidNumber,
                                  "Scenario " + file_ + ", line " + std::to_string(in_.line()) + ": " +
                                      keyword + " needs a whole number, not " + quoted(line()));
        int64_t v = 0;
        for (; i < s.size(); ++i) {
            if (v > (INT64_MAX - 9) / 10) return negative ? INT64_MIN : INT64_MAX;
            v = v * 10 + (s[i] - '0');
        }
        return negative ? -v : v;
    }

    // A keyword that cannot apply is passed over with a message.
    void refuse(const char* keyword, const std::string& why) const {
        f_.app.reportError("Scenario " + file_ + ", line " + std::to_string(in_.line()) + ": " + keyword +
                           " refused, " + why);
    }
    // Whether the value fits the field the keyword sets; refuses it if not.
    bool fits(const char* keyword, int64_t v, int64_t lo, int64_t hi) const {
        if (v >= lo && v <= hi) return true;
        refuse(keyword, quoted(line()) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
        return false;
    }

private:
    TForm1& f_;
    std::string file_;
    plat::TextReader in_;
};

// p percent of a shield arc, the armour or the hull, rounded half to even;
// refused with a message when the result is more than the field may hold or
// below nothing.
bool setpercent(const SectionReader& in, const char* keyword, int64_t p, double& field) {
    const long double v = static_cast<long double>(p) / 100 * field;
    if (!(v >= 0 && v <= kMaxStrength)) {
        in.refuse(keyword, std::to_string(p) + " % of " + plat::IntToStr(plat::Round64(field)) +
                               " is outside 0.." + std::to_string(kMaxStrength));
        return false;
    }
    field = static_cast<double>(plat::Round64(v));
    return true;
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
    const auto inrange = [&](int64_t n) { return n >= 1 && n <= b.pocetlodi && n <= 10; };

    for (;;) {
        if (!in.next()) return;

        if (in.line() == "SHIP") {
            if (!in.next()) return;
            const int64_t n = in.number("SHIP");
            if (inrange(n)) {
                ship = static_cast<int>(n);
            } else {
                ship = 0;
                in.refuse("SHIP", "there is no ship " + quoted(in.line()) + " in this battle");
            }
        }
        if (in.line() == "SETNAME") {
            if (!in.next()) return;
            if (Tlod* s = selected()) s->name = in.line();
        }
        if (in.line() == "SETUHEL") {
            if (!in.next()) return;
            const int64_t h = in.number("SETUHEL");
            // The heading only: the ship keeps moving along its old direction.
            if (Tlod* s = selected(); s && in.fits("SETUHEL", h, INT32_MIN, INT32_MAX))
                s->uhel = plat::ToByte(h);
        }
        if (in.line() == "SETX") {
            if (!in.next()) return;
            const int64_t x = in.number("SETX");
            if (Tlod* s = selected(); s && in.fits("SETX", x, -kMaxPlacement, kMaxPlacement))
                s->x = static_cast<double>(x);
        }
        if (in.line() == "SETY") {
            if (!in.next()) return;
            const int64_t y = in.number("SETY");
            if (Tlod* s = selected(); s && in.fits("SETY", y, -kMaxPlacement, kMaxPlacement))
                s->y = static_cast<double>(y);
        }
        if (in.line() == "SETSPEED") {
            if (!in.next()) return;
            const int64_t v = in.number("SETSPEED");
            if (Tlod* s = selected(); s && in.fits("SETSPEED", v, -kMaxSpeed, kMaxSpeed))
                s->speed = static_cast<double>(v);
        }
        if (in.line() == "SETTARGET") {
            if (!in.next()) return;
            const int64_t t = in.number("SETTARGET");
            if (Tlod* s = selected()) {
                if (inrange(t))
                    s->target = plat::ToByte(t);
                else
                    in.refuse("SETTARGET", "there is no ship " + quoted(in.line()) + " in this battle");
            }
        }
        if (in.line() == "SETSHIELD") {
            if (!in.next()) return;
            const int64_t q = in.number("SETSHIELD");
            if (!in.next()) return;
            const int64_t p = in.number("SETSHIELD");
            if (Tlod* s = selected()) {
                if (q >= 1 && q <= 4)
                    setpercent(in, "SETSHIELD", p, s->shield[static_cast<int>(q)]);
                else
                    in.refuse("SETSHIELD", "shield arc " + std::to_string(q) + " is not 1 to 4");
            }
        }
        if (in.line() == "SETARMOUR") {
            if (!in.next()) return;
            const int64_t p = in.number("SETARMOUR");
            if (Tlod* s = selected()) setpercent(in, "SETARMOUR", p, s->armour);
        }
        if (in.line() == "SETHULL") {
            if (!in.next()) return;
            const int64_t p = in.number("SETHULL");
            if (Tlod* s = selected()) setpercent(in, "SETHULL", p, s->hull);
        }
        if (in.line() == "$") return;
    }
}

} // namespace battle
