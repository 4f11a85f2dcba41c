// The build menu: categories of build items, which of them are offered, and the choice of an item, which
// sets the build type with its placement needs and rotation. The map editor's tool lists share the tables.
#pragma once

#include "gfx/buttons.h"

#include <cstdint>

constexpr int32_t BUILD_MENU_CATEGORIES = 37;
constexpr int32_t BUILD_MENU_ITEMS = 30;
// Each entry a build type (small tool numbers in the editor categories), read up to the first entry <= 0.
extern const int32_t build_menu_items[BUILD_MENU_CATEGORIES][BUILD_MENU_ITEMS];
// 1 when the item may be chosen.
extern int32_t build_menu_available[BUILD_MENU_CATEGORIES][BUILD_MENU_ITEMS];

// The open category, the number of items it lists, and the list's top and height (pixels).
extern int32_t build_menu_category;
extern int32_t build_menu_item_count;
extern int32_t build_menu_layout[2];
// The editor tool chosen with an editor category.
extern int32_t editor_tool;
// The monument slot 1..3 whose monument was chosen (the obelisks' ghost shows the slot's picture); 0
// after any other choice.
extern int32_t monument_slot_selected;

// Categories of the twelve build buttons of the side panel, in button order.
constexpr int32_t BUILD_MENU_BUTTONS = 12;
extern const int32_t build_menu_button_categories[BUILD_MENU_BUTTONS];

constexpr int32_t BUILD_MENU_LIST_BUTTONS = 30;
// The rows of the open list, 24 pixels apart; their right edge x2 follows the widest item name.
extern GenericButton build_menu_list_buttons[BUILD_MENU_LIST_BUTTONS];

// A build button's callback: the category comes in button_param1.
void build_menu_open_category();
// The open list: a left press on a row chooses the row's item. Returns the item's index + 1, else 0.
int32_t build_menu_handle_click();
int32_t build_menu_count_available();
// The next offered item of the category after index (-1 for the first); -1 at the end.
int32_t build_menu_next_enabled(int32_t category, int32_t index);
// Whether the item at index of the category is offered now.
bool build_menu_item_offered(int32_t category, int32_t index);
void build_menu_update_availability();
void build_menu_enable_all();
// Enables each build button exactly when its category offers an item.
void build_menu_refresh();
// The category a group item opens instead of choosing a type (the farms, the temples, the lodges, ...);
// 0 for an item that is a build type.
int32_t build_menu_sub_category(int32_t item);
// Chooses item button_param1 (index + 1) of the open category.
void build_menu_select_item();
int32_t overlay_menu_item_count(int32_t row);
extern const int32_t overlay_menu_items[12][30];
// Per build button: set when a tutorial stage gave its category new items.
extern int32_t build_menu_new_items[BUILD_MENU_BUTTONS];
// True unless the tutorial stage that opens monuments is still ahead.
bool build_menu_tutorial_stage_passed();
