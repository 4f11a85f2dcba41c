// Explosions and bubbles: the burst of debris over a destroyed building or a rammed ship, and the two
// short-lived figures that play it.
#pragma once

#include <cstdint>

// Sprite groups of the slow and the fast explosion pieces, and of the bubbles.
constexpr int32_t EXPLOSION_GROUP_SLOW = 601;
constexpr int32_t EXPLOSION_GROUP_FAST = 594;
constexpr int32_t BUBBLES_GROUP = 600;
// An explosion keeps its variant in Figure.order_mode.
constexpr int32_t EXPLOSION_VARIANT_FAST = 0;
constexpr int32_t EXPLOSION_VARIANT_SLOW = 1;
// Pieces of a large burst and of a small one.
constexpr int32_t EXPLOSION_PIECES_LARGE = 16;
constexpr int32_t EXPLOSION_PIECES_SMALL = 4;
// User-interface effect of a large burst.
constexpr int32_t SOUND_EFFECT_EXPLOSION = 17;
