// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "figure/figure_wallguy.h"

void figure_wallguys_relocate() {}
