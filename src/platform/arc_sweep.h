#pragma once
// Which pixels an arc or pie sweep takes: the part of the turn that runs
// counter-clockwise on screen (y grows downward) from the ray through the
// start point to the ray through the end point, seen from the ellipse centre.
//
// The rule is stated in angles (AngleSweep). Arcs decide it for every outline
// pixel, so RaySweep gives the same answers from the signs of two cross
// products. Offsets from the centre are multiples of one half, so under the
// size bound the products are exact, and a pixel that lies on neither ray is
// at least 0.25 / (|pixel| |ray|) >= 2.5e-8 radians away from both: far beyond
// the angle form's 1e-9 tolerance and atan2's error, so both forms agree.
// Pixels on a ray (where the angle form's rounding decides) and anything past
// the bound go to the angle form itself.
#include <algorithm>
#include <cmath>
#include <numbers>

namespace plat {

inline constexpr double kTwoPi = 2 * std::numbers::pi;

// Angles measured counter-clockwise on screen.
inline double screenAngle(double dx, double dy) {
    double a = std::atan2(-dy, dx);
    if (a < 0) a += kTwoPi;
    return a;
}

struct AngleSweep {
    double start = 0, span = kTwoPi;
    AngleSweep() = default;
    // Rays from the centre through (sx, sy) and (ex, ey), as offsets.
    AngleSweep(double sx, double sy, double ex, double ey) {
        start = screenAngle(sx, sy);
        const double end = screenAngle(ex, ey);
        span = end - start;
        if (span < 0) span += kTwoPi;
        if (span < 1e-12) span = kTwoPi; // the same ray both ways: the whole ellipse
    }
    bool containsAngle(double a) const {
        double d = a - start;
        while (d < 0) d += kTwoPi;
        while (d >= kTwoPi) d -= kTwoPi;
        return d <= span + 1e-9;
    }
    bool contains(double dx, double dy) const { return containsAngle(screenAngle(dx, dy)); }
    bool full() const { return span + 1e-9 >= kTwoPi; } // then every angle is in
};

class RaySweep {
public:
    // maxOffset bounds |dx| and |dy| of every pixel that will be asked about.
    RaySweep(double sx, double sy, double ex, double ey, double maxOffset)
        : angles_(sx, sy, ex, ey), su_(sx), sv_(-sy), eu_(ex), ev_(-ey) {
        if (angles_.full()) {
            kind_ = Kind::All;
            return;
        }
        const double s = std::hypot(sx, sy), e = std::hypot(ex, ey);
        const double p = std::hypot(maxOffset, maxOffset);
        constexpr double kBound = 1e7, kExact = 16777216.0; // 2^24
        const bool small = s > 0 && e > 0 && p * std::max(s, e) <= kBound && s * e <= kBound &&
                           maxOffset <= kExact && std::abs(sx) <= kExact && std::abs(sy) <= kExact &&
                           std::abs(ex) <= kExact && std::abs(ey) <= kExact;
        if (!small) return; // Kind::Angles
        const double cse = su_ * ev_ - sv_ * eu_;
        const double dot = su_ * eu_ + sv_ * ev_;
        if (cse > 0)
            kind_ = Kind::Narrow;
        else if (cse < 0)
            kind_ = Kind::Wide;
        else if (dot < 0)
            kind_ = Kind::Half;
        // The same direction both ways yet not a full turn: leave it to the angles.
    }

    bool contains(double dx, double dy) const {
        switch (kind_) {
        case Kind::All:
            return true;
        case Kind::Angles:
            return angles_.contains(dx, dy);
        default:
            break;
        }
        const double pu = dx, pv = -dy;
        const double sp = su_ * pv - sv_ * pu; // > 0: the pixel lies counter-clockwise of the start ray
        const double pe = pu * ev_ - pv * eu_; // > 0: the end ray lies counter-clockwise of the pixel
        if (sp == 0 || pe == 0) return angles_.contains(dx, dy);
        switch (kind_) {
        case Kind::Narrow:
            return sp > 0 && pe > 0;
        case Kind::Wide:
            return sp > 0 || pe > 0;
        default:
            return sp > 0; // Half
        }
    }
    const AngleSweep& angles() const { return angles_; }

private:
    enum class Kind { All, Angles, Narrow, Wide, Half };
    AngleSweep angles_;
    double su_, sv_, eu_, ev_; // the rays with y up
    Kind kind_ = Kind::Angles;
};

} // namespace plat
