// The new-game window (screen 61): the list of map files or campaign missions, the selected scenario's
// data and goals, the difficulty, start and cancel. Choosing a row reads the scenario into the live
// arrays for the preview; the game that ran before is kept aside and comes back on cancel.
#include "app/display_state.h"
#include "app/screen_dispatch.h"
#include "gfx/button_params.h"
#include "gfx/font.h"
#include "gfx/panels.h"
#include "gfx/text_draw.h"
#include "gfx/text_lookup.h"
#include "map/construction_state.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "scenario/campaign.h"
#include "scenario/campaign_screens.h"
#include "scenario/file_lists.h"
#include "scenario/mission_start.h"
#include "scenario/new_game.h"
#include "screens/continue_menu.h"
#include "screens/main_menu.h"

#include <algorithm>

int32_t new_game_campaign_mode;
int32_t new_game_sub_mode = 3;

namespace
{

constexpr int32_t LIST_X = 24;
constexpr int32_t LIST_Y = 48;
constexpr int32_t ROW_HEIGHT = 16;
constexpr int32_t BUTTON_GROUP = 365;

int32_t ox()
{
    return (display_state.width - 640) / 2;
}

int32_t oy()
{
    return (display_state.height - 480) / 2;
}

void scroll(int32_t delta)
{
    const int32_t high = std::max(0, new_game_scenario_list.count - new_game_visible_rows());
    new_game_scroll = std::clamp(new_game_scroll + delta, 0, high);
    screen_redraw_request = 1;
}

void scroll_button()
{
    scroll(button_param1 == 0 ? -1 : 1);
}

void difficulty_step()
{
    settings_record.difficulty = std::clamp(settings_record.difficulty + (button_param1 == 0 ? -1 : 1), 0, 4);
    screen_redraw_request = 1;
}

void start_pressed()
{
    new_game_start();
}

void cancel_pressed()
{
    new_game_cancel();
}

void mode_toggle()
{
    new_game_sub_mode = new_game_sub_mode == 3 ? 2 : 3;
    screen_redraw_request = 1;
}

} // namespace

SpriteButton new_game_window_buttons[NEW_GAME_MAX_BUTTONS] = {
    {560, 416, 34, 34, SPRITE_MOMENTARY, BUTTON_GROUP, 0, start_pressed, button_none, 1, 0, 0, 0, 1, 0},
    {512, 416, 34, 34, SPRITE_MOMENTARY, BUTTON_GROUP, 4, cancel_pressed, button_none, 1, 0, 0, 0, 0, 0},
    {288, 48, 34, 34, SPRITE_MOMENTARY, BUTTON_GROUP, 8, scroll_button, button_none, 1, 0, 0, 0, 0, 0},
    {288, 300, 34, 34, SPRITE_MOMENTARY, BUTTON_GROUP, 12, scroll_button, button_none, 1, 0, 0, 0, 1, 0},
};
SpriteButton new_game_difficulty_buttons[2] = {
    {340, 416, 24, 24, SPRITE_MOMENTARY, BUTTON_GROUP, 8, difficulty_step, button_none, 1, 0, 0, 0, 0, 0},
    {368, 416, 24, 24, SPRITE_MOMENTARY, BUTTON_GROUP, 12, difficulty_step, button_none, 1, 0, 0, 0, 1, 0},
};
GenericButton new_game_mode_toggle_button[1] = {
    {0, 0, 100, 20, mode_toggle, button_none, GENERIC_PRESS_EITHER, 0, 0},
};
GenericButton new_game_row_buttons[NEW_GAME_MAX_ROWS];

namespace
{
[[maybe_unused]] const bool rows_built = [] {
    for (int32_t i = 0; i < NEW_GAME_MAX_ROWS; i++) {
        const int16_t y = static_cast<int16_t>(LIST_Y + ROW_HEIGHT * i);
        new_game_row_buttons[i] = {LIST_X,
                                   y,
                                   280,
                                   static_cast<int16_t>(y + ROW_HEIGHT),
                                   new_game_row_select,
                                   button_none,
                                   GENERIC_PRESS_EITHER,
                                   i,
                                   0};
    }
    return true;
}();
} // namespace

int32_t new_game_visible_rows()
{
    return new_game_campaign_mode ? 13 : 15;
}

int32_t new_game_button_count()
{
    return scenario_list_kind(new_game_selected) == 2 ? 3 : 4;
}

bool new_game_difficulty_enabled()
{
    return !editor_mode && !(new_game_campaign_mode && new_game_sub_mode == 2);
}

int32_t new_game_scrollbar_drag()
{
    return 0;
}

void new_game_cancel()
{
    new_game_preview_discard();
    if (editor_mode)
        screen_go_main_menu();
    else
        continue_menu_open();
}

void new_game_draw()
{
    const int32_t x = ox();
    const int32_t y = oy();
    panel_draw(x, y, 40, 30);
    inset_box_draw(x + LIST_X - 8, y + LIST_Y - 8, 17, 17);
    const ScenarioRecord &sc = scenario_record;
    if (new_game_selected >= 0) {
        text_draw(chosen_map_name, x + 340, y + 48, font_id(FONT_GROUP_TITLE), 0);
        text_draw(sc.name, x + 340, y + 80, font_id(FONT_GROUP_BODY), 0);
        text_draw_number(sc.start_year, '@', "", x + 340, y + 100, font_id(FONT_GROUP_BODY), 0);
        text_draw_group(44, 77 + sc.climate, x + 340, y + 120, font_id(FONT_GROUP_BODY), 0);
    }
    const int32_t w = text_draw(text_get(44, 216), x + 340, y + 396, font_id(FONT_GROUP_BODY), 0);
    text_draw_group(153, std::clamp(settings_record.difficulty, 0, 4) + 1, x + 344 + w, y + 396,
                    font_id(FONT_GROUP_BODY), 0);
}

void new_game_list_draw()
{
    const int32_t x = ox();
    const int32_t y = oy();
    if (new_game_scenario_list.count == 0 && new_game_campaign_mode)
        text_draw_group(294, 24, x + LIST_X, y + LIST_Y, font_id(FONT_GROUP_BODY), 0);
    for (int32_t row = 0; row < new_game_visible_rows(); row++) {
        const int32_t entry = new_game_scroll + row;
        const char *name = scenario_list_name(entry);
        if (!name)
            break;
        const int32_t font = entry == new_game_selected        ? FONT_GROUP_BAD
                             : hovered_button_index == row + 1 ? FONT_GROUP_LINK
                                                               : FONT_GROUP_BODY;
        text_draw(name, x + LIST_X, y + LIST_Y + ROW_HEIGHT * row + 2, font_id(font), 0);
    }
}
