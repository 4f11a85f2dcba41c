// The monuments' built-in offset and layout tables, filled once at start-up.
#pragma once

#include <cstdint>

void monument_offset_tables_init();
void monument_layout_tables_init();

// The monument model rows the scenario's monument entries name: the family (1 the pyramid family), the
// kind (1 sphinx, 2 obelisk, 3 sun temple, 4 mausoleum) and the size number.
int32_t monument_model_family(int32_t model);
int32_t monument_model_kind(int32_t model);
int32_t monument_model_size(int32_t model);
