// The sound list: names, volumes kept between plays, copy limits, stop.
#include "platform/errors.h"
#include "platform/sound.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using plat::RecordingAudio;

// Builds a WAV file in memory, with samples given interleaved by channel. 16-bit values go out low
// byte first; 8-bit values are stored as given, so the caller passes them unsigned with 128 as
// silence. For two 16-bit channels align is 2 * 16 / 8 = 4 bytes a frame, and the byte rate is
// 22050 * 4 = 88200.
std::string wavBytes(int channels, int bits, const std::vector<int>& samples) {
    std::string data;
    for (int s : samples) {
        if (bits == 16) {
            data += static_cast<char>(s & 0xFF);
            data += static_cast<char>((s >> 8) & 0xFF);
        } else {
            data += static_cast<char>(s & 0xFF);
        }
    }
    auto u32 = [](uint32_t v) {
        std::string o;
        for (int i = 0; i < 4; ++i) o += static_cast<char>((v >> (8 * i)) & 0xFF);
        return o;
    };
    auto u16 = [](uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; };
    const uint16_t align = static_cast<uint16_t>(channels * bits / 8);
    std::string fmt = u16(1) + u16(static_cast<uint16_t>(channels)) + u32(22050) + u32(22050u * align) +
                      u16(align) + u16(static_cast<uint16_t>(bits));
    // The LIST chunk makes a reader walk past chunks it does not need before it finds the data.
    // Its size says 3, but a zero byte follows because RIFF chunks start at even offsets; a reader
    // that steps by the bare size lands one byte short of "data".
    std::string body = "WAVE" + std::string("fmt ") + u32(16) + fmt + "LIST" + u32(3) + "abc" +
                       std::string(1, '\0') + "data" + u32(static_cast<uint32_t>(data.size())) + data;
    return "RIFF" + u32(static_cast<uint32_t>(body.size())) + body;
}

class SoundFolder : public ::testing::Test {
protected:
    // The folder name carries the test's name, so tests of this fixture do not share files. The
    // files must be written before loadFolder runs, and the text file is there to be passed over.
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("hx_sound_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        for (const char* name : {"ArcRay.wav", "tractor.wav", "beep.wav"})
            std::ofstream(dir / name, std::ios::binary) << wavBytes(1, 16, {0, 1000, -1000});
        std::ofstream(dir / "readme.txt") << "not a sound";
        list.loadFolder(dir.string());
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
    RecordingAudio audio;
    // The list is given the address of audio, so audio has to stay declared above it: members are
    // built in order and destroyed in reverse.
    plat::SoundList list{&audio};
};

TEST_F(SoundFolder, LoadsEveryWavWithItsLoopAndCopySettings) {
    ASSERT_EQ(list.count(), 3);
    struct Case {
        const char* name;
        bool looped;
        int copies;
    } cases[] = {{"arcray", false, 3}, {"TRACTOR", true, 4}, {"Beep", false, 4}};
    // The names differ in case from the files, so each lookup also shows that find ignores case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::SoundItem& item = list.find(c.name);
        EXPECT_EQ(item.looped(), c.looped);
        EXPECT_EQ(item.maxPlayingCount(), c.copies);
    }
    EXPECT_EQ(list.find("arcray").name(), "ArcRay"); // the spelling of the file
}

// The second handle, found as "BEEP", must be the same item as beep: its -20000 shows up in the
// next beep.play(), clamped to -10000. The value 300 is clamped to 0 at the other end.
TEST_F(SoundFolder, VolumeIsKeptBetweenPlaysAndClamped) {
    plat::SoundItem& beep = list.find("beep");
    beep.setVolume(-1500);
    beep.play();
    beep.play();                         // no volume set: the last one holds
    list.find("BEEP").setVolume(-20000); // below the quietest step
    beep.play();
    beep.setVolume(300); // above full
    beep.play();
    const auto plays = audio.plays();
    ASSERT_EQ(plays.size(), 4u);
    EXPECT_EQ(plays[0].volume, -1500);
    EXPECT_EQ(plays[1].volume, -1500);
    EXPECT_EQ(plays[2].volume, -10000);
    EXPECT_EQ(plays[3].volume, 0);
    EXPECT_EQ(beep.volume(), 0);
    // The first logged operation is the volume change, so the volume reaches the audio back end
    // before the first play starts.
    EXPECT_EQ(audio.log.front().op, RecordingAudio::Op::SetVolume);
    EXPECT_EQ(audio.log.front().name, "beep");
}

TEST_F(SoundFolder, CopyLimitAndStopEndsAllCopies) {
    plat::SoundItem& arc = list.find("arcray");
    // Five plays against a limit of 3 leave three copies sounding, while the log still holds all
    // five plays.
    for (int i = 0; i < 5; ++i) arc.play();
    EXPECT_EQ(audio.copies("arcray"), 3); // the fourth and fifth restart the oldest
    EXPECT_EQ(audio.plays().size(), 5u);
    list.find("beep").play();
    arc.stop();
    EXPECT_EQ(audio.copies("arcray"), 0);
    EXPECT_FALSE(arc.playing());
    EXPECT_TRUE(list.find("beep").playing()); // other sounds go on
    EXPECT_EQ(audio.log.back().op, RecordingAudio::Op::Stop);
    list.stopAll();
    EXPECT_EQ(audio.copies("beep"), 0);
}

TEST_F(SoundFolder, MissingNameRaisesTheSoundError) {
    try {
        // find reports an unknown name by throwing, so reaching the next line is itself a failure.
        list.find("photonsnd");
        FAIL() << "no error";
    } catch (const plat::GameError& e) {
        EXPECT_EQ(e.kind(), plat::ErrorKind::SoundName);
        EXPECT_NE(std::string(e.what()).find("photonsnd"), std::string::npos);
    }
    // Only the whole name matches, not a part or an extension of a stored one.
    for (const char* near : {"bee", "beeps", ""}) EXPECT_THROW(list.find(near), plat::GameError) << near;
}

TEST_F(SoundFolder, WavReaderMixesStereoAndExpandsBytes) {
    // Each stereo frame becomes the mean of its two channels: (1000 + 3000) / 2 = 2000 and (-4000
    // + 0) / 2 = -2000.
    std::ofstream(dir / "st.wav", std::ios::binary) << wavBytes(2, 16, {1000, 3000, -4000, 0});
    // 8-bit samples are unsigned and become (v - 128) * 256: 128 gives 0, 255 gives 32512 and 0
    // gives -32768, the full 16-bit low end.
    std::ofstream(dir / "b8.wav", std::ios::binary) << wavBytes(1, 8, {128, 255, 0});
    const plat::SoundData st = plat::LoadWav((dir / "st.wav").string());
    EXPECT_EQ(st.sampleRate, 22050);
    EXPECT_EQ(st.samples, (std::vector<int16_t>{2000, -2000}));
    const plat::SoundData b8 = plat::LoadWav((dir / "b8.wav").string());
    EXPECT_EQ(b8.samples, (std::vector<int16_t>{0, 127 * 256, -128 * 256}));
}

TEST_F(SoundFolder, BrokenOrMissingWavIsAnInOutError) {
    std::string truncated = wavBytes(1, 16, {1, 2, 3, 4});
    // Four 16-bit samples make 8 data bytes. Cutting 3 leaves 5, while the headers still announce
    // the full length.
    truncated.resize(truncated.size() - 3);
    const std::pair<const char*, std::string> cases[] = {
        {"text.wav", "hello, this is no sound"}, {"cut.wav", truncated}, {"empty.wav", ""}};
    // A case that does not throw is recorded with ADD_FAILURE, which lets the loop go on to the
    // remaining cases.
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        std::ofstream(dir / name, std::ios::binary) << bytes;
        try {
            plat::LoadWav((dir / name).string());
            ADD_FAILURE() << "no error";
        } catch (const plat::GameError& e) {
            EXPECT_EQ(e.kind(), plat::ErrorKind::InOut);
        }
    }
    EXPECT_THROW(plat::LoadWav((dir / "none.wav").string()), plat::GameError);
}

} // namespace
