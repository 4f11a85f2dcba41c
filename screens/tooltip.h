// The tooltip state the screen dispatch and the keys read.
#pragma once

#include <cstdint>

// The screen the tooltip belongs to.
extern int32_t tooltip_screen_id;
