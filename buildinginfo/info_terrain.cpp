// Terrain pages: the park, walls, canal and plaza have pages of their own, rubble shows the ruin page,
// every other ground names itself and lists the walkers standing there.

#include "audio/speech.h"
#include "buildinginfo/building_info.h"
#include "buildinginfo/info_draw.h"
#include "buildinginfo/info_pages.h"
#include "gfx/font.h"
#include "records/figure.h"

namespace
{

void description(int32_t group, int32_t n, int32_t x, int32_t y)
{
    info_text_wrapped(group, n, x, y, 16 * (building_info.width_tiles - 4), FONT_GROUP_SMALL);
}

int32_t bottom(int32_t dy)
{
    return building_info.y + 16 * building_info.height_tiles + dy;
}

// The park, wall and canal pages: panel, title, one description.
void plain_page(int32_t help, int32_t group, int32_t n, int32_t y)
{
    building_info_page_begin(help);
    info_title(group, 0, 10);
    description(group, n, building_info.x + 32, y);
}

void plaza_page_draw()
{
    building_info.help_message = 79;
    building_info.sound_pending = 0;
    figure_portraits_prepare();
    info_panel();
    info_title(137, 0, 10);
    figure_list_draw();
    description(137, 1, building_info.x + 32, bottom(-113));
}

void generic_page_draw()
{
    BuildingInfoContext &c = building_info;
    const int32_t subtype = c.terrain_subtype;
    if (c.sound_pending) {
        c.sound_pending = 0;
        if (c.figure_count > 0)
            figure_speech_play_selected();
    }
    figure_portraits_prepare();
    info_panel();
    if (c.figure_count == 0)
        info_title(70, 10 + subtype, 10);
    if (subtype != 6 && subtype != 13)
        description(70, 35 + subtype, c.x + 36, bottom(-113));
    figure_list_draw();
    // The walker's topic: its details above give every walker the walkers' topic, animals and the other
    // types from 67 on have one of their own.
    const int32_t selected = building_info_selected_figure();
    if (c.figure_count > 0 && selected != 0)
        c.help_message = figure_get(selected)->type < 67 ? 42 : 330;
}

} // namespace

int32_t terrain_help_message(int32_t subtype)
{
    switch (subtype) {
    case 6:
        return 57;
    case 7:
        return 59;
    case 9:
    case 23:
    case 24:
        return 85;
    case 11:
        return 58;
    default:
        return 0;
    }
}

void terrain_page_draw()
{
    BuildingInfoContext &c = building_info;
    const int32_t subtype = c.terrain_subtype;
    c.help_message = terrain_help_message(subtype);
    switch (subtype) {
    case 12:
        plain_page(79, 79, 1, bottom(-158));
        return;
    case 13:
        if (c.figure_count == 0) {
            plaza_page_draw();
            return;
        }
        break;
    case 9:
        plain_page(85, 139, 1, bottom(-158));
        return;
    case 23:
        plain_page(85, 165, 1, bottom(-158));
        return;
    case 24:
        plain_page(85, 166, 1, bottom(-158));
        return;
    case 7:
        plain_page(59, 141, c.canal_water ? 1 : 2, c.y + 16 * (c.height_tiles - 8));
        return;
    case 8:
        rubble_page_draw(140);
        return;
    default:
        break;
    }
    generic_page_draw();
}
