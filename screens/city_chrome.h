// The city screen's chrome: side panel (expanded or collapsed), top bar, minimap and the build and
// overlay menus drawn over the city view.
#pragma once

#include "gfx/ui_buttons.h"

#include <cstdint>

// The side panel's x (expanded) and the collapsed panel's x, and whether it is collapsed.
extern int32_t side_panel_x;
extern int32_t side_panel_collapsed_x;
extern int32_t side_panel_collapsed;

extern SpriteButton side_panel_top_buttons[2];
extern GenericButton side_panel_generic_button[1];
extern SpriteButton side_panel_build_buttons[16];
extern SpriteButton side_panel_extra_buttons[2];
extern SpriteButton side_panel_collapsed_toggle_button[1];
extern SpriteButton side_panel_collapsed_build_buttons[12];
// The editor side panel: 15 buttons, of which the first 2 while the scenario menu is open.
extern SpriteButton editor_panel_buttons[15];

void city_screen_draw_background();
void side_panel_draw_buttons();
void side_panel_draw_title(int32_t variant, int32_t x);
void side_panel_draw_minimap(int32_t flag);
void city_event_overlay_draw();
// One step of the side-panel slide; after 46 steps it toggles the panel and returns to screen 1.
void side_panel_slide_step();
void editor_panel_draw();
void frame_timer_update();
void top_bar_draw(int32_t force);
void side_panel_counters_draw(int32_t force);
// Which top-bar item (funds, population, date) is under the mouse; 0 none.
int32_t top_bar_hover_test();
void top_bar_click_help();
void minimap_hover_test();
// A press on the hovered minimap centres the view there; non-zero when it took the mouse.
int32_t minimap_click(int32_t mode);

void build_menu_draw_background();
void build_menu_draw();

constexpr int32_t OVERLAY_SUBMENU_MAX = 12;
extern GenericButton overlay_menu_category_buttons[9];
extern GenericButton overlay_submenu_buttons[OVERLAY_SUBMENU_MAX];
extern int32_t overlay_menu_y;
extern int32_t overlay_menu_category_row;
extern int32_t overlay_submenu_open;
extern int32_t overlay_submenu_length;
void overlay_menu_draw_background();
void overlay_menu_draw();
void overlay_menu_hover();

// Set when the top bar must be drawn again.
extern int32_t top_bar_redraw_request;
