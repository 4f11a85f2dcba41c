// Producers, carts and deliveries: raw materials, workshops and their inputs.
#pragma once

#include <cstdint>

// Consumer input counters and deliveries; tick 18, for the player's city.
void workshops_update();

// Start of the daily walker pass: each lodge's craftsmen on the map are counted again.
void lodges_recount_craftsmen();
// The producer, gatherer and lodge step of the daily walker pass.
void producer_generate_walkers(int32_t building_id);
// Delivers up to amount of r into a consumer; returns what it took (0 for a missing building).
int32_t building_deliver_goods(int32_t building_id, int32_t amount, int32_t r);
