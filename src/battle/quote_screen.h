#pragma once
// The battle-start quote screen: the opening formation over the star field
// with a saying of the fleets and the prompt to begin.
#include <array>
#include <string>
class TForm1;

namespace battle {

// One row of the quote table: quote lines 1-2 and attribution lines 3-4;
// lines 2 and 4 may be empty.
using QuoteRow = std::array<const char*, 4>;
// Row r (1..32) of the quote table.
const QuoteRow& quoterow(int r);

// Heights of the attribution lines and the prompt: they close up under a
// quote or attribution of one line.
struct QuoteLayout {
    int line3y, line4y, prompty;
};
QuoteLayout quotelayout(const std::string& line2, const std::string& line4);

// Draws one complete quote-screen frame on the back buffer.
void randomquote(TForm1& f);
// Draws the battle standing still behind the quote or the pause picture:
// stars, map objects and every living ship at its position.
void drawstillbattle(TForm1& f);
// Draws ship i's sprite centred on (x, y), rotated and faded as it stands.
void drawship(TForm1& f, int i, int x, int y);

} // namespace battle
