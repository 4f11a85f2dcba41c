// The empire map's objects: what the cities sell and buy, their trade levels, icons and scroll, the
// editor's checks, the route end cities, and the editor's library of 40 empires "Mervask2.emp".
#pragma once

#include "records/empire.h"

#include <cstdint>

constexpr const char *EMPIRE_FILE_NAME = "Mervask2.emp";
// The file: 40 descriptors, 40 object blocks, then room for 50 route blocks (40 used).
constexpr int32_t EMPIRE_FILE_HEADER_SIZE = 32 * EMPIRE_COUNT;        // 1280
constexpr int32_t EMPIRE_FILE_OBJECT_BLOCK = 76 * MAX_EMPIRE_OBJECTS; // 15200
constexpr int32_t EMPIRE_FILE_ROUTE_BLOCK = 324 * 50;                 // 16200
constexpr int32_t EMPIRE_FILE_ROUTE_BLOCKS = 50;
constexpr int32_t EMPIRE_FILE_ROUTES_AT = EMPIRE_FILE_HEADER_SIZE + EMPIRE_COUNT * EMPIRE_FILE_OBJECT_BLOCK;
constexpr int32_t EMPIRE_FILE_SIZE =
    EMPIRE_FILE_ROUTES_AT + EMPIRE_FILE_ROUTE_BLOCKS * EMPIRE_FILE_ROUTE_BLOCK;
static_assert(EMPIRE_FILE_ROUTES_AT == 609280);
static_assert(EMPIRE_FILE_SIZE == 1419280);

// The empire map picture and its frame: scroll bounds are taken against the screen.
constexpr int32_t EMPIRE_MAP_WIDTH = 1200;
constexpr int32_t EMPIRE_MAP_HEIGHT = 1600;
constexpr int32_t EMPIRE_MAP_SCROLL_STEP = 20;

// Per subkind of a city: the picture offset of its icon and the luxury-kind code counted by traders.
struct EmpireSubkind {
    int32_t image_offset;
    int32_t luxury_code; // 33..47
};
extern const EmpireSubkind subkind_table[EMPIRE_SUBKIND_COUNT];

// Object i lists resource r among its 14 goods sold / 8 goods bought (false for a bad index).
bool empire_object_sells(int32_t i, int32_t r);
bool empire_object_buys(int32_t i, int32_t r);
// Some in-use city object (any role) sells / buys r.
bool empire_resource_sold_anywhere(int32_t r);
bool empire_resource_bought_anywhere(int32_t r);
// True when the player's own city object lists the resource among its goods.
bool empire_own_city_sells(int32_t resource);
// Some in-use trading city (role 1, 3 or 5) sells r.
bool empire_trading_city_sells(int32_t r);
// The own city provides r itself, or its raw material when r is made from one a partner sells.
bool empire_raw_material_local(int32_t r);
// r can be had in this empire: sold somewhere, or made from what can be had.
bool empire_resource_available(int32_t r);

// 0..3; 0 for anything but an in-use city.
int32_t empire_object_trade_level(int32_t i, int32_t r);
// level 0..3; clears r from all three masks first.
void empire_object_set_trade_level(int32_t i, int32_t r, int32_t level);
// Every city whose 30 levels are all 0 gets level 2 for all; then level 0 for what it neither sells nor buys.
void empire_objects_normalise_trade_levels();

// The role's icon of object i; 0 for roles outside 0..6.
int32_t empire_object_image(int32_t i);
void empire_objects_set_images();
// Every in-use city takes its role's icon and the icon's size.
void empire_city_icons_set();

// Scrolls the empire map one step (direction 0..7, 8 none) and clamps.
void empire_map_scroll(int32_t direction);
void empire_map_clamp_scroll();

// Sets the route's start and end city to the city objects whose picture holds its first and last
// waypoint (the last match wins; -1 none).
void trade_route_bind_end_cities(int32_t route_id);

// Objects read from a file: indices used as table rows (subkind, goods ids) are brought into range,
// one log line each; returns the number of repairs.
int32_t empire_objects_validate(const char *source);

// The empire library. Loading first extends a file shorter than its full length: with zeros up to the end
// of the 40 object blocks (an empty file too), then 2000 default routes (40 route blocks); a file longer
// than that is padded to the next length of the object blocks' step (1280 + k x 15200) before its 2000
// routes, or, when it ends inside the route blocks of the 40 empires, to its next whole route record.
// Then it reads the current empire's three blocks; a missing file clears the objects and keeps
// descriptors and routes. empire_select copies empire e (0..39) into the current empire's slot and saves,
// and extends nothing. Both return false, with an "ERR:" log line and the empire as it was, when the file
// is missing or a block cannot be read whole (empire_select: a file short of the 40 object blocks).
bool empire_load();
bool empire_select(int32_t e);
void empire_save();
// The file's length after one load's repair (length when it is complete).
int64_t empire_file_repaired_length(int64_t length);

// Editor.
int32_t empire_count_objects();
void empire_remove_object(int32_t i);
void empire_editor_object_validate(int32_t object);
void empire_editor_own_city_check();
void empire_editor_trade_role_check();
int32_t empire_count_food_offered();
// Shows an editor notice with the caption text of group 19 (screen 71).
void editor_notice_show(int32_t caption);
// The caption of the notice shown last.
extern int32_t editor_notice_caption;
