// Tooltips: the per-frame steps and the state the screen dispatch steers by.
#pragma once

#include <cstdint>

// The tooltip shown (0 none) and the screen it belongs to; while a tooltip is shown the background
// pass redraws its screen instead of the current one.
extern int32_t tooltip_id;
extern int32_t tooltip_screen_id;
// The kind of the tooltip shown (35: a city-view tooltip).
extern int32_t tooltip_kind;

void tooltip_update_timing();
void tooltip_update_text();
void tooltip_draw();
void tooltip_finish();
// The city-view tooltip in a framed box beside the cursor (screen 35).
void tooltip_draw_city();
// Clears the tooltip and restarts the hover timer.
void tooltip_reset();
