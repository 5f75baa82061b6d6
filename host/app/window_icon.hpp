#pragma once
// The program's icon on a window, from the PNG sizes drawn into the program at build time.
#include <gtk/gtk.h>

namespace sorvel::app {

// Sets the icon list of `window` (and the default of later windows such as pop-ups).
// Returns false when no picture could be read; the window then keeps the theme's icon.
bool setWindowIcon(GtkWindow* window);

}  // namespace sorvel::app
