// The animation counters of the city view.
#pragma once

// Restarts the figure animation counter that the walker pictures step through.
void city_view_figure_anim_counter_reset();
