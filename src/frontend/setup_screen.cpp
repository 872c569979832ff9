// The set-up screen's tick; its steps land in the files of the parts they draw.
#include "frontend/setup_screen.h"

#include "app/form.h"

namespace frontend {

void setupscreentick(TForm1&) {}

} // namespace frontend
