// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "sim/building_images.h"
#include "sim/building_lifecycle.h"
#include "sim/building_model.h"
#include "sim/building_upkeep.h"
#include "sim/city_coverage.h"
#include "sim/city_health.h"
#include "sim/city_message.h"
#include "sim/city_population.h"
#include "sim/city_ratings.h"
#include "sim/city_sentiment.h"
#include "sim/city_warning.h"
#include "sim/docks.h"
#include "sim/farm.h"
#include "sim/fire.h"
#include "sim/flood.h"
#include "sim/game_tick_schedule.h"
#include "sim/gatehouse.h"
#include "sim/gods.h"
#include "sim/granary.h"
#include "sim/health.h"
#include "sim/house_evolution.h"
#include "sim/house_model.h"
#include "sim/labor.h"
#include "sim/mission_goals.h"
#include "sim/pending_trace.h"
#include "sim/population.h"
#include "sim/producers.h"
#include "sim/storage_yard.h"
#include "sim/temple_complex.h"
#include "sim/terrain_buildings.h"
#include "sim/walker_spawn.h"

void gods_update(int32_t a)
{
    pending_trace("gods_update", a);
}

void gods_year_update()
{
    pending_trace("gods_year_update");
}

void festival_month_update()
{
    pending_trace("festival_month_update");
}

void gods_reset()
{
    pending_trace("gods_reset");
}

int32_t building_temple_god(int32_t building_id)
{
    return building_type_temple_god(building_get(building_id).type);
}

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

void docks_update_water_access()
{
    pending_trace("docks_update_water_access");
}

void building_acc_decay()
{
    pending_trace("building_acc_decay");
}

void building_production_update()
{
    pending_trace("building_production_update");
}

void house_services_decay()
{
    pending_trace("house_services_decay");
}

void house_values_update()
{
    pending_trace("house_values_update");
}

void building_desirability_update()
{
    pending_trace("building_desirability_update");
}

void house_crime_release_thieves()
{
    pending_trace("house_crime_release_thieves");
}

void building_tax_coverage_decay()
{
    pending_trace("building_tax_coverage_decay");
}

void city_coverage_averages_update()
{
    pending_trace("city_coverage_averages_update");
}

void ruin_random_draw()
{
    pending_trace("ruin_random_draw");
}

void city_road_access_update()
{
    pending_trace("city_road_access_update");
}

void city_housing_room_update()
{
    pending_trace("city_housing_room_update");
}

void city_migration_update()
{
    pending_trace("city_migration_update");
}

void city_evict_overcrowded()
{
    pending_trace("city_evict_overcrowded");
}

void city_ageing_due_set()
{
    pending_trace("city_ageing_due_set");
}

void city_population_history_record()
{
    pending_trace("city_population_history_record");
}

void city_sentiment_update()
{
    pending_trace("city_sentiment_update");
}

void city_crime_update()
{
    pending_trace("city_crime_update");
}

void city_labor_count_needs()
{
    pending_trace("city_labor_count_needs");
}

void city_labor_update()
{
    pending_trace("city_labor_update");
}

void building_labor_share_update()
{
    pending_trace("building_labor_share_update");
}

void building_labor_assign_workers()
{
    pending_trace("building_labor_assign_workers");
}

void building_figure_generate()
{
    pending_trace("building_figure_generate");
}

void monument_completion_check()
{
    pending_trace("monument_completion_check");
}

int32_t building_count_by_type[BUILDING_COUNT_TYPES];
int32_t building_working_by_type[BUILDING_COUNT_TYPES];
int32_t industry_count_by_resource[INDUSTRY_RESOURCE_COUNT];
int32_t industry_working_by_resource[INDUSTRY_RESOURCE_COUNT];

void city_building_counts_update()
{
    pending_trace("city_building_counts_update");
}

void city_coverage_calculate()
{
    pending_trace("city_coverage_calculate");
}

void house_evolve_all()
{
    pending_trace("house_evolve_all");
}

bool house_has_tax_bonus(int32_t)
{
    return false;
}

void burning_ruins_update()
{
    pending_trace("burning_ruins_update");
}

void building_fire_collapse_update()
{
    pending_trace("building_fire_collapse_update");
}

void city_ratings_day()
{
    pending_trace("city_ratings_day");
}

void city_ratings_month(int32_t year_end)
{
    pending_trace("city_ratings_month", year_end);
}

void city_kingdom_rating_change(int32_t n)
{
    pending_trace("city_kingdom_rating_change", n);
    CityRecord &city = city_current();
    const int32_t rating = city.kingdom_rating + n;
    city.kingdom_rating = rating < 0 ? 0 : rating > 100 ? 100 : rating;
}

void flood_month_message()
{
    pending_trace("flood_month_message");
}

void health_update_month()
{
    pending_trace("health_update_month");
}

void flood_canals_fill()
{
    pending_trace("flood_canals_fill");
}

void flood_tick()
{
    pending_trace("flood_tick");
}

bool building_is_floodplain_farm(int32_t building_id)
{
    return pending_call("building_is_floodplain_farm", building_id) != 0;
}

void flood_tiles_reset() {}

bool flood_tile_is_bank(int32_t grid_offset)
{
    return pending_call("flood_tile_is_bank", grid_offset) != 0;
}

// A recorder answers the step + 1; 0 means no record.
int32_t flood_tile_recede_step(int32_t grid_offset)
{
    return pending_call("flood_tile_recede_step", grid_offset) - 1;
}

void building_images_refresh_all() {}

void city_population_lost(int32_t, int32_t) {}

void house_health_risks_update(int32_t, int32_t) {}

void temple_complex_clear_surroundings(int32_t) {}

void gatehouse_remove_tiles(int32_t) {}

void gatehouse_to_rubble(int32_t) {}

int32_t god_adjust_trade_quota(int32_t quota)
{
    pending_trace("god_adjust_trade_quota", quota);
    return quota;
}

void flood_build_tile_levels(int32_t x0, int32_t, int32_t, int32_t)
{
    pending_trace("flood_build_tile_levels", x0);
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

float city_monument_rating(int32_t full)
{
    return static_cast<float>(pending_call("city_monument_rating", full));
}
