// Finding the game data from where the executable stands: beside it (the
// build tree), else in ../share/helixreach/ (an installation, wherever its
// prefix was moved), and a message naming both places when neither has it.
#include "platform/game_data_folder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

struct GameDataFolder : ::testing::Test {
    fs::path root;
    void SetUp() override {
        root = fs::temp_directory_path() / ("hx_data_lookup_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "prefix/bin");
    }
    void TearDown() override { fs::remove_all(root); }
    std::string bin() const { return (root / "prefix/bin").string() + "/"; }
    std::string share() const { return (root / "prefix/share/helixreach").string() + "/"; }
    static void lay(const fs::path& folder) {
        fs::create_directories(folder / "data/game");
        fs::create_directories(folder / "resources");
    }
};

TEST_F(GameDataFolder, PlacesAreBesideThenShareOfTheParent) {
    const auto places = plat::GameDataPlaces(bin());
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[0], bin());
    EXPECT_EQ(places[1], share());
    // Without the trailing separator, and through "..", the same places.
    EXPECT_EQ(plat::GameDataPlaces((root / "prefix/bin").string())[1], share());
    EXPECT_EQ(plat::GameDataPlaces((root / "prefix/other/../bin/").string())[1], share());
}

TEST_F(GameDataFolder, BesideWinsOverShareAndShareIsTheFallback) {
    EXPECT_EQ(plat::FindGameData(bin()), "");
    lay(share());
    EXPECT_EQ(plat::FindGameData(bin()), share());
    lay(bin());
    EXPECT_EQ(plat::FindGameData(bin()), bin());
}

// A folder that holds only part of the data, or a player's old files, is not
// the game data.
TEST_F(GameDataFolder, PartOfTheDataIsNotTheData) {
    fs::create_directories(share() + "data/game");
    fs::create_directories(bin() + "resources");
    fs::create_directories(bin() + "data/profiles");
    std::ofstream(share() + "resources") << "";
    EXPECT_FALSE(plat::HoldsGameData(share()));
    EXPECT_FALSE(plat::HoldsGameData(bin()));
    EXPECT_EQ(plat::FindGameData(bin()), "");
}

TEST_F(GameDataFolder, MissingMessageNamesBothPlaces) {
    const std::string m = plat::MissingGameDataMessage(bin());
    EXPECT_NE(m.find(bin()), std::string::npos) << m;
    EXPECT_NE(m.find(share()), std::string::npos) << m;
}

} // namespace
