// The three per-frame passes over the current screen.
#include "app/screen_dispatch.h"

#include "app/screen_table.h"
#include "gfx/buttons.h"
#include "gfx/text_input.h"
#include "screens/tooltip.h"
#include "shell/hooks.h"
#include "shell/screen_shell.h"

bool screen_holds_simulation(int32_t screen_id)
{
    if (screen_id < 0 || screen_id >= SCREEN_COUNT)
        return true;
    return screen_pause_table[screen_id] != 0;
}

namespace
{
void draw_background(int32_t force)
{
    if (force)
        screen_redraw_request = 1;
    else if (!screen_redraw_request)
        return;
    // A tooltip over another screen (the advisors) keeps that screen's picture behind it.
    int32_t id = tooltip_id != 0 ? tooltip_screen_id : current_screen_id;
    if (id >= 0 && id < SCREEN_BACKGROUND_COUNT && screen_table[id].background)
        screen_table[id].background();
    screen_redraw_request = 0;
}
} // namespace

void screen_dispatch_hooks_install()
{
    shell_hooks.screen_draw_background = draw_background;
}

void screen_draw_foreground()
{
    int32_t id = current_screen_id;
    if (id < SCREEN_COUNT && screen_table[id].foreground)
        screen_table[id].foreground();
    sprite_buttons_redraw_all = 0;
}

void screen_handle_input()
{
    text_input_select(0);
    sprite_button_hover_id = 0;
    image_button_hover_id = 0;
    menu_title_hover_index = 0;
    button_mouse_x = screen_mouse_x();
    button_mouse_y = screen_mouse_y();
    // The tooltip state of a frame is what this frame's hit tests find.
    tooltip_anchor = {button_mouse_x, button_mouse_y};
    sprite_button_tooltip_index = 0;
    image_button_tooltip_index = 0;
    int32_t id = current_screen_id;
    if (id < SCREEN_COUNT && screen_table[id].input)
        screen_table[id].input();
}
