#pragma once
// Colours: the game writes $00BBGGRR values; the back buffer holds RGB565.
#include <cstdint>

namespace plat {

using Color = uint32_t; // $00BBGGRR

constexpr uint16_t ToRgb565(Color c) {
    const uint32_t r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
    return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}
constexpr uint16_t Rgb565(uint8_t r, uint8_t g, uint8_t b) {
    return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}
// Expands to 8 bits a channel with the low bits replicated.
constexpr Color FromRgb565(uint16_t p) {
    const uint32_t r5 = (p >> 11) & 31, g6 = (p >> 5) & 63, b5 = p & 31;
    const uint32_t r = (r5 << 3) | (r5 >> 2), g = (g6 << 2) | (g6 >> 4), b = (b5 << 3) | (b5 >> 2);
    return r | (g << 8) | (b << 16);
}
constexpr Color RGB(uint8_t r, uint8_t g, uint8_t b) {
    return static_cast<Color>(r) | (static_cast<Color>(g) << 8) | (static_cast<Color>(b) << 16);
}

// Blends src over dst with weight a32 out of 32 (0 keeps dst, 32 gives src),
// all three channels at once in one 32-bit word.
constexpr uint16_t Blend565(uint16_t dst, uint16_t src, uint32_t a32) {
    const uint32_t fg = (src | (static_cast<uint32_t>(src) << 16)) & 0x07E0F81Fu;
    const uint32_t bg = (dst | (static_cast<uint32_t>(dst) << 16)) & 0x07E0F81Fu;
    const uint32_t r = ((((fg - bg) * a32) >> 5) + bg) & 0x07E0F81Fu;
    return static_cast<uint16_t>((r >> 16) | r);
}
// Opacity 0..255 as a weight out of 32.
constexpr uint32_t Alpha32(int alpha) {
    return alpha <= 0 ? 0u : alpha >= 255 ? 32u : static_cast<uint32_t>((alpha * 32 + 127) / 255);
}

} // namespace plat
