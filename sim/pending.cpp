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

void storage_stocks_update()
{
    pending_trace("storage_stocks_update");
}

void granary_list_update()
{
    pending_trace("granary_list_update");
}

void city_granaries_update()
{
    pending_trace("city_granaries_update");
}

void houses_eat_food()
{
    pending_trace("houses_eat_food");
}

void workshops_update()
{
    pending_trace("workshops_update");
}

void monument_completion_check()
{
    pending_trace("monument_completion_check");
}

bool house_has_tax_bonus(int32_t)
{
    return false;
}

int32_t storage_city_room_for(int32_t city, int32_t resource)
{
    return pending_call("storage_city_room_for", city, resource);
}

bool building_is_floodplain_farm(int32_t building_id)
{
    return pending_call("building_is_floodplain_farm", building_id) != 0;
}

void farm_harvest_months_update()
{
    pending_trace("farm_harvest_months_update");
}

bool farm_update_growth(int32_t building_id)
{
    return pending_call("farm_update_growth", building_id) != 0;
}

void building_images_refresh_all() {}

int32_t market_max_food_stock(int32_t building_id)
{
    return pending_call("market_max_food_stock", building_id);
}

int32_t market_max_goods_stock(int32_t building_id)
{
    return pending_call("market_max_goods_stock", building_id);
}

void market_generate_walkers(int32_t building_id)
{
    pending_trace("market_generate_walkers", building_id);
}

int32_t house_level_freeze;

void work_camp_spawn_laborer(int32_t building_id)
{
    pending_trace("work_camp_spawn_laborer", building_id);
}

void lodges_recount_craftsmen()
{
    pending_trace("lodges_recount_craftsmen");
}

void producer_generate_walkers(int32_t building_id)
{
    pending_trace("producer_generate_walkers", building_id);
}

void storage_yard_generate_walker(int32_t building_id)
{
    pending_trace("storage_yard_generate_walker", building_id);
}

void granary_generate_walker(int32_t building_id)
{
    pending_trace("granary_generate_walker", building_id);
}

void farm_double_harvest_pass_end()
{
    pending_trace("farm_double_harvest_pass_end");
}

bool storage_yard_can_take_import(int32_t figure_id, int32_t city, int32_t building_id, int32_t)
{
    return pending_call("storage_yard_can_take_import", figure_id, city, building_id) != 0;
}

bool storage_yard_has_load_for_trader(int32_t figure_id, int32_t city, int32_t building_id, int32_t)
{
    return pending_call("storage_yard_has_load_for_trader", figure_id, city, building_id) != 0;
}

int32_t city_sentiment_level()
{
    return pending_call("city_sentiment_level");
}

void farm_update_images(int32_t building_id, int32_t, int32_t, int32_t draw)
{
    pending_call("farm_update_images", building_id, draw);
}

int32_t map_average_fertility(int32_t x, int32_t y, int32_t, int32_t)
{
    return pending_call("map_average_fertility", x, y);
}

bool map_footprint_has_terrain_bits(int32_t x, int32_t y, int32_t, int32_t, uint32_t mask)
{
    return pending_call("map_footprint_has_terrain_bits", x, y, static_cast<int32_t>(mask)) != 0;
}

void map_spawn_terrain_buildings()
{
    pending_trace("map_spawn_terrain_buildings");
}

void farm_scale_growth_after_load()
{
    pending_trace("farm_scale_growth_after_load");
}

void city_message_popup_timer_reset()
{
    pending_trace("city_message_popup_timer_reset");
}

int32_t storage_yard_amount(int32_t yard_id, int32_t r)
{
    return pending_call("storage_yard_amount", yard_id, r);
}

int32_t storage_yard_add_resource(int32_t, int32_t yard_id, int32_t r, int32_t n)
{
    return pending_call("storage_yard_add_resource", yard_id, r, n);
}

int32_t building_deliver_goods(int32_t building_id, int32_t amount, int32_t r)
{
    return pending_call("building_deliver_goods", building_id, amount, r);
}

bool farm_footprint_flooded(int32_t building_id)
{
    return pending_call("farm_footprint_flooded", building_id) != 0;
}

void farm_food_harvest_warning()
{
    pending_trace("farm_food_harvest_warning");
}

int32_t storage_yards_take_round_robin(int32_t city, int32_t resource, int32_t n)
{
    return pending_call("storage_yards_take_round_robin", city, resource, n);
}

int32_t storage_store_citywide(int32_t resource, int32_t n, int32_t count_only)
{
    return pending_call("storage_store_citywide", resource, n, count_only);
}

int32_t storage_space_fill_image(int32_t space_id)
{
    return pending_call("storage_space_fill_image", space_id);
}

void farm_refresh_images(int32_t building_id)
{
    pending_trace("farm_refresh_images", building_id);
}

void map_fertility_update_region(int32_t x0, int32_t y0, int32_t x1, int32_t)
{
    pending_call("map_fertility_update_region", x0, y0, x1);
}
