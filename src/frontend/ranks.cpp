// Rank table, prestige line and fleet ratings.
#include "frontend/ranks.h"

#include "frontend/settings_stats.h"
#include "frontend/setup_ui.h"
#include "platform/numbers.h"

#include <array>

namespace frontend {

namespace {

// Sorted by rising lower bound, which ranknumber relies on. The first six ranks take their
// insignia from item 42 and the other five from item 43, with the cell number starting again at 0.
constexpr std::array<Rank, 11> kRanks = {{
    {"Ensign", 0, 42, 0, 56, false},
    {"Lieutenant Jr. Grade", 20000, 42, 1, 46, false},
    {"Lieutenant", 30000, 42, 2, 53, false},
    {"Lieutenant Commander", 50000, 42, 3, 44, false},
    {"Commander", 80000, 42, 4, 52, false},
    {"Captain", 130000, 42, 5, 55, false},
    {"Commodore", 210000, 43, 0, 52, true},
    {"Rear Admiral", 500000, 43, 1, 51, false},
    {"Vice Admiral", 1000000, 43, 2, 51, false},
    {"Admiral", 2000000, 43, 3, 54, true},
    {"Fleet Admiral", 4000000, 43, 4, 51, false},
}};

// The two strips have cells of different height, so the caller passes one y for each and the
// rank's item decides which is used.
void drawinsignia(TForm1& f, const Rank& r, int x, int y42, int y43) {
    drawpicture(f, f.ImageListPanel, r.item, x, r.item == 42 ? y42 : y43, r.pattern);
}

} // namespace

// The last bound reached wins. For 60000 the bounds 20000, 30000 and 50000 are met and 80000 is
// not, which gives 4. Entry 0 is not compared, so a negative total is still rank 1.
int ranknumber(int prestigetotal) {
    int n = 1;
    for (int i = 1; i < static_cast<int>(kRanks.size()); ++i)
        if (prestigetotal >= kRanks[static_cast<size_t>(i)].lowerbound) n = i + 1;
    return n;
}

const Rank& rankof(int prestigetotal) {
    return kRanks[static_cast<size_t>(ranknumber(prestigetotal) - 1)];
}

// The spaces keep the title apart from the user name that drawrank appends.
std::string ranktitle(int prestigetotal) {
    return std::string(rankof(prestigetotal).name) + "     ";
}

std::string rankstatsline(int prestigetotal) {
    const Rank& r = rankof(prestigetotal);
    return std::string(static_cast<size_t>(r.statspaces), ' ') + r.name + (r.statstrailing ? "  " : "");
}

void drawrank(TForm1& f) {
    const auto& s = f.front;
    drawinsignia(f, rankof(s.prestigetotal), 20, 701, 698);
    auto& c = f.Draw.canvas();
    c.font.name = "haettenschweiler";
    c.font.size = 16;
    c.font.height = 0;
    c.pen.color = 0x752080;
    c.TextOut(238, 664, "  PRESTIGE   " + plat::IntToStr(s.prestigeavailable));
    // The first rank's title starts 20 pixels further right than the others.
    const int x = ranknumber(s.prestigetotal) == 1 ? 150 : 130;
    c.TextOut(x, 700, ranktitle(s.prestigetotal) + plat::UpperCase(f.UserEdit.text));
    c.Release();
}

void drawfleetratings(TForm1& f) {
    const auto& s = f.front;
    auto& c = f.Draw.canvas();
    c.font.name = "default";
    c.font.size = 1;
    c.font.height = 0;
    // The own rating is the prestige spent: a career total of 50000 with 42000 still available
    // shows 8000. Widening before the subtraction keeps it from overflowing.
    c.TextOut(205, 644,
              "Fleet rating : " +
                  plat::IntToStr(static_cast<int64_t>(s.prestigetotal) - s.prestigeavailable));
    c.TextOut(428, 644, "Fleet rating : " + plat::IntToStr(s.enemyfleetrating));
}

void drawstatsrank(TForm1& f) {
    auto& s = f.front;
    if (s.infolines[7] != kStatsPageMarker || s.infoscroll != 0) return;
    drawinsignia(f, rankof(s.prestigetotal), 744, 347, 347);
    s.infolines[4] = rankstatsline(s.prestigetotal);
}

} // namespace frontend
