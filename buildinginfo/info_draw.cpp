// Drawing helpers of the building information window's pages.

#include "buildinginfo/info_draw.h"

#include "buildinginfo/building_info.h"
#include "gfx/font.h"
#include "gfx/image_draw.h"
#include "gfx/layout_overrides.h"
#include "gfx/panels.h"
#include "gfx/sprite_archive.h"
#include "gfx/text_draw.h"

namespace
{

// End of the last text drawn: its start plus the advance the text drawing reported.
int32_t end_x;

// Runs a draw with the advance counter cleared and keeps where the text ended.
template <typename Draw> void tracked(int32_t x, Draw draw)
{
    // Cleared first so that the advance holds this text alone; otherwise the widths of earlier
    // texts would be counted in.
    text_x_advance = 0;
    draw();
    end_x = x + text_x_advance;
}

} // namespace

// Valid right after a tracked draw: info_text, the two number helpers and info_string. Centred and
// wrapped texts leave the old value.
int32_t info_text_end_x()
{
    return end_x;
}

// Replaces the stored end; the next tracked draw overwrites it.
void info_text_end_set(int32_t x)
{
    end_x = x;
}

// The window's corner goes along as the origin for the layout overrides, while x and y are already
// screen pixels.
void info_text(int32_t group, int32_t number, int32_t x, int32_t y, int32_t font_group)
{
    tracked(x, [&] {
        layout_text_draw(group, number, x, y, font_id(font_group), 0, building_info.x, building_info.y);
    });
}

// Centres within width pixels from x.
void info_text_centered(int32_t group, int32_t number, int32_t x, int32_t y, int32_t width,
                        int32_t font_group)
{
    layout_text_draw_centered(group, number, x, y, width, font_id(font_group), 0, building_info.x,
                              building_info.y);
}

void info_text_wrapped(int32_t group, int32_t number, int32_t x, int32_t y, int32_t width, int32_t font_group)
{
    layout_text_draw_wrapped(group, number, x, y, width, font_id(font_group), 0, building_info.x,
                             building_info.y);
}

void info_number(int32_t value, char prefix, const char *suffix, int32_t x, int32_t y, int32_t font_group)
{
    tracked(x, [&] {
        layout_number_draw(value, prefix, suffix, x, y, font_id(font_group), 0, building_info.x,
                           building_info.y);
    });
}

// Goes straight to the text drawing, without layout overrides, but still records its end.
void info_number_and_group(int32_t group, int32_t n, int32_t value, int32_t x, int32_t y, int32_t font_group)
{
    tracked(x, [&] { text_draw_number_and_group(group, n, value, x, y, font_id(font_group), 0); });
}

void info_string(const char *text, int32_t x, int32_t y, int32_t font_group)
{
    tracked(x, [&] { text_draw(text, x, y, font_id(font_group), 0); });
}

// Resource 0 and negative values, such as -1 for none, draw nothing.
void info_icon(int32_t resource, int32_t x, int32_t y)
{
    if (resource > 0)
        image_draw(sprite_group_first_image(RESOURCE_ICON_GROUP) + resource, x, y);
}

// lit is taken as a truth value, so callers pass a comparison directly.
void info_frame(int32_t x, int32_t y, int32_t width, int32_t height, int32_t lit)
{
    layout_button_frame_draw(x, y, width, height, lit, building_info.x, building_info.y);
}

void info_inset(int32_t x, int32_t y, int32_t width_tiles, int32_t height_tiles)
{
    inset_box_draw(x, y, width_tiles, height_tiles);
}

// Uses the window's stored place and size, so both must be set before a page draws.
void info_panel()
{
    panel_draw(building_info.x, building_info.y, building_info.width_tiles, building_info.height_tiles);
}

// Centres over the full width, 464 pixels at 29 tiles.
void info_title(int32_t group, int32_t number, int32_t dy)
{
    info_text_centered(group, number, building_info.x, building_info.y + dy, 16 * building_info.width_tiles,
                       FONT_GROUP_LINK);
}
