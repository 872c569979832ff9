// Data files found the same way whatever reads them: pictures, sounds and text
// files all take "\" or "/" and any letter case, and a folder standing where a
// file is expected is an input/output error, never an empty file.
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/image_list.h"
#include "platform/sound.h"
#include "platform/text_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

using namespace plat;
namespace fs = std::filesystem;

namespace {

class DataFileLookup : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("hx_data_lookup_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data/Game/Effects");
        old = ProgramFolder();
        SetProgramFolder(dir.string());
    }
    void TearDown() override {
        SetProgramFolder(old);
        fs::remove_all(dir);
    }
    void write(const fs::path& p, const std::string& bytes) {
        std::ofstream out(p, std::ios::binary);
        out << bytes;
    }
    fs::path dir;
    std::string old;
};

// A 2 x 1 bitmap of 24 bits: one white pixel, one black (transparent) pixel.
std::string tinyBmp() {
    std::string s = "BM";
    auto put = [&s](uint32_t v, int n) {
        for (int i = 0; i < n; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    put(14 + 40 + 8, 4), put(0, 4), put(14 + 40, 4);
    put(40, 4), put(2, 4), put(1, 4), put(1, 2), put(24, 2), put(0, 4), put(8, 4);
    put(0, 4), put(0, 4), put(0, 4), put(0, 4);
    s += std::string("\xFF\xFF\xFF\x00\x00\x00\x00\x00", 8);
    return s;
}

} // namespace

TEST_F(DataFileLookup, PicturesAreFoundCaseBlindWithEitherSeparator) {
    write(dir / "data/Game/Effects/Photon.bmp", tinyBmp());
    const std::string folder = dir.string() + "/";
    for (const std::string& rel :
         {std::string("data\\game\\effects\\photon.bmp"), std::string("DATA//GAME/effects\\PHOTON.bmp"),
          std::string("data/Game/Effects/Photon.bmp")}) {
        const Surface s = LoadPicture(folder + rel);
        ASSERT_EQ(s.width(), 2) << rel;
        EXPECT_EQ(s.get(0, 0), 0xFFFF) << rel;
        EXPECT_EQ(s.get(1, 0), 0) << rel;
        EXPECT_EQ(LoadBmp(folder + rel).width(), 2) << rel;
    }
}

TEST_F(DataFileLookup, AFolderWhereAFileIsExpectedIsAnInOutError) {
    // A folder named like a data file must not read as an empty file (which
    // would give a ship, profile or career of zeros without a word).
    fs::create_directories(dir / "data/Game/Effects/smoke.bmp");
    fs::create_directories(dir / "data/Game/Effects/beep.wav");
    fs::create_directories(dir / "data/Game/Effects/ship.dat");
    const std::string base = dir.string() + "/data/game/effects/";
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"ReadFile", [&] { ReadFile(base + "ship.dat"); }},
        {"TextReader", [&] { TextReader r(base + "ship.dat"); }},
        {"LoadBmp", [&] { LoadBmp(base + "smoke.bmp"); }},
        {"LoadPicture", [&] { LoadPicture(base + "smoke.bmp"); }},
        {"LoadWav", [&] { LoadWav(base + "beep.wav"); }},
    };
    for (const auto& [name, call] : cases) {
        try {
            call();
            ADD_FAILURE() << name << " read a folder as a file";
        } catch (const GameError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::InOut) << name;
        }
    }
}
