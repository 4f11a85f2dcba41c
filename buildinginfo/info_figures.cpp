// The walkers listed around the clicked tile: their portraits cut from small views of the city, the row of
// cells, the selected walker's details and the next-phrase button.

#include "app/screen_dispatch.h"
#include "audio/speech.h"
#include "buildinginfo/building_info.h"
#include "buildinginfo/info_draw.h"
#include "buildinginfo/info_pages.h"
#include "cityview/camera.h"
#include "cityview/city_frame.h"
#include "cityview/city_view.h"
#include "cityview/figure_draw.h"
#include "cityview/view_geometry.h"
#include "gfx/draw_state.h"
#include "gfx/font.h"
#include "gfx/image_draw.h"
#include "gfx/sprite_archive.h"
#include "records/building.h"
#include "records/figure.h"
#include "records/formation.h"
#include "records/map_grid.h"
#include "records/settings_record.h"
#include "scenario/campaign_screens.h"
#include "screens/city_chrome.h"

#include <algorithm>
#include <cstring>

namespace
{

constexpr int32_t PORTRAIT_SIZE = 48;

// Seven portraits of 48 x 48 pixels, row after row.
uint16_t portraits[BUILDING_INFO_FIGURES][PORTRAIT_SIZE * PORTRAIT_SIZE];

GenericButton figure_cells[BUILDING_INFO_FIGURES];
GenericButton next_phrase_button[1] = {
    {0, 0, 150, 25, figure_next_phrase, button_none, GENERIC_PRESS_EITHER, 0, 0}};

void figure_cell_select()
{
    building_info.selected_figure = std::clamp(button_param1, 0, BUILDING_INFO_FIGURES - 1);
    figure_speech_play_selected();
    screen_redraw_request = 1;
}

struct CellsInit {
    CellsInit()
    {
        for (int32_t i = 0; i < BUILDING_INFO_FIGURES; i++)
            figure_cells[i] = {static_cast<int16_t>(26 + 60 * i),
                               46,
                               static_cast<int16_t>(76 + 60 * i),
                               96,
                               figure_cell_select,
                               button_none,
                               GENERIC_PRESS_EITHER,
                               i,
                               0};
    }
} cells_init;

} // namespace

void figure_portrait_copy_from_screen(int32_t slot, int32_t x, int32_t y)
{
    if (slot < 0 || slot >= BUILDING_INFO_FIGURES)
        return;
    const DrawState &d = draw_state;
    std::memset(portraits[slot], 0, sizeof portraits[slot]);
    if (!d.buffer || d.buffer_width < PORTRAIT_SIZE || d.buffer_height < PORTRAIT_SIZE)
        return;
    x = std::clamp(x, 0, d.buffer_width - PORTRAIT_SIZE);
    y = std::clamp(y, 0, d.buffer_height - PORTRAIT_SIZE);
    for (int32_t row = 0; row < PORTRAIT_SIZE; row++)
        std::memcpy(&portraits[slot][row * PORTRAIT_SIZE], &d.buffer[(y + row) * d.buffer_width + x],
                    PORTRAIT_SIZE * sizeof(uint16_t));
}

const uint16_t *figure_portrait_pixels(int32_t slot)
{
    return slot >= 0 && slot < BUILDING_INFO_FIGURES ? portraits[slot] : nullptr;
}

namespace
{

void portrait_copy_to_screen(int32_t slot, int32_t x, int32_t y)
{
    const DrawState &d = draw_state;
    if (!d.buffer)
        return;
    for (int32_t row = 0; row < PORTRAIT_SIZE; row++) {
        const int32_t sy = y + row;
        if (sy < 0 || sy >= d.buffer_height)
            continue;
        for (int32_t col = 0; col < PORTRAIT_SIZE; col++) {
            const int32_t sx = x + col;
            if (sx >= 0 && sx < d.buffer_width)
                d.buffer[sy * d.buffer_width + sx] = portraits[slot][row * PORTRAIT_SIZE + col];
        }
    }
}

void portrait_capture(int32_t figure_id)
{
    const Figure *f = figure_get(figure_id);
    const int32_t saved_x = map_view_record.camera_x;
    const int32_t saved_y = map_view_record.camera_y;
    if (city_view_find_grid_offset(f->grid_offset)) {
        map_view_record.camera_x = search_result_tile.x - 2;
        map_view_record.camera_y = search_result_tile.y - 6;
    }
    camera_clamp();
    city_view_layout_small();
    city_view_figure_sprite_position = {0, 0, 0};
    city_view_draw_at(map_view_record.camera_x, map_view_record.camera_y, map_view_record.map_first_tile,
                      figure_id);
    map_view_record.camera_x = saved_x;
    map_view_record.camera_y = saved_y;
    if (side_panel_collapsed)
        city_view_layout_panel_collapsed();
    else
        city_view_layout_panel_expanded();
}

int32_t group_image(int32_t group, int32_t offset)
{
    return sprite_group_first_image(group) + offset;
}

int32_t figure_portrait_image(const Figure &f)
{
    if (f.type == 27 || (f.type == 91 && f.cart_kind == 27)) {
        const Building &temple = building_get(f.home_building);
        static const int32_t god_offsets[5] = {-1, 3, 2, 4, 1};
        int32_t god = -1;
        if (temple.type >= 60 && temple.type <= 69)
            god = (temple.type - 60) % 5;
        else if (temple.type >= 140 && temple.type <= 144)
            god = temple.type - 140;
        if (god >= 1 && god <= 4)
            return group_image(26, god_offsets[god]);
        return group_image(24, 27);
    }
    if (f.type == 30)
        return group_image(24, 29);
    if (f.type == 91)
        return group_image(24, f.cart_kind);
    return group_image(24, f.type);
}

void details_draw(const Figure &f)
{
    BuildingInfoContext &c = building_info;
    c.help_message = 42;
    const int32_t x = c.x;
    const int32_t y = c.y;
    info_frame(x + 24, y + 102, 16 * (c.width_tiles - 3), 122, 0);
    const int32_t raw = f.type;
    const int32_t t = raw == 91 ? f.cart_kind : raw;
    const int32_t phrase_group = figure_phrase_group(static_cast<int32_t>(&f - figure_array));
    auto phrase = [&](int32_t py) {
        if (phrase_group != -1 && f.phrase_number >= 0)
            info_text_wrapped(phrase_group, f.phrase_number, x + 90, py, 16 * (c.width_tiles - 9),
                              FONT_GROUP_BODY);
    };
    const int32_t picture = figure_portrait_image(f);
    if ((t >= 43 && t <= 53) || t == 99) {
        const Formation *m = formation_get(f.formation);
        info_text(37, 10 + (m ? m->index_in_kind : 0), x + 28, y + 149, FONT_GROUP_BODY);
    } else if (raw == 92 || raw == 93 || raw == 100 || raw == 101) {
        info_text(64, raw, x + 28, y + 108, FONT_GROUP_TITLE);
    } else if (raw == 25 || (raw >= 67 && raw <= 70)) {
        image_draw(picture, x + 28, y + 112);
        info_text(64, t, x + 92, y + 139, FONT_GROUP_BODY);
    } else if (t == 4 || t == 9 || t == 38) {
        image_draw(picture, x + 28, y + 112);
        const Building &home = building_get(f.home_building);
        info_text(41, home.type, x + 92, y + 139, FONT_GROUP_BODY);
        info_text(64, 4, info_text_end_x(), y + 139, FONT_GROUP_BODY);
        if (f.resource && f.load_amount && !(t == 38 && f.action_state == 8))
            info_icon(f.resource, x + 92, y + 150);
        phrase(y + 170);
    } else {
        if (raw != 86)
            image_draw(picture, x + 28, y + 112);
        info_text(64, raw == 85 && f.leader_figure ? 96 : t, x + 92, y + 139, FONT_GROUP_BODY);
        phrase(y + 160);
    }
}

} // namespace

void figure_portraits_prepare()
{
    const BuildingInfoContext &c = building_info;
    if (c.figure_count <= 0)
        return;
    const int32_t top_id = sprite_group_first_image(389) + 8;
    int32_t lowest_y = 0;
    if (top_id < sprite_image_count) {
        int32_t w = 0;
        image_get_size(top_id, &w, &lowest_y);
    }
    for (int32_t i = 0; i < c.figure_count && i < BUILDING_INFO_FIGURES; i++) {
        portrait_capture(c.figure_ids[i]);
        const FigureSpritePosition &p = city_view_figure_sprite_position;
        figure_portrait_copy_from_screen(i, std::max(0, p.x), std::max(lowest_y, p.y));
    }
    city_view_draw();
}

void figure_list_draw()
{
    BuildingInfoContext &c = building_info;
    info_inset(c.x + 16, c.y + 40, c.width_tiles - 2, 12);
    if (c.figure_count > 0) {
        for (int32_t i = 0; i < c.figure_count && i < BUILDING_INFO_FIGURES; i++) {
            info_frame(c.x + 25 + 60 * i, c.y + 45, 52, 52, i == c.selected_figure);
            portrait_copy_to_screen(i, c.x + 27 + 60 * i, c.y + 47);
        }
        const int32_t id = building_info_selected_figure();
        if (id > 0)
            details_draw(*figure_get(id));
    } else {
        info_text_centered(70, 0, c.x, c.y + 120, 16 * c.width_tiles, FONT_GROUP_BODY);
    }
    c.figure_list_shown = 1;
}

void figure_next_phrase_draw()
{
    const BuildingInfoContext &c = building_info;
    const int32_t id = building_info_selected_figure();
    if (id <= 0)
        return;
    static const uint8_t talkers[] = {5,  7,  10, 15, 16, 17, 18, 27, 29, 30,
                                      31, 32, 34, 35, 39, 40, 87, 88, 89};
    const int32_t type = figure_get(id)->type;
    if (std::find(std::begin(talkers), std::end(talkers), type) == std::end(talkers))
        return;
    bool other = false;
    for (int32_t j = 0; j < SPEECH_CONCERNS; j++)
        if (j != building_info_speech_category && speech_relevance[j] >= 2)
            other = true;
    if (!other)
        return;
    info_frame(c.x + 285, c.y + 195, 150, 25, hovered_button_index_2 == 1);
    info_text_centered(18, 7, c.x + 285, c.y + 200, 150, FONT_GROUP_BODY);
}

bool figure_list_input()
{
    const BuildingInfoContext &c = building_info;
    const int32_t count = std::clamp(c.figure_count, 0, BUILDING_INFO_FIGURES);
    hovered_button_index = generic_button_at(c.x, c.y, figure_cells, count);
    if (generic_buttons_handle_mouse(c.x, c.y, figure_cells, count))
        return true;
    if (count == 0)
        return false;
    hovered_button_index_2 = generic_button_at(c.x + 285, c.y + 195, next_phrase_button, 1);
    return generic_buttons_handle_mouse(c.x + 285, c.y + 195, next_phrase_button, 1) != 0;
}
