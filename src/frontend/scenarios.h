#pragma once
// Scenario files: a saved set-up of both fleets with their targets, the own
// fleet cost and the enemy rating (each guarded by a check value), a briefing
// ended by a line "#" and an optional advanced section read at battle start.
// The set-up screen lists them, saves the current fleets, steps through the
// list and loads the selected one. A file is checked whole before it replaces
// the fleets on the screen, so a broken file changes nothing.
#include <string>
#include <vector>

class TForm1;

namespace frontend {

// A scenario's fleet part as read from its file.
struct ScenarioFleets {
    int shipsplaced = 0;
    int owncount = 0;
    int enemycount = 0;
    std::vector<int> owntypes;
    std::vector<int> owntargets;
    std::vector<int> enemytypes;
    int ownfleetcost = 0;
    int ownfleetcostcheck = 0;
    int enemyrating = 0;
    int enemyratingcheck = 0;
    std::vector<std::string> briefing; // up to the "#" line, at most 59 panel lines with it
    bool hasstation = false;
};

// Reads and checks a scenario file (path relative to the program folder).
// Returns an empty string when the file is a sound scenario, else what is
// wrong with it (a file that cannot be read included).
std::string readscenario(const std::string& path, ScenarioFleets& out);

// Whether a typed name can serve as a scenario's file name: not empty, no
// path separator, no control character, no ":" and none of <>"|?*.
bool isplainscenarioname(const std::string& name);

// Lists data\scenarios\*.dat (files of at most 10000 bytes, 50 at most),
// sorted without regard to case.
void listscenarios(TForm1& f);

// The save button.
void savebutton(TForm1& f);
// The scenario name and the previous and next buttons.
void scenariobuttons(TForm1& f);
// Loads the selected scenario when this tick asked for it.
void loadscenario(TForm1& f);

} // namespace frontend
