// Storage yards: the orders of storage records, the yard's eight spaces, adding and removing goods, the
// city's stored-goods counters, the searches for a yard that takes a load and for a building that gives a
// resource, the goods a yard or granary fetches, the yard's daily task and walker, and trade at a yard.
#pragma once

#include "records/building.h"
#include "records/storage_record.h"

#include <cstdint>

// Spaces after a yard's main building in its part chain.
constexpr int32_t STORAGE_YARD_SPACES = 8;

// Granaries that refused a cart's food because they were short of staff, counted by the delivery
// searches; the cart resets it before each destination search and reads it when none was found.
extern int32_t cart_search_refusals;

// The storage record a building names (record 0, all modes and limits 0, when it names none).
const StorageRecord &building_storage(const Building &b);
// True for a storage yard's main building, BUILD_WAREHOUSE or BUILD_WAREHOUSE2.
bool building_is_storage_yard(int32_t type);
// The yard's space i (0..7) along its part chain; 0 when the chain is shorter.
int32_t storage_yard_space(int32_t yard_id, int32_t i);

// Units of r over the yard's spaces; 0 when its chain breaks before the eighth space.
int32_t storage_yard_amount(int32_t yard_id, int32_t r);
// 0 when a space is empty or the chain is short, 1 when all eight hold goods and the total is 3200 or
// more, 2 otherwise.
int32_t storage_yard_fullness(int32_t yard_id);
// The limit of the building's record for r (accept limit in mode 0, get limit otherwise) is below
// n + the yard's amount of r.
bool storage_exceeds_limit(int32_t building_id, int32_t n, int32_t r);
// Stores up to n units of r in the yard (its main part is looked up); returns the units stored. Nothing
// goes into a yard without workers, on fire, at its limit or with a broken chain.
int32_t storage_yard_add_resource(int32_t city, int32_t yard_id, int32_t r, int32_t n);
// Takes up to n units of r out of the yard's spaces, the least filled first; returns the units that were
// not there (n for a building that is not a yard).
int32_t storage_yard_remove_resource(int32_t city, int32_t yard_id, int32_t r, int32_t n);
// Takes n units of r from the yards in turn, from the yard after the last one used; returns the units
// taken.
int32_t storage_yards_take_round_robin(int32_t city, int32_t r, int32_t n);
// Stores n units of r over the city's granaries and yards in id order; returns what was stored (with
// count_only, what could be stored).
int32_t storage_store_citywide(int32_t r, int32_t n, bool count_only);
// Room the city's working granaries and yards have for r.
int32_t storage_city_room_for(int32_t city, int32_t r);
// The image of a space from its resource and amount.
int32_t storage_space_fill_image(const Building &space);

// The space of the nearest yard by route that takes the cart's load; its road tile in search_result_tile.
// A yard that is the cart's source takes it only in mode 2. 0 when none.
int32_t storage_yard_find_for_cart(int32_t source_id, int32_t figure_id, int32_t r, int32_t road_network);
// The nearest yard (or granary, for foods) that can give r to building b; its access tile in
// search_result_tile. need_full asks for at least 400 units.
int32_t storage_find_source(int32_t building_id, int32_t r, bool need_full);
// Chebyshev distance plus the difference of the entry distances (none when b_entry is -1).
int32_t building_distance(int32_t ax, int32_t ay, int32_t bx, int32_t by, int32_t b_entry, int32_t a_entry);

// The two resources in mode 2 the building lacks most that have a source, with their fill percentages
// and sources; the outputs keep what the caller put in when nothing is in mode 2. search_result_tile is
// kept.
void storage_choose_goods_to_get(int32_t building_id, int32_t *r1, int32_t *r2, int32_t *pct1, int32_t *pct2,
                                 int32_t *src1, int32_t *src2);
int32_t storage_count_wanted(int32_t r1, int32_t r2);
// How many getters go: walkers 0..2; second: the second slot may be used; first_only: the second walker
// also fetches the first resource.
void storage_get_decision(int32_t pct1, int32_t pct2, int32_t n, bool *second, bool *first_only,
                          int32_t *walkers);
// -1 nothing, 0 fetch, r > 0 send r out.
int32_t storage_yard_task(int32_t yard_id, int32_t r1);

// Recounts the city's stored goods and room from the yards' spaces; tick 16, for the player's city.
void storage_stocks_update();

// Trade at a yard: whether it holds a load a trader's city buys while the trader has fewer than 8 of the
// city's loads; the sale of one load (the resource, 0 none); whether it can take an import; the purchase
// of one load (the resource, 0 none), paid for what the yard took.
bool storage_yard_has_load_for_trader(int32_t figure_id, int32_t city, int32_t building_id,
                                      int32_t trade_city);
int32_t storage_yard_sell_to_trader(int32_t city, int32_t building_id, int32_t trade_city);
bool storage_yard_can_take_import(int32_t figure_id, int32_t city, int32_t building_id, int32_t trade_city);
int32_t storage_yard_buy_from_trader(int32_t city, int32_t building_id, int32_t trade_city);
// The treasury pays for `units` of r at the load price, booked as an import.
void storage_pay_import(int32_t city, int32_t r, int32_t units);

// The daily dispatch shared by yards and granaries. A cart slot (agent, agent_4) stays set only for a living
// FIG_WAREHOUSEMAN of the building; a new cart stands at the building's access tile in action 8.
bool storage_cart_slot_busy(int16_t &slot, int32_t building_id);
int32_t storage_cart_create(int32_t building_id, int16_t &slot);
// What storage_choose_goods_to_get found, with the starting values the dispatch gives it.
struct StorageWants {
    int32_t r1 = 0, r2 = 0;
    int32_t pct1 = 100, pct2 = 100;
    int32_t src1 = 0, src2 = 0;
};
// At most one getter, into the first free slot the decision allows, for a resource with a source.
void storage_send_getters(int32_t building_id, bool first_free, bool second_free, const StorageWants &w);

// The rest of the daily dispatch once the building's road tile is in search_result_tile: the labour seeker,
// the goods to get and the building's task (task_of); a cart sent out with the task's resource when the
// first slot is free, or the getters.
void storage_dispatch(int32_t building_id, bool first_busy, bool second_busy,
                      int32_t (*task_of)(int32_t building_id, int32_t first_wanted),
                      void (*send_out_cart)(Building &b, int32_t building_id, int32_t r));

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
