// Producers, carts and deliveries: raw materials, workshops and their inputs.
#pragma once

#include <cstdint>

// Consumer input counters and deliveries; tick 18, for the player's city.
void workshops_update();

// Start of the daily walker pass: each lodge's craftsmen on the map are counted again.
void lodges_recount_craftsmen();
// The producer, gatherer and lodge step of the daily walker pass.
void producer_generate_walkers(int32_t building_id);
