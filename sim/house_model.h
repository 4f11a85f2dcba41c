// The house model: one row of balance values per house level, read from the building model file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr int32_t HOUSE_LEVELS = 20;

// 22 signed 32-bit columns, in file order.
struct HouseModel {
    int32_t devolve_desirability;
    int32_t evolve_desirability;
    int32_t entertainment;
    int32_t water;
    int32_t religion;
    int32_t education;
    int32_t unused_6;
    int32_t dentist;
    int32_t magistrate;
    int32_t health;
    int32_t food_types;
    int32_t pottery;
    int32_t linen;
    int32_t luxury_goods;
    int32_t beer;
    int32_t crime_increment;
    int32_t crime_floor;
    int32_t prosperity;
    int32_t max_people;
    int32_t tax_multiplier;
    int32_t health_base;
    int32_t disease_risk;
};
static_assert(sizeof(HouseModel) == 88, "22 signed 32-bit columns per row of the model file");
static_assert(offsetof(HouseModel, tax_multiplier) == 19 * 4);
static_assert(std::is_trivially_copyable_v<HouseModel>);

extern HouseModel g_house_models[HOUSE_LEVELS];

// The row of a house level; row 0 for a level outside 0..19.
const HouseModel &house_model_get(int32_t level);
