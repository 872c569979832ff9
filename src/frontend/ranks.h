#pragma once
// Ranks and prestige on the set-up screen. The career total decides the rank
// (eleven, Ensign to Fleet Admiral, each from its lower bound inclusive); the
// budget still available pays for own ships and is what the prestige line
// shows.
#include <string>

class TForm1;

namespace frontend {

struct Rank {
    const char* name;
    int lowerbound;
    int item;    // ImageListPanel item of the insignia strip
    int pattern; // cell in that strip
    int statspaces;
    bool statstrailing; // two trailing spaces on the statistics line
};

// Number 1..11 of the rank of a career total (any total below 20000 is 1).
int ranknumber(int prestigetotal);
const Rank& rankof(int prestigetotal);
// The title text: the rank name followed by five spaces.
std::string ranktitle(int prestigetotal);
// The rank line of the statistics page.
std::string rankstatsline(int prestigetotal);

// Insignia, prestige line and rank title with the user name.
void drawrank(TForm1& f);
// The fleet ratings of both sides.
void drawfleetratings(TForm1& f);
// Insignia and rank line beside an unscrolled statistics page.
void drawstatsrank(TForm1& f);

} // namespace frontend
