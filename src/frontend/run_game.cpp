// Program run: creation, start and the idle loop.
#include "frontend/run_game.h"

#include "app/form.h"
#include "frontend/game_wiring.h"
#include "platform/display.h"

#include <cstdio>
#include <exception>
#include <memory>

namespace frontend {

namespace {
// Without a main window object only a bare surface is left to tell the
// player why the program stops.
void showstartfailure(plat::Backend& backend, const std::string& message) {
    std::fprintf(stderr, "Helix Reach: %s\n", message.c_str());
    std::fflush(stderr);
    try {
        plat::DrawSurface draw(backend);
        draw.setMode(1024, 768);
        auto& c = draw.canvas();
        c.font.name = "default", c.font.size = 12, c.font.height = 0, c.font.color = 0x0000FF;
        c.brush.color = 0;
        c.TextOut(40, 340, "Helix Reach cannot go on:");
        c.TextOut(40, 370, message);
        draw.flip();
        backend.sleepUnlessClosed(5000);
    } catch (const std::exception&) {
        // The display itself failed; standard error has the message.
    }
}
} // namespace

int RunGame(plat::Backend& backend) {
    std::unique_ptr<TForm1> form;
    try {
        form = std::make_unique<TForm1>(backend);
    } catch (const std::exception& e) {
        showstartfailure(backend, e.what());
        return 1;
    }
    wiregame(*form);
    form->app.guarded([&] { form->FormCreate(); });
    form->app.run();
    return form->app.exitCode();
}

} // namespace frontend
