// The one window and its renderer: creation, size and full-screen switches, focus, the desktop size.
#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace
{
SDL_Window *window = nullptr;
SDL_Renderer *renderer = nullptr;
bool focused = false;
bool minimised = false;

SDL_Renderer *make_renderer(SDL_Window *win)
{
    // No vsync: the frame driver paces presents itself and must never block in one.
    SDL_Renderer *made = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
    if (!made)
        made = SDL_CreateRenderer(win, -1, 0);
    if (made) {
        SDL_SetRenderDrawColor(made, 0, 0, 0, 255);
        SDL_RenderClear(made);
        SDL_RenderPresent(made);
    }
    return made;
}
// The bounds of the display the window is on (the first display before there is a window); the
// values are left alone when the system cannot tell.
void desktop_area(int *x, int *y, int *width, int *height)
{
    int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
    SDL_Rect bounds{};
    if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0)
        return;
    *x = bounds.x;
    *y = bounds.y;
    *width = bounds.w;
    *height = bounds.h;
}
} // namespace

SDL_Window *plat_sdl_window()
{
    return window;
}

SDL_Renderer *plat_sdl_renderer()
{
    return renderer;
}

bool plat_renderer_recreate()
{
    if (!window)
        return false;
    plat_display_release();
    if (renderer)
        SDL_DestroyRenderer(renderer);
    renderer = make_renderer(window);
    return renderer != nullptr;
}

void plat_window_note_focus(bool on)
{
    focused = on;
}

void plat_window_note_minimised(bool on)
{
    minimised = on;
}

bool plat_window_create(const char *title, int width, int height, bool fullscreen)
{
    if (!plat_is_initialised()) {
        plat_set_error("platform not started");
        return false;
    }
    if (width <= 0 || height <= 0) {
        plat_set_error("bad window size");
        return false;
    }
    if (window) {
        SDL_SetWindowTitle(window, title ? title : "");
        return plat_window_set_mode(width, height, fullscreen);
    }
    Uint32 flags = SDL_WINDOW_SHOWN;
    int x = SDL_WINDOWPOS_CENTERED;
    int y = SDL_WINDOWPOS_CENTERED;
    if (fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        // Made at the desktop's size from the start: without a window manager to act on the full-screen
        // request, a smaller window would stay small while the renderer drew for the whole desktop.
        desktop_area(&x, &y, &width, &height);
    }
    window = SDL_CreateWindow(title ? title : "", x, y, width, height, flags);
    if (!window)
        return false;
    renderer = make_renderer(window);
    if (!renderer) {
        SDL_DestroyWindow(window);
        window = nullptr;
        return false;
    }
    // A new window counts as active until the system says otherwise (some drivers never send focus).
    focused = true;
    minimised = false;
    SDL_StartTextInput();
    return true;
}

void plat_window_destroy()
{
    plat_display_reset();
    if (renderer)
        SDL_DestroyRenderer(renderer);
    renderer = nullptr;
    if (window)
        SDL_DestroyWindow(window);
    window = nullptr;
    focused = false;
    minimised = false;
}

bool plat_window_exists()
{
    return window != nullptr;
}

bool plat_window_set_mode(int width, int height, bool fullscreen)
{
    if (!window || width <= 0 || height <= 0) {
        plat_set_error("no window or bad window size");
        return false;
    }
    if (fullscreen) {
        int x = 0;
        int y = 0;
        int w = width;
        int h = height;
        desktop_area(&x, &y, &w, &h);
        SDL_SetWindowPosition(window, x, y);
        SDL_SetWindowSize(window, w, h);
        return SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
    }
    if (SDL_SetWindowFullscreen(window, 0) != 0)
        return false;
    SDL_SetWindowSize(window, width, height);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    return true;
}

void plat_window_client_size(int *width, int *height)
{
    int w = 0;
    int h = 0;
    if (window)
        SDL_GetWindowSize(window, &w, &h);
    if (width)
        *width = w;
    if (height)
        *height = h;
}

bool plat_window_is_active()
{
    return window && focused && !minimised;
}

void plat_desktop_size(int *width, int *height, int *bits_per_pixel)
{
    SDL_DisplayMode mode{};
    int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
    if (display < 0)
        display = 0;
    if (!plat_is_initialised() || SDL_GetDesktopDisplayMode(display, &mode) != 0) {
        mode.w = 0;
        mode.h = 0;
        mode.format = SDL_PIXELFORMAT_UNKNOWN;
    }
    if (width)
        *width = mode.w;
    if (height)
        *height = mode.h;
    if (bits_per_pixel)
        *bits_per_pixel = static_cast<int>(SDL_BITSPERPIXEL(mode.format));
}

void plat_window_minimise()
{
    if (window)
        SDL_MinimizeWindow(window);
}

bool plat_open_web_address(const char *address)
{
    return address && SDL_OpenURL(address) == 0;
}
