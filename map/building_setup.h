// The per-type map set-up of buildings and their part chains.
#pragma once

#include <cstdint>

// The id of the main part of a multi-part building (the building itself when it has no parts).
int32_t building_main_part(int32_t building_id);
