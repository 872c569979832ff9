// The login screen: every way an attempt can end, with the files it writes
// and the sounds it plays, and the profile and last-user files.
#include "app/form.h"
#include "app/creator_accounts.h"
#include "frontend/login_screen.h"
#include "app/passwords.h"
#include "frontend/profiles.h"
#include "app/user_files.h"
#include "support/test_game.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;

// The creator account every test installation carries.
const std::string& creatorHash() {
    static const std::string h = frontend::hashpassword("forge");
    return h;
}

class LoginFixture {
public:
    LoginFixture() { put("creators.cfg", "Architect\t" + creatorHash() + "\r\n"); }
    // Brings the game up to the login screen.
    void start() {
        f().FormCreate();
        f().front.frontendscreen = 2;
        game.backend().recorder().clearLog();
    }
    TForm1& f() { return game.f(); }
    void put(const std::string& rel, const std::string& bytes) {
        fs::create_directories(fs::path(game.path(rel)).parent_path());
        std::ofstream(game.path(rel), std::ios::binary) << bytes;
    }
    std::string get(const std::string& rel) {
        std::ifstream in(game.path(rel), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    bool has(const std::string& rel) { return fs::exists(game.path(rel)); }
    std::vector<std::string> sounds() {
        std::vector<std::string> out;
        for (const auto& e : game.backend().recorder().plays()) out.push_back(e.name);
        return out;
    }
    void attempt(const std::string& name, const std::string& password) {
        f().UserEdit.text = name;
        f().PasswordEdit.text = password;
        frontend::loginattempt(f());
    }
    // A profile with its per-user files, as an earlier run left it.
    void profile(const std::string& stem, const std::string& line2, int32_t prestige = 50000) {
        put("data/profiles/" + stem + ".dat", stem + "\r\n" + line2 + "\r\n");
        put("data/settings/" + stem + "prestige.dat", std::to_string(prestige) + "\r\n" +
                                                          std::to_string(frontend::checkvalue(prestige)) +
                                                          "\r\n7\r\n0\r\n");
        put("data/settings/" + stem + "settings.dat", "3\r\n1\r\n");
        put("data/settings/" + stem + "stats.dat", "0\r\n");
    }
    std::string perCharacter(const std::string& password) {
        std::string lines;
        for (unsigned char c : password) lines += std::to_string(frontend::encodepasswordchar(c)) + "\r\n";
        return lines.empty() ? lines : lines.substr(0, lines.size() - 2);
    }

    hxtest::TestGame game;
};

const std::vector<std::string> kGranted = {"beep", "beep", "confirm", "confirm"};
const std::vector<std::string> kDenied = {"beep", "beep", "notavailable"};
const std::vector<std::string> kFourSteps = {"beep", "beep", "beep", "confirm", "confirm"};
const std::vector<std::string> kRefused = {"notavailable"};
std::string thirteenZeros() {
    std::string s;
    for (int i = 0; i < 13; ++i) s += "0\r\n";
    return s;
}
const std::string kThirteenZeros = thirteenZeros();

struct LoginCase {
    const char* title;
    std::function<void(LoginFixture&)> setup;
    std::string name;
    std::string password;
    int screen; // front-end screen after the attempt
    std::vector<std::string> sounds;
    std::function<void(LoginFixture&)> check;
};

std::vector<LoginCase> loginCases() {
    auto none = [](LoginFixture&) {};
    return {
        {"new user without password", none, "alice", "", 3, kFourSteps,
         [](LoginFixture& t) {
             EXPECT_EQ(t.get("data/profiles/alice.dat"), "alice\r\n\r\n");
             EXPECT_EQ(t.get("data/profiles/last.dt"), "alice\r\n");
             EXPECT_EQ(t.get("data/settings/alicesettings.dat"), "1\r\n2\r\n");
             EXPECT_EQ(t.get("data/settings/aliceprestigetemp.dat"), "0\r\n0\r\n0\r\n0\r\n");
             EXPECT_EQ(t.get("data/settings/aliceprestige.dat"),
                       "12000\r\n" + std::to_string(frontend::checkvalue(12000)) + "\r\n0\r\n0\r\n");
             EXPECT_EQ(t.get("data/settings/alicestats.dat"), kThirteenZeros);
             EXPECT_EQ(t.f().front.prestigetotal, 12000);
             EXPECT_EQ(t.f().front.prestigeavailable, 12000);
             EXPECT_EQ(t.f().front.soundlevel, 1);
             EXPECT_EQ(t.f().front.effectslevel, 2);
             EXPECT_EQ(t.f().ImageListLogin.count(), 0);
         }},
        {"new user with password stores only a hash", none, "carol", "secret", 3, kFourSteps,
         [](LoginFixture& t) {
             const std::string p = t.get("data/profiles/carol.dat");
             EXPECT_EQ(p.rfind("carol\r\n$argon2id$", 0), 0u) << p;
             EXPECT_EQ(p.find("secret"), std::string::npos);
         }},
        {"existing with right password",
         [](LoginFixture& t) { t.profile("bob", frontend::hashpassword("pw")); }, "bob", "pw", 3, kGranted,
         [](LoginFixture& t) {
             EXPECT_EQ(t.get("data/profiles/last.dt"), "bob\r\n1\r\n"); // order 0 inverted
             EXPECT_EQ(t.f().front.prestigetotal, 50000);
             EXPECT_EQ(t.f().front.enemyfleetrating, 7);
             EXPECT_EQ(t.f().front.soundlevel, 3);
             EXPECT_EQ(t.f().front.creatorsession, 0);
         }},
        {"existing with wrong password",
         [](LoginFixture& t) { t.profile("bob", frontend::hashpassword("pw")); }, "bob", "PW", 2, kDenied,
         [](LoginFixture& t) {
             EXPECT_EQ(t.get("data/profiles/last.dt"), "\r\n0\r\n");
             EXPECT_EQ(t.f().ImageListLogin.count(), 4);
         }},
        {"existing without password, empty box", [](LoginFixture& t) { t.profile("dan", ""); }, "dan", "", 3,
         kGranted, nullptr},
        {"existing without password, typed one", [](LoginFixture& t) { t.profile("dan", ""); }, "dan", "x", 2,
         kDenied, nullptr},
        {"letter case of the name does not matter",
         [](LoginFixture& t) { t.profile("bob", frontend::hashpassword("pw")); }, "BoB", "pw", 3, kGranted,
         [](LoginFixture& t) {
             EXPECT_EQ(t.f().UserEdit.text, "bob"); // the files keep the profile's spelling
             EXPECT_FALSE(t.has("data/profiles/BoB.dat"));
         }},
        {"per-character profile is rewritten as a hash",
         [](LoginFixture& t) { t.profile("old", t.perCharacter("ab")); }, "old", "ab", 3, kGranted,
         [](LoginFixture& t) {
             const std::string p = t.get("data/profiles/old.dat");
             EXPECT_EQ(p.rfind("old\r\n$argon2id$", 0), 0u) << p;
             EXPECT_EQ(t.f().front.profilepassword, "ab");
         }},
        {"per-character profile refuses an empty box",
         [](LoginFixture& t) { t.profile("old", t.perCharacter("a")); }, "old", "", 2, kDenied,
         [](LoginFixture& t) {
             EXPECT_EQ(t.get("data/profiles/old.dat"), "old\r\n" + t.perCharacter("a") + "\r\n");
         }},
        {"damaged profile is refused and kept",
         [](LoginFixture& t) { t.profile("bad", "1000000\r\n" + t.perCharacter("a")); }, "bad", "a", 2,
         kRefused,
         [](LoginFixture& t) {
             EXPECT_EQ(t.get("data/profiles/bad.dat").rfind("bad\r\n1000000", 0), 0u);
             EXPECT_NE(t.f().app.lastError().find("damaged"), std::string::npos);
         }},
        {"profile with a text line among its codes is refused",
         [](LoginFixture& t) { t.profile("bad", t.perCharacter("a") + "\r\nzz"); }, "bad", "a", 2, kRefused,
         nullptr},
        {"profile with more than 30 codes is refused",
         [](LoginFixture& t) { t.profile("bad", t.perCharacter(std::string(31, 'a'))); }, "bad",
         std::string(31, 'a'), 2, kRefused, nullptr},
        {"damaged prestige file stops the login before anything is written",
         [](LoginFixture& t) {
             t.profile("eve", "");
             t.put("data/settings/eveprestige.dat", "lots\r\n");
         },
         "eve", "", 2, kRefused,
         [](LoginFixture& t) { EXPECT_EQ(t.get("data/profiles/last.dt"), "\r\n0\r\n"); }},
        {"missing prestige and settings files read as a fresh career",
         [](LoginFixture& t) { t.put("data/profiles/fay.dat", "fay\r\n\r\n"); }, "fay", "", 3, kGranted,
         [](LoginFixture& t) {
             EXPECT_EQ(t.f().front.prestigetotal, 0);
             EXPECT_EQ(t.f().front.effectslevel, 2);
         }},
        {"creator with right password", none, "architect", "forge", 3, kFourSteps,
         [](LoginFixture& t) {
             EXPECT_EQ(t.get("data/settings/Architectprestige.dat"),
                       "8000000\r\n" + std::to_string(frontend::checkvalue(8000000)) + "\r\n0\r\n0\r\n");
             EXPECT_EQ(t.get("data/settings/Architectsettings.dat"), "1\r\n1\r\n");
             EXPECT_EQ(t.get("data/settings/Architectprestigetemp.dat"), "0\r\n0\r\n0\r\n0\r\n");
             EXPECT_EQ(t.get("data/settings/Architectstats.dat"), kThirteenZeros);
             EXPECT_FALSE(t.has("data/profiles/architect.dat"));
             EXPECT_FALSE(t.has("data/profiles/Architect.dat"));
             EXPECT_EQ(t.get("data/profiles/last.dt"), "\r\n0\r\n"); // not written
             EXPECT_EQ(t.f().front.creatorsession, 1);
             EXPECT_TRUE(frontend::firstcreatorsession(t.f()));
             EXPECT_EQ(t.f().front.prestigetotal, 8000000);
         }},
        {"creator with wrong password does nothing at all",
         none,
         "ARCHITECT",
         "forgE",
         2,
         {},
         [](LoginFixture& t) {
             EXPECT_FALSE(t.has("data/profiles/ARCHITECT.dat"));
             EXPECT_FALSE(t.has("data/settings/ARCHITECTprestige.dat"));
             EXPECT_EQ(t.f().front.creatorsession, 0);
         }},
        {"name of 20 characters", none, "abcdefghijklmnopqrst", "", 3, kFourSteps,
         [](LoginFixture& t) { EXPECT_TRUE(t.has("data/profiles/abcdefghijklmnopqrst.dat")); }},
        {"unlisted profile of 20 characters is found, not re-created",
         [](LoginFixture& t) { t.profile("abcdefghijklmnopqrst", frontend::hashpassword("pw")); },
         "abcdefghijklmnopqrst", "wrong", 2, kDenied,
         [](LoginFixture& t) {
             EXPECT_EQ(t.get("data/profiles/abcdefghijklmnopqrst.dat").find("\r\n$argon2id$"), 20u);
         }},
    };
}

TEST(LoginTest, Matrix) {
    for (const auto& c : loginCases()) {
        SCOPED_TRACE(c.title);
        LoginFixture t;
        t.put("data/profiles/last.dt", "\r\n0\r\n");
        if (c.setup) c.setup(t);
        t.start();
        t.attempt(c.name, c.password);
        EXPECT_EQ(t.f().front.frontendscreen, c.screen);
        EXPECT_EQ(t.sounds(), c.sounds);
        if (c.check) c.check(t);
    }
}

TEST(LoginTest, InvalidNamesOnlySoundARefusal) {
    LoginFixture t;
    t.start();
    for (const char* name : {"", ".", "..", " bob", "bob ", ".bob", "bob.", "a/b", "a\\b", "a:b", "a*b",
                             "a?b", "a<b", "a>b", "a|b", "a\"b", "a\tb",
                             "a\x7f"
                             "b"}) {
        t.game.backend().recorder().clearLog();
        t.attempt(name, "");
        EXPECT_EQ(t.sounds(), kRefused) << name;
        EXPECT_EQ(t.f().front.frontendscreen, 2);
    }
    EXPECT_EQ(fs::directory_iterator(t.game.path("data/settings")), fs::directory_iterator());
}

TEST(LoginTest, FiftyFirstProfileIsFoundOutsideTheList) {
    LoginFixture t;
    for (int i = 0; i < 50; ++i) t.put("data/profiles/p" + std::to_string(100 + i) + ".dat", "x\r\n\r\n");
    t.profile("zed", frontend::hashpassword("pw"), 777);
    t.start();
    ASSERT_EQ(t.f().front.profilecount, 50);
    for (int i = 1; i <= 50; ++i) ASSERT_NE(t.f().front.profilefiles[i], "zed.dat");
    t.attempt("Zed", "pw");
    EXPECT_EQ(t.sounds(), kGranted);
    EXPECT_EQ(t.f().front.prestigetotal, 777);
}

TEST(LoginTest, ProfileListSkipsLongNamesAndLargeFiles) {
    LoginFixture t;
    t.put("data/profiles/short.dat", "short\r\n\r\n");
    t.put("data/profiles/abcdefghijklmnopq.dat", "long\r\n\r\n"); // 21 characters with ".dat"
    t.put("data/profiles/big.dat", std::string(50001, '1'));
    t.start();
    ASSERT_EQ(t.f().front.profilecount, 1);
    EXPECT_EQ(t.f().front.profilefiles[1], "short.dat");
}

TEST(LoginTest, LastUserFileGivesNameAndOrder) {
    struct Case {
        const char* content;
        const char* name;
        int order;
    } cases[] = {{"pilot\r\n1\r\n", "pilot", 1},
                 {"pilot\r\n", "pilot", 0},
                 {"\r\n1\r\n", "", 1},
                 {"pilot\r\nx\r\n", "pilot", 0}};
    for (const auto& c : cases) {
        LoginFixture t;
        t.put("data/profiles/last.dt", c.content);
        t.start();
        EXPECT_EQ(t.f().UserEdit.text, c.name) << c.content;
        EXPECT_EQ(t.f().front.authororder, c.order) << c.content;
    }
    LoginFixture missing;
    fs::remove(missing.game.path("data/profiles/last.dt"));
    missing.start();
    EXPECT_EQ(missing.f().UserEdit.text, "");
    EXPECT_FALSE(missing.f().app.terminated());
}

TEST(LoginTest, CreatorsFileSkipsMalformedLines) {
    LoginFixture t;
    t.put("creators.cfg", "# accounts\r\nnotab\r\n\tnoname\r\nbad/name\t" + creatorHash() +
                              "\r\nSmith\tnohash\r\n" + "Builder\t" + creatorHash() + "\r\n");
    t.start();
    ASSERT_EQ(t.f().front.creatoraccounts.size(), 1u);
    EXPECT_EQ(t.f().front.creatoraccounts[0].name, "Builder");
    // Its name is reserved: no profile can take it.
    t.attempt("builder", "other");
    EXPECT_EQ(t.sounds(), std::vector<std::string>{});
    EXPECT_FALSE(t.has("data/profiles/builder.dat"));
}

TEST(LoginTest, MissingCreatorsFileIsAnEmptyList) {
    LoginFixture t;
    fs::remove(t.game.path("creators.cfg"));
    t.start();
    EXPECT_TRUE(t.f().front.creatoraccounts.empty());
    t.attempt("Architect", "forge"); // an ordinary new player now
    EXPECT_TRUE(t.has("data/profiles/Architect.dat"));
}

// Whether any pixel of the box has exactly the colour.
bool holds(const plat::Surface& s, plat::Rect r, plat::Color c) {
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (s.get(x, y) == plat::ToRgb565(c)) return true;
    return false;
}
bool blank(const plat::Surface& s, plat::Rect r) {
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (s.get(x, y) != 0) return false;
    return true;
}

TEST(LoginTest, DeniedColumnShowsItsRowsAndIsBlankAtTheNextTick) {
    LoginFixture t;
    t.profile("ace", frontend::hashpassword("pw"));
    t.start();
    t.f().menutimerTimer(); // a login tick without a key draws the screen
    std::vector<plat::Surface> frames;
    t.game.backend().onPresent = [&](const plat::Surface& s) { frames.push_back(s); };
    t.attempt("ace", "wrong");
    t.game.backend().onPresent = nullptr;
    ASSERT_EQ(frames.size(), 3u);
    const plat::Rect rows[4] = {
        {550, 300, 760, 330}, {550, 338, 760, 368}, {550, 377, 760, 407}, {550, 415, 760, 445}};
    EXPECT_TRUE(holds(frames[0], rows[0], 0x4080FF));
    EXPECT_TRUE(blank(frames[0], rows[1]));
    EXPECT_TRUE(holds(frames[1], rows[1], 0x4080FF));
    // Only "ACCESS DENIED" is red; the captions of that frame are not.
    EXPECT_TRUE(holds(frames[2], rows[2], 0x0000FF));
    EXPECT_FALSE(holds(frames[2], rows[0], 0x0000FF));
    EXPECT_FALSE(holds(frames[2], {340, 300, 540, 330}, 0x0000FF));
    EXPECT_TRUE(holds(frames[2], {340, 300, 540, 330}, 0x4080FF));
    EXPECT_TRUE(blank(frames[2], rows[3]));

    // Blanked without a present: the next tick's frame shows the empty column.
    t.f().menutimerTimer();
    for (const auto& r : rows) EXPECT_TRUE(blank(t.game.backend().lastFrame(), r));
    EXPECT_EQ(t.f().front.frontendscreen, 2);
}

TEST(LoginTest, TwoLoginsAlternateTheAuthorOrder) {
    LoginFixture t;
    t.profile("bob", "");
    t.put("data/profiles/last.dt", "bob\r\n1\r\n");
    t.start();
    t.attempt("bob", "");
    EXPECT_EQ(t.get("data/profiles/last.dt"), "bob\r\n0\r\n");
}

} // namespace
