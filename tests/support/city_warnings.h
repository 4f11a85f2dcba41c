// The on-screen warnings shown, for the tests of the code that shows them.
#pragma once

#include "sim/city_warning.h"

#include <cstdint>
#include <vector>

// The ids of the warnings in their slots, first slot first.
inline std::vector<int32_t> city_warnings_in_slots()
{
    std::vector<int32_t> out;
    for (const CityWarningSlot &slot : city_warning_slot)
        if (slot.in_use)
            out.push_back(slot.id);
    return out;
}
