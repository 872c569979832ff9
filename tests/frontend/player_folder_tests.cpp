// Where the player's files live: the folder the environment names, made at
// the first start, a login and a scenario save landing there and nothing new
// beside the program; and the copy-across of the files a build played before
// kept in its own data folder.
#include "app/form.h"
#include "app/user_files.h"
#include "frontend/game_wiring.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/player_folder.h"
#include "support/file_bytes.h"
#include "support/test_game.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

void put(const fs::path& p, const std::string& bytes, fs::perms mode) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
    fs::permissions(p, mode);
}

unsigned modeOf(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 0777 : 01000;
}

unsigned shared() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0644 & ~mask;
}

// Every entry below a folder, links not followed, with its content.
std::map<std::string, std::string> tree(const fs::path& root) {
    std::map<std::string, std::string> out;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string rel = it->path().lexically_relative(root).string();
        out[rel] = it->is_symlink()        ? "link"
                   : it->is_regular_file() ? hxtest::filebytes(it->path())
                                           : "folder";
    }
    return out;
}

// The three variables the player folder comes from, set for one test and
// put back afterwards.
class Environment {
public:
    Environment() {
        for (const char* n : kNames)
            if (const char* v = std::getenv(n)) saved_[n] = v;
    }
    ~Environment() {
        for (const char* n : kNames) {
            if (saved_.count(n))
                ::setenv(n, saved_[n].c_str(), 1);
            else
                ::unsetenv(n);
        }
    }
    void set(const char* name, const std::optional<std::string>& value) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }

private:
    static constexpr const char* kNames[] = {"HOME", "XDG_DATA_HOME", "HELIXREACH_HOME"};
    std::map<std::string, std::string> saved_;
};

// A scratch folder standing in for the player's home.
struct Scratch {
    Scratch() {
        std::string tmpl = (fs::temp_directory_path() / "hxhome_XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        dir = tmpl;
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

// A game as a build installs it: its data only, no player folders beside it.
class PlayerFolderGame {
public:
    PlayerFolderGame() {
        for (const char* d : {"data/profiles", "data/settings", "data/scenarios"})
            fs::remove_all(g.root() / d);
    }
    void tick() { g.ticks(1); }
    void click(int x, int y) {
        g.backend().click(x, y);
        tick();
    }
    // The intro cut short, a new pilot typed and confirmed.
    void loginnewpilot(const std::string& name) {
        g.press(plat::PhysKey::Space);
        ASSERT_EQ(f.front.frontendscreen, 2);
        f.UserEdit.text.clear();
        g.backend().type(name);
        tick();
        g.backend().setKey(plat::PhysKey::Return, true);
        g.backend().at(g.backend().nowMs() + 100, [this] { g.backend().releaseAllKeys(); });
        tick();
        ASSERT_EQ(f.front.frontendscreen, 3) << f.app.lastError();
    }
    // One own and one enemy ship placed, then saved under the given name.
    void savescenario(const std::string& name) {
        click(250, 400);
        click(420, 400);
        ASSERT_EQ(f.front.fleetcount[1], 1);
        ASSERT_EQ(f.front.fleetcount[2], 1);
        f.Edit1.text = name;
        click(800, 740);
        ASSERT_EQ(f.front.scenarioname, name + ".dat") << f.app.lastError();
    }
    hxtest::TestGame g;
    TForm1& f = g.f();
};

TEST(PlayerFolder, LoginAndSaveLandInTheFolderTheEnvironmentNames) {
    if (!hxtest::builtDataPresent()) GTEST_SKIP() << "generated data missing";
    using V = std::optional<std::string>;
    struct Case {
        const char* what;
        V home, xdg, own;     // relative to the scratch folder; "=" keeps the value as written
        const char* expected; // the player folder, below the scratch folder
    };
    const Case cases[] = {
        {"XDG_DATA_HOME set", "home", "xdg", {}, "xdg/helixreach"},
        {"XDG_DATA_HOME unset", "home", {}, {}, "home/.local/share/helixreach"},
        {"XDG_DATA_HOME empty", "home", "=", {}, "home/.local/share/helixreach"},
        {"XDG_DATA_HOME relative", "home", "=rel/xdg", {}, "home/.local/share/helixreach"},
        {"HOME only, with a trailing slash", "home/", {}, {}, "home/.local/share/helixreach"},
        {"HELIXREACH_HOME over the rest", "home", "xdg", "stick/career", "stick/career"},
        {"HELIXREACH_HOME without HOME", {}, {}, "stick", "stick"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scratch scratch;
        Environment env;
        auto value = [&](const V& v) -> V {
            if (!v) return v;
            if (!v->empty() && (*v)[0] == '=') return v->substr(1);
            return (scratch.dir / *v).string();
        };
        env.set("HOME", value(c.home));
        env.set("XDG_DATA_HOME", value(c.xdg));
        env.set("HELIXREACH_HOME", value(c.own));

        PlayerFolderGame game;
        const auto before = tree(game.g.root());
        // As main starts the game.
        plat::SetPlayerFolder(plat::PlayerFolderFromEnvironment());
        game.f.FormCreate();
        ASSERT_FALSE(game.f.app.terminated()) << game.f.app.lastError();
        game.loginnewpilot("Rookie");
        game.savescenario("b1");

        const fs::path home = scratch.dir / c.expected;
        EXPECT_EQ(plat::PlayerFolder(), home.string() + "/");
        for (const char* d : {"", "profiles", "settings", "scenarios"})
            EXPECT_EQ(modeOf(home / d), 0700u) << d;
        const struct {
            const char* file;
            unsigned mode;
        } files[] = {{"profiles/Rookie.dat", 0600},         {"profiles/last.dt", shared()},
                     {"settings/Rookieprestige.dat", 0600}, {"settings/Rookieprestigetemp.dat", 0600},
                     {"settings/Rookiesettings.dat", 0600}, {"settings/Rookiestats.dat", 0600},
                     {"scenarios/b1.dat", shared()}};
        for (const auto& file : files) EXPECT_EQ(modeOf(home / file.file), file.mode) << file.file;
        EXPECT_EQ(hxtest::filebytes(home / "profiles/Rookie.dat"), "Rookie\r\n\r\n");
        EXPECT_EQ(hxtest::filebytes(home / "settings/Rookieprestige.dat").substr(0, 7), "12000\r\n");
        EXPECT_EQ(tree(game.g.root()), before) << "something was written beside the program";
        game.g.ticks(2); // the front end goes on without a fault
        EXPECT_EQ(game.f.app.errorCount(), 0) << game.f.app.lastError();
    }
}

TEST(PlayerFolder, AnEnvironmentWithoutAnAbsoluteFolderIsAClearError) {
    using V = std::optional<std::string>;
    for (const V& home : {V{}, V{""}, V{"relative/home"}}) {
        SCOPED_TRACE(home ? "HOME=" + *home : "HOME unset");
        Environment env;
        env.set("HOME", home);
        env.set("XDG_DATA_HOME", {});
        env.set("HELIXREACH_HOME", {});
        try {
            plat::PlayerFolderFromEnvironment();
            ADD_FAILURE() << "no error";
        } catch (const plat::GameError& e) {
            EXPECT_NE(std::string(e.what()).find("HOME"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("HELIXREACH_HOME"), std::string::npos) << e.what();
        }
    }
}

// Another run of the game on the same installation.
struct AnotherRun {
    AnotherRun() { frontend::wiregame(f); }
    plat::HeadlessBackend be;
    TForm1 f{be};
};

// A build played before keeps a career in its own data folder.
class CopyAcross : public ::testing::Test {
public:
    void SetUp() override {
        if (!hxtest::builtDataPresent()) GTEST_SKIP() << "generated data missing";
        plantold();
        plat::SetPlayerFolder(player().string());
    }
    void plantold() {
        for (const auto& [rel, file] : old) {
            fs::remove(g.root() / "data" / rel);
            put(g.root() / "data" / rel, file.bytes, file.mode);
        }
    }
    struct OldFile {
        std::string bytes;
        fs::perms mode;
    };
    static constexpr fs::perms kOwner = fs::perms::owner_read | fs::perms::owner_write;
    static constexpr fs::perms kShared = kOwner | fs::perms::group_read | fs::perms::others_read;
    const std::map<std::string, OldFile> old = {
        {"profiles/Veteran.dat", {"Veteran\r\n$argon2id$v=19$m=8,t=1,p=1$c2FsdA$aGFzaA\r\n", kOwner}},
        {"profiles/last.dt", {"Veteran\r\n1\r\n", kShared}},
        {"settings/Veteranprestige.dat", {"250000\r\n1980129729\r\n0\r\n0\r\n", kOwner}},
        {"settings/Veteranprestigetemp.dat", {"4000\r\n31780729\r\n\xFF\xFE\r\n", kOwner}},
        {"settings/Veteransettings.dat", {"3\r\n1", kOwner}},
        {"settings/Veteranstats.dat", {std::string(13 * 3, '\n'), kOwner}},
        {"scenarios/b1.dat", {"2\r\n1\r\n1\r\n3\r\n1\r\n29\r\n0\r\n104729\r\n0\r\n104729\r\n#\r\n", kShared}},
    };
    fs::path player() const { return scratch.dir / "player"; }
    // The files below the player folder's subfolders (its empty subfolders
    // are no copy, and the record of a copy is no player file).
    std::map<std::string, std::string> copies() const {
        std::map<std::string, std::string> out;
        if (!fs::exists(player())) return out;
        for (const auto& [rel, what] : tree(player()))
            if (what != "folder" && rel.find('/') != std::string::npos) out[rel] = what;
        return out;
    }
    Scratch scratch;
    hxtest::TestGame g;
};

TEST_F(CopyAcross, OldFilesAreCopiedByteForByteAndTheCareerIsThere) {
    const auto before = tree(g.root());
    ::testing::internal::CaptureStderr();
    g.f().FormCreate();
    const std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_FALSE(g.f().app.terminated()) << g.f().app.lastError();
    for (const auto& [rel, file] : old) {
        EXPECT_EQ(hxtest::filebytes(player() / rel), file.bytes) << rel;
        EXPECT_EQ(modeOf(player() / rel), file.mode == kOwner ? 0600u : shared()) << rel;
    }
    EXPECT_EQ(copies().size(), old.size());
    EXPECT_EQ(tree(g.root()), before) << "the old files stay as they were";
    EXPECT_NE(err.find(player().string()), std::string::npos) << err;
    EXPECT_EQ(g.f().UserEdit.text, "Veteran"); // the last-user file is read from its new place
    EXPECT_EQ(g.f().front.profilecount, 1);

    // Told once: the next start finds the profile in its new place.
    AnotherRun next;
    ::testing::internal::CaptureStderr();
    next.f.FormCreate();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(next.f.UserEdit.text, "Veteran");
}

TEST_F(CopyAcross, AFileThatCannotBeCopiedLeavesBothPlacesAsTheyWereAndIsNamed) {
    struct Case {
        const char* what;
        std::function<void(CopyAcross&)> spoil;
        const char* named;
    };
    const Case cases[] = {
        {"a link to nothing",
         [](CopyAcross& t) {
             const fs::path stats = t.g.root() / "data/settings/Veteranstats.dat";
             fs::remove(stats);
             fs::create_symlink(t.scratch.dir / "gone", stats);
         },
         "Veteranstats.dat"},
        // The last file of the copy meets a full disk: all before it go again.
        {"a full disk", [](CopyAcross&) { plat::InjectWriteFailure(7); }, "b1.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(player());
        plantold();
        c.spoil(*this);
        const auto before = tree(g.root());
        AnotherRun run;
        ::testing::internal::CaptureStderr();
        run.f.FormCreate();
        const std::string err = ::testing::internal::GetCapturedStderr();
        plat::InjectWriteFailure(0);
        EXPECT_TRUE(run.f.app.terminated()); // no fresh career over the old one
        EXPECT_NE(run.f.app.lastError().find(c.named), std::string::npos) << run.f.app.lastError();
        EXPECT_NE(err.find(c.named), std::string::npos) << err;
        EXPECT_EQ(copies(), (std::map<std::string, std::string>{}));
        EXPECT_EQ(tree(g.root()), before);
    }
}

// Names that differ only in letter case are two files of the old build:
// each arrives under its own name with its own bytes, and both are counted.
TEST_F(CopyAcross, NamesThatDifferOnlyInCaseArriveAsTwoFiles) {
    const std::map<std::string, std::string> twins = {
        {"profiles/Twin.dat", "Twin\r\n\r\n"},
        {"profiles/TWIN.dat", "TWIN\r\n$argon2id$v=19$m=8,t=1,p=1$c2FsdA$aGFzaA\r\n"},
        {"scenarios/b1.dat", "2\r\n1\r\n1\r\n3\r\n1\r\n29\r\n0\r\n104729\r\n0\r\n104729\r\n#\r\n"},
        {"scenarios/B1.dat", "2\r\n1\r\n1\r\n4\r\n1\r\n30\r\n0\r\n104729\r\n0\r\n104729\r\n#\r\n"},
    };
    for (const auto& [rel, bytes] : twins) put(g.root() / "data" / rel, bytes, kOwner);
    const plat::PlayerFolderMove moved = plat::PreparePlayerFolder();
    for (const auto& [rel, bytes] : twins) EXPECT_EQ(hxtest::filebytes(player() / rel), bytes) << rel;
    for (const auto& [rel, file] : old) {
        if (rel != "scenarios/b1.dat") {
            EXPECT_EQ(hxtest::filebytes(player() / rel), file.bytes) << rel;
        }
    }
    EXPECT_EQ(copies().size(), old.size() + 3);
    EXPECT_EQ(moved.copied, static_cast<int>(old.size() + 3));

    // A player folder on a file system blind to case cannot hold both: the
    // second name finds the first one's file there. The copy stops naming
    // both, and nothing is copied.
    fs::remove_all(player());
    const auto before = tree(g.root());
    plat::SetWriteStepHook([](plat::WriteStep step, const std::string& path) {
        if (step == plat::WriteStep::Open && path.ends_with("/profiles/Twin.dat"))
            std::ofstream(path) << "TWIN";
        return 0;
    });
    std::string why;
    try {
        plat::PreparePlayerFolder();
    } catch (const plat::GameError& e) {
        why = e.what();
    }
    plat::SetWriteStepHook({});
    EXPECT_NE(why.find("profiles/Twin.dat"), std::string::npos) << why;
    EXPECT_NE(why.find("profiles/TWIN.dat"), std::string::npos) << why;
    EXPECT_NE(why.find("nothing was copied"), std::string::npos) << why;
    EXPECT_EQ(copies(), (std::map<std::string, std::string>{}));
    EXPECT_EQ(tree(g.root()), before);
    EXPECT_EQ(tree(player()).count(".copy-across"), 0u) << "the staging folder is left";
}

// Whatever already stands at a copy's name, a link to nothing included, is
// left as it is, and the rest is copied.
TEST_F(CopyAcross, AnEntryAlreadyAtACopysNameIsLeftAndTheRestCopied) {
    fs::create_directories(player() / "scenarios");
    fs::create_symlink(scratch.dir / "gone", player() / "scenarios/B1.dat");
    AnotherRun run;
    ::testing::internal::CaptureStderr();
    run.f.FormCreate();
    ::testing::internal::GetCapturedStderr();
    ASSERT_FALSE(run.f.app.terminated()) << run.f.app.lastError();
    EXPECT_TRUE(fs::is_symlink(player() / "scenarios/B1.dat"));
    EXPECT_FALSE(fs::exists(player() / "scenarios/b1.dat"));
    for (const auto& [rel, file] : old) {
        if (rel != "scenarios/b1.dat") {
            EXPECT_EQ(hxtest::filebytes(player() / rel), file.bytes) << rel;
        }
    }
}

// The copy is made once: a profile the player deletes afterwards stays
// deleted, at the next start and the one after it.
TEST_F(CopyAcross, TheCopyIsMadeOnceAndADeletedProfileStaysDeleted) {
    ASSERT_EQ(plat::PreparePlayerFolder().copied, static_cast<int>(old.size()));
    fs::remove(player() / "profiles/Veteran.dat");
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        EXPECT_EQ(plat::PreparePlayerFolder().copied, 0);
        EXPECT_FALSE(fs::exists(player() / "profiles/Veteran.dat"));
        EXPECT_EQ(copies().size(), old.size() - 1);
    }
}

// The line on standard error counts the files in words that fit the number.
TEST_F(CopyAcross, TheNoticeCountsOneFileAndSeveralFiles) {
    struct Case {
        const char* what;
        bool onlyone;
        const char* counted;
    } cases[] = {{"a whole career", false, "(7 files)"}, {"one scenario", true, "(1 file)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(player());
        if (c.onlyone)
            for (const auto& [rel, file] : old)
                if (rel != "scenarios/b1.dat") fs::remove(g.root() / "data" / rel);
        AnotherRun run;
        ::testing::internal::CaptureStderr();
        run.f.FormCreate();
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.counted), std::string::npos) << err;
        EXPECT_EQ(err.find("(1 files)"), std::string::npos) << err;
    }
}

// The player folder removed while the game runs: the folders the next save
// makes again are the owner's alone, as at the start, whatever the umask.
TEST_F(CopyAcross, FoldersMadeAgainWhileTheGameRunsAreOwnerOnly) {
    g.f().FormCreate();
    ASSERT_FALSE(g.f().app.terminated()) << g.f().app.lastError();
    for (const mode_t umask : {022, 002, 0277}) {
        SCOPED_TRACE(umask);
        fs::remove_all(player());
        const mode_t mask = ::umask(umask);
        app::writeSettingsFile("Veteran", 2, 2);
        plat::WriteFileSafely(plat::ProgramPath("data\\scenarios\\b9.dat"), "#\r\n");
        ::umask(mask);
        for (const char* d : {"", "settings", "scenarios"}) EXPECT_EQ(modeOf(player() / d), 0700u) << d;
        EXPECT_EQ(hxtest::filebytes(player() / "settings/Veteransettings.dat"), "2\r\n2\r\n");
    }
}

TEST_F(CopyAcross, AFolderThatCannotBeMadeStopsTheStartNamingIt) {
    put(scratch.dir / "taken", "a file, not a folder", kOwner);
    plat::SetPlayerFolder((scratch.dir / "taken/player").string());
    g.f().FormCreate();
    EXPECT_TRUE(g.f().app.terminated());
    EXPECT_NE(g.f().app.lastError().find((scratch.dir / "taken").string()), std::string::npos)
        << g.f().app.lastError();
}

} // namespace
