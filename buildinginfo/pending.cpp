// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "buildinginfo/building_info.h"
#include "buildinginfo/order_keys.h"
#include "sim/pending_trace.h"

void army_page_draw()
{
    pending_trace("army_page_draw", building_info.formation_id);
}

void army_page_foreground()
{
    pending_trace("army_page_foreground");
}

int32_t army_page_handle_input()
{
    return pending_call("army_page_handle_input");
}

void transport_page_draw()
{
    pending_trace("transport_page_draw", building_info.transport_id);
}

int32_t transport_page_handle_input()
{
    return pending_call("transport_page_handle_input");
}

void warship_page_draw()
{
    pending_trace("warship_page_draw", building_info.warship_id);
}

int32_t warship_page_handle_input()
{
    return pending_call("warship_page_handle_input");
}

void monument_page_draw(int32_t type)
{
    pending_trace("monument_page_draw", type);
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

int32_t ship_condition_text(int32_t ship)
{
    return pending_call("ship_condition_text", ship);
}

int32_t warship_status_text(int32_t ship)
{
    return pending_call("warship_status_text", ship);
}
