// Shared helpers of the picture steps (see gen_common.h).
#include "gen_common.h"

#include "platform/font.h"

#include <algorithm>
#include <cmath>

namespace datagen {

Raster shade(int w, int h, int ss, const Shader& s) {
    Raster big(w * ss, h * ss);
    const double W = w * ss, H = h * ss;
    for (int y = 0; y < big.height(); ++y)
        for (int x = 0; x < big.width(); ++x) {
            // Samples sit at pixel centres, so u and v never reach -1 or 1: a row of 2 samples
            // gives u = -0.5 and 0.5.
            const Rgba c = s((x + 0.5) / W * 2 - 1, (y + 0.5) / H * 2 - 1);
            const float a = std::clamp(c.a, 0.0f, 1.0f);
            // Colour is stored multiplied by its alpha, so transparent samples add no colour to
            // the average taken by downscale. The clamps let a shader return values outside 0..1.
            big.ref(x, y) = {std::clamp(c.r, 0.0f, 1.0f) * a, std::clamp(c.g, 0.0f, 1.0f) * a,
                             std::clamp(c.b, 0.0f, 1.0f) * a, a};
        }
    return ss > 1 ? big.downscale(ss) : big;
}

Raster strip(int cellW, int cellH, int count, const std::function<Raster(int frame)>& cell) {
    Raster r(cellW * count, cellH);
    for (int f = 0; f < count; ++f) {
        Raster c = cell(f);
        // A cell never bleeds into its neighbour, whatever the shader drew.
        r.blit(c.width() == cellW && c.height() == cellH ? c : c.resized(cellW, cellH), f * cellW, 0);
    }
    return r;
}

double smooth(double e0, double e1, double x) {
    // With e0 above e1 both differences change sign and the curve runs downwards: smooth(1.0,
    // 0.85, 0.925) gives t = 0.5 and returns 0.5. The two edges must differ, as their difference
    // is the divisor.
    double t = (x - e0) / (e1 - e0);
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

Rgba ramp(const std::vector<Rgba>& stops, double t) {
    t = std::clamp(t, 0.0, 1.0) * static_cast<double>(stops.size() - 1);
    // The cap keeps i + 1 in range at t = 1: six stops give 5.0, so i is 4 and the mix lands
    // wholly on stop 5. At least two stops are needed, or size() - 2 wraps round.
    const size_t i = std::min(static_cast<size_t>(t), stops.size() - 2);
    return mix(stops[i], stops[i + 1], static_cast<float>(t - static_cast<double>(i)));
}

namespace {
// Serves both drawing and measuring, so textWidth measures with the same font that textMask
// renders.
plat::Font fontFor(const TextStyle& st) {
    plat::Font f;
    f.name = st.face;
    f.height = st.px;
    f.style = static_cast<uint8_t>((st.bold ? plat::fsBold : 0) | (st.italic ? plat::fsItalic : 0));
    return f;
}
} // namespace

// Labels come from the game's own font renderer, so pictures and in-game text
// share their faces.
Mask textMask(int w, int h, const std::string& text, double x, double y, const TextStyle& st) {
    Mask m(w, h);
    const plat::TextMask tm = plat::FontCache::instance().render(fontFor(st), text);
    const int ox = static_cast<int>(std::lround(x)), oy = static_cast<int>(std::lround(y));
    for (int j = 0; j < tm.height; ++j)
        for (int i = 0; i < tm.width; ++i) {
            const int px = ox + i, py = oy + j;
            if (px < 0 || py < 0 || px >= w || py >= h) continue;
            m.ref(px, py) = std::max(m.at(px, py), tm.alpha[static_cast<size_t>(j) * tm.width + i] / 255.0f);
        }
    return m;
}

int textWidth(const std::string& text, const TextStyle& st) {
    return plat::FontCache::instance().textWidth(fontFor(st), text);
}

void saveKeyed(Raster r, const std::string& path) {
    keySafe(r);
    writeBmp24(r, path);
}

void saveOpaque(const Raster& r, const std::string& path) {
    writeBmp24(r, path);
}

void saveJpeg(const Raster& r, const std::string& path) {
    writeJpeg(r, path, 92);
}

} // namespace datagen
