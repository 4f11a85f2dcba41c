// Work camps and their laborers: the camp's walker step, the laborer's search for a flood-plain farm (or
// monument work) and its arrival at a farm.
#pragma once

#include <cstdint>

// Laborers a camp has out at most.
constexpr int32_t WORK_CAMP_LABORERS_MAX = 4;
// Labour days a laborer gives a flood-plain farm; a farm below the second value takes another laborer.
constexpr int32_t FARM_LABOUR_DAYS = 96;
constexpr int32_t FARM_LABOUR_DAYS_WANTED = 48;

// The work camp's step of the daily walker pass: a laborer when one is due.
void work_camp_spawn_laborer(int32_t building_id);
// The laborer looks for a flood-plain farm needing labour (outside flood phases 1..3), else monument work;
// without either it is removed.
void laborer_find_work(int32_t figure_id);
// The laborer has reached its destination building.
void laborer_arrive_at_farm(int32_t figure_id);
