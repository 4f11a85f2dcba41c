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
// Deletes the object: the following ones move down a slot, the trade-city table is rebuilt and the
// selection steps to the object now in the slot.
void empire_editor_object_delete(int32_t slot);
