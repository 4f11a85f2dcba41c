// The building information window (screen 9): its context record, the opening on a clicked tile, the
// window's size and place, the dispatch of the pages, the frame's help and exit buttons; and the festival
// window (screen 82).
#pragma once

#include "gfx/ui_buttons.h"
#include "monument/mausoleum.h"
#include "monument/pyramid_site.h"
#include "monument/sun_temple.h"

#include <cstdint>

constexpr int32_t BUILDING_INFO_FIGURES = 7;
constexpr int32_t BUILDING_INFO_ADVISORS = 15;
constexpr int32_t BUILDING_INFO_WIDTH_TILES = 29;

// What the window shows.
enum BuildingInfoKind : int32_t {
    INFO_KIND_NONE = 0,
    INFO_KIND_TERRAIN = 1,
    INFO_KIND_BUILDING = 2,
    INFO_KIND_LEGION = 4,
    INFO_KIND_WARSHIP = 5,
    INFO_KIND_TRANSPORT = 6,
};

// The one record of the window, overwritten at every opening and read by every page. Positions are
// screen pixels, sizes 16-pixel tiles.
struct BuildingInfoContext {
    int32_t kind;            // BuildingInfoKind
    int32_t building_id;     // 0 none
    int32_t terrain_subtype; // 1..25 when kind is terrain
    int32_t rubble_type;     // building type the rubble of the tile remembers
    int32_t canal_water;
    int32_t formation_id;
    int32_t warship_id;
    int32_t transport_id;
    int32_t figure_ids[BUILDING_INFO_FIGURES];
    int32_t figure_count;
    int32_t selected_figure; // index into figure_ids
    int32_t figure_list_shown;
    int32_t x;
    int32_t y;
    int32_t width_tiles;
    int32_t height_tiles;
    int32_t help_message;
    int32_t orders_page;   // 1 while a market, granary or storage yard shows its orders
    int32_t sound_pending; // 1 until a page has drawn once since the opening
    int32_t road_access;
    int32_t worker_percent;
    int32_t storage_fullness;
    int32_t recruit_destinations;
    int32_t worst_neighbour;
    int32_t worst_neighbour_value;
    int32_t advisor_flags[BUILDING_INFO_ADVISORS]; // entry u = 1: advisor u offered, 1..14
    // The shown monument's status, taken at opening (pyramid 183, sun temple 213, mausoleum 222).
    PyramidStatus pyramid_status;
    SunTempleProgress sun_temple_status;
    MausoleumProgress mausoleum_status;
    // The building materials a monument page names (resources; -1 none), read by its texts' variables.
    int32_t monument_material;
    int32_t monument_material_2;
};

extern BuildingInfoContext building_info;

// The help and exit buttons of the frame.
extern SpriteButton window_help_exit_buttons[2];

// A right click on the city tile under the mouse: 1 when the window opened.
int32_t building_info_open();
// The terrain subtype 1..25 of a tile, or 0 when a building page applies (building_id is the tile's
// building after the complex replacements).
int32_t building_info_terrain_subtype(int32_t grid_offset, int32_t building_id);
// Fills figure_ids and figure_count from the figures on the tile and its eight neighbours.
void building_info_collect_figures(int32_t grid_offset);
// 0..5 from the kind, the terrain subtype and the shown building's type.
int32_t building_info_size_class();
// Window height in tiles of a size class.
int32_t building_info_height_for_class(int32_t size_class);
// x and y of the window for the screen height, the side panel state and the mouse row. Placed at the
// top unless the mouse row puts it low.
constexpr int32_t BUILDING_INFO_TOP_Y = 32;
void building_info_place(int32_t screen_height, int32_t panel_collapsed, int32_t mouse_y);
// Places the window again after the display size changed, on the same side of the screen as before.
void building_info_layout_refresh();

// Screen 9's three passes.
void building_info_draw();
void building_info_draw_foreground();
void building_info_handle_input();
// Callbacks of the frame's buttons.
void building_info_help();
void building_info_exit();

// The page routines' common start: help message, the sound guard, the framed panel.
void building_info_page_begin(int32_t help_message);

// The figure at the window's selection of its figure list, 0 when none.
int32_t building_info_selected_figure();
// The phrase of the figure the walker speech handled last; -1 none.
extern int32_t speech_category;

extern SpriteButton festival_window_sprite_buttons[4];
extern GenericButton festival_window_buttons[8];
void festival_window_draw_background();
void festival_window_draw();

// Pages of other parts of the window, not built here.
void army_page_draw();
void army_page_draw_orders();
int32_t army_page_handle_input();
void transport_page_draw();
int32_t transport_page_handle_input();
void warship_page_draw();
int32_t warship_page_handle_input();
// Text numbers of group 184 for a ship's condition by its hull percent and a warship's rowing state; the
// ship pages and the fleet advisor share them.
int32_t ship_condition_text(int32_t ship);
int32_t warship_status_text(int32_t ship);
void monument_page_draw(int32_t type);
