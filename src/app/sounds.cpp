// The four volume forms of the game's sounds.
#include "app/sounds.h"

#include "app/form.h"
#include "platform/numbers.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {
// The battle's distance cap of a positional sound.
constexpr int kDistanceCap = 6000;

// Volume is set before play and stays on the shared list item, so a later playunchanged of the
// same name sounds at whatever level was used last.
void playat(TForm1& f, const std::string& name, int volume) {
    auto& item = f.DXWaveList1.find(name);
    item.setVolume(volume);
    item.play();
}
} // namespace

int sounddistanceterm(TForm1& f, double d, double divisor) {
    // Zoom multiplies before the single rounding: d 300 at zoom 2 with divisor 3 gives 200.
    return plat::Round(static_cast<long double>(d) * f.battle.zoom / divisor);
}

double distancetoplayer(TForm1& f, double x, double y) {
    // Ship 1 must exist, as the pointer is followed without a test.
    const auto& p = *f.battle.lode[1];
    return std::sqrt((x - p.x) * (x - p.x) + (y - p.y) * (y - p.y));
}

void playwithterm(TForm1& f, const std::string& name, int term) {
    if (f.battle.soundon != 1) return;
    // Battle state keeps the term of the last sound played this way; with sound off the old term
    // stays.
    f.battle.sounddistance = term;
    playat(f, name, -f.battle.soundattenuation - term);
}

void playpositional(TForm1& f, const std::string& name, double d) {
    if (f.battle.soundon != 1) return;
    playwithterm(f, name, std::min(sounddistanceterm(f, d), kDistanceCap));
}

void playexplosion(TForm1& f, const std::string& name, double d) {
    if (f.battle.soundon != 1) return;
    // Dividing before the cap lets explosions carry three times as far: at zoom 1, d 9000 gives a
    // term of 3000, where playpositional is already held at 6000.
    playwithterm(f, name, std::min(sounddistanceterm(f, d, 3.0), kDistanceCap));
}

void playplayercentred(TForm1& f, const std::string& name) {
    if (f.battle.soundon != 1) return;
    playat(f, name, -f.battle.soundattenuation);
}

void playinterface(TForm1& f, const std::string& name) {
    if (f.battle.soundon != 1) return;
    playat(f, name, 0);
}

void playinterfacealways(TForm1& f, const std::string& name) {
    playat(f, name, 0);
}

void playunchanged(TForm1& f, const std::string& name) {
    if (f.battle.soundon != 1) return;
    f.DXWaveList1.find(name).play();
}

void stopsound(TForm1& f, const std::string& name) {
    f.DXWaveList1.find(name).stop();
}

} // namespace app
