// The building information window (screen 9) and the festival window (screen 82).
#pragma once

#include "gfx/ui_buttons.h"

#include <cstdint>

constexpr int32_t BUILDING_INFO_RESOURCE_COUNT = 36;

// The window's place and height in rows, whether an orders page is open, the kind of what it shows
// (2 a building), the building's type and the resources its orders page lists.
extern int32_t building_info_x;
extern int32_t building_info_y;
extern int32_t building_info_rows;
extern int32_t building_info_orders_open;
extern int32_t building_info_context_kind;
extern int32_t building_info_resources[BUILDING_INFO_RESOURCE_COUNT];
// Help and exit.
extern SpriteButton building_info_buttons[2];
int32_t building_info_building_type();

void building_info_draw_page();
void building_info_draw_foreground();
void building_info_advisor_buttons_draw();
void building_info_handle_input();
// Opens the window on the tile under the mouse.
void building_info_open();
int32_t building_info_orders_row_count();

// The figure at the window's selection of its figure list, 0 when none.
int32_t building_info_selected_figure();
// The phrase of the figure the walker speech handled last; -1 none.
extern int32_t building_info_speech_category;

extern SpriteButton festival_window_sprite_buttons[4];
extern GenericButton festival_window_buttons[8];
void festival_window_draw_background();
void festival_window_draw();
