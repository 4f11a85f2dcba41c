// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "sim/building_model.h"
#include "sim/farm.h"
#include "sim/flood.h"
#include "sim/game_tick_schedule.h"
#include "sim/mission_goals.h"
#include "sim/pending_trace.h"

void game_tick_run()
{
    pending_trace("game_tick_run");
}

void flood_tick()
{
    pending_trace("flood_tick");
}

void mission_goals_check()
{
    pending_trace("mission_goals_check");
}

bool building_is_floodplain_farm(int32_t building_id)
{
    return pending_call("building_is_floodplain_farm", building_id) != 0;
}


#include "sim/city_message_list.h"
#include "sim/pending_trace.h"

void city_message_list_draw_background()
{
    pending_trace("city_message_list_draw_background");
}

void city_message_list_draw()
{
    pending_trace("city_message_list_draw");
}

void city_message_list_handle_input()
{
    pending_trace("city_message_list_handle_input");
}

void city_message_popup_check()
{
    pending_trace("city_message_popup_check");
}

#include "sim/city_warnings.h"
#include "sim/pending_trace.h"

void city_warnings_draw()
{
    pending_trace("city_warnings_draw");
}

void city_warning_layout_reset()
{
    pending_trace("city_warning_layout_reset");
}

#include "sim/building_images.h"
#include "sim/building_model.h"
#include "sim/flood.h"

void flood_tiles_reset() {}

bool flood_tile_is_bank(int32_t)
{
    return false;
}

void building_images_refresh_all() {}

BuildingModel g_building_models[BUILDING_MODEL_ROWS];

const BuildingModel &building_model_get(int32_t type)
{
    if (type < 0 || type >= BUILDING_MODEL_ROWS)
        return g_building_models[0];
    return g_building_models[type];
}
#include "sim/city_warnings.h"
#include "sim/model_files.h"

int building_model_load()
{
    return 1;
}
int figure_model_load()
{
    return 1;
}
int tax_sentiment_model_load()
{
    return 1;
}
int trade_recommendations_load()
{
    return 1;
}
void city_warning_show(int32_t) {}
