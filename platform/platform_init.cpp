// Start-up and shutdown of the system layer, and the audio device.
#include "platform/platform.h"
#include "platform/platform_internal.h"

#include <SDL_mixer.h>

namespace
{
bool initialised = false;
bool audio_open = false;

// The sound engine mixes at this rate: 16-bit stereo, 1024-frame buffers (about 23 ms).
constexpr int AUDIO_RATE = 22050;
constexpr int AUDIO_CHANNELS = 2;
constexpr int AUDIO_CHUNK_FRAMES = 1024;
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

bool plat_audio_open()
{
    if (audio_open)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    if (Mix_OpenAudio(AUDIO_RATE, AUDIO_S16SYS, AUDIO_CHANNELS, AUDIO_CHUNK_FRAMES) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    audio_open = true;
    return true;
}

void plat_audio_close()
{
    if (!audio_open)
        return;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audio_open = false;
}

bool plat_audio_is_open()
{
    return audio_open;
}
