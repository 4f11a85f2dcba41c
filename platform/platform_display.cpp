// The display: a 16-bit buffer owned by the program shown through a streaming texture, plain or
// stretched; the lost-surface state and the present counter.
#include "platform/platform.h"
#include "platform/platform_internal.h"

#include <cstring>
#include <vector>

namespace {
int32_t pixel_format = PLAT_PIXEL_565;
SDL_Texture *texture = nullptr;
int texture_width = 0;
int texture_height = 0;
bool surface_lost = false;
bool device_lost = false;
uint32_t present_count = 0;

// The frame the window shows now (packed rows) and how it was shown. Presenting the very same frame the
// same way again would change nothing on the screen, so the renderer is skipped; anything that may have
// spoiled the window's picture (exposure, a new size, a lost surface) forgets it.
struct ShownFrame {
    std::vector<uint16_t> pixels;
    int width = 0;
    int height = 0;
    int output_width = 0;
    int output_height = 0;
    bool stretch = false;
    int32_t format = -1;
    bool valid = false;
};
ShownFrame shown;

struct PresentShape {
    int width, height, pitch_bytes, output_width, output_height;
    bool stretch;
};

const uint16_t *frame_row(const uint16_t *pixels, int pitch_bytes, int y)
{
    return reinterpret_cast<const uint16_t *>(reinterpret_cast<const uint8_t *>(pixels) +
                                              static_cast<ptrdiff_t>(y) * pitch_bytes);
}

bool shown_already(const uint16_t *pixels, const PresentShape &p)
{
    if (!shown.valid || shown.width != p.width || shown.height != p.height || shown.format != pixel_format ||
        shown.output_width != p.output_width || shown.output_height != p.output_height ||
        shown.stretch != p.stretch)
        return false;
    const size_t row_bytes = 2 * static_cast<size_t>(p.width);
    for (int y = 0; y < p.height; y++)
        if (std::memcmp(frame_row(pixels, p.pitch_bytes, y), &shown.pixels[static_cast<size_t>(y) * p.width],
                        row_bytes) != 0)
            return false;
    return true;
}

void shown_keep(const uint16_t *pixels, const PresentShape &p)
{
    shown.pixels.resize(static_cast<size_t>(p.width) * p.height);
    const size_t row_bytes = 2 * static_cast<size_t>(p.width);
    for (int y = 0; y < p.height; y++)
        std::memcpy(&shown.pixels[static_cast<size_t>(y) * p.width], frame_row(pixels, p.pitch_bytes, y),
                    row_bytes);
    shown.width = p.width;
    shown.height = p.height;
    shown.output_width = p.output_width;
    shown.output_height = p.output_height;
    shown.stretch = p.stretch;
    shown.format = pixel_format;
    shown.valid = true;
}

// The texture holds 32-bit pixels, the format windows and software renderers draw in: a stretched copy
// between two surfaces of one format is a plain scaled copy, where a 16-bit texture would go through
// the renderer's per-pixel conversion on every present.
constexpr Uint32 TEXTURE_FORMAT = SDL_PIXELFORMAT_RGB888;

// Every output bit is a copy of one input bit, so a pixel converts as the OR of what its low and its
// high byte give.
struct WideningTables {
    uint32_t low[256];
    uint32_t high[256];
};

uint32_t widen5(uint32_t v)
{
    return v << 3 | v >> 2;
}

uint32_t widen6(uint32_t v)
{
    return v << 2 | v >> 4;
}

uint32_t widen_pixel(uint32_t p, int32_t format)
{
    if (format == PLAT_PIXEL_555)
        return widen5(p >> 10 & 31) << 16 | widen5(p >> 5 & 31) << 8 | widen5(p & 31);
    return widen5(p >> 11 & 31) << 16 | widen6(p >> 5 & 63) << 8 | widen5(p & 31);
}

const WideningTables &widening_tables(int32_t format)
{
    static const auto build = [](int32_t f) {
        WideningTables t{};
        for (uint32_t b = 0; b < 256; b++) {
            t.low[b] = widen_pixel(b, f);
            t.high[b] = widen_pixel(b << 8, f);
        }
        return t;
    };
    static const WideningTables tables_555 = build(PLAT_PIXEL_555);
    static const WideningTables tables_565 = build(PLAT_PIXEL_565);
    return format == PLAT_PIXEL_555 ? tables_555 : tables_565;
}

bool texture_ready(SDL_Renderer *renderer, int width, int height)
{
    if (texture && texture_width == width && texture_height == height)
        return true;
    plat_display_release();
    texture = SDL_CreateTexture(renderer, TEXTURE_FORMAT, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!texture)
        return false;
    texture_width = width;
    texture_height = height;
    return true;
}

// Converts the frame into the texture row by row.
bool texture_fill(const uint16_t *pixels, int width, int height, int pitch_bytes)
{
    void *locked = nullptr;
    int locked_pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &locked, &locked_pitch) != 0)
        return false;
    for (int y = 0; y < height; y++) {
        const uint16_t *row = frame_row(pixels, pitch_bytes, y);
        auto *out = reinterpret_cast<uint32_t *>(static_cast<uint8_t *>(locked) +
                                                 static_cast<ptrdiff_t>(y) * locked_pitch);
        plat_pixels_to_rgb888(row, out, width, pixel_format);
    }
    SDL_UnlockTexture(texture);
    return true;
}
} // namespace

void plat_display_release()
{
    if (texture)
        SDL_DestroyTexture(texture);
    texture = nullptr;
    texture_width = 0;
    texture_height = 0;
    shown.valid = false;
}

void plat_display_forget_shown()
{
    shown.valid = false;
}

void plat_display_reset()
{
    plat_display_release();
    surface_lost = false;
    device_lost = false;
}

void plat_display_mark_lost(bool device)
{
    surface_lost = true;
    shown.valid = false;
    device_lost = device_lost || device;
}

void plat_pixels_to_rgb888(const uint16_t *pixels, uint32_t *out, int count, int32_t format)
{
    const WideningTables &t = widening_tables(format);
    for (int i = 0; i < count; i++)
        out[i] = t.low[pixels[i] & 0xFF] | t.high[pixels[i] >> 8];
}

int32_t plat_pixel_format()
{
    return pixel_format;
}

void plat_pixel_format_force(int32_t format)
{
    // Only the two layouts the renderer packs; anything else means the default.
    pixel_format = format == PLAT_PIXEL_555 ? PLAT_PIXEL_555 : PLAT_PIXEL_565;
}

bool plat_present(const uint16_t *pixels, int width, int height, int pitch_bytes, bool stretch)
{
    SDL_Renderer *renderer = plat_sdl_renderer();
    if (!renderer) {
        plat_set_error("no window to present to");
        return false;
    }
    if (surface_lost) {
        plat_set_error("display surface lost");
        return false;
    }
    if (!pixels || width <= 0 || height <= 0 || pitch_bytes < width * 2) {
        plat_set_error("bad frame to present");
        return false;
    }
    if (!texture_ready(renderer, width, height))
        return false;
    PresentShape shape{width, height, pitch_bytes, width, height, stretch};
    if (SDL_GetRendererOutputSize(renderer, &shape.output_width, &shape.output_height) != 0)
        return false;
    if (shown_already(pixels, shape)) {
        present_count++;
        return true;
    }
    shown.valid = false;
    if (!texture_fill(pixels, width, height, pitch_bytes))
        return false;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_Rect target{0, 0, width, height};
    if (stretch) {
        target.w = shape.output_width;
        target.h = shape.output_height;
    }
    // A plain copy larger than the window is clipped by the renderer, like a blit through a clipper.
    if (SDL_RenderCopy(renderer, texture, nullptr, &target) != 0)
        return false;
    SDL_RenderPresent(renderer);
    shown_keep(pixels, shape);
    present_count++;
    return true;
}

bool plat_surface_lost()
{
    return surface_lost;
}

bool plat_surface_restore()
{
    if (!plat_sdl_window())
        return false;
    if (!surface_lost)
        return true;
    if (device_lost) {
        if (!plat_renderer_recreate())
            return false;
    } else {
        plat_display_release();
    }
    surface_lost = false;
    device_lost = false;
    return true;
}

void plat_surface_lose_for_test()
{
    plat_display_mark_lost(false);
}

uint32_t plat_present_count()
{
    return present_count;
}
