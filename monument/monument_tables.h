// The monuments' built-in offset and layout tables, filled once at start-up.
#pragma once

#include <cstdint>

// Grid steps of the sun temple's and the mausoleum's layout rows (the mausoleum's for each view).
void monument_offset_tables_init();
// Pixel offsets of those rows for the four view orientations (needs the city view's tile size).
void monument_layout_tables_init();
// The screen offset of a map tile offset (dx, dy) in a view orientation (0, 2, 4, 6).
void monument_tile_pixel_offset(int32_t dx, int32_t dy, int32_t orientation, int32_t *x, int32_t *y);
// A sun temple row's grid step from the placed tile and its pixel offset in a view orientation.
int32_t sun_temple_row_grid_step(int32_t row);
void sun_temple_row_pixel_offset(int32_t row, int32_t orientation, int32_t *x, int32_t *y);
// A mausoleum row's grid step and pixel offset when placed and viewed in the orientation.
int32_t mausoleum_row_grid_step(int32_t row, int32_t orientation);
void mausoleum_row_pixel_offset(int32_t row, int32_t orientation, int32_t *x, int32_t *y);

// The monument model rows the scenario's monument entries name: the family (1 the pyramid family), the
// kind (1 sphinx, 2 obelisk, 3 sun temple, 4 mausoleum) and the size number.
int32_t monument_model_family(int32_t model);
int32_t monument_model_kind(int32_t model);
int32_t monument_model_size(int32_t model);
