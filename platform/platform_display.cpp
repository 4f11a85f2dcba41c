// The display: a 16-bit buffer owned by the program shown through a streaming texture, plain or
// stretched; the lost-surface state and the present counter.
#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/platform_readback.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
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

// Rows [first, end).
struct RowBand {
    int first;
    int end;
};

// Columns [first, end) of one row; first == end when the row is unchanged.
struct ColumnSpan {
    int first;
    int end;
};

// What differs between the frame and what the texture shows: the rows from the first to the last that
// differ, and within each row the columns from the first to the last pixel that differs. All of every
// row when the texture shows nothing usable or another shape; no rows (first == end) when the frame is
// what is shown.
struct Changes {
    RowBand rows;
    ColumnSpan columns;            // the union of the rows' spans
    std::vector<ColumnSpan> spans; // one per frame row
};
Changes changes;

// The first and one past the last pixel in which two rows differ ({0, 0} when they are the same).
ColumnSpan row_difference(const uint16_t *a, const uint16_t *b, int width)
{
    const size_t row_bytes = 2 * static_cast<size_t>(width);
    if (std::memcmp(a, b, row_bytes) == 0)
        return ColumnSpan{0, 0};
    // Sixteen pixels at a time from either end, then pixel by pixel.
    constexpr int BLOCK = 16;
    const auto same_block = [&](int x) { return std::memcmp(a + x, b + x, 2 * BLOCK) == 0; };
    int first = 0;
    while (first + BLOCK <= width && same_block(first))
        first += BLOCK;
    while (a[first] == b[first])
        first++;
    int end = width;
    while (end - BLOCK > first && same_block(end - BLOCK))
        end -= BLOCK;
    while (a[end - 1] == b[end - 1])
        end--;
    return ColumnSpan{first, end};
}

// Finds what changed since the frame shown. Only a software renderer's texture keeps its pixels between
// locks; any other is given whole rows.
void changes_find(const uint16_t *pixels, const PresentShape &p, bool software)
{
    changes.spans.assign(static_cast<size_t>(p.height), ColumnSpan{0, p.width});
    changes.rows = RowBand{0, p.height};
    changes.columns = ColumnSpan{0, p.width};
    if (!shown.valid || shown.width != p.width || shown.height != p.height || shown.format != pixel_format ||
        shown.output_width != p.output_width || shown.output_height != p.output_height ||
        shown.stretch != p.stretch)
        return;
    changes.rows = RowBand{p.height, p.height};
    changes.columns = ColumnSpan{p.width, 0};
    for (int y = 0; y < p.height; y++) {
        const ColumnSpan span = row_difference(frame_row(pixels, p.pitch_bytes, y),
                                               &shown.pixels[static_cast<size_t>(y) * p.width], p.width);
        changes.spans[static_cast<size_t>(y)] = span;
        if (span.first == span.end)
            continue;
        if (changes.rows.first == p.height)
            changes.rows.first = y;
        changes.rows.end = y + 1;
        changes.columns.first = std::min(changes.columns.first, span.first);
        changes.columns.end = std::max(changes.columns.end, span.end);
    }
    if (changes.rows.first == changes.rows.end) {
        changes.columns = ColumnSpan{0, 0};
    } else if (!software) {
        // Every pixel of a locked rectangle must be written: the band's whole rows.
        changes.columns = ColumnSpan{0, p.width};
        std::fill(changes.spans.begin() + changes.rows.first, changes.spans.begin() + changes.rows.end,
                  ColumnSpan{0, p.width});
    }
}

// Keeps the changed pixels as shown.
void shown_keep(const uint16_t *pixels, const PresentShape &p)
{
    shown.pixels.resize(static_cast<size_t>(p.width) * p.height);
    for (int y = changes.rows.first; y < changes.rows.end; y++) {
        const ColumnSpan span = changes.spans[static_cast<size_t>(y)];
        if (span.first != span.end)
            std::memcpy(&shown.pixels[static_cast<size_t>(y) * p.width + span.first],
                        frame_row(pixels, p.pitch_bytes, y) + span.first,
                        2 * static_cast<size_t>(span.end - span.first));
    }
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

// Whether the renderer draws with the processor: it stretches pixel by pixel, slower than the
// conversion stretching the frame into a texture of the window's size as it converts it.
bool renderer_is_software(SDL_Renderer *renderer)
{
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The texture's rectangle that was written: rows [first, end), columns [left, right).
struct TextureRect {
    int first, end, left, right;
};

// Where converted pixels go: output pixel (x, y) is the 32-bit word at base + (y - top) * pitch bytes,
// (x - left) words in. lock() makes base point at the rectangle about to be written (a texture is
// locked just there); unlock() ends the writing.
struct FillTarget {
    virtual ~FillTarget() = default;
    virtual bool lock(const SDL_Rect &rect) = 0;
    virtual void unlock() = 0;
    uint8_t *base = nullptr;
    int pitch = 0;
    int left = 0;
    int top = 0;
    uint32_t *row(int y) const
    {
        return reinterpret_cast<uint32_t *>(base + static_cast<ptrdiff_t>(y - top) * pitch) - left;
    }
};

// The streaming texture, locked over the rectangle written.
struct TextureTarget final : FillTarget {
    bool lock(const SDL_Rect &rect) override
    {
        void *locked = nullptr;
        if (SDL_LockTexture(texture, &rect, &locked, &pitch) != 0)
            return false;
        base = static_cast<uint8_t *>(locked);
        left = rect.x;
        top = rect.y;
        return true;
    }
    void unlock() override
    {
        SDL_UnlockTexture(texture);
    }
};

// The window's own surface, of the output's size: written in place, then sent to the screen.
struct SurfaceTarget final : FillTarget {
    SDL_Surface *surface = nullptr;
    bool lock(const SDL_Rect &) override
    {
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
            return false;
        base = static_cast<uint8_t *>(surface->pixels);
        pitch = surface->pitch;
        left = 0;
        top = 0;
        return true;
    }
    void unlock() override
    {
        if (SDL_MUSTLOCK(surface))
            SDL_UnlockSurface(surface);
    }
};

// Converts the changed pixels stretched to the output's size (nearest pixel): output row y shows frame
// row y * height / out_height, output column x frame column x * width / out_width. Only the output
// pixels that show a changed pixel are written (the target's others keep what they show).
bool fill_stretched(FillTarget &target, const uint16_t *pixels, int width, int height, int pitch_bytes,
                    int out_width, int out_height, TextureRect *written)
{
    const auto source_row = [&](int y) {
        return static_cast<int>(static_cast<int64_t>(y) * height / out_height);
    };
    // first_showing[c]: the first output column that shows frame column c or one right of it
    // (out_width for c = width).
    static std::vector<int> first_showing;
    first_showing.assign(static_cast<size_t>(width) + 1, out_width);
    for (int x = out_width - 1; x >= 0; x--) {
        const int c = static_cast<int>(static_cast<int64_t>(x) * width / out_width);
        first_showing[static_cast<size_t>(c)] = x;
    }
    for (int c = width - 1; c >= 0; c--)
        first_showing[static_cast<size_t>(c)] =
            std::min(first_showing[static_cast<size_t>(c)], first_showing[static_cast<size_t>(c) + 1]);
    // Whether every frame column shows as one or two output columns (an output up to twice as wide).
    bool short_runs = true;
    for (int c = 0; c < width && short_runs; c++) {
        const int run = first_showing[static_cast<size_t>(c) + 1] - first_showing[static_cast<size_t>(c)];
        short_runs = run == 1 || run == 2;
    }
    int first = 0;
    while (first < out_height && source_row(first) < changes.rows.first)
        first++;
    int end = first;
    while (end < out_height && source_row(end) < changes.rows.end)
        end++;
    const int left = first_showing[static_cast<size_t>(changes.columns.first)];
    const int right = first_showing[static_cast<size_t>(changes.columns.end)];
    *written = TextureRect{first, end, left, right};
    if (first == end || left == right)
        return true;
    static std::vector<uint32_t> converted;
    converted.resize(static_cast<size_t>(width));
    if (!target.lock(SDL_Rect{left, first, right - left, end - first}))
        return false;
    const uint32_t *previous = nullptr;
    int previous_source = -1;
    for (int y = first; y < end; y++) {
        uint32_t *out = target.row(y);
        const int sy = source_row(y);
        const ColumnSpan span = changes.spans[static_cast<size_t>(sy)];
        const int x0 = first_showing[static_cast<size_t>(span.first)];
        const int x1 = first_showing[static_cast<size_t>(span.end)];
        if (x0 < x1) {
            if (sy == previous_source) {
                std::memcpy(out + x0, previous + x0, 4 * static_cast<size_t>(x1 - x0));
            } else {
                plat_pixels_to_rgb888(frame_row(pixels, pitch_bytes, sy) + span.first,
                                      converted.data() + span.first, span.end - span.first, pixel_format);
                // Each frame column fills the run of output columns that show it.
                int c = span.first;
                if (short_runs) {
                    // Runs of one or two: each column writes two and moves on by its run, the next one
                    // writing over the second where the run was one. The last column writes its own run.
                    uint32_t *o = out + x0;
                    for (; c < span.end - 1; c++) {
                        const uint32_t value = converted[static_cast<size_t>(c)];
                        o[0] = value;
                        o[1] = value;
                        o +=
                            first_showing[static_cast<size_t>(c) + 1] - first_showing[static_cast<size_t>(c)];
                    }
                }
                for (; c < span.end; c++) {
                    const uint32_t value = converted[static_cast<size_t>(c)];
                    const int run_end = first_showing[static_cast<size_t>(c) + 1];
                    for (int x = first_showing[static_cast<size_t>(c)]; x < run_end; x++)
                        out[x] = value;
                }
            }
        }
        previous = out;
        previous_source = sy;
    }
    target.unlock();
    return true;
}

// Converts the changed pixels at the frame's own size; the target's others keep what they show.
bool fill_plain(FillTarget &target, const uint16_t *pixels, int pitch_bytes, TextureRect *written)
{
    *written = TextureRect{changes.rows.first, changes.rows.end, changes.columns.first, changes.columns.end};
    const SDL_Rect rect{changes.columns.first, changes.rows.first,
                        changes.columns.end - changes.columns.first, changes.rows.end - changes.rows.first};
    if (!target.lock(rect))
        return false;
    for (int y = changes.rows.first; y < changes.rows.end; y++) {
        const ColumnSpan span = changes.spans[static_cast<size_t>(y)];
        if (span.first == span.end)
            continue;
        plat_pixels_to_rgb888(frame_row(pixels, pitch_bytes, y) + span.first, target.row(y) + span.first,
                              span.end - span.first, pixel_format);
    }
    target.unlock();
    return true;
}

// The window's surface when the software renderer draws into it and it takes the converted pixels as
// they are, at the output's size; null otherwise.
SDL_Surface *window_surface_for(int out_width, int out_height)
{
    SDL_Window *window = plat_sdl_window();
    SDL_Surface *surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface || !surface->format || surface->format->format != TEXTURE_FORMAT ||
        surface->w != out_width || surface->h != out_height)
        return nullptr;
    return surface;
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

namespace
{
// One pixel widened: each channel's top bits repeated below it.
template <int32_t Format> inline uint32_t rgb888_of(uint32_t p)
{
    if constexpr (Format == PLAT_PIXEL_555) {
        const uint32_t r = p >> 10 & 31, g = p >> 5 & 31, b = p & 31;
        return (r << 3 | r >> 2) << 16 | (g << 3 | g >> 2) << 8 | (b << 3 | b >> 2);
    } else {
        const uint32_t r = p >> 11 & 31, g = p >> 5 & 63, b = p & 31;
        return (r << 3 | r >> 2) << 16 | (g << 2 | g >> 4) << 8 | (b << 3 | b >> 2);
    }
}

// Whole blocks of 16 pixels, whose loop of a fixed count the compiler turns into vector code at every
// optimisation level, then the rest one by one.
template <int32_t Format> void widen_row(const uint16_t *pixels, uint32_t *out, int count)
{
    constexpr int BLOCK = 16;
    int i = 0;
    for (; i + BLOCK <= count; i += BLOCK)
        for (int k = 0; k < BLOCK; k++)
            out[i + k] = rgb888_of<Format>(pixels[i + k]);
    for (; i < count; i++)
        out[i] = rgb888_of<Format>(pixels[i]);
}
} // namespace

void plat_pixels_to_rgb888(const uint16_t *pixels, uint32_t *out, int count, int32_t format)
{
    if (format == PLAT_PIXEL_555)
        widen_row<PLAT_PIXEL_555>(pixels, out, count);
    else
        widen_row<PLAT_PIXEL_565>(pixels, out, count);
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
    PresentShape shape{width, height, pitch_bytes, width, height, stretch};
    if (SDL_GetRendererOutputSize(renderer, &shape.output_width, &shape.output_height) != 0)
        return false;
    // A software renderer is given the frame at the window's size, stretched as it is converted.
    const bool software = renderer_is_software(renderer);
    const bool stretched_here = stretch && shape.output_width > 0 && shape.output_height > 0 &&
                                (shape.output_width != width || shape.output_height != height) && software;
    const int fill_width = stretched_here ? shape.output_width : width;
    const int fill_height = stretched_here ? shape.output_height : height;
    // A window surface of the converted frame's size is written in place and only the written rectangle
    // sent to the screen: no texture between them, no copy of the whole window. Any other way goes
    // through the texture.
    SDL_Surface *surface = software ? window_surface_for(fill_width, fill_height) : nullptr;
    if (!surface && !texture_ready(renderer, fill_width, fill_height))
        return false;
    // Only the pixels that changed since the last present are converted again.
    changes_find(pixels, shape, software);
    if (changes.rows.first == changes.rows.end) {
        present_count++;
        return true;
    }
    // A software renderer draws into the window's own surface, which keeps what it shows from one
    // present to the next: when the window shows the frame before this one, only the part that changed
    // is written again (the surface of any other renderer is undefined after a present).
    const bool window_kept = shown.valid && software;
    shown.valid = false;
    TextureRect written{};
    if (surface) {
        SurfaceTarget target;
        target.surface = surface;
        const bool filled = stretched_here ? fill_stretched(target, pixels, width, height, pitch_bytes,
                                                            shape.output_width, shape.output_height, &written)
                                           : fill_plain(target, pixels, pitch_bytes, &written);
        if (!filled)
            return false;
        const SDL_Rect rect{written.left, written.first, written.right - written.left,
                            written.end - written.first};
        if (rect.w > 0 && rect.h > 0 && SDL_UpdateWindowSurfaceRects(plat_sdl_window(), &rect, 1) != 0)
            return false;
        shown_keep(pixels, shape);
        present_count++;
        return true;
    }
    TextureTarget texture_target;
    const bool filled = stretched_here ? fill_stretched(texture_target, pixels, width, height, pitch_bytes,
                                                        shape.output_width, shape.output_height, &written)
                                       : fill_plain(texture_target, pixels, pitch_bytes, &written);
    if (!filled)
        return false;
    SDL_Rect target{0, 0, width, height};
    if (stretch) {
        target.w = shape.output_width;
        target.h = shape.output_height;
    }
    const bool one_to_one = target.w == texture_width && target.h == texture_height;
    if (window_kept && one_to_one) {
        // The pixels outside the written rectangle (black around a smaller frame, the frame's other
        // pixels) stay.
        const SDL_Rect rect{written.left, written.first, written.right - written.left,
                            written.end - written.first};
        if (rect.w > 0 && rect.h > 0 && SDL_RenderCopy(renderer, texture, &rect, &rect) != 0)
            return false;
    } else {
        // Black around a frame that does not cover the window; a frame that does is drawn over all of it.
        if (target.w < shape.output_width || target.h < shape.output_height) {
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
        }
        // A plain copy larger than the window is clipped by the renderer, like a blit through a clipper.
        if (SDL_RenderCopy(renderer, texture, nullptr, &target) != 0)
            return false;
    }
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

bool plat_display_shown()
{
    return shown.valid;
}

bool plat_window_read_pixels(std::vector<uint32_t> &out, int *width, int *height)
{
    SDL_Renderer *renderer = plat_sdl_renderer();
    if (!renderer || SDL_GetRendererOutputSize(renderer, width, height) != 0 || *width <= 0 || *height <= 0)
        return false;
    out.assign(static_cast<size_t>(*width) * static_cast<size_t>(*height), 0);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB888, out.data(), *width * 4) != 0)
        return false;
    for (uint32_t &p : out)
        p &= 0xFFFFFF;
    return true;
}
