// The empire editor's selected object as the arrow keys move it.
#pragma once

#include <cstdint>

// Moves the selected object step pixels in direction 0, 2, 4 or 6 (nothing when none is selected).
void empire_editor_nudge_object(int32_t direction, int32_t step);
