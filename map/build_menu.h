// The build menu: the list of buildings of the chosen category.
#pragma once

#include "gfx/buttons.h"

constexpr int32_t BUILD_MENU_LIST_BUTTONS = 30;
// The rows of the open list; their right edge x2 follows the widest item name.
extern GenericButton build_menu_list_buttons[BUILD_MENU_LIST_BUTTONS];

// Which build-menu items the scenario and the tutorial allow.
void build_menu_update_availability();
// The open build menu follows the availability again.
void build_menu_refresh();
// Every build-menu item available (new game).
void build_menu_enable_all();
