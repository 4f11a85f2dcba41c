// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "app/display.h"
#include "screens/city_hotkeys.h"
#include "screens/display_options.h"
#include "screens/loading_picture.h"
#include "screens/numeric_entry.h"
#include "screens/screen_lists.h"
#include "screens/side_panel.h"
#include "screens/tooltip.h"

int32_t advisor_current;
int32_t tooltip_screen_id;

void city_alt_key_command(int32_t, int32_t) {}
void advisor_key(int32_t) {}
void legion_select_next_key() {}
void display_mode_confirm_open() {}
void numeric_entry_digit() {}
void numeric_entry_ok() {}
void numeric_entry_cancel() {}
bool screen_has_key_list(int32_t)
{
    return false;
}
void screen_list_page(int32_t, int32_t) {}
void screen_list_step(int32_t, int32_t) {}
void side_panel_set_position() {}
void loading_picture_draw(int32_t n)
{
    if (n == 0)
        backbuffer_clear();
}

#include "screens/continue_menu.h"
#include "screens/side_panel.h"
#include "sim/pending_trace.h"

void side_panel_minimap_request_redraw()
{
    pending_trace("side_panel_minimap_request_redraw");
}

void continue_menu_open()
{
    pending_trace("continue_menu_open");
}
