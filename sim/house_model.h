// The house model: one row of balance values per house level, read from the building model file.
#pragma once

#include "sim/model_files.h"

constexpr int32_t HOUSE_LEVELS = HOUSE_MODEL_ROWS;
