// The menu bar of the city screens and its drop-down menus (screen 3), and the widths of the menus and
// of the build menu's list measured from their texts.
#pragma once

#include "gfx/buttons.h"

#include <cstdint>

constexpr uint8_t SCREEN_MENU_DROPDOWN = 3;
constexpr int32_t MENU_BAR_ENTRY_COUNT = 4;
// Colour of the open menu's title and of the hovered item; other texts use the plain colour.
constexpr uint16_t MENU_COLOUR_OPEN = 0xFAC1;
constexpr uint16_t MENU_COLOUR_PLAIN = 0x0000;
constexpr int32_t MENU_ITEM_SPACING = 20; // pixels between item rows
constexpr int32_t MENU_TITLE_GAP = 10;    // pixels between titles
// Width in tiles of a menu outside the four of the bar.
constexpr int32_t MENU_WIDTH_DEFAULT = 10;
// Text group of the build menu's item names.
constexpr int32_t BUILD_MENU_TEXT_GROUP = 28;

// One row of a drop-down; its text is (the menu's group, text number).
struct MenuItem {
    int16_t y_offset; // from the menu's top: 0, 20, 40 ..
    int16_t text_number;
    ButtonCallback handler;
    int32_t unused;
    int32_t parameter; // handed over in button_param1
};

// One title of a bar: its text is (text group, 0).
struct MenuBarEntry {
    int16_t x_start; // where the title starts; rewritten by every bar draw
    int16_t x_end;   // where the title ends; written by every bar draw
    int16_t y;
    int16_t text_group;
    MenuItem *items;
    int32_t item_count;
};

// Menu state: the open menu (1-based index into the bar, 0 none) and its entry, the hovered item
// (1-based, 0 none), the screen to return to and the title under the mouse (set by the city screen's
// input each frame).
extern int32_t menu_open;
extern MenuBarEntry *menu_open_entry;
extern int32_t menu_hovered_item;
extern int32_t menu_return_screen;
extern int32_t menu_title_hovered;
// An item handler sets it to 1 to keep the menu open after it ran.
extern int32_t menu_keep_open;

extern int32_t menu_width_tiles[MENU_BAR_ENTRY_COUNT];
extern int32_t build_menu_list_tiles;
extern int32_t build_menu_list_pixels;

void menu_bar_draw(MenuBarEntry *table, int32_t count);
void menu_dropdown_draw();

// The 1-based title under the mouse (x_start <= x < x_end, y <= y < y + 12), 0 if none.
int32_t menu_bar_title_at(const MenuBarEntry *table, int32_t count);
int32_t menu_bar_title_at(const ButtonMouse &mouse, const MenuBarEntry *table, int32_t count);
// The 1-based item under the mouse in a menu drawn at (x, y), 0 if none.
int32_t menu_item_at(const MenuItem *items, int32_t count, int32_t x, int32_t y);
int32_t menu_item_at(const ButtonMouse &mouse, const MenuItem *items, int32_t count, int32_t x, int32_t y);
// On the city screen: a left press on a title opens its menu (screen 3); 1 when it did.
int32_t menu_open_on_click(MenuBarEntry *table, int32_t count);
int32_t menu_open_on_click(const ButtonMouse &mouse, MenuBarEntry *table, int32_t count);
// Screen 3: 1 when a left press picked an item or closed the menu; else follows the hover, 0.
int32_t menu_bar_handle_mouse(MenuBarEntry *table, int32_t count);
int32_t menu_bar_handle_mouse(const ButtonMouse &mouse, MenuBarEntry *table, int32_t count);
// Screen 3's input routine: the above, and a right release closes the menu.
void menu_dropdown_handle_input(MenuBarEntry *table, int32_t count);
void menu_dropdown_handle_input(const ButtonMouse &mouse, MenuBarEntry *table, int32_t count);
// Back to the remembered screen with no menu open; menu_reset keeps the screen.
void menu_close();
void menu_reset();

void menu_widths_compute();
void build_menu_list_width_compute();
int32_t menu_width_by_group(int32_t group);
int32_t menu_width_by_index(int32_t index);
int32_t build_menu_list_width();
int32_t build_menu_list_tile_count();
