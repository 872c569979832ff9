// Effects and sound settings, bottom bar highlights, statistics page.
#include "frontend/settings_stats.h"

#include "app/form.h"
#include "app/user_files.h"
#include "frontend/browser.h"
#include "frontend/setup_ui.h"
#include "platform/numbers.h"

namespace frontend {

namespace {

// Handles the set-up screen's settings and statistics buttons, working on the front-end state and
// the user's files. A click in the bottom bar steps a level, saves both levels at once and, for
// effects, describes the new level in the text panel. The statistics button reloads the career
// from disk and fills the same panel. The handlers run after the bar and panel are drawn in a
// tick, so highlights cover the normal pictures, while new labels and panel text show on the next
// tick.
constexpr const char* kObjectsOn = "Na mapě budou přítomny objekty (planety, mlhoviny atd.)";
constexpr const char* kObjectsSlow = "To může zpomalit dobu načítání bitvy.";

void effectsbutton(TForm1& f) {
    auto& s = f.front;
    uisound(f, "confirm");
    clearpanelcounted(f);
    s.infoscroll = 0;
    s.infolinecount = 4;
    // A level outside 0..3 from a hand-edited file starts the cycle again.
    s.effectslevel = static_cast<uint8_t>(s.effectslevel < 3 ? s.effectslevel + 1 : 0);
    if (s.effectslevel == 0) {
        s.infolines[1] = "Všechny efekty jsou vypnuty.";
    } else {
        // Every level above 0 has the objects on; 2 and 3 add the smoke.
        s.infolines[1] = kObjectsOn;
        s.infolines[2] = kObjectsSlow;
    }
    if (s.effectslevel == 2) {
        s.infolines[3] = "Jednoduché kouřové efekty jsou zapnuty.";
        s.infolines[4] = "Plynulost hry by neměla být ovlivněna.";
    } else if (s.effectslevel == 3) {
        s.infolines[3] = "Složité kouřové efekty jsou zapnuty.";
        s.infolines[4] = "Rychlost hry může být v některých chvílích snížena.";
    }
    app::writeSettingsFile(f.UserEdit.text, s.soundlevel, s.effectslevel);
}

void soundsbutton(TForm1& f) {
    auto& s = f.front;
    // Played under the switch as it was before the click: switching the sound
    // off is heard, switching it on is silent.
    uisound(f, "confirm");
    // Cycles 0, 1, 2, 3, 4, 0. The next tick's start derives the sound switch and attenuation from
    // this: level 1 gives 2000, level 4 gives 500.
    s.soundlevel = static_cast<uint8_t>(s.soundlevel < 4 ? s.soundlevel + 1 : 0);
    app::writeSettingsFile(f.UserEdit.text, s.soundlevel, s.effectslevel);
}

} // namespace

std::string averagetext(int sum, int count) {
    if (count == 0) return {};
    // The cast avoids integer division: 200 over 3 is 66.67 and gives "67%", where whole numbers
    // would give 66.
    return plat::IntToStr(plat::Round(static_cast<long double>(sum) / count)) + "%";
}

app::PrestigeFile careerprestige(TForm1& f) {
    const std::string user = f.UserEdit.text;
    app::PrestigeFile p = app::readPrestigeFile(user);
    if (!p.missing) return p;
    const int32_t career = f.front.prestigetotal;
    f.app.reportError("No prestige file was found for " + user + " (" +
                      app::userFilePath(user, app::kPrestigePart) + "): the career stays at " +
                      plat::IntToStr(career) + ".");
    // Value and check are replaced together so that they match. `missing` stays set, so a caller
    // can still tell this fallback from a file that was read.
    p.prestige = {career, app::checkvalue(career), false};
    return p;
}

void settingsbuttons(TForm1& f) {
    if (mousein(f, 19, 176, 735, 752)) {
        drawpicture(f, f.ImageListPomObr, 33, 19, 735);
        // The latch is cleared only at the end of the tick, so one click moves the level one step.
        if (f.front.leftclick == 1) effectsbutton(f);
    }
    if (mousein(f, 204, 362, 735, 752)) {
        drawpicture(f, f.ImageListPomObr, 35, 204, 735);
        if (f.front.leftclick == 1) soundsbutton(f);
    }
}

void showstatspage(TForm1& f) {
    auto& s = f.front;
    const std::string user = f.UserEdit.text;
    const app::PrestigeFile p = careerprestige(f);
    // With no prestige file this writes back the value already in memory, so the total is
    // unchanged.
    s.prestigetotal = p.prestige.value;
    s.prestigecheck = p.prestige.check;
    s.careerstats = app::readStatsFile(user);
    const CareerStats& c = s.careerstats;
    clearpanel(f);
    auto& l = s.infolines;
    l[6] = "Prestige : " + plat::IntToStr(s.prestigetotal);
    l[7] = kStatsPageMarker;
    l[8] = averagetext(c.statevasionsum, c.statevasioncount);
    l[10] = "Celkova uspesnost strelby torpedy : ";
    l[11] = averagetext(c.stattorpedosum, c.stattorpedocount);
    l[13] = "Celkova uspesnost strelby pulznimi zbranemi : ";
    l[14] = averagetext(c.statpulsesum, c.statpulsecount);
    l[16] = "Celkova uspesnost vyuziti stitu : ";
    l[17] = averagetext(c.statshieldsum, c.statshieldcount);
    l[19] = "Pocet vyhranych bitev : ";
    l[20] = plat::IntToStr(c.statwon);
    l[22] = "Pocet prohranych bitev : ";
    l[23] = plat::IntToStr(c.statfailed);
    l[25] = "Pocet Ustupu z bitvy : ";
    l[26] = plat::IntToStr(c.statnotcompleted);
    l[28] = "Pocet znicenych lodi : ";
    l[29] = plat::IntToStr(c.statkills);
    l[31] = "Pocet ztracenych lodi : ";
    l[32] = plat::IntToStr(c.statlosses);
    s.infoscroll = 0;
    s.infolinecount = 34;
}

void statsbutton(TForm1& f) {
    // These three boxes only highlight; a click is acted on here only for the statistics button
    // above them.
    if (mousein(f, 390, 515, 735, 752)) drawpicture(f, f.ImageListPomObr, 37, 390, 735);
    if (mousein(f, 600, 716, 735, 752)) drawpicture(f, f.ImageListPomObr, 39, 600, 735);
    if (mousein(f, 747, 872, 735, 752)) drawpicture(f, f.ImageListPomObr, 41, 747, 735);
    if (mousein(f, 747, 872, 705, 722)) {
        drawpicture(f, f.ImageListPomObr, 43, 747, 705);
        if (f.front.leftclick == 1) {
            uisound(f, "confirm");
            showstatspage(f);
        }
    }
}

} // namespace frontend
