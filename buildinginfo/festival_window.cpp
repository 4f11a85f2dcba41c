// The festival window (screen 82): the festival dialog drawn over the building information window, opened
// from the festival square's page. Its controls share the festival dialog's callbacks.
#include "buildinginfo/building_info.h"
#include "gfx/font.h"
#include "gfx/layout_overrides.h"
#include "gfx/panels.h"
#include "records/city_record.h"
#include "screens/advisor_religion.h"
#include "shell/screen_dispatch.h"

#include <algorithm>

namespace
{

// The window's pictures of the gods are of their own sprite group; the rest is laid out in screen
// coordinates, the layout overrides keyed by the building information window's origin.
constexpr int32_t FESTIVAL_WINDOW_PICTURE_GROUP = 20;

} // namespace

SpriteButton festival_window_sprite_buttons[4] = {
    festival_sprite_button(0, 1),
    festival_sprite_button(1, 1),
    festival_sprite_button(2, 1),
    festival_sprite_button(3, 1),
};

GenericButton festival_window_buttons[8] = {
    festival_generic_button(0, 1), festival_generic_button(1, 1), festival_generic_button(2, 1),
    festival_generic_button(3, 1), festival_generic_button(4, 1), festival_generic_button(5, 1),
    festival_generic_button(6, 1), festival_generic_button(7, 1),
};

void festival_window_draw_background()
{
    const int32_t ox = building_info.x;
    const int32_t oy = building_info.y;
    festival_chosen_god_settle();
    const CityRecord &c = city_current();
    panel_draw(78, 78, 34, 20);
    festival_god_pictures_draw(100, 126, FESTIVAL_WINDOW_PICTURE_GROUP, ox, oy);
    layout_text_draw_centered(ENTERTAINMENT_TEXT_GROUP, 25 + c.festival_chosen_god, 78, 90, 544,
                              font_id(FONT_GROUP_LINK), 0, ox, oy);
    layout_text_draw(ENTERTAINMENT_TEXT_GROUP, 30 + std::clamp(c.festival_chosen_size, 0, 3), 210, 352,
                     font_id(FONT_GROUP_SMALL), 0, ox, oy);
}

void festival_window_draw()
{
    festival_sizes_draw(132, 246, hovered_button_index, FONT_GROUP_SMALL, true, building_info.x,
                        building_info.y);
}
