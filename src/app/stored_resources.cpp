// The sounds and panel pictures stored beside the program, loaded once at start.
#include "app/stored_resources.h"

#include "app/form.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/text_file.h"

namespace app {

void LoadStoredResources(TForm1& f) {
    f.DXWaveList1.loadFolder(plat::ProgramPath("resources/sounds"));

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
