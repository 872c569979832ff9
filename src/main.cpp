// The game: opens the window and runs the program in it until it ends.
#include "frontend/run_game.h"
#include "platform/files.h"
#include "platform/player_folder.h"
#include "platform/sdl_backend.h"

#include <cstdio>
#include <exception>

int main() {
    try {
        plat::SetProgramFolder(plat::ExecutableFolder());
        plat::SetPlayerFolder(plat::PlayerFolderFromEnvironment());
        plat::SdlBackend backend("Helix Reach : Iron Tide 2");
        return frontend::RunGame(backend);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Helix Reach: %s\n", e.what());
        return 1;
    }
}
