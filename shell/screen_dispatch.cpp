// The screen state the passes and the screens share, and the way to the program's background pass.
#include "shell/screen_dispatch.h"

#include "shell/hooks.h"

uint8_t current_screen_id;
uint8_t screen_redraw_request;
int32_t hovered_button_index;
int32_t hovered_button_index_2;
int32_t hovered_button_index_3;
int32_t sprite_button_hover_id;
int32_t image_button_hover_id;
int32_t menu_title_hover_index;
int32_t button_mouse_x;
int32_t button_mouse_y;
uint8_t sprite_buttons_redraw_all;

void screen_change(int32_t screen_id)
{
    current_screen_id = static_cast<uint8_t>(screen_id);
    screen_redraw_request = 1;
}

void screen_draw_background(int32_t force)
{
    if (shell_hooks.screen_draw_background)
        shell_hooks.screen_draw_background(force);
}
