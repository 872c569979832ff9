// The ship model's creation and the ship definition reader's line rules.
#include "battle_fixture.h"

#include "battle/ship_file.h"
#include "battle/ship_model.h"
#include "platform/errors.h"

#include <gtest/gtest.h>

using battle::Tlod;
using hxbattle::BattleFixture;
using hxbattle::ShipFile;

TEST(ShipModel, CreateZeroesEverythingButHeadingVisibilityAndPosition) {
    auto s = Tlod::Create(0, 255, 12.5, -3);
    EXPECT_EQ(s->uhel, 0);
    EXPECT_EQ(s->smer, 0);
    EXPECT_EQ(s->visibility, 255);
    EXPECT_EQ(s->x, 12.5);
    EXPECT_EQ(s->y, -3);
    EXPECT_EQ(s->impulsedamage, 0);
    EXPECT_EQ(s->launchers[4].tubedamage[12], 0);
    EXPECT_EQ(s->launchers[2].reloadtime[2][12][5], 0);
    EXPECT_EQ(s->beamstatus[20], 0);
    EXPECT_TRUE(s->name.empty());
    EXPECT_FALSE(s->alive()); // hull exactly 0 is destroyed
    s->uhel = static_cast<uint8_t>(s->uhel + 250 + 10);
    EXPECT_EQ(s->uhel, 4);
}

class ShipReader : public ::testing::Test {
protected:
    BattleFixture fx;
    Tlod read(const ShipFile& file, int counter = 1, int offset = 0) {
        fx.shipType(0, file);
        fx.f().battle.shipcounter = counter;
        fx.f().battle.nameoffset = offset;
        Tlod s;
        battle::nactilod(fx.f(), s, "ostari\\lyrix");
        return s;
    }
};

TEST_F(ShipReader, NameChoiceByCreationNumberAndOffset) {
    struct Case {
        int counter, offset;
        const char* name;
    };
    for (const Case c :
         {Case{3, 8, "Name2"}, Case{1, 0, "Name2"}, Case{9, 0, "Name10"}, Case{10, 0, "Name1"}}) {
        const Tlod s = read(ShipFile{}, c.counter, c.offset);
        EXPECT_EQ(s.name, c.name) << c.counter << " " << c.offset;
    }
}

TEST_F(ShipReader, FieldsAndSlotStartValues) {
    const Tlod s = read(ShipFile{}.set(16, "3").set(19, "0"));
    EXPECT_EQ(s.turnrate, 4);
    EXPECT_DOUBLE_EQ(s.acceleration, 0.25);
    EXPECT_EQ(s.pulsebanks[1].cannons, 2);
    EXPECT_EQ(s.pulsebanks[1].charged[1][3], 1);
    EXPECT_DOUBLE_EQ(s.pulsebanks[1].charge[1][1], 100);
    EXPECT_DOUBLE_EQ(s.pulsebanks[1].charge[2][1], 0); // gun 2 has no slots
    EXPECT_DOUBLE_EQ(s.pulsebanks[1].charge[1][4], 0);
    EXPECT_EQ(s.launchers[1].tubes, 1);
    EXPECT_EQ(s.beamcount, 2);
    EXPECT_DOUBLE_EQ(s.hull, 2000);
    EXPECT_EQ(s.race, 1);
    EXPECT_EQ(s.shipclass, "Cutter class FF");
}

TEST_F(ShipReader, FlagsNumbersAndLines) {
    // A flag line holding 2 clears the flag; a comment after a number is skipped.
    Tlod s = read(ShipFile{}.set(6, "2").set(2, "7 turn rate"));
    EXPECT_EQ(s.haspulse, 0);
    EXPECT_EQ(s.turnrate, 7);

    // An inserted empty line between two number lines changes nothing.
    ShipFile extra;
    extra.lines.insert(extra.lines.begin() + 100, "");
    s = read(extra);
    EXPECT_EQ(s.shipclass, "Cutter class FF");
    EXPECT_EQ(s.name, "Name2");
    EXPECT_DOUBLE_EQ(s.hull, 2000);

    // A number line left empty shifts every later value up by one line.
    // (The class line must then start with a number to be read as one.)
    ShipFile missing;
    missing.set(503, "").shipclass("12 Cutter");
    s = read(missing);
    EXPECT_EQ(s.sensorstrength, 12);
    EXPECT_EQ(s.shipclass, "Name1");
    EXPECT_EQ(s.name, "Name3");
}

TEST_F(ShipReader, CountsOutsideTheModelAreRefusedNamingFileAndLine) {
    struct Case {
        int line;
        const char* value;
    };
    for (const Case c : {Case{11, "13"}, Case{16, "6"}, Case{194, "13"}, Case{203, "6"}, Case{384, "21"},
                         Case{386, "27"}, Case{188, "3"}, Case{188, "0"}, Case{493, "7"}, Case{493, "0"},
                         Case{385, "0"}, Case{390, "-1"}, Case{488, "-0.5"}, Case{490, "10000001"}}) {
        try {
            read(ShipFile{}.set(c.line, c.value));
            ADD_FAILURE() << "line " << c.line << " accepted " << c.value;
        } catch (const plat::GameError& e) {
            const std::string m = e.what();
            EXPECT_NE(m.find("lyrix.dat"), std::string::npos) << m;
            EXPECT_NE(m.find("line " + std::to_string(c.line)), std::string::npos) << m;
        }
    }
    // Emitters beyond the count may hold any arc and strength.
    EXPECT_NO_THROW(read(ShipFile{}.set(386 + 5 * 4, "0").set(385 + 5 * 2, "0")));
}

TEST_F(ShipReader, MalformedMissingAndShortFiles) {
    EXPECT_THROW(read(ShipFile{}.set(3, "6x")), plat::GameError);
    Tlod s;
    EXPECT_THROW(battle::nactilod(fx.f(), s, "ostari\\nosuchship"), plat::GameError);
    EXPECT_DOUBLE_EQ(s.hull, 0);

    // A file that ends inside the defences is refused: its ship would start
    // as a wreck. One that lacks only its names loads, unnamed.
    ShipFile cut;
    cut.lines.resize(486);
    try {
        read(cut);
        ADD_FAILURE() << "a cut file was read";
    } catch (const plat::GameError& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("lyrix.dat ends early at line 486"), std::string::npos) << m;
    }
    ShipFile unnamed;
    unnamed.lines.resize(506);
    s = read(unnamed);
    EXPECT_DOUBLE_EQ(s.hull, 2000);
    EXPECT_EQ(s.shipclass, "Cutter class FF");
    EXPECT_TRUE(s.name.empty());
}
