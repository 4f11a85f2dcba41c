// The minimap: a window of the view tile table at one cell per 2 x 1 pixels.
#pragma once

#include <cstdint>

// Sprite groups of the minimap's marks.
constexpr int32_t MINIMAP_TERRAIN_GROUP = 410; // plain land, eight variants
constexpr int32_t MINIMAP_WATER_GROUP = 411;
constexpr int32_t MINIMAP_TREES_GROUP = 412;
constexpr int32_t MINIMAP_ROCK_GROUP = 414;
constexpr int32_t MINIMAP_MEADOW_GROUP = 415;
constexpr int32_t MINIMAP_ROAD_GROUP = 416;
constexpr int32_t MINIMAP_HOUSE_GROUP = 417;
constexpr int32_t MINIMAP_LEVEL_GROUP = 418; // five images per overlay level 0..10
constexpr int32_t MINIMAP_CANAL_GROUP = 420;
constexpr int32_t MINIMAP_OFFMAP_GROUP = 421;
constexpr int32_t MINIMAP_DUNE_GROUP = 480;
constexpr int32_t MINIMAP_BUILDING_GROUP = 493; // five images per minimap class
constexpr uint16_t MINIMAP_FRAME_COLOUR = 0xE70B;

// The table cell at the minimap's top-left: a column and an even row.
struct MinimapOrigin {
    int32_t column;
    int32_t row;
};
// The origin for a minimap of cells x rows from the table's used range and the camera.
MinimapOrigin minimap_origin_for(int32_t cells, int32_t rows);
// Stores that origin in the view geometry (row x table columns + column).
void minimap_set_origin(int32_t cells, int32_t rows);
MinimapOrigin minimap_origin();

// The minimap class of a build type (the building's colour without an overlay); -1 for none.
int32_t minimap_building_class(int32_t type);
// The dot of the figures on a tile: 0 none, else the colour to plot.
struct MinimapFigureDot {
    bool shown;
    uint16_t colour;
};
MinimapFigureDot minimap_figure_dot(int32_t grid_offset);

// Draws the minimap at (x, y), cells wide and rows high, and records its rectangle in the view geometry.
void minimap_draw(int32_t x, int32_t y, int32_t cells, int32_t rows);
// The grid offset under the mouse (0 when none) for a minimap at that place; records the rectangle.
int32_t minimap_tile_at(int32_t x, int32_t y, int32_t cells, int32_t rows);
// The grid offset at screen point (mx, my) of the minimap last placed; 0 when none.
int32_t minimap_tile_at_point(int32_t mx, int32_t my, int32_t cells, int32_t rows);
