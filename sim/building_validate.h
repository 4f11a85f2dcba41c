// The check of the building array after it was read from a saved game: every stored index is tested
// against its table before anything uses it.
#pragma once

#include <cstdint>

// Frees records whose state, type or position cannot be right, and clears or repairs each bad index
// (size, owner, house class and level, labour category, storage record, ferry and repair queue,
// previous and next part, partner, formation, figure ids), one log line per record touched. Then brings
// highest_building_id and highest_building_id_ever into range. Returns the number of records touched.
int32_t building_array_validate();

// The whole fix-up after a load: the check above, then the storage records, repair queues and ferry
// queues are bound to their buildings again and the pictures that depend on the view are redrawn.
void buildings_after_load();
