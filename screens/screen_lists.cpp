// The lists that the Page and arrow keys move, by screen: a file list, the orders list, the trade
// advisor's goods, the message, event, profile, new-game and high-score lists.
#include "screens/screen_lists.h"

#include "buildinginfo/info_pages.h"
#include "gfx/button_params.h"
#include "scenario/campaign_screens.h"
#include "scenario/editor_event_panels.h"
#include "scenario/file_lists.h"
#include "scenario/high_scores.h"
#include "scenario/new_game.h"
#include "scenario/player_profiles.h"
#include "screens/advisors.h"
#include "screens/city_message_list.h"
#include "screens/file_dialog.h"
#include "shell/screen_dispatch.h"

#include <algorithm>
#include <iterator>

namespace
{

constexpr int32_t TRADE_ADVISOR = 6;

// The arrow buttons' callbacks read their direction from the button parameter (0 up, 1 down); a key
// borrows the parameters and gives them back, as the keys of the information window do.
void as_arrow_button(void (*callback)(), int32_t direction)
{
    const int32_t saved1 = button_param1;
    const int32_t saved2 = button_param2;
    button_param1 = direction < 0 ? 0 : 1;
    callback();
    button_param1 = saved1;
    button_param2 = saved2;
}

void file_list_row(int32_t direction)
{
    as_arrow_button(file_dialog_scroll, direction);
}

void orders_row(int32_t direction)
{
    as_arrow_button(orders_list_scroll, direction);
}

void message_row(int32_t direction)
{
    as_arrow_button(city_message_list_scroll, direction);
}

void event_row(int32_t direction)
{
    as_arrow_button(editor_event_list_scroll_step, direction);
}

void profile_row(int32_t direction)
{
    // The profile list's arrows take -1 and +1.
    const int32_t saved = button_param1;
    button_param1 = direction < 0 ? -1 : 1;
    player_list_scroll_step();
    button_param1 = saved;
}

// The entry one row from the selected one, within count entries; with none selected, the first entry
// shown. The list scrolls so that the entry is among the visible rows. Returns the entry's visible row,
// or -1 when the selection stays.
int32_t selection_target(int32_t selected, int32_t count, int32_t &scroll, int32_t visible, int32_t direction)
{
    if (count <= 0 || visible <= 0)
        return -1;
    int32_t target = selected >= 0 && selected < count ? selected + (direction < 0 ? -1 : 1)
                                                       : std::clamp(scroll, 0, count - 1);
    target = std::clamp(target, 0, count - 1);
    if (target == selected)
        return -1;
    if (target < scroll)
        scroll = target;
    else if (target >= scroll + visible)
        scroll = target - visible + 1;
    return target - scroll;
}

// Selecting by row runs the row's own callback, which reads the row from the button parameter.
void select_row(void (*callback)(), int32_t row)
{
    const int32_t saved = button_param1;
    button_param1 = row;
    callback();
    button_param1 = saved;
}

void profile_select(int32_t direction)
{
    const int32_t row = selection_target(player_list_selected, player_profile_list.count, player_list_scroll,
                                         PLAYER_LIST_VISIBLE_ROWS, direction);
    if (row >= 0)
        select_row(player_profile_select, row);
}

void new_game_select(int32_t direction)
{
    const int32_t row = selection_target(new_game_selected, new_game_scenario_list.count, new_game_scroll,
                                         new_game_visible_rows(), direction);
    if (row >= 0)
        select_row(new_game_row_select, row);
}

bool trade_advisor_shown()
{
    return advisor_current == TRADE_ADVISOR;
}

struct KeyList {
    int32_t screen;
    bool (*shown)();                 // null: whenever the screen is
    void (*page)(int32_t direction); // Page Up and Page Down
    void (*step)(int32_t direction); // Up and Down; null: the keys keep their other uses
};

// clang-format off
const KeyList key_lists[] = {
    {7,  trade_advisor_shown, trade_advisor_list_step, trade_advisor_list_step}, // the goods list
    {9,  orders_list_shown,   orders_row,              orders_row},              // a storage yard's orders
    {13, nullptr,             file_list_row,           file_list_row},           // saved games
    {16, nullptr,             file_list_row,           file_list_row},           // maps
    {17, nullptr,             message_row,             nullptr},                 // city messages
    {39, nullptr,             event_row,               nullptr},                 // the editor's events
    {47, nullptr,             profile_row,             profile_select},          // player profiles
    {61, nullptr,             new_game_scroll_step,    new_game_select},         // maps and missions
    {83, nullptr,             highscore_scroll_step,   nullptr},                 // high scores
};
// clang-format on

const KeyList *key_list(int32_t screen)
{
    for (const KeyList &list : key_lists)
        if (list.screen == screen)
            return !list.shown || list.shown() ? &list : nullptr;
    return nullptr;
}

} // namespace

bool screen_has_key_list(int32_t screen)
{
    const KeyList *list = key_list(screen);
    return list && list->step;
}

void screen_list_page(int32_t screen, int32_t direction)
{
    if (const KeyList *list = key_list(screen))
        list->page(direction < 0 ? -1 : 1);
}

void screen_list_step(int32_t screen, int32_t direction)
{
    const KeyList *list = key_list(screen);
    if (list && list->step)
        list->step(direction < 0 ? -1 : 1);
}
