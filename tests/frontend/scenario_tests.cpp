// Scenario files: save and load round trip, listing order, browsing, and
// files that are refused without touching the fleets on the screen.
#include "setup_fixture.h"

#include "frontend/browser.h"
#include "frontend/scenarios.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace {

using app::checkvalue;
using hxtest::SetupGame;
using V = std::vector<int>;
using S = std::vector<std::string>;

std::string num(int v) {
    return std::to_string(v);
}

// Saves under the name in Edit1, so a test sets that text, and places both fleets, before the
// click.
void clickSave(SetupGame& t) {
    t.click(800, 740);
}
// Steps to the following file in the list and loads it at once. The list must have been filled by
// listscenarios first; with an empty list the click does nothing.
void clickNext(SetupGame& t) {
    t.click(650, 740);
}
// Steps backwards and loads in the same way; from the first file it wraps round to the last.
void clickPrev(SetupGame& t) {
    t.click(450, 740);
}

// A scenario file with the given fleets and briefing, consistent check values.
std::string scenario(V own, V targets, V enemy, int cost, int rating, S briefing = {"#"}) {
    // The head is the total, the own count and the enemy count, all taken from the vectors, so
    // they agree unless a test edits the text afterwards.
    S l = {num(static_cast<int>(own.size() + enemy.size())), num(static_cast<int>(own.size())),
           num(static_cast<int>(enemy.size()))};
    // The comma keeps both pushes in the loop body: each own ship is a type line followed by its
    // target line. targets must be at least as long as own, as it is read with the same index.
    for (size_t i = 0; i < own.size(); ++i) l.push_back(num(own[i])), l.push_back(num(targets[i]));
    for (int e : enemy) l.push_back(num(e));
    // Cost and rating are each followed by their check value, because a figure whose check does
    // not match is loaded as 0.
    for (const std::string& s : {num(cost), num(checkvalue(cost)), num(rating), num(checkvalue(rating))})
        l.push_back(s);
    // The default briefing is the lone "#", the line a file needs to be accepted at all.
    for (auto& b : briefing) l.push_back(b);
    return SetupGame::lines(l);
}

// Collects one side's ship types in fleet order. Side 1 is the own fleet and side 2 the enemy;
// slots count from 1, so slot 0 is left out.
V types(SetupGame& t, int side) {
    V v;
    for (int i = 1; i <= t.f.front.fleetcount[side]; ++i) v.push_back(t.f.front.fleettypes[side][i]);
    return v;
}

TEST(Scenarios, SaveWritesTheFleetPartAndLoadsItAgain) {
    SetupGame t;
    t.place(3, 1);
    t.place(7, 1);
    t.place(29, 2);
    // Only the first ship gets a target. The second stays at 0, which is saved as a valid "no
    // target" and read back as 0.
    t.f.front.fleettargets[1] = 1;
    t.f.Edit1.text = "b1";
    // a0 and c9 stand on either side of b1, so the new file must come second in the sorted list;
    // adding it at the end would give index 3.
    t.write("data/scenarios/a0.dat", scenario({1}, {1}, {2}, 1010, 1020));
    t.write("data/scenarios/c9.dat", scenario({1}, {1}, {2}, 1010, 1020));
    frontend::listscenarios(t.f);
    // Takes the sounds of the placing, so that the exact comparison at the end sees those of the
    // save alone.
    t.sounds();
    clickSave(t);
    // 3 ships in all, 2 own and 1 enemy; type 3 aims at enemy 1, type 7 at nothing, then enemy
    // type 29. The cost is 1030 + 1070 = 2100 and the enemy rating is 1290.
    EXPECT_EQ(t.read("data/scenarios/b1.dat"),
              SetupGame::lines({"3", "2", "1", "3", "1", "7", "0", "29", "2100", num(checkvalue(2100)),
                                "1290", num(checkvalue(1290)), "#"}));
    EXPECT_EQ(t.f.front.scenariocount, 3);
    EXPECT_EQ(t.f.front.scenariofiles[2], "b1.dat");
    EXPECT_EQ(t.f.front.scenarioindex, 2);
    EXPECT_EQ(t.f.front.scenarioname, "b1.dat");
    EXPECT_EQ(t.f.front.prestigeavailable, 12000 - 2100);
    EXPECT_EQ(t.f.front.enemyfleetrating, 1290);
    EXPECT_EQ(types(t, 1), (V{3, 7}));
    EXPECT_EQ(t.targets(), (V{1, 0}));
    EXPECT_EQ(types(t, 2), V{29});
    EXPECT_EQ(t.f.front.infolinecount, 1); // the panel holds only the unseen "#"
    EXPECT_EQ(t.sounds(), S{"confirm"});
}

// Every file below the game's data folders that a save may touch, by path.
std::map<std::string, std::string> savedfiles(SetupGame& t) {
    std::map<std::string, std::string> out;
    for (const std::string d : {"data/settings", "data/scenarios"}) {
        // directory_iterator throws on a folder that does not exist, so one not yet made counts as
        // holding no files.
        if (!std::filesystem::exists(t.g.root() / d)) continue;
        for (const auto& e : std::filesystem::directory_iterator(t.g.root() / d)) {
            const std::string file = d + "/" + e.path().filename().string();
            out[file] = t.read(file);
        }
    }
    return out;
}

// A save leaves the set-up as it was, whatever the budget: after a lost battle
// it may be below 0, less than the refund of the fleet on the screen.
TEST(Scenarios, SaveKeepsTheFleetsOnTheScreenAndTheBudget) {
    // The fleet costs 2100. Refunding it and paying again would fail at -1, as -1 + 2100 = 2099 is
    // one short, and at -470; 0 is just enough and 250 leaves a margin.
    for (const int budget : {-470, -1, 0, 250}) {
        SetupGame t(12000);
        t.place(3, 1);
        t.place(7, 1);
        t.place(29, 2);
        t.place(4, 2);    // a station
        t.click(50, 443); // autotarget tool
        // This click falls inside the map area compared below. The targets expected after the
        // save, 1 and 2, come from the autotarget tool.
        t.click(300, 400);
        t.f.front.prestigeavailable = budget; // as a lost battle hands it back
        t.f.Edit1.text = "b1";
        // Runs a tick with the pointer away from the map. The same hover follows the save, so that
        // both pictures are taken under equal conditions.
        t.hover(5, 5);
        // A copy, not a reference: it has to keep the values from before the click, while now
        // below refers to the live state.
        const auto front = t.f.front;
        // Taken before the save, so that the later comparison also finds any extra, changed or
        // deleted file in either folder.
        const auto files = savedfiles(t);
        std::vector<uint16_t> map;
        for (int y = 284; y < 684; ++y)
            for (int x = 170; x < 500; ++x) map.push_back(t.pixel(x, y));
        t.sounds();

        clickSave(t);
        t.hover(5, 5);
        const auto& now = t.f.front;
        EXPECT_EQ(t.sounds(), S{"confirm"}) << budget;
        EXPECT_EQ(now.prestigeavailable, budget);
        EXPECT_EQ(now.ownfleetcost, 2100) << budget;
        // 1290 for type 29 and 1040 for the station make 2330.
        EXPECT_EQ(now.enemyfleetrating, 2330) << budget;
        EXPECT_EQ(types(t, 1), (V{3, 7})) << budget;
        EXPECT_EQ(t.targets(), (V{1, 2})) << budget;
        EXPECT_EQ(types(t, 2), (V{29, 4})) << budget;
        EXPECT_EQ(now.shipsplaced, front.shipsplaced);
        EXPECT_EQ(now.baseonmap, 1) << budget;
        EXPECT_EQ(now.targetsource, front.targetsource);
        EXPECT_EQ(now.loadedenemyrating, 2330);
        EXPECT_EQ(now.scenarioname, "b1.dat");
        EXPECT_EQ(now.scenarioindex, 1);
        EXPECT_EQ(now.infolinecount, 1); // the saved, empty briefing
        EXPECT_FALSE(frontend::isrefusaltext(now.infolines[1])) << now.infolines[1];
        std::vector<uint16_t> mapnow;
        for (int y = 284; y < 684; ++y)
            for (int x = 170; x < 500; ++x) mapnow.push_back(t.pixel(x, y));
        // Compared inside EXPECT_TRUE, so that a failure prints the message and not the contents
        // of two vectors of 132000 pixels.
        EXPECT_TRUE(mapnow == map) << "the map shows other ships, budget " << budget;

        // The files from before plus b1.dat and nothing else: a temporary file left behind or a
        // rewritten settings file would break the equality.
        auto expected = files;
        expected["data/scenarios/b1.dat"] =
            SetupGame::lines({"4", "2", "2", "3", "1", "7", "2", "29", "4", "2100", num(checkvalue(2100)),
                              "2330", num(checkvalue(2330)), "#"});
        EXPECT_EQ(savedfiles(t), expected) << budget;
    }
}

TEST(Scenarios, LoadTakesFleetsBriefingAndPriceAfterRefundingTheScreen) {
    SetupGame t(10000);
    t.place(3, 1); // 1030 on the screen, refunded by the load
    t.write("data/scenarios/m1.dat", scenario({4, 5}, {2, 1}, {7, 8}, 6000, 2345,
                                              {"Briefing one", "", "Briefing three", "#", "advanced", "$"}));
    frontend::listscenarios(t.f);
    clickNext(t);
    EXPECT_EQ(t.f.front.scenarioname, "m1.dat");
    EXPECT_EQ(types(t, 1), (V{4, 5}));
    EXPECT_EQ(t.targets(), (V{2, 1}));
    EXPECT_EQ(types(t, 2), (V{7, 8}));
    EXPECT_EQ(t.f.front.baseonmap, 1);
    // 10000 - 1030 for the placed ship, + 1030 refund, - 6000 gives 4000. The price is the figure
    // stored in the file.
    EXPECT_EQ(t.f.front.prestigeavailable, 10000 - 6000);
    EXPECT_EQ(t.f.front.ownfleetcost, 6000);
    EXPECT_EQ(t.f.front.enemyfleetrating, 2345);
    EXPECT_EQ(t.f.front.infolines[1], "Briefing one");
    // The empty second line keeps its place, so the third briefing line stays at index 3.
    EXPECT_EQ(t.f.front.infolines[3], "Briefing three");
    EXPECT_EQ(t.f.front.infolines[4], "#");
    // Display ends with the "#": the advanced section after it is in the file but does not reach
    // the panel.
    EXPECT_EQ(t.f.front.infolines[5], "");
    EXPECT_EQ(t.f.front.infolinecount, 4);
    // The loaded station blocks another one.
    t.place(19, 2);
    EXPECT_EQ(t.f.front.infolines[1], frontend::kNoMoreStations);
    // The attempt clears the scenario name even though the station was refused.
    EXPECT_EQ(t.f.front.scenarioname, "");
}

TEST(Scenarios, WrongCheckValuesMakeTheFiguresZero) {
    SetupGame t(10000);
    // Both check values, 12345 for 5000 and 1 for 800, are wrong. The file is still accepted and
    // its fleets are loaded; only the figures fall to 0.
    t.write("data/scenarios/h.dat",
            SetupGame::lines({"2", "1", "1", "3", "1", "7", "5000", "12345", "800", "1", "#"}));
    frontend::listscenarios(t.f);
    clickNext(t);
    EXPECT_EQ(types(t, 1), V{3});
    EXPECT_EQ(t.f.front.prestigeavailable, 10000); // loaded free of charge
    EXPECT_EQ(t.f.front.ownfleetcost, 0);
    EXPECT_EQ(t.f.front.enemyfleetrating, 0);
}

TEST(Scenarios, TooExpensiveScenarioLeavesEmptyFleetsAndTwoRedLines) {
    SetupGame t(5000);
    t.place(3, 1);
    t.write("data/scenarios/big.dat", scenario({3}, {1}, {7}, 9000, 100));
    frontend::listscenarios(t.f);
    t.sounds();
    clickNext(t);
    // The fleet on the screen is gone although the load failed, unlike with a broken file, because
    // the refund comes before the price is tested: 3970 + 1030 = 5000, which is below 9000.
    EXPECT_EQ(t.f.front.shipsplaced, 0);
    EXPECT_EQ(t.f.front.fleetcount[1] + t.f.front.fleetcount[2], 0);
    EXPECT_EQ(t.f.front.prestigeavailable, 5000); // with the refund
    EXPECT_EQ(t.f.front.enemyfleetrating, 0);
    EXPECT_EQ(t.f.front.ownfleetcost, 0);
    EXPECT_EQ(t.f.front.infolines[1], frontend::kTooLittleForBattle);
    EXPECT_EQ(t.f.front.infolines[2], "Požadovaná prestiž : 9000");
    EXPECT_TRUE(frontend::isrefusaltext(t.f.front.infolines[1]));
    // The button itself sounds "confirm" first; the refusal follows.
    EXPECT_EQ(t.sounds(), (S{"confirm", "notavailable"}));
}

TEST(Scenarios, BrokenFilesAreRefusedAndChangeNothing) {
    const std::string ok = scenario({3}, {1}, {7}, 100, 100);
    struct Case {
        const char* what;
        std::string content;
        std::string why = {}; // panel line 3, when the case names it
    };
    // Most cases break one rule. In "negative count" the total still agrees, 0 = -1 + 1, so the
    // sign itself must be refused. "too many in all" has 6 + 5 = 11 ships. "two stations" puts one
    // on each side, as the limit of one covers both fleets. Line numbers in the messages count
    // from 1.
    const std::vector<Case> cases = {
        {"empty file", ""},
        {"no # line",
         SetupGame::lines({"2", "1", "1", "3", "1", "7", "100", num(checkvalue(100)), "1", "1"})},
        {"too many on a side",
         scenario({1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {2}, 1, 1)},
        {"too many in all", scenario({1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}, {2, 2, 2, 2, 2}, 1, 1)},
        {"count not the sum", "3" + ok.substr(1)},
        {"negative count", SetupGame::lines({"0", "-1", "1", "7", "1", "1", "1", "1", "#"})},
        {"type above 80", scenario({81}, {1}, {7}, 100, 100)},
        {"negative type", scenario({3}, {1}, {-1}, 100, 100)},
        {"target past the enemy fleet", scenario({3}, {2}, {7}, 100, 100)},
        {"two stations", scenario({4}, {1}, {19}, 100, 100)},
        {"not a number", SetupGame::lines({"2", "1", "1", "3x", "1", "7", "1", "1", "1", "1", "#"}),
         "neplatné číslo na řádku 4"},
        {"a long bad number", SetupGame::lines({"2", "1", "1", "3", "1", "7", std::string(5000, '1') + "x"}),
         "neplatné číslo na řádku 7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetupGame t;
        t.place(3, 1);
        t.place(7, 2);
        t.f.front.fleettargets[1] = 1;
        t.write("data/scenarios/bad.dat", c.content);
        frontend::listscenarios(t.f);
        // Even the empty file is listed. Without an entry the click would do nothing, and the
        // checks for unchanged fleets would prove nothing.
        ASSERT_EQ(t.f.front.scenariocount, 1);
        t.sounds();
        clickNext(t);
        EXPECT_EQ(types(t, 1), V{3});
        EXPECT_EQ(types(t, 2), V{7});
        EXPECT_EQ(t.targets(), V{1});
        // Only the own ship is paid for; the enemy ship of type 7 shows up as the rating 1070
        // instead.
        EXPECT_EQ(t.f.front.prestigeavailable, 12000 - 1030);
        EXPECT_EQ(t.f.front.enemyfleetrating, 1070);
        EXPECT_EQ(t.f.front.scenarioname, "");
        EXPECT_EQ(t.f.front.infolines[1], frontend::kScenarioRejected);
        EXPECT_EQ(t.f.front.infolines[2], "bad.dat");
        if (!c.why.empty()) {
            EXPECT_EQ(t.f.front.infolines[3], c.why);
        }
        EXPECT_EQ(t.sounds(), (S{"confirm", "notavailable"}));
    }
}

// A save that cannot be written: no "confirm", the loaded scenario's name
// stays (a Start still applies its advanced section), the red lines say why,
// and no file is touched.
TEST(Scenarios, FailedSaveChangesNothingAndSaysWhy) {
    SetupGame t;
    t.write("data/scenarios/a0.dat", scenario({3}, {1}, {7}, 1030, 1070));
    t.write("data/scenarios/b1.dat", scenario({1}, {1}, {2}, 1010, 1020));
    frontend::listscenarios(t.f);
    clickNext(t); // a0.dat loaded
    ASSERT_EQ(t.f.front.scenarioname, "a0.dat");
    t.f.Edit1.text = "b1";
    const std::string old = t.read("data/scenarios/b1.dat");
    t.sounds();
    // Makes the write fail while b1.dat already exists, so the test also shows that the old
    // content survives.
    plat::InjectWriteFailure(1);
    clickSave(t);
    // Switched off straight after the click, as the setting does not belong to t and would carry
    // over into later writes.
    plat::InjectWriteFailure(0);
    EXPECT_EQ(t.sounds(), S{"notavailable"});
    EXPECT_EQ(t.f.front.scenarioname, "a0.dat");
    EXPECT_EQ(t.f.front.scenarioindex, 1);
    EXPECT_EQ(t.read("data/scenarios/b1.dat"), old);
    EXPECT_EQ(types(t, 1), V{3});
    EXPECT_EQ(types(t, 2), V{7});
    EXPECT_EQ(t.f.front.prestigeavailable, 12000 - 1030);
    EXPECT_EQ(t.f.front.enemyfleetrating, 1070);
    EXPECT_EQ(t.f.front.infolines[1], frontend::kScenarioNotSaved);
    // The reason may be spread over several panel lines, so they are joined with spaces before the
    // search.
    std::string panel;
    for (int i = 2; i <= t.f.front.infolinecount; ++i) panel += t.f.front.infolines[i] + " ";
    EXPECT_NE(panel.find("No space left on device"), std::string::npos) << panel;
    // Still just a0.dat and b1.dat: the failed write leaves no partial file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(t.g.root() / "data/scenarios"), {}), 2);
    // The red text holds at the next tick, which draws it.
    t.hover(5, 5);
    EXPECT_TRUE(frontend::isrefusaltext(t.f.front.infolines[1]));
}

TEST(Scenarios, AFileGoneSinceTheListingIsRefused) {
    SetupGame t;
    t.write("data/scenarios/gone.dat", scenario({3}, {1}, {7}, 100, 100));
    frontend::listscenarios(t.f);
    // Removed after the listing, so the list still names the file and the load itself has to cope
    // with its absence.
    std::filesystem::remove(t.g.root() / "data/scenarios/gone.dat");
    clickNext(t);
    EXPECT_EQ(t.f.front.infolines[1], frontend::kScenarioRejected);
    EXPECT_EQ(t.f.front.shipsplaced, 0);
}

TEST(Scenarios, ListingIsSortedWithoutRegardToCaseAndSkipsLargeFiles) {
    SetupGame t;
    t.write("data/scenarios/beta.dat", "#\r\n");
    t.write("data/scenarios/Alfa.dat", "#\r\n");
    t.write("data/scenarios/Gamma.DAT", "#\r\n");
    // The size limit is exact: 10001 bytes is left out, 10000 is listed. Content plays no part, as
    // neither the digits nor a bare "#" form a loadable scenario.
    t.write("data/scenarios/huge.dat", std::string(10001, '1'));
    t.write("data/scenarios/edge.dat", std::string(10000, '1'));
    t.write("data/scenarios/notes.txt", "#\r\n");
    // A folder is skipped even when its name ends in .dat.
    std::filesystem::create_directories(t.g.root() / "data/scenarios/folder.dat");
    frontend::listscenarios(t.f);
    S names;
    for (int i = 1; i <= t.f.front.scenariocount; ++i) names.push_back(t.f.front.scenariofiles[i]);
    // Sorting by bytes would put "Gamma.DAT" before "beta.dat". The extension is matched without
    // regard to case too.
    EXPECT_EQ(names, (S{"Alfa.dat", "beta.dat", "edge.dat", "Gamma.DAT"}));
}

TEST(Scenarios, PreviousAndNextWrapAround) {
    struct Case {
        int start;
        bool next;
        int expected;
    };
    // Index 0 means nothing chosen yet: next then goes to 1 and previous to 3, the last file.
    for (const Case& c : {Case{3, true, 1}, Case{1, false, 3}, Case{0, true, 1}, Case{0, false, 3},
                          Case{2, true, 3}, Case{2, false, 1}}) {
        SetupGame t;
        for (const char* n : {"a", "b", "c"})
            t.write(std::string("data/scenarios/") + n + ".dat", scenario({3}, {1}, {7}, 1, 1));
        frontend::listscenarios(t.f);
        // Set after the listing and directly, so that each case starts from its own index without
        // a load before it.
        t.f.front.scenarioindex = c.start;
        c.next ? clickNext(t) : clickPrev(t);
        EXPECT_EQ(t.f.front.scenarioindex, c.expected) << c.start << (c.next ? " next" : " previous");
        EXPECT_EQ(t.f.front.scenarioname, t.f.front.scenariofiles[c.expected]);
    }
}

TEST(Scenarios, EmptyListMakesPreviousNextAndLoadDoNothing) {
    SetupGame t;
    t.place(3, 1);
    t.sounds();
    clickNext(t);
    clickPrev(t);
    EXPECT_EQ(t.f.front.scenarioindex, 0);
    EXPECT_EQ(t.f.front.fleetcount[1], 1);
    EXPECT_EQ(t.f.front.prestigeavailable, 12000 - 1030);
    // Not even the "confirm" of the button is heard when there is nothing to step to.
    EXPECT_TRUE(t.sounds().empty());
}

TEST(Scenarios, SaveNamesThatAreNotPlainFileNamesAreRefused) {
    for (const char* name : {"", "a/b", "a\\b", "c:", "x*", "x?", "a|b", "<a>", "a\"b", "tab\tx"}) {
        SCOPED_TRACE(name);
        SetupGame t;
        // Both fleets are present, so the name is the only thing that can stop the save.
        t.place(3, 1);
        t.place(7, 2);
        t.f.Edit1.text = name;
        t.sounds();
        clickSave(t);
        EXPECT_EQ(t.f.front.scenariocount, 0);
        EXPECT_TRUE(t.sounds().empty());
        // is_empty throws if the folder is missing, so this relies on the set-up having created
        // it.
        EXPECT_TRUE(std::filesystem::is_empty(t.g.root() / "data/scenarios"));
    }
}

TEST(Scenarios, LongSaveNameIsListedWholeAndLoadsAgain) {
    SetupGame t;
    t.place(3, 1);
    t.place(7, 2);
    t.f.front.fleettargets[1] = 1;
    // The box is left at its initial text, from which the file names below are built: 17
    // characters, 21 with ".dat".
    ASSERT_EQ(t.f.Edit1.text, "Zadej nazev bitvy");
    clickSave(t);
    EXPECT_EQ(t.f.front.scenariofiles[1], "Zadej nazev bitvy.dat");
    EXPECT_EQ(t.f.front.scenarioname, "Zadej nazev bitvy.dat");
    EXPECT_EQ(t.f.front.prestigeavailable, 12000 - 1030);
    EXPECT_EQ(types(t, 1), V{3});
}

TEST(Scenarios, SaveNeverReplacesAFileThatIsNotAScenario) {
    SetupGame t;
    t.place(3, 1);
    t.place(7, 2);
    t.write("data/scenarios/notes.dat", "my own notes\r\n");
    t.f.Edit1.text = "notes";
    clickSave(t);
    EXPECT_EQ(t.read("data/scenarios/notes.dat"), "my own notes\r\n");
    // An existing scenario may be replaced.
    t.write("data/scenarios/old.dat", scenario({3}, {1}, {7}, 1, 1));
    t.f.Edit1.text = "old";
    clickSave(t);
    // Nothing loaded old.dat before, so its name here can only come from the save having gone
    // through.
    EXPECT_EQ(t.f.front.scenarioname, "old.dat");
    EXPECT_EQ(t.read("data/scenarios/old.dat").substr(0, 3), "2\r\n");
}

TEST(Scenarios, SaveNeedsBothFleetsAndRoomInTheList) {
    SetupGame t;
    t.place(3, 1);
    t.f.Edit1.text = "solo";
    // No enemy ship yet, so nothing may be written.
    clickSave(t);
    EXPECT_FALSE(std::filesystem::exists(t.g.root() / "data/scenarios/solo.dat"));
    t.place(7, 2);
    for (int i = 0; i < 50; ++i) t.write("data/scenarios/s" + num(i) + ".dat", "#\r\n");
    frontend::listscenarios(t.f);
    EXPECT_EQ(t.f.front.scenariocount, 50);
    // Both fleets now stand, so what refuses this save is the list, full at 50 entries.
    clickSave(t);
    EXPECT_FALSE(std::filesystem::exists(t.g.root() / "data/scenarios/solo.dat"));
}

} // namespace
