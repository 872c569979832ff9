// The game: answers the command line, finds its data from where the program
// stands, opens the window and runs the program in it until it ends.
#include "frontend/run_game.h"
#include "platform/command_line.h"
#include "platform/files.h"
#include "platform/game_data_folder.h"
#include "platform/player_folder.h"
#include "platform/sdl_backend.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    const plat::CommandLine cl = plat::ParseCommandLine(argc, argv);
    if (const auto answered = plat::AnswerWithoutPlaying(cl, stdout, stderr)) return *answered;
    try {
        const std::string exe = plat::ExecutableFolder();
        const std::string data = plat::FindGameData(exe);
        if (data.empty()) {
            std::fprintf(stderr, "Helix Reach: %s\n", plat::MissingGameDataMessage(exe).c_str());
            return 1;
        }
        plat::SetProgramFolder(data);
        plat::SetPlayerFolder(plat::PlayerFolderFromEnvironment());
        plat::SdlBackend backend("Helix Reach : Iron Tide 2",
                                 cl.windowed ? plat::WindowMode::Window : plat::WindowMode::FullScreen);
        return frontend::RunGame(backend);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Helix Reach: %s\n", e.what());
        return 1;
    }
}
