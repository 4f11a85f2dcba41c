// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "buildinginfo/building_info.h"
#include "buildinginfo/order_keys.h"
#include "sim/pending_trace.h"

int32_t building_info_order_target()
{
    return 0;
}
void formation_layout_button() {}
void formation_layout_variant_button() {}
void formation_return_to_fort_button() {}
