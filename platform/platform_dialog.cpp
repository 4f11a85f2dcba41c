// The yes/no message box, answered by a hook in tests and headless runs.
#include "platform/platform.h"
#include "platform/platform_internal.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
// Puts a question or a notice to the user through the first route available: the hook, then stderr
// on a headless driver, then an SDL box. If the box cannot be shown, the text falls back to
// stderr, and a question then counts as yes. The hook stays in force until replaced, and setting
// null restores the other routes.
PlatMessageBoxHook hook = nullptr;

int32_t answer_on_stderr(const char *title, const char *text, const char *why)
{
    std::fprintf(stderr, "%s: %s [%s, answered yes]\n", title, text, why);
    return PLAT_ANSWER_YES;
}

void notice_on_stderr(const char *title, const char *text)
{
    std::fprintf(stderr, "%s: %s\n", title, text);
}
} // namespace

bool plat_driver_is_headless()
{
    // SDL has no current driver before initialisation, so the environment variable stands in; when
    // it is unset, the result is false.
    const char *driver = plat_is_initialised() ? SDL_GetCurrentVideoDriver() : std::getenv("SDL_VIDEODRIVER");
    return driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
}

void plat_message_box_set_hook(PlatMessageBoxHook new_hook)
{
    hook = new_hook;
}

int32_t plat_message_box_yes_no(const char *title, const char *text)
{
    if (!title)
        title = "";
    if (!text)
        text = "";
    // Any hook result other than yes is turned into no, so callers see just two values.
    if (hook)
        return hook(title, text) == PLAT_ANSWER_YES ? PLAT_ANSWER_YES : PLAT_ANSWER_NO;
    if (plat_driver_is_headless())
        return answer_on_stderr(title, text, "no display");
    // clang-format off
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, PLAT_ANSWER_YES, "Yes"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, PLAT_ANSWER_NO, "No"},
    };
    // clang-format on
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = plat_sdl_window();
    box.title = title;
    box.message = text;
    box.numbuttons = 2;
    box.buttons = buttons;
    // The button ids are the answer values themselves, so the pressed id compares directly with
    // them.
    int pressed = -1;
    if (SDL_ShowMessageBox(&box, &pressed) != 0)
        return answer_on_stderr(title, text, "no message box");
    // Closing the box without a button counts as no.
    return pressed == PLAT_ANSWER_YES ? PLAT_ANSWER_YES : PLAT_ANSWER_NO;
}

void plat_message_box_notice(const char *title, const char *text)
{
    if (!title)
        title = "";
    if (!text)
        text = "";
    if (hook) {
        // A notice has no answer, so the hook's result is ignored.
        hook(title, text);
        return;
    }
    // The headless test comes first, so no box is attempted without a display.
    if (plat_driver_is_headless() ||
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, title, text, plat_sdl_window()) != 0)
        notice_on_stderr(title, text);
}
