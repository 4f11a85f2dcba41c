// Construction state shared by the build menu, the input, placement and the city view.
#pragma once

#include <cstdint>

// Variant of a rotatable building, chosen at selection and turned by the ghost.
extern int32_t construction_variant;

// Plaza pictures over the rectangle: 2 x 2 plaza squares where they fit, single tiles elsewhere; with
// reset the plaza tiles are first cleared of their pictures.
void map_tiles_update_plaza(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t reset);

// Warship wharves on the map; construction allows at most six.
extern int32_t construction_warship_wharf_count;
