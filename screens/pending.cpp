// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "app/display.h"
#include "app/screen_dispatch.h"
#include "screens/advisors.h"
#include "screens/city_chrome.h"
#include "screens/city_hotkeys.h"
#include "screens/continue_menu.h"
#include "screens/dialogs.h"
#include "screens/display_options.h"
#include "screens/empire_screens.h"
#include "screens/loading_picture.h"
#include "screens/main_menu.h"
#include "screens/message_dialog.h"
#include "screens/numeric_entry.h"
#include "screens/screen_lists.h"
#include "screens/side_panel.h"
#include "screens/tooltip.h"
#include "screens/view_rotation.h"
#include "sim/pending_trace.h"

void tooltip_draw_city()
{
    pending_trace("tooltip_draw_city");
}

void frame_timer_update()
{
    pending_trace("frame_timer_update");
}

GenericButton advisor2_buttons[20];

GenericButton advisor3_buttons[20];

GenericButton advisor6_buttons[18];

GenericButton advisor14_buttons[8];

SpriteButton advisor_shortcut_buttons[ADVISOR_COUNT + 1];

int32_t trade_advisor_goods_rows;

SpriteButton trade_good_sprite_buttons[2];

ImageButton trade_good_import_buttons[2];

ImageButton trade_good_export_buttons[2];

GenericButton trade_good_button[1];

GenericButton trade_good_button_2[1];

GenericButton trade_good_button_next[1];

GenericButton trade_good_button_3[1];

GenericButton dialog_76_buttons[3];

int32_t monument_delivery_resource()
{
    return pending_call("monument_delivery_resource");
}

int32_t monument_delivery_amount()
{
    return pending_call("monument_delivery_amount");
}

ImageButton dialog_76_image_buttons[2];

void military_advisor_draw()
{
    pending_trace("military_advisor_draw");
}

void fleet_advisor_draw()
{
    pending_trace("fleet_advisor_draw");
}

void monuments_advisor_draw()
{
    pending_trace("monuments_advisor_draw");
}

void advisor_legions_draw()
{
    pending_trace("advisor_legions_draw");
}

void advisor_warships_draw()
{
    pending_trace("advisor_warships_draw");
}

void monument_advisor_draw()
{
    pending_trace("monument_advisor_draw");
}

void trade_advisor_list_scroll()
{
    pending_trace("trade_advisor_list_scroll");
}

void trade_advisor_state_clear()
{
    pending_trace("trade_advisor_state_clear");
}

int32_t trade_good_state()
{
    return pending_call("trade_good_state");
}

GenericButton editor_dialog_36_buttons[16];

void editor_dialog_36_draw()
{
    pending_trace("editor_dialog_36_draw");
}

SpriteButton empire_map_help_button[1];

SpriteButton empire_map_exit_button[1];

SpriteButton empire_map_advisor_button[1];

GenericButton empire_open_trade_button[1];

int32_t empire_editor_mode;

int32_t empire_editor_picked_kind;

int32_t empire_editor_picked_slot;

int32_t empire_editor_countdown;

int32_t empire_editor_route;

int32_t empire_editor_route_point;

int32_t empire_editor_city_is_own_side;

GenericButton empire_editor_mode_buttons[8];

ImageButton empire_editor_object_image_buttons[5];

GenericButton empire_editor_place_buttons[3];

GenericButton empire_editor_city_buttons[6];

GenericButton empire_editor_city_table[16];

GenericButton empire_editor_kind3_buttons[2];

GenericButton empire_editor_kind2_buttons[1];

ImageButton empire_editor_mode4_image_buttons[2];

GenericButton empire_editor_mode4_buttons[4];

GenericButton empire_editor_route_buttons[4];

SpriteButton trade_route_dialog_buttons[2];

void empire_map_draw()
{
    pending_trace("empire_map_draw");
}

void empire_map_draw_caption()
{
    pending_trace("empire_map_draw_caption");
}

void empire_map_draw_panels()
{
    pending_trace("empire_map_draw_panels");
}

bool empire_map_mouse_in_map()
{
    return pending_call("empire_map_mouse_in_map") != 0;
}

void empire_map_object_at_cursor()
{
    pending_trace("empire_map_object_at_cursor");
}

void empire_map_selection_clear()
{
    pending_trace("empire_map_selection_clear");
}

bool empire_map_selected_city_can_open()
{
    return pending_call("empire_map_selected_city_can_open") != 0;
}

void empire_editor_done()
{
    pending_trace("empire_editor_done");
}

void empire_editor_draw_modes()
{
    pending_trace("empire_editor_draw_modes");
}

void empire_editor_draw_object()
{
    pending_trace("empire_editor_draw_object");
}

void unsaved_data_banner_draw()
{
    pending_trace("unsaved_data_banner_draw");
}

void empire_editor_place_object()
{
    pending_trace("empire_editor_place_object");
}

int32_t empire_editor_pick_object()
{
    return pending_call("empire_editor_pick_object");
}

void trade_route_dialog_draw()
{
    pending_trace("trade_route_dialog_draw");
}

void legion_select_next_key() {}

bool screen_has_key_list(int32_t)
{
    return false;
}

void screen_list_page(int32_t, int32_t) {}

void screen_list_step(int32_t, int32_t) {}

void side_panel_minimap_request_redraw()
{
    pending_trace("side_panel_minimap_request_redraw");
}

void side_panel_messages_button_flash()
{
    pending_trace("side_panel_messages_button_flash");
}

bool monument_materials_available(int32_t monument_model)
{
    if (pending_call_answer)
        return pending_call_answer("monument_materials_available", monument_model, 0, 0) != 0;
    pending_trace("monument_materials_available", monument_model);
    return true;
}

void empire_map_open()
{
    pending_trace("empire_map_open");
}

void empire_map_close()
{
    pending_trace("empire_map_close");
}

void empire_editor_goods_store(uint8_t *target, int32_t value)
{
    pending_trace("empire_editor_goods_store", value);
    *target = static_cast<uint8_t>(value);
}

const char *empire_editor_luxury_name()
{
    pending_trace("empire_editor_luxury_name");
    return "";
}
