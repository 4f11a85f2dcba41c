// The campaign's flow: the main menu's buttons, the timed picture, the briefing and its mission start, the
// choice map, the advance after a won mission, the replay, the result page, the victory dialog and the
// pictures shown when the player quits.
#include "scenario/mission_flow.h"

#include "audio/sound.h"
#include "audio/sound_engine.h"
#include "audio/speech.h"
#include "core/file_io.h"
#include "gfx/button_params.h"
#include "gfx/font.h"
#include "gfx/image_draw.h"
#include "gfx/panels.h"
#include "gfx/sprite_archive.h"
#include "gfx/text_draw.h"
#include "gfx/text_lookup.h"
#include "map/construction_state.h"
#include "platform/platform.h"
#include "records/city_record.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "scenario/campaign.h"
#include "scenario/campaign_screens.h"
#include "scenario/high_scores.h"
#include "scenario/mission.h"
#include "scenario/mission_start.h"
#include "scenario/period_select.h"
#include "scenario/save_game.h"
#include "screens/continue_menu.h"
#include "screens/main_menu.h"
#include "screens/rich_text.h"
#include "shell/display_state.h"
#include "shell/frame.h"
#include "shell/screen_dispatch.h"
#include "shell/screen_shell.h"
#include "shell/window.h"
#include "sim/city_ratings.h"
#include "sim/city_warning.h"
#include "sim/mission_goals.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>

// Drawn in the web-site note only when web_address_allowed accepts it; otherwise the note shows
// just its own words.
char maker_web_address[256] = "https://mervask.example.org/";
// Non-zero while the web-site note is on the main menu: menu button 1 sets it and button 0 clears
// it before the player list opens.
uint8_t main_menu_web_note;
// The marker picked on the choice map, counted from 1; 0 means none is picked, and the OK button
// then does nothing. Code that indexes the link's choices subtracts 1.
int32_t mission_choice_selected;
// Guards the mission start inside the briefing's draw. mission_briefing_open clears it and the
// first draw sets it, so later redraws, such as those from scrolling, only paint.
uint8_t briefing_started;
// Written by the draws of both the briefing and the choice map, and read by their arrows, markers
// and click tests. The page must therefore be drawn before its mouse handling means anything.
int32_t briefing_origin_x;
int32_t briefing_origin_y;
// The first body row shown, kept within 0..briefing_scroll_range.
int32_t briefing_scroll_row;
// How many rows the body has beyond its box, measured anew at each full draw of the briefing; 0
// hides the arrows.
int32_t briefing_scroll_range;
// Set by mission_result_draw and victory_dialog_draw, whichever drew last, and read by
// victory_dialog_buttons_draw, which has to run after one of them.
int32_t mission_result_panel_x;
int32_t mission_result_panel_y;

namespace
{

constexpr int32_t MISSION_TEXT_GROUP = 62;
constexpr int32_t CHOICE_TEXT_GROUP = 144;
constexpr int32_t RESULT_TEXT_GROUP = 147;
constexpr int32_t RESULT_LINE_GROUP = 148;
constexpr int32_t DIFFICULTY_TEXT_GROUP = 153;
constexpr int32_t HIGH_SCORE_TEXT_GROUP = 296;
constexpr int32_t HIGH_SCORE_SCORE_HEADING = 4;
constexpr int32_t HOUSE_LEVEL_TEXT_GROUP = 29;
constexpr int32_t MONUMENT_NAME_GROUP = 198;
constexpr int32_t MENU_BUTTON_TEXT_GROUP = 30;
constexpr int32_t WARNING_FEATURE_UNAVAILABLE = 48;
constexpr int32_t BRIEFING_DEFAULT_MESSAGE = 200;
// The result text for a custom map or a session without a valid link.
constexpr int32_t RESULT_TEXT_NO_LINK = 37;
constexpr int32_t TIMED_PICTURE_GROUP = 18;
constexpr int32_t CHOICE_BACKGROUND_GROUP = 12;
constexpr int32_t CHOICE_MAP_GROUP = 13;
constexpr int32_t CHOICE_MARKER_GROUP = 20;
constexpr int32_t CHOICE_MARKER_SIZE = 44;
constexpr int32_t BRIEFING_OK_GROUP = 461;
// Missions 0..39 have speech, which gives file numbers 200..239; other missions stay silent.
constexpr int32_t MISSION_SPEECH_COUNT = 40;

int32_t timed_variant;
int32_t timed_next_screen;
// An absolute time on the frame clock, not a duration.
int32_t timed_deadline_ms;
// Set by mission_won_advance and campaign_resume_walk just before they call campaign_go_on, which
// reads it. Both also clear it first, so no value from an earlier mission survives.
bool choice_pending;

void go(int32_t screen)
{
    screen_change(screen);
}

// Bounds the index by the record's own count and by the table's size, so a count that is too large
// cannot lead outside the array. An index of -1, meaning no link, gives null, and callers have to
// test for it.
CampaignLink *link_at(int32_t index)
{
    if (index < 0 || index >= campaign_record.link_count || index >= CAMPAIGN_MAX_LINKS)
        return nullptr;
    return &campaign_record.links[index];
}

// The settings record keeps links as signed bytes. Every negative index becomes -1, and an index
// has to stay at 127 or below to survive the cast.
int8_t link_byte(int32_t index)
{
    return static_cast<int8_t>(index < 0 ? -1 : index);
}

// The back buffer is cleared even when the group has no image, so a missing picture gives an empty
// screen rather than the previous screen's remains.
void full_picture(int32_t group, int32_t image)
{
    const int32_t first = sprite_group_first_image(group);
    shell_backbuffer_clear();
    if (first > 0)
        image_draw(first + image, display_dialog_x(), display_dialog_y());
}

// Mission 3 gives "203_mission.mp3" for its briefing and "203_victory.mp3" for its victory.
std::string mission_speech_name(int32_t mission, bool victory)
{
    char name[40];
    std::snprintf(name, sizeof name, "%d_%s.mp3", 200 + mission, victory ? "victory" : "mission");
    return name;
}

void mission_speech_play(bool victory)
{
    const int32_t mission = settings_record.campaign_mission;
    if (mission < 0 || mission >= MISSION_SPEECH_COUNT)
        return;
    mission_voice_play(mission_speech_name(mission, victory).c_str());
}

// The engine is touched only while it is up, so this can be called when sound never started.
void speech_stop()
{
    if (sound_engine_up)
        sound_engine.stop_stream(SOUND_CHANNEL_SPEECH);
}

// Serves both the first briefing and the one reviewed during play. The result is reset before the
// switch so that the city does not resume with an old win or loss.
void briefing_ok()
{
    stream_fade_out_stop(SOUND_CHANNEL_SPEECH);
    mission_result = MISSION_GOES_ON;
    go(SCREEN_CITY);
}

// Works through mission_flow_continue, which sees the choice map as the current screen and takes
// its branch.
void choice_ok()
{
    mission_flow_continue();
}

// Leaves mission_result as it is, unlike briefing_ok.
void victory_back_to_city()
{
    go(SCREEN_CITY);
}

void victory_govern_two()
{
    mission_continue_governing(1);
}

void victory_govern_five()
{
    mission_continue_governing(2);
}

void main_menu_button_pressed()
{
    main_menu_action();
}

// Buttons are 256 wide, 25 high and 40 apart: button 0 covers y 100..125 and button 4 covers
// 260..285. The index k is also stored as the button's parameter, on which main_menu_action
// switches.
GenericButton menu_button(int32_t k)
{
    const int16_t y = static_cast<int16_t>(100 + 40 * k);
    return GenericButton{192,
                         y,
                         448,
                         static_cast<int16_t>(y + 25),
                         main_menu_button_pressed,
                         button_none,
                         GENERIC_PRESS_EITHER,
                         k,
                         0};
}

// Captions of the five menu buttons in group 30; the third has none.
constexpr int32_t menu_captions[5] = {1, 2, -1, 5, 4};
// The web-site note: a panel of 20 x 3 tiles between the second and the fourth button, its words in group 30.
constexpr int32_t WEB_NOTE_X = 160;
constexpr int32_t WEB_NOTE_Y = 168;
constexpr int32_t WEB_NOTE_WIDTH = 320;
constexpr int32_t WEB_NOTE_TEXT = 6;

} // namespace

namespace
{

// The briefing's body box: 14 rows of 16 pixels, 512 pixels wide, at this offset from the briefing origin.
constexpr int32_t BRIEFING_BODY_X = 32;
// The 14 rows end at 172 + 14 * 16 = 396, above the captions drawn from 417 down.
constexpr int32_t BRIEFING_BODY_Y = 172;
constexpr int32_t BRIEFING_BODY_WIDTH = 512;
constexpr int32_t BRIEFING_BODY_ROWS = 14;
constexpr int16_t SCROLL_ARROW_GROUP = 365;

// Parameter 0 belongs to the upper arrow and moves one row up, anything else one row down. A step
// outside 0..briefing_scroll_range is dropped without a redraw: with 20 rows in the body the last
// first row is 6.
void briefing_scroll_step()
{
    const int32_t row = briefing_scroll_row + (button_param1 == 0 ? -1 : 1);
    if (row < 0 || row > briefing_scroll_range)
        return;
    briefing_scroll_row = row;
    // The body is part of the background: scrolling redraws the whole page.
    screen_redraw_request = 1;
}

} // namespace

// Positions are relative to the briefing origin. The next-to-last value of each row, 0 or 1, is
// the direction that briefing_scroll_step reads.
SpriteButton briefing_scroll_buttons[2] = {
    {554, 168, 39, 26, SPRITE_HELD, SCROLL_ARROW_GROUP, 8, briefing_scroll_step, button_none, 1, 0, 0, 0, 0,
     0},
    {554, 382, 39, 26, SPRITE_HELD, SCROLL_ARROW_GROUP, 12, briefing_scroll_step, button_none, 1, 0, 0, 0, 1,
     0},
};
// The order is shared with menu_captions and with the cases of main_menu_action, so the three have
// to change together.
GenericButton main_menu_buttons[5] = {menu_button(0), menu_button(1), menu_button(2), menu_button(3),
                                      menu_button(4)};
// The handler acts by the current screen, so what this button does depends on where it is shown.
SpriteButton briefing_ok_button[1] = {
    {0, 0, 27, 27, SPRITE_MOMENTARY, BRIEFING_OK_GROUP, 0, mission_flow_continue, button_none, 1, 0, 0, 0, 1,
     0},
};
SpriteButton briefing_back_button[1] = {
    {0, 0, 27, 27, SPRITE_MOMENTARY, BRIEFING_OK_GROUP, 0, mission_choice_back, button_none, 1, 0, 0, 0, 0,
     0},
};
SpriteButton briefing_buttons[2];
SpriteButton mission_choice_ok_button[1] = {
    {0, 0, 27, 27, SPRITE_MOMENTARY, BRIEFING_OK_GROUP, 0, choice_ok, button_none, 1, 0, 0, 0, 1, 0},
};
// victory_dialog_buttons_draw may show only the first entries of this table, so the plain return
// to the city has to stay first. The captions follow the same order.
GenericButton victory_dialog_buttons[3] = {
    {32, 112, 512, 132, victory_back_to_city, button_none, GENERIC_PRESS_EITHER, 0, 0},
    {32, 144, 512, 164, victory_govern_two, button_none, GENERIC_PRESS_EITHER, 1, 0},
    {32, 176, 512, 196, victory_govern_five, button_none, GENERIC_PRESS_EITHER, 2, 0},
};
// The positions are laid out for a lower place: victory_dialog_buttons_draw moves the whole table
// up by 112 pixels, which puts the first button at 96 inside the panel.
GenericButton mission_end_buttons[MISSION_END_MAX_BUTTONS] = {
    {32, 208, 512, 228, mission_end_give_up, button_none, GENERIC_PRESS_EITHER, 0, 0},
    {32, 240, 512, 260, mission_replay, button_none, GENERIC_PRESS_EITHER, 1, 0},
};

// Accepts an address that starts with one of the two web schemes in any letter case, has something
// after the scheme and holds no spaces or control characters. Null is refused.
bool web_address_allowed(const char *address)
{
    if (!address)
        return false;
    const bool scheme = strncasecmp(address, "http://", 7) == 0 || strncasecmp(address, "https://", 8) == 0;
    if (!scheme)
        return false;
    // The length of the scheme, 8 for https and 7 for http, so that a scheme with nothing behind
    // it can be refused.
    const size_t head = strncasecmp(address, "https://", 8) == 0 ? 8 : 7;
    if (address[head] == '\0')
        return false;
    // The cast matters where char is signed: without it bytes from 0x80 up would be negative,
    // compare below the space and be refused.
    for (const char *c = address; *c; c++)
        if (static_cast<unsigned char>(*c) <= ' ' || *c == 0x7f)
            return false;
    return true;
}

// Runs for whichever menu button was pressed, told apart by button_param1. The campaign mission
// goes back to 0 for each of them, even for button 2, which has no case of its own.
void main_menu_action()
{
    settings_record.campaign_mission = 0;
    switch (button_param1) {
    case 0:
        main_menu_web_note = 0;
        player_list_open();
        break;
    case 1:
        // The game starts no outside program: it shows the address for the player to open.
        main_menu_web_note = 1;
        break;
    case 3:
        city_warning_show(WARNING_FEATURE_UNAVAILABLE);
        break;
    // Posts an Escape key press instead of leaving directly, so the button and the key take the
    // same way through the message handling.
    case 4: {
        PlatMessage escape{PLAT_MSG_KEYDOWN, VK_ESCAPE, 0, 0, 0};
        plat_post_message(escape);
        break;
    }
    default:
        break;
    }
}

void main_menu_buttons_draw()
{
    for (int32_t k = 0; k < 5; k++) {
        // The third button has no caption and gets no border either; its place is where the note
        // appears.
        if (menu_captions[k] < 0)
            continue;
        const GenericButton &b = main_menu_buttons[k];
        const int32_t x = display_dialog_x() + b.x1;
        const int32_t y = display_dialog_y() + b.y1;
        // hovered_button_index counts from 1, with 0 for no button, hence k + 1.
        button_border_draw(x, y, b.x2 - b.x1, b.y2 - b.y1, hovered_button_index == k + 1 ? 1 : 0);
        text_draw_group_centered(MENU_BUTTON_TEXT_GROUP, menu_captions[k], x, y + 7, b.x2 - b.x1,
                                 font_id(FONT_GROUP_BODY), 0);
    }
    if (main_menu_web_note) {
        // Under the web-site button, where the third button is not drawn.
        const int32_t x = display_dialog_x() + WEB_NOTE_X;
        const int32_t y = display_dialog_y() + WEB_NOTE_Y;
        panel_draw(x, y, WEB_NOTE_WIDTH / 16, 3);
        text_draw_group_centered(MENU_BUTTON_TEXT_GROUP, WEB_NOTE_TEXT, x, y + 8, WEB_NOTE_WIDTH,
                                 font_id(FONT_GROUP_BODY), 0);
        if (web_address_allowed(maker_web_address))
            text_draw_centered(maker_web_address, x, y + 26, WEB_NOTE_WIDTH, font_id(FONT_GROUP_LINK), 0);
    }
}

// Lets callers pass the result of campaign_link_find_next straight on: for -1 they keep their
// fallback instead of reading outside the table.
int32_t campaign_link_mission_or(int32_t link, int32_t fallback)
{
    const CampaignLink *l = link_at(link);
    return l ? l->mission : fallback;
}

// Resets what a session carries from mission to mission, then looks up the period's opening link
// by asking for the successor of -1. When there is none, the current link becomes -1 and the
// mission 0.
void campaign_period_begin(int32_t period)
{
    SettingsRecord &s = settings_record;
    s.campaign_period = static_cast<int8_t>(period);
    // The difficulty indexes a table here, so it is clamped first.
    s.start_kingdom_rating = start_kingdom_by_difficulty[std::clamp(s.difficulty, 0, DIFFICULTY_LEVELS - 1)];
    s.carried_savings = 0;
    s.period_missions_won = 0;
    // The city's savings are cleared along with the carried ones, because winning a mission copies
    // the city's value over the carried value.
    city_current().personal_savings = 0;
    const int32_t link = campaign_link_find_next(campaign_record, period, -1, 0);
    s.campaign_current_link = link_byte(link);
    s.campaign_mission = static_cast<int8_t>(campaign_link_mission_or(link, 0));
    mission_choice_selected = 0;
    // Without a previous link mission_choice_back does nothing, so the player cannot step back out
    // of the period's first mission.
    s.campaign_previous_link = -1;
}

// Stores what the picture is for and where to go next before switching; timed_screen_tick later
// acts on these values. A call at frame time 5000 with 1000 milliseconds sets the deadline to
// 6000.
void timed_screen_open(int32_t variant, int32_t next_screen, int32_t milliseconds)
{
    timed_variant = variant;
    timed_next_screen = next_screen;
    timed_deadline_ms = frame_time_ms + milliseconds;
    go(SCREEN_TIMED_PICTURE);
}

// Leaves the picture when the deadline is reached or at once on a key press or a mouse button
// release. With a deadline of 6000, time 5990 gives -10 and waits, while 6000 gives 0 and moves
// on.
void timed_screen_tick()
{
    const bool skipped = key_pressed_this_frame || screen_mouse_edge(MOUSE_LEFT_RELEASE) ||
                         screen_mouse_edge(MOUSE_RIGHT_RELEASE);
    if (skipped || frame_time_ms - timed_deadline_ms >= 0) {
        // The releases are used up here; otherwise the click that skipped the picture could also
        // count as a click on the next screen.
        screen_mouse_edge_clear(MOUSE_LEFT_RELEASE);
        screen_mouse_edge_clear(MOUSE_RIGHT_RELEASE);
        go(timed_next_screen);
    }
}

// Drawing this screen also starts the voice. The variant picks the mission or the victory speech;
// custom maps have neither, and a mission number that stands for the choice screen has no mission
// speech.
void mission_start_screen_draw()
{
    full_picture(TIMED_PICTURE_GROUP, 0);
    if (timed_variant == TIMED_MISSION_START && !settings_record.custom_map_flag &&
        settings_record.campaign_mission != CAMPAIGN_CHOICE_SCREEN_MISSION)
        mission_speech_play(false);
    else if (timed_variant == TIMED_VICTORY && !settings_record.custom_map_flag)
        mission_speech_play(true);
}

// Does not start the mission itself. Clearing briefing_started leaves that to the first draw of
// the briefing, after the timed picture; the scroll values are cleared so that a new text opens at
// its top.
void mission_briefing_open()
{
    timed_screen_open(TIMED_MISSION_START, SCREEN_BRIEFING, 1000);
    briefing_started = 0;
    briefing_scroll_row = 0;
    briefing_scroll_range = 0;
}

// Uses its own screen id and leaves briefing_started alone. mission_briefing_screen_draw starts a
// mission only on SCREEN_BRIEFING, so the running city is not replaced.
void mission_briefing_review()
{
    if (settings_record.custom_map_flag)
        return;
    timed_screen_open(TIMED_MISSION_START, SCREEN_BRIEFING_REVIEW, 1000);
    briefing_scroll_row = 0;
    briefing_scroll_range = 0;
}

// Marks the mission as already begun, so that the next briefing draw paints the page without
// calling mission_start.
void briefing_started_set()
{
    briefing_started = 1;
}

// A campaign link names its own message. Otherwise the id is 200 plus the mission, so mission 7
// gives 207, and a mission number that stands for the choice screen falls back to 200.
int32_t mission_briefing_message_id()
{
    const SettingsRecord &s = settings_record;
    const CampaignLink *l = link_at(s.campaign_current_link);
    if (!s.custom_map_flag && l)
        return l->intro_id;
    if (s.campaign_mission == CAMPAIGN_CHOICE_SCREEN_MISSION)
        return BRIEFING_DEFAULT_MESSAGE;
    return BRIEFING_DEFAULT_MESSAGE + s.campaign_mission;
}

int32_t mission_result_text_id()
{
    const CampaignLink *l = link_at(settings_record.campaign_current_link);
    if (settings_record.custom_map_flag || !l)
        return RESULT_TEXT_NO_LINK;
    return l->transition_text;
}

namespace
{
// One fixed name in the player's folder, used by the writer, the availability test and the replay
// itself, which must all agree on it.
std::string replay_file_path()
{
    return std::string(player_save_dir_path()) + "\\autosave_replay.sav";
}

// A campaign mission begun in its period keeps its start position in the player's folder: the replay
// of the mission loads it. Without it the File menu's replay led to the continue menu and the mission
// could not be played again. The save's "Game saved" banner is not for this one.
void replay_start_position_write()
{
    // The other modes need no file: mission_replay_start starts a custom map anew and sends a
    // chosen mission through its briefing again.
    if (settings_record.custom_map_flag || mission_start_mode != MISSION_START_PERIOD_BEGUN)
        return;
    save_game_write(replay_file_path().c_str());
    city_warning_layout_reset();
}
} // namespace

// The first draw after mission_briefing_open also starts the mission, since the page shows goals
// that come from the scenario record. Later draws, and draws of the review screen, only paint.
void mission_briefing_screen_draw()
{
    if (current_screen_id == SCREEN_BRIEFING && !briefing_started) {
        // Set before the start, so that a draw raised while mission_start runs would not start the
        // mission a second time.
        briefing_started = 1;
        const int32_t started = mission_start(chosen_map_name, settings_record.custom_map_flag ? 0 : 1);
        // The start may already have switched to the city; painting on would put the briefing over
        // it.
        if (current_screen_id == SCREEN_CITY)
            return;
        // A refused start (its box told the player) leaves no mission behind the briefing: its Begin would
        // enter the game that was there before, at the first mission a city of nothing.
        if (started == MISSION_START_REFUSED) {
            continue_menu_open();
            return;
        }
        // Written only once the start has succeeded and before the player can change anything, so
        // a replay begins from the untouched position.
        replay_start_position_write();
    }
    // The panel is 38 x 28 tiles of 16 pixels, which makes 608 x 448. On a 1024 x 768 display the
    // origin is 208, 160.
    briefing_origin_x = (display_state.width - 608) / 2;
    briefing_origin_y = (display_state.height - 448) / 2;
    const int32_t x = briefing_origin_x;
    const int32_t y = briefing_origin_y;
    shell_backbuffer_clear();
    panel_draw(x, y, 38, 28);
    const int32_t message = mission_briefing_message_id();
    text_draw(message_title(message), x + 16, y + 16, font_id(FONT_GROUP_TITLE), 0);
    text_draw(message_subtitle(message), x + 16, y + 46, font_id(FONT_GROUP_BODY), 0);
    // Shown again during play, the briefing's OK goes back to the running city: it does not say "Begin"
    // there, but the new-player screen's word for going on.
    if (current_screen_id == SCREEN_BRIEFING_REVIEW)
        text_draw_group(13, 5, x + 476, y + 417, font_id(FONT_GROUP_BODY), 0);
    else
        text_draw_group(MISSION_TEXT_GROUP, 7, x + 476, y + 417, font_id(FONT_GROUP_BODY), 0);
    // The caption for going back appears only where the previous link offered choices, and not in
    // a review, where the mission is already running.
    if (current_screen_id == SCREEN_BRIEFING && campaign_previous_link_has_choices())
        text_draw_group(13, 4, x + 50, y + 419, font_id(FONT_GROUP_BODY), 0);
    text_draw(text_get(44, 216), x + 300, y + 46, font_id(FONT_GROUP_BODY), 0);
    // The difficulty's name follows its label, so the label's width is measured to place it 4
    // pixels behind.
    const int32_t w = text_width(text_get(44, 216), font_id(FONT_GROUP_BODY));
    // The names start at entry 1 of the group: difficulty 0 shows entry 1 and difficulty 4 entry
    // 5.
    text_draw_group(DIFFICULTY_TEXT_GROUP, std::clamp(settings_record.difficulty, 0, 4) + 1, x + 304 + w,
                    y + 46, font_id(FONT_GROUP_BODY), 0);
    inset_box_draw(x + 16, y + 64, 36, 6);
    text_draw_group(MISSION_TEXT_GROUP, 10, x + 32, y + 72, font_id(FONT_GROUP_BODY), 0);
    // Two columns of three places, filled from left to right and then down. Goals that are off
    // take no place, so the list has no gaps.
    static constexpr int32_t slots[6][2] = {{32, 90},   {288, 90}, {32, 112},
                                            {288, 112}, {32, 134}, {288, 134}};
    int32_t slot = 0;
    // Draws one goal in the next free place, its number 4 pixels behind the label. One population
    // goal, one house goal and four rating goals fill the six places exactly; a seventh would be
    // dropped by the test.
    auto goal = [&](const char *label, int32_t value) {
        if (slot >= 6)
            return;
        const int32_t gx = x + slots[slot][0];
        const int32_t gy = y + slots[slot][1];
        panel_centre_fill(gx, gy, 15, 1);
        text_draw(label, gx + 8, gy + 4, font_id(FONT_GROUP_NEUTRAL), 0);
        const int32_t lw = text_width(label, font_id(FONT_GROUP_NEUTRAL));
        text_draw_number(value, '@', "", gx + 12 + lw, gy + 4, font_id(FONT_GROUP_NEUTRAL), 0);
        slot++;
    };
    const ScenarioRecord &sc = scenario_record;
    if (sc.goal_population_enabled)
        goal(text_get(MISSION_TEXT_GROUP, 11), sc.goal_population);
    // The house goal has no flag of its own: a count of 0 means it is off. The label comes from
    // the house level, the number is how many houses are needed.
    if (sc.goal_houses_count != 0)
        goal(text_get(HOUSE_LEVEL_TEXT_GROUP, sc.goal_houses_level + 20), sc.goal_houses_count);
    // The rating labels are entries 12..15 and have to stay in the order of the rating goals.
    for (int32_t r = 0; r < 4; r++)
        if (sc.rating_goals_enabled[r])
            goal(text_get(MISSION_TEXT_GROUP, 12 + r), sc.rating_goals[r]);
    inset_box_draw(x + 16, y + 160, 34, 15);
    const char *body = message_body(message);
    const int32_t bx = x + BRIEFING_BODY_X;
    const int32_t by = y + BRIEFING_BODY_Y;
    rich_text_style =
        RichTextStyle{font_id(FONT_GROUP_BODY), font_id(FONT_GROUP_LINK), 0, BRIEFING_BODY_ROWS};
    // The body goes through rich_text_draw twice. This first pass gives the total number of rows,
    // from which the scroll range follows: 20 rows leave 20 - 14 = 6, and 14 or fewer leave 0. The
    // second pass paints from the chosen row.
    const int32_t rows = rich_text_draw(body, bx, by, BRIEFING_BODY_WIDTH, 1);
    briefing_scroll_range = std::max(0, rows - BRIEFING_BODY_ROWS);
    // The range may have shrunk since the row was set, so the row is pulled back into it before it
    // is used.
    briefing_scroll_row = std::clamp(briefing_scroll_row, 0, briefing_scroll_range);
    rich_text_style.first_row = briefing_scroll_row;
    message_links_clear();
    rich_text_draw(body, bx, by, BRIEFING_BODY_WIDTH, 0);
}

// The arrows are there only while the body is longer than its box.
void mission_briefing_arrows_draw()
{
    if (briefing_scroll_range > 0)
        sprite_buttons_draw(briefing_origin_x, briefing_origin_y, briefing_scroll_buttons, 2);
}

// Uses the same test as the draw, so arrows that are not shown cannot be pressed either.
void mission_briefing_arrows_mouse()
{
    if (briefing_scroll_range > 0)
        sprite_buttons_handle_mouse(briefing_origin_x, briefing_origin_y, briefing_scroll_buttons, 2);
}

// Takes over the briefing origin for a page of 640 x 480, on which the markers and their click
// test then rely. Without a valid link only the background is shown.
void mission_choice_screen_draw()
{
    briefing_origin_x = (display_state.width - 640) / 2;
    briefing_origin_y = (display_state.height - 480) / 2;
    const int32_t x = briefing_origin_x;
    const int32_t y = briefing_origin_y;
    full_picture(CHOICE_BACKGROUND_GROUP, 0);
    const CampaignLink *l = link_at(settings_record.campaign_current_link);
    if (!l)
        return;
    const int32_t map = sprite_group_first_image(CHOICE_MAP_GROUP + l->choice_background);
    if (map > 0)
        image_draw(map, x, y);
    text_draw_group(CHOICE_TEXT_GROUP, l->choice_text, x + 20, y + 410, font_id(FONT_GROUP_TITLE), 0);
    // The selection counts from 1 and is checked against the link's choice count; with nothing
    // picked, entry 0 of the group is shown instead of a choice's text.
    const int32_t text = mission_choice_selected > 0 && mission_choice_selected <= l->choice_count
                             ? l->choices[mission_choice_selected - 1].text_id
                             : 0;
    text_draw_group_wrapped(CHOICE_TEXT_GROUP, text, x + 20, y + 440, 560, font_id(FONT_GROUP_BODY), 0);
}

void mission_choice_markers_draw()
{
    const CampaignLink *l = link_at(settings_record.campaign_current_link);
    const int32_t first = sprite_group_first_image(CHOICE_MARKER_GROUP);
    if (!l || first <= 0)
        return;
    // The count is limited to the size of the choices array, whatever the campaign data says.
    for (int32_t c = 0; c < std::min(l->choice_count, CAMPAIGN_MAX_CHOICES); c++) {
        const int32_t mx = briefing_origin_x + l->choices[c].x;
        const int32_t my = briefing_origin_y + l->choices[c].y;
        // The right and bottom edges are excluded: a marker at 100 covers 100..143.
        const bool under = button_mouse_x >= mx && button_mouse_x < mx + CHOICE_MARKER_SIZE &&
                           button_mouse_y >= my && button_mouse_y < my + CHOICE_MARKER_SIZE;
        // The group holds three images in this order: plain, under the mouse, picked. A picked
        // marker keeps its image even under the mouse.
        const int32_t image = mission_choice_selected == c + 1 ? 2 : under ? 1 : 0;
        image_draw(first + image, mx, my);
    }
}

// Acts on the press, not the release, and tests the same squares as the markers' draw. Where two
// markers overlap, the earlier choice wins.
void mission_choice_hotspot_click()
{
    if (!screen_mouse_edge(MOUSE_LEFT_PRESS))
        return;
    const CampaignLink *l = link_at(settings_record.campaign_current_link);
    if (!l)
        return;
    for (int32_t c = 0; c < std::min(l->choice_count, CAMPAIGN_MAX_CHOICES); c++) {
        const int32_t mx = briefing_origin_x + l->choices[c].x;
        const int32_t my = briefing_origin_y + l->choices[c].y;
        if (button_mouse_x >= mx && button_mouse_x < mx + CHOICE_MARKER_SIZE && button_mouse_y >= my &&
            button_mouse_y < my + CHOICE_MARKER_SIZE) {
            mission_choice_selected = c + 1;
            sound_register_file(c == 0 ? "wavs\\Fanfare_Nu1.wav" : "wavs\\Fanfare_Nu5.wav");
            // The text of the picked choice belongs to the page itself, so the page has to be
            // drawn again.
            screen_redraw_request = 1;
            return;
        }
    }
}

// The shared handler for going on, with the current screen deciding what that means. On the choice
// map it makes the picked choice the current link and opens its briefing; on either briefing
// screen it goes to the city.
void mission_flow_continue()
{
    SettingsRecord &s = settings_record;
    switch (current_screen_id) {
    case SCREEN_CHOICE_MAP: {
        if (mission_choice_selected == 0)
            return;
        const int32_t current = s.campaign_current_link;
        // Choices count from 0 in the link search: marker 2 on the map is choice 1 here.
        const int32_t next =
            campaign_link_find_next(campaign_record, s.campaign_period, current, mission_choice_selected - 1);
        // A choice that leads nowhere keeps the player on the choice map rather than naming an
        // undefined mission.
        if (next < 0)
            return;
        // The link that was left is remembered first, because mission_choice_back returns to it.
        s.campaign_previous_link = link_byte(current);
        s.campaign_current_link = link_byte(next);
        s.campaign_mission = static_cast<int8_t>(campaign_link_mission_or(next, s.campaign_mission));
        mission_briefing_open();
        break;
    }
    case SCREEN_BRIEFING:
    case SCREEN_BRIEFING_REVIEW:
        briefing_ok();
        break;
    case 54:
        player_profile_create();
        break;
    default:
        break;
    }
}

// Goes back exactly one link: the previous link is then cleared, so a second call does nothing.
// The mission number stays as it was until a new choice is confirmed on the map.
void mission_choice_back()
{
    SettingsRecord &s = settings_record;
    if (s.campaign_previous_link < 0)
        return;
    s.campaign_current_link = s.campaign_previous_link;
    s.campaign_previous_link = -1;
    mission_choice_selected = 0;
    go(SCREEN_CHOICE_MAP);
}

namespace
{

// Where the campaign goes once the current link's mission is behind it: next is the link that follows
// (-1 when the period has none after it), choice_pending says the current link's choice map comes first.
void campaign_go_on(int32_t next)
{
    SettingsRecord &s = settings_record;
    CityRecord &city = city_current();
    // The result and the city's shown flags are cleared on every way out, so the next mission does
    // not begin as already won or lost.
    mission_result = MISSION_GOES_ON;
    city.win_shown = 0;
    city.loss_shown = 0;
    if (next < 0) {
        speech_stop();
        // The end of a period begun from the period selection opens the next period; the end of a
        // replayed period, a chosen mission or a custom map returns to the main menu.
        if (mission_start_mode == MISSION_START_PERIOD_BEGUN && !s.custom_map_flag &&
            s.campaign_period + 1 < CAMPAIGN_PERIOD_COUNT) {
            // The next period has to be worked out before campaign_period_begin(0) below
            // overwrites the current one. After period 1, period 2 is unlocked and preselected.
            period_unlocked = s.campaign_period + 1;
            period_selected = period_unlocked;
            period_replay_mode = 0;
            campaign_period_begin(0);
            go(SCREEN_PERIOD_SELECT);
        } else {
            screen_go_main_menu();
        }
    } else if (choice_pending) {
        // Nothing is picked when the map opens, so its OK waits for a marker.
        mission_choice_selected = 0;
        go(SCREEN_CHOICE_MAP);
    } else {
        mission_briefing_open();
    }
}

// The first of the link's choices whose mission the player has won: the path the player took from it.
int32_t won_choice_next(int32_t period, int32_t link)
{
    // Follows each choice to its link and reads that link's won mark. If several were won, the
    // lowest choice counts; -1 means none was won or there is no such link.
    const CampaignLink *l = link_at(link);
    if (!l)
        return -1;
    for (int32_t c = 0; c < std::min(l->choice_count, CAMPAIGN_MAX_CHOICES); c++) {
        const int32_t next = campaign_link_find_next(campaign_record, period, link, c);
        const CampaignLink *n = link_at(next);
        if (n && n->won)
            return next;
    }
    return -1;
}

// From the session's current link past every link the player has won (a link with choices by the choice
// whose mission was won) to the first mission still to win, the choice map of a link none of whose
// choices was won yet, or the end of the period.
void campaign_resume_walk()
{
    SettingsRecord &s = settings_record;
    const int32_t period = s.campaign_period;
    int32_t link = s.campaign_current_link;
    // Starts as the current link, so a walk that stops at once opens that link's own briefing. If
    // there is no current link, it stays -1 and campaign_go_on treats it as the end of the period.
    int32_t next = link;
    choice_pending = false;
    // Links only lead to later links: the walk ends within the table.
    for (int32_t step = 0; step < CAMPAIGN_MAX_LINKS; step++) {
        const CampaignLink *l = link_at(link);
        if (!l)
            break;
        const bool choice_screen = l->mission == CAMPAIGN_CHOICE_SCREEN_MISSION;
        if (!l->won && !choice_screen)
            break;
        // On a link with several ways on, the way taken is not stored as such; it is found again
        // from the won marks of the links behind the choices.
        if (l->choice_count >= 2 || choice_screen) {
            next = won_choice_next(period, link);
            if (next < 0) {
                choice_pending = true;
                // Set back to a valid link, because campaign_go_on would take -1 for the end of
                // the period before it looked at choice_pending.
                next = link;
                break;
            }
        } else {
            next = campaign_link_find_next(campaign_record, period, link, 0);
            if (next < 0)
                break;
        }
        // A link that is only a choice screen can be passed without being won, and then does not
        // count as a mission.
        if (l->won)
            s.period_missions_won++;
        s.campaign_previous_link = link_byte(link);
        s.campaign_current_link = link_byte(next);
        s.campaign_mission = static_cast<int8_t>(campaign_link_mission_or(next, s.campaign_mission));
        link = next;
    }
    campaign_go_on(next);
}

} // namespace

// Carries the savings and the kingdom rating over, records the win and sets the link that follows.
// A custom map has no link, so next stays -1 and campaign_go_on leads to the main menu.
void mission_won_advance()
{
    SettingsRecord &s = settings_record;
    CityRecord &city = city_current();
    s.carried_savings = city.personal_savings;
    s.start_kingdom_rating = city.kingdom_rating;
    s.period_missions_won++;
    int32_t next = -1;
    choice_pending = false;
    if (!s.custom_map_flag) {
        const int32_t current = s.campaign_current_link;
        if (CampaignLink *l = link_at(current)) {
            // The won mark is written to the player's profile at once; mission_campaign_resume and
            // the walk later find their way by these marks.
            l->won = 1;
            campaign_profile_write(campaign_record, player_profile_path());
        }
        // Choice 0 is asked for here even when the link has several, just to learn whether
        // anything follows at all.
        next = campaign_link_find_next(campaign_record, s.campaign_period, current, 0);
        if (next >= 0) {
            const CampaignLink *l = link_at(current);
            if (l && l->choice_count >= 2) {
                // The session stays on the current link: the choice map draws from it, and
                // mission_flow_continue moves on once the player has chosen.
                choice_pending = true;
            } else {
                s.campaign_previous_link = link_byte(current);
                s.campaign_current_link = link_byte(next);
                s.campaign_mission = static_cast<int8_t>(campaign_link_mission_or(next, s.campaign_mission));
            }
        }
    }
    campaign_go_on(next);
}

// Moves on from a game whose mission is already marked as won. It returns false and changes
// nothing for a custom map, a missing link or a mission not yet won.
bool mission_won_game_resume()
{
    SettingsRecord &s = settings_record;
    const CampaignLink *l = link_at(s.campaign_current_link);
    if (s.custom_map_flag || !l || !l->won)
        return false;
    // The values the victory would have carried, as the game holds them.
    const CityRecord &city = city_current();
    s.carried_savings = city.personal_savings;
    s.start_kingdom_rating = city.kingdom_rating;
    campaign_resume_walk();
    return true;
}

// Finds the latest period with a won mission, begins that period anew and walks past its won
// links. False, with the session untouched, when no mission was won.
bool mission_campaign_resume()
{
    int32_t period = -1;
    for (int32_t i = 0; i < std::min(campaign_record.link_count, CAMPAIGN_MAX_LINKS); i++) {
        const CampaignLink &l = campaign_record.links[i];
        if (l.won && campaign_period_valid(l.period))
            period = std::max(period, static_cast<int32_t>(l.period));
    }
    if (period < 0)
        return false;
    // As the period's start would have it, without its video: the carried values start afresh.
    SettingsRecord &s = settings_record;
    s.campaign_mission = 0;
    editor_mode = 0;
    s.custom_map_flag = 0;
    // Has to be set before the walk: if the walk reaches the end of the period, campaign_go_on
    // opens the next period only in this mode.
    mission_start_mode = MISSION_START_PERIOD_BEGUN;
    // Also puts the session on the period's first link, from which the walk sets out.
    campaign_period_begin(period);
    campaign_resume_walk();
    return true;
}

// Each mode needs something else: a custom map its map file, a mission begun in its period the
// saved start position, and a chosen mission nothing.
bool mission_replay_available()
{
    if (settings_record.custom_map_flag)
        return file_exists((std::string("maps\\") + chosen_map_name + ".map").c_str());
    if (mission_start_mode == MISSION_START_PERIOD_BEGUN) {
        // A save still being written is finished first, so that the test below does not miss it.
        save_game_write_finish();
        return file_exists(replay_file_path().c_str());
    }
    return true;
}

// A custom map is started anew, a mission begun in its period is loaded from its start position,
// and a chosen mission goes through its briefing again.
void mission_replay_start()
{
    if (settings_record.custom_map_flag) {
        mission_start_mode = MISSION_START_CUSTOM_MAP;
        mission_start(chosen_map_name, 0);
    } else if (mission_start_mode != MISSION_START_PERIOD_BEGUN) {
        mission_start_mode = MISSION_START_CAMPAIGN_CHOSEN;
        mission_briefing_open();
        // Must not run on to the switch below: the briefing starts the mission when it is drawn,
        // and its OK leads to the city.
        return;
    } else {
        const std::string path = replay_file_path();
        save_game_write_finish();
        // Tested again here, as the file may have gone since the replay was offered; the player
        // then gets the continue menu.
        if (!file_exists(path.c_str())) {
            continue_menu_open();
            return;
        }
        editor_mode = 0;
        save_game_load(path.c_str());
    }
    mission_result = MISSION_GOES_ON;
    go(SCREEN_CITY);
}

void mission_end_give_up()
{
    mission_result = MISSION_GOES_ON;
    continue_menu_open();
}

static void mission_monuments_completed_draw(int32_t x, int32_t y)
{
    const CityRecord &city = city_current();
    // Without a completed monument the heading is left out too.
    if (mission_monuments_completed() == 0)
        return;
    text_draw_group(RESULT_LINE_GROUP, 6, x, y, font_id(FONT_GROUP_BODY), 0);
    int32_t line = 1;
    for (int32_t slot = 0; slot < 3; slot++)
        if (city.monument_models[slot] != 0 && city_monument_slot_progress(slot) == 100)
            text_draw_group(MONUMENT_NAME_GROUP, city.monument_models[slot], x + 16, y + 16 * line++,
                            font_id(FONT_GROUP_NEUTRAL), 0);
}

// Any result but a win gives a short panel with just a title, leaving room for the buttons of
// mission_end_buttons. A win gives the full page of ratings, monuments, time, score and closing
// line.
void mission_result_draw()
{
    mission_result_panel_x = (display_state.width - 544) / 2;
    mission_result_panel_y = (display_state.height - 432) / 2;
    const int32_t x = mission_result_panel_x;
    const int32_t y = mission_result_panel_y;
    if (mission_result != MISSION_WON) {
        panel_draw(x, y, 34, 16);
        text_draw_group_centered(MISSION_TEXT_GROUP, 16, x, y + 20, 544, font_id(FONT_GROUP_TITLE), 0);
        return;
    }
    panel_draw(x, y, 34, 27);
    text_draw_group_wrapped(RESULT_TEXT_GROUP, mission_result_text_id(), x + 24, y + 20, 496,
                            font_id(FONT_GROUP_BODY), 0);
    const CityRecord &city = city_current();
    // The order has to match the captions, entries 1..5 of the group.
    const int32_t rows[5] = {city.culture_rating, city.prosperity_rating, city.kingdom_rating, city.treasury,
                             city.population};
    for (int32_t r = 0; r < 5; r++) {
        text_draw_group(RESULT_LINE_GROUP, r + 1, x + 40, y + 120 + 18 * r, font_id(FONT_GROUP_BODY), 0);
        text_draw_number(rows[r], '@', "", x + 320, y + 120 + 18 * r, font_id(FONT_GROUP_NEUTRAL), 0);
    }
    mission_monuments_completed_draw(x + 40, y + 220);
    // Worked out once, as both the line for the time and the score below need it.
    const int32_t months = mission_months_taken();
    text_draw_group(RESULT_LINE_GROUP, 15, x + 40, y + 300, font_id(FONT_GROUP_BODY), 0);
    text_draw_number(months, '@', "", x + 240, y + 300, font_id(FONT_GROUP_NEUTRAL), 0);
    text_draw_group(DIFFICULTY_TEXT_GROUP, std::clamp(city.difficulty, 0, 4) + 1, x + 320, y + 300,
                    font_id(FONT_GROUP_BODY), 0);
    // The score's caption is the high-score table's heading of its score column.
    text_draw_group(HIGH_SCORE_TEXT_GROUP, HIGH_SCORE_SCORE_HEADING, x + 40, y + 318,
                    font_id(FONT_GROUP_BODY), 0);
    text_draw_number(mission_score_compute(months), '@', "", x + 240, y + 318, font_id(FONT_GROUP_NEUTRAL),
                     0);
    // The closing text for each high_score_result from 1 to 6; a result of 2 shows entry 10. Entry
    // 0 only fills the place, because the test below returns for 0 and for anything past the
    // table.
    static constexpr int32_t closing[7] = {-1, 16, 10, 11, 12, 14, 13};
    if (high_score_result <= 0 || high_score_result > 6)
        return;
    char line[256];
    const char *text = text_get(RESULT_LINE_GROUP, closing[high_score_result]);
    // Two results name another player: one takes the beaten name kept aside, the other reads the
    // mission's entry in the table, with the mission clamped to 0..99. The rest add no name.
    const char *name =
        high_score_result == HIGH_SCORE_OTHER_BEATEN ? high_score_beaten_name
        : high_score_result == HIGH_SCORE_OTHER_NOT_BEATEN
            ? high_score_table[std::clamp<int32_t>(settings_record.campaign_mission, 0, 99)].player_name
            : nullptr;
    // A line too long for the buffer is cut and still ends in a NUL.
    std::snprintf(line, sizeof line, "%s%s%s", text, name ? " " : "", name ? name : "");
    // The closing line keeps off the panel's frame, in the column of the result text above.
    text_draw_wrapped(line, x + 24, y + 350, 496, font_id(FONT_GROUP_BODY), 0);
}

void victory_dialog_draw()
{
    mission_result_panel_x = (display_state.width - 544) / 2;
    mission_result_panel_y = (display_state.height - 240) / 2;
    const int32_t x = mission_result_panel_x;
    const int32_t y = mission_result_panel_y;
    panel_draw(x, y, 34, 15);
    text_draw_group_centered(MISSION_TEXT_GROUP, 0, x, y + 20, 544, font_id(FONT_GROUP_TITLE), 0);
    text_draw_group_wrapped(MISSION_TEXT_GROUP, 2, x + 32, y + 60, 480, font_id(FONT_GROUP_BODY), 0);
}

// Draws the buttons for a won or an ended mission at the panel origin that the dialog's own draw
// stored.
void victory_dialog_buttons_draw()
{
    const int32_t x = mission_result_panel_x;
    int32_t y = mission_result_panel_y;
    const bool won = mission_result == MISSION_WON;
    const GenericButton *table = won ? victory_dialog_buttons : mission_end_buttons;
    int32_t count = 1;
    if (won) {
        const SettingsRecord &s = settings_record;
        // In the first two missions of period 0 only the return to the city is offered; later
        // missions, other periods and custom maps get all three buttons.
        const bool full = s.campaign_mission >= 2 || s.custom_map_flag || s.campaign_period != 0;
        count = full ? 3 : 1;
    } else {
        count = mission_end_button_count();
        // The first button of this table is at 208, so it is drawn at 208 - 112 = 96 below the
        // panel's top and the second at 128.
        y -= 112;
    }
    for (int32_t i = 0; i < count; i++) {
        const GenericButton &b = table[i];
        // The hover index counts from 1, as on the main menu.
        button_border_draw(x + b.x1, y + b.y1, b.x2 - b.x1, b.y2 - b.y1,
                           hovered_button_index == i + 1 ? 1 : 0);
        // The defeat window's captions: 148/20 gives up, 148/21 replays.
        text_draw_group_centered(won ? MISSION_TEXT_GROUP : RESULT_LINE_GROUP, won ? 3 + i : 20 + i, x + b.x1,
                                 y + b.y1 + 5, b.x2 - b.x1, font_id(FONT_GROUP_BODY), 0);
    }
}

void exit_screen_first_draw()
{
    full_picture(6, 0);
}

void exit_screen_second_draw()
{
    full_picture(5, 0);
}

void exit_screen_third_draw()
{
    full_picture(4, 0);
}

void notice_screen_draw()
{
    shell_backbuffer_clear();
    const int32_t first = sprite_group_first_image(9);
    // The picture is 1024 x 768 and is centred. On an 800 x 600 display the origin is -112, -84,
    // so the same amount is cut off on opposite sides.
    const int32_t x = (display_state.width - 1024) / 2;
    const int32_t y = (display_state.height - 768) / 2;
    if (first > 0)
        image_draw(first, x, y);
    // The panel and its texts are placed from the dialog origin instead, so they do not move with
    // the picture.
    panel_draw(display_dialog_x() + 96, display_dialog_y() + 160, 28, 10);
    text_draw_group(MISSION_TEXT_GROUP, 8, display_dialog_x() + 112, display_dialog_y() + 176,
                    font_id(FONT_GROUP_TITLE), 0);
    text_draw_group_wrapped(MISSION_TEXT_GROUP, 9, display_dialog_x() + 112, display_dialog_y() + 210, 384,
                            font_id(FONT_GROUP_BODY), 0);
}
