// The period selection screen: which periods may start, the start with the period's video, and the
// screen's drawing.
#include "scenario/period_select.h"

#include "audio/bink_player.h"
#include "gfx/button_params.h"
#include "gfx/font.h"
#include "gfx/image_draw.h"
#include "gfx/panels.h"
#include "gfx/sprite_archive.h"
#include "gfx/text_draw.h"
#include "gfx/text_lookup.h"
#include "map/construction_state.h"
#include "records/settings_record.h"
#include "scenario/campaign.h"
#include "scenario/campaign_screens.h"
#include "scenario/high_scores.h"
#include "scenario/mission_flow.h"
#include "scenario/mission_start.h"
#include "scenario/new_game.h"
#include "screens/continue_menu.h"
#include "screens/dialogs.h"
#include "screens/empire_editor.h"
#include "shell/display_state.h"
#include "shell/screen_dispatch.h"

#include <algorithm>

// Runs the screen where a campaign period is picked and started, either to carry the campaign on
// or to replay. The two open functions set the mode before changing screen; a period button then
// stores its choice in period_selected and asks for a redraw. Drawing and starting both ask
// period_startable, so a name shown grey is also one the start button refuses. Starting plays the
// video, begins the period, then opens the choice map or the briefing according to the mission
// that results.
const char *const period_videos[5] = {
    "Binks\\low\\pre_dynastic_small.bik", "Binks\\low\\archaic_small.bik",
    "Binks\\low\\old_kingdom_small.bik",  "Binks\\low\\middle_kingdom_small.bik",
    "Binks\\low\\new_king_small.bik",
};
int32_t period_selected;
int32_t period_unlocked;
int32_t period_replay_mode;

namespace
{

constexpr int32_t HEADING_GROUP = 293;
// Four texts per period p, from 4 * p: the name, then its three status texts. After the five
// periods come the start captions (20 and 21) and the captions of the two replay buttons (22 and
// 23).
constexpr int32_t PERIOD_TEXT_GROUP = 294;
constexpr int32_t BUTTON_X = 48;
constexpr int32_t BUTTON_WIDTH = 240;
constexpr int32_t BUTTON_HEIGHT = 30;
constexpr int32_t FIRST_BUTTON_Y = 112;
constexpr int32_t BUTTON_STEP = 44;
constexpr int32_t START_GROUP = 461;
// The back button, at the foot of the column of period buttons; its caption is text 4 of group 13.
constexpr int16_t BACK_X = 48;
constexpr int16_t BACK_Y = 410;
constexpr int16_t BACK_WIDTH = 120;
constexpr int16_t BACK_HEIGHT = 25;
constexpr int32_t BACK_TEXT_GROUP = 13;
constexpr int32_t BACK_TEXT = 4;
// Mid grey in each pixel layout: red, green and blue at 15, 31 and 15 for 565, and 15 each for
// 555.
constexpr uint16_t DISABLED_COLOUR_565 = 0x7BEF;
constexpr uint16_t DISABLED_COLOUR_555 = 0x3DEF;

void high_scores_open()
{
    highscore_screen_open();
}

// Corners are relative to the dialog origin, which the drawing adds. The period travels as the
// button's parameter and comes back in button_param1. Period 3 spans y 244 (112 + 44 * 3) to 274.
GenericButton period_button(int32_t p)
{
    const int16_t y = static_cast<int16_t>(FIRST_BUTTON_Y + BUTTON_STEP * p);
    return {BUTTON_X,
            y,
            BUTTON_X + BUTTON_WIDTH,
            static_cast<int16_t>(y + BUTTON_HEIGHT),
            period_select_button,
            button_none,
            GENERIC_PRESS_EITHER,
            p,
            0};
}

void period_select_back()
{
    // The button stays in its table even while it is not drawn, so the condition is tested again
    // here.
    if (period_select_way_back())
        continue_menu_open();
}

// A disabled period's name: the enabled names' font, greyed.
uint16_t disabled_colour()
{
    return display_state.pixel_format_mode == PIXEL_FORMAT_565 ? DISABLED_COLOUR_565 : DISABLED_COLOUR_555;
}

} // namespace

GenericButton period_select_back_button[1] = {
    {BACK_X, BACK_Y, BACK_X + BACK_WIDTH, BACK_Y + BACK_HEIGHT, period_select_back, button_none,
     GENERIC_RELEASE_EITHER, 0, 0},
};
// Order matters: the first five entries are indexed by period, and entries 5 and 6 are the replay
// buttons, captioned by index.
GenericButton period_select_buttons[7] = {
    period_button(0),
    period_button(1),
    period_button(2),
    period_button(3),
    period_button(4),
    {352, 360, 592, 385, period_select_mission_list, button_none, GENERIC_PRESS_EITHER, 0, 0},
    {352, 320, 592, 345, high_scores_open, button_none, GENERIC_PRESS_EITHER, 0, 0},
};
// Here the third and fourth values are a width and height, not the far corner as in the generic
// buttons.
SpriteButton period_select_sprite_buttons[PERIOD_SELECT_MAX_BUTTONS] = {
    {560, 410, 27, 27, SPRITE_MOMENTARY, START_GROUP, 0, period_select_start, button_none, 1, 0, 0, 0, 0, 0},
};

int32_t period_select_open_replay()
{
    // Leaves before touching the mode, so a screen already open in campaign mode is not switched
    // to replay.
    if (current_screen_id == SCREEN_PERIOD_SELECT)
        return SCREEN_PERIOD_SELECT;
    period_replay_mode = 1;
    screen_change(SCREEN_PERIOD_SELECT);
    return 0;
}

void period_select_open_campaign()
{
    period_selected = 0;
    period_unlocked = 0;
    period_replay_mode = 0;
    screen_change(SCREEN_PERIOD_SELECT);
}

// With period_unlocked at 3 in campaign mode, periods 1 and 3 can start, while 0, 2 and 4 cannot.
bool period_startable(int32_t period)
{
    if (!campaign_period_valid(period))
        return false;
    if (period_replay_mode)
        return campaign_period_completed(campaign_record, period);
    // The second period stays open from the start, as the campaign has always allowed.
    return period == period_unlocked || period == 1;
}

int32_t period_select_status(int32_t p)
{
    if (period_replay_mode)
        return campaign_period_completed(campaign_record, p) ? 2 : 3;
    // Tested before the period 1 exception: with period_unlocked at 3, period 1 gives 1 although
    // it can still be started. It gives 2 while period_unlocked is 0 or 1.
    if (p < period_unlocked)
        return 1;
    if (p == period_unlocked || p == 1)
        return 2;
    return 3;
}

bool period_select_way_back()
{
    return period_replay_mode == 1 || period_unlocked == 0;
}

void period_select_button()
{
    // Locked periods can be selected too, which lets their status text be read;
    // period_select_start does the refusing.
    period_selected = button_param1;
    screen_redraw_request = 1;
}

// Nonzero exactly when period_startable accepts the selection: 1 to begin in campaign mode, 2 to
// replay.
int32_t period_select_button_state()
{
    if (!campaign_period_valid(period_selected))
        return 0;
    if (period_replay_mode)
        return campaign_period_completed(campaign_record, period_selected) ? 2 : 0;
    return period_startable(period_selected) ? 1 : 0;
}

void period_select_start()
{
    if (!period_startable(period_selected))
        return;
    settings_record.campaign_mission = 0;
    // Nothing unsaved stays marked: the editor's notice is not carried into the campaign.
    empire_saved = 1;
    editor_mode = 0;
    settings_record.custom_map_flag = 0;
    screen_redraw_request = 1;
    mission_start_mode = period_replay_mode ? MISSION_START_PERIOD_REPLAYED : MISSION_START_PERIOD_BEGUN;
    // Centres a 480 by 286 picture: on a 640 by 480 display it starts at 80, 97. The index passed
    // the range check in period_startable.
    bink_player_play(period_videos[period_selected], (display_state.width - 480) / 2,
                     (display_state.height - 286) / 2);
    campaign_period_begin(period_selected);
    // Must follow campaign_period_begin, as the mission number was zeroed above.
    if (settings_record.campaign_mission == CAMPAIGN_CHOICE_SCREEN_MISSION) {
        mission_choice_selected = 0;
        screen_change(SCREEN_CHOICE_MAP);
    } else {
        mission_briefing_open();
    }
}

void period_select_mission_list()
{
    // The button's entry exists in campaign mode as well, where it is not drawn, so a press there
    // must do nothing.
    if (current_screen_id != SCREEN_PERIOD_SELECT || !period_replay_mode)
        return;
    editor_mode = 0;
    new_game_campaign_mode = 1;
    new_game_sub_mode = 2;
    new_game_list_fill();
    screen_change(61);
}

void period_select_background_draw()
{
    const int32_t first = sprite_group_first_image(14);
    if (first > 0)
        image_draw(first, display_dialog_x(), display_dialog_y());
}

void period_select_draw()
{
    const int32_t x = display_dialog_x();
    const int32_t y = display_dialog_y();
    // 38 blocks of 16 pixels make the 608 used as the width for centring the headings.
    panel_draw(x + 16, y + 16, 38, 28);
    text_draw_group_centered(HEADING_GROUP, period_replay_mode ? 6 : 5, x + 16, y + 32, 608,
                             font_id(FONT_GROUP_TITLE), 0);
    text_draw_centered(settings_record.player_name, x + 16, y + 60, 608, font_id(FONT_GROUP_BODY), 0);
    for (int32_t p = 0; p < CAMPAIGN_PERIOD_COUNT; p++) {
        const GenericButton &b = period_select_buttons[p];
        const bool enabled = period_startable(p);
        button_border_draw(x + b.x1, y + b.y1, b.x2 - b.x1, b.y2 - b.y1, p == period_selected ? 1 : 0);
        text_draw_group_centered(PERIOD_TEXT_GROUP, 4 * p, x + b.x1, y + b.y1 + 9, b.x2 - b.x1,
                                 font_id(FONT_GROUP_BODY), enabled ? 0 : disabled_colour());
    }
    if (period_select_way_back()) {
        const GenericButton &b = period_select_back_button[0];
        // The back button has its own table and so its own hover index; both indices count from 1.
        button_border_draw(x + b.x1, y + b.y1, b.x2 - b.x1, b.y2 - b.y1, hovered_button_index_2 == 1 ? 1 : 0);
        text_draw_group_centered(BACK_TEXT_GROUP, BACK_TEXT, x + b.x1, y + b.y1 + 7, b.x2 - b.x1,
                                 font_id(FONT_GROUP_BODY), 0);
    }
    if (campaign_period_valid(period_selected)) {
        text_draw_group(PERIOD_TEXT_GROUP, 4 * period_selected, x + 320, y + 112, font_id(FONT_GROUP_TITLE),
                        0);
        // The status picks one of the three texts after the name: period 3 with status 2 draws
        // text 14.
        text_draw_group_wrapped(PERIOD_TEXT_GROUP,
                                4 * period_selected + period_select_status(period_selected), x + 320, y + 144,
                                272, font_id(FONT_GROUP_BODY), 0);
    }
    if (period_replay_mode)
        for (int32_t i = 5; i < 7; i++) {
            const GenericButton &b = period_select_buttons[i];
            button_border_draw(x + b.x1, y + b.y1, b.x2 - b.x1, b.y2 - b.y1, hovered_button_index == i + 1);
            text_draw_group_centered(PERIOD_TEXT_GROUP, 22 + (i - 5), x + b.x1, y + b.y1 + 7, b.x2 - b.x1,
                                     font_id(FONT_GROUP_BODY), 0);
        }
    if (period_startable(period_selected)) {
        text_draw_group(PERIOD_TEXT_GROUP, period_replay_mode ? 21 : 20, x + 400, y + 418,
                        font_id(FONT_GROUP_BODY), 0);
        if (period_replay_mode)
            text_draw_group(44, 217, x + 400, y + 434, font_id(FONT_GROUP_BODY), 0);
    }
}
