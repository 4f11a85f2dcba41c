// The building model: per-type balance values read from the model text file.
#pragma once

#include <cstdint>

// The laborers column of the type's row; 0 for a type without a row.
int32_t building_model_laborers(int32_t type);
