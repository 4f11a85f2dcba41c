// The city screen's chrome: side panel (expanded or collapsed) with its button tables, the top bar, the
// message counter, the banners over the city, the slide between the two panels, and the build and
// overlay menus drawn over the city view.
#pragma once

#include "gfx/ui_buttons.h"
#include "shell/screen_dispatch.h"

#include <cstdint>

constexpr uint8_t SCREEN_PANEL_SLIDE = 2;
constexpr uint8_t SCREEN_BUILD_MENU = 6;
constexpr uint8_t SCREEN_OVERLAY_MENU = 8;

// Sprite groups of the chrome. The panel group holds: 0 expanded panel, 1 collapsed panel, 2 and 3 the
// right edge pieces at 1024 and 800, 4 and 5 the lower panel extensions at 1024 (expanded, collapsed),
// 6 and 7 the same at 800, 8 the top-bar picture.
constexpr int32_t CHROME_PANEL_GROUP = 390;
constexpr int32_t CHROME_OVERLAY_BUTTON_GROUP = 362;
constexpr int32_t CHROME_SLIDE_BUTTON_GROUP = 379;    // + 7 collapse, + 10 expand
constexpr int32_t CHROME_CATEGORY_BUTTON_GROUP = 405; // + 4k categories, + 48 .. 60 the action buttons
constexpr int32_t CHROME_COLLAPSED_CATEGORY_GROUP = 377;
constexpr int32_t CHROME_ADVISOR_BUTTON_GROUP = 387; // + 0 advisors, + 4 empire
constexpr int32_t CHROME_CATEGORY_PICTURE_GROUP = 386;
constexpr int32_t CHROME_SUBMENU_MARK_GROUP = 427;

// Both panel origins are at this y; the side panel's tables are drawn and hit-tested there.
constexpr int32_t SIDE_PANEL_Y = 30;
// Hover index bases of the panel's tables (the tooltips read base + position).
constexpr int32_t SIDE_PANEL_HOVER_TOP = 10;
constexpr int32_t SIDE_PANEL_HOVER_BUILD = 30;
constexpr int32_t SIDE_PANEL_HOVER_MIDDLE = 50;
// Minimap size in cells and rows, and its place relative to the expanded panel (editor: (8, 36)).
constexpr int32_t SIDE_PANEL_MINIMAP_CELLS = 73;
constexpr int32_t SIDE_PANEL_MINIMAP_ROWS = 111;
// Steps of the slide animation: 46 drawn steps, then the panel flips.
constexpr int32_t SIDE_PANEL_SLIDE_STEPS = 46;
extern const int32_t side_panel_slide_offsets[SIDE_PANEL_SLIDE_STEPS + 1];

// The expanded panel's left edge and the collapsed panel's (both follow the display width), whether it
// is collapsed, and the slide's progress 0..46.
extern int32_t side_panel_x;
extern int32_t side_panel_collapsed_x;
extern int32_t side_panel_collapsed;
extern int32_t side_panel_slide_step_count;
// Left edges of the funds, population and date items, the item under the mouse (0 none, 1 funds,
// 2 population, 3 date), the funds, population and month last drawn, the overlay whose label was drawn
// last, the message count last drawn, and whether the mouse is over the minimap.
extern int32_t top_bar_item_x[3];
extern int32_t top_bar_hover;
extern int32_t top_bar_shown[3];
extern int32_t overlay_label_shown;
extern int32_t message_count_shown;
extern int32_t minimap_hovered;
// Set when the top bar must be drawn again (1 or 2; the menu bar sets it).
extern int32_t top_bar_redraw_pending;

// The expanded panel's tables: the slide and overlay buttons (hover 10), twelve category buttons then
// the undo, messages, next-problem and briefing buttons (hover 30), the advisors and empire buttons
// (hover 50); the one generic button of the next-problem action. The collapsed panel: the expand button
// and twelve category buttons.
extern SpriteButton panel_top_buttons[2];
extern GenericButton side_panel_generic_button[1];
extern SpriteButton build_category_buttons[16];
// The messages button's place in the build table; a new city message that does not pop up flashes it.
constexpr int32_t SIDE_PANEL_MESSAGES_BUTTON = 13;
extern SpriteButton panel_middle_buttons[2];
extern SpriteButton side_panel_collapsed_toggle_button[1];
extern SpriteButton side_panel_collapsed_build_buttons[12];
// The editor side panel: 15 buttons, of which the first 2 while the scenario menu is open.
extern SpriteButton editor_panel_buttons[15];

// Full background of the city screen and of every dialog drawn over the city.
void city_screen_draw_background();
// The city screen's picture with nothing open over it: the city view, then the chrome around it. Drawn when
// a menu closes with a choice, before the choice opens anything over the city.
void city_screen_picture_draw();
void side_panel_buttons_draw();
void side_panel_overlay_label_draw(int32_t force, int32_t x);
void side_panel_category_picture_draw(int32_t force, int32_t x);
void side_panel_minimap_draw(int32_t force);
void city_screen_banners_draw();
// One step of the side-panel slide (screen 2's foreground); after 46 steps it flips the panel and
// returns to screen 1.
void side_panel_slide_step();
// The slide's step advance for the present time measured at start-up (ms of three presents).
int32_t side_panel_slide_advance(int32_t timing_ms);
void editor_panel_draw();
void top_bar_draw(int32_t force);
void side_panel_message_count_draw(int32_t force);
// Which top-bar item (funds, population, date) is under the mouse; 0 none.
int32_t top_bar_hover_test();
void top_bar_click_help();
void minimap_hover_test();
// A press on the hovered minimap centres the view there; non-zero when it took the mouse.
int32_t minimap_click(int32_t mode);
// Months left before the year limit of the scenario ends the mission, at the current date.
int32_t mission_months_left(int32_t end_year, int32_t year, int32_t month);

// Control callbacks; each reads button_param1 (and button_param2 for the help).
void side_panel_slide_start();
void undo_button();
void message_list_button();
void problem_next_button();
void advisors_button();
void empire_button();
void button_help_show();
void overlay_menu_open();
void mission_briefing_button();

// The build menu list (screen 6).
void build_menu_draw_background();
void build_menu_draw();
// Where the open list's rows of a category stand: left edge and width (pixels). The rows' clicks are
// tested on the same rectangle as they are drawn, beside the panel in whichever state it is.
struct BuildListRows {
    int32_t x;
    int32_t width;
};
BuildListRows build_menu_list_rows(int32_t category);

// The overlay menu (screen 8).
constexpr int32_t OVERLAY_SUBMENU_MAX = 12;
extern GenericButton overlay_menu_category_buttons[9];
extern GenericButton overlay_submenu_buttons[OVERLAY_SUBMENU_MAX];
extern int32_t overlay_menu_y;
extern int32_t overlay_menu_category_row;
extern int32_t overlay_submenu_open;
extern int32_t overlay_submenu_length;
extern int32_t overlay_menu_hovered_category;
extern int32_t overlay_menu_hovered_item;
extern int32_t overlay_menu_hover_time;
void overlay_menu_draw_background();
void overlay_menu_draw();
void overlay_menu_hover();
void overlay_category_choose();
void overlay_item_choose();
