/*
 * Turns extended values into integers, serves sines and cosines from a table, and wraps the
 * inverse functions and text helpers. Rounding runs in two steps, first to a whole number and then
 * through a range check before the cast. Bad numeric input raises GameError instead of returning a
 * value.
 */
#include "platform/numbers.h"

#include "platform/errors.h"

#include <array>
#include <cmath>
#include <limits>

namespace plat {

namespace {

// Works from the floor, so negatives need no case of their own: 2.5 has floor 2, even, and gives
// 2; -2.5 has floor -3, odd, and gives -2.
long double roundHalfEven(long double v) {
    if (!std::isfinite(v)) throw GameError(ErrorKind::IntConversion, "Invalid floating point operation");
    const long double fl = std::floor(v);
    const long double diff = v - fl;
    if (diff < 0.5L) return fl;
    if (diff > 0.5L) return fl + 1;
    return std::fmod(fl, 2.0L) == 0 ? fl : fl + 1;
}

// Expects an already rounded value, since casting one outside T is undefined. NaN would pass both
// comparisons, but roundHalfEven has thrown on it by then.
template <class T> T checked(long double r) {
    if (r < static_cast<long double>(std::numeric_limits<T>::min()) ||
        r > static_cast<long double>(std::numeric_limits<T>::max()))
        throw GameError(ErrorKind::IntConversion, "Integer overflow");
    return static_cast<T>(r);
}

struct Tables {
    std::array<double, 256> cos{}, sin{};
    Tables() {
        const long double pi = 3.141592653589793238462643383279502884L;
        for (int i = 0; i < 256; ++i) {
            cos[i] = static_cast<double>(std::cos(2 * pi * i / 256));
            sin[i] = static_cast<double>(std::sin(2 * pi * i / 256));
        }
        // The quadrant entries are exact so that straight headings stay straight.
        cos[0] = 1, cos[64] = 0, cos[128] = -1, cos[192] = 0;
        sin[0] = 0, sin[64] = 1, sin[128] = 0, sin[192] = -1;
    }
};

// Built on the first call and shared, read-only, from then on.
const Tables& tables() {
    static const Tables t;
    return t;
}

} // namespace

int32_t Round(long double v) { return checked<int32_t>(roundHalfEven(v)); }
int64_t Round64(long double v) { return checked<int64_t>(roundHalfEven(v)); }

double Cos256(int64_t angle) { return tables().cos[static_cast<size_t>(Wrap256(angle))]; }
// Negative angles wrap too: -64 becomes index 192, giving -1.
double Sin256(int64_t angle) { return tables().sin[static_cast<size_t>(Wrap256(angle))]; }

long double ArcSin(long double x) {
    // Tested first because NaN fails both clamp comparisons and would reach asin unchanged.
    if (std::isnan(x)) throw GameError(ErrorKind::FloatingPoint, "Invalid floating point operation");
    return std::asin(x < -1 ? -1.0L : x > 1 ? 1.0L : x);
}
long double ArcCos(long double x) {
    if (std::isnan(x)) throw GameError(ErrorKind::FloatingPoint, "Invalid floating point operation");
    return std::acos(x < -1 ? -1.0L : x > 1 ? 1.0L : x);
}

std::string UpperCase(const std::string& s) {
    std::string r = s;
    for (auto& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return r;
}

// Compares byte ranges, so the locale has no effect and bytes outside A..Z pass through.
std::string LowerCase(const std::string& s) {
    std::string r = s;
    for (auto& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

std::string IntToStr(int64_t v) { return std::to_string(v); }

} // namespace plat
