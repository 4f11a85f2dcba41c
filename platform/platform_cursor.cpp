// Mouse cursors: pictures registered by the program under its own ids, and the system's built-in ones.
#include "platform/platform.h"
#include "platform/platform_internal.h"

#include <iterator>

namespace
{
// Maps program cursor ids to SDL cursors and tells SDL which one to show. Defining an id converts
// 16-bit pixels into a colour cursor, and if that id is current the new picture is applied through
// the same path as an ordinary set. Setting an id records it even before the platform is
// initialised, but SDL is called only afterwards. Slots and built-in entries own their cursors
// until redefinition or release.
struct CursorSlot {
    bool defined;
    SDL_Cursor *cursor; // null when the system cannot show colour cursors (the id stays defined)
};
CursorSlot cursors[PLAT_CURSOR_COUNT];

// clang-format off
constexpr SDL_SystemCursor builtin_cursors[] = {
    SDL_SYSTEM_CURSOR_ARROW,     // PLAT_CURSOR_ARROW
    SDL_SYSTEM_CURSOR_WAIT,      // PLAT_CURSOR_WAIT
    SDL_SYSTEM_CURSOR_HAND,      // PLAT_CURSOR_HAND
    SDL_SYSTEM_CURSOR_CROSSHAIR, // PLAT_CURSOR_CROSS
};
// clang-format on
constexpr int32_t BUILTIN_COUNT = static_cast<int32_t>(std::size(builtin_cursors));
static_assert(BUILTIN_COUNT == PLAT_CURSOR_CROSS + 1, "a built-in cursor id without its system cursor");
SDL_Cursor *builtin[BUILTIN_COUNT];

int32_t current = PLAT_CURSOR_ARROW;
// Borrowed, never freed through this pointer. It lets a repeated set skip SDL_SetCursor, so it
// must be cleared when the cursor it names is replaced or freed.
SDL_Cursor *shown = nullptr;

constexpr int MAX_CURSOR_SIZE = 256;

// 5- and 6-bit fields widened to 8 bits with the top bits repeated, so full scale stays full scale.
uint32_t argb_of(uint16_t pixel, int32_t format)
{
    uint32_t r, g, b;
    if (format == PLAT_PIXEL_555) {
        r = (pixel >> 10) & 0x1Fu;
        g = (pixel >> 5) & 0x1Fu;
        b = pixel & 0x1Fu;
        // Five-bit green 16 becomes 128 | 4 = 132, and 31 becomes 248 | 7 = 255.
        g = (g << 3) | (g >> 2);
    } else {
        r = (pixel >> 11) & 0x1Fu;
        g = (pixel >> 5) & 0x3Fu;
        b = pixel & 0x1Fu;
        // Six-bit green needs two repeated bits: 32 becomes 128 | 2 = 130, and 63 becomes 255.
        g = (g << 2) | (g >> 4);
    }
    r = (r << 3) | (r >> 2);
    b = (b << 3) | (b >> 2);
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}
} // namespace

void plat_cursors_release()
{
    // Freeing the cursor on show puts the system's default back first.
    for (CursorSlot &slot : cursors) {
        if (slot.cursor)
            SDL_FreeCursor(slot.cursor);
        slot = CursorSlot{false, nullptr};
    }
    for (SDL_Cursor *&c : builtin) {
        if (c)
            SDL_FreeCursor(c);
        c = nullptr;
    }
    current = PLAT_CURSOR_ARROW;
    shown = nullptr;
}

bool plat_cursor_define(int32_t id, const uint16_t *pixels, int width, int height, int hot_x, int hot_y)
{
    if (id < 0 || id >= PLAT_CURSOR_COUNT || !pixels || width <= 0 || height <= 0 ||
        width > MAX_CURSOR_SIZE || height > MAX_CURSOR_SIZE || hot_x < 0 || hot_x >= width || hot_y < 0 ||
        hot_y >= height) {
        plat_set_error("bad cursor definition");
        return false;
    }
    SDL_Cursor *made = nullptr;
    // Before initialisation no picture is built and the pixels are not kept: the id becomes
    // defined with a null cursor.
    if (plat_is_initialised()) {
        SDL_Surface *surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface) {
            int32_t format = plat_pixel_format();
            for (int y = 0; y < height; y++) {
                // Surface rows are stepped by pitch, in bytes, since SDL may pad them; the source
                // rows are packed at width pixels each.
                auto *row = reinterpret_cast<uint32_t *>(static_cast<uint8_t *>(surface->pixels) +
                                                         y * surface->pitch);
                for (int x = 0; x < width; x++) {
                    uint16_t p = pixels[y * width + x];
                    // Pixel value 0 is the transparent key. Any other value is opaque, so blue 1
                    // alone gives 0xFF000008.
                    row[x] = p == 0 ? 0u : argb_of(p, format);
                }
            }
            made = SDL_CreateColorCursor(surface, hot_x, hot_y);
            SDL_FreeSurface(surface);
        }
    }
    CursorSlot &slot = cursors[id];
    SDL_Cursor *old = slot.cursor;
    // The slot must hold the new cursor before plat_cursor_set reads it below, and the old one is
    // freed last, once SDL has been moved off it.
    slot = CursorSlot{true, made};
    if (id == current) {
        shown = nullptr; // show the new picture at once
        plat_cursor_set(id);
    }
    if (old)
        SDL_FreeCursor(old);
    return true;
}

void plat_cursor_set(int32_t id)
{
    // The low ids work without a definition; once defined, the program's picture takes precedence
    // over the system's.
    bool known = id >= 0 && id < PLAT_CURSOR_COUNT && (cursors[id].defined || id < BUILTIN_COUNT);
    if (!known)
        id = PLAT_CURSOR_ARROW;
    current = id;
    if (!plat_is_initialised())
        return;
    SDL_Cursor *want = nullptr;
    if (cursors[id].defined) {
        want = cursors[id].cursor;
    } else {
        // System cursors are created on first use and kept until release; a failed creation is
        // tried again next time.
        if (!builtin[id])
            builtin[id] = SDL_CreateSystemCursor(builtin_cursors[id]);
        want = builtin[id];
    }
    // Reached when a defined id has no picture or the system cursor could not be made.
    if (!want)
        want = SDL_GetDefaultCursor();
    if (want && want != shown) {
        SDL_SetCursor(want);
        shown = want;
    }
}

int32_t plat_cursor_current()
{
    return current;
}

void plat_cursor_show(bool show)
{
    // Before initialisation the request is dropped, not remembered.
    if (plat_is_initialised())
        SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}
