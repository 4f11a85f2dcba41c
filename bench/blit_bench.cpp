// Frame benchmarks of the blit kernels: a full 1024 x 768 ground of 58-wide diamonds, then RLE sprites on
// top, each beside a plain memcpy of the same back buffer (the "x_memcpy" counter is the ratio).
#include "bench/bench_ratio.h"
#include "gfx/blit_kernels.h"
#include "gfx/draw_state.h"
#include "gfx/iso_blit.h"
#include "gfx/primitives.h"
#include "gfx/rle_encode.h"
#include "tests/gfx/iso_tile_draw.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>

namespace
{

constexpr int32_t SCREEN_W = 1024;
constexpr int32_t SCREEN_H = 768;
constexpr size_t FRAME_PIXELS = static_cast<size_t>(SCREEN_W) * SCREEN_H;

struct Sprite {
    int32_t width;
    int32_t height;
    std::vector<uint8_t> rle;
};

// One scene serves every benchmark here: the drawing and the copy both write to back_buffer, and
// memcpy_source has the same size, so their times compare like with like.
struct Scene {
    std::vector<uint16_t> back_buffer = std::vector<uint16_t>(FRAME_PIXELS);
    std::vector<uint16_t> memcpy_source = std::vector<uint16_t>(FRAME_PIXELS, 0x3DEF);
    std::vector<uint8_t> diamonds;  // 8 ground diamonds
    std::vector<uint8_t> footprint; // one 3 x 3 building base
    std::vector<Sprite> sprites;
    uint32_t seed = 12345;

    // The state wraps at 32 bits by unsigned overflow. Results come from bits 16 to 30, giving
    // 0..32767, because the low bits of such a generator repeat after very short periods.
    uint32_t next()
    {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    }
};

// Ground diamonds: a shaded slope per tile, no key (the diamond format has none).
std::vector<uint8_t> make_diamond_set(int32_t count)
{
    std::vector<uint8_t> out(static_cast<size_t>(ISO_TILE_BYTES) * count);
    for (int32_t k = 0; k < count; k++) {
        for (int32_t r = 0; r < ISO_TILE_HEIGHT; r++) {
            for (int32_t i = 0; i < iso_row_pixels(r); i++) {
                // Row and tile number pick the upper five bits, column and tile number the lower
                // five: r = 2, k = 1, i = 4 gives 3 << 5 | 7 = 103.
                const uint16_t v = static_cast<uint16_t>(((r + k) & 31) << 5 | ((i + 3 * k) & 31));
                // Offsets are counted in pixels and doubled for the byte vector.
                std::memcpy(out.data() +
                                2 * (static_cast<size_t>(k) * ISO_TILE_PIXELS + iso_row_offset(r) + i),
                            &v, 2);
            }
        }
    }
    return out;
}

// A walker- or building-like blob: an ellipse with a few holes, transparent around it.
Sprite make_sprite(int32_t w, int32_t h, uint16_t tint)
{
    std::vector<uint16_t> px(static_cast<size_t>(w) * h);
    // Half-pixel centres keep the ellipse symmetric: w = 24 gives cx = 11.5, so dx runs from -1 at
    // x = 0 to 1 at x = 23. Both sizes must exceed 1, or the division below is by zero.
    const float cx = (w - 1) / 2.0f, cy = (h - 1) / 2.0f;
    for (int32_t y = 0; y < h; y++) {
        for (int32_t x = 0; x < w; x++) {
            const float dx = (x - cx) / cx, dy = (y - cy) / cy;
            // Holes break up the opaque runs: at x = 10, y = 15 the sum is 115 = 5 * 23, so that
            // pixel is transparent.
            const bool inside = dx * dx + dy * dy <= 1.0f && (x * 7 + y * 3) % 23 != 0;
            px[static_cast<size_t>(y) * w + x] =
                inside ? static_cast<uint16_t>(tint ^ ((x + y) & 15)) : PIXEL_TRANSPARENT_KEY;
        }
    }
    Sprite s{w, h, {}};
    rle_encode(px.data(), w, h, s.rle);
    return s;
}

// The scene is built on the first call only, but the global draw state is pointed at its buffer on
// every call, so call this before drawing.
Scene &scene()
{
    static Scene s = [] {
        Scene sc;
        sc.diamonds = make_diamond_set(8);
        // Nine tiles, one for each cell of the 3 x 3 base.
        sc.footprint = make_diamond_set(9);
        sc.sprites.push_back(make_sprite(24, 40, 0x2104));
        sc.sprites.push_back(make_sprite(32, 48, 0x4208));
        sc.sprites.push_back(make_sprite(118, 90, 0x6318));
        sc.sprites.push_back(make_sprite(58, 70, 0x1CE7));
        return sc;
    }();
    draw_state_set_buffer(s.back_buffer.data(), SCREEN_W, SCREEN_H);
    draw_state.colour_mask = 0;
    return s;
}

void draw_ground(Scene &s)
{
    // Diamonds on the city grid: 60 pixels apart, rows 15 pixels apart, odd rows shifted by 30; the
    // edge tiles are cut by the clip rectangle.
    int32_t k = 0;
    // 27 even rows of 19 tiles and 26 odd rows of 18 make 981 diamonds a frame.
    for (int32_t row = 0, y = -15; y < SCREEN_H; row++, y += 15) {
        for (int32_t x = (row & 1) ? -30 : -60; x < SCREEN_W; x += 60, k++) {
            iso_tile_draw_at(s.diamonds.data() + static_cast<size_t>(ISO_TILE_BYTES) * (k & 7), x, y);
        }
    }
}

void draw_sprites(Scene &s, int32_t count)
{
    // Restarting the seed gives every frame the same sprites and positions, so iterations and
    // ratio rounds time equal work.
    s.seed = 12345;
    for (int32_t i = 0; i < count; i++) {
        const Sprite &sp = s.sprites[s.next() % s.sprites.size()];
        const bool mirrored = (s.next() & 3) == 0;
        draw_state.image_width = static_cast<int16_t>(sp.width);
        draw_state.image_height = static_cast<int16_t>(sp.height);
        // A 24-wide sprite lands at x from -24 to 1023, so some are cut by or lie beyond the
        // edges. Position and size must be set before the clip calls, which take no arguments.
        draw_state.x = static_cast<int32_t>(s.next() % (SCREEN_W + sp.width)) - sp.width;
        draw_state.y = static_cast<int32_t>(s.next() % (SCREEN_H + sp.height)) - sp.height;
        clip_compute_horizontal();
        clip_compute_vertical();
        if (draw_state.clip_mode_vertical == CLIP_HIDDEN)
            continue;
        const uint8_t mode = draw_state.clip_mode_horizontal;
        const uint8_t *data = sp.rle.data();
        if (mirrored)
            blit_rle_mirror(data);
        else if (mode == CLIP_LEFT)
            blit_rle_clip_left(data);
        else if (mode == CLIP_RIGHT)
            blit_rle_clip_right(data);
        else
            blit_rle(data);
    }
    // A few building bases.
    draw_state.pixels = s.footprint.data();
    for (int32_t i = 0; i < 20; i++) {
        draw_state.x = 60 + 47 * i;
        draw_state.y = 40 + 31 * i;
        iso_footprint_draw(3);
    }
}

void memcpy_frame(Scene &s)
{
    std::memcpy(s.back_buffer.data(), s.memcpy_source.data(), FRAME_PIXELS * 2);
}

// The scene is fetched before the timed loop, so building it is not measured.
template <class Draw> void run_frame(benchmark::State &state, Draw draw)
{
    Scene &s = scene();
    bench_against(
        state, "x_memcpy", [&] { draw(s); }, [&] { memcpy_frame(s); });
    // Counts the whole buffer, 1,572,864 bytes a frame, however many pixels were drawn.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(FRAME_PIXELS * 2));
}

void BM_FrameMemcpy(benchmark::State &state)
{
    Scene &s = scene();
    for (auto _ : state) {
        memcpy_frame(s);
        // Makes the compiler treat the copied pixels as read, so the copy cannot be dropped.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(FRAME_PIXELS * 2));
}
BENCHMARK(BM_FrameMemcpy);

void BM_FrameGround(benchmark::State &state)
{
    run_frame(state, [](Scene &s) { draw_ground(s); });
}
BENCHMARK(BM_FrameGround);

void BM_FrameGroundAndSprites(benchmark::State &state)
{
    // The sprite count comes from the registered argument, 200 or 1000.
    const int32_t sprites = static_cast<int32_t>(state.range(0));
    run_frame(state, [sprites](Scene &s) {
        draw_ground(s);
        draw_sprites(s, sprites);
    });
}
BENCHMARK(BM_FrameGroundAndSprites)->Arg(200)->Arg(1000);

} // namespace
