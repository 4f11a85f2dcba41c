// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "monument/monument_tables.h"

void monument_offset_tables_init() {}
void monument_layout_tables_init() {}
