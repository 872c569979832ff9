// Placeholder until the front-end tick lands.
#include "app/form.h"

void TForm1::FormCreate() {}
void TForm1::menutimerTimer() {}
void TForm1::DrawMouseMove(int, int) {}
void TForm1::DrawMouseDown(plat::MouseButton, int, int) {}
void TForm1::DrawMouseWheel(int) {}
void TForm1::UserEditKeyPress(char32_t&) {}
void TForm1::PasswordEditKeyPress(char32_t&) {}
