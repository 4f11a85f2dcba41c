// Puts every trade route back to the defaults the program starts with, for tests that load maps or
// empires (other tests read the routes as the program starts them).
#pragma once

#include "records/trade_route.h"
#include "scenario/trade_routes.h"

inline void trade_routes_reset_to_defaults()
{
    for (TradeRoute &route : trade_routes)
        route = TradeRoute{};
    trade_routes_release_paths();
}
