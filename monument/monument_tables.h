// The monuments' built-in offset and layout tables, filled once at start-up.
#pragma once

void monument_offset_tables_init();
void monument_layout_tables_init();
