// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "scenario/goods_lists.h"
#include "scenario/mission.h"
#include "scenario/save_game.h"
#include "scenario/scenario_events.h"
#include "scenario/trade.h"
#include "scenario/tutorial.h"
#include "sim/pending_trace.h"

int32_t goods_list[GOODS_LIST_MAX];

int32_t goods_list_count;

int32_t foods_list[FOODS_LIST_MAX];

int32_t foods_list_count;

void goods_lists_update() {}

void trade_stock_targets_update()
{
    pending_trace("trade_stock_targets_update");
}

void trade_traders_spawn_month()
{
    pending_trace("trade_traders_spawn_month");
}

void trade_income_month_rollover()
{
    pending_trace("trade_income_month_rollover");
}

void trade_route_amounts_reset()
{
    pending_trace("trade_route_amounts_reset");
}

void scenario_debt_and_invasion_month()
{
    pending_trace("scenario_debt_and_invasion_month");
}

void invasion_events_month()
{
    pending_trace("invasion_events_month");
}

void scenario_events_month_update()
{
    pending_trace("scenario_events_month_update");
}

uint8_t tutorial_flags[TUTORIAL_STAGE_COUNT];

void tutorial_stage_unlock(int32_t stage)
{
    pending_trace("tutorial_stage_unlock", stage);
    if (stage >= 0 && stage < TUTORIAL_STAGE_COUNT)
        tutorial_flags[stage] = 1;
}

int32_t save_game_write(const char *)
{
    pending_trace("save_game_write");
    return 0;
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

void timed_screen_open(int32_t variant, int32_t, int32_t)
{
    pending_trace("timed_screen_open", variant);
}

#include "scenario/mission_flow.h"

void mission_flow_continue() {}

void player_list_open() {}
