// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "map/routing_cleanup.h"

int32_t removed_manmade_tiles;
