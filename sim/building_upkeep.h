// Daily building upkeep: decay of walker-set values, production progress, house values, desirability and
// the thieves of high-crime houses.
#pragma once

#include <cstdint>

// Tick 12: acc of every record that is not free falls by 1, not below 0 (towers excepted).
void building_acc_decay();
// Tick 20: farms, workshops and gatherers progress.
void building_production_update();
// Tick 35: the service access bytes of every house fall by 1.
void house_services_decay();
// Tick 36: house entertainment, education, health and religion values.
void house_values_update();
// Tick 38: each building's desirability from the grid.
void building_desirability_update();
// Tick 45: high-crime houses release thieves.
void house_crime_release_thieves();
// Tick 48: tax_cvr of every building in use falls by 1, not below 0.
void building_tax_coverage_decay();
// Tick 49: the city's averages of the house values and the festival costs.
void city_coverage_averages_update();
// Year end: draws the burning ruins' wind for the coming year.
void ruin_random_draw();

// Direction 0..7 in which burning ruins spread this year; drawn by ruin_random_draw.
extern int32_t ruin_wind_direction;
// Calls of the thief pass since it last acted (it acts on every tenth); 0 at a new game.
extern int32_t house_crime_pass_calls;

// Production progress at which a building's output is ready: with an input, and without.
constexpr int32_t PRODUCTION_READY_WITH_INPUT = 400;
constexpr int32_t PRODUCTION_READY = 200;
// A house whose crime reaches this releases a thief.
constexpr int32_t HOUSE_CRIME_MAX = 1000;

// Walker spawning: 1 when the building's production is ready to leave.
int32_t industry_output_ready(int32_t id);
// Walker spawning: the output left; the progress restarts and one load of each input is used.
void industry_output_taken(int32_t id);
