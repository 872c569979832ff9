// The set-up screen's tick: the start actions, the frame and bottom bar, and
// the steps of the other set-up files in their fixed order.
#include "frontend/setup_screen.h"

#include "app/form.h"
#include "app/sounds.h"
#include "frontend/battle_start.h"
#include "frontend/browser.h"
#include "frontend/fleet_edit.h"
#include "frontend/ranks.h"
#include "frontend/scenarios.h"
#include "frontend/settings_stats.h"
#include "frontend/setup_ui.h"

namespace frontend {

void drawpicture(TForm1& f, plat::ImageList& list, int item, int x, int y, int pattern) {
    list[item].Draw(f.Draw.surface(), x, y, pattern);
}

void setfont(TForm1& f, const std::string& face, int size, plat::Color color) {
    auto& font = f.Draw.canvas().font;
    font.name = face;
    font.size = size;
    font.height = 0;
    font.color = color;
}

void uisound(TForm1& f, const std::string& name) {
    app::playinterface(f, name);
}

void text(TForm1& f, int x, int y, const std::string& s) {
    f.Draw.canvas().TextOut(x, y, s);
}

namespace {

struct FramePiece {
    int item, x, y;
};

// Frame pictures and the tool column, in drawing order.
constexpr FramePiece kFrame[] = {
    {2, 0, 0},      {3, 135, 108},  {4, 0, 140},    {5, 131, 140},  {6, 0, 280},    {7, 135, 280},
    {8, 0, 535},    {9, 133, 665},  {10, 590, 350}, {11, 590, 320}, {12, 972, 350}, {13, 590, 625},
    {14, 150, 315}, {15, 190, 325}, {16, 535, 315}, {17, 1, 374},   {19, 1, 394},   {21, 1, 414},
    {23, 1, 434},   {25, 1, 454},   {31, 1, 474},   {27, 1, 494},   {29, 1, 514},
};

// Start actions; false when the surface cannot be drawn on (the tick is
// skipped and the latches kept for the next one).
bool starttick(TForm1& f) {
    f.Draw.canvas().pen.width = 1;
    f.UserEdit.visible = false;
    f.PasswordEdit.visible = false;
    f.Edit1.visible = true;
    f.front.loadrequest = false;
    f.front.untargetedship = false;
    if (!f.Draw.canDraw()) return false;
    f.Input.Update();
    auto& b = f.battle;
    const int level = f.front.soundlevel;
    b.soundon = level != 0 ? 1 : 0;
    if (level >= 1 && level <= 4) b.soundattenuation = 2500 - 500 * level;
    // A tractor beam sound left over from a battle ends here.
    app::stopsound(f, "tractor");
    b.stasisplayer = 0;
    b.stasisenemy = 0;
    f.Draw.fill(0);
    return true;
}

void drawframe(TForm1& f) {
    for (const auto& p : kFrame) drawpicture(f, f.ImageListPomObr, p.item, p.x, p.y);
    auto& c = f.Draw.canvas();
    c.brush.color = 0;
    setfont(f, "haettenschweiler", 15, 0xFFA000);
}

// The bottom bar with the two setting labels.
void drawbottombar(TForm1& f) {
    static const char* const kEffects[] = {"OFF", "MIN", "MED", "MAX"};
    static const int kEffectsX[] = {145, 144, 143, 141};
    static const char* const kSounds[] = {"OFF", "25%", "50%", "75%", "100%"};
    auto& c = f.Draw.canvas();
    drawpicture(f, f.ImageListPomObr, 32, 19, 735);
    const int e = f.front.effectslevel;
    if (e <= 3) c.TextOut(kEffectsX[e], 732, kEffects[e]);
    c.Release();
    drawpicture(f, f.ImageListPomObr, 34, 204, 735);
    const int s = f.front.soundlevel;
    if (s <= 4) c.TextOut(329, 732, kSounds[s]);
    c.Release();
    drawpicture(f, f.ImageListPomObr, 36, 390, 735);
    drawpicture(f, f.ImageListPomObr, 38, 600, 735);
    drawpicture(f, f.ImageListPomObr, 40, 747, 735);
    drawpicture(f, f.ImageListPomObr, 42, 747, 705);
}

void drawversion(TForm1& f) {
    auto& c = f.Draw.canvas();
    c.brush.color = 0xFFA851;
    c.font.color = 0;
    c.TextOut(870, 670, " Verze : 1.2.0 - 13.5.");
    c.brush.color = 0;
    c.font.color = 0xFFA851;
    c.Release();
}

} // namespace

void setupscreentick(TForm1& f) {
    if (!starttick(f)) return;
    drawframe(f);
    drawbottombar(f);
    drawrank(f);
    drawfleetratings(f);
    drawversion(f);
    savebutton(f);
    scenariobuttons(f);
    loadscenario(f);
    drawemblems(f);
    drawtextpanel(f);
    drawstatsrank(f);
    drawshipstrip(f);
    drawtoolbuttons(f);
    drawresetbutton(f);
    settingsbuttons(f);
    statsbutton(f);
    exitbutton(f);
    mapactions(f);
    drawfleets(f);
    startbutton(f);
    // The latches and the wheel are cleared whatever the tick did.
    f.front.leftclick = 0;
    f.front.rightclick = 0;
    f.front.wheeldelta = 0;
}

} // namespace frontend
