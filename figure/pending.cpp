// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "figure/figure_ferry.h"
#include "figure/figure_wallguy.h"
#include "figure/formation.h"

void figure_wallguys_relocate() {}

void ferry_release_queued_figures(int32_t) {}

void formation_delete(int32_t) {}
