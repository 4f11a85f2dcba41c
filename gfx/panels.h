// Panels, inset boxes, button borders, ribbons and plaques, and the top bar's background pieces, all laid
// out from 16 x 16 image tiles of their sprite groups.
#pragma once

#include <cstdint>

// Sprite groups of the tile sets.
enum PanelGroup : int32_t {
    PANEL_GROUP_RIBBONS = 284,
    PANEL_GROUP_TOP_BAR = 390,
    PANEL_GROUP_PANEL = 401,
    PANEL_GROUP_INSET = 402,
    PANEL_GROUP_BUTTON_BORDER = 443,
};
constexpr int32_t PANEL_TILE = 16; // pixels

// Ribbon slots 0..10: each holds the opening step of the ribbon drawn in it, kept by its owner.
constexpr int32_t RIBBON_SLOT_COUNT = 11;
extern int32_t ribbon_slot_sizes[RIBBON_SLOT_COUNT];
// Slot whose box darkens the picture under it instead of drawing tiles.
constexpr int32_t RIBBON_SLOT_MASK = 8;
constexpr uint16_t RIBBON_MASK_COLOUR = 0xF863;

// A plaque of a growing ribbon: image k of the style's plaques and its offset.
struct RibbonPlaque {
    int32_t k;
    int32_t dx;
    int32_t dy;
};
// Rows for opening steps 5 to 14 (row = step - 5).
extern const RibbonPlaque ribbon_plaque_table[10];

// Sizes in tiles unless named pixels; positions in screen pixels.
void panel_draw(int32_t x, int32_t y, int32_t width_tiles, int32_t height_tiles);
void panel_centre_fill(int32_t x, int32_t y, int32_t width_tiles, int32_t height_tiles);
void inset_box_draw(int32_t x, int32_t y, int32_t width_tiles, int32_t height_tiles);
void inset_bottom_strip_draw(int32_t x, int32_t y, int32_t width_tiles);
// The border ends exactly at x + width and y + height (pixels); the inside is not drawn.
void button_border_draw(int32_t x, int32_t y, int32_t width, int32_t height, int32_t highlighted);

void ribbon_draw(int32_t slot, int32_t x, int32_t y, int32_t width_tiles, int32_t style);
void ribbon_strip_draw(int32_t slot, int32_t x, int32_t y, int32_t width_tiles, int32_t force, int32_t style);
// ribbon_strip_draw with the opening step given instead of read from a slot (the on-screen warnings keep
// one step per warning row of their own).
void ribbon_strip_draw_step(int32_t step, int32_t x, int32_t y, int32_t width_tiles, int32_t force,
                            int32_t style);
// The first opening step at which a strip of width_tiles pieces shows whole.
int32_t ribbon_strip_open_step(int32_t width_tiles);
void ribbon_box_draw(int32_t slot, int32_t x, int32_t y, int32_t width_tiles, int32_t height_tiles,
                     int32_t style);
// Slot 6 = 100; returns 1.
int32_t ribbon_slot_mark(int32_t slot);

void top_bar_background_draw();
void top_bar_end_draw_800();
void top_bar_end_draw_1024();
