// The map editor's side panel (tabs, tool buttons, status box) and its scenario menu with the picture
// arrows and the entries that open the settings dialogs.
#include "screens/editor_panel.h"

#include "cityview/city_view.h"
#include "gfx/button_params.h"
#include "gfx/buttons.h"
#include "gfx/font.h"
#include "gfx/image_draw.h"
#include "gfx/panels.h"
#include "gfx/primitives.h"
#include "gfx/sprite_archive.h"
#include "gfx/text_draw.h"
#include "gfx/text_input.h"
#include "gfx/text_lookup.h"
#include "map/build_menu.h"
#include "map/construction_state.h"
#include "map/groundwater.h"
#include "records/scenario_record.h"
#include "scenario/editor_screens.h"
#include "scenario/mission_start.h"
#include "scenario/scenario_events.h"
#include "scenario/trade_route_edit.h"
#include "screens/city_chrome.h"
#include "screens/dialogs.h"
#include "screens/editor_dialogs.h"
#include "shell/display_state.h"
#include "shell/screen_dispatch.h"

#include <cstdio>

// Draws the map editor's side panel and scenario menu and answers their buttons. The tables bind
// rectangles to callbacks; a callback writes shared state such as editor_submode,
// construction_type or scenario_record, or changes the screen, and the drawing functions read that
// state afresh on the next redraw. editor_start prepares mode, map and empire before the city
// screen opens. Button positions stand in the tables while frames and texts are placed by the
// drawing code, so a layout change has to touch both.
int32_t editor_submode;
int32_t editor_subtool;

namespace
{
constexpr int32_t PANEL_PICTURE_GROUP = 22;
constexpr int32_t PANEL_BUTTON_GROUP = 406;
constexpr int32_t STATUS_TEXT_GROUP = 44;
constexpr uint16_t STATUS_GOOD = 0x07E0;
constexpr uint16_t STATUS_BAD = 0xF800;
constexpr uint16_t TOOL_NAME_COLOUR = 0xFAC1;
constexpr uint16_t SUBTOOL_DIM_COLOUR = 0x4208;

// A point counts as set when neither coordinate is -1, so (0, 0) is a valid place and (-1, 20) is
// still missing.
bool point_set(ScenarioPoint p)
{
    return p.x != -1 && p.y != -1;
}

// Tools whose variant name shows in the bright colour.
bool subtool_bright(int32_t tool)
{
    switch (tool) {
    case 0:
    case 1:
    case 2:
    case 4:
    case 5:
    case 6:
    case 11:
    case 12:
    case 26:
        return true;
    default:
        return false;
    }
}

// One flag picks both the text and its colour, so the two cannot disagree; the text for the set
// state is passed before the one for the missing state.
void status_line(int32_t y, bool good, int32_t good_text, int32_t bad_text)
{
    const int32_t x0 = side_panel_x;
    text_draw_group(STATUS_TEXT_GROUP, good ? good_text : bad_text, x0 + 10, y, font_id(FONT_GROUP_SMALL),
                    good ? STATUS_GOOD : STATUS_BAD);
}

SpriteButton tool(int32_t x, int32_t y, int32_t offset, int32_t param, int16_t kind = SPRITE_RADIO,
                  ButtonCallback callback = editor_tool_button)
{
    return {static_cast<int16_t>(x),
            static_cast<int16_t>(y),
            39,
            26,
            kind,
            PANEL_BUTTON_GROUP,
            static_cast<int16_t>(offset),
            callback,
            button_none,
            1,
            0,
            0,
            0,
            param,
            0};
}

SpriteButton tab(int32_t x, int32_t offset, int32_t param)
{
    return {static_cast<int16_t>(x),
            123,
            71,
            23,
            SPRITE_MOMENTARY,
            PANEL_BUTTON_GROUP,
            static_cast<int16_t>(offset),
            editor_submode_choose,
            button_none,
            1,
            0,
            0,
            0,
            param,
            0};
}
} // namespace

void editor_start(int32_t size_class)
{
    editor_mode = 1;
    editor_submode = 0;
    construction_type = 0;
    editor_new_map(size_class);
    editor_new_map_empire_reset();
    // The screen changes last, so that the city screen opens with the new map and the reset empire
    // in place.
    screen_change(1);
}

void editor_submode_choose()
{
    editor_submode = button_param1;
    // A build type chosen under the previous tab must not stay active under the new one.
    construction_type = 0;
    screen_redraw_request = 1;
}

void editor_tool_button()
{
    screen_redraw_request = 1;
}

// clang-format off
SpriteButton editor_panel_buttons[15] = {
    tab(7, 45, 0),
    tab(84, 48, 1),
    tool(13, 267, 0, 0),
    tool(63, 267, 3, 1),
    tool(113, 267, 6, 2),
    tool(113, 303, 15, 5),
    tool(13, 339, 18, 6),
    tool(63, 339, 30, 10),
    tool(113, 339, 24, 8, SPRITE_MOMENTARY),
    tool(13, 375, 9, 3),
    tool(63, 375, 39, 13),
    tool(113, 375, 42, 14),
    tool(13, 411, 33, 17),
    tool(63, 411, 27, 20, SPRITE_RADIO, button_none),
    tool(113, 411, 27, 24),
};
// clang-format on

void editor_status_box_draw()
{
    const int32_t x0 = side_panel_x;
    const int32_t small = font_id(FONT_GROUP_SMALL);
    // The box is blacked out first, or the remains of a longer earlier text would show beside a
    // shorter one.
    fill_rect(x0 + 8, 175, 145, 111, 0);
    text_draw_group(49, editor_tool, x0 + 10, 177, small, TOOL_NAME_COLOUR);
    text_draw_group(48, editor_subtool, x0 + 10, 193, small,
                    subtool_bright(editor_tool) ? TOOL_NAME_COLOUR : SUBTOOL_DIM_COLOUR);
    const ScenarioRecord &s = scenario_record;
    // Without map events this row stays black, and the lines below keep their places.
    if (scenario_events_count_map_events() > 0)
        status_line(211, point_set(s.earthquake_point), 58, 57);
    status_line(225, point_set(s.entry_point), 60, 59);
    status_line(239, point_set(s.exit_point), 62, 61);
    int32_t invasion_points = 0;
    for (int32_t i = 0; i < 16; i++)
        invasion_points += s.invasion_points_x[i] != -1 && s.invasion_points_y[i] != -1;
    if (invasion_points == 0) {
        text_draw_group(STATUS_TEXT_GROUP, 63, x0 + 10, 253, small, STATUS_BAD);
    } else if (invasion_points == 1) {
        text_draw_group(STATUS_TEXT_GROUP, 64, x0 + 10, 253, small, STATUS_GOOD);
    } else {
        char count[12];
        std::snprintf(count, sizeof count, "%d", invasion_points);
        text_draw(count, x0 + 10, 253, small, STATUS_GOOD);
        // With three points the box reads 3 in digits, then text 65 two pixels after the width of
        // that number.
        text_draw_group(STATUS_TEXT_GROUP, 65, x0 + 10 + text_width(count, small) + 2, 253, small,
                        STATUS_GOOD);
    }
    status_line(267, point_set(s.river_entry_point), 67, 66);
}

void editor_panel_draw()
{
    const int32_t first = sprite_group_first_image(PANEL_PICTURE_GROUP);
    image_draw(first, side_panel_x, 24);
    if (display_state.width == 1024)
        image_draw(first + 2, side_panel_x, 480);
    else if (display_state.width == 800)
        image_draw(first + 1, side_panel_x, 480);
    editor_status_box_draw();
    // The panel picture has just covered the buttons, so the whole set has to be drawn again.
    sprite_buttons_redraw_all = 1;
    // The two tabs stand first in the table, so a count of 2 leaves the tools out in a nonzero
    // sub-mode. Keep the tabs in front when adding buttons.
    sprite_buttons_draw(side_panel_x, 24, editor_panel_buttons, editor_submode ? 2 : 15);
}

void editor_side_panel_background_draw()
{
    city_view_draw();
    editor_panel_draw();
    side_panel_minimap_draw(1);
}

// ---- scenario menu ----------------------------------------------------------------------------------

namespace
{
int32_t dx()
{
    return display_dialog_x();
}
int32_t dy()
{
    return display_dialog_y();
}

void scenario_settings_open()
{
    screen_change(37);
}
void scenario_climate_cycle()
{
    const int32_t next = scenario_record.climate + 1 >= 3 ? 0 : scenario_record.climate + 1;
    water_derived_dirty = 1;
    scenario_set_climate(next);
    screen_redraw_request = 1;
}
void scenario_enemy_choose()
{
    // The popup receives the address of the record's field and no callback, so the choice lands in
    // the record directly. Group 37 also names the nation in the menu.
    select_list_popup_open(20, 40, 8, 37, 0, nullptr, &scenario_record.enemy_nation, nullptr, 0, 2, 0,
                           nullptr, 0, 0);
}
void gods_open()
{
    screen_change(70);
}
void allowed_buildings_open()
{
    screen_change(27);
}
void goals_open()
{
    screen_change(28);
}
void scenario_flood_open()
{
    screen_change(25);
}
void scenario_events_open()
{
    screen_change(39);
}

// The menu rows by button: their frame row (40 pixels apart from y + 76).
constexpr int32_t menu_rows[8] = {0, 1, 3, 4, 5, 6, 7, 9};
} // namespace

// clang-format off
GenericButton scenario_menu_buttons[10] = {
    editor_button(200, 36, 450, 66, scenario_settings_open),
    editor_button(200, 76, 450, 106, scenario_climate_cycle),
    editor_button(200, 156, 450, 186, scenario_enemy_choose),
    editor_button(200, 196, 450, 226, gods_open),
    editor_button(200, 236, 450, 266, allowed_buildings_open),
    editor_button(200, 276, 450, 306, goals_open),
    editor_button(200, 316, 450, 346, scenario_flood_open),
    editor_button(200, 396, 450, 426, scenario_events_open),
};

// The left arrow passes 1 and the right one 0, the reverse of the empire editor's picture_step,
// where 0 goes back.
ImageButton scenario_picture_arrows[2] = {
    {8, 384, 19, 24, scenario_picture_step, 0, 0, IMAGE_BUTTON_REPEAT, 1, 0},
    {32, 384, 21, 24, scenario_picture_step, 0, 0, IMAGE_BUTTON_REPEAT, 0, 0},
};
// clang-format on

void editor_scenario_menu_draw()
{
    const int32_t x = dx();
    const int32_t y = dy();
    const int32_t body = font_id(FONT_GROUP_BODY);
    panel_draw(x, y + 28, 30, 28);
    // The name field: its text with the cursor where the field's editing left it.
    inset_box_draw(x + 104, y + 44, 18, 2);
    // Reset, name, cursor is the order to keep: no other text may be drawn between the reset and
    // the cursor.
    text_draw_counters_reset();
    text_draw(scenario_record.name, x + 112, y + 50, font_id(FONT_GROUP_SMALL), 0);
    text_input_cursor_draw(x + 112, y + 51, 0xFFFF);
    for (int32_t b = 0; b < 8; b++) {
        // Row b = 2 has frame row 3, so it lies at y + 76 + 120 = y + 196. Its button starts at
        // 156: each frame sits 12 right and 40 below the numbers in scenario_menu_buttons.
        const int32_t ry = y + 76 + 40 * menu_rows[b];
        button_border_draw(x + 212, ry, 250, 30, hovered_button_index == b + 1 ? 1 : 0);
        switch (b) {
        case 1:
            text_draw_group(44, 76, x + 30, ry + 8, body, 0);
            text_draw_group_centered(44, 77 + scenario_record.climate, x + 212, ry + 8, 250, body, 0);
            break;
        case 2:
            text_draw_group(44, 41, x + 30, ry + 8, body, 0);
            text_draw_group_centered(37, scenario_record.enemy_nation, x + 212, ry + 8, 250, body, 0);
            break;
        default: {
            // Rows 1 and 2 are handled by their own cases, so their zeros here are not read.
            static constexpr int32_t captions[8] = {88, 0, 0, 164, 44, 45, 178, 95};
            text_draw_group_centered(44, captions[b], x + 212, ry + 8, 250, body, 0);
            break;
        }
        }
    }
    draw_frame_inset(x + 18, y + 278, 184, 144);
}
