// The house model: one row of balance values per house level, read from the building model file.
#pragma once

#include "records/building.h"
#include "records/building_types.h"
#include "sim/model_files.h"

constexpr int32_t HOUSE_LEVELS = HOUSE_MODEL_ROWS;

// A house's level 0..19; a type outside the house levels (a damaged record) counts as level 0.
inline int32_t house_level_of(const Building &b)
{
    const int32_t level = b.type - BUILD_HOUSE_FIRST;
    return level >= 0 && level < HOUSE_LEVELS ? level : 0;
}

// People a house holds: its level's max_people, four times that for a merged house.
inline int32_t house_capacity(const Building &b)
{
    const int32_t people = house_model_get(house_level_of(b)).max_people;
    return b.house_merged ? people * 4 : people;
}
