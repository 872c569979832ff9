#pragma once
// What the fuzz targets share: one game for the whole run over a temporary
// program folder (as the tests make it), and a way to put an input where a
// reader looks for its file.
#include "support/test_game.h"

#include "platform/errors.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace hxfuzz {

// The game of this fuzzing run, made on first use and freed at exit (before
// the program folder it restores goes away: atexit runs in reverse order).
inline hxtest::TestGame*& gameslot() {
    static hxtest::TestGame* g = nullptr;
    return g;
}
inline hxtest::TestGame& game(const hxtest::GameOptions& o = hxtest::bareOptions()) {
    if (!gameslot()) {
        gameslot() = new hxtest::TestGame(o);
        std::atexit([] {
            delete gameslot();
            gameslot() = nullptr;
        });
    }
    return *gameslot();
}

// Writes the input to a file below the game's program folder.
inline void put(const std::string& relative, const uint8_t* data, size_t size) {
    const auto p = game().root() / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

} // namespace hxfuzz
