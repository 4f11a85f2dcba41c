// The catalogue of monument models, the pyramid kind of the mission and the material questions asked of
// the monuments the city owes.
#pragma once

#include "monument/monument_slots.h"
#include "monument/monument_tables.h"
#include "records/resource_types.h"

#include <cstdint>

struct MonumentModel {
    int16_t family; // 1 pyramid family (type 183), 2 other monuments
    int16_t kind;   // family 1: 1 bent, 2 mudbrick, 3 stepped, 4 pyramid, 5 mastaba; family 2: 1 sphinx,
                    // 2 obelisk, 3 sun temple, 4 mausoleum
    int16_t size;
    int16_t materials[3]; // resource ids, 0 none; for the pyramid family body, casing, then wood
    int16_t rating_weight;
    int16_t uses_laborers;
};
static_assert(sizeof(MonumentModel) == 16);

constexpr int32_t MONUMENT_MODEL_COUNT = 28;
constexpr int32_t MONUMENT_SLOTS = 3;

constexpr int32_t PYRAMID_KIND_BENT = 1;
constexpr int32_t PYRAMID_KIND_MUDBRICK = 2;
constexpr int32_t PYRAMID_KIND_STEPPED = 3;
constexpr int32_t PYRAMID_KIND_PYRAMID = 4;
constexpr int32_t PYRAMID_KIND_MASTABA = 5;

extern const MonumentModel monument_model_table[MONUMENT_MODEL_COUNT];
// The kind (1..5) of every pyramid-family monument of the mission; 4 at program start.
extern int32_t pyramid_kind;

int32_t monument_model_count();
// Row of a model id; row 0 (no monument) for an id outside 0..27.
const MonumentModel &monument_model_get(int32_t model);
// The model a monument main building stands for, by its type; -1 for none.
int32_t monument_model_for_building(int32_t building_id);
int32_t pyramid_kind_from_scenario();

void city_monument_slot_set_building(int32_t building_id, int32_t slot);
void city_monument_slot_clear_building(int32_t building_id, int32_t slot);
int32_t city_monument_slot_of_building(int32_t building_id);

int32_t scenario_monument_obelisk_type(int32_t slot);
bool scenario_monument_is_pyramid_or_mausoleum(int32_t slot);
// Loads the first picture archive of the obelisk a scenario slot asks for into that slot's stage archive
// place (monument_archive_place); a slot outside 0..2 is ignored.
void obelisk_load_sprites_for_slot(int32_t slot);

bool monument_goal_needs_good(int32_t good, bool include_finished);
bool monument_model_uses_good(int32_t model, int32_t good);
bool monument_model_uses_lodge_goods(int32_t lodge_type, int32_t model);
bool monument_building_needs_good(int32_t building_id, int32_t good);
// The city's stock of the resource is below the amount.
bool city_stock_below(int32_t resource, int32_t amount);
bool monument_short_of_material(int32_t model, int32_t amount, int32_t amount_fine_stone,
                                int32_t building_id);
// Units a not-yet-placed monument of the model needs of the good.
int32_t monument_model_fixed_need(int32_t model, int32_t good);
