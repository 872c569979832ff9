// The login screen: every way an attempt can end, with the files it writes
// and the sounds it plays, and the profile and last-user files.
#include "app/creator_accounts.h"
#include "app/form.h"
#include "app/passwords.h"
#include "app/user_files.h"
#include "frontend/login_screen.h"
#include "frontend/profiles.h"
#include "platform/files.h"
#include "support/test_game.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <set>

namespace {

namespace fs = std::filesystem;

// The creator account every test installation carries.
const std::string& creatorHash() {
    // Hashed once per run and then reused, because argon2 is slow on purpose and every fixture
    // writes this hash into its creators.cfg.
    static const std::string h = app::hashpassword("forge");
    return h;
}

// A plain class and not a gtest fixture, so a test can make a fresh game for each row of a table.
// Files go in with put() or profile() before start(), which reads the accounts, the last user and
// the profile list; after that comes attempt(), and then the checks on files, sounds and state.
class LoginFixture {
public:
    LoginFixture() { put("creators.cfg", "Architect\t" + creatorHash() + "\r\n"); }
    // Brings the game up to the login screen.
    void start() {
        f().FormCreate();
        f().front.frontendscreen = 2;
        // Clears what the start itself played, so that sounds() begins with the attempt.
        game.backend().recorder().clearLog();
    }
    TForm1& f() { return game.f(); }
    // Writes the bytes as given, in binary so that \r\n stays two bytes, and replaces a file
    // already there. The stream is a temporary closed at the end of its statement, so the file is
    // complete when put() returns.
    void put(const std::string& rel, const std::string& bytes) {
        fs::create_directories(fs::path(game.path(rel)).parent_path());
        std::ofstream(game.path(rel), std::ios::binary) << bytes;
    }
    // A missing file reads as an empty string, the same as an empty one. Where the difference
    // matters the tests ask has().
    std::string get(const std::string& rel) {
        std::ifstream in(game.path(rel), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    bool has(const std::string& rel) { return fs::exists(game.path(rel)); }
    // Reading does not empty the log. A test that makes several attempts in one game has to clear
    // the recorder between them.
    std::vector<std::string> sounds() {
        std::vector<std::string> out;
        for (const auto& e : game.backend().recorder().plays()) out.push_back(e.name);
        return out;
    }
    // Fills the two boxes and calls the login directly, without a key, a click or a tick. The
    // tests of the input itself go through the backend instead.
    void attempt(const std::string& name, const std::string& password) {
        f().UserEdit.text = name;
        f().PasswordEdit.text = password;
        frontend::loginattempt(f());
    }
    // A profile with its per-user files, as an earlier run left it.
    void profile(const std::string& stem, const std::string& line2, int32_t prestige = 50000) {
        // line2 may be empty for no password, an argon2 string, or several lines of character
        // codes. The prestige file gets a matching check value and 7 as the enemy fleet rating;
        // the settings are sound 3 and effects 1. None of these are a new account's values, so a
        // test can tell that they were loaded.
        put("data/profiles/" + stem + ".dat", stem + "\r\n" + line2 + "\r\n");
        put("data/settings/" + stem + "prestige.dat",
            std::to_string(prestige) + "\r\n" + std::to_string(app::checkvalue(prestige)) + "\r\n7\r\n0\r\n");
        put("data/settings/" + stem + "settings.dat", "3\r\n1\r\n");
        put("data/settings/" + stem + "stats.dat", "0\r\n");
    }
    // Builds the older password form, one code to a line. The last line break is cut off because
    // profile() adds it. The characters are taken as unsigned, so bytes above 127 do not become
    // negative numbers.
    std::string perCharacter(const std::string& password) {
        std::string lines;
        for (unsigned char c : password) lines += std::to_string(frontend::encodepasswordchar(c)) + "\r\n";
        return lines.empty() ? lines : lines.substr(0, lines.size() - 2);
    }

    hxtest::TestGame game;
};

// The four ways an attempt can sound: an existing account let in, a wrong password, a new account
// or creator with one step more, and a refusal before any step is shown. The tests tell a damaged
// file from a wrong password by kRefused against kDenied.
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
std::string repeat(const std::string& piece, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += piece;
    return s;
}

// setup runs before the game starts, so its files are seen by the start; check runs after the
// attempt. An empty check means that the screen and the sounds say enough.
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
             // A new user's name is stored without an order line; a missing order reads as 0 at
             // the next start.
             EXPECT_EQ(t.get("data/profiles/last.dt"), "alice\r\n");
             EXPECT_EQ(t.get("data/settings/alicesettings.dat"), "1\r\n2\r\n");
             EXPECT_EQ(t.get("data/settings/aliceprestigetemp.dat"), "0\r\n0\r\n0\r\n0\r\n");
             EXPECT_EQ(t.get("data/settings/aliceprestige.dat"),
                       "12000\r\n" + std::to_string(app::checkvalue(12000)) + "\r\n0\r\n0\r\n");
             EXPECT_EQ(t.get("data/settings/alicestats.dat"), kThirteenZeros);
             EXPECT_EQ(t.f().front.prestigetotal, 12000);
             EXPECT_EQ(t.f().front.prestigeavailable, 12000);
             EXPECT_EQ(t.f().front.soundlevel, 1);
             EXPECT_EQ(t.f().front.effectslevel, 2);
             // The pictures of the login are released once it succeeds. After a denied attempt all
             // four are still loaded, as the wrong password case checks.
             EXPECT_EQ(t.f().ImageListLogin.count(), 0);
         }},
        {"new user with password stores only a hash", none, "carol", "secret", 3, kFourSteps,
         [](LoginFixture& t) {
             const std::string p = t.get("data/profiles/carol.dat");
             // rfind with position 0 is a test for a prefix: the hash has to start right after the
             // name line.
             EXPECT_EQ(p.rfind("carol\r\n$argon2id$", 0), 0u) << p;
             EXPECT_EQ(p.find("secret"), std::string::npos);
         }},
        {"existing with right password", [](LoginFixture& t) { t.profile("bob", app::hashpassword("pw")); },
         "bob", "pw", 3, kGranted,
         [](LoginFixture& t) {
             EXPECT_EQ(t.get("data/profiles/last.dt"), "bob\r\n1\r\n"); // order 0 inverted
             EXPECT_EQ(t.f().front.prestigetotal, 50000);
             EXPECT_EQ(t.f().front.enemyfleetrating, 7);
             EXPECT_EQ(t.f().front.soundlevel, 3);
             EXPECT_EQ(t.f().front.creatorsession, 0);
         }},
        {"existing with wrong password", [](LoginFixture& t) { t.profile("bob", app::hashpassword("pw")); },
         "bob", "PW", 2, kDenied,
         [](LoginFixture& t) {
             // Still the bytes the matrix wrote before the start: a denied attempt neither records
             // the name nor turns the order.
             EXPECT_EQ(t.get("data/profiles/last.dt"), "\r\n0\r\n");
             EXPECT_EQ(t.f().ImageListLogin.count(), 4);
         }},
        {"existing without password, empty box", [](LoginFixture& t) { t.profile("dan", ""); }, "dan", "", 3,
         kGranted, nullptr},
        {"existing without password, typed one", [](LoginFixture& t) { t.profile("dan", ""); }, "dan", "x", 2,
         kDenied, nullptr},
        {"letter case of the name does not matter",
         [](LoginFixture& t) { t.profile("bob", app::hashpassword("pw")); }, "BoB", "pw", 3, kGranted,
         [](LoginFixture& t) {
             EXPECT_EQ(t.f().UserEdit.text, "bob"); // the files keep the profile's spelling
             EXPECT_FALSE(t.has("data/profiles/BoB.dat"));
         }},
        {"per-character profile is rewritten as a hash",
         [](LoginFixture& t) { t.profile("old", t.perCharacter("ab")); }, "old", "ab", 3, kGranted,
         [](LoginFixture& t) {
             // A successful login replaces the codes by a hash in the file, while the typed
             // password stays in memory for the session.
             const std::string p = t.get("data/profiles/old.dat");
             EXPECT_EQ(p.rfind("old\r\n$argon2id$", 0), 0u) << p;
             EXPECT_EQ(t.f().front.profilepassword, "ab");
         }},
        {"per-character profile refuses an empty box",
         [](LoginFixture& t) { t.profile("old", t.perCharacter("a")); }, "old", "", 2, kDenied,
         [](LoginFixture& t) {
             // The rewriting waits for a successful login: after a denial the codes are still
             // there byte for byte.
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
        {"damaged settings file stops the login before anything is written",
         [](LoginFixture& t) {
             // The profile is in order and has no password, so only the settings can stop this
             // login. The untouched last.dt shows that they are read before the first write.
             t.profile("eve", "");
             t.put("data/settings/evesettings.dat", "lots\r\n");
         },
         "eve", "", 2, kRefused,
         [](LoginFixture& t) { EXPECT_EQ(t.get("data/profiles/last.dt"), "\r\n0\r\n"); }},
        {"missing prestige and settings files read as a fresh career",
         [](LoginFixture& t) { t.put("data/profiles/fay.dat", "fay\r\n\r\n"); }, "fay", "", 3, kGranted,
         [](LoginFixture& t) {
             // An existing profile without its prestige file gets 0, not the 12000 of a new
             // account.
             EXPECT_EQ(t.f().front.prestigetotal, 0);
             EXPECT_EQ(t.f().front.effectslevel, 2);
         }},
        {"creator with right password", none, "architect", "forge", 3, kFourSteps,
         [](LoginFixture& t) {
             // The files take the spelling of creators.cfg, not the typed one, and a creator has
             // no profile file. The name is not remembered in last.dt either.
             EXPECT_EQ(t.get("data/settings/Architectprestige.dat"),
                       "8000000\r\n" + std::to_string(app::checkvalue(8000000)) + "\r\n0\r\n0\r\n");
             EXPECT_EQ(t.get("data/settings/Architectsettings.dat"), "1\r\n1\r\n");
             EXPECT_EQ(t.get("data/settings/Architectprestigetemp.dat"), "0\r\n0\r\n0\r\n0\r\n");
             EXPECT_EQ(t.get("data/settings/Architectstats.dat"), kThirteenZeros);
             EXPECT_FALSE(t.has("data/profiles/architect.dat"));
             EXPECT_FALSE(t.has("data/profiles/Architect.dat"));
             EXPECT_EQ(t.get("data/profiles/last.dt"), "\r\n0\r\n"); // not written
             EXPECT_EQ(t.f().front.creatorsession, 1);
             EXPECT_TRUE(app::firstcreatorsession(t.f()));
             EXPECT_EQ(t.f().front.prestigetotal, 8000000);
         }},
        {"creator with wrong password does nothing at all",
         none,
         "ARCHITECT",
         "forgE",
         2,
         {},
         [](LoginFixture& t) {
             // A reserved name with a wrong password must not fall through to making a player of
             // that name. The attempt ends without a sound, a file or a session.
             EXPECT_FALSE(t.has("data/profiles/ARCHITECT.dat"));
             EXPECT_FALSE(t.has("data/settings/ARCHITECTprestige.dat"));
             EXPECT_EQ(t.f().front.creatorsession, 0);
         }},
        {"name of 20 characters", none, "abcdefghijklmnopqrst", "", 3, kFourSteps,
         [](LoginFixture& t) { EXPECT_TRUE(t.has("data/profiles/abcdefghijklmnopqrst.dat")); }},
        {"name of 20 letters of two bytes each", none, repeat("\u010d", 20), "", 3, kFourSteps, nullptr},
        {"unlisted profile of 20 characters is found, not re-created",
         [](LoginFixture& t) { t.profile("abcdefghijklmnopqrst", app::hashpassword("pw")); },
         "abcdefghijklmnopqrst", "wrong", 2, kDenied,
         [](LoginFixture& t) {
             // The name fills offsets 0 to 19, so the hash line begins at 20. Had the profile been
             // taken for a new one, the wrong password would have created it and let the player
             // in.
             EXPECT_EQ(t.get("data/profiles/abcdefghijklmnopqrst.dat").find("\r\n$argon2id$"), 20u);
         }},
    };
}

TEST(LoginTest, Matrix) {
    for (const auto& c : loginCases()) {
        SCOPED_TRACE(c.title);
        LoginFixture t;
        // Gives each case a known last-user file before its own setup, which may replace it. The
        // cases that expect no write compare against exactly these bytes.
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
    // Empty and dotted names, outer spaces, path separators, characters reserved in file names,
    // and control characters. The last literal is split because b is a hex digit and would
    // otherwise be read as part of the \x escape.
    for (const char* name : {"", ".", "..", " bob", "bob ", ".bob", "bob.", "a/b", "a\\b", "a:b", "a*b",
                             "a?b", "a<b", "a>b", "a|b", "a\"b", "a\tb",
                             "a\x7f"
                             "b"}) {
        t.game.backend().recorder().clearLog();
        t.attempt(name, "");
        EXPECT_EQ(t.sounds(), kRefused) << name;
        EXPECT_EQ(t.f().front.frontendscreen, 2);
    }
    // An iterator equal to the default one is at its end, so the settings folder is empty: no
    // refused name left a file.
    EXPECT_EQ(fs::directory_iterator(t.game.path("data/settings")), fs::directory_iterator());
}

// The list holds 50 profiles, and the fifty filler files take all its places. The login still
// finds zed.dat on the disk, with another letter case typed, and loads its 777.
TEST(LoginTest, FiftyFirstProfileIsFoundOutsideTheList) {
    LoginFixture t;
    for (int i = 0; i < 50; ++i) t.put("data/profiles/p" + std::to_string(100 + i) + ".dat", "x\r\n\r\n");
    t.profile("zed", app::hashpassword("pw"), 777);
    t.start();
    ASSERT_EQ(t.f().front.profilecount, 50);
    // Checked and not assumed: were zed in the list, the attempt below would prove nothing about
    // the search outside it.
    for (int i = 1; i <= 50; ++i) ASSERT_NE(t.f().front.profilefiles[i], "zed.dat");
    t.attempt("Zed", "pw");
    EXPECT_EQ(t.sounds(), kGranted);
    EXPECT_EQ(t.f().front.prestigetotal, 777);
}

// An entry of 21 characters with its extension and a file of 50001 bytes are both left out, so
// only the short one is counted. The list starts at index 1.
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
    // Name and order are judged apart. A bad name of 21 letters or with a slash empties the box,
    // but its order 1 still counts; a missing or unreadable order is 0.
    struct Case {
        const char* content;
        const char* name;
        int order;
    } cases[] = {{"pilot\r\n1\r\n", "pilot", 1},
                 {"pilot\r\n", "pilot", 0},
                 {"\r\n1\r\n", "", 1},
                 {"pilot\r\nx\r\n", "pilot", 0},
                 // A name the login would refuse leaves the box empty.
                 {"abcdefghijklmnopqrstu\r\n1\r\n", "", 1},
                 {"a/b\r\n1\r\n", "", 1}};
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
    // A first run has no last-user file, so its absence gives an empty box and must not end the
    // program.
    EXPECT_FALSE(missing.f().app.terminated());
}

// A name is counted in characters of UTF-8 and bytes that are no UTF-8 are
// no name, wherever it comes from: the last-user file leaves the box empty, a
// creators.cfg line is skipped with a message, a typed name is refused.
TEST(LoginTest, NamesAreCountedAsUtf8AndInvalidBytesAreRefused) {
    // valid decides the outcome at all three places a name can come from. Counting lead bytes
    // alone would take the last two rows for names of 0 and 1 characters, and counting bytes would
    // refuse the 80 bytes of twenty rockets; so the bytes have to be decoded.
    struct Case {
        const char* title;
        std::string name;
        bool valid;
    } cases[] = {
        {"1-byte", "a", true},
        {"2-byte", "\xC4\x8D", true},
        {"3-byte", "\xE2\x82\xAC", true},
        {"4-byte", "\xF0\x9F\x9A\x80", true},
        {"20 characters of 2 bytes", repeat("\xC4\x8D", 20), true},
        {"20 characters of 4 bytes", repeat("\xF0\x9F\x9A\x80", 20), true},
        {"21 characters", repeat("\xC4\x8D", 21), false},
        {"stray continuation", "a\x80z", false},
        {"truncated", "ab\xE2\x82", false},
        {"truncated before a letter", "a\xC4z", false},
        {"overlong slash of 2 bytes", "a\xC0\xAF", false},
        {"overlong slash of 3 bytes", "a\xE0\x80\xAF", false},
        {"surrogate", "a\xED\xA0\x80", false},
        {"past U+10FFFF", "a\xF4\x90\x80\x80", false},
        // Control characters of the C1 block are refused as the C0 ones are;
        // the first character past them is a name's like any other.
        {"C1 U+0080", "a\xC2\x80z", false},
        {"C1 U+0085, the next line", "a\xC2\x85z", false},
        {"C1 U+009F", "a\xC2\x9Fz", false},
        {"U+00A0 after the C1 block", "a\xC2\xA0z", true},
        {"60 continuation bytes", std::string(60, '\x80'), false},
        {"a letter and 100 continuation bytes", "a" + std::string(100, '\x80'), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        {
            LoginFixture t;
            t.put("data/profiles/last.dt", c.name + "\r\n1\r\n");
            t.start();
            EXPECT_EQ(t.f().UserEdit.text, c.valid ? c.name : "");
            EXPECT_EQ(t.f().front.authororder, 1);
        }
        {
            // Each way in gets its own game: what one start read or one attempt wrote would
            // otherwise reach the next check.
            LoginFixture t;
            t.put("creators.cfg", c.name + "\t" + creatorHash() + "\r\n");
            // creators.cfg is read during the start, so the capture has to begin before it and end
            // right after. The message must appear for a bad name and must be absent for a good
            // one.
            testing::internal::CaptureStderr();
            t.start();
            const std::string err = testing::internal::GetCapturedStderr();
            const auto& accounts = t.f().front.creatoraccounts;
            EXPECT_EQ(accounts.size(), c.valid ? 1u : 0u);
            if (c.valid && !accounts.empty()) {
                EXPECT_EQ(accounts[0].name, c.name);
            }
            EXPECT_EQ(err.find("creators.cfg, line 1:") != std::string::npos, !c.valid) << err;
        }
        {
            LoginFixture t;
            t.start();
            t.attempt(c.name, "");
            EXPECT_EQ(t.f().front.frontendscreen, c.valid ? 3 : 2);
            EXPECT_EQ(t.has("data/profiles/" + c.name + ".dat"), c.valid);
            if (!c.valid) {
                EXPECT_EQ(t.sounds(), kRefused);
                EXPECT_EQ(fs::directory_iterator(t.game.path("data/settings")), fs::directory_iterator());
            }
        }
    }
}

TEST(LoginTest, CreatorsFileSkipsMalformedLines) {
    LoginFixture t;
    // A comment, a line without a tab, an empty name, a name with a slash and a text that is no
    // hash come before the one good line. A bad line is passed over and the reading goes on.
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
    // With no list the name is not reserved, and the password that would open the creator's
    // session is just a new player's.
    t.attempt("Architect", "forge"); // an ordinary new player now
    EXPECT_TRUE(t.has("data/profiles/Architect.dat"));
}

// Whether any pixel of the box has exactly the colour.
bool holds(const plat::Surface& s, plat::Rect r, plat::Color c) {
    // Right and bottom lie outside the box. The surface keeps 16-bit pixels, so the colour is
    // converted before comparing, and colours that differ only in the lost low bits count as
    // equal.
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
    t.profile("ace", app::hashpassword("pw"));
    t.start();
    t.f().menutimerTimer(); // a login tick without a key draws the screen
    std::vector<plat::Surface> frames;
    // Keeps a copy of each presented frame, since the steps of the column are shown within the one
    // call of attempt() and lastFrame() would give the last of them only.
    t.game.backend().onPresent = [&](const plat::Surface& s) { frames.push_back(s); };
    t.attempt("ace", "wrong");
    // Taken off before the next tick, whose frame would otherwise join the three, and before
    // frames, which the hook holds by reference, goes out of scope.
    t.game.backend().onPresent = nullptr;
    // An assert and not an expect, because the lines below index the three frames.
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
    // Of the four rows a denial fills three; the fourth stays black.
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
    // The stored order is turned at each login of an existing user: the 1 read at the start is
    // written back as 0. The matrix covers the step from 0 to 1.
    EXPECT_EQ(t.get("data/profiles/last.dt"), "bob\r\n0\r\n");
}

TEST(LoginTest, TheRememberedNameIsSelectedSoTypingReplacesIt) {
    // The name the last run left, typed over on the opened screen; a quick
    // tap of Return (down and up between two ticks) confirms.
    struct Case {
        const char* title;
        std::function<void(hxtest::TestGame&)> input;
        std::string profile; // the profile file made, "" for none
        std::string box;     // the user name box afterwards
    } cases[] = {
        {"typing replaces the name", [](hxtest::TestGame& g) { g.backend().type("newcomer4"); },
         "newcomer4.dat", "newcomer4"},
        {"Backspace clears the selected name, typing starts anew",
         [](hxtest::TestGame& g) {
             g.backend().keyPress(plat::PhysKey::Backspace);
             g.backend().type("ab");
         },
         "ab.dat", "ab"},
        {"a click into the box selects it again",
         [](hxtest::TestGame& g) {
             // The x replaces the remembered name, and the click then has to select that x. If it
             // only placed the caret, the box would end as xzed or zedx.
             g.backend().type("x");
             g.backend().click(350, 340);
             g.backend().type("zed");
         },
         "zed.dat", "zed"},
        {"Return alone logs the remembered name in", [](hxtest::TestGame&) {}, "newcomer3.dat", "newcomer3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        LoginFixture t;
        t.profile("newcomer3", "");
        t.put("data/profiles/last.dt", "newcomer3\r\n0\r\n");
        t.start();
        t.game.ticks(1); // the screen opens
        ASSERT_EQ(t.f().front.frontendscreen, 2);
        EXPECT_EQ(t.f().UserEdit.text, "newcomer3");
        EXPECT_TRUE(t.f().UserEdit.selected);
        c.input(t.game);
        // Down and up both fall between two ticks, so a check of the key's state at the tick would
        // miss the press; it has to be remembered until then.
        t.game.backend().tap(plat::PhysKey::Return);
        t.game.ticks(1);
        EXPECT_EQ(t.f().front.frontendscreen, 3);
        EXPECT_EQ(t.f().UserEdit.text, c.box);
        // No profile of the two names run together, nor any other.
        std::set<std::string> profiles;
        for (const auto& e : fs::directory_iterator(t.game.path("data/profiles")))
            if (e.path().extension() == ".dat") profiles.insert(e.path().filename().string());
        // A set holds a name once, so the case of Return alone expects a single file although both
        // entries name it.
        EXPECT_EQ(profiles, (std::set<std::string>{"newcomer3.dat", c.profile}));
    }
}

// Every file below data\ with its bytes, to tell what an attempt changed.
std::map<std::string, std::string> snapshot(LoginFixture& t) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(t.game.path("data"))) {
        // Links are skipped because they would be followed to files elsewhere. Folders and pipes
        // have no bytes to compare, and opening a pipe with no writer would hang the test.
        if (!e.is_regular_file() || e.is_symlink()) continue;
        const std::string rel = fs::relative(e.path(), t.game.root()).string();
        // Only the two user folders are kept: the keys are paths relative to the game's root,
        // tested by their prefix.
        if (rel.rfind("data/profiles/", 0) != 0 && rel.rfind("data/settings/", 0) != 0) continue;
        files[rel] = t.get(rel);
    }
    return files;
}

// A hash string with other limits than the game's own.
std::string hashWith(const std::string& password, unsigned long long passes, size_t memoryBytes) {
    // The memory is given in bytes, while the m= of the string counts KiB: 32 << 20 becomes
    // m=32768. libsodium ends the string with a zero, so the buffer can be returned as it is.
    char out[crypto_pwhash_STRBYTES];
    EXPECT_EQ(crypto_pwhash_str_alg(out, password.data(), password.size(), passes, memoryBytes,
                                    crypto_pwhash_ALG_ARGON2ID13),
              0);
    return out;
}

// A valid string of the game's own limits with its cost parameters replaced:
// libsodium would try to verify it at that cost.
std::string costlyHash(const std::string& params) {
    const std::string h = app::hashpassword("pw");
    // Replaces the text from m= up to the next $. Thus m=65536,t=2,p=1 gives way to params, while
    // salt and hash stay well formed and nothing but the cost can be the ground for a refusal.
    const size_t from = h.find("m=");
    const size_t to = h.find('$', from);
    return h.substr(0, from) + params + h.substr(to);
}

// Whether this file system records reads (relatime or strictatime), so that
// a test can tell a file was never read.
bool readsAreRecorded(const std::string& probe) {
    std::ofstream(probe) << "x";
    // The access time is set to second 1 and the change time to now. Under relatime a read updates
    // an access time older than the change time, so it moves if reads are recorded at all.
    const timespec times[2] = {{1, 0}, {0, UTIME_NOW}};
    ::utimensat(AT_FDCWD, probe.c_str(), times, 0);
    std::ifstream(probe).get();
    struct stat st {};
    ::stat(probe.c_str(), &st);
    fs::remove(probe);
    // Still 1 after the read above means that the file system does not record reads, and a check
    // built on them would pass without proof.
    return st.st_atim.tv_sec != 1;
}

// message may be empty, which skips that check. changed names files left out of the comparison on
// both sides, so their bytes have to be tested by check.
struct DamagedCase {
    const char* title;
    std::function<void(LoginFixture&)> setup;
    std::string name;
    int screen;                       // front-end screen after the attempt
    std::string message;              // part of the message shown over the screen
    std::vector<std::string> changed; // the only files that may change (all others byte-identical)
    std::function<void(LoginFixture&)> check;
};

// Refused profiles stay on screen 2 and change no file. Damaged prestige files let the player in
// with 0 prestige, and the bad file is copied to .bak. The attempts all use the password pw, so
// the refusals come from the files or the name.
std::vector<DamagedCase> damagedCases() {
    return {
        {"hash asking for 1 GiB of memory",
         [](LoginFixture& t) { t.profile("mem", costlyHash("m=1048576,t=2,p=1")); },
         "mem",
         2,
         "1048576 KiB of memory",
         {},
         nullptr},
        {"hash asking for 2^32-1 passes",
         [](LoginFixture& t) { t.profile("time", costlyHash("m=65536,t=4294967295,p=1")); },
         "time",
         2,
         "4294967295 passes",
         {},
         nullptr},
        {"hash with 11 passes",
         [](LoginFixture& t) { t.profile("eleven", costlyHash("m=65536,t=11,p=1")); },
         "eleven",
         2,
         "11 passes",
         {},
         nullptr},
        {"hash with its parameters cut off",
         [](LoginFixture& t) { t.profile("cut", "$argon2id$v=19$m=65536$abc$def"); },
         "cut",
         2,
         "not a password hash",
         {},
         nullptr},
        {"profile that is a folder",
         [](LoginFixture& t) {
             fs::create_directories(t.game.path("data/profiles/dir.dat"));
             // A stray file of the same name, so the comparison also shows that a refused login
             // leaves the settings folder alone.
             t.put("data/settings/dirprestige.dat", "5\r\n");
         },
         "dir",
         2,
         "folder",
         {},
         [](LoginFixture& t) { EXPECT_TRUE(fs::is_directory(t.game.path("data/profiles/dir.dat"))); }},
        {"profile that is a pipe",
         [](LoginFixture& t) { ASSERT_EQ(::mkfifo(t.game.path("data/profiles/pipe.dat").c_str(), 0600), 0); },
         "pipe",
         2,
         "not a regular file",
         {},
         nullptr},
        {"profile that is a dangling link",
         [](LoginFixture& t) {
             // A profile whose link leads nowhere could pass for a missing one and be created
             // through the link. Both the link and the absence of its target are checked
             // afterwards.
             fs::create_symlink(t.game.path("nowhere.dat"), t.game.path("data/profiles/ghost.dat"));
         },
         "ghost",
         2,
         "ghost.dat",
         {},
         [](LoginFixture& t) {
             EXPECT_TRUE(fs::is_symlink(t.game.path("data/profiles/ghost.dat")));
             EXPECT_FALSE(t.has("nowhere.dat"));
         }},
        {"profile larger than the limit is refused unread",
         [](LoginFixture& t) {
             t.profile("big", "");
             t.put("data/profiles/big.dat", "big\r\n\r\n" + std::string(60000, ' '));
         },
         "big",
         2,
         "larger than 50000 bytes",
         {},
         [](LoginFixture& t) {
             // Where reads are not recorded, the access time says nothing, so this part is left
             // out.
             if (!readsAreRecorded(t.game.path("probe"))) return;
             struct stat st {};
             ::stat(t.game.path("data/profiles/big.dat").c_str(), &st);
             EXPECT_EQ(st.st_atim.tv_sec, 1) << "the profile was read";
         }},
        {"name longer than the box takes",
         [](LoginFixture&) {},
         std::string(21, 'a'),
         2,
         "",
         {},
         [](LoginFixture& t) { EXPECT_EQ(t.sounds(), kRefused); }},
        {"prestige file with a number that is no number",
         [](LoginFixture& t) {
             t.profile("eve", app::hashpassword("pw"));
             t.put("data/settings/eveprestige.dat", "lots\r\n");
         },
         "eve",
         3,
         "eveprestige.dat",
         {"data/profiles/last.dt", "data/settings/eveprestige.dat.bak"},
         [](LoginFixture& t) {
             // The copy holds the bad bytes. The original is not among the changed files, so the
             // comparison requires it to be unaltered as well.
             EXPECT_EQ(t.get("data/settings/eveprestige.dat.bak"), "lots\r\n");
             EXPECT_EQ(t.f().front.prestigetotal, 0);
             EXPECT_EQ(t.f().front.prestigeavailable, 0);
         }},
        {"prestige file whose check value does not match",
         [](LoginFixture& t) {
             t.profile("eve", app::hashpassword("pw"));
             t.put("data/settings/eveprestige.dat", "900000\r\n1\r\n0\r\n0\r\n");
         },
         "eve",
         3,
         "check value",
         {"data/profiles/last.dt", "data/settings/eveprestige.dat.bak"},
         [](LoginFixture& t) {
             EXPECT_EQ(t.get("data/settings/eveprestige.dat.bak"), "900000\r\n1\r\n0\r\n0\r\n");
             EXPECT_EQ(t.f().front.prestigetotal, 0);
         }},
        {"prestige file of a 1 MB line is told in a short message",
         [](LoginFixture& t) {
             t.profile("eve", app::hashpassword("pw"));
             t.put("data/settings/eveprestige.dat", std::string(1 << 20, '7') + "x\r\n");
         },
         "eve",
         3,
         "7777777...'",
         {"data/profiles/last.dt", "data/settings/eveprestige.dat.bak"},
         [](LoginFixture& t) {
             // The line is over a million characters long and must be cut before it is quoted on
             // the screen.
             EXPECT_LT(t.f().Draw.message().size(), 400u) << t.f().Draw.message().size();
         }},
    };
}

// Damaged, hostile and unreadable files met by a real login attempt: each is
// told over the screen, and nothing but the named files changes.
TEST(LoginTest, DamagedFilesAreToldAndChangeNothingElse) {
    for (const auto& c : damagedCases()) {
        SCOPED_TRACE(c.title);
        LoginFixture t;
        t.put("data/profiles/last.dt", "\r\n0\r\n");
        c.setup(t);
        t.start();
        const auto before = snapshot(t);
        // Marked unread only now: the snapshot has read every file.
        const timespec longago[2] = {{1, 0}, {0, UTIME_NOW}};
        // Links are left out because utimensat with no flags follows them, and a dangling one
        // leads to nothing.
        for (const auto& e : fs::directory_iterator(t.game.path("data/profiles")))
            if (e.is_regular_file() && !e.is_symlink()) ::utimensat(AT_FDCWD, e.path().c_str(), longago, 0);
        const auto started = std::chrono::steady_clock::now();
        t.attempt(c.name, "pw");
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        // A hash worked at its billions of passes or an open that waits on a pipe would take far
        // longer than this. The bound shows that such files are refused before the costly step.
        EXPECT_LT(seconds, 3.0);
        EXPECT_EQ(t.f().front.frontendscreen, c.screen);
        if (!c.message.empty()) {
            EXPECT_NE(t.f().Draw.message().find(c.message), std::string::npos) << t.f().Draw.message();
        }
        if (c.screen == 2) {
            EXPECT_EQ(t.f().ImageListLogin.count(), 4);
        }
        // Has to come before the second snapshot: that one reads the files and would move the
        // access time which the check of the large profile looks at.
        if (c.check) c.check(t);
        auto after = snapshot(t);
        // Erased from both maps, so a listed file may be new, altered or unchanged without failing
        // the comparison.
        for (const auto& rel : c.changed) after.erase(rel);
        auto expected = before;
        for (const auto& rel : c.changed) expected.erase(rel);
        EXPECT_EQ(after, expected);
    }
}

TEST(LoginTest, DamagedProfileShowsItsRedLine) {
    LoginFixture t;
    t.profile("mem", costlyHash("m=1048576,t=2,p=1"));
    t.start();
    t.f().menutimerTimer();
    std::vector<plat::Surface> frames;
    t.game.backend().onPresent = [&](const plat::Surface& s) { frames.push_back(s); };
    t.attempt("mem", "pw");
    t.game.backend().onPresent = nullptr;
    // One frame and one sound: a damaged profile is told at once, without the steps of a password
    // check.
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(t.sounds(), kRefused);
    EXPECT_NE(t.f().app.lastError().find("mem.dat is damaged"), std::string::npos) << t.f().app.lastError();
}

// A hash of other limits than today's opens the profile and is then stored
// afresh with today's; one of today's limits is left as it is.
TEST(LoginTest, HashOfOtherLimitsIsRewrittenAfterTheLogin) {
    const std::string older = hashWith("pw", 3, 32u << 20);
    LoginFixture t;
    t.profile("kim", older);
    t.start();
    t.attempt("kim", "pw");
    ASSERT_EQ(t.f().front.frontendscreen, 3);
    const std::string now = t.get("data/profiles/kim.dat");
    EXPECT_EQ(now.find(older), std::string::npos);
    EXPECT_NE(now.find("$m=65536,t=2,p=1$"), std::string::npos) << now;
    // The file is "kim\r\n", 5 bytes, then the hash, then 2 bytes of line break; substr cuts out
    // the hash alone. It has to be a working hash of the same password.
    EXPECT_TRUE(app::verifypassword("pw", now.substr(5, now.size() - 7)));

    LoginFixture u;
    u.profile("lee", app::hashpassword("pw"));
    const std::string same = u.get("data/profiles/lee.dat");
    u.start();
    u.attempt("lee", "pw");
    ASSERT_EQ(u.f().front.frontendscreen, 3);
    // A hash made anew would carry a fresh random salt, so equal bytes prove that the file's hash
    // was not replaced.
    EXPECT_EQ(u.get("data/profiles/lee.dat"), same);
}

TEST(LoginTest, CreatorLinesBeyondTheCostLimitsAreSkippedWithAMessage) {
    LoginFixture t;
    // Three lines fail in turn on memory, on passes and on a name of 21 characters; the fourth is
    // good. The messages count lines from 1, so the owner can find them.
    t.put("creators.cfg", "Heavy\t" + costlyHash("m=1048576,t=2,p=1") + "\r\nSlow\t" +
                              costlyHash("m=65536,t=4294967295,p=1") + "\r\n" + std::string(21, 'n') + "\t" +
                              creatorHash() + "\r\nBuilder\t" + creatorHash() + "\r\n");
    testing::internal::CaptureStderr();
    t.start();
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(t.f().front.creatoraccounts.size(), 1u);
    EXPECT_EQ(t.f().front.creatoraccounts[0].name, "Builder");
    for (const char* what :
         {"creators.cfg, line 1: the password hash asks for 1048576 KiB",
          "creators.cfg, line 2: the password hash asks for 4294967295 passes", "creators.cfg, line 3:"})
        EXPECT_NE(err.find(what), std::string::npos) << what << "\n" << err;
}

// A new account gets all of its files or none: whichever write fails, the
// files written before it are gone again and the screen tells why.
TEST(LoginTest, FailedWriteLeavesNoHalfMadeAccount) {
    // A new player has six files: profile, last user, settings, prestige, its temporary twin and
    // statistics. Each round lets a later one of the six writes fail, so more files have to be
    // taken back.
    for (int failing = 1; failing <= 6; ++failing) {
        SCOPED_TRACE(failing);
        LoginFixture t;
        t.put("data/profiles/last.dt", "pilot\r\n1\r\n");
        t.start();
        const auto before = snapshot(t);
        plat::InjectWriteFailure(failing);
        t.attempt("nina", "pw");
        // The failure is set for the whole process. It is switched off here so that it cannot
        // reach the writes of the next round or of another test.
        plat::InjectWriteFailure(0);
        EXPECT_EQ(t.f().front.frontendscreen, 2);
        EXPECT_EQ(t.sounds(), kRefused);
        EXPECT_NE(t.f().Draw.message().find("No space left"), std::string::npos) << t.f().Draw.message();
        EXPECT_EQ(snapshot(t), before);
        // Nothing of the account is left, not even a temporary file.
        for (const auto& e : fs::recursive_directory_iterator(t.game.path("data")))
            EXPECT_EQ(e.path().filename().string().find("nina"), std::string::npos) << e.path();
    }
}

TEST(LoginTest, NewAccountFilesAreTheOwnersAlone) {
    LoginFixture t;
    t.start();
    t.attempt("olga", "pw");
    ASSERT_EQ(t.f().front.frontendscreen, 3);
    for (const char* rel :
         {"data/profiles/olga.dat", "data/settings/olgaprestige.dat", "data/settings/olgaprestigetemp.dat",
          "data/settings/olgasettings.dat", "data/settings/olgastats.dat"}) {
        struct stat st {};
        ASSERT_EQ(::stat(t.game.path(rel).c_str(), &st), 0) << rel;
        // The low nine bits are the rights: read and write for the owner, nothing for group and
        // others.
        EXPECT_EQ(st.st_mode & 0777, 0600u) << rel;
    }
}

// Links planted at the temporaries' names of a new account (after the start,
// so the cleanup has not seen them): the account is written as regular files
// and the file outside the user folders is left as it was.
TEST(LoginTest, NewAccountIsNeverWrittenThroughPlantedLinks) {
    LoginFixture t;
    t.start();
    t.put("outside.txt", "outside\n");
    // Rights other than the 0600 of account files, so a change made through a link would show in
    // the mode as well as in the bytes.
    ASSERT_EQ(::chmod(t.game.path("outside.txt").c_str(), 0644), 0);
    // The temporary's name ends in the process id. Test and game run in one process, so the names
    // can be known and taken beforehand.
    const std::string pid = std::to_string(::getpid());
    const std::vector<std::string> files = {"data/profiles/pilot.dat", "data/settings/pilotprestige.dat",
                                            "data/settings/pilotstats.dat"};
    for (const auto& rel : files)
        fs::create_symlink(t.game.path("outside.txt"), t.game.path(rel + ".tmp" + pid));
    t.attempt("pilot", "");
    ASSERT_EQ(t.f().front.frontendscreen, 3);
    EXPECT_EQ(t.get("outside.txt"), "outside\n");
    struct stat st {};
    ASSERT_EQ(::stat(t.game.path("outside.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    for (const auto& rel : files) {
        // symlink_status looks at the entry itself. Plain status would follow a link, and a
        // profile that had become one would pass as a regular file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(t.game.path(rel)))) << rel;
        EXPECT_FALSE(fs::exists(fs::symlink_status(t.game.path(rel + ".tmp" + pid)))) << rel;
    }
    EXPECT_EQ(t.get("data/profiles/pilot.dat"), "pilot\r\n\r\n");
    EXPECT_EQ(t.get("data/settings/pilotstats.dat"), kThirteenZeros);
}

// A clicked attempt that fails is made once, not again at every tick.
TEST(LoginTest, FailedClickedAttemptIsNotRepeated) {
    LoginFixture t;
    t.start();
    // Taken after the start, which would stop on it.
    fs::remove_all(t.game.path("data/settings"));
    // A file in the folder's place makes the creation of the settings folder fail, so the attempt
    // ends with an error and not with a denial.
    t.put("data/settings", "not a folder");
    t.f().UserEdit.text = "rex";
    // Puts a click at 700,550 into the input state, which the next tick turns into a login
    // attempt.
    t.f().front.mousex = 700, t.f().front.mousey = 550, t.f().front.leftclick = 1;
    t.game.ticks(1);
    EXPECT_EQ(t.sounds(), kRefused);
    EXPECT_NE(t.f().Draw.message().find("cannot be created"), std::string::npos) << t.f().Draw.message();
    t.game.backend().recorder().clearLog();
    // Three more ticks with an empty log: if the click were still pending after the failure, the
    // refusal would sound again.
    t.game.ticks(3);
    EXPECT_EQ(t.sounds(), std::vector<std::string>{});
    EXPECT_EQ(t.f().front.frontendscreen, 2);
    EXPECT_FALSE(t.has("data/profiles/rex.dat"));
}

// Temporary files of a replace that a killed run left are removed at the next
// start; those of a running process (another instance) are kept.
TEST(LoginTest, StartRemovesTheTemporariesOfDeadProcessesOnly) {
    const pid_t child = ::fork();
    // The child leaves by _exit, so that it runs no exit handlers and does not write the parent's
    // buffered output a second time. Waiting for it then frees its process id, which no longer
    // names a running process.
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    // The parent of the test process is still running and so plays the other instance.
    const std::string dead = std::to_string(child), alive = std::to_string(::getppid());
    LoginFixture t;
    const std::vector<std::string> gone = {"data/profiles/ann.dat.tmp" + dead,
                                           "data/settings/annstats.dat.tmp" + dead,
                                           "data/scenarios/b1.dat.tmp" + dead};
    // Kept for three reasons: the id is of a living process, the test's own among them; the ending
    // has no process id or a text that is no number; or the file is no temporary at all.
    const std::vector<std::string> kept = {
        "data/profiles/bob.dat.tmp" + alive, "data/settings/bobstats.dat.tmp" + std::to_string(::getpid()),
        "data/scenarios/notes.tmp", "data/scenarios/b2.dat.tmpx1", "data/profiles/last.dt"};
    for (const auto& rel : gone) t.put(rel, "half");
    for (const auto& rel : kept) t.put(rel, "keep");
    t.start();
    for (const auto& rel : gone) EXPECT_FALSE(t.has(rel)) << rel;
    for (const auto& rel : kept) EXPECT_TRUE(t.has(rel)) << rel;
}

} // namespace

namespace {

// Every file of the user folders with its bytes and its rights.
std::map<std::string, std::string> withmodes(LoginFixture& t) {
    auto files = snapshot(t);
    for (auto& [rel, bytes] : files) {
        struct stat st {};
        ::stat(t.game.path(rel).c_str(), &st);
        // The rights are appended to the bytes as a decimal number, 0640 as 416, so one comparison
        // of maps covers both.
        bytes += " mode " + std::to_string(st.st_mode & 0777);
    }
    return files;
}

} // namespace

// A new profile over files an earlier career left without its profile, and a
// creator's login over its last run's files, meet a disk that stays full from
// one of their writes on, or a folder that cannot be flushed after one
// rename: whatever fails, every file is as it was before the attempt.
TEST(LoginTest, FailedAllOrNothingLoginPutsBackWhatWasThere) {
    struct Who {
        const char* name;
        const char* password;
        const char* planted[2][2]; // files there before, with their bytes
        int writes;                // files the attempt writes
        int kept;                  // of them, files that were there before
    };
    // kept is 3 for nina, her two planted files and last.dt, but 2 for the creator, whose login
    // does not write last.dt.
    const Who people[] = {
        {"nina",
         "pw",
         {{"data/settings/ninaprestige.dat", "5000\r\n39699729\r\n0\r\n0\r\n"},
          {"data/settings/ninastats.dat", "1\r\n2\r\n3\r\n"}},
         6,
         3},
        {"Architect",
         "forge",
         {{"data/settings/Architectprestige.dat", "7\r\n160162\r\n0\r\n0\r\n"},
          {"data/settings/Architectsettings.dat", "4\r\n3\r\n"}},
         4,
         2},
    };
    // step is the part of a write that fails and error the code it reports. A lasting fault is
    // still there while the login undoes its work, so the undoing must not depend on writing anew.
    struct Fault {
        const char* what;
        plat::WriteStep step;
        int error;
        bool lasting; // every later write fails too
    };
    const Fault faults[] = {{"the disk stays full", plat::WriteStep::Write, ENOSPC, true},
                            {"the folder flush fails", plat::WriteStep::FolderFlush, EIO, false}};
    // A file system without links (a stick's) keeps the old files by copies,
    // which are writes of their own; an unflushed folder after such a copy
    // is no failure of the login, which then goes on.
    for (const bool links : {true, false})
        for (const Who& who : people)
            for (const Fault& fault : faults)
                for (int failing = 1;; ++failing) {
                    // failing grows until an attempt ends without meeting the fault, so each write
                    // is hit in turn without a fixed count.
                    SCOPED_TRACE(std::string(who.name) + ", " + fault.what + " at write " +
                                 std::to_string(failing) + (links ? "" : ", without links"));
                    plat::KeepFilesByLinks(links);
                    LoginFixture t;
                    t.put("data/profiles/last.dt", "pilot\r\n1\r\n");
                    for (const auto& file : who.planted) {
                        // Planted with 0640, set below, while new account files get 0600. A file
                        // made again and not put back would show by its mode.
                        t.put(file[0], file[1]);
                        ::chmod(t.game.path(file[0]).c_str(), 0640);
                    }
                    t.start();
                    const auto before = withmodes(t);
                    int writes = 0;
                    std::string hitpath;
                    plat::SetWriteStepHook([&](plat::WriteStep step, const std::string& path) {
                        // A write begins with its Open step, so counting these numbers the writes;
                        // the later steps belong to the write last counted. Returning 0 lets a
                        // step go on.
                        if (step == plat::WriteStep::Open) ++writes;
                        const bool hit = fault.lasting ? writes >= failing : writes == failing;
                        if (!hit || step != fault.step) return 0;
                        // Keeps the first path that failed. A lasting fault hits again later, and
                        // an empty path at the end means that no write was reached.
                        if (hitpath.empty()) hitpath = path;
                        return fault.error;
                    });
                    t.attempt(who.name, who.password);
                    // Removed before the checks, because the hook refers to locals of this round
                    // and, like the link setting, holds for the whole process.
                    plat::SetWriteStepHook({});
                    plat::KeepFilesByLinks(true);
                    if (hitpath.empty()) {
                        // The first number not reached is one past the writes: 6 + 1 = 7 for nina
                        // with links. Without them her three old files are copied too, so it is 6
                        // + 3 + 1 = 10; for the creator 5 and 7.
                        EXPECT_EQ(failing, who.writes + (links ? 0 : who.kept) + 1)
                            << "writes of the attempt";
                        break;
                    }
                    // A .keep.tmp path is the copy of an old file. Its unflushed folder loses
                    // nothing of the account, so the login goes on to the next screen and the
                    // comparison with the old state does not apply.
                    if (!fault.lasting && hitpath.find(".keep.tmp") != std::string::npos) {
                        EXPECT_EQ(t.f().front.frontendscreen, 3);
                        continue;
                    }
                    EXPECT_EQ(t.f().front.frontendscreen, 2);
                    // Bytes, rights and the set of files must all match: no new file stays, and
                    // the planted ones are back with their 0640.
                    EXPECT_EQ(withmodes(t), before);
                }
}
