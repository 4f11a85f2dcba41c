// A legion built by hand for the tests of distant battles and the military pages: the first free formation
// record, in use, at no battle and at the kingdom's service, with n soldiers of the type standing from
// (x, y) eastwards in the given action (the first 16 listed).
#pragma once

#include "figure/figure_store.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/formation.h"

inline int32_t test_legion(int32_t type, int32_t n, int32_t experience, uint8_t action, int32_t x, int32_t y)
{
    int32_t id = 1;
    while (id < MAX_FORMATIONS - 1 && formation_array[id].in_use)
        id++;
    Formation &f = formation_array[id];
    f = Formation{};
    f.in_use = 1;
    f.is_legion = 1;
    f.member_type = static_cast<int16_t>(type);
    f.empire_service = 1;
    f.experience = static_cast<int16_t>(experience);
    f.distant_battle = -1;
    f.member_count = static_cast<uint8_t>(n);
    for (int32_t k = 0; k < n; k++) {
        const int32_t m = figure_create(current_city_index, type, x + k, y, 0);
        figure_get(m)->formation = static_cast<int16_t>(id);
        figure_get(m)->action_state = action;
        if (k < FORMATION_MAX_MEMBERS)
            f.members[k] = static_cast<int16_t>(m);
    }
    return id;
}
