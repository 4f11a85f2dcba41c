// Start-up and shutdown of the system layer.
#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace
{
bool initialised = false;
} // namespace

bool plat_is_initialised()
{
    return initialised;
}

void plat_set_error(const char *text)
{
    SDL_SetError("%s", text);
}

const char *plat_last_error()
{
    const char *text = SDL_GetError();
    return text ? text : "";
}

bool plat_init()
{
    if (initialised)
        return true;
    // Closing the window is a message of its own. SIGINT and SIGTERM are the program's own
    // (plat_close_signals_install), so SDL keeps its hands off them.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A stretched present copies pixels the way a blit does: nearest neighbour.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // A window drawn by the processor writes into the window's own memory, sent to the screen as it is,
    // with no graphics library behind it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
        return false;
    initialised = true;
    plat_events_reset();
    SDL_StartTextInput();
    return true;
}

void plat_shutdown()
{
    if (!initialised)
        return;
    plat_audio_close();
    plat_window_destroy();
    plat_cursors_release();
    plat_events_reset();
    SDL_StopTextInput();
    SDL_Quit();
    initialised = false;
}
