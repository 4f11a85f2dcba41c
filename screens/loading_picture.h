// The start-up loading picture.
#pragma once

#include <cstdint>

// Picture n 0..3; n = 0 clears the back buffer first.
void loading_picture_draw(int32_t n);
