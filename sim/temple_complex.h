// The temple complex: a main building with two parts and its precinct.
#pragma once

#include <cstdint>

// Removes the precinct cells of the complex whose main building is main_id.
void temple_complex_clear_surroundings(int32_t main_id);
// True when the city's temple complex belongs to the god (0..4) and carries the add-on (1 or 2).
bool city_temple_complex_has_addon(int32_t god, int32_t addon);
// True when the complex's add-on byte (third show-days byte of the main part) equals the add-on or is 3
// (both add-ons).
bool temple_complex_has_addon(int32_t building_id, int32_t addon);
// Placement ghosts of a temple complex (65..69; the R key turns it) and of its add-ons (211, 212).
void temple_complex_draw_preview(int32_t type);
void temple_addon_draw_preview(int32_t type);
// The complex's site at (x, y): 1 free, -1 blocked, -2 a herd point inside.
int32_t temple_complex_area_check(int32_t x, int32_t y);
// Creates parts 1 and 2 (when create) and writes the three parts to the map.
int32_t temple_complex_build(int32_t main_id, int32_t x, int32_t y, int32_t city, int32_t type,
                             int32_t create);
// The pictures of the three parts and the precinct again.
void temple_complex_map_setup(int32_t main_id, int32_t frame);
// The city's complex state (2 once built).
int32_t temple_complex_stage(int32_t city);

// The precinct: 13 columns by 7 rows of decorated tiles around the three parts, which stand in the empty
// block of rows 2..4, columns 0..8.
constexpr int32_t TEMPLE_PRECINCT_COLUMNS = 13;
constexpr int32_t TEMPLE_PRECINCT_ROWS = 7;
struct TempleTile {
    int32_t x;
    int32_t y;
};
// Layout of a complex whose main part stands at (x, y) facing f (0, 2, 4, 6): the origin of part 0..2
// and the tile of precinct cell (column, row).
TempleTile temple_complex_part_origin(int32_t x, int32_t y, int32_t f, int32_t part);
TempleTile temple_complex_precinct_tile(int32_t x, int32_t y, int32_t f, int32_t column, int32_t row);
// The picture of a precinct cell seen from the view orientation (0 for an empty cell).
int32_t temple_complex_precinct_image(int32_t column, int32_t row, int32_t f, int32_t view);
// The sprite group (581..583) of part 0..2 and its picture with the add-on byte's replacements.
int32_t temple_complex_part_group(int32_t f, int32_t view, int32_t part);
int32_t temple_complex_part_image(int32_t f, int32_t view, int32_t part, int32_t addons);
// Writes the precinct cells of the complex whose main building is main_id.
void temple_complex_set_surroundings(int32_t main_id);
// The placement rotation (0..3) after the preview's R key: the two rotations each view allows face the
// row along f 0 or 6.
int32_t temple_complex_rotation_for_view(int32_t rotation, int32_t view, bool r_pressed);
