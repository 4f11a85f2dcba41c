// The build menu: the list of buildings of the chosen category.
#pragma once

#include "gfx/buttons.h"

#include <cstdint>

constexpr int32_t BUILD_MENU_CATEGORIES = 37;
constexpr int32_t BUILD_MENU_ITEMS = 30;
// Each entry a build type (small tool numbers in the editor categories), read up to the first entry <= 0.
extern const int32_t build_menu_items[BUILD_MENU_CATEGORIES][BUILD_MENU_ITEMS];
// The open category, and the list's top and height (pixels).
extern int32_t build_menu_category;
extern int32_t build_menu_layout[2];
// A build button's callback: the category comes in button_param1.
void build_menu_open_category();
// The next offered item of the category after index (-1 for the first); -1 at the end.
int32_t build_menu_next_enabled(int32_t category, int32_t index);

constexpr int32_t BUILD_MENU_LIST_BUTTONS = 30;
// The rows of the open list; their right edge x2 follows the widest item name.
extern GenericButton build_menu_list_buttons[BUILD_MENU_LIST_BUTTONS];

// Which build-menu items the scenario and the tutorial allow.
void build_menu_update_availability();
// The open build menu follows the availability again.
void build_menu_refresh();
// Every build-menu item available (new game).
void build_menu_enable_all();
