// The login screen, its staged messages and the four ways an attempt ends.
#include "frontend/login_screen.h"

#include "app/creator_accounts.h"
#include "app/form.h"
#include "app/passwords.h"
#include "app/sounds.h"
#include "app/user_files.h"
#include "app/user_name.h"
#include "frontend/profiles.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/numbers.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace frontend {

namespace {
constexpr plat::Color kLoginText = 0x4080FF;
constexpr plat::Color kDeniedText = 0x0000FF;
constexpr int kColumnX = 550;
constexpr int kRows[4] = {300, 338, 377, 415};

void setloginfont(TForm1& f) {
    auto& c = f.Draw.canvas();
    c.font.name = "haettenschweiler";
    c.font.size = 20;
    c.font.height = 0;
    c.font.color = kLoginText;
    c.brush.color = 0;
}

// One staged message: text in the column, frame presented, sound at full
// volume whatever the sound setting, then the pause, which reads no keys: a
// tap made while the player watches the messages is gone once they end.
void stage(TForm1& f, int row, const std::string& text, const char* sound, int pauseMs,
           plat::Color color = kLoginText) {
    auto& c = f.Draw.canvas();
    c.font.color = color;
    c.TextOut(kColumnX, kRows[row], text);
    c.font.color = kLoginText;
    prekreslilogin(f);
    app::playinterfacealways(f, sound);
    f.app.sleepDeaf(pauseMs);
}

// Paints the message column black on black; the next tick's frame shows it.
// The blank line is the longest message with room to spare: a condensed face
// has narrow spaces, so padding a shorter one would not cover it.
void blankcolumn(TForm1& f) {
    auto& c = f.Draw.canvas();
    c.font.color = 0;
    for (int y : kRows) c.TextOut(kColumnX, y, "CONFIRMING PASSWORD     ");
    c.font.color = kLoginText;
}

// A refusal the player must read: the red line, the reason over the frame.
void refuse(TForm1& f, const std::string& line, const std::string& why) {
    f.app.reportError(why);
    stage(f, 2, line, "notavailable", 2000, kDeniedText);
    blankcolumn(f);
}

// A notice the player must see after the login: over the set-up screen.
void notice(TForm1& f, const std::string& text) {
    f.Draw.showMessage(text, f.backend.nowMs() + 6000);
}

// The user's files read before access is granted, so that a damaged one
// stops the login before anything is written. A damaged prestige file does
// not: the career counts from 0 with a notice, and the file is kept as
// ".bak" before a battle's end rewrites it.
struct UserFiles {
    app::PrestigeFile prestige;
    app::SettingsFile settings;
    std::string prestigenotice;
};

UserFiles checkuserfiles(const std::string& user) {
    UserFiles u;
    const std::string path = app::userFilePath(user, app::kPrestigePart);
    std::string why;
    try {
        u.prestige = app::readPrestigeFile(user);
        if (u.prestige.prestige.mismatch) why = "its check value does not match";
    } catch (const plat::GameError& e) {
        u.prestige = {};
        why = e.what();
    }
    if (u.prestige.missing) {
        u.prestigenotice = "No prestige file was found for " + user + ": the career starts at 0.";
    } else if (!why.empty()) {
        const std::string kept = app::keepdamagedcopy(path);
        u.prestigenotice = "The prestige file " + path + " is damaged (" + why +
                           "): the career counts from 0" +
                           (kept.empty() ? "." : "; the old file is kept as " + kept + ".");
    }
    u.settings = app::readSettingsFile(user);
    (void)app::readStatsFile(user);
    return u;
}

void commonend(TForm1& f, const UserFiles& u) {
    auto& s = f.front;
    s.sessionuser = f.UserEdit.text;
    s.prestigeavailable = u.prestige.prestige.value;
    s.prestigecheck = u.prestige.prestige.check;
    s.enemyfleetrating = u.prestige.enemyrating;
    s.prestigetotal = s.prestigeavailable;
    s.soundlevel = u.settings.soundlevel;
    s.effectslevel = u.settings.effectslevel;
    if (!u.prestigenotice.empty()) notice(f, u.prestigenotice);
    app::playinterfacealways(f, "confirm");
    f.ImageListLogin.clear();
    s.frontendscreen = 3;
}

// Writes a set of files all or none: when one fails, every file of the set
// is put back as it stood before (even on a disk that stays full: see
// plat::AllOrNothing), then the error goes on, telling what is on disk.
class AllOrNone {
public:
    void write(const std::string& path, const std::function<void()>& writer) {
        try {
            kept_.keep(path);
            writer();
        } catch (const plat::FolderNotFlushed& e) {
            failed("Cannot write file \"" + e.path() + "\": " + e.cause());
        } catch (const plat::GameError& e) {
            failed(e.what());
        } catch (...) {
            try {
                kept_.undo();
            } catch (const plat::GameError&) {
            }
            throw;
        }
    }

private:
    [[noreturn]] void failed(const std::string& why) {
        try {
            kept_.undo();
        } catch (const plat::GameError& e) {
            throw plat::GameError(plat::ErrorKind::InOut, why + "; " + e.what());
        }
        throw plat::GameError(plat::ErrorKind::InOut, why + "; every file is as it was before");
    }
    plat::AllOrNothing kept_;
};

void newcareerfiles(AllOrNone& files, const std::string& user, int32_t prestige, int sound, int effects) {
    files.write(app::userFilePath(user, app::kPrestigePart), [&] { app::writePrestigeFile(user, prestige); });
    files.write(app::userFilePath(user, app::kPrestigeTempPart), [&] { app::writePrestigeTempZeros(user); });
    files.write(app::userFilePath(user, app::kSettingsPart),
                [&] { app::writeSettingsFile(user, sound, effects); });
    files.write(app::userFilePath(user, app::kStatsPart), [&] { app::writeStatsFile(user, CareerStats{}); });
}

void creatorlogin(TForm1& f, int account) {
    const std::string name = f.front.creatoraccounts[static_cast<size_t>(account - 1)].name;
    // A creator's career is rebuilt at every login; nothing of a run survives.
    try {
        AllOrNone files;
        newcareerfiles(files, name, 8000000, 1, 1);
    } catch (const plat::GameError& e) {
        refuse(f, "LOGIN FAILED", e.what());
        return;
    }
    stage(f, 0, "CHECKING DATABASE", "beep", 800);
    stage(f, 1, "WELCOME CREATOR", "beep", 800);
    stage(f, 2, plat::UpperCase(name), "beep", 800);
    stage(f, 3, "ACCESS GRANTED", "confirm", 2000);
    f.UserEdit.text = name;
    f.front.creatorsession = account;
    commonend(f, checkuserfiles(name));
}

void profilelogin(TForm1& f, const std::string& file, const std::string& password) {
    Profile p;
    UserFiles u;
    try {
        p = readprofile(f, file);
        if (!profileaccepts(p, password)) {
            stage(f, 0, "CHECKING DATABASE", "beep", 800);
            stage(f, 1, "CONFIRMING PASSWORD", "beep", 800);
            stage(f, 2, "ACCESS DENIED", "notavailable", 2000, kDeniedText);
            blankcolumn(f);
            return;
        }
        u = checkuserfiles(p.stem());
    } catch (const plat::GameError& e) {
        refuse(f, "PROFILE DAMAGED", e.what());
        return;
    }
    stage(f, 0, "CHECKING DATABASE", "beep", 800);
    stage(f, 1, "CONFIRMING PASSWORD", "beep", 800);
    stage(f, 3, "ACCESS GRANTED", "confirm", 2000);
    // From here on the user is known by the spelling of the profile's file.
    f.UserEdit.text = p.stem();
    // Neither write is needed to play: a failure is told, the login goes on.
    try {
        writelastuser(p.stem(), f.front.authororder == 0 ? 1 : 0);
        // The older form, and hashes made with other limits than today's,
        // are stored afresh now that the password is known.
        if (p.form == Profile::Form::PerCharacter ||
            (p.form == Profile::Form::Hashed && app::needsrehash(p.hash)))
            writeprofile(p.file, p.name, password);
    } catch (const plat::GameError& e) {
        f.app.reportError(e.what());
    }
    f.front.creatorsession = 0;
    commonend(f, u);
}

void newprofile(TForm1& f, const std::string& name, const std::string& password) {
    // The profile is written last of the user's files, so a profile never
    // stands without its career.
    try {
        AllOrNone files;
        newcareerfiles(files, name, 12000, 1, 2);
        files.write(plat::ProgramPath("data\\profiles\\" + name + ".dat"),
                    [&] { writeprofile(name + ".dat", name, password); });
        files.write(plat::ProgramPath("data\\profiles\\last.dt"), [&] { writelastuser(name); });
    } catch (const plat::GameError& e) {
        refuse(f, "PROFILE NOT CREATED", e.what());
        return;
    }
    stage(f, 0, "CHECKING DATABASE", "beep", 800);
    stage(f, 1, "CREATING PROFILE", "beep", 800);
    stage(f, 2, "ENSIGN " + plat::UpperCase(name), "beep", 800);
    stage(f, 3, "ACCESS GRANTED", "confirm", 2000);
    f.front.creatorsession = 0;
    commonend(f, checkuserfiles(name));
}
} // namespace

void prekreslilogin(TForm1& f) {
    auto& c = f.Draw.canvas();
    c.TextOut(340, 300, "USERNAME");
    c.TextOut(340, 377, "PASSWORD");
    c.Release();
    auto& login = f.ImageListLogin;
    struct Place {
        int x, y;
    };
    const Place places[4] = {{196, 199}, {329, 199}, {762, 199}, {329, 539}};
    for (int i = 0; i < 4 && i < login.count(); ++i)
        login[i].Draw(f.Draw.surface(), places[i].x, places[i].y, 0);
    f.Draw.flip();
}

void loginattempt(TForm1& f) {
    const std::string name = f.UserEdit.text;
    const std::string password = f.PasswordEdit.text;
    if (!app::isvalidusername(name)) {
        app::playinterfacealways(f, "notavailable");
        return;
    }
    // A creator's name is reserved: only the account's password opens it, and
    // a wrong one does nothing at all.
    if (app::creatorbyname(f, name) != 0) {
        for (size_t i = 0; i < f.front.creatoraccounts.size(); ++i) {
            const auto& a = f.front.creatoraccounts[i];
            if (plat::UpperCase(a.name) == plat::UpperCase(name) && app::verifypassword(password, a.hash)) {
                creatorlogin(f, static_cast<int>(i) + 1);
                return;
            }
        }
        return;
    }
    const std::string file = findprofile(f, name);
    if (!file.empty())
        profilelogin(f, file, password);
    else
        newprofile(f, name, password);
}

bool logintick(TForm1& f) {
    if (!f.Draw.canDraw()) return false;
    if (f.front.firststart == 1) {
        // The screen opens with the remembered name selected, as a box taking
        // the focus does, so that a new player's typing replaces it.
        f.Draw.setFocus(&f.UserEdit);
        f.UserEdit.selected = !f.UserEdit.text.empty();
    }
    f.front.firststart = 0;
    f.UserEdit.visible = true;
    f.PasswordEdit.visible = true;
    f.Edit1.visible = false;
    setloginfont(f);
    prekreslilogin(f);
    f.UserEdit.textColor = 0xAA5050;
    f.PasswordEdit.textColor = 0xAA5050;

    f.Input.Update();
    if (f.Input.state(plat::isEscape)) {
        app::playinterfacealways(f, "confirm");
        f.front.frontendscreen = 4;
    }
    const bool confirmclick = f.front.leftclick == 1 && f.front.mousex > 690 && f.front.mousex < 743 &&
                              f.front.mousey > 537 && f.front.mousey < 560;
    if (f.Input.state(plat::isReturn) || confirmclick) loginattempt(f);
    f.front.leftclick = 0;
    f.front.rightclick = 0;
    return true;
}

} // namespace frontend
