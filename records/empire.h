// The empire map's objects and the table of empire descriptors: saved in map files and games, and the
// blocks of the editor's empire library "Mervask2.emp".
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr int MAX_EMPIRE_OBJECTS = 200;
constexpr int EMPIRE_COUNT = 40;
constexpr int EMPIRE_OBJECT_SELLS = 14;
constexpr int EMPIRE_OBJECT_BUYS = 8;
constexpr int EMPIRE_SUBKIND_COUNT = 52;
// The editor counts at most this many leading objects.
constexpr int EMPIRE_EDITOR_MAX_OBJECTS = 199;

enum EmpireObjectKind : uint8_t {
    EMPIRE_OBJECT_PICTURE = 0,
    EMPIRE_OBJECT_CITY = 1,
    EMPIRE_OBJECT_BOX = 2,     // 90 x 20 pixels
    EMPIRE_OBJECT_NUMBERS = 3, // a pair of numbers shown in the editor
};

// City roles; 1, 3 and 5 trade through routes.
enum EmpireCityRole : uint8_t {
    EMPIRE_ROLE_OWN = 0,
    EMPIRE_ROLE_UNIQUE_TRADING = 1,
    EMPIRE_ROLE_UNIQUE = 2,
    EMPIRE_ROLE_TRADING = 3,
    EMPIRE_ROLE_NOT_TRADING = 4,
    EMPIRE_ROLE_TRADING_PICTURE = 5,
    EMPIRE_ROLE_NOT_TRADING_PICTURE = 6,
};
constexpr int EMPIRE_ROLE_COUNT = 7;

// 76 bytes, stored raw: a position on the 1200 x 1600 pixel empire map and, for cities, their trade.
struct EmpireObject {
    uint8_t kind;       // EmpireObjectKind; 3 and 4 are further markers
    uint8_t in_use;     // 0 free; 1 or 2 in use (2 while the editor places it)
    uint8_t anim_frame; // the empire map's flag over a trade partner: its frame, 0x80 while running back
    uint8_t reserved_3;
    int16_t x; // top-left corner of the picture, empire-map pixels
    int16_t y;
    uint16_t width; // cities: from the icon's image record
    uint16_t height;
    uint16_t image;        // global image id of the picture
    uint16_t image_offset; // pictures: picture number within sprite group 459
    uint8_t reserved_16[3];
    uint8_t attribute; // 0..3, editor only
    int16_t marker_x;  // the clickable marker
    int16_t marker_y;
    uint8_t role;       // EmpireCityRole
    uint8_t subkind;    // 0..51: picture and luxury kind of the city
    uint8_t route_id;   // trade route of this city, 0..19 once the trade-city table is built
    uint8_t route_open; // the route is open from the mission start
    int16_t route_cost;
    uint8_t sells[EMPIRE_OBJECT_SELLS]; // resource ids, 0 empty; the own city: what its map provides
    uint8_t reserved_44[7];
    uint8_t edit_timer;               // set to 10 by an editor change, counted down by the editor checks
    uint8_t buys[EMPIRE_OBJECT_BUYS]; // resource ids, 0 empty
    uint8_t editor_value_1;
    uint8_t editor_value_2;
    uint8_t reserved_62[2];
    uint32_t trade_level_3; // bit r: resource r traded at level 3
    uint32_t trade_level_2;
    uint32_t trade_level_1;
};

// Map chunk 18, save chunk 142 and the object blocks of the empire file hold these records byte for byte.
static_assert(sizeof(EmpireObject) == 76);
static_assert(std::is_trivially_copyable_v<EmpireObject>);
static_assert(std::is_standard_layout_v<EmpireObject>);
static_assert(offsetof(EmpireObject, kind) == 0);
static_assert(offsetof(EmpireObject, in_use) == 1);
static_assert(offsetof(EmpireObject, anim_frame) == 2);
static_assert(offsetof(EmpireObject, x) == 4);
static_assert(offsetof(EmpireObject, y) == 6);
static_assert(offsetof(EmpireObject, width) == 8);
static_assert(offsetof(EmpireObject, height) == 10);
static_assert(offsetof(EmpireObject, image) == 12);
static_assert(offsetof(EmpireObject, image_offset) == 14);
static_assert(offsetof(EmpireObject, attribute) == 19);
static_assert(offsetof(EmpireObject, marker_x) == 20);
static_assert(offsetof(EmpireObject, marker_y) == 22);
static_assert(offsetof(EmpireObject, role) == 24);
static_assert(offsetof(EmpireObject, subkind) == 25);
static_assert(offsetof(EmpireObject, route_id) == 26);
static_assert(offsetof(EmpireObject, route_open) == 27);
static_assert(offsetof(EmpireObject, route_cost) == 28);
static_assert(offsetof(EmpireObject, sells) == 30);
static_assert(offsetof(EmpireObject, reserved_44) == 44);
static_assert(offsetof(EmpireObject, edit_timer) == 51);
static_assert(offsetof(EmpireObject, buys) == 52);
static_assert(offsetof(EmpireObject, editor_value_1) == 60);
static_assert(offsetof(EmpireObject, editor_value_2) == 61);
static_assert(offsetof(EmpireObject, trade_level_3) == 64);
static_assert(offsetof(EmpireObject, trade_level_2) == 68);
static_assert(offsetof(EmpireObject, trade_level_1) == 72);

// 32 bytes: the empire file's header holds 40 of them, map chunk 17 and save chunk 141 too.
struct EmpireDescriptor {
    int16_t scroll_x; // initial scroll of the empire map
    int16_t scroll_y;
    int16_t own_city_flag; // the editor's own-city check writes 1 after every edit
    uint8_t reserved_6[26];
};
static_assert(sizeof(EmpireDescriptor) == 32);
static_assert(std::is_trivially_copyable_v<EmpireDescriptor>);
static_assert(offsetof(EmpireDescriptor, scroll_x) == 0);
static_assert(offsetof(EmpireDescriptor, scroll_y) == 2);
static_assert(offsetof(EmpireDescriptor, own_city_flag) == 4);

extern EmpireObject empire_objects[MAX_EMPIRE_OBJECTS];
extern EmpireDescriptor empire_descriptors[EMPIRE_COUNT];
// 0..39: the empire of the scenario; every reader clamps it (it comes from files).
extern int32_t current_empire;
extern int32_t empire_object_count;
extern int32_t empire_map_scroll_x;
extern int32_t empire_map_scroll_y;

// The object with this index, or nullptr outside 0..MAX_EMPIRE_OBJECTS - 1.
EmpireObject *empire_object_get(int32_t index);
// current_empire when it is in 0..EMPIRE_COUNT - 1, else 0.
int32_t empire_current_index();
