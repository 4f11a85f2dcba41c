// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "sim/building_images.h"
#include "sim/city_health.h"
#include "sim/city_message_list.h"
#include "sim/city_population.h"
#include "sim/city_warning.h"
#include "sim/farm.h"
#include "sim/flood.h"
#include "sim/game_tick_schedule.h"
#include "sim/gatehouse.h"
#include "sim/mission_goals.h"
#include "sim/pending_trace.h"
#include "sim/temple_complex.h"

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

void city_warnings_draw()
{
    pending_trace("city_warnings_draw");
}

void city_warning_layout_reset()
{
    pending_trace("city_warning_layout_reset");
}

void flood_tiles_reset() {}

bool flood_tile_is_bank(int32_t)
{
    return false;
}

void building_images_refresh_all() {}

void city_warning_show(int32_t) {}

void city_population_lost(int32_t, int32_t) {}

void house_health_risks_update(int32_t, int32_t) {}

void temple_complex_clear_surroundings(int32_t) {}

void gatehouse_remove_tiles(int32_t) {}

void gatehouse_to_rubble(int32_t) {}
