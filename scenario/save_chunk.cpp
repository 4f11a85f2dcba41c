// Ties the saved-game chunk table to the records and arrays it stores: a failing assert here means the
// array no longer matches the chunk that files hold for it, and old saves would load shifted.
#include "scenario/save_chunk.h"

#include "records/figure.h"
#include "records/flood_state.h"
#include "records/formation.h"
#include "records/route_pool.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "records/storage_record.h"
#include "records/trade_route.h"
#include "sim/city_message.h"

namespace
{
constexpr bool chunk_holds(int row, size_t record_size, size_t record_count)
{
    return save_chunk_table[row].record_size == static_cast<int32_t>(record_size) &&
           save_chunk_table[row].record_count == static_cast<int32_t>(record_count);
}
} // namespace

static_assert(chunk_holds(6, sizeof(SaveChunkDescriptor), SAVE_DESCRIPTOR_ROWS));
static_assert(chunk_holds(21, sizeof(Figure), MAX_FIGURES));
static_assert(chunk_holds(22, sizeof(route_pool_owners[0]), ROUTE_POOL_SLOTS));
static_assert(chunk_holds(23, 1, sizeof(route_pool_directions)));
static_assert(chunk_holds(24, sizeof(Formation), MAX_FORMATIONS));
static_assert(chunk_holds(75, sizeof(ScenarioRecord), 1));
static_assert(chunk_holds(77, sizeof(CityMessage), MAX_CITY_MESSAGES));
static_assert(chunk_holds(113, sizeof(StorageRecord), MAX_STORAGE_RECORDS));
static_assert(chunk_holds(134, sizeof(int32_t), SETTINGS_PER_GAME_VALUES));
static_assert(chunk_holds(143, sizeof(TradeRoute), MAX_TRADE_ROUTES));
static_assert(chunk_holds(147, sizeof(FloodState), 1));
static_assert(chunk_holds(174, sizeof(settings_record.difficulty), 1));
