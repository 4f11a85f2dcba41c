// The legion key of the city screen: stepping through the player's legions on the map.
#include "cityview/view_hotkeys.h"
#include "figure/formation.h"
#include "figure/military_orders.h"
#include "figure/player_ships.h"
#include "records/formation.h"
#include "records/map_grid.h"
#include "screens/city_hotkeys.h"
#include "shell/screen_dispatch.h"

namespace
{

// A legion the key may select: one the map would let the player select (soldiers on the map, at home,
// none aboard a ship).
bool legion_usable(int32_t id)
{
    const Formation &f = formation_array[id];
    return f.in_use && f.is_legion && f.member_count > 0 && f.distant_battle < 0 &&
           !formation_has_member_in_action_18(id);
}

} // namespace

void legion_select_next_key()
{
    const int32_t last = selected_legion >= 1 && selected_legion < MAX_FORMATIONS
                             ? selected_legion
                             : 0;
    for (int32_t step = 1; step < MAX_FORMATIONS; step++) {
        const int32_t id = (last + step - 1) % (MAX_FORMATIONS - 1) + 1;
        if (!legion_usable(id))
            continue;
        selected_legion = id;
        const Formation &f = formation_array[id];
        city_view_go_to(map_grid_offset(f.anchor_x, f.anchor_y));
        screen_redraw_request = 1;
        return;
    }
}
