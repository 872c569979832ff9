// The 22 stored sounds: each resolves by the name the game plays it under,
// has a sensible length and level, never clips and starts and ends without a
// click; the tractor hum loops without a seam. Generation is deterministic.
#include "gen_sound.h"

#include "platform/files.h"
#include "platform/sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

const std::string kProgram = HX_TEST_PROGRAM_DIR;

struct SoundCase {
    const char* name;
    double minSeconds, maxSeconds;
};

const SoundCase kSounds[] = {
    {"photonsnd", 0.3, 1.2},       {"hitShield", 0.2, 1.0},
    {"HitArmour", 0.2, 1.2},       {"HitHull", 0.2, 1.2},
    {"pulse", 0.1, 0.6},           {"tractor", 1.0, 4.0},
    {"arcray", 1.1, 1.5},          {"vdisruptor", 1.1, 1.5},
    {"tdisruptor", 1.1, 1.5},      {"qbeam", 1.1, 1.5},
    {"Nbeam", 1.1, 1.5},           {"Hbeam", 1.1, 1.5},
    {"warpin", 1.7, 2.4},          {"warpout", 0.8, 1.3},
    {"exploze", 1.0, 2.0},         {"cloakengaged", 0.5, 1.6},
    {"cloakdisengaged", 0.5, 1.6}, {"beep", 0.03, 0.3},
    {"confirm", 0.1, 0.5},         {"back", 0.1, 0.5},
    {"notavailable", 0.1, 0.6},    {"SensorSweep", 0.5, 2.0},
};

TEST(GeneratedSounds, EveryGameSoundResolvesByNameAndLoops) {
    plat::RecordingAudio audio;
    plat::SoundList list(&audio);
    list.loadFolder(kProgram + "resources/sounds");
    EXPECT_EQ(list.count(), 22);
    for (const auto& c : kSounds) {
        SCOPED_TRACE(c.name);
        // The file name keeps the game's spelling, so the case-sensitive file
        // system finds it under the name the code plays.
        EXPECT_TRUE(std::filesystem::exists(kProgram + "resources/sounds/" + c.name + ".wav"));
        ASSERT_NO_THROW(list.find(c.name));
        EXPECT_EQ(list.find(c.name).looped(), std::string(c.name) == "tractor");
    }
}

TEST(GeneratedSounds, LengthsLevelsAndEndsAreClean) {
    for (const auto& c : kSounds) {
        SCOPED_TRACE(c.name);
        const plat::SoundData d = plat::LoadWav(kProgram + "resources/sounds/" + c.name + ".wav");
        ASSERT_FALSE(d.samples.empty());
        EXPECT_TRUE(d.sampleRate == 22050 || d.sampleRate == 44100);
        const double seconds = static_cast<double>(d.samples.size()) / d.sampleRate;
        EXPECT_GE(seconds, c.minSeconds);
        EXPECT_LE(seconds, c.maxSeconds);
        int peak = 0;
        for (int16_t s : d.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_LT(peak, 32000) << "clipping";
        EXPECT_GT(peak, 12000) << "too quiet to hear under the battle attenuation";
        if (std::string(c.name) == "tractor") {
            // The loop's wrap from the last sample to the first is no bigger a
            // step than the sound's own steps.
            int maxStep = 0;
            for (size_t i = 1; i < d.samples.size(); ++i)
                maxStep = std::max(maxStep, std::abs(d.samples[i] - d.samples[i - 1]));
            EXPECT_LE(std::abs(d.samples.front() - d.samples.back()), maxStep);
        } else {
            EXPECT_LE(std::abs(static_cast<int>(d.samples.front())), 64) << "click at the start";
            EXPECT_LE(std::abs(static_cast<int>(d.samples.back())), 64) << "click at the end";
        }
    }
}

TEST(GeneratedSounds, SynthesisIsDeterministic) {
    const auto a = datagen::synthesiseGameSounds(), b = datagen::synthesiseGameSounds();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(datagen::encodeWav(a[i].wave), datagen::encodeWav(b[i].wave));
}

// Running the generator again reproduces the program folder's data byte for
// byte (the loading pictures depend on the ship step and are left out).
TEST(GeneratedData, RegenerationGivesTheSameFiles) {
    const std::string tool = kProgram + "../bin/datagen";
    if (!std::filesystem::exists(tool)) GTEST_SKIP() << "no generator at " << tool;
    // A folder of its own: several builds may run this test at once.
    std::string tmpl = (std::filesystem::temp_directory_path() / "hx_gen_determinism_XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    const std::filesystem::path tmp = tmpl;
    const std::string cmd =
        tool + " " + tmp.string() + " effects interface menu panel mapobjects texts sounds";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    int compared = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(tmp)) {
        if (!e.is_regular_file()) continue;
        const auto rel = std::filesystem::relative(e.path(), tmp);
        auto read = [](const std::filesystem::path& p) {
            std::ifstream f(p, std::ios::binary);
            return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        };
        EXPECT_EQ(read(e.path()), read(std::filesystem::path(kProgram) / rel)) << rel;
        ++compared;
    }
    EXPECT_GT(compared, 200);
    // Player files are the player's own folder's; the build holds none.
    for (const char* d : {"data/profiles", "data/settings", "data/scenarios"})
        EXPECT_FALSE(std::filesystem::exists(tmp / d)) << d;
    std::error_code ec;
    std::filesystem::remove_all(tmp, ec);
}

} // namespace
