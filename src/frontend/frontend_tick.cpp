// The front-end tick and the input handlers that feed it.
#include "frontend/frontend_tick.h"

#include "app/form.h"
#include "app/sounds.h"
#include "frontend/intro_credits.h"
#include "frontend/login_screen.h"
#include "frontend/setup_screen.h"

void TForm1::menutimerTimer() {
    if (front.frontendscreen == 4) {
        frontend::creditstick(*this);
        return; // the program ends, or the credits start again next tick
    }
    if (front.frontendscreen == 1 && !frontend::introtick(*this)) return;
    // A click whose action failed is dropped: kept, it would act again every
    // tick (a login attempt with all its staged pauses) and then wherever the
    // mouse went next.
    if (front.frontendscreen == 2) {
        try {
            if (!frontend::logintick(*this)) return;
        } catch (...) {
            front.leftclick = 0, front.rightclick = 0;
            throw;
        }
    }
    if (front.frontendscreen == 3) {
        try {
            frontend::setupscreentick(*this);
        } catch (...) {
            front.leftclick = 0, front.rightclick = 0, front.wheeldelta = 0;
            throw;
        }
    }
}

void TForm1::DrawMouseMove(int x, int y) {
    // Positions are kept only outside a battle.
    if (Timer.enabled()) return;
    front.mousex = x;
    front.mousey = y;
}

void TForm1::DrawMouseDown(plat::MouseButton button, int, int) {
    if (button == plat::MouseButton::Left) front.leftclick = 1;
    if (button == plat::MouseButton::Right) front.rightclick = 1;
}

void TForm1::DrawMouseWheel(int delta) {
    front.wheeldelta = delta;
}

// Every character typed into a login box beeps, whatever the sound setting.
void TForm1::UserEditKeyPress(char32_t&) {
    app::playinterfacealways(*this, "beep");
}
void TForm1::PasswordEditKeyPress(char32_t&) {
    app::playinterfacealways(*this, "beep");
}
