#pragma once
// Picture loading by list code and the loading picture.
#include <string>
class TForm1;

namespace app {

void nactizesoub(TForm1& f, const std::string& path, int list);
void nactiloading(TForm1& f, int n);

} // namespace app
