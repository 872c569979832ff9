// The form's entries into the front end and the bridge.
#include "frontend/game_wiring.h"

#include "app/form.h"
#include "bridge/brackets.h"
#include "bridge/panel.h"
#include "bridge/reports.h"
#include "frontend/intro_credits.h"
#include "frontend/program_start.h"

namespace frontend {

// Stores handlers in the form, its timers, boxes and upcalls; none of them runs here. Each handler
// captures a bare pointer to the form, so the form must stay alive at the same address for as long
// as a timer or input event can fire.
void wiregame(TForm1& f) {
    TForm1* form = &f;
    f.Timer.onTimer = [form] { form->TimerTimer(); };
    f.menutimer.onTimer = [form] { form->menutimerTimer(); };
    f.app.onMouseMove = [form](int x, int y) { form->DrawMouseMove(x, y); };
    f.app.onMouseDown = [form](plat::MouseButton button, int x, int y) { form->DrawMouseDown(button, x, y); };
    f.app.onMouseWheel = [form](int delta) { form->DrawMouseWheel(delta); };
    // A close request skips the credits but takes their last step, so a creator session's files
    // are deleted either way.
    f.app.onClose = [form] { endprogram(*form); };
    f.UserEdit.onKeyPress = [form](char32_t& key) { form->UserEditKeyPress(key); };
    f.PasswordEdit.onKeyPress = [form](char32_t& key) { form->PasswordEditKeyPress(key); };

    auto& up = f.upcalls;
    up.startfrontend = predspustmenutimer;
    up.brackets = bridge::zamerovaciukazatel;
    up.reports = bridge::hlaseni;
    up.panelpictures = bridge::panelpictures;
    up.drawpanel = bridge::vykreslipanel;
}

} // namespace frontend
