// The empire editor's notice (screen 71): a refused edit explained in a box over the map, left with a
// right click.
#include "gfx/font.h"
#include "gfx/panels.h"
#include "gfx/text_draw.h"
#include "scenario/empire_objects.h"
#include "shell/display_state.h"
#include "shell/screen_dispatch.h"

namespace
{

constexpr int32_t NOTICE_SCREEN = 71;
constexpr int32_t CAPTION_GROUP = 19;
constexpr int32_t WIDTH_TILES = 24; // 16-pixel panel tiles
constexpr int32_t HEIGHT_TILES = 6;
constexpr int32_t MAP_PANEL_BAND = 130; // the empire map's panel under the map

} // namespace

int32_t editor_notice_caption;

void editor_notice_show(int32_t caption)
{
    editor_notice_caption = caption;
    // The notice screen has no drawing passes: the box drawn now stays on the back buffer until the
    // right click that returns to the editor redraws it.
    const int32_t x = (display_state.width - WIDTH_TILES * 16) / 2;
    const int32_t y = (display_state.height - MAP_PANEL_BAND - HEIGHT_TILES * 16) / 2;
    panel_draw(x, y, WIDTH_TILES, HEIGHT_TILES);
    text_draw_group_wrapped(CAPTION_GROUP, caption, x + 16, y + 24, WIDTH_TILES * 16 - 32,
                            font_id(FONT_GROUP_BODY), 0);
    screen_change(NOTICE_SCREEN);
}
