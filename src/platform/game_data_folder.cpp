/*
 * Turns the executable's folder into two candidate places and takes the first that holds both data
 * folders; the search and the error message draw on the same list, so they agree on what was
 * searched.
 */
#include "platform/game_data_folder.h"

#include "platform/files.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace plat {

namespace {
std::string withslash(std::string f) {
    if (f.empty() || f.back() != '/') f += '/';
    return f;
}
} // namespace

std::vector<std::string> GameDataPlaces(const std::string& exeFolder) {
    const std::string here = withslash(exeFolder);
    // Named without "..", so that the message reads as a place.
    std::error_code ec;
    fs::path abs = fs::absolute(here, ec);
    if (ec) abs = here;
    // The trailing slash counts as an empty last name, so the first parent_path only strips it and
    // the second climbs: /opt/bin/ gives /opt/bin, then /opt.
    const fs::path up = abs.lexically_normal().parent_path().parent_path();
    return {here, withslash((up / "share" / "helixreach").string())};
}

bool HoldsGameData(const std::string& folder) {
    const std::string f = withslash(folder);
    return DirectoryExists(f + "data/game") && DirectoryExists(f + "resources");
}

std::string FindGameData(const std::string& exeFolder) {
    for (const std::string& place : GameDataPlaces(exeFolder))
        if (HoldsGameData(place)) return place;
    return "";
}

std::string MissingGameDataMessage(const std::string& exeFolder) {
    const std::vector<std::string> places = GameDataPlaces(exeFolder);
    return "the game data (the folders data/game and resources) is missing: neither " + places[0] +
           " nor " + places[1] + " holds it";
}

} // namespace plat
