// Storage yards: spaces, stocks and the city's goods counters.
#pragma once

#include <cstdint>

// Recounts the city's stored goods and room from the yards' spaces; tick 16, for the player's city.
void storage_stocks_update();

// Takes n units of resource r from the storage yards in turn; the units taken.
int32_t storage_yards_take_round_robin(int32_t city, int32_t resource, int32_t n);
// Stores n units of r across the city's granaries and yards (only counts with count_only); the units
// stored (or storable).
int32_t storage_store_citywide(int32_t resource, int32_t n, int32_t count_only);
// The picture of a storage space holding goods, by its resource and fill step.
int32_t storage_space_fill_image(int32_t space_id);
// Whether a storage yard can take the trader's import; whether it holds at least 100 of a resource the
// trader's city buys while the trader has fewer than 8 loads.
bool storage_yard_can_take_import(int32_t figure_id, int32_t city, int32_t building_id, int32_t trade_city);
bool storage_yard_has_load_for_trader(int32_t figure_id, int32_t city, int32_t building_id,
                                      int32_t trade_city);
// The storage yard's step of the daily walker pass.
void storage_yard_generate_walker(int32_t building_id);
// Units the city can still store of the resource.
int32_t storage_city_room_for(int32_t city, int32_t resource);
// Units of r over the yard's spaces; 0 when its chain breaks before the eighth space.
int32_t storage_yard_amount(int32_t yard_id, int32_t r);
// Stores up to n units of r in the yard (its main part is looked up); returns the units stored. Nothing
// goes into a yard without workers, on fire, at its limit or with a broken chain.
int32_t storage_yard_add_resource(int32_t city, int32_t yard_id, int32_t r, int32_t n);
// Takes n units of r from the yards in turn, from the yard after the last one used; returns the units
// taken.
int32_t storage_yards_take_round_robin(int32_t city, int32_t r, int32_t n);
