// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "buildinginfo/order_keys.h"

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
