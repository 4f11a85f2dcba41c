// The numbered on-screen warnings.
#pragma once

#include <cstdint>

void city_warning_show(int32_t id);
// Frees every slot and restores the rows.
void city_warning_layout_reset();
