// Docks, wharves, shipyards and ferries.
#pragma once

#include <cstdint>

// Values of a shipyard's job word (Building::shipyard_state): its high part says what it does, the low
// part names the boat type being built or the boat being repaired.
constexpr uint16_t SHIPYARD_JOB_KIND_MASK = 0xf000;
constexpr uint16_t SHIPYARD_JOB_VALUE_MASK = 0x0fff;
constexpr uint16_t SHIPYARD_JOB_IDLE = 0;
constexpr uint16_t SHIPYARD_JOB_BUILDING = 0x1000;
constexpr uint16_t SHIPYARD_JOB_REPAIRING = 0x2000;
// Building progress at which a new boat is launched.
constexpr int32_t SHIPYARD_BOAT_DONE = 160;
// Timber a transport or warship costs.
constexpr int32_t SHIPYARD_TIMBER_PER_SHIP = 100;

// The developer command's switch: shipyards build and repair without timber.
extern int32_t shipyard_debug_no_cost;

// Open-water access of every dock; tick 19.
void docks_update_water_access();
// Whether a dock at (x, y) would reach the water the river entry reaches (construction).
bool dock_site_has_water_route(int32_t x, int32_t y);

// The step of docks, wharves, shipyards and ferry landings in the daily walker pass.
void water_building_generate_walkers(int32_t building_id);

// The first wharf of the type the boat needs that has none (its stale boat entry cleared); 0 when every
// such wharf has its boat.
int32_t wharf_claim_for_boat(int32_t boat_type);
// The next boat of the shipyard's repair queue into *figure_id; false when there is none.
bool shipyard_repair_queue_next(int32_t shipyard_id, int32_t *figure_id);
// The boat type the city needs next: a fishing boat, a transport or a warship for a staffed wharf without
// one that no shipyard builds yet; false when none is needed.
bool shipyard_choose_boat(int32_t *figure_type);
// A new boat's hull, speed and combat values from its type's properties.
void figure_init_from_model(int32_t figure_id);
void warship_init_from_model(int32_t figure_id);
