// What the city view reads of the figures beyond the plain record fields: the drawing flags kept in the
// families' own bytes, the relative direction the sprite choice uses, and the legion standards.
#pragma once

#include "records/figure.h"
#include "records/figure_types.h"

#include <cstdint>

// Left out of the per-tile figure drawing (climbing a bridge, a follower on its source tile, a ship away).
// In line: the city view asks it of every figure it draws.
inline bool figure_is_hidden(const Figure &f)
{
    return f.draw_apart != 0;
}
// Drawn by the last figure pass of the frame, over everything: a boat in sight, and a wall sentry while it
// is up on its wall or tower.
inline bool figure_draws_on_top(const Figure &f)
{
    // A sentry keeps draw_apart set while it is up on its wall or tower, where the wall's own picture would
    // cover it in the row pass; on the roads to its tower it walks like any walker.
    if (f.type == FIG_WALLGUY)
        return f.draw_apart != 0;
    // Boats lie against docks and wharves that would hide them; a boat kept apart (away or waiting out of
    // sight) stays out of this pass too.
    return f.boat_kind != 0 && f.draw_apart == 0;
}
// A soldier or animal shown mounted: its sprite stands higher above the tile. Always false: nothing rides.
bool figure_is_mounted(const Figure &f);
// The monument part the figure works on (its site position comes from the monument code); 0 none. In
// line, as the two above.
inline int32_t figure_monument_work(const Figure &f)
{
    switch (f.type) {
    case FIG_CARPENTER:
    case FIG_BRICK_LAYER:
    case FIG_STONE_MASON:
    case FIG_LABORER:
    case FIG_STONE_PULLER:
    case FIG_PULLED_STONE:
        return f.site_substate > 0 ? 1 : 0;
    default:
        return 0;
    }
}
// A cart waiting at home because no building took its load: it keeps the reason (1 no taker, 2 the
// granaries refused) in its delivery byte.
bool figure_delivery_blocked(const Figure &f);

// The view-relative direction 0..7 of the figure being drawn; the figure code picks sprites by it.
extern int32_t figure_relative_direction;

// Whether the legion's standard may be chosen on the map (drawn at all).
bool formation_is_selectable(int32_t formation_id);
// The standard shows only its legion flag (the rest of the legion is away).
bool formation_standard_top_only(int32_t formation_id);
// The strength the standard shows, 0..100.
int32_t formation_standard_strength(int32_t formation_id);
