// The scenario editor's menu and event screens.
#pragma once

#include "gfx/ui_buttons.h"

#include <cstdint>

// A button of the editor's panels and dialogs: it fires on a press of either mouse button.
inline GenericButton editor_button(int32_t x1, int32_t y1, int32_t x2, int32_t y2, ButtonCallback callback,
                                   int32_t param1 = 0, int32_t param2 = 0)
{
    return {static_cast<int16_t>(x1),
            static_cast<int16_t>(y1),
            static_cast<int16_t>(x2),
            static_cast<int16_t>(y2),
            callback,
            button_none,
            GENERIC_PRESS_EITHER,
            param1,
            param2};
}

// 0: the map tools; 1: the scenario menu replaces the city view.
extern int32_t editor_submode;
extern GenericButton scenario_menu_buttons[10];
extern ImageButton scenario_picture_arrows[2];
extern GenericButton editor_event_detail_buttons[30];
extern GenericButton editor_event_list_buttons[14];
extern SpriteButton editor_event_list_sprite_buttons[2];

void editor_scenario_menu_draw();
void editor_event_list_draw();
void editor_event_list_scrollbar_drag();
void editor_event_detail_draw();
void editor_event_detail_close();
// The editor's new map from the atlas region in the map-view record, with the camera at tile (109, 218).
void editor_map_from_atlas_region();
// After a new empty map in the editor: empire 1 again, the trade-city table rebuilt, the trader statistics
// cleared and the map's figures reset.
void editor_new_map_empire_reset();
