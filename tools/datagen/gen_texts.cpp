// Text data: the six race descriptions shown in the set-up screen's text
// panel, the shipped last-user file, and the empty user folders. The text panel
// is 19 lines of the small interface font starting at x 610, so lines stay
// below about 52 characters; a line "#" ends each text.
#include "generator.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace datagen {

namespace {

// One race's text. The pointers refer to string literals, which live as long as the program, so
// nothing here owns or frees them. The folder name is used twice, as the directory and as the
// file's stem, so it must be valid in both places.
struct RaceText {
    const char* folder;
    std::vector<const char*> lines;
};

// The table is built on the first call and kept until the program ends, so the returned reference
// stays valid. The step below loops over whatever is here, so a new entry gets its own file with
// no other change. An empty string becomes a blank line in the file. The closing "#" has to be
// typed as the last element of each entry, because nothing adds it later.
const std::vector<RaceText>& raceTexts() {
    // clang-format off
    static const std::vector<RaceText> texts = {
        {"ostari",
         {"OSTARI CONCORD",
          "",
          "The Ostari are the youngest of the great powers and",
          "the most numerous. Their Concord joins two hundred",
          "worlds under one charter and one fleet, and its",
          "captains are taught that a ship is only as strong",
          "as the crew that keeps it flying.",
          "",
          "Ostari yards build balanced ships: sound shields,",
          "quantum torpedoes fore and aft, and arc ray emitters",
          "placed to cover every quarter. What they lack in",
          "raw power they make up in numbers, in repair crews",
          "and in stubborn discipline.",
          "",
          "Starbases and far stations guard the Concord's",
          "borders; its freighters are escorted by Pulsar",
          "frigates and Cutlass destroyers.",
          "",
          "Doctrine: hold the line, focus fire, never leave a",
          "damaged ally behind.",
          "#"}},
        {"vashren",
         {"VASHREN ASCENDANCY",
          "",
          "An old and proud people who left their home system",
          "after a civil war that lasted nine generations.",
          "The Ascendancy remembers every slight, and its",
          "warbirds remember every enemy.",
          "",
          "Vashren ships carry green disruptor beams and",
          "ion torpedoes that cut through armour like no",
          "other warhead in known space. Most of their ships",
          "can cloak, and a Vashren commander will rather",
          "vanish than retreat in plain sight.",
          "",
          "Their great Sul'Dakh warbirds are slow to turn but",
          "terrible in a broadside. The smaller Ke'Shet ships",
          "hunt in pairs along the borders.",
          "",
          "Doctrine: strike unseen, strike once, be gone",
          "before the enemy can answer.",
          "#"}},
        {"tesseri",
         {"TESSERI DOMINION",
          "",
          "The Tesseri measure everything: worlds, debts,",
          "loyalty. Their Dominion spans a hundred star",
          "systems held together by treaties and by the",
          "threat of its fleet.",
          "",
          "Tesseri ships mount green disruptors and fire",
          "plasma torpedoes that burn through weak shields.",
          "Many of their ships can cloak. Their Vel'Tharis",
          "cruisers are the backbone of the line, and the",
          "Vel'Tharis R dreadnought is feared on every front.",
          "",
          "Harrier fighters screen the heavy ships and the",
          "Oroqua battlestations anchor the Dominion's",
          "frontier, bristling with emitters.",
          "",
          "Doctrine: patience, ambush and a heavy first",
          "strike; retreat is an honourable choice.",
          "#"}},
        {"qadari",
         {"QADARI CLANS",
          "",
          "The Qadari are a warrior culture: a ship is a hall,",
          "a captain is a clan lord, and a battle is the only",
          "place where honour is won or lost. The clans fight",
          "each other as often as they fight anyone else.",
          "",
          "Qadari ships are tough and aggressive. Their",
          "disruptor banks fire in fast volleys, their",
          "photon torpedoes never stop coming, and their",
          "hulls take punishment that would break other",
          "fleets. Some clans have learned to cloak.",
          "",
          "Moxen and Turvic cruisers lead the charge; the",
          "great Kel stations of Vessa and Dravo hold the",
          "clans' home systems.",
          "",
          "Doctrine: close in, board if you can, and never",
          "turn your back on a foe.",
          "#"}},
        {"nullix",
         {"NULLIX COLLECTIVE",
          "",
          "The Nullix are not a people but a network: many",
          "minds joined in one purpose, spreading from system",
          "to system and taking what is useful into the whole.",
          "Nobody has ever spoken with a single Nullix.",
          "",
          "Their ships are geometric, vast and almost",
          "without weak points. Lattices and Orbis ships",
          "regenerate their shields quickly, launch gravitic",
          "torpedoes and fire beams that drain the enemy's",
          "energy. They do not retreat and they do not",
          "bargain.",
          "",
          "A Tactical Lattice can hold off a whole squadron;",
          "the small Dartwings scout ahead of the network.",
          "",
          "Doctrine: adapt, advance, absorb.",
          "#"}},
        {"hegemar",
         {"HEGEMAR THRONE",
          "",
          "The Hegemar rule from beyond the Drift, where",
          "their Throne has stood for ten thousand years.",
          "They see the younger races as unruly children to",
          "be guided, by persuasion or by force.",
          "",
          "Hegemar ships are few but formidable: deep-red",
          "beams, polaron torpedoes and layered shields",
          "that few weapons can wear down. Their Ilvane",
          "battleships can turn a battle on their own.",
          "",
          "They never retreat: a Hegemar captain who leaves",
          "the field leaves the Throne's favour with it.",
          "",
          "Doctrine: overwhelming force, applied calmly.",
          "#"}},
    };
    // clang-format on
    return texts;
}

// Writes lines with CR LF line ends, as the game's own text files are kept.
void writeLines(const std::string& path, const std::vector<std::string>& lines) {
    // An output stream does not create folders, so this must come before the open. Folders that
    // already exist are no error, which lets the step run again over an earlier result. A failure
    // throws an exception derived from std::exception, which main catches.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Binary mode keeps the line ends exact: in text mode Windows would expand the "\n" of each
    // "\r\n" and give "\r\r\n". Opening also empties an existing file, so a second run replaces
    // the text instead of appending to it.
    std::ofstream f(path, std::ios::binary);
    // The last line gets its line end too, so "OSTARI CONCORD", 14 characters, takes 16 bytes. If
    // the open failed, these writes do nothing.
    for (const auto& l : lines) f << l << "\r\n";
    // A failed open does not throw by itself but leaves the stream in a failed state, which lasts
    // through the loop, so one test here covers it. The exception ends the whole run: main prints
    // the message and returns 1, and later steps are not run.
    if (!f) throw std::runtime_error("cannot write " + path);
}

// Constructing this object before main is what enters the step in the registry; the lambda is only
// stored then and runs when main calls it. It is not marked as on request, so it runs when no step
// is named, or when "texts" is among the names given.
Register reg("texts", [](const std::string& out) {
    // Files are written one by one in table order, so if one fails, those before it stay on disk.
    for (const auto& t : raceTexts()) {
        // Copies the literals into the std::string list that writeLines takes.
        std::vector<std::string> lines(t.lines.begin(), t.lines.end());
        // Plain joining works because main makes sure that out ends with '/': "game/" and "ostari"
        // give "game/data/menu/ostari/ostari.txt".
        writeLines(out + "data/menu/" + t.folder + "/" + t.folder + ".txt", lines);
    }
    // No player files: those live in the player's own folder, and a fresh
    // one without a last-user file starts with an empty name box.
});

} // namespace

} // namespace datagen
