// Ship prices, the sound convention and the picture helpers.
#include "battle_fixture.h"

#include "app/pictures.h"
#include "app/sounds.h"
#include "battle/ship_price.h"
#include "platform/errors.h"

#include <gtest/gtest.h>

using hxbattle::BattleFixture;
using hxbattle::ShipFile;
using Op = plat::RecordingAudio::Op;

TEST(ShipPrice, RoundsAtEveryStepAndCountsLines) {
    BattleFixture fx;
    ShipFile file;
    file.shields(1000.4, 1000.4, 1000.4, 1000.4).set(489, "3000.5").set(490, "2000.5");
    fx.shipType(0, file);
    EXPECT_EQ(battle::nactiprestige(fx.f(), 0), 9000); // 7000.5 and 9000.5 round to even

    // The price counts lines: an extra line above 485 shifts it.
    ShipFile shifted = file;
    // Every later value moves down one line while the reader keeps its positions. The 2000.5 slips
    // past the last line read and a 0 enters at the top, so 4000 + 3000.5 rounds to 7000.
    shifted.lines.insert(shifted.lines.begin() + 10, "5");
    // Written as type 1 because the price of type 0 is already kept and would come back as 9000.
    fx.shipType(1, shifted);
    EXPECT_EQ(battle::nactiprestige(fx.f(), 1), 7000); // 0 + four shields + the hull
}

TEST(ShipPrice, FixedPricesAndTheKeptPrice) {
    BattleFixture fx;
    const std::pair<int, int> fixed[] = {{21, 40},     {36, 40},      {49, 40},     {61, 40},
                                         {65, 250000}, {67, 2000000}, {73, 120000}, {74, 4000000}};
    // These types get the same default file that prices type 0 at 6200, so the expected numbers
    // show that the file's values are not used for them.
    for (auto [type, price] : fixed) {
        fx.shipType(type);
        EXPECT_EQ(battle::nactiprestige(fx.f(), type), price) << type;
    }
    fx.shipType(0);
    EXPECT_EQ(battle::nactiprestige(fx.f(), 0), 6200);
    // With the file gone, only a kept price can still answer; once the cache is cleared the next
    // call has to read again and throws.
    std::filesystem::remove(fx.dataPath("ostari/lyrix.dat"));
    EXPECT_EQ(battle::nactiprestige(fx.f(), 0), 6200); // read once, kept
    battle::clearpricecache(fx.f());
    EXPECT_THROW(battle::nactiprestige(fx.f(), 0), plat::GameError);
    EXPECT_THROW(battle::nactiprestige(fx.f(), 81), plat::GameError);
}

// A battle of one ship against one with sound on and a base attenuation of 1500, which the
// expected volumes build on. The log is cleared last, so sounds from the start of the battle are
// not counted.
class Sounds : public ::testing::Test {
protected:
    void SetUp() override {
        if (!BattleFixture::resources()) GTEST_SKIP() << "needs the generated sounds";
        fx.shipType(0);
        fx.shipType(1);
        fx.start({0}, {1});
        fx.f().battle.soundon = 1;
        fx.f().battle.soundattenuation = 1500;
        rec().clearLog();
    }
    plat::RecordingAudio& rec() { return fx.backend().recorder(); }
    // Searches from the newest entry back. The fallback 1 means that no volume was set, and it
    // cannot be mistaken for an expected volume, since those are 0 or below.
    int lastVolume() {
        for (auto it = rec().log.rbegin(); it != rec().log.rend(); ++it)
            if (it->op == Op::SetVolume) return it->volume;
        return 1;
    }
    BattleFixture fx;
};

TEST_F(Sounds, VolumeForms) {
    auto& f = fx.f();
    struct Case {
        const char* what;
        int zoom;
        std::function<void()> play;
        int volume;
    };
    // Distance is multiplied by zoom, divided by three for explosions, and capped at 6000: 4000 at
    // zoom 2 gives 8000, cut to 6000, and an explosion at 3000 gives 1000. The warp form has no
    // such cap, and the player-centred form ignores zoom.
    const Case cases[] = {
        {"positional near", 1, [&] { app::playpositional(f, "photonsnd", 1234.4); }, -1500 - 1234},
        {"positional capped", 2, [&] { app::playpositional(f, "photonsnd", 4000); }, -1500 - 6000},
        {"explosion", 1, [&] { app::playexplosion(f, "exploze", 3000); }, -1500 - 1000},
        {"explosion capped", 4, [&] { app::playexplosion(f, "exploze", 6000); }, -1500 - 6000},
        {"warp jump over the cap", 1, [&] { app::playwithterm(f, "warpin", 8000); }, -1500 - 8000},
        {"player-centred", 4, [&] { app::playplayercentred(f, "warpout"); }, -1500},
        {"interface", 1, [&] { app::playinterface(f, "beep"); }, 0},
    };
    for (const Case& c : cases) {
        f.battle.zoom = static_cast<uint8_t>(c.zoom);
        // Cleared for each case, so that one play is expected and an earlier volume cannot be
        // picked up.
        rec().clearLog();
        c.play();
        ASSERT_EQ(rec().plays().size(), 1u) << c.what;
        EXPECT_EQ(lastVolume(), c.volume) << c.what;
    }
    // Unchanged keeps the item's last volume: no volume is set.
    rec().clearLog();
    app::playunchanged(f, "beep");
    EXPECT_EQ(rec().plays().size(), 1u);
    EXPECT_EQ(lastVolume(), 1);
    EXPECT_THROW(app::playinterface(f, "nosuchsound"), plat::GameError);
}

TEST_F(Sounds, LevelZeroSilencesAllButTheLoginSounds) {
    auto& f = fx.f();
    f.battle.soundon = 0;
    app::playpositional(f, "photonsnd", 10);
    app::playexplosion(f, "exploze", 10);
    app::playplayercentred(f, "warpin");
    app::playinterface(f, "beep");
    app::playunchanged(f, "beep");
    EXPECT_TRUE(rec().plays().empty());
    // This form ignores soundon; the log was still empty, so the single play is its own.
    app::playinterfacealways(f, "beep");
    EXPECT_EQ(rec().plays().size(), 1u);
}

TEST(Pictures, ListCodesLoadingPicturesAndErrors) {
    BattleFixture fx;
    hxbattle::writeBmp(fx.dataPath("menu/thing.bmp"), 12, 7);
    // Mixed slashes, different case and a missing extension must still find menu/thing.bmp.
    app::nactizesoub(fx.f(), "data\\GAME\\menu/Thing", 3);
    ASSERT_EQ(fx.f().ImageListShips.count(), 1);
    EXPECT_EQ(fx.f().ImageListShips[0].width(), 12);
    EXPECT_TRUE(fx.f().ImageListShips[0].transparent);
    EXPECT_THROW(app::nactizesoub(fx.f(), "data\\game\\menu\\nothing", 3), plat::GameError);
    // The picture exists here, so it is the code 8 that is refused. Neither failed call may leave
    // an item behind, as the count below shows.
    EXPECT_THROW(app::nactizesoub(fx.f(), "data\\game\\menu\\thing", 8), plat::GameError);
    EXPECT_EQ(fx.f().ImageListShips.count(), 1);

    // Out of range: an empty item; the loading pictures are found from any
    // current directory.
    app::nactiloading(fx.f(), 19);
    EXPECT_EQ(fx.f().ImageListLoading.count(), 1);
    EXPECT_TRUE(fx.f().ImageListLoading[0].picture.empty());
    EXPECT_EQ(app::loadingstem(15), "TovenRadiant2");
    if (std::filesystem::exists(fx.game().path("data/loading/aliedfleet.jpg"))) {
        const auto cwd = std::filesystem::current_path();
        // The current directory belongs to the whole process, so it is restored below before other
        // tests run. The load uses EXPECT, not ASSERT, so a failure still reaches that line.
        std::filesystem::current_path("/");
        // Drops the empty item from index 19, so that item 0 is the picture loaded next.
        fx.f().ImageListLoading.clear();
        EXPECT_NO_THROW(app::nactiloading(fx.f(), 0));
        std::filesystem::current_path(cwd);
        EXPECT_FALSE(fx.f().ImageListLoading[0].picture.empty());
    }
}
