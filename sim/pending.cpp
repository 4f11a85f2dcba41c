// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/god_types.h"
#include "sim/building_images.h"
#include "sim/building_lifecycle.h"
#include "sim/building_model.h"
#include "sim/building_upkeep.h"
#include "sim/city_coverage.h"
#include "sim/city_finance.h"
#include "sim/city_health.h"
#include "sim/city_message.h"
#include "sim/city_population.h"
#include "sim/city_ratings.h"
#include "sim/city_records.h"
#include "sim/city_sentiment.h"
#include "sim/city_warning.h"
#include "sim/docks.h"
#include "sim/farm.h"
#include "sim/fire.h"
#include "sim/flood.h"
#include "sim/game_tick_schedule.h"
#include "sim/gods.h"
#include "sim/granary.h"
#include "sim/health.h"
#include "sim/house_evolution.h"
#include "sim/house_model.h"
#include "sim/labor.h"
#include "sim/market.h"
#include "sim/mission_goals.h"
#include "sim/pending_trace.h"
#include "sim/population.h"
#include "sim/producers.h"
#include "sim/storage_yard.h"
#include "sim/terrain_buildings.h"
#include "sim/walker_spawn.h"
#include "sim/work_camp.h"

void monument_completion_check()
{
    pending_trace("monument_completion_check");
}

bool house_has_tax_bonus(int32_t)
{
    return false;
}

void building_images_refresh_all() {}

int32_t house_level_freeze;

int32_t city_sentiment_level()
{
    return pending_call("city_sentiment_level");
}

void map_spawn_terrain_buildings()
{
    pending_trace("map_spawn_terrain_buildings");
}

void city_message_popup_timer_reset()
{
    pending_trace("city_message_popup_timer_reset");
}

int32_t city_gold_delivered(int32_t amount)
{
    return pending_call("city_gold_delivered", amount);
}

bool building_is_farm(int32_t building_id)
{
    const int32_t type = building_get(building_id).type;
    pending_trace("building_is_farm", building_id);
    return (type >= 100 && type <= 105) || (type >= 194 && type <= 196);
}

bool farm_is_on_floodplain(int32_t building_id)
{
    return pending_call("farm_is_on_floodplain", building_id) != 0;
}

bool building_has_water(int32_t building_id)
{
    return pending_call("building_has_water", building_id) != 0;
}

int32_t farm_fertility(int32_t building_id)
{
    return pending_call("farm_fertility", building_id);
}

int32_t farm_growth_percent(int32_t building_id)
{
    return pending_call("farm_growth_percent", building_id);
}

int32_t farm_next_harvest_month(int32_t building_id)
{
    pending_trace("farm_next_harvest_month", building_id);
    return -1;
}

int32_t storage_yard_fullness(int32_t yard_id)
{
    return pending_call("storage_yard_fullness", yard_id);
}
