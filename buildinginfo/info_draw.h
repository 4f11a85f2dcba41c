// Drawing helpers shared by the pages of the building information window: texts, numbers and boxes go
// through the layout overrides of screen 9 with the window's corner as origin; fonts are named by group.
#pragma once

#include <cstdint>

// Sprite group of the resource icons: resource r is image r of it.
constexpr int32_t RESOURCE_ICON_GROUP = 397;
// Foods the house, bazaar and granary pages have room for, as a bazaar's buyer wants at most four: the
// rows of 110 pixels a food and the granary's two columns of two end at the window's edge. A city with
// more kinds shows the first four of its food list there (the granary's orders list them all).
constexpr int32_t INFO_PAGE_FOODS = 4;

// The occupants' icon of the house page and the workers' icon of the employment line: the two pictures
// after the 49 pieces of the inset set (a 7 x 7 grid of corners, edges and centres), whose images 13 and
// 14 are edge pieces of the inset frame.
constexpr int32_t INFO_ICONS_GROUP = 402;
constexpr int32_t INFO_OCCUPANTS_ICON = 49;
constexpr int32_t INFO_WORKERS_ICON = 50;

// The walkers' portraits are cut no higher than the height of this picture (the top of the city view).
constexpr int32_t PORTRAIT_TOP_GROUP = 389;
constexpr int32_t PORTRAIT_TOP_IMAGE = 8;

// The advisor shortcuts' portraits (each a picture, its lit and its pressed form) and the orders' buttons
// that lower and raise a limit (each a picture, lit, pressed and disabled).
constexpr int32_t ADVISOR_SHORTCUT_GROUP = 375;
constexpr int32_t ORDERS_LOWER_GROUP = 285;
constexpr int32_t ORDERS_RAISE_GROUP = 481;

void info_text(int32_t group, int32_t number, int32_t x, int32_t y, int32_t font_group);
void info_text_centered(int32_t group, int32_t number, int32_t x, int32_t y, int32_t width,
                        int32_t font_group);
void info_text_wrapped(int32_t group, int32_t number, int32_t x, int32_t y, int32_t width,
                       int32_t font_group);
void info_number(int32_t value, char prefix, const char *suffix, int32_t x, int32_t y, int32_t font_group);
// The value and text (group, n) after 1 or -1, else (group, n + 1).
void info_number_and_group(int32_t group, int32_t n, int32_t value, int32_t x, int32_t y, int32_t font_group);
// A plain string at (x, y).
void info_string(const char *text, int32_t x, int32_t y, int32_t font_group);
void info_icon(int32_t resource, int32_t x, int32_t y);
void info_frame(int32_t x, int32_t y, int32_t width, int32_t height, int32_t lit);
void info_inset(int32_t x, int32_t y, int32_t width_tiles, int32_t height_tiles);
// The window's framed panel and its title (group, 0) centred at y + dy in the window font.
void info_panel();
void info_title(int32_t group, int32_t number, int32_t dy);
// Where the last text ended (the shared advance counter).
int32_t info_text_end_x();
// Moves the shared text position (after icons drawn inside a line).
void info_text_end_set(int32_t x);
