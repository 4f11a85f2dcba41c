// An in-use city object of the empire with its role, route and goods, for the empire and trade tests.
#pragma once

#include "records/empire.h"

#include <initializer_list>

inline EmpireObject empire_city(uint8_t role, uint8_t route, std::initializer_list<uint8_t> sells,
                                std::initializer_list<uint8_t> buys = {})
{
    EmpireObject o{};
    o.kind = EMPIRE_OBJECT_CITY;
    o.in_use = 1;
    o.role = role;
    o.route_id = route;
    size_t k = 0;
    for (uint8_t r : sells)
        o.sells[k++] = r;
    k = 0;
    for (uint8_t r : buys)
        o.buys[k++] = r;
    return o;
}
