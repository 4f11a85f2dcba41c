// The new-game window (screen 61): the list of map files or campaign missions, the selected scenario's
// data and goals, the difficulty, start and cancel. Choosing a row reads the scenario into the live
// arrays for the preview; the game that ran before is kept aside and comes back on cancel.
#include "gfx/button_params.h"
#include "gfx/buttons.h"
#include "gfx/font.h"
#include "gfx/panels.h"
#include "gfx/text_draw.h"
#include "gfx/text_lookup.h"
#include "map/construction_state.h"
#include "records/scenario_event.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "scenario/campaign.h"
#include "scenario/campaign_screens.h"
#include "scenario/file_lists.h"
#include "scenario/mission_start.h"
#include "scenario/new_game.h"
#include "screens/continue_menu.h"
#include "screens/main_menu.h"
#include "shell/display_state.h"
#include "shell/screen_dispatch.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>

int32_t new_game_campaign_mode;
int32_t new_game_sub_mode = 3;

namespace
{

constexpr uint8_t EVENT_TYPE_REQUEST = 1;
constexpr uint8_t EVENT_TYPE_GIFT = 23;
constexpr uint32_t EVENT_FLAG_LINKED_ONLY = 0x01;
constexpr uint32_t EVENT_FLAG_LOW_FAVOUR_ATTACK = 0x10;
// Byte 110 of an event: the mark of the walk below, in the bytes the event record leaves unused.
constexpr int32_t EVENT_MARK_BYTE = 0;
constexpr int32_t INVASION_WALK_DEPTH = 7;

bool link_valid(const ScenarioEvent &e, int32_t link)
{
    return link >= 0 && link < scenario_event_count() && link != e.id &&
           (scenario_event_list.events[link].flags & EVENT_FLAG_LINKED_ONLY) != 0;
}

// Marks the event and the events it leads to, up to depth 7.
void invasion_walk(int32_t index, int32_t depth)
{
    if (depth > INVASION_WALK_DEPTH)
        return;
    ScenarioEvent &e = scenario_event_list.events[index];
    e.reserved_110[EVENT_MARK_BYTE] = 1;
    const bool answered = e.type == EVENT_TYPE_REQUEST || e.type == EVENT_TYPE_GIFT;
    const int32_t links[3] = {e.link_comply, answered ? e.link_refuse : -1, answered ? e.link_too_late : -1};
    for (int32_t link : links)
        if (link_valid(e, link))
            invasion_walk(link, depth + 1);
    if (e.type == EVENT_TYPE_REQUEST && link_valid(e, e.link_lost_battle))
        invasion_walk(e.link_lost_battle, depth + 1);
}

// The level of a sum against ascending limits: limits[i] gives steps[i]; above the last, `above`.
int32_t stepped(int32_t value, std::initializer_list<std::pair<int32_t, int32_t>> steps, int32_t above)
{
    for (const auto &[limit, add] : steps)
        if (value <= limit)
            return add;
    return above;
}

constexpr int32_t LIST_X = 24;
constexpr int32_t LIST_Y = 48;
constexpr int32_t ROW_HEIGHT = 16;
constexpr int32_t BUTTON_GROUP = 365;

// The scroll bar beside the list, relative to the dialog: its x range, where it starts and how long it is
// (shorter in campaign mode, where the list shows fewer rows); the thumb is a 16-pixel square in it.
constexpr int32_t BAR_X1 = 280;
constexpr int32_t BAR_X2 = 312;
constexpr int32_t BAR_Y_CAMPAIGN = 277;
constexpr int32_t BAR_Y_MAPS = 245;
constexpr int32_t BAR_LENGTH_CAMPAIGN = 132;
constexpr int32_t BAR_LENGTH_MAPS = 164;
constexpr int32_t THUMB_SIZE = 16;
// The sub-mode button, where the screen table hovers and clicks it.
constexpr int32_t MODE_BUTTON_X = 350;
constexpr int32_t MODE_BUTTON_Y = 410;

int32_t bar_top()
{
    return new_game_campaign_mode ? BAR_Y_CAMPAIGN : BAR_Y_MAPS;
}

int32_t bar_length()
{
    return new_game_campaign_mode ? BAR_LENGTH_CAMPAIGN : BAR_LENGTH_MAPS;
}

int32_t scroll_max()
{
    return std::max(0, new_game_scenario_list.count - new_game_visible_rows());
}

constexpr int32_t TEXT_GROUP = 44;
constexpr int32_t INFO_X = 340;
constexpr int32_t GOAL_ROW = 16;
constexpr int32_t BOTTOM_LINE_Y = 420;
constexpr int32_t BOTTOM_LINE_WIDTH = 310;

// Map widths with a name of their own (texts 121 onwards); any other width is text 126.
constexpr int32_t MAP_WIDTHS[] = {56, 84, 112, 140, 170};

int32_t map_size_text(int32_t width)
{
    for (int32_t i = 0; i < static_cast<int32_t>(std::size(MAP_WIDTHS)); i++)
        if (width == MAP_WIDTHS[i])
            return 121 + i;
    return 126;
}

int32_t invasions_text(int32_t n)
{
    return n == 0 ? 112 : n <= 2 ? 113 : n <= 4 ? 114 : n <= 10 ? 115 : 116;
}

// A label of the window's text group with a number after it.
void labelled_number(int32_t text, int32_t value, int32_t x, int32_t y)
{
    const int32_t body = font_id(FONT_GROUP_BODY);
    const char *label = text_get(TEXT_GROUP, text);
    text_draw(label, x, y, body, 0);
    text_draw_number(value, '@', "", x + text_width(label, body), y, body, 0);
}

// The selected scenario's climate, size, invasions, rating, goals and monuments, from the row at y + 120.
void scenario_data_draw(int32_t x, int32_t y)
{
    const ScenarioRecord &sc = scenario_record;
    const int32_t body = font_id(FONT_GROUP_BODY);
    text_draw_group(TEXT_GROUP, 77 + sc.climate, x, y + 120, body, 0);
    text_draw_group(TEXT_GROUP, map_size_text(sc.map_width), x, y + 140, body, 0);
    text_draw_group(TEXT_GROUP, invasions_text(scenario_invasion_count()), x, y + 160, body, 0);
    text_draw_group(32, 22 + scenario_difficulty_level(scenario_difficulty_rating()), x, y + 180, body, 0);
    int32_t row = y + 210;
    if (sc.open_play) {
        text_draw_group(145, 0, x, row, body, 0);
        return;
    }
    text_draw_group(TEXT_GROUP, 127, x, row, body, 0);
    row += GOAL_ROW + 2;
    // Rating goals in the record's order: culture, prosperity, monument, kingdom; the monument goal is
    // shown by the monuments' names below.
    constexpr int32_t rating_texts[4] = {129, 130, 0, 132};
    for (int32_t r = 0; r < 4; r++) {
        if (!rating_texts[r] || !sc.rating_goals_enabled[r])
            continue;
        labelled_number(rating_texts[r], sc.rating_goals[r], x, row);
        row += GOAL_ROW;
    }
    if (sc.goal_population_enabled) {
        labelled_number(133, sc.goal_population, x, row);
        row += GOAL_ROW;
    }
    if (sc.goal_houses_count != 0) {
        const std::string count = std::to_string(sc.goal_houses_count);
        text_draw(count.c_str(), x, row, body, 0);
        const int32_t level = sc.goal_houses_level + (sc.goal_houses_count > 1 ? 20 : 0);
        text_draw_group(29, level, x + text_width(count.c_str(), body) + 4, row, body, 0);
        row += GOAL_ROW;
    }
    if (sc.survival_enabled) {
        labelled_number(134, sc.start_year + sc.survival_years, x, row);
        row += GOAL_ROW;
    }
    if (sc.time_limit_enabled) {
        labelled_number(135, sc.start_year + sc.time_limit_years, x, row);
        row += GOAL_ROW;
    }
    for (int16_t model : sc.monuments) {
        if (model == 0)
            continue;
        text_draw_group(198, model, x, row, body, 0);
        row += GOAL_ROW;
    }
}

// The line under the list: what starting the selected row does. It stays left of the difficulty and mode
// buttons, wrapping onto a second row.
void bottom_line_draw(int32_t x, int32_t y)
{
    const int32_t body = font_id(FONT_GROUP_BODY);
    std::string line;
    if (scenario_list_kind(new_game_selected) == 2) {
        line = text_get(TEXT_GROUP, 21);
    } else if (editor_mode) {
        line = text_get(TEXT_GROUP, 214);
    } else if (new_game_campaign_mode) {
        for (int32_t text : {217, 215, new_game_sub_mode == 3 ? 221 : 220})
            line += std::string(text_get(TEXT_GROUP, text)) + " ";
    } else {
        line = text_get(TEXT_GROUP, 136);
    }
    text_draw_wrapped(line.c_str(), x, y, BOTTOM_LINE_WIDTH, body, 0);
}

void scroll_button()
{
    new_game_scroll_step(button_param1 == 0 ? -1 : 1);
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

void new_game_mode_toggle()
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
    {474, 380, 34, 34, SPRITE_MOMENTARY, BUTTON_GROUP, 8, difficulty_step, button_none, 1, 0, 0, 0, 0, 0},
    {508, 380, 34, 34, SPRITE_MOMENTARY, BUTTON_GROUP, 12, difficulty_step, button_none, 1, 0, 0, 0, 1, 0},
};
GenericButton new_game_mode_toggle_button[1] = {
    {0, 0, 100, 20, new_game_mode_toggle, button_none, GENERIC_PRESS_EITHER, 0, 0},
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

int32_t scenario_invasion_count()
{
    const int32_t count = scenario_event_count();
    for (int32_t i = 0; i < count; i++)
        scenario_event_list.events[i].reserved_110[EVENT_MARK_BYTE] = 0;
    for (int32_t i = 0; i < count; i++)
        if (scenario_event_list.events[i].flags & EVENT_FLAG_LOW_FAVOUR_ATTACK)
            invasion_walk(i, 1);
    int32_t invasions = 0;
    for (int32_t i = 0; i < count; i++) {
        const ScenarioEvent &e = scenario_event_list.events[i];
        invasions += e.type == EVENT_TYPE_INVASION && !e.reserved_110[EVENT_MARK_BYTE];
    }
    return invasions;
}

int32_t scenario_difficulty_rating()
{
    const ScenarioRecord &sc = scenario_record;
    int32_t rating =
        sc.rating_goals[3] + 2 * sc.rating_goals[0] + 2 * sc.rating_goals[1] + 20 * sc.rating_goals[2];
    if (sc.goal_population_enabled && sc.goal_population > 500)
        rating += stepped(sc.goal_population, {{2000, 20}, {4000, 50}, {8000, 80}}, 100);
    const int32_t invasions = scenario_invasion_count();
    if (invasions >= 1)
        rating += stepped(invasions, {{2, 40}, {4, 60}, {10, 80}}, 100);
    int32_t requests = 0;
    for (int32_t i = 0; i < scenario_event_count(); i++)
        requests += scenario_event_list.events[i].type == EVENT_TYPE_REQUEST;
    rating += stepped(requests, {{5, 20}, {10, 40}, {20, 60}, {30, 80}}, 100);
    int32_t gods = 0;
    for (int16_t known : sc.gods_known)
        gods += known == 1 ? 1 : known == 2 ? 2 : 0;
    if (gods >= 1)
        rating += stepped(gods, {{2, 20}, {5, 50}, {8, 80}}, 100);
    return rating;
}

int32_t scenario_difficulty_level(int32_t rating)
{
    static constexpr int32_t limits[] = {100, 200, 400, 600, 900, 1300, 1700, 2100, 2500};
    int32_t level = 0;
    for (int32_t limit : limits) {
        if (rating <= limit)
            return level;
        level++;
    }
    return level;
}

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

void new_game_scroll_step(int32_t delta)
{
    new_game_scroll = std::clamp(new_game_scroll + delta, 0, scroll_max());
    screen_redraw_request = 1;
}

// With the left button held in the bar the first row follows the mouse in whole percent steps, as in the
// player list. The window's own buttons stay theirs where they reach into the bar.
int32_t new_game_scrollbar_drag()
{
    if (scroll_max() == 0)
        return 0;
    const ButtonMouse mouse = button_mouse_current();
    const int32_t x = mouse.x - display_dialog_x();
    const int32_t y = mouse.y - display_dialog_y();
    if (!mouse.left_held || x < BAR_X1 || x >= BAR_X2 || y < bar_top() || y > bar_top() + bar_length())
        return 0;
    for (int32_t i = 0; i < new_game_button_count() && i < NEW_GAME_MAX_BUTTONS; i++) {
        const SpriteButton &b = new_game_window_buttons[i];
        if (x >= b.x && x < b.x + b.width && y >= b.y && y < b.y + b.height)
            return 0;
    }
    const int32_t percent = (y - bar_top()) * 100 / bar_length();
    new_game_scroll = scroll_max() * percent / 100;
    screen_redraw_request = 1;
    return 1;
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
    const int32_t x = display_dialog_x();
    const int32_t y = display_dialog_y();
    panel_draw(x, y, 40, 30);
    inset_box_draw(x + LIST_X - 8, y + LIST_Y - 8, 17, 17);
    const ScenarioRecord &sc = scenario_record;
    const int32_t body = font_id(FONT_GROUP_BODY);
    if (new_game_selected >= 0) {
        text_draw(chosen_map_name, x + INFO_X, y + 48, font_id(FONT_GROUP_TITLE), 0);
        text_draw(sc.name, x + INFO_X, y + 80, body, 0);
        text_draw_number(sc.start_year, '@', "", x + INFO_X, y + 100, body, 0);
        // The best-result page of campaign sub-mode 2 shows none of the scenario's data.
        if (!new_game_campaign_mode || new_game_sub_mode == 3)
            scenario_data_draw(x + INFO_X, y);
    }
    if (!editor_mode) {
        text_draw(text_get(TEXT_GROUP, 216), x + INFO_X, y + 396, body, 0);
        const int32_t w = text_width(text_get(TEXT_GROUP, 216), body);
        text_draw_group(153, std::clamp(settings_record.difficulty, 0, 4) + 1, x + INFO_X + 4 + w, y + 396,
                        body, 0);
    }
    bottom_line_draw(x + LIST_X, y + BOTTOM_LINE_Y);
}

void new_game_list_draw()
{
    const int32_t x = display_dialog_x();
    const int32_t y = display_dialog_y();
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
    if (new_game_campaign_mode) {
        const GenericButton &b = new_game_mode_toggle_button[0];
        button_border_draw(x + MODE_BUTTON_X + b.x1, y + MODE_BUTTON_Y + b.y1, b.x2 - b.x1, b.y2 - b.y1,
                           hovered_button_index_2 == 1 ? 1 : 0);
        // The caption names the page the button turns to: the best result from the goals, and back.
        text_draw_group_centered(294, new_game_sub_mode == 3 ? 23 : 22, x + MODE_BUTTON_X + b.x1,
                                 y + MODE_BUTTON_Y + b.y1 + 4, b.x2 - b.x1, font_id(FONT_GROUP_BODY), 0);
    }
    if (scroll_max() > 0) {
        const int32_t percent = scroll_thumb_percent(new_game_scroll, scroll_max());
        const int32_t travel = bar_length() - THUMB_SIZE;
        button_border_draw(x + BAR_X1 + (BAR_X2 - BAR_X1 - THUMB_SIZE) / 2,
                           y + bar_top() + travel * percent / 100, THUMB_SIZE, THUMB_SIZE, 1);
    }
}
