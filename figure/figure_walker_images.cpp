// The images of walking and dying walkers.
#include "figure/figure_walker_images.h"

#include "figure/figure_action.h"
#include "figure/figure_movement.h"
#include "gfx/sprite_archive.h"

// Picks sprite groups and picture numbers for walkers; nothing is stored, so callers ask again
// each tick.
int32_t walker_group_priest(int32_t god)
{
    switch (god) {
    case 1:
        return 249;
    case 2:
        return 226;
    case 3:
        return 232;
    case 4:
        return 247;
    default:
        return 236;
    }
}

int32_t walker_image(const Figure &f, int32_t walk_group)
{
    if (f.action_state == FIGURE_ACTION_DYING)
        return sprite_group_first_image(walk_group + 1) + figure_dying_frame(f.wait_ticks);
    // Eight facings lie together per frame: frame 3 with facing 5 gives image 29 of the group.
    return sprite_group_first_image(walk_group) + f.anim_frame * 8 +
           figure_view_direction(f.direction, f.previous_direction);
}
