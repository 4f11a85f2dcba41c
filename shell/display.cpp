// The game's size by resolution mode, the back buffer cleared, and the way to the program's display.
#include "shell/display.h"

#include "records/settings_record.h"
#include "shell/hooks.h"

#include <cstring>

// Turns a resolution mode into the sizes held in display_state, and passes presents, surface work
// and restarts on through shell_hooks. The size functions write only numbers: the pixels pointer
// stays as it was.
int32_t display_restarting;

void resolution_mode_size(int32_t mode, int32_t *width, int32_t *height)
{
    switch (mode) {
    case 2:
        *width = 800;
        *height = 600;
        break;
    case 3:
        *width = 1024;
        *height = 768;
        break;
    default:
        *width = 640;
        *height = 480;
        break;
    }
}

void resolution_mode_apply(int32_t mode)
{
    // Any other mode leaves the current size alone, without the 640 x 480 fallback.
    if (mode >= 1 && mode <= 3)
        resolution_mode_size(mode, &display_state.width, &display_state.height);
}

void display_resolution_switch(int32_t mode)
{
    // Corrected before it is stored, so the settings never receive a mode outside 1 to 3 here.
    if (mode < 1 || mode > 3)
        mode = 1;
    settings_record.resolution_mode = mode;
    DisplayState &d = display_state;
    resolution_mode_size(mode, &d.width, &d.height);
    // Mode 3 gives the origin 192, 144; mode 1 gives 0, 0.
    d.dialog_x = (d.width - 640) / 2;
    d.dialog_y = (d.height - 480) / 2;
    // Two bytes a pixel: mode 2 gives a pitch of 1600 and a buffer of 960000 bytes.
    d.pitch = d.width * 2;
    d.backbuffer_size = d.width * 2 * d.height;
    d.clip = DisplayRect{0, 0, d.width, d.height};
}

void backbuffer_clear()
{
    // The pointer is null while the display is stopped.
    if (display_state.pixels)
        std::memset(display_state.pixels, 0,
                    static_cast<size_t>(display_state.width) * display_state.height * 2);
}

void display_layout_refresh()
{
    if (shell_hooks.display_layout_refresh)
        shell_hooks.display_layout_refresh();
}

void ddraw_end(int release_object)
{
    if (shell_hooks.ddraw_end)
        shell_hooks.ddraw_end(release_object);
}

int ddraw_restart()
{
    return shell_hooks.ddraw_restart ? shell_hooks.ddraw_restart() : 0;
}

int display_clear_surfaces()
{
    return shell_hooks.display_clear_surfaces ? shell_hooks.display_clear_surfaces() : 0;
}

void display_present(int force)
{
    if (shell_hooks.display_present)
        shell_hooks.display_present(force);
}
