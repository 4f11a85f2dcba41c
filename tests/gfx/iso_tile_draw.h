// One ground diamond placed at a screen position and drawn by the kernel its clip result calls for, the
// way the footprint drawer handles each of its tiles; shared by the diamond tests and the blit benchmark.
#pragma once

#include "gfx/draw_state.h"
#include "gfx/iso_blit.h"
#include "gfx/primitives.h"

#include <cstdint>

inline void iso_tile_draw_at(const uint8_t *diamond, int32_t x, int32_t y)
{
    draw_state.image_width = ISO_TILE_WIDTH;
    draw_state.image_height = ISO_TILE_HEIGHT;
    draw_state.x = x;
    draw_state.y = y;
    clip_compute_horizontal();
    clip_compute_vertical();
    if (draw_state.clip_mode_vertical == CLIP_HIDDEN)
        return;
    if (draw_state.clip_mode_horizontal == CLIP_LEFT)
        iso_tile_draw_clip_left(diamond, draw_state.clip_mode_vertical);
    else if (draw_state.clip_mode_horizontal == CLIP_RIGHT)
        iso_tile_draw_clip_right(diamond, draw_state.clip_mode_vertical);
    else
        iso_tile_draw(diamond, draw_state.clip_mode_vertical);
}
