// The animation counters of the city view.
#pragma once

// Restarts the figure animation counter that the walker pictures step through: the game-tick animation
// counters, which a new game's day clock restarts with it.
void city_view_figure_anim_counter_reset();
