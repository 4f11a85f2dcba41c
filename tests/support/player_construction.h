// The game's own construction as the mouse drives it: a drag from (x0, y0) to (x1, y1) with its undo
// backup and preview, then the release that places and pays from the treasury. The build item stays
// chosen after the release, as it does for the mouse; player_construction_drag then puts it down.
#pragma once

#include "map/construction.h"
#include "map/construction_state.h"
#include "map/construction_undo.h"
#include "records/map_grid.h"

#include <cstdint>

inline void player_construction_drag_and_place(int32_t type, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    construction_type = type;
    construction_drag_start_x = x0;
    construction_drag_start_y = y0;
    construction_in_progress = 1;
    construction_undo_backup();
    construction_drag_end_x = x1;
    construction_drag_end_y = y1;
    construction_tile = ConstructionTile{map_grid_offset(x1, y1), x1, y1};
    construction_update_preview(x0, y0, x1, y1, type);
    construction_in_progress = 0;
    construction_place(CITY_PLAYER, 0, x0, y0, x1, y1, type);
}

inline void player_construction_drag(int32_t type, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    player_construction_drag_and_place(type, x0, y0, x1, y1);
    construction_type = 0;
}
