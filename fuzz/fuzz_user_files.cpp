// The files that hold the users: a profile (read, then asked for a password
// as the login does), the last-user file and the installation's creators
// file. The first byte picks the file; the rest is its content.
#include "fuzz_game.h"

#include "app/creator_accounts.h"
#include "frontend/profiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    auto& g = hxfuzz::game();
    TForm1& f = g.f();
    switch (data[0] % 3) {
    case 0:
        hxfuzz::put("data/profiles/fuzz.dat", data + 1, size - 1);
        try {
            const auto p = frontend::readprofile(f, "fuzz.dat");
            frontend::profileaccepts(p, "pilot");
        } catch (const plat::GameError&) {
        }
        break;
    case 1:
        hxfuzz::put("data/profiles/last.dt", data + 1, size - 1);
        try {
            frontend::readlastuser();
        } catch (const plat::GameError&) {
        }
        break;
    default:
        hxfuzz::put(app::kCreatorsFile, data + 1, size - 1);
        try {
            app::loadcreatoraccounts(f);
            app::creatorbyname(f, "PILOT");
        } catch (const plat::GameError&) {
        }
        break;
    }
    return 0;
}
