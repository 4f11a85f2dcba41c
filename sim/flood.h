// The yearly river flood.
#pragma once

#include <cstdint>

// Once per game tick outside the editor: advances the flood's phase and levels.
void flood_tick();
