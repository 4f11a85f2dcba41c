// The trade route array; every route holds the defaults until a file or the editor fills it.
#include "records/trade_route.h"

TradeRoute trade_routes[MAX_TRADE_ROUTES];

TradeRoute *trade_route_get(int id)
{
    if (id <= 0 || id >= MAX_TRADE_ROUTES)
        return &trade_routes[0];
    return &trade_routes[id];
}
