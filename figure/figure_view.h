// What the city view reads of the figures beyond the plain record fields: the drawing flags kept in the
// families' own bytes, the relative direction the sprite choice uses, and the legion standards.
#pragma once

#include "records/figure.h"

#include <cstdint>

// Left out of the per-tile figure drawing (climbing a bridge, a follower on its source tile, a ship away).
bool figure_is_hidden(const Figure &f);
// Drawn by the last figure pass of the frame, over everything: a boat in sight, and a wall sentry while it
// is up on its wall or tower.
bool figure_draws_on_top(const Figure &f);
// A soldier or animal shown mounted: its sprite stands higher above the tile. Always false: nothing rides.
bool figure_is_mounted(const Figure &f);
// The monument part the figure works on (its site position comes from the monument code); 0 none.
int32_t figure_monument_work(const Figure &f);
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
