// Walker spawning: the daily pass in which each building sends its walkers, the labour seeker, the
// festival walkers and the large well's water step.
#pragma once

#include "records/building.h"

#include <cstdint>

// Passes a tower without a sentry asks for one (the sentry search of the barracks reads it); lowered by 1
// at the start of each pass.
extern int32_t sentries_wanted;
// Set when a patrician left a house this pass: one patrician a pass for the whole city.
extern bool patrician_sent;

// Tick 31: every building in use, in id order, by the rule of its type.
void building_figure_generate();
// The building's labour seeker (FIG_GHOST) when it has none out; search_result_tile is kept.
void building_labor_seeker_spawn(int32_t building_id);
// The festival's walkers: count shared out over schools, rich houses, temples and entertainment.
void festival_send_priests(int32_t count);
// One festival walker at the building's road tile, looking like the building's usual walker.
void festival_priest_create(int32_t building_id);
// Staffing percentage: workers * 100 / the laborers of the type's model row (0 when it gives none).
int32_t building_staffing_percent(const Building &b);
// The staffing band a percentage falls in: 0 at 100 % and more, 1 from 75, 2 from 50, 3 from 25, 4 from 1;
// -1 below 1 %. Walker delays, gatherer counts and dock rates are read from five-entry tables by it.
int32_t staffing_band(int32_t percent);
// The phrase group of the festival walker of that building (0 when it has none).
int32_t festival_priest_phrase_group(int32_t building_id);
// Figures in state 1 of the type whose home is the building.
int32_t figures_count_at_home(int32_t building_id, int32_t figure_type);
// The large well's groundwater flag and picture.
void well_update_state(int32_t building_id);
// The first steps most buildings' rules share: the labour-problem mark, a road tile next to the footprint
// (left in search_result_tile) and, with a road, the labour seeker while acc is at or below the
// threshold. False when there is no road tile.
bool building_spawn_road_steps(int32_t building_id, int32_t seeker_threshold);
// The same for the building of the id.
int32_t building_staffing_percent(int32_t building_id);
