#pragma once
// A logged-in player, "pilot" with 30000 prestige, standing on the set-up
// screen drawn from the build's generated menu pictures, for frame tests and
// frame dumps that look at the real pictures rather than stand-ins.
#include "app/user_files.h"
#include "frontend/setup_screen.h"
#include "support/test_game.h"

#include <cstdio>
#include <exception>

namespace hxtest {

// Enters the front end and hands the player the set-up screen. Ship t costs
// 1000 + priceStep * t. The front-end entry may stop at the ship thumbnails
// when the ship step did not run; plain stand-ins then take their places.
inline void enterGeneratedSetup(TForm1& f, int priceStep) {
    try {
        f.FormCreate();
    } catch (const std::exception& e) {
        std::printf("front-end entry stopped: %s\n", e.what());
    }
    while (f.ImageListPreviewShips.count() < 81) {
        plat::Surface s(70, 50);
        s.fill(plat::Rgb565(60, 60, 80));
        f.ImageListPreviewShips.add(std::move(s));
    }
    for (int t = 0; t <= 80; ++t) f.battle.pricecache[t] = 1000 + priceStep * t;
    f.UserEdit.text = "pilot";
    app::writePrestigeFile("pilot", 30000);
    app::writeSettingsFile("pilot", 1, 2);
    app::writeStatsFile("pilot", frontend::CareerStats{});
    auto& s = f.front;
    s.frontendscreen = 3;
    s.prestigetotal = s.prestigeavailable = 30000;
    s.prestigecheck = app::checkvalue(30000);
}

} // namespace hxtest
