#pragma once
// Number rules the game relies on: rounding half to even on the extended
// value, truncating division, byte wrap, the 256-step angle tables, clamped
// inverse trigonometry and plain decimal text.
#include <concepts>
#include <cstdint>
#include <string>

namespace plat {

// Round half to even; NaN, infinity or a result outside 32 bits raise
// ErrorKind::IntConversion.
int32_t Round(long double v);
// A double well inside the range (every coordinate the drawing rounds) takes
// this inline path; it gives what the extended form does, bit for bit, and
// leaves NaN, infinity and the range ends to it.
template <class T>
    requires std::same_as<T, double>
inline int32_t Round(T v) {
    if (!(v > -2147483648.0 && v < 2147483647.0)) return Round(static_cast<long double>(v));
    int64_t i = static_cast<int64_t>(v); // toward zero
    double fl = static_cast<double>(i);
    if (fl > v) --i, fl -= 1.0; // now the floor
    const double frac = v - fl; // exact at this size
    if (frac > 0.5 || (frac == 0.5 && (i & 1) != 0)) ++i;
    return static_cast<int32_t>(i);
}
int64_t Round64(long double v);

// Integer division truncating toward zero and the matching remainder
// (the sign follows the dividend), as the game's `div` and `mod`.
inline int32_t Div(int32_t a, int32_t b) { return a / b; }
inline int32_t Mod(int32_t a, int32_t b) { return a % b; }
// Non-negative remainder for angle arithmetic (result 0..255).
inline int32_t Wrap256(int64_t a) { return static_cast<int32_t>(((a % 256) + 256) % 256); }

// Byte fields keep the low 8 bits.
inline uint8_t ToByte(int64_t v) { return static_cast<uint8_t>(v & 0xFF); }

// Angle tables: 256 steps a turn, 0 along +x, 64 down the screen. The index is
// taken modulo 256; quadrant entries are exact.
double Cos256(int64_t angle);
double Sin256(int64_t angle);

// Inverse sine and cosine with the argument clamped to [-1, 1], so rounding
// noise never yields NaN.
long double ArcSin(long double x);
long double ArcCos(long double x);

// Changes only a..z.
std::string UpperCase(const std::string& s);
std::string LowerCase(const std::string& s);
std::string IntToStr(int64_t v);

} // namespace plat
