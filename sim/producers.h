// Producers, carts and deliveries: raw materials, workshops and their inputs, gatherers and the lodges
// of the monument craftsmen.
#pragma once

#include <cstdint>

// Gatherer buildings hold at most this much of their material.
constexpr int32_t GATHERER_STOCK_MAX = 500;

// The building types that take inputs by cart or from storage yards (the barracks apart).
bool building_is_consumer(int32_t type);
// Units of each input a building of the type holds at most.
int32_t building_input_capacity(int32_t type);

// Consumer input counters of the current city; tick 18, for the player's city.
void workshops_update();
void workshop_counters_update(int32_t city);
// The least stocked consumer by route that has room for a load of r; its access tile in search_result_tile
// and the delivery booked. 0 when none.
int32_t workshop_find_with_room_for_raw(int32_t figure_id, int32_t r, int32_t road_network);
// The nearest consumer by route of r, room or not; its access tile in search_result_tile.
int32_t workshop_find_any_for_raw(int32_t figure_id, int32_t r, int32_t road_network);
// The city's barracks when it takes a load of r (weapons or chariots) now; its road tile in
// search_result_tile and the delivery booked. 0 when none.
int32_t unique_building_reserve_delivery(int32_t r, int32_t road_network);
// Delivers up to amount of r into a consumer; returns what it took (0 for a missing building).
int32_t building_deliver_goods(int32_t building_id, int32_t amount, int32_t r);
// Delivers up to amount of r into the barracks and releases one booking; returns what it took (0 for a
// missing building).
int32_t unique_building_deliver(int32_t building_id, int32_t amount, int32_t r);

// Start of the daily walker pass: each lodge's craftsmen on the map are counted again; a fifth one of a
// lodge is sent away.
void lodges_recount_craftsmen();
// The producer, gatherer and lodge step of the daily walker pass.
void producer_generate_walkers(int32_t building_id);
// Delivers up to amount of r into a consumer; returns what it took (0 for a missing building).
int32_t building_deliver_goods(int32_t building_id, int32_t amount, int32_t r);
