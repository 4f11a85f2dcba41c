// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "scenario/campaign.h"
#include "scenario/campaign_screens.h"
#include "scenario/editor_screens.h"
#include "scenario/empire_editor.h"
#include "scenario/empire_objects.h"
#include "scenario/goods_lists.h"
#include "scenario/message_phrases.h"
#include "scenario/mission.h"
#include "scenario/mission_flow.h"
#include "scenario/new_game.h"
#include "scenario/reason_phrases.h"
#include "scenario/requests.h"
#include "scenario/save_game.h"
#include "scenario/scenario_events.h"
#include "scenario/trade.h"
#include "scenario/tutorial.h"
#include "sim/pending_trace.h"

int32_t campaign_period_select_first;

int32_t campaign_period_select_second;

int32_t mission_result_panel_x;

int32_t mission_result_panel_y;

GenericButton mission_end_buttons[MISSION_END_MAX_BUTTONS];

GenericButton victory_dialog_buttons[3];

int32_t briefing_origin_x;

int32_t briefing_origin_y;

int32_t mission_choice_selected;

SpriteButton mission_choice_ok_button[1];

SpriteButton briefing_ok_button[1];

SpriteButton briefing_buttons[2];

SpriteButton briefing_back_button[1];

SpriteButton period_select_sprite_buttons[PERIOD_SELECT_MAX_BUTTONS];

GenericButton period_select_buttons[7];

SpriteButton new_game_window_buttons[NEW_GAME_MAX_BUTTONS];

GenericButton new_game_row_buttons[NEW_GAME_MAX_ROWS];

SpriteButton new_game_difficulty_buttons[2];

GenericButton new_game_mode_toggle_button[1];

int32_t new_game_campaign_mode;

SpriteButton highscore_sprite_buttons[2];

void main_menu_buttons_draw()
{
    pending_trace("main_menu_buttons_draw");
}

void notice_screen_draw()
{
    pending_trace("notice_screen_draw");
}

void exit_screen_first_draw()
{
    pending_trace("exit_screen_first_draw");
}

void exit_screen_second_draw()
{
    pending_trace("exit_screen_second_draw");
}

void exit_screen_third_draw()
{
    pending_trace("exit_screen_third_draw");
}

void mission_start_screen_draw()
{
    pending_trace("mission_start_screen_draw");
}

void timed_screen_open(int32_t variant, int32_t next_screen, int32_t milliseconds)
{
    pending_call("timed_screen_open", variant, next_screen, milliseconds);
}

void timed_screen_tick()
{
    pending_trace("timed_screen_tick");
}

void tutorial_mission_intro_check()
{
    pending_trace("tutorial_mission_intro_check");
}

void mission_result_draw()
{
    pending_trace("mission_result_draw");
}

void mission_won_advance()
{
    pending_trace("mission_won_advance");
}

void victory_dialog_draw()
{
    pending_trace("victory_dialog_draw");
}

void victory_dialog_buttons_draw()
{
    pending_trace("victory_dialog_buttons_draw");
}

void high_score_rank_mission()
{
    pending_trace("high_score_rank_mission");
}

void mission_choice_screen_draw()
{
    pending_trace("mission_choice_screen_draw");
}

void mission_choice_markers_draw()
{
    pending_trace("mission_choice_markers_draw");
}

void mission_choice_hotspot_click()
{
    pending_trace("mission_choice_hotspot_click");
}

void mission_briefing_screen_draw()
{
    pending_trace("mission_briefing_screen_draw");
}

void mission_briefing_arrows_draw()
{
    pending_trace("mission_briefing_arrows_draw");
}

void mission_briefing_arrows_mouse()
{
    pending_trace("mission_briefing_arrows_mouse");
}

void mission_flow_continue()
{
    pending_trace("mission_flow_continue");
}

void period_select_background_draw()
{
    pending_trace("period_select_background_draw");
}

void period_select_draw()
{
    pending_trace("period_select_draw");
}

int32_t period_select_button_state()
{
    return pending_call("period_select_button_state");
}

void new_game_draw()
{
    pending_trace("new_game_draw");
}

void new_game_list_draw()
{
    pending_trace("new_game_list_draw");
}

int32_t new_game_scrollbar_drag()
{
    return pending_call("new_game_scrollbar_drag");
}

void new_game_cancel()
{
    pending_trace("new_game_cancel");
}

int32_t new_game_visible_rows()
{
    return pending_call("new_game_visible_rows");
}

int32_t new_game_button_count()
{
    return pending_call("new_game_button_count");
}

bool new_game_difficulty_enabled()
{
    return pending_call("new_game_difficulty_enabled") != 0;
}

void highscore_screen_draw()
{
    pending_trace("highscore_screen_draw");
}

int32_t highscore_scrollbar_drag()
{
    return pending_call("highscore_scrollbar_drag");
}

void trade_advisor_draw()
{
    pending_trace("trade_advisor_draw");
}

void trade_advisor_goods_list_draw()
{
    pending_trace("trade_advisor_goods_list_draw");
}

void trade_good_detail_draw(int32_t flag)
{
    pending_call("trade_good_detail_draw", flag);
}

int32_t editor_scenario_menu_open;

GenericButton editor_scenario_menu_buttons[10];

ImageButton editor_scenario_menu_image_buttons[2];

GenericButton editor_event_detail_buttons[30];

GenericButton editor_event_list_buttons[14];

SpriteButton editor_event_list_sprite_buttons[2];

void editor_scenario_menu_draw()
{
    pending_trace("editor_scenario_menu_draw");
}

void editor_event_list_draw()
{
    pending_trace("editor_event_list_draw");
}

void editor_event_list_scrollbar_drag()
{
    pending_trace("editor_event_list_scrollbar_drag");
}

void editor_event_detail_draw()
{
    pending_trace("editor_event_detail_draw");
}

void editor_event_detail_close()
{
    pending_trace("editor_event_detail_close");
}

void campaign_period_begin(int32_t) {}

void empire_editor_nudge_object(int32_t, int32_t) {}

int32_t goods_list[GOODS_LIST_MAX];

int32_t goods_list_count;

int32_t foods_list[FOODS_LIST_MAX];

int32_t foods_list_count;

void goods_lists_update() {}

void trade_good_state_check(int32_t resource)
{
    pending_trace("trade_good_state_check", resource);
}

void goods_received_mark(int32_t resource)
{
    pending_trace("goods_received_mark", resource);
}

int32_t trade_sea_partners_today()
{
    return pending_call("trade_sea_partners_today");
}

int32_t trade_land_partners_today()
{
    return pending_call("trade_land_partners_today");
}

void trade_stoppage_set(int32_t sea, int32_t days)
{
    pending_call("trade_stoppage_set", sea, days);
}

int32_t foods_list_present(int32_t out[FOODS_LIST_MAX])
{
    int32_t n = foods_list_count < 0                ? 0
                : foods_list_count > FOODS_LIST_MAX ? FOODS_LIST_MAX
                                                    : foods_list_count;
    for (int32_t i = 0; i < n; i++)
        out[i] = foods_list[i];
    return n;
}

void trade_traders_spawn_month()
{
    pending_trace("trade_traders_spawn_month");
}

void trade_income_month_rollover()
{
    pending_trace("trade_income_month_rollover");
}



void tutorial_stage_unlock(int32_t stage)
{
    pending_trace("tutorial_stage_unlock", stage);
    if (stage >= 0 && stage < TUTORIAL_STAGE_COUNT)
        tutorial_flags[stage] = 1;
}

int32_t mission_end_year;

bool mission_replay_available()
{
    return false;
}

void mission_replay_start()
{
    pending_trace("mission_replay_start");
}

void trader_stats_assign(int32_t figure_id)
{
    pending_trace("trader_stats_assign", figure_id);
}

void trade_city_release_trader(int32_t trade_city, int32_t figure_id)
{
    pending_call("trade_city_release_trader", trade_city, figure_id);
}

int32_t trade_income_estimate()
{
    return pending_call("trade_income_estimate");
}

int32_t trade_luxury_kinds_available()
{
    return pending_call("trade_luxury_kinds_available");
}

int32_t mission_unlock_row_mission(int32_t row)
{
    pending_trace("mission_unlock_row_mission", row);
    return -1;
}

int32_t mission_unlock_row_types(int32_t row, const int32_t **types)
{
    pending_trace("mission_unlock_row_types", row);
    *types = nullptr;
    return 0;
}

int32_t trader_stats_loads_bought(int32_t figure_id)
{
    return pending_call("trader_stats_loads_bought", figure_id);
}

int32_t trader_stats_loads_sold(int32_t figure_id)
{
    return pending_call("trader_stats_loads_sold", figure_id);
}

void trader_stats_clear_all()
{
    pending_trace("trader_stats_clear_all");
}

void editor_notice_show(int32_t caption)
{
    pending_trace("editor_notice_show", caption);
}

bool distant_battle_resolve(ScenarioEvent &e)
{
    return pending_call("distant_battle_resolve", e.id) != 0;
}

void mission_briefing_open()
{
    pending_trace("mission_briefing_open");
}

void editor_map_from_atlas_region()
{
    pending_trace("editor_map_from_atlas_region");
}

void editor_new_map_empire_reset()
{
    pending_trace("editor_new_map_empire_reset");
}

int32_t trade_luxury_kinds_count(int32_t counters[16])
{
    for (int32_t k = 0; k < 16; k++)
        counters[k] = 0;
    return pending_call("trade_luxury_kinds_count");
}
