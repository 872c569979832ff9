// Picture loading by list code and the loading picture.
#include "app/pictures.h"

#include "app/form.h"
#include "platform/files.h"
#include "platform/image_list.h"

#include <array>

namespace app {

void nactizesoub(TForm1& f, const std::string& path, int list) {
    auto& target = f.imageListByCode(list);
    // Decode first, so a bad file leaves the list as it was.
    plat::Surface picture = plat::LoadBmp(plat::ProgramPath(path + ".bmp"));
    target.add(std::move(picture));
}

std::string loadingstem(int n) {
    static const std::array<const char*, 19> stems = {
        "aliedfleet", "qadarifleet",   "farstation4",  "paragon", "fighters",    "fleet",   "suldakh",
        "hardhit",    "ghrell",        "ghrellblow",   "vashren", "freeholders", "quantum", "shipyard2",
        "shipyard",   "TovenRadiant2", "TovenRadiant", "gherast", "aurelian"};
    if (n < 0 || n >= static_cast<int>(stems.size())) return {};
    return stems[static_cast<size_t>(n)];
}

void nactiloading(TForm1& f, int n) {
    f.ImageListLoading.addEmpty();
    const std::string stem = loadingstem(n);
    if (stem.empty()) return;
    // Relative to the program folder like all other data, whatever the
    // current directory is.
    f.ImageListLoading[0].picture = plat::LoadJpeg(plat::ProgramPath("data\\loading\\" + stem + ".jpg"));
}

} // namespace app
