// What the order letters of the keyboard reach in the building information window and the ship and
// army order modes. Each button reads its parameter from button_param1.
#pragma once

#include <cstdint>

// What the order letters apply to: the information window's page (screen 9) or an armed order mode.
enum OrderLetterTarget : int32_t {
    ORDER_TARGET_NONE = 0,
    ORDER_TARGET_TRANSPORT,
    ORDER_TARGET_WARSHIP,
    ORDER_TARGET_ARMY,                 // a legion whose members are not chariots
    ORDER_TARGET_ARMY_CHARIOTS,        // chariots without a direct order given
    ORDER_TARGET_ARMY_CHARIOTS_ORDERED // chariots with a direct order given
};

// The target of the order letters on the current screen: the information window's transport, warship or
// army page, or an armed ship order mode (screens 31 and 32); ORDER_TARGET_NONE otherwise.
int32_t building_info_order_target();

void transport_order_button();
void transport_return_home_button();
void warship_order_button();
void warship_return_home_button();
void formation_layout_button();
void formation_layout_variant_button();
void formation_return_to_fort_button();
