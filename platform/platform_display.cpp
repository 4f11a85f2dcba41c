// The display: a 16-bit buffer owned by the program shown through a streaming texture, plain or
// stretched; the lost-surface state and the present counter.
#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace {
int32_t pixel_format = PLAT_PIXEL_565;
SDL_Texture *texture = nullptr;
int texture_width = 0;
int texture_height = 0;
int32_t texture_format = -1;
bool surface_lost = false;
bool device_lost = false;
uint32_t present_count = 0;

Uint32 sdl_format_of(int32_t format)
{
    return format == PLAT_PIXEL_555 ? SDL_PIXELFORMAT_RGB555 : SDL_PIXELFORMAT_RGB565;
}

bool texture_ready(SDL_Renderer *renderer, int width, int height)
{
    if (texture && texture_width == width && texture_height == height && texture_format == pixel_format)
        return true;
    plat_display_release();
    texture =
        SDL_CreateTexture(renderer, sdl_format_of(pixel_format), SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!texture)
        return false;
    texture_width = width;
    texture_height = height;
    texture_format = pixel_format;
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
    texture_format = -1;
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
    device_lost = device_lost || device;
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
    if (SDL_UpdateTexture(texture, nullptr, pixels, pitch_bytes) != 0)
        return false;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_Rect target{0, 0, width, height};
    if (stretch && SDL_GetRendererOutputSize(renderer, &target.w, &target.h) != 0)
        return false;
    // A plain copy larger than the window is clipped by the renderer, like a blit through a clipper.
    if (SDL_RenderCopy(renderer, texture, nullptr, &target) != 0)
        return false;
    SDL_RenderPresent(renderer);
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
