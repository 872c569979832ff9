// Group emblems, ship strip and the text panel of the set-up screen.
#include "frontend/browser.h"

#include "app/ship_type_table.h"
#include "battle/ship_price.h"
#include "frontend/fleet_edit.h"
#include "frontend/setup_ui.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/text_file.h"
#include "platform/utf8.h"

#include <algorithm>
#include <iconv.h>

namespace frontend {

namespace {

// Runs the emblem row, the text panel and the ship strip, drawing each and testing it for clicks
// in the same pass. Clicking an emblem sets the group whose type range the strip then shows;
// clicking a thumbnail sets the ship type to place and reads its text into the panel. The parts
// share the state in f.front, above all the panel lines with their count and scroll. Lines number
// from 1, and the count includes the "#" line that ends a text.
constexpr plat::Color kPanelColour = 0xAA5050;
// Red is the low byte of these colour values.
constexpr plat::Color kRefusalColour = 0x0000FF;
constexpr plat::Color kBarColour = 0x752080;
// The scroll bar's track covers y 383..585; the bar's top moves over its first
// 200 rows, so the bar keeps at least 3 rows.
constexpr int kScrollTrack = 200;

// Special ships need a career strictly above this.
constexpr int kSpecialShipsPrestige = 500000;

} // namespace

// Compares the whole line, so a refusal text with anything added to it no longer counts as one.
bool isrefusaltext(const std::string& line) {
    for (const char* t : {kTooLittleForBattle, kTooLittleForShip, kNoMoreStations, kSpecialShipsClosed,
                          kScenarioRejected, kBattleNotStarted, kScenarioNotSaved, kShipUnavailable})
        if (line == t) return true;
    return false;
}

// Leaves the line count and the scroll as they were; the caller sets both to suit what it writes
// next.
void clearpanel(TForm1& f) {
    for (auto& line : f.front.infolines) line.clear();
}

void clearpanelcounted(TForm1& f) {
    // A count of 60 (a text without "#") must not empty a line past the panel.
    const int n = std::min(f.front.infolinecount, kPanelLines);
    // A count of zero or less empties nothing.
    for (int i = 1; i <= n; ++i) f.front.infolines[i].clear();
}

int findpanelend(const TForm1& f) {
    for (int i = 1; i <= kPanelLines; ++i)
        if (f.front.infolines[i] == "#") return i;
    return kPanelLines + 1;
}

// Any failure to convert falls back to the raw bytes, so a line is never lost.
std::string panelline(const std::string& raw) {
    if (plat::Utf8Length(raw)) return raw;
    // Hand-written briefings and texts come in the old Central European code page.
    iconv_t cd = iconv_open("UTF-8", "CP1250");
    // iconv_open reports failure with the value -1, not with null.
    if (cd == reinterpret_cast<iconv_t>(-1)) return raw;
    // A Windows-1250 character takes at most 3 bytes in UTF-8, so the output cannot run out of
    // room; ten input bytes get 34.
    std::string in = raw, out(raw.size() * 3 + 4, '\0');
    char* ip = in.data();
    char* op = out.data();
    size_t il = in.size(), ol = out.size();
    // iconv moves both pointers on and counts both sizes down, which leaves in ol the room not
    // used.
    const bool ok = iconv(cd, &ip, &il, &op, &ol) != static_cast<size_t>(-1);
    // Closed before the result is tested, so the failing path releases the descriptor too.
    iconv_close(cd);
    if (!ok) return raw;
    // With 34 bytes of room and 22 left over, the 12 bytes written are kept.
    out.resize(out.size() - ol);
    return out;
}

// The "#" is stored as well, for findpanelend to find. Lines after it keep their old text, so the
// panel must be emptied before the call.
void readpanellines(TForm1& f, plat::TextReader& r, int first) {
    for (int i = first; i <= kPanelLines; ++i) {
        f.front.infolines[i] = panelline(r.readLine());
        if (f.front.infolines[i] == "#") break;
    }
}

int stripscrolllimit(int emblem) {
    // This is the number of ships less one, so 8 or more means that the group does not fit in the
    // eight places. For types 41 to 50 it is 9, the limit is 2, and the last view shows 43 to 50.
    // The emblem must be 0 to 7, as the index is not checked.
    const int n = factionshiprange[static_cast<size_t>(emblem)].last -
                  factionshiprange[static_cast<size_t>(emblem)].first;
    return n >= 8 ? n - 7 : 0;
}

int thumbnailx(const TForm1& f, int shown, int j) {
    // Thumbnails repeat every thumbsize plus half a thumbgap. With a screen width of 1000, size 80
    // and gap 40 the step is 100, so eight thumbnails start at x 160, 260 and so on.
    const double w = f.battle.thumbsize + f.battle.thumbgap / 2.0;
    return plat::Round((f.battle.screenwidth - w * (shown + 1)) / 2.0 + w * j) + 60;
}

int arrowx(const TForm1& f, int k) {
    // Measured from a full strip of eight, since arrows are drawn only for groups that fill it.
    // Each arrow stands one arrow width clear of the outer thumbnails.
    const double w = f.battle.thumbsize + f.battle.thumbgap / 2.0;
    return plat::Round((f.battle.screenwidth - 8 * w) / 2.0) + 60 - 2 * f.battle.arrowwidth +
           k * plat::Round(7 * w + f.battle.thumbsize + 3 * f.battle.arrowwidth);
}

void drawemblems(TForm1& f) {
    auto& s = f.front;
    const double size = f.battle.factionbuttonsize;
    const double rowy = f.battle.factionrowy;
    for (int i = 0; i <= 7; ++i) {
        const int left = plat::Round(size / 2 + i * size) + 100;
        if (clickin(f, left, left + f.battle.factionbuttonsize, f.battle.factionrowy,
                    f.battle.factionrowy + f.battle.factionbuttonsize)) {
            bool select = true;
            // Emblems 0 to 5 have a text file; choosing 6 or 7 leaves the panel's text as it
            // stands.
            if (i <= 5) {
                const std::string folder = factionshiprange[static_cast<size_t>(i)].folder;
                plat::TextReader r(plat::ProgramPath("data\\menu\\" + folder + "\\" + folder + ".txt"));
                clearpanel(f);
                readpanellines(f, r);
                s.infolinecount = findpanelend(f);
                s.infoscroll = 0;
            } else if (i == 7 && s.prestigetotal <= kSpecialShipsPrestige) {
                clearpanelcounted(f);
                s.infoscroll = 0;
                s.infolines[1] = kSpecialShipsClosed;
                uisound(f, "notavailable");
                // A refused click keeps the former group, ship type and strip scroll.
                select = false;
            }
            if (select) {
                for (int k = 0; k <= 7; ++k) s.factionselected[k] = k == i ? 1 : 0;
                s.selectedfaction = static_cast<uint8_t>(i);
                s.selectedshiptype = factionshiprange[static_cast<size_t>(i)].first;
                // The old scroll may lie beyond the new group's limit.
                s.stripscroll = 0;
                s.maptool = kToolAdd;
                uisound(f, "beep");
            }
        }
        // A deselected emblem fades from 255 to 95 in 16 ticks.
        if (s.factionselected[i] == 1) {
            s.emblemalpha[i] = 255;
        } else if (s.emblemalpha[i] > 95) {
            s.emblemalpha[i] = static_cast<uint8_t>(s.emblemalpha[i] - 10);
        }
        // Also lifts an alpha that starts lower, such as 0, straight to 95.
        if (s.emblemalpha[i] < 95) s.emblemalpha[i] = 95;
        const plat::Rect r{150 + plat::Round(i * size), plat::Round(rowy), 150 + plat::Round((i + 1) * size),
                           plat::Round(rowy + size)};
        f.ImageListZnaky[i].DrawAlpha(f.Draw.surface(), r, 0, s.emblemalpha[i]);
    }
}

void drawtextpanel(TForm1& f) {
    auto& s = f.front;
    auto& c = f.Draw.canvas();
    c.font.color = isrefusaltext(s.infolines[1]) ? kRefusalColour : kPanelColour;
    c.brush.color = 0;
    for (int k = 1; k <= kShownPanelLines; ++k) {
        const int line = s.infoscroll + k;
        if (line < 1 || line > kPanelLines) continue;
        if (s.infolines[line] != "#") c.TextOut(610, 330 + 15 * k, s.infolines[line]);
    }
    c.font.color = kPanelColour;
    c.Release();

    // Needing more than 2 keeps the step of three from going below 0. The text is already drawn,
    // so it moves on the next call, while the bar below moves at once.
    if (clickin(f, 600, 100000, 330, 500) && s.infoscroll > 2) {
        s.infoscroll -= 3;
        uisound(f, "beep");
    }
    // With 25 lines the scroll goes 0, 3, 6 and stops, as 6 + 19 reaches the count. A step may
    // pass the end by up to two lines.
    if (clickin(f, 600, 100000, 500, 630) && s.infoscroll < 38 && s.infoscroll + 19 < s.infolinecount) {
        s.infoscroll += 3;
        uisound(f, "beep");
    }
    if (mousein(f, 600, 100000, 330, 630) && s.wheeldelta != 0 && s.infolinecount > 19) {
        // One notch (120) moves three lines; turning away from the user moves up.
        s.infoscroll -= plat::Round(s.wheeldelta / 40.0L);
        if (s.infoscroll < 0) s.infoscroll = 0;
        if (s.infoscroll + 19 > s.infolinecount) s.infoscroll = s.infolinecount - 19;
        // A text without "#" counts 60 lines and would otherwise allow a scroll of 41.
        if (s.infoscroll > 38) s.infoscroll = 38;
        // The upward click refuses a scroll of 1 or 2, so the wheel does not leave one there.
        if (s.infoscroll < 3) s.infoscroll = 0;
    }

    // Also keeps the divisions below from dividing by zero.
    if (s.infolinecount > 0) {
        // With 38 lines the bar is 100 rows long. For fewer than 19 lines this exceeds the track,
        // but the bar is then drawn by the branch that ends at the foot.
        const int len = plat::Round(19.0L / s.infolinecount * kScrollTrack);
        // A scroll past the counted lines (a shorter text written over a
        // scrolled one) shows the bar's smallest piece at the track's foot,
        // as a scroll equal to the count does, never below the track.
        const int pos =
            std::clamp(plat::Round(static_cast<long double>(s.infoscroll) / s.infolinecount * kScrollTrack),
                       0, kScrollTrack);
        c.pen.color = kBarColour;
        c.brush.color = kBarColour;
        // At the end of the text the bar runs to the fixed foot, so rounding leaves no gap there.
        if (s.infoscroll + 19 >= s.infolinecount)
            c.Rectangle(973, 383 + pos, 984, 586);
        else
            c.Rectangle(973, 383 + pos, 984, 383 + pos + len);
        c.pen.color = 0;
        c.brush.color = 0;
        c.Release();
    }
}

namespace {

// Reads a ship type's description into the panel, its price on line 3.
void readshiptext(TForm1& f, int type, int price) {
    auto& s = f.front;
    plat::TextReader r(plat::ProgramPath("data\\game\\" + app::shipTypePath(type) + ".txt"));
    s.infolines[1] = panelline(r.readLine());
    s.infolines[2] = panelline(r.readLine());
    s.infolines[3] = "Prestige cost : " + plat::IntToStr(price);
    for (int i = 4; i <= kPanelLines; ++i) s.infolines[i] = panelline(r.readLine());
    s.infolinecount = findpanelend(f);
    s.infoscroll = 0;
}

} // namespace

void drawshipstrip(TForm1& f) {
    auto& s = f.front;
    const int faction = s.selectedfaction <= 7 ? s.selectedfaction : 0;
    const auto& group = factionshiprange[static_cast<size_t>(faction)];
    // Index of the last thumbnail, not their number; 7 means eight.
    const int shown = std::min(group.last - group.first, 7);
    const int limit = stripscrolllimit(faction);
    const int y = f.battle.shipstripy;
    auto& surface = f.Draw.surface();

    if (limit > 0) {
        for (int k = 0; k <= 1; ++k) {
            const bool drawn = k == 0 ? s.stripscroll != 0 : s.stripscroll != limit;
            if (!drawn) continue;
            const int ax = arrowx(f, k);
            f.ImageListPomObr[k].StretchDraw(surface,
                                             {ax, y, ax + f.battle.arrowwidth, y + f.battle.thumbgap}, 0);
            if (clickin(f, ax, ax + f.battle.arrowwidth, y, y + f.battle.thumbgap)) {
                uisound(f, "beep");
                // A step of seven keeps one thumbnail of the old view in sight. With a limit of 2,
                // a step from 0 goes to 7 and is cut back to 2.
                s.stripscroll += k == 0 ? -7 : 7;
                if (s.stripscroll > limit) s.stripscroll = limit;
                if (s.stripscroll < 0) s.stripscroll = 0;
            }
        }
    }

    auto& c = f.Draw.canvas();
    for (int j = 0; j <= shown; ++j) {
        const int x = thumbnailx(f, shown, j);
        const int type = group.first + j + s.stripscroll;
        if (type > group.last) break; // a kept scroll from a longer group
        drawpicture(f, f.ImageListPreviewShips, type, x, y);
        // A damaged ship file must not stop the rest of the screen every
        // tick: the ship is shown as out of reach and a click says why.
        int price = 0;
        std::string refusal;
        try {
            price = battle::nactiprestige(f, type);
        } catch (const plat::GameError& e) {
            refusal = e.what();
        }
        // The mark only warns: a ship that is too dear can still be selected, and placeship checks
        // the price when it is placed.
        if (!refusal.empty() || price > s.prestigeavailable) {
            c.pen.color = 0x0000FF;
            c.pen.width = 4;
            c.brush.color = 0;
            c.Ellipse(x + f.battle.thumbsize - 10, y + f.battle.thumbsize - 20, x + f.battle.thumbsize - 5,
                      y + f.battle.thumbsize - 15);
            c.pen.width = 1;
            c.Release();
        }
        if (!refusal.empty() && clickin(f, x, x + f.battle.thumbsize, y, y + f.battle.thumbsize)) {
            clearpanel(f);
            s.infolines[1] = kShipUnavailable;
            s.infolines[2] = refusal;
            s.infolinecount = 2;
            s.infoscroll = 0;
            uisound(f, "notavailable");
        } else if (clickin(f, x, x + f.battle.thumbsize, y, y + f.battle.thumbsize)) {
            s.maptool = kToolAdd;
            uisound(f, "beep");
            s.selectedshiptype = type;
            readshiptext(f, type, price);
        }
    }
}

} // namespace frontend
