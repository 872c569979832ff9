// The intro's sixteen phases and the scrolling credits.
#include "frontend/intro_credits.h"

#include "app/creator_accounts.h"
#include "app/form.h"
#include "app/user_files.h"

#include <array>
#include <string>

namespace frontend {

namespace {
// Plays the intro and the credits as blocking loops on the drawing surface, and ends the program.
// The intro walks a table of phases, painting each one once and then waiting in short passes that
// poll the keyboard; the credits repaint their whole list one pixel higher for each frame. Both
// set the canvas font and colours at their start, and the drawing helpers change font and pen on
// the way, so later drawing inherits what earlier drawing left. The intro hands over to the login
// screen, while the credits finish in endprogram.
constexpr plat::Color kIntroColor = 0xA800A8;
constexpr plat::Color kCreditsColor = 0xFFA000;

// Reads the key state as of the last Input.Update, so a loop that waits on it must call Update in
// each pass.
bool cutkeyheld(TForm1& f) {
    return f.Input.state(plat::isSpace) || f.Input.state(plat::isReturn) || f.Input.state(plat::isEscape);
}

// The boxes would otherwise stay up over the pictures; logintick shows the name and password boxes
// again.
void hideboxes(TForm1& f) {
    f.UserEdit.visible = false;
    f.PasswordEdit.visible = false;
    f.Edit1.visible = false;
}

void fontsize(TForm1& f, int size) {
    f.Draw.canvas().font.size = size;
    f.Draw.canvas().font.height = 0;
}

enum class Pupils { None, Down, Centre, Left, Right };
enum class Shows { Nothing, OpenEyes, ClosedEyes, Name, NameWord, NameWordLogo, Presents, Title };

struct Phase {
    // False paints over what the back buffer holds. Phase 4 has to clear, because its pupils sit 8
    // pixels higher than those of phase 3 and the lower pair would remain visible.
    bool clears;
    Shows shows;
    Pupils pupils;
    int wait; // passes of 10 ms, plus one
};

// Eyes open and close, look around, become the two O letters of the maker's
// name, then the maker's logo, "PRESENTS" and the title.
constexpr std::array<Phase, 16> kPhases = {{
    {true, Shows::Nothing, Pupils::None, 100},        // 1
    {false, Shows::OpenEyes, Pupils::None, 100},      // 2
    {false, Shows::OpenEyes, Pupils::Down, 100},      // 3
    {true, Shows::OpenEyes, Pupils::Centre, 100},     // 4
    {true, Shows::ClosedEyes, Pupils::None, 10},      // 5
    {true, Shows::OpenEyes, Pupils::Centre, 80},      // 6
    {true, Shows::ClosedEyes, Pupils::None, 10},      // 7
    {true, Shows::OpenEyes, Pupils::Centre, 100},     // 8
    {true, Shows::OpenEyes, Pupils::Left, 60},        // 9
    {true, Shows::OpenEyes, Pupils::Right, 60},       // 10
    {true, Shows::OpenEyes, Pupils::Centre, 100},     // 11
    {true, Shows::Name, Pupils::Centre, 60},          // 12
    {true, Shows::NameWord, Pupils::Centre, 100},     // 13
    {true, Shows::NameWordLogo, Pupils::Centre, 400}, // 14
    {true, Shows::Presents, Pupils::None, 200},       // 15
    {true, Shows::Title, Pupils::None, 400},          // 16
}};

// Each pupil is a circle 12 pixels across, placed by hand to fall inside the letters that
// drawphase writes at 490, 300. A change of that position or of the font size needs new
// coordinates here.
void drawpupils(TForm1& f, Pupils p) {
    auto& c = f.Draw.canvas();
    c.pen.width = 2;
    switch (p) {
    case Pupils::None:
        return;
    case Pupils::Down:
        c.Ellipse(506, 336, 518, 348), c.Ellipse(546, 336, 558, 348);
        return;
    case Pupils::Centre:
        c.Ellipse(506, 328, 518, 340), c.Ellipse(544, 328, 556, 340);
        return;
    case Pupils::Left:
        c.Ellipse(498, 328, 510, 340), c.Ellipse(538, 328, 550, 340);
        return;
    case Pupils::Right:
        c.Ellipse(514, 328, 526, 340), c.Ellipse(554, 328, 566, 340);
        return;
    }
}

// Letters go first and pupils over them, then the canvas is released before the pictures are drawn
// straight to the surface, the same order as in prekreslilogin. The open eyes set no font of their
// own and rely on the face and size 40 chosen by introtick; the name sets 40 again because the
// small word below it leaves the size at 11.
void drawphase(TForm1& f, const Phase& ph) {
    auto& c = f.Draw.canvas();
    switch (ph.shows) {
    case Shows::Nothing:
        break;
    case Shows::OpenEyes:
        c.TextOut(490, 300, "OO");
        break;
    case Shows::ClosedEyes:
        c.pen.width = 2;
        c.MoveTo(490, 330), c.LineTo(525, 330);
        c.MoveTo(532, 330), c.LineTo(567, 330);
        break;
    case Shows::Name:
    case Shows::NameWord:
    case Shows::NameWordLogo:
        fontsize(f, 40), c.TextOut(396, 300, "BabOOn");
        break;
    case Shows::Presents:
        c.font.name = "haettenschweiler";
        fontsize(f, 40);
        c.TextOut(420, 300, "PRESENTS");
        break;
    case Shows::Title:
        break;
    }
    drawpupils(f, ph.pupils);
    if (ph.shows == Shows::NameWord || ph.shows == Shows::NameWordLogo) {
        fontsize(f, 11);
        c.TextOut(400, 350, "s     o     f     t     w     a     r     e");
    }
    c.Release();
    if (ph.shows == Shows::NameWordLogo) f.ImageListPanel[1].Draw(f.Draw.surface(), 385, 410, 0);
    if (ph.shows == Shows::Title) f.ImageListPanel[0].Draw(f.Draw.surface(), 113, 200, 0);
}

struct CreditLine {
    int size;
    // Distance in pixels below the moving y of drawcredits, not a screen position: at y = 399 the
    // line with offset 80 stands at 479.
    int x;
    int offset;
    const char* text;
};

// The studio's own credits. The two author lines swap places by authororder.
// Each line's x is fixed; the texts of our own lines are chosen to a width
// that centres them on the screen at that x in the display face.
constexpr std::array<CreditLine, 29> kCredits = {{
    {40, 450, 0, "CREDITS"},
    {25, 390, 80, "HELIX REACH : IRON TIDE II"},
    {15, 443, 130, "Baboon software team"},
    {15, 409, 153, "Programming, Graphics, Design etc."},
    {15, 417, 190, "Tobias Reinholt - \"The Grey Quill\""},
    {15, 449, 213, "Marta Lindahl - \"Nyx\""},
    {15, 480, 270, "Betatesters :"},
    {15, 446, 295, "Jonas Wetzler - \"Flint\""},
    {15, 424, 317, "Alena Dvorakova - \"Willowisp\""},
    {15, 487, 339, "Ivo \"Jay\""},
    {15, 422, 361, "Irene Castellano - \"Night Moth\""},
    {15, 442, 383, "Pavel Sedlak - \"Tin Man\""},
    {15, 452, 405, "Hanna Berg - \"Wren\""},
    {15, 475, 470, "Special thanks :"},
    {15, 424, 510, "The Orbital Modding Circle folk"},
    {15, 385, 530, "for their ship designs, trial fleets and ideas"},
    {15, 450, 560, "Ludmila Kranz-Hornik"},
    {15, 440, 580, "for the charts of the Drift"},
    {15, 439, 620, "Edwin Marsh the archivist"},
    {15, 378, 640, "for the quotes read before every battle begins"},
    {15, 422, 680, "The Night Shift Forum regulars"},
    {15, 280, 700, "for hunting bugs through every warp jump, cloak, tractor beam and a core breach"},
    {15, 450, 740, "Oskar Falk and family"},
    {15, 365, 760, "for the sounds of torpedoes, beams and explosions"},
    {15, 458, 800, "Our loving families"},
    {15, 415, 820, "for patience through long nights!"},
    {15, 470, 860, "Everybody else"},
    {15, 387, 880, "for comments, advice and all the other help"},
    {15, 500, 920, "You!"},
}};
constexpr CreditLine kCreditsEnd[3] = {
    {15, 388, 940, "for playing and reading the credits this far"},
    {15, 455, 1020, "baboon-sw.example"},
    {15, 435, 1045, "mail@baboon-sw.example"},
};

// Draws every line at each call, including those outside the screen, and sets the size per line
// because the two headings are larger than the rest.
void drawcredits(TForm1& f, int y) {
    auto& c = f.Draw.canvas();
    auto draw = [&](const CreditLine& l, int offset) {
        fontsize(f, l.size);
        c.TextOut(l.x, y + offset, l.text);
    };
    for (size_t i = 0; i < kCredits.size(); ++i) {
        int offset = kCredits[i].offset;
        // The authors are found by their index, 4 and 5, so a line added or removed above them in
        // kCredits must change these numbers too. With authororder 1 they keep the table's
        // offsets, 190 and 213; with any other value they trade them.
        if (i == 4) offset = f.front.authororder == 1 ? 190 : 213; // first author
        if (i == 5) offset = f.front.authororder == 1 ? 213 : 190; // second author
        draw(kCredits[i], offset);
    }
    for (const auto& l : kCreditsEnd) draw(l, l.offset);
}
} // namespace

bool introtick(TForm1& f) {
    f.app.showCursor(false);
    if (!f.Draw.canDraw()) return false;
    hideboxes(f);
    auto& c = f.Draw.canvas();
    c.font.color = kIntroColor;
    c.pen.color = kIntroColor;
    c.brush.color = 0;
    c.font.name = "TimesNewRoman";
    fontsize(f, 40);

    // With no key pressed the waits add up to 1980, plus one pass for each of the 16 phases: 1996
    // passes of 10 ms, or about 20 seconds of sleep.
    for (const Phase& ph : kPhases) {
        if (f.front.frontendscreen == 2) break;
        if (ph.clears) f.Draw.fill(0);
        drawphase(f, ph);
        f.Draw.flip();
        int passes = 0;
        for (;;) {
            // Leaving here keeps the selected screen as it is, and a later call starts again from
            // the first phase.
            if (!f.Draw.canDraw() || f.app.closing()) return false;
            f.app.sleep(10);
            ++passes;
            f.Input.Update();
            if (passes > ph.wait || cutkeyheld(f)) break;
        }
        // No Update lies between the loop's test and this one, so both see the same key state. The
        // screen number set here stops the walk before the next phase is painted.
        if (cutkeyheld(f)) f.front.frontendscreen = 2;
    }
    // Reads no keys: a tap here must not make a login attempt or leave the login.
    f.app.sleepDeaf(200);
    f.front.frontendscreen = 2;
    f.app.showCursor(true);
    f.Draw.fill(0);
    return true;
}

bool creditstick(TForm1& f) {
    f.app.showCursor(false);
    if (!f.Draw.canDraw()) return false;
    hideboxes(f);
    auto& c = f.Draw.canvas();
    c.font.color = kCreditsColor;
    c.brush.color = 0;
    c.font.name = "haettenschweiler";
    int y = 400;
    // The first frame is drawn at y = 399 and the last at -1101 if nothing cuts it short: 1501
    // frames with 30 ms of sleep each, at least 45 seconds. By then the last line, at offset 1045,
    // stands at -56, above the top edge. Lines added further down need a lower limit.
    for (;;) {
        f.app.sleep(30);
        f.Draw.fill(0);
        --y;
        drawcredits(f, y);
        c.Release();
        f.Draw.flip();
        f.Input.Update();
        if (y < -1100 || cutkeyheld(f) || f.app.closing()) break;
    }
    endprogram(f);
    return true;
}

void endprogram(TForm1& f) {
    // A creator's career lives for one run only; its files go with the session.
    const int account = f.front.creatorsession;
    // The session number counts from 1, and 0 means an ordinary profile is logged in. With two
    // accounts, 1 and 2 delete the files of entries 0 and 1, while 0 or 3 deletes nothing.
    if (account >= 1 && account <= static_cast<int>(f.front.creatoraccounts.size()))
        app::deleteUserFiles(f.front.creatoraccounts[static_cast<size_t>(account - 1)].name);
    f.app.terminate();
}

} // namespace frontend
