// Map objects: placement, pictures and drawing.
#include "battle/map_objects.h"

#include "app/form.h"
#include "platform/files.h"
#include "platform/image_list.h"
#include "platform/numbers.h"

#include <array>
#include <cmath>

namespace battle {

namespace {
constexpr std::array<const char*, 21> kStems = {
    "yellownebula", "rednebula", "greennebula", "bluenebula", "purplenebula", "planet6",  "planet1",
    "planet2",      "planet3",   "moon1",       "moon2",      "planet4",      "planet5",  "planet7",
    "planet8",      "planet9",   "planet10",    "moon3",      "redsun",       "whitesun", "yellowsun"};
// Where an absent kind stands: far enough never to crowd a real one.
constexpr double kAbsent = 50000.0;
} // namespace

void nactimlhoviny(TForm1& f) {
    auto& b = f.battle;
    b.mapobjectcount = 0;
    for (int k = 1; k <= 21; ++k) {
        b.mapobjectpresent[k] = 0;
        b.mapobjectx[k] = kAbsent;
        b.mapobjecty[k] = kAbsent;
    }
    b.mapobjectcount = static_cast<uint8_t>(f.Random(6));
    for (int n = 1; n <= b.mapobjectcount; ++n) {
        int k = f.Random(21) + 1;
        while (b.mapobjectpresent[k] == 1) k = k == 21 ? 1 : k + 1;
        b.mapobjectpresent[k] = 1;
        b.mapobjectorder[n] = static_cast<uint8_t>(k);
        // Placed around the screen's top-left corner, at least 2000 pixels
        // from every other object.
        bool crowded = true;
        while (crowded) {
            b.mapobjectx[k] = f.Random(7000) - 3500;
            b.mapobjecty[k] = f.Random(7000) - 3500;
            crowded = false;
            for (int j = 1; j <= 21; ++j) {
                const double d =
                    std::hypot(b.mapobjectx[k] - b.mapobjectx[j], b.mapobjecty[k] - b.mapobjecty[j]);
                if (d > 0 && d < 2000) crowded = true;
            }
        }
    }
    for (int i = 1; i <= b.mapobjectcount; ++i)
        for (int j = i + 1; j <= b.mapobjectcount; ++j)
            if (b.mapobjectorder[j] < b.mapobjectorder[i])
                std::swap(b.mapobjectorder[i], b.mapobjectorder[j]);
    b.mapobjectpictures = 0;
    for (int k = 1; k <= 21; ++k) {
        if (b.mapobjectpresent[k] != 1) continue;
        const std::string stem = std::string("data\\game\\mapobjects\\") + kStems[static_cast<size_t>(k - 1)];
        // Relative to the program folder like all other data.
        // Counted one by one, so a failed load leaves a count that frees
        // exactly what was loaded.
        for (const char* suffix : {"", "2", "3"}) {
            f.ImageListNebulae.add(plat::LoadJpeg(plat::ProgramPath(stem + suffix + ".jpg")));
            ++b.mapobjectpictures;
        }
    }
}

void smazmlhoviny(TForm1& f) {
    for (int i = 0; i < f.battle.mapobjectpictures && f.ImageListNebulae.count() > 0; ++i)
        f.ImageListNebulae.remove(0);
}

void vykreslimlhoviny(TForm1& f) {
    auto& b = f.battle;
    if (f.front.effectslevel == 0) return;
    const int z = b.zoom == 4 ? 2 : b.zoom == 2 ? 1 : 0;
    for (int n = 1; 3 * n <= b.mapobjectpictures && n <= 5; ++n) {
        const auto& pic = f.ImageListNebulae[3 * (n - 1) + z];
        const int kind = b.mapobjectorder[n];
        pic.Draw(f.Draw.surface(), plat::Round(b.mapobjectx[kind] - pic.width() / 2.0),
                 plat::Round(b.mapobjecty[kind] - pic.height() / 2.0), 0);
    }
}

} // namespace battle
