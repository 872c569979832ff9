// The desktop icons: the Ostari flagship's own battle picture climbing across
// a disc of deep space in the rim of the group emblems, drawn once at 256 x
// 256 and box-filtered down to the smaller sizes. Written only when asked for
// ("datagen <folder> icons"), as <folder>/<size>.png, since they belong to the
// desktop and not to the program folder.
#include "gen_common.h"
#include "generator.h"
#include "ship_art.h"

#include <algorithm>
#include <cmath>

namespace datagen {

namespace {

constexpr int kIconSizes[] = {48, 64, 128, 256};
constexpr int kFlagship = 18; // the Ostari "meridian"

Raster icon256() {
    const int n = 256;
    const double c = n / 2.0, rim = 122;
    Raster r(n, n);
    // Deep space: a blue haze towards the upper left, stars by hash.
    Raster space = shade(n, n, 2, [&](double u, double v) {
        const double x = (u + 1) * c, y = (v + 1) * c;
        const double haze = fbm(u * 1.4 + 3, v * 1.4 - 2, 41, 5);
        Rgba col = mix(rgb8(6, 10, 30), rgb8(30, 60, 130),
                       static_cast<float>(std::clamp((haze - 0.35) * 1.4, 0.0, 1.0) * (0.8 - 0.3 * (u + v))));
        const float s = hashNoise(static_cast<int>(x / 2), static_cast<int>(y / 2), 77);
        if (s > 0.985f) col = mix(col, rgb8(255, 255, 255), (s - 0.985f) / 0.015f);
        col.a = 1;
        return col;
    });
    Mask disc(n, n);
    disc.circle(c, c, rim);
    Raster clipped(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float k = disc.at(x, y);
            const Rgba& p = space.at(x, y);
            clipped.ref(x, y) = {p.r * k, p.g * k, p.b * k, p.a * k};
        }
    r.blit(clipped, 0, 0);

    // The flagship, nose to the upper right, its engines glowing behind it.
    const Raster ship = shipBattlePicture(kFlagship);
    const double angle = -kPi / 4, scale = 1.08;
    const Affine place = Affine::translate(-ship.width() / 2.0, -ship.height() / 2.0)
                             .then(Affine::scale(scale, scale))
                             .then(Affine::rotate(angle))
                             .then(Affine::translate(c + 2, c - 2));
    const Vec2 tail = place.apply({0, ship.height() / 2.0});
    r.glow(tail.x, tail.y, 30, rgb8(90, 150, 255), 0.5f);
    r.drawTransformed(ship, place);

    // The rim of the group emblems, in Ostari blue.
    Mask ring(n, n);
    ring.circle(c, c, rim + 4);
    ring.subtract(Mask(n, n).circle(c, c, rim - 3));
    r.draw(ring, rgb8(90, 150, 255));
    Mask inner(n, n);
    inner.circle(c, c, rim - 7);
    inner.subtract(Mask(n, n).circle(c, c, rim - 9));
    r.draw(inner, rgb8(54, 90, 153), Blend::Over, 0.8f);
    return r;
}

Register reg(
    "icons",
    [](const std::string& out) {
        const Raster big = icon256();
        for (int size : kIconSizes)
            writePng(size == big.width() ? big : big.resized(size, size),
                     out + std::to_string(size) + "x" + std::to_string(size) + ".png");
    },
    Register::OnRequest{});

} // namespace

} // namespace datagen
