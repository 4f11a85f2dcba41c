// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "buildinginfo/building_info.h"
#include "buildinginfo/order_keys.h"
#include "sim/pending_trace.h"

int32_t building_info_x;
int32_t building_info_y;
int32_t building_info_rows;
int32_t building_info_orders_open;
int32_t building_info_context_kind;
int32_t building_info_resources[BUILDING_INFO_RESOURCE_COUNT];
SpriteButton building_info_buttons[2];

int32_t building_info_building_type()
{
    return pending_call("building_info_building_type");
}

void building_info_draw_page()
{
    pending_trace("building_info_draw_page");
}

void building_info_draw_foreground()
{
    pending_trace("building_info_draw_foreground");
}

void building_info_advisor_buttons_draw()
{
    pending_trace("building_info_advisor_buttons_draw");
}

void building_info_handle_input()
{
    pending_trace("building_info_handle_input");
}

void building_info_open()
{
    pending_trace("building_info_open");
}

int32_t building_info_orders_row_count()
{
    return pending_call("building_info_orders_row_count");
}


int32_t building_info_order_target()
{
    return 0;
}
void transport_order_button() {}
void transport_return_home_button() {}
void warship_order_button() {}
void warship_return_home_button() {}
void formation_layout_button() {}
void formation_layout_variant_button() {}
void formation_return_to_fort_button() {}

int32_t building_info_speech_category = -1;

int32_t building_info_selected_figure()
{
    return pending_call("building_info_selected_figure");
}
