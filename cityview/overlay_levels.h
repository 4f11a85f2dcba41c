// What an information overlay says about one building: the column of 0..10 segments drawn on it, the
// level 0..10 that colours it on the minimap, the tax coins, and the problem flags with their icons.
#pragma once

#include <cstdint>

// Sprite groups: the columns (three images per colour set: top, segment, plinth), the coin stacks of
// one to four coins, and the problem icons (one per flag bit).
constexpr int32_t OVERLAY_COLUMN_GROUP = 372;
constexpr int32_t TAX_COIN_GROUP = 464;
constexpr int32_t PROBLEM_ICON_GROUP = 275;
constexpr int32_t OVERLAY_COLUMN_MAX = 10;

// Problem flag bits, in the order their icons stack.
constexpr int32_t PROBLEM_DAMAGE = 0x1;
constexpr int32_t PROBLEM_FIRE = 0x2;
constexpr int32_t PROBLEM_DISEASE_RISK = 0x4;
constexpr int32_t PROBLEM_EMPTY_HOUSE = 0x8;
constexpr int32_t PROBLEM_TAXES = 0x10;
constexpr int32_t PROBLEM_DISEASE = 0x20;
constexpr int32_t PROBLEM_CRIME = 0x40;
constexpr int32_t PROBLEM_HOUSE_NEEDS = 0x80;
constexpr int32_t PROBLEM_NO_INPUT = 0x100;
constexpr int32_t PROBLEM_NO_WORKERS = 0x200;
constexpr int32_t PROBLEM_FEW_WORKERS = 0x400;
constexpr int32_t PROBLEM_MOTHBALLED = 0x800;
constexpr int32_t PROBLEM_NO_LABOUR = 0x1000;
constexpr int32_t PROBLEM_BITS = 13;

// Colour set (first image of the set within the column group) for value n: style 0 always 0, style 2
// always 12; style 1 by n: 9 from 9, 6 for 7..8, 3 for 5..6, else 0.
int32_t overlay_column_colour_set(int32_t n, int32_t style);
// The column for value n (cut to 10) standing on the building's draw position (x, y).
void overlay_column_draw(int32_t n, int32_t x, int32_t y, int32_t style);

// The column an overlay puts on a building: its value (before the cut to 10) and style; value -1 when the
// overlay draws no column on it (not a house for a house overlay, a part other than the main one, a farm
// tile other than its marked one, an education level without a column, an overlay without columns).
struct OverlayColumn {
    int32_t value;
    int32_t style;
};
OverlayColumn overlay_column_for(int32_t overlay, int32_t building_id, int32_t grid_offset);
// Draws what the active overlay puts on a building it does not list: the column (and the tax coins), or
// the problem icons; nothing for a building the overlay says nothing about.
void overlay_building_mark_draw(int32_t building_id, int32_t grid_offset, int32_t x, int32_t y);

// The minimap level 0..10 of the building (on the tile grid_offset) for the active overlay.
int32_t overlay_minimap_level(int32_t building_id, int32_t grid_offset);
// Whether the overlay colours buildings by level on the minimap.
bool overlay_has_minimap_level(int32_t overlay);
// The minimap band 0..9 of a desirability value.
int32_t desirability_minimap_band(int32_t desirability);

// The house's food per hundred occupants, of the food kinds the city has (listed_only) or of the first
// eight inventory entries; 0 when the house's level eats nothing or it has no occupants.
int32_t house_food_percent(int32_t building_id, bool listed_only);
// Coins drawn for a year's taxes t (cut to 200): max(t, 3 when t > 0) / 3.
int32_t tax_coin_count(int32_t taxes_paid);
void tax_coins_draw(int32_t taxes_paid, int32_t x, int32_t y);

// Recomputes and stores the building's problem flags (main parts only; other parts get 0) and marks it
// as shown when there are any; returns them.
int32_t building_problems_update(int32_t building_id);
// The stacked problem icons of the flags for a building of size code s at (x, y).
void problem_icons_draw(int32_t flags, int32_t size_code, int32_t x, int32_t y);
