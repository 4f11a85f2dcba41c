// The empire editor's edits: objects placed, picked and deleted, routes chosen by number, added, turned
// between sea and land and deleted.
#pragma once

#include <cstdint>

// The editor's modes.
constexpr int32_t EMPIRE_EDIT_PLACE = 1;
constexpr int32_t EMPIRE_EDIT_OBJECT = 2;
constexpr int32_t EMPIRE_EDIT_SETTINGS = 4;
constexpr int32_t EMPIRE_EDIT_NEW_ROUTE = 14;
constexpr int32_t EMPIRE_EDIT_ROUTES = 15;

// 1 while the empire file holds every edit: cleared by each edit, set by saving.
extern int32_t empire_saved;
// The picture new picture objects get (a global image id).
extern int32_t empire_editor_image;

// Makes route number (1..49, as typed on the pad) the edited one, a route not in use reset first; false,
// changing nothing, for any other number.
bool empire_editor_route_select(int32_t number);
// A new route in the first free slot from 1, its points cleared, drawn in mode 14; false when all are used.
bool empire_editor_route_new();
void empire_editor_route_toggle_sea();
// Clears the edited route; the one before it becomes current.
void empire_editor_route_delete();
// Places an object of the kind centred on the map point; the new slot, or -1 when refused (the object
// table full, or a 61st city: popup 34).
int32_t empire_editor_place_at(int32_t map_x, int32_t map_y, int32_t kind);
// Edit mode, left button held on the map: the picked object follows the mouse, centred on it.
void empire_editor_drag_object();
// Deletes the object: the following ones move down a slot, the trade-city table is rebuilt and the
// selection steps to the object now in the slot.
void empire_editor_object_delete(int32_t slot);

// The goods slots of a city: its 14 sold, then its 8 bought; the player's own city lists only the sold.
constexpr int32_t EMPIRE_EDITOR_GOODS_SLOTS = 22;

// Fields the editor's numeric pad writes.
enum EmpirePadField : int32_t {
    EMPIRE_PAD_CITY_ROUTE, // the city's route number, 0..19
    EMPIRE_PAD_CITY_COST,  // its route's opening cost, 0..32767
    EMPIRE_PAD_PAIR_FIRST, // a number pair's two bytes
    EMPIRE_PAD_PAIR_SECOND,
    EMPIRE_PAD_SCENARIO_EMPIRE, // the empire the scenario uses, typed 1..40
    EMPIRE_PAD_FIELDS,
};
// Stores the typed value in the picked object's field (or the scenario's); false, changing nothing, when
// the value lies outside the field's range or no fitting object is picked.
bool empire_editor_pad_store(int32_t field, int32_t value);
// The picked object is the player's own city: its goods table lists only the sold goods.
bool empire_editor_city_is_own_side();
// Screen 36's row button: the resource of the row goes to its next trade level, 3 back to 0.
void empire_trade_level_cycle();
// The fields of the current mode and picked object, in the band under the map.
void empire_editor_draw_fields();
