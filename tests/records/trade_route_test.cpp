// The trade routes start as default routes, survive a byte round trip of their chunk, and the getter
// answers bad indices with the empty route 0.
#include "records/trade_route.h"
#include "scenario/save_chunk.h"
#include "tests/support/byte_round_trip.h"

#include <gtest/gtest.h>

TEST(TradeRoutes, EveryRouteHoldsTheDefaultsFromProgramStart)
{
    for (int r = 0; r < MAX_TRADE_ROUTES; r++) {
        SCOPED_TRACE(r);
        const TradeRoute &route = trade_routes[r];
        EXPECT_EQ(route.step, 5);
        EXPECT_EQ(route.point_buffer, 0u);
        EXPECT_EQ(route.point_count, 0);
        EXPECT_EQ(route.capacity, 0);
        EXPECT_EQ(route.start_city, -1);
        EXPECT_EQ(route.end_city, -1);
        EXPECT_EQ(route.kind, TRADE_ROUTE_KIND_LAND);
        EXPECT_EQ(route.waypoint_count, 0);
        EXPECT_EQ(route.in_use, 0);
    }
}

TEST(TradeRoutes, RoundTripAsTheirSaveChunk)
{
    const SaveChunkDescriptor &chunk = save_chunk_table[143];
    expect_byte_round_trip(trade_routes, size_t(chunk.record_size) * size_t(chunk.record_count));
}

TEST(TradeRoutes, GetterRangeChecks)
{
    for (int id : ids_out_of_range(MAX_TRADE_ROUTES)) {
        SCOPED_TRACE(id);
        EXPECT_EQ(trade_route_get(id), &trade_routes[0]);
    }
    EXPECT_EQ(trade_route_get(1), &trade_routes[1]);
    EXPECT_EQ(trade_route_get(MAX_TRADE_ROUTES - 1), &trade_routes[MAX_TRADE_ROUTES - 1]);
}
