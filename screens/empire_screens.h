// The empire map (screen 20), the empire editor (screen 21) and the trade-route dialog (screen 38).
#pragma once

#include "gfx/ui_buttons.h"

#include <cstdint>

extern SpriteButton empire_map_help_button[1];
extern SpriteButton empire_map_exit_button[1];
extern SpriteButton empire_map_advisor_button[1];
extern GenericButton empire_open_trade_button[1];
// The map's scroll position: added to the mouse to give map coordinates.
extern int32_t empire_map_scroll_x;
extern int32_t empire_map_scroll_y;

// Opens the empire map from the city screen, and closes it back to the city.
void empire_map_open();
void empire_map_close();
void empire_map_draw();
void empire_map_draw_caption();
void empire_map_draw_panels();
// Whether the mouse lies in the map area.
bool empire_map_mouse_in_map();
// The nearest object within 30 pixels and the nearest clickable marker become selected.
void empire_map_object_at_cursor();
void empire_map_selection_clear();
// A city object is selected whose trade city is of kind 1, 3 or 5 and not yet open.
bool empire_map_selected_city_can_open();
void empire_editor_done();

// The editor's mode (1 place, 2 edit the picked object, 4, 14 add route points, 15 move or remove
// them), the picked object, the frames before its table answers, the route being edited and its
// picked control point (-1 none).
extern int32_t empire_editor_mode;
extern int32_t empire_editor_picked_kind;
extern int32_t empire_editor_picked_slot;
extern int32_t empire_editor_countdown;
extern int32_t empire_editor_route;
extern int32_t empire_editor_route_point;

extern GenericButton empire_editor_mode_buttons[8];
extern ImageButton empire_editor_object_image_buttons[5];
extern GenericButton empire_editor_place_buttons[3];
extern GenericButton empire_editor_city_buttons[6];
extern GenericButton empire_editor_city_table[22];
extern GenericButton empire_editor_kind3_buttons[2];
extern GenericButton empire_editor_kind2_buttons[1];
extern ImageButton empire_editor_mode4_image_buttons[2];
extern GenericButton empire_editor_mode4_buttons[3];
extern GenericButton empire_editor_route_buttons[4];

// The empire editor's goods rule: what a goods list entry v stores in the edited byte.
void empire_editor_goods_store(uint8_t *target, int32_t value);
// The resource in the edited city's goods slot under the screen point (the slots' buttons as 26 x 26
// squares, edges included), 0 none or outside the edit mode of a city.
int32_t empire_editor_resource_at(int32_t x, int32_t y);
// The name the empire editor gives the luxury resource of the edited object.
const char *empire_editor_luxury_name();
void empire_editor_draw_modes();
void empire_editor_draw_object();
void unsaved_data_banner_draw();
void empire_editor_place_object();
// Right press: picks the object under the mouse; non-zero when one was picked.
int32_t empire_editor_pick_object();

extern SpriteButton trade_route_dialog_buttons[2];
void trade_route_dialog_draw();

// Every material the monument model needs can be had in the empire.
bool monument_materials_available(int32_t monument_model);
