/*
 * Checks number and text reading, whole-file replacement, case-blind paths, folder scans and the
 * removal of leftover temporaries, all against real files or strings. The reader tests need no
 * disk: they feed a string and compare what each read returns or which error it throws. The file
 * tests run in a fixture that makes a fresh folder the program folder, so ProgramPath resolves
 * relative names inside it. Failures are provoked with real obstacles, such as a file or folder in
 * the way, or with an injected write error; the tests then look at what is left on disk.
 */
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/text_file.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace plat;

TEST(TextReader, NumberReadingRules) {
    // Blank lines before a number are passed over, a comment after a blank is
    // skipped, an empty text line reads as empty text.
    auto r = TextReader::fromString("12\r\n\r\n  -7 comment\r\n3.25\r\n\r\nname here\r\n");
    EXPECT_EQ(r.readInt(), 12);
    EXPECT_EQ(r.readInt(), -7);
    EXPECT_EQ(r.readReal(), 3.25L);
    // Reading 3.25 used up its whole line, so this is the empty line after it; a text read does
    // not pass over blank lines as a number read does.
    EXPECT_EQ(r.readLine(), "");
    EXPECT_EQ(r.readLine(), "name here");
    // The line end after "name here" closes that line and does not start another, empty one.
    EXPECT_TRUE(r.eof());
    // At the end of the file numbers read 0 and texts empty.
    EXPECT_EQ(r.readInt(), 0);
    EXPECT_EQ(r.readReal(), 0.0L);
    EXPECT_EQ(r.readLine(), "");
}

TEST(TextReader, EmptyNumberLineShiftsLaterValues) {
    // An empty line where a number is expected takes the next line's number,
    // so the following text is read from the line after it.
    auto r = TextReader::fromString("1\r\n\r\n2\r\nShip\r\n");
    EXPECT_EQ(r.readInt(), 1);
    EXPECT_EQ(r.readInt(), 2);
    EXPECT_EQ(r.readLine(), "Ship");
}

TEST(TextReader, GluedTextIsNoNumber) {
    struct Case {
        const char* text;
        // Picks the reading call: readReal when true, readInt when false.
        bool real;
    };
    // "1.5" is refused only because an integer is asked for. A lone sign has no digits, and the
    // prefixes "$" and "0x" are not taken as part of a number, not even by the real reader.
    const Case bad[] = {{"12abc\r\n", false}, {"1.5x\r\n", true}, {"abc\r\n", false}, {"1.5\r\n", false},
                        {"-\r\n", true},      {"$10\r\n", false}, {"0x1A\r\n", true}};
    for (const auto& c : bad) {
        auto r = TextReader::fromString(c.text, "ship.dat");
        try {
            if (c.real)
                r.readReal();
            else
                r.readInt();
            // Reached only when the read did not throw. ADD_FAILURE, unlike FAIL, does not return,
            // so the remaining tokens are still tried.
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const GameError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::InvalidNumber);
            EXPECT_NE(std::string(e.what()).find("ship.dat, line 1"), std::string::npos) << e.what();
        }
    }
}

// A huge bad token gives a short message: at most 80 of its characters,
// never a character cut in two.
TEST(TextReader, MessagesQuoteAtMost80CharactersOfABadToken) {
    // 1,048,576 digits with a letter glued on, so that both the integer and the real reading must
    // refuse it.
    const std::string huge = std::string(1 << 20, '9') + "x";
    for (bool real : {false, true}) {
        auto r = TextReader::fromString(huge + "\r\n", "ship.dat");
        try {
            if (real)
                r.readReal();
            else
                r.readInt();
            ADD_FAILURE();
        } catch (const GameError& e) {
            const std::string m = e.what();
            // The quoted part takes 85 characters (80 digits, three dots, two quotes), which
            // leaves at most 74 for the rest of the message.
            EXPECT_LT(m.size(), 160u);
            // rfind from position 0 can match only at the start, so the message has to open with
            // the quoted token.
            EXPECT_EQ(m.rfind("'" + std::string(80, '9') + "...'", 0), 0u) << m;
            EXPECT_NE(m.find("ship.dat, line 1"), std::string::npos) << m;
        }
    }
    // Exactly 80 characters is still within the limit: no dots are added.
    EXPECT_EQ(QuoteToken(std::string(80, 'a')), "'" + std::string(80, 'a') + "'");
    std::string wide;
    // This letter takes two bytes in UTF-8, so 81 of them are 162 bytes. The limit counts
    // characters: 80 letters, 160 bytes, are kept, where a limit in bytes would stop after 40.
    for (int i = 0; i < 81; ++i) wide += "\u010d";
    std::string kept;
    for (int i = 0; i < 80; ++i) kept += "\u010d";
    EXPECT_EQ(QuoteToken(wide), "'" + kept + "...'");
}

TEST(TextReader, AcceptsSignsFractionsAndLineEnds) {
    // Mixes the line ends \n, a lone \r and \r\n; each closes one line, which gives five lines
    // here.
    auto r = TextReader::fromString("+5\n1000.4\r-0.5 x\n\t8\r\n1e3\n");
    EXPECT_EQ(r.readInt(), 5);
    // An exact comparison: 1000.4 has no finite binary form, so where long double is wider than
    // double, a value rounded through double would not match.
    EXPECT_EQ(r.readReal(), 1000.4L);
    EXPECT_EQ(r.readReal(), -0.5L);
    EXPECT_EQ(r.readInt(), 8);
    EXPECT_EQ(r.readReal(), 1000.0L);
    EXPECT_EQ(r.line(), 5);
}

TEST(TextReader, IntegerOutOfRangeIsRefused) {
    int32_t v;
    EXPECT_TRUE(ParseInt("2147483647", v));
    EXPECT_TRUE(ParseInt("-2147483648", v));
    EXPECT_EQ(v, INT32_MIN);
    EXPECT_FALSE(ParseInt("2147483648", v));
    // Too large even for 64 bits, so a parser that gathers digits in a wider integer must notice
    // that overflowing as well.
    EXPECT_FALSE(ParseInt("99999999999999999999", v));
}

// Gives each test an empty folder of its own as the program folder. That folder is shared by the
// whole process, so the previous one is kept and put back afterwards.
class TempFolder : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("hx_files_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that broke off may have left a folder of the same name, and the file counts below
        // rely on starting empty.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // Has to be read before the next line replaces it.
        old = ProgramFolder();
        SetProgramFolder(dir.string());
    }
    void TearDown() override {
        SetProgramFolder(old);
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::string old;
};

TEST_F(TempFolder, WriterUsesCrLfAndReplacesSafely) {
    // data/settings does not exist yet; the writer has to make the folders on the way.
    TextWriter w(ProgramPath("data/settings/pilotstats.dat"));
    w.writeLine(42);
    w.writeLine("text");
    // Closing is what puts the new content at the target's name; the block below shows that
    // destruction without it discards what was written.
    w.close();
    EXPECT_EQ(ReadFile(ProgramPath("data/settings/pilotstats.dat")), "42\r\ntext\r\n");
    {
        TextWriter abandoned(ProgramPath("data/settings/pilotstats.dat"));
        abandoned.writeLine(1);
    } // never closed: the old content stays
    EXPECT_EQ(ReadFile(ProgramPath("data/settings/pilotstats.dat")), "42\r\ntext\r\n");
    // No temporary file is left behind.
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(dir / "data/settings")) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
}

TEST_F(TempFolder, FailedReplaceKeepsTheOldFileAndSaysSo) {
    WriteFileSafely(ProgramPath("data/profiles/ann.dat"), "old\r\n");
    // The target's folder is a file, so nothing can be written there.
    WriteFileSafely(ProgramPath("blocker"), "x");
    EXPECT_THROW(WriteFileSafely(ProgramPath("blocker/ann.dat"), "new"), GameError);
    // Renaming over a folder fails after the temporary file was written.
    std::filesystem::create_directories(dir / "data/profiles/dir.dat/inner");
    EXPECT_THROW(WriteFileSafely(ProgramPath("data/profiles/dir.dat"), "new"), GameError);
    EXPECT_EQ(ReadFile(ProgramPath("data/profiles/ann.dat")), "old\r\n");
    // Counts ann.dat alone, since dir.dat is a folder; a temporary left by the failed rename would
    // make it 2.
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(dir / "data/profiles")) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
}

TEST_F(TempFolder, PathsAreCaseBlindWithEitherSeparator) {
    std::filesystem::create_directories(dir / "data/game/Ostari");
    WriteFileSafely((dir / "data/game/Ostari/Lyrix.DAT").string(), "1\r\n");
    const std::string want = (dir / "data/game/Ostari/Lyrix.DAT").string();
    for (const char* rel : {"data\\game\\ostari\\lyrix.dat", "DATA/GAME//OSTARI/LYRIX.dat",
                            "data\\\\game\\Ostari\\Lyrix.DAT", "data/game\\ostari/lyrix.Dat"}) {
        // The result must carry the spelling on disk, not the one asked for, because the file
        // system itself may tell upper and lower case apart.
        EXPECT_EQ(ProgramPath(rel), want) << rel;
        EXPECT_TRUE(FileExists(ProgramPath(rel))) << rel;
    }
    // A new file keeps the spelling given, below the existing folders' spelling.
    EXPECT_EQ(ProgramPath("DATA/game/ostari/New.dat"), (dir / "data/game/Ostari/New.dat").string());
    EXPECT_FALSE(FileExists(ProgramPath("data/game/ostari/none.dat")));
}

TEST_F(TempFolder, ScanSortsWithoutRegardToCaseAndFiltersBySuffix) {
    for (const char* n : {"beta.sce", "Alpha.SCE", "gamma.txt", "alpha2.sce"})
        WriteFileSafely((dir / "data/scenarios" / n).string(), "12345");
    const auto found = ScanDirectory(ProgramPath("data/Scenarios"), ".sce");
    ASSERT_EQ(found.size(), 3u);
    // Without regard to case the names first differ at "." against "2", and "." sorts first.
    EXPECT_EQ(found[0].name, "Alpha.SCE");
    EXPECT_EQ(found[1].name, "alpha2.sce");
    EXPECT_EQ(found[2].name, "beta.sce");
    EXPECT_EQ(found[0].size, 5u);
    EXPECT_TRUE(ScanDirectory(ProgramPath("data/none")).empty());
    // The file is stored as beta.sce; ProgramPath finds it from another spelling. The second call
    // finds nothing left and returns false rather than throwing.
    EXPECT_TRUE(DeleteFile(ProgramPath("data/scenarios/BETA.sce")));
    EXPECT_FALSE(DeleteFile(ProgramPath("data/scenarios/beta.sce")));
}

TEST_F(TempFolder, AFolderIsNoFileToRead) {
    std::filesystem::create_directories(dir / "data/profiles/odd.dat");
    EXPECT_THROW(ReadFile(ProgramPath("data/profiles/odd.dat")), GameError);
}

TEST_F(TempFolder, MissingFileIsAnInOutError) {
    try {
        TextReader r(ProgramPath("data/profiles/last.dt"));
        FAIL();
    } catch (const GameError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::InOut);
    }
}

TEST_F(TempFolder, AFolderThatCannotBeMadeIsReportedAsSuch) {
    WriteFileSafely(ProgramPath("blocker"), "x");
    try {
        WriteFileSafely(ProgramPath("blocker/settings/ann.dat"), "new");
        FAIL();
    } catch (const GameError& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("folder"), std::string::npos) << m;
        EXPECT_NE(m.find("cannot be created"), std::string::npos) << m;
        // The folder's own failure must be reported, not a later failure to open a file inside a
        // folder that was never made.
        EXPECT_EQ(m.find("No such file"), std::string::npos) << m;
    }
}

TEST_F(TempFolder, InjectedWriteFailureKeepsTheOldFile) {
    const std::string p = ProgramPath("data/settings/annstats.dat");
    WriteFileSafely(p, "old\r\n");
    // Counts the writes that follow: the first goes through, the second fails once, and later ones
    // work again.
    InjectWriteFailure(2);
    WriteFileSafely(ProgramPath("data/settings/other.dat"), "1"); // the first one still succeeds
    try {
        WriteFileSafely(p, "new\r\n");
        FAIL();
    } catch (const GameError& e) {
        EXPECT_NE(std::string(e.what()).find("No space left on device"), std::string::npos) << e.what();
    }
    EXPECT_EQ(ReadFile(p), "old\r\n");
    WriteFileSafely(p, "new\r\n"); // only that one failed
    EXPECT_EQ(ReadFile(p), "new\r\n");
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(dir / "data/settings")) files += e.is_regular_file();
    EXPECT_EQ(files, 2);
}

TEST_F(TempFolder, OwnerOnlyFilesAreMode0600) {
    const std::string p = ProgramPath("data/profiles/ann.dat");
    WriteFileSafely(p, "a", FileAccess::Shared);
    // The mode comes from this call's argument; the readable file being replaced does not pass its
    // own on.
    WriteFileSafely(p, "b", FileAccess::OwnerOnly); // replacing a readable one too
    struct stat st {};
    ASSERT_EQ(::stat(p.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    TextWriter w(ProgramPath("data/settings/annprestige.dat"), FileAccess::OwnerOnly);
    w.writeLine(1);
    w.close();
    ASSERT_EQ(::stat(ProgramPath("data/settings/annprestige.dat").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Reading never waits on a pipe, and a size limit refuses a larger file.
TEST_F(TempFolder, OnlyRegularFilesAreReadAndLimitsAreKept) {
    const std::string pipe = (dir / "pipe.dat").string();
    // Opening a pipe for reading normally blocks until someone opens it for writing, and nobody
    // does here, so a plain open would hang the test.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_THROW(ReadFile(pipe), GameError);
    EXPECT_THROW(TextReader r(pipe), GameError);
    WriteFileSafely(ProgramPath("big.dat"), std::string(101, 'x'));
    // The limit is inclusive: 101 bytes are refused at 100 and accepted at 101.
    EXPECT_THROW(ReadFile(ProgramPath("big.dat"), 100), GameError);
    EXPECT_EQ(ReadFile(ProgramPath("big.dat"), 101).size(), 101u);
}

// Links planted at the temporary's name: the save neither writes through one
// nor leaves one as the saved file, and what it points to stays as it was.
TEST_F(TempFolder, SafeReplaceNeverWritesThroughALinkAtItsTemporaryName) {
    const std::filesystem::path outside = dir / "outside";
    std::filesystem::create_directories(outside);
    struct Case {
        const char* title;
        const char* target;
        bool exists;
    } cases[] = {{"link to a file outside", "victim.txt", true}, {"dangling link", "absent.txt", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const std::string victim = (outside / c.target).string();
        if (c.exists) {
            std::ofstream(victim, std::ios::binary) << "outside\n";
            // Sets the mode outright, whatever the umask, so that the check for 0644 below shows
            // the owner-only mode was not applied through the link.
            ASSERT_EQ(::chmod(victim.c_str(), 0644), 0);
        }
        const std::string saved = ProgramPath("data/profiles/pilot.dat");
        WriteFileSafely(saved, "old\r\n");
        // Must match the name the save gives its temporary, built from this process's pid;
        // otherwise the link would not be in its way.
        const std::string tmp = saved + ".tmp" + std::to_string(::getpid());
        std::filesystem::create_symlink(victim, tmp);
        WriteFileSafely(saved, "pilot\r\n\r\n", FileAccess::OwnerOnly);
        struct stat st {};
        // lstat does not follow links, so a link left at the saved name would show up as one.
        ASSERT_EQ(::lstat(saved.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_EQ(ReadFile(saved), "pilot\r\n\r\n");
        // symlink_status looks at the name itself; a plain exists would follow a dangling link and
        // report nothing there.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(tmp)));
        if (c.exists) {
            EXPECT_EQ(ReadFile(victim), "outside\n");
            ASSERT_EQ(::stat(victim.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, 0644u);
        } else {
            EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(victim)));
        }
    }
}

// A temporary's name held by something the save may not remove (here a
// folder) fails the save, naming the file; the old file and the folder stay.
TEST_F(TempFolder, TemporaryNameThatCannotBeFreedFailsTheSave) {
    const std::string saved = ProgramPath("data/profiles/pilot.dat");
    WriteFileSafely(saved, "old\r\n");
    const std::string tmp = saved + ".tmp" + std::to_string(::getpid());
    // The inner folder keeps the outer one from being empty, so a simple remove cannot clear the
    // name either.
    std::filesystem::create_directories(tmp + "/inner");
    try {
        WriteFileSafely(saved, "new\r\n");
        FAIL();
    } catch (const GameError& e) {
        EXPECT_NE(std::string(e.what()).find("pilot.dat"), std::string::npos) << e.what();
    }
    EXPECT_EQ(ReadFile(saved), "old\r\n");
    EXPECT_TRUE(std::filesystem::is_directory(tmp + "/inner"));
}

TEST_F(TempFolder, LeftoverTemporariesOfDeadProcessesAreRemoved) {
    // A child that has exited and been waited for yields a pid that belonged to a real process and
    // is now dead. _exit skips the exit handlers and buffers copied from the test program.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    const std::string folder = (dir / "data/settings").string();
    std::filesystem::create_directories(folder);
    auto put = [&](const std::string& n) { std::ofstream(folder + "/" + n) << "half"; };
    const std::string dead = std::to_string(child);
    for (const std::string& n : {"a.dat.tmp" + dead, "b.tmp" + dead}) put(n);
    // In order: this process's pid, the living parent's pid, no name before ".tmp", no pid after
    // it, a pid with a letter glued on, and no temporary's name at all.
    const std::vector<std::string> kept = {"c.dat.tmp" + std::to_string(::getpid()),
                                           "d.dat.tmp" + std::to_string(::getppid()),
                                           ".tmp" + dead,
                                           "e.dat.tmp",
                                           "f.dat.tmp12x",
                                           "g.dat"};
    for (const auto& n : kept) put(n);
    std::filesystem::create_directories(folder + "/h.tmp" + dead); // a folder is not ours to remove
    // A link at a temporary's name goes, whoever's pid it carries (a save
    // never makes one); what it points to stays.
    const std::filesystem::path outside = dir / "outside";
    std::filesystem::create_directories(outside / "folder");
    std::ofstream(outside / "victim.txt", std::ios::binary) << "outside\n";
    const std::vector<std::pair<std::string, std::filesystem::path>> links = {
        {"i.dat.tmp" + dead, outside / "victim.txt"},
        {"j.dat.tmp" + dead, outside / "folder"},
        {"k.dat.tmp" + std::to_string(::getppid()), outside / "victim.txt"},
        {"l.dat.tmp" + dead, outside / "absent.txt"}};
    for (const auto& [n, target] : links) std::filesystem::create_symlink(target, folder + "/" + n);
    RemoveLeftoverTemporaries(ProgramPath("DATA/Settings"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/a.dat.tmp" + dead));
    EXPECT_FALSE(std::filesystem::exists(folder + "/b.tmp" + dead));
    for (const auto& n : kept) EXPECT_TRUE(std::filesystem::exists(folder + "/" + n)) << n;
    EXPECT_TRUE(std::filesystem::is_directory(folder + "/h.tmp" + dead));
    // Checked without following the links: l.dat's target does not exist, so a plain exists would
    // be false even if the link were still there.
    for (const auto& [n, target] : links)
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(folder + "/" + n))) << n;
    EXPECT_EQ(ReadFile((outside / "victim.txt").string()), "outside\n");
    EXPECT_TRUE(std::filesystem::is_directory(outside / "folder"));
    RemoveLeftoverTemporaries(ProgramPath("data/none")); // a missing folder is nothing to do
}
