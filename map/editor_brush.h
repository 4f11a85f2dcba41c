// The map editor's terrain brush: terrain tools that paint one kind under a brush of 1 to 41 tiles,
// elevation tools that raise or lower the land, and point tools that place the scenario's special points.
#pragma once

#include <cstdint>

// 0..4: brushes of 1, 5, 13, 25 or 41 tiles (|dx| + |dy| <= size), refresh margins 2..6.
extern int32_t editor_brush_size;
constexpr int32_t EDITOR_BRUSH_SIZES = 5;
constexpr int32_t EDITOR_BRUSH_OFFSETS = 41;
struct BrushOffset {
    int32_t dx;
    int32_t dy;
};
extern const BrushOffset editor_brush_offsets[EDITOR_BRUSH_OFFSETS];
int32_t editor_brush_tile_count(int32_t size);

// Point numbers chosen with the point tools: invasion 1..16 (9..16 at sea), fishing 1..8, herd 1..4 (both
// herd kinds), disembark 1..3.
extern int32_t editor_invasion_point;
extern int32_t editor_fishing_point;
extern int32_t editor_herd_point;
extern int32_t editor_disembark_point;

// One step of the current tool (construction_type) at tile (x, y).
void editor_brush_apply(int32_t x, int32_t y);
// Release of an elevation tool: four smoothing passes and the whole-map pictures.
void editor_elevation_finish();

// Per-tile steps on the tile's terrain word; each leaves a tile that already has its kind alone.
void editor_set_grass(int32_t x, int32_t y);
void editor_set_trees(int32_t x, int32_t y);
void editor_set_water(int32_t x, int32_t y);
void editor_set_meadow(int32_t x, int32_t y);
void editor_set_road(int32_t x, int32_t y);
void editor_set_irrigation(int32_t x, int32_t y);
void editor_set_floodplain(int32_t x, int32_t y);
void editor_set_marsh(int32_t x, int32_t y);
void editor_set_dunes(int32_t x, int32_t y);
void editor_set_rock(int32_t x, int32_t y, uint32_t kind);
void editor_raise_tile(int32_t x, int32_t y);
void editor_lower_tile(int32_t x, int32_t y);

// Picture refreshes over the inclusive square (x0, y0)-(x1, y1).
void editor_refresh_grass(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
void editor_refresh_trees(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
void editor_refresh_water(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
void editor_refresh_scrub(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
void editor_refresh_rock(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
void editor_refresh_dunes(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
void editor_refresh_meadow(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
void editor_refresh_marsh(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
void editor_refresh_floodplain(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
void editor_refresh_road(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
void editor_refresh_irrigation(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
void editor_refresh_elevation(int32_t x0, int32_t y0, int32_t x1, int32_t y1);

// One smoothing pass over the whole map: a tile more than one step above a neighbour steps down.
void editor_height_smooth();
// Open water at the tile with a neighbour that is not open water.
bool editor_is_open_water_edge(int32_t x, int32_t y);
