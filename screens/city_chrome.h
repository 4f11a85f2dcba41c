// The city screen's chrome: top bar, side panel and the banners drawn over the city.
#pragma once

#include <cstdint>

// Asks the next city background pass to redraw the top bar (the menu bar's look changed).
extern int32_t top_bar_redraw_request;
