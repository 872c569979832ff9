#pragma once
// Wiring of a fresh game: binds the form's timer, mouse and login-box handlers
// (defined by the layers that own them) and hands the form the entries of the
// layers above the battle (the front end's start, the bridge's drawing), which
// the battle reaches only through the form. Main and every test game call it once,
// right after creating the form.
class TForm1;

namespace frontend {

void wiregame(TForm1& f);

} // namespace frontend
