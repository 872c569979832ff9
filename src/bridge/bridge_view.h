#pragma once
// What the bridge's drawing routines share: the colours of the panel and its
// overlays, and the player's ship with its target as the panel reads them.
#include "app/form.h"
#include "platform/color.h"

namespace bridge {

namespace colour {
// $00BBGGRR, as the canvas takes them.
inline constexpr plat::Color kWhite = 0xFFFFFF, kBlack = 0x000000, kRed = 0x0000FF, kBlue = 0xFF0000,
                             kGrey = 0x808080, kYellow = 0x00FFFF, kGreen = 0x008000, kPurple = 0x800080,
                             kLightBlue = 0xFFA000, kHelmBlue = 0xFF8000, kMagenta = 0xA800A8,
                             kDarkRed = 0x0000A8, kDarkGreen = 0x00A800, kOrange = 0x4080FF,
                             kBrightGreen = 0x00EF00;
} // namespace colour

// The player's own ship is always ship 1.
inline battle::Tlod& player(TForm1& f) {
    return *f.battle.lode[1];
}

// The player's target, or nullptr when its number names no ship.
inline battle::Tlod* playertarget(TForm1& f) {
    const auto& b = f.battle;
    const int t = player(f).target;
    return t >= 1 && t <= b.pocetlodi ? b.lode[t].get() : nullptr;
}

} // namespace bridge
