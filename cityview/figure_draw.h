// Figure drawing: a figure's sprite placed inside its tile from its movement state, the per-type second
// images in their depth order, the filter of the active overlay, and the last figure pass of a frame.
#pragma once

#include <cstdint>

// Modes of city_view_draw_figure: draw, draw only what the active overlay shows; any other value draws
// only the figure with that id.
constexpr int32_t FIGURE_MODE_DRAW = 0;
constexpr int32_t FIGURE_MODE_OVERLAY = 9999;

constexpr int32_t LEGION_FLAG_GROUP = 396;
constexpr int32_t LEGION_STRENGTH_GROUP = 493;

struct ScreenOffset {
    int32_t x;
    int32_t y;
};

// Offset of a walker from its tile's position for view-relative direction v and tile progress p (0..15):
// (p + 1) steps towards the next tile for p 0..7, (14 - p) steps back from it for 8..13, none at 14, 15.
ScreenOffset figure_walker_offset(int32_t v, int32_t p);
// Offset of a cross-country figure from its position in fifteenths of a tile, for a map orientation.
ScreenOffset figure_cross_country_offset(int32_t precise_x, int32_t precise_y, int32_t orientation);

// Draws the figure at the tile cell position (x, y) by mode (see above).
void city_view_draw_figure(int32_t figure_id, int32_t x, int32_t y, int32_t mode);
// The frame's last pass: every figure flagged to be drawn on top, over everything else.
void city_view_figure_pass(int32_t mode);

// The cells whose figure lists hold a figure drawn on top, noted by the tops pass as it walks every list
// of its window. A figure pass whose window has the origin and width the notes were taken for visits
// those cells only (in row and column order, the rows of its own window) and uses the notes up; any
// other walks its whole window. Starting a frame drops them.
struct OnTopCell {
    int32_t row_index; // in the window
    int32_t column;
};
void on_top_cells_begin(int32_t first_row, int32_t first_column, int32_t column_count);
void on_top_cells_note(int32_t row_index, int32_t column);
void on_top_cells_end();
void on_top_cells_drop();
// Whether the active overlay shows the figure.
bool overlay_shows_figure(int32_t figure_id);

// Where the small view last drew the figure it was asked for (main sprite's top-left); the building
// information window places its portrait frame from it.
struct FigureSpritePosition {
    int32_t figure_id;
    int32_t x;
    int32_t y;
};
extern FigureSpritePosition city_view_figure_sprite_position;
