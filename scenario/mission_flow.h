// The campaign's flow between the main menu and the city: the main menu's buttons, the timed picture, the
// briefing, the choice map, a won mission's advance to the next link, the replay and the quit pictures.
#pragma once

#include "scenario/player_profiles.h"
#include "scenario/save_game.h"

#include <cstdint>

// Screens of the flow.
constexpr uint8_t SCREEN_TIMED_PICTURE = 4;
constexpr uint8_t SCREEN_PERIOD_SELECT = 23;
constexpr uint8_t SCREEN_MISSION_RESULT = 51;
constexpr uint8_t SCREEN_CHOICE_MAP = 52;
constexpr uint8_t SCREEN_BRIEFING = 53;
constexpr uint8_t SCREEN_BRIEFING_REVIEW = 59;
constexpr uint8_t SCREEN_EXIT_FIRST = 55;

// Variants of the timed picture.
enum TimedScreenVariant : int32_t {
    TIMED_MISSION_START = 0,
    TIMED_PICTURE_ONLY = 1,
    TIMED_VICTORY = 2,
};

// The maker's web site. The main menu's web-site button opens no browser and runs nothing: it shows a note
// with this address under the button (the address only when it is a plain http:// or https:// one), until
// the first button leaves the menu.
constexpr const char *MAKER_WEB_ADDRESS_DEFAULT = "https://mervask.example.org/";
extern char maker_web_address[256];
extern uint8_t main_menu_web_note;

// The choice map's selected marker: 0 none, 1 or 2.
extern int32_t mission_choice_selected;
// Set once the briefing on screen 53 has started its mission; a loaded game sets it.
extern uint8_t briefing_started;

// The continue step after a player name was entered or chosen (the OK of screens 52, 53 and 54).
void mission_flow_continue();

// A main-menu button (button_param1 = 0..4).
void main_menu_action();
// Whether the address may be shown: it begins with http:// or https:// (any case) and holds no blank or
// control character.
bool web_address_allowed(const char *address);

// The mission number of a campaign link; `fallback` when the link does not exist.
int32_t campaign_link_mission_or(int32_t link, int32_t fallback);
// Selects the first link of period p: the carried values start afresh.
void campaign_period_begin(int32_t period);
// Screen 4 for one second, then the briefing (53).
void mission_briefing_open();
// The side panel's briefing button: the same briefing during play (59).
void mission_briefing_review();
// The briefing's message: the link's for a campaign mission, else 200 + mission number.
int32_t mission_briefing_message_id();
// The result page's text in group 147: the link's, 37 for a custom map or no link.
int32_t mission_result_text_id();
// Back button of screen 53: the choice map of the previous link.
void mission_choice_back();
// After a game was loaded: viewing the briefing does not start the mission again.
void briefing_started_set();
// The mission-end window's button that gives up: the continue menu.
void mission_end_give_up();
// After a campaign game was loaded from the continue menu: when the player has won its mission since it was
// saved, the campaign goes on past the won links (to the next mission's briefing, a choice map or the end
// of the period) with the values the game carries, and the answer is true; otherwise nothing changes.
bool mission_won_game_resume();
// Without a game to continue: the latest period the player has won a mission in is taken up again past the
// won links, with the period's starting values. False, with nothing changed, when no mission is won.
bool mission_campaign_resume();
