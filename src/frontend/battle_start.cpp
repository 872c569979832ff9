// Start of a battle and exit.
#include "frontend/battle_start.h"

#include "app/pictures.h"
#include "app/user_files.h"
#include "battle/battle_setup.h"
#include "battle/display_mode.h"
#include "battle/map_objects.h"
#include "frontend/browser.h"
#include "frontend/fleet_edit.h"
#include "frontend/program_start.h"
#include "frontend/setup_ui.h"
#include "platform/errors.h"

#include <exception>

namespace frontend {

namespace {

constexpr int kWiderQuotesPrestige = 4000000;

} // namespace

void writerefusalpanel(TForm1& f, const std::string& headline, const std::string& message) {
    auto& s = f.front;
    clearpanel(f);
    int n = 1;
    s.infolines[1] = headline;
    std::string line;
    size_t pos = 0;
    while (pos <= message.size() && n < kPanelLines) {
        size_t end = message.find(' ', pos);
        if (end == std::string::npos) end = message.size();
        const std::string word = message.substr(pos, end - pos);
        if (!line.empty() && line.size() + 1 + word.size() > 48) {
            s.infolines[++n] = line;
            line.clear();
        }
        if (!word.empty()) line += (line.empty() ? "" : " ") + word;
        pos = end + 1;
    }
    if (!line.empty() && n < kPanelLines) s.infolines[++n] = line;
    s.infolinecount = n;
    s.infoscroll = 0;
}

int drawquoteindex(TForm1& f) {
    int q = 1 + f.Random(27);
    if (f.front.prestigetotal > kWiderQuotesPrestige) q = 1 + f.Random(32);
    return q;
}

void exitbutton(TForm1& f) {
    auto& s = f.front;
    if (mousein(f, 1, 128, 494, 512)) drawpicture(f, f.ImageListPomObr, 28, 1, 494);
    f.Input.Update();
    const bool escape = f.Input.state(plat::isEscape);
    if (mousein(f, 1, 128, 514, 532) || escape) {
        if (s.leftclick == 1 || escape) {
            uisound(f, "confirm");
            s.frontendscreen = 4;
        }
        drawpicture(f, f.ImageListPomObr, 30, 1, 514);
    }
}

void startbutton(TForm1& f) {
    auto& s = f.front;
    if (!clickin(f, 1, 128, 494, 512) || s.fleetcount[1] <= 0 || s.fleetcount[2] <= 0) return;
    startbattle(f);
}

void startbattle(TForm1& f) {
    auto& s = f.front;
    auto& b = f.battle;
    // What a failed hand-over must give back unchanged.
    const auto targets = s.fleettargets;
    const int32_t rotation = s.autotargetrotation;
    const int32_t budget = s.prestigeavailable, budgetcheck = s.prestigecheck;
    const int32_t rating = s.enemyfleetrating, ratingcheck = s.enemyratingcheck;

    s.untargetedship = false;
    for (int i = 1; i <= s.fleetcount[1]; ++i)
        if (s.fleettargets[i] == 0) s.untargetedship = true;
    if (s.untargetedship) roundrobintargets(f);

    f.menutimer.setEnabled(false);
    try {
        f.Edit1.visible = false;
        f.app.showCursor(false);
        uisound(f, "confirm");
        f.ImageListPreviewShips.clear();
        f.ImageListZnaky.clear();
        f.ImageListPomObr.clear();
        app::nactiloading(f, f.Random(19));
        f.Draw.fill(0);
        if (f.ImageListLoading.count() > 0) drawpicture(f, f.ImageListLoading, 0, 187, 138);
        drawpicture(f, f.ImageListPanel, 37, 302, 500);
        f.Draw.flip();
        // A tap while the picture shows must not skip the quote screen.
        f.app.sleepDeaf(1000);
        battle::vytvorlodezacnihru(f);
        b.quotescreen = 1;
        b.paused = 1;
        b.quoteindex = drawquoteindex(f);
        if (s.effectslevel > 0) battle::nactimlhoviny(f);
        app::writePrestigeTempFile(f.UserEdit.text, s.prestigeavailable, s.enemyfleetrating);
        s.prestigecheck = app::checkvalue(s.prestigeavailable);
        s.enemyratingcheck = app::checkvalue(s.enemyfleetrating);
        f.Timer.setEnabled(true);
        battle::fullscreen(f, b.screenwidth, b.screenheight, 1);
        b.lode[1]->x = b.viewcx;
        b.lode[1]->y = b.viewcy;
    } catch (const std::exception& e) {
        // Back to the set-up screen with both timers as the front end runs
        // them. The battle set-up re-enters the front end itself when it
        // fails; every later step is undone here.
        if (!f.menutimer.enabled()) {
            f.Timer.setEnabled(false);
            battle::freebattle(f);
            f.ImageListLoading.clear();
            f.ImageListNebulae.clear();
            // Entered as at program start, not as after a battle: this one
            // never began, and the budget file the battle's return reads may
            // be the very file that failed.
            predspustmenutimer(f, 0);
        }
        // The battle set-up's own way back reads the budget carried over the
        // last battle; this one never began.
        s.fleettargets = targets;
        s.autotargetrotation = rotation;
        s.prestigeavailable = budget;
        s.prestigecheck = budgetcheck;
        s.enemyfleetrating = rating;
        s.enemyratingcheck = ratingcheck;
        b.paused = 0;
        b.quotescreen = 0;
        writerefusalpanel(f, kBattleNotStarted, e.what());
        uisound(f, "notavailable");
    }
}

} // namespace frontend
