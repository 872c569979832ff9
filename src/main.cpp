// The game: opens the window, creates the main window object and runs the
// idle loop until the program is told to end.
#include "app/form.h"
#include "frontend/game_wiring.h"
#include "platform/files.h"
#include "platform/sdl_backend.h"

#include <cstdio>
#include <exception>

int main() {
    try {
        plat::SetProgramFolder(plat::ExecutableFolder());
        plat::SdlBackend backend("Helix Reach : Iron Tide 2");
        TForm1 form(backend);
        frontend::wiregame(form);
        form.app.guarded([&] { form.FormCreate(); });
        form.app.run();
        return form.app.exitCode();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Helix Reach: %s\n", e.what());
        return 1;
    }
}
