// Placeholder until the picture helpers land.
#include "app/pictures.h"

namespace app {
void nactizesoub(TForm1&, const std::string&, int) {}
void nactiloading(TForm1&, int) {}
} // namespace app
