// The building model: per-type balance values read from the model text file of the difficulty.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr int32_t BUILDING_MODEL_ROWS = 223;

struct BuildingModel {
    int32_t cost;
    int32_t desirability_value;     // given at distance 1
    int32_t desirability_step;      // change of the value per step of rings
    int32_t desirability_step_size; // rings per step
    int32_t desirability_range;     // rings reached (at most 6 are applied)
    int32_t laborers;
    int32_t fire_risk;
    int32_t damage_risk;
    int32_t walker_goods_cost;
    int32_t visit_reduction;
};
static_assert(sizeof(BuildingModel) == 40, "ten signed 32-bit columns per row of the model file");
static_assert(offsetof(BuildingModel, desirability_range) == 16);
static_assert(std::is_trivially_copyable_v<BuildingModel>);

extern BuildingModel g_building_models[BUILDING_MODEL_ROWS];

// The row of a building type; row 0 for a type outside 0..222.
const BuildingModel &building_model_get(int32_t type);
