// The quote screen and its table of sayings.
#include "battle/quote_screen.h"

#include "app/form.h"
#include "battle/map_objects.h"
#include "battle/star_field.h"
#include "platform/numbers.h"

namespace battle {

namespace {
// Sayings of the six races' captains, shipwrights and admirals. Rows 28-32
// are kept for the most decorated careers.
const std::array<QuoteRow, 32> quotetable = {{
    {"A fleet is only as fast as its most frightened captain.", "", "Admiral Corvan Issel,",
     "Ostari Home Fleet"},
    {"Shields buy you time. Only the guns buy you tomorrow.", "", "Shipwright Dalla Vey", ""},
    {"The Vashren do not retreat. They simply arrive", "somewhere else, still fighting.",
     "Commander Tiru Osk,", "Vashren Fourth Talon"},
    {"Never trust a quiet sensor screen.", "", "Lieutenant Mara Quell, Ostari scout wing", ""},
    {"We measure a victory by the ships that come home.", "", "Fleet Marshal Hadrien Coll", ""},
    {"Every hull remembers the hand that welded it.", "", "Qadari shipwright's saying", ""},
    {"The stars do not take sides. Gunners do.", "", "Captain Essa Rhun,", "Tesseri Veil Squadron"},
    {"Give me one loaded tube and a stubborn helmsman,", "and I will give you a battle.",
     "Captain Olwen Darr", ""},
    {"The Nullix do not hate you. You are merely unfinished.", "", "Intercepted Nullix transmission", ""},
    {"Power to the shields is a prayer. Power to the engines", "is a plan.", "Chief Engineer Bram Tolliver",
     ""},
    {"Cloaked or not, every ship leaves a wake.", "", "Sensor Master Ilke Vorn,", "Ostari Deep Watch"},
    {"Victory is sweet only to those who remember its price.", "", "Hegemar battle hymn", ""},
    {"Aim for the engines. A ship that cannot run", "must listen.", "Commodore Nessa Karrow", ""},
    {"The first salvo is a greeting. The second", "is the conversation.", "Vashren gunnery proverb", ""},
    {"A station is a promise that someone will stay.", "", "Governor Halm Teris,", "Meridian Reach"},
    {"When the warp core sings, pray it is in tune.", "", "Qadari engineer's proverb", ""},
    {"A fast ship is a hard argument to answer.", "", "Pilot Rook Ansel, Tesseri Harrier wing", ""},
    {"I have never lost a battle I chose.", "The others chose me.", "Admiral Yselde Marrow", ""},
    {"Patience is the longest-range weapon in the fleet.", "", "Captain Joren Vask", ""},
    {"The Hegemar count their dead in songs,", "and their songs are very long.", "Ostari cultural attache",
     "Pell Orrin"},
    {"Lead your target by the length of its courage,", "and never by the length of yours.",
     "Gunnery Sergeant Tamsin Hale", ""},
    {"Courage is cheapest while the armour holds.", "", "Ship's surgeon Ivo Lanner", ""},
    {"A tractor beam is a handshake that will not let go.", "", "Qadari trade envoy Muur Dastin", ""},
    {"We did not build these ships to sit in dock.", "", "Shipwright Orla Brenn,", "Ostari Yards"},
    {"The enemy you cannot see is already aiming.", "", "Tesseri Veil doctrine", ""},
    {"Orders are simple. Surviving them is not.", "", "Ensign Kell Davor, first deployment", ""},
    {"The void keeps no graves, only memories.", "", "Chaplain Serin Ost,", "Vashren Fourth Talon"},
    {"Rank is a debt you pay back in every battle.", "", "Fleet Admiral Castor Venn", ""},
    {"A lost cause is only an attack run", "that nobody has finished yet.", "Admiral Ilsa Thorne,",
     "Commander of the Reach"},
    {"The fleet does not follow your rank. It follows", "your record.", "Grand Marshal Oren Haldane", ""},
    {"Legends are only captains who refused to stop.", "", "Ostari Admiralty archives", ""},
    {"When the last ship stands alone, let it be yours.", "", "Fleet Admiral Sera Ventris,",
     "Hero of the Long Night"},
}};
} // namespace

// Rows are numbered from 1, while the array starts at 0. r must lie in 1 to 32: there is no check
// here, and 0 would turn into a huge index. randomquote tests the range before it calls.
const QuoteRow& quoterow(int r) {
    return quotetable[static_cast<size_t>(r - 1)];
}

QuoteLayout quotelayout(const std::string& line2, const std::string& line4) {
    const bool two = !line2.empty();
    const int empties = (line2.empty() ? 1 : 0) + (line4.empty() ? 1 : 0);
    return {two ? 110 : 90, two ? 130 : 110, empties == 2 ? 130 : empties == 1 ? 150 : 170};
}

// x and y are where the ship's centre goes, as the image turns about its middle (0.5, 0.5). i
// counts from 1 and is not checked.
void drawship(TForm1& f, int i, int x, int y) {
    const Tlod& s = *f.battle.lode[i];
    // Visibility serves as the alpha value, so a cloaked ship is as faint here as its ramp has
    // made it.
    f.ImageListShips[s.shipimage].DrawRotateAlpha(f.Draw.surface(), x, y, s.shipwidth, s.shipheight, 0, 0.5,
                                                  0.5, s.uhel, s.visibility);
}

// Paints from back to front, with the ships last. Positions are read and not advanced, so repeated
// calls show the same ships in the same places.
void drawstillbattle(TForm1& f) {
    auto& b = f.battle;
    vykreslihvezdy(f);
    // The canvas is let go before the ships are drawn straight onto the surface; randomquote takes
    // it up again for its text.
    f.Draw.canvas().Release();
    vykreslimlhoviny(f);
    // Dead ships keep their place in lode, so they have to be passed over here.
    for (int i = 1; i <= b.pocetlodi; ++i)
        if (b.lode[i]->alive()) drawship(f, i, plat::Round(b.lode[i]->x), plat::Round(b.lode[i]->y));
}

void randomquote(TForm1& f) {
    auto& b = f.battle;
    // Comes before the text, which would otherwise be painted over.
    drawstillbattle(f);
    auto& c = f.Draw.canvas();
    if (b.quoteindex >= 1 && b.quoteindex <= 32)
        for (int l = 1; l <= 4; ++l) b.quotelines[l] = quoterow(b.quoteindex)[static_cast<size_t>(l - 1)];
    // The left edge of the whole text: 60 on a screen 800 wide, 180 on any other width.
    b.quotex = b.screenwidth == 800 ? 60 : 180;
    c.brush.color = 0x000000;
    c.font.color = 0xFFA000;
    c.font.size = 15;
    c.font.height = 0;
    c.font.name = "haettenschweiler";
    c.font.style = plat::fsItalic;
    c.TextOut(b.quotex, 70, b.quotelines[1]);
    c.TextOut(b.quotex, 90, b.quotelines[2]);
    c.font.style = 0;
    // Measured from the lines about to be shown and not from the table, so the spacing also fits
    // text that did not come from a row.
    const QuoteLayout at = quotelayout(b.quotelines[2], b.quotelines[4]);
    c.TextOut(b.quotex, at.line3y, b.quotelines[3]);
    c.TextOut(b.quotex, at.line4y, b.quotelines[4]);
    c.TextOut(b.quotex, at.prompty, "Press enter to continue...");
    // Follows the last TextOut, so the canvas is not left held when the function returns.
    c.Release();
}

} // namespace battle
