// The sounds and panel pictures stored beside the program, loaded once at start.
#include "app/stored_resources.h"

#include "app/form.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/text_file.h"

namespace app {

const std::array<const char*, 22> kStoredSounds = {
    "photonsnd", "hitShield",  "HitArmour",    "HitHull",      "pulse",           "tractor",
    "arcray",    "vdisruptor", "tdisruptor",   "qbeam",        "Nbeam",           "Hbeam",
    "warpin",    "warpout",    "exploze",      "cloakengaged", "cloakdisengaged", "beep",
    "confirm",   "back",       "notavailable", "SensorSweep"};

void LoadStoredResources(TForm1& f) {
    const std::string sounds = plat::ProgramPath("resources/sounds");
    f.DXWaveList1.loadFolder(sounds);
    // Every one is looked up by name in play; one missing would fail its
    // handler each time it sounds, a looped one every battle tick.
    for (const char* name : kStoredSounds) {
        try {
            f.DXWaveList1.find(name);
        } catch (const plat::GameError&) {
            throw plat::GameError(plat::ErrorKind::InOut,
                                  sounds + "/" + name + ".wav: the stored sound \"" + name + "\" is missing");
        }
    }

    const std::string list = plat::ProgramPath("resources/panel/panel.lst");
    plat::TextReader in(list);
    while (!in.eof()) {
        const std::string line = in.readLine();
        if (line.empty()) continue;
        const auto tab = line.find('\t');
        const std::string file = line.substr(0, tab);
        const std::string mode = tab == std::string::npos ? "keyed" : line.substr(tab + 1);
        auto& item = f.ImageListPanel.add(plat::LoadPicture(plat::ProgramPath("resources/panel/" + file)));
        item.transparent = mode != "opaque";
    }
    if (f.ImageListPanel.count() != 38)
        throw plat::GameError(plat::ErrorKind::InOut, list + ": expected 38 panel pictures, found " +
                                                          std::to_string(f.ImageListPanel.count()));
}

} // namespace app
