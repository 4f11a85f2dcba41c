// On-screen warnings: the short numbered messages shown over the city view.
#pragma once

#include <cstdint>

// Shows warning id (an entry of the text file's warning group).
void city_warning_show(int32_t id);
// Draws the warnings shown, over the city view.
void city_warnings_draw();
// Frees every warning slot and restores the rows (the view size changed).
void city_warning_layout_reset();
