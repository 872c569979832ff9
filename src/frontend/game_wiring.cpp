// The form's entries into the front end and the bridge.
#include "frontend/game_wiring.h"

#include "app/form.h"
#include "bridge/brackets.h"
#include "bridge/panel.h"
#include "bridge/reports.h"
#include "frontend/program_start.h"

namespace frontend {

void wiregame(TForm1& f) {
    auto& up = f.upcalls;
    up.startfrontend = predspustmenutimer;
    up.brackets = bridge::zamerovaciukazatel;
    up.reports = bridge::hlaseni;
    up.panelpictures = bridge::panelpictures;
    up.drawpanel = bridge::vykreslipanel;
}

} // namespace frontend
