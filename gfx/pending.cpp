// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "gfx/anim_counters.h"
#include "gfx/button_params.h"
#include "gfx/message_box.h"
#include "gfx/ui_buttons.h"
#include "platform/platform.h"
#include "sim/pending_trace.h"

void anim_counters_tick()
{
    pending_trace("anim_counters_tick");
}

MenuBarEntry menu_bar_game[MENU_BAR_ENTRIES];
MenuBarEntry menu_bar_editor[MENU_BAR_ENTRIES];
GenericButton message_box_buttons[MESSAGE_BOX_MAX_BUTTONS];
int32_t message_box_button_count;

int32_t generic_button_at(int32_t x, int32_t y, GenericButton *, int32_t count)
{
    return pending_call("generic_button_at", x, y, count);
}

int32_t generic_buttons_handle_mouse(int32_t x, int32_t y, GenericButton *, int32_t count)
{
    return pending_call("generic_buttons_handle_mouse", x, y, count);
}

int32_t layout_buttons_apply(int32_t x, int32_t y, GenericButton *, int32_t count, int32_t)
{
    return pending_call("layout_buttons_apply", x, y, count);
}

void sprite_buttons_draw(int32_t x, int32_t y, SpriteButton *, int32_t count)
{
    pending_call("sprite_buttons_draw", x, y, count);
}

int32_t sprite_buttons_handle_mouse(int32_t x, int32_t y, SpriteButton *, int32_t count)
{
    return pending_call("sprite_buttons_handle_mouse", x, y, count);
}

void sprite_buttons_hover_index(int32_t x, int32_t y, SpriteButton *, int32_t count, int32_t)
{
    pending_call("sprite_buttons_hover_index", x, y, count);
}

void image_buttons_draw(int32_t x, int32_t y, ImageButton *, int32_t count)
{
    pending_call("image_buttons_draw", x, y, count);
}

int32_t image_buttons_handle_mouse(int32_t x, int32_t y, ImageButton *, int32_t count)
{
    return pending_call("image_buttons_handle_mouse", x, y, count);
}

void image_buttons_hover_index(int32_t x, int32_t y, ImageButton *, int32_t count, int32_t)
{
    pending_call("image_buttons_hover_index", x, y, count);
}

int32_t menu_bar_title_at(MenuBarEntry *, int32_t count)
{
    return pending_call("menu_bar_title_at", count);
}

int32_t menu_open_on_click(MenuBarEntry *, int32_t count)
{
    return pending_call("menu_open_on_click", count);
}

int32_t menu_bar_handle_mouse(MenuBarEntry *, int32_t count)
{
    return pending_call("menu_bar_handle_mouse", count);
}

void menu_dropdown_draw()
{
    pending_trace("menu_dropdown_draw");
}

void menu_close()
{
    pending_trace("menu_close");
}

int32_t rotate_control_handle_mouse()
{
    return pending_call("rotate_control_handle_mouse");
}

void confirm_popup_draw_background()
{
    pending_trace("confirm_popup_draw_background");
}

void confirm_popup_draw_buttons()
{
    pending_trace("confirm_popup_draw_buttons");
}

void confirm_popup_handle_mouse()
{
    pending_trace("confirm_popup_handle_mouse");
}

int32_t button_param1;
int32_t button_param2;

int32_t message_box_run(const char *title, const char *text, int32_t)
{
    return plat_message_box_yes_no(title, text) == PLAT_ANSWER_YES ? MESSAGE_BOX_ANSWER_YES : 7;
}
