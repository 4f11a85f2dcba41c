// Trade cities, quotas, amounts and prices.
#include "records/trade_city.h"

#include <iterator>

TradeCity trade_cities[MAX_TRADE_CITIES];
int32_t route_quotas[TRADE_QUOTA_ROUTES][RESOURCE_COUNT];
int32_t route_traded_amounts[TRADE_QUOTA_ROUTES][RESOURCE_COUNT];

namespace
{
// clang-format off
constexpr TradePrice default_prices[RESOURCE_COUNT] = {
    {0, 0},                                         //  0
    {28, 22},   {44, 36},   {38, 30},   {38, 30},   //  1 wheat,  2 meat,  3..6
    {38, 30},   {38, 30},   {44, 36},   {44, 36},   //  5, 6, 7 fish, 8 game
    {44, 36},   {250, 180}, {40, 30},   {200, 150}, //  9 straw, 10 weapons, 11 clay, 12 bricks
    {180, 140}, {44, 36},   {215, 160}, {42, 34},   // 13 pottery, 14 barley, 15 beer, 16 flax
    {180, 140}, {60, 40},   {200, 150}, {50, 35},   // 17 linen, 18 gems, 19 luxury goods, 20 timber
    {60, 40},   {44, 36},   {215, 160}, {200, 140}, // 21 gold, 22 reed, 23 papyrus, 24 stone
    {200, 140}, {200, 140}, {200, 140}, {250, 180}, // 25, 26, 27, 28 chariots
    {60, 40},   {200, 140},                         // 29 copper, 30 sandstone
    {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0},         // 31..35
};
// clang-format on
static_assert(std::size(default_prices) == RESOURCE_COUNT);
} // namespace

TradePrice trade_prices[RESOURCE_COUNT] = {};

namespace
{
// The prices hold the defaults from program start.
const struct PricesAtStart {
    PricesAtStart()
    {
        trade_prices_reset();
    }
} prices_at_start;
} // namespace

void trade_prices_reset()
{
    for (int r = 0; r < RESOURCE_COUNT; r++)
        trade_prices[r] = default_prices[r];
}

TradeCity *trade_city_get(int32_t t)
{
    if (t <= 0 || t >= MAX_TRADE_CITIES)
        return nullptr;
    return &trade_cities[t];
}

int32_t trade_quota_row(int32_t route_id)
{
    return route_id >= 0 && route_id < TRADE_QUOTA_ROUTES ? route_id : TRADE_QUOTA_ROUTES - 1;
}
