// The login screen, its staged messages and the four ways an attempt ends.
#include "frontend/login_screen.h"

#include "app/form.h"
#include "app/sounds.h"
#include "app/creator_accounts.h"
#include "app/passwords.h"
#include "frontend/profiles.h"
#include "app/user_files.h"
#include "app/user_name.h"
#include "platform/errors.h"
#include "platform/numbers.h"

#include <initializer_list>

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
// volume whatever the sound setting, then the pause.
void stage(TForm1& f, int row, const std::string& text, const char* sound, int pauseMs,
           plat::Color color = kLoginText) {
    auto& c = f.Draw.canvas();
    c.font.color = color;
    c.TextOut(kColumnX, kRows[row], text);
    c.font.color = kLoginText;
    prekreslilogin(f);
    app::playinterfacealways(f, sound);
    f.app.sleep(pauseMs);
}

// Paints the message column black on black; the next tick's frame shows it.
void blankcolumn(TForm1& f) {
    auto& c = f.Draw.canvas();
    c.font.color = 0;
    for (int y : kRows) c.TextOut(kColumnX, y, "CHECKING DATABASE       ");
    c.font.color = kLoginText;
}

// A refusal the player must read: the red line, the reason over the frame.
void refuse(TForm1& f, const std::string& line, const std::string& why) {
    f.app.reportError(why);
    stage(f, 2, line, "notavailable", 2000, kDeniedText);
    blankcolumn(f);
}

// The user's files read before access is granted, so that a damaged one
// stops the login before anything is written.
struct UserFiles {
    PrestigeFile prestige;
    SettingsFile settings;
    bool prestigemissing = false;
};

UserFiles checkuserfiles(const std::string& user) {
    UserFiles u;
    u.prestigemissing = !userFileExists(user, kPrestigePart);
    u.prestige = readPrestigeFile(user);
    u.settings = readSettingsFile(user);
    (void)readStatsFile(user);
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
    if (u.prestigemissing)
        f.Draw.showMessage("No prestige file was found for " + f.UserEdit.text + ": the career starts at 0.",
                           f.backend.nowMs() + 6000);
    app::playinterfacealways(f, "confirm");
    f.ImageListLogin.clear();
    s.frontendscreen = 3;
}

void newcareerfiles(const std::string& user, int32_t prestige, int sound, int effects) {
    writePrestigeFile(user, prestige);
    writePrestigeTempZeros(user);
    writeSettingsFile(user, sound, effects);
    writeStatsFile(user, CareerStats{});
}

void creatorlogin(TForm1& f, int account) {
    const std::string name = f.front.creatoraccounts[static_cast<size_t>(account - 1)].name;
    stage(f, 0, "CHECKING DATABASE", "beep", 800);
    stage(f, 1, "WELCOME CREATOR", "beep", 800);
    stage(f, 2, plat::UpperCase(name), "beep", 800);
    stage(f, 3, "ACCESS GRANTED", "confirm", 2000);
    // A creator's career is rebuilt at every login; nothing of a run survives.
    f.UserEdit.text = name;
    newcareerfiles(name, 8000000, 1, 1);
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
    writelastuser(p.stem(), f.front.authororder == 0 ? 1 : 0);
    if (p.form == Profile::Form::PerCharacter) writeprofile(p.file, p.name, password);
    f.front.creatorsession = 0;
    commonend(f, u);
}

void newprofile(TForm1& f, const std::string& name, const std::string& password) {
    stage(f, 0, "CHECKING DATABASE", "beep", 800);
    stage(f, 1, "CREATING PROFILE", "beep", 800);
    stage(f, 2, "ENSIGN " + plat::UpperCase(name), "beep", 800);
    stage(f, 3, "ACCESS GRANTED", "confirm", 2000);
    writeprofile(name + ".dat", name, password);
    writelastuser(name);
    newcareerfiles(name, 12000, 1, 2);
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
    if (!isvalidusername(name)) {
        app::playinterfacealways(f, "notavailable");
        return;
    }
    // A creator's name is reserved: only the account's password opens it, and
    // a wrong one does nothing at all.
    if (creatorbyname(f, name) != 0) {
        for (size_t i = 0; i < f.front.creatoraccounts.size(); ++i) {
            const auto& a = f.front.creatoraccounts[i];
            if (plat::UpperCase(a.name) == plat::UpperCase(name) && verifypassword(password, a.hash)) {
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
