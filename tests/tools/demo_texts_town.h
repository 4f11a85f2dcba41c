// A small town on the first campaign missions for the demo text checks: the missions started as the
// campaign starts them, a town of houses with their people and the buildings of each kind the advisors
// and the information window count, and surfaces that each start from the town as it stands.
#pragma once

#include "core/scratch_buffer.h"
#include "figure/figure_reset.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/flood_state.h"
#include "records/god_types.h"
#include "records/map_grid.h"
#include "records/resource_types.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "records/trade_route.h"
#include "scenario/mission_start.h"
#include "scenario/requests.h"
#include "scenario/scenario_events.h"
#include "scenario/tutorial.h"
#include "screens/advisor_frame.h"
#include "screens/editor_dialogs.h"
#include "sim/city_coverage.h"
#include "sim/city_population.h"
#include "sim/population.h"
#include "tests/support/demo_mission.h"
#include "tests/support/goods_town.h"
#include "tests/support/scenario_event_push.h"
#include "tests/tools/demo_texts_shown.h"
#include "tools/demo_maps.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

// The first two campaign missions, where a newcomer learns the game, and the demo map whose mission asks
// for monuments (their goods rows and delivery dialog).
struct FirstMission {
    const char *name;
    int32_t mission; // -1: the demo map started from the new-game list
};
inline constexpr FirstMission first_missions[] = {
    {"Reed Marsh", 0}, {"Flint Hills", 1}, {DEMO_MONUMENTS_MAP_NAME, -1}};

// The mission started as the campaign starts it, from its start position in the mission pack, or the demo
// map as the new-game list starts it.
inline bool mission_begin(const FirstMission &m)
{
    demo_mission_settings(2);
    if (m.mission < 0)
        return mission_start(m.name, 0) == MISSION_STARTED;
    const int32_t mission = m.mission;
    settings_record.custom_map_flag = 0;
    settings_record.campaign_mission = static_cast<int8_t>(mission);
    mission_start_mode = MISSION_START_PERIOD_BEGUN;
    return mission_start("", 1) == MISSION_STARTED;
}

// Draws the screen shown now, background and foreground, as a frame does after a redraw request.
inline void screen_now_draw()
{
    const uint8_t id = current_screen_id;
    screen_redraw_request = 1;
    screen_draw_background(1);
    current_screen_id = id;
    screen_draw_foreground();
}

// ---- a small town ------------------------------------------------------------------------------------

// The next free land for a building of the type with a road along its front, scanning the map row by row
// from where the last one went; 0 when the map has no room left. The bits of `allowed` may lie under it
// (a farm on the flood plain).
inline int32_t town_place(int32_t type, uint32_t allowed = 0)
{
    static int32_t cursor = 0;
    const int32_t w = scenario_record.map_width;
    const int32_t h = scenario_record.map_height;
    if (type < 0) {
        cursor = 0;
        return 0;
    }
    const int32_t size = std::max(1, static_cast<int32_t>(building_properties_get(type).size));
    for (int32_t n = 0; n < w * h; n++, cursor = (cursor + 1) % (w * h)) {
        const int32_t x = cursor % w;
        const int32_t y = cursor / w;
        if (!goods_town_tiles_free(x, y, size, GOODS_TOWN_BLOCKING & ~allowed))
            continue;
        bool road_free = true;
        for (int32_t dx = 0; dx < size && road_free; dx++)
            road_free = goods_town_tiles_free(x + dx, y + size, 1);
        if (!road_free)
            continue;
        for (int32_t dx = 0; dx < size; dx++)
            terrain_grid[map_grid_offset(x + dx, y + size)] |= TERRAIN_ROAD;
        const int32_t id = goods_town_building(type, x, y, allowed);
        if (id)
            return id;
        for (int32_t dx = 0; dx < size; dx++)
            terrain_grid[map_grid_offset(x + dx, y + size)] &= ~TERRAIN_ROAD;
    }
    return 0;
}

inline ScenarioEvent &request_added(int32_t item, int32_t amount, int32_t route)
{
    ScenarioEvent &e = scenario_event_push(EVENT_REQUEST);
    e.kind = 2;
    e.item = {static_cast<int16_t>(item), static_cast<int16_t>(item), -1, -1};
    e.amount = {static_cast<int16_t>(amount), static_cast<int16_t>(amount), -1, -1};
    e.route = {static_cast<int16_t>(route), static_cast<int16_t>(route), -1, -1};
    e.duration = 12;
    e.countdown = 12;
    e.active = 1;
    e.state = REQUEST_WAITING;
    return e;
}

// The first trade route of the kind (land or sea), made one of that kind when the mission has none.
inline int32_t route_of_kind(uint8_t kind, int32_t fallback)
{
    for (int32_t r = 1; r < MAX_TRADE_ROUTES; r++)
        if (trade_routes[r].kind == kind)
            return r;
    trade_routes[fallback].kind = kind;
    return fallback;
}

// A town a few months old on the mission's map: houses of the first levels with their people, the
// services, venues, temples and shrines the advisors count, fully staffed, goods in store, goods delivered
// to the monuments the mission asks for, and the kingdom's requests for money, goods and troops by land
// and by sea. (The demo missions offer no fort and no warship wharf: the city has no soldiers or ships.)
inline void town_build()
{
    town_place(-1);
    std::vector<int32_t> houses;
    for (int32_t k = 0; k < 24; k++) {
        const int32_t id = town_place(BUILD_HOUSE1 + k % 6);
        if (!id)
            break;
        g_buildings[id].pop = static_cast<int16_t>(20 + 5 * (k % 6));
        houses.push_back(id);
    }
    const int32_t services[] = {
        BUILD_PHYSICIAN, BUILD_DENTIST,      BUILD_MORTUARY,  BUILD_APOTHECARY, BUILD_SCHOOL,
        BUILD_LIBRARY,   BUILD_JUGGLER,      BUILD_MUSICIAN,  BUILD_DANCER,     BUILD_SENET_HOUSE,
        BUILD_MARKET,    BUILD_GRANARY,      BUILD_FIREHOUSE, BUILD_ENG_POST,   BUILD_PREFECTURE,
        BUILD_WAREHOUSE, BUILD_GOV_MANSION1,
    };
    for (const int32_t type : services)
        town_place(type);
    for (int32_t god = 0; god < GOD_COUNT; god++)
        if (scenario_record.gods_known[god]) {
            town_place(religion_building_type_for_god(god, 0));
            town_place(religion_building_type_for_god(god, 2));
        }
    city_building_counts_update();
    CityRecord &c = city_current();
    int32_t people = 0;
    for (const int32_t id : houses)
        people += g_buildings[id].pop;
    city_population_change(CITY_PLAYER, people);
    city_house_list_build();
    city_population_count_by_level(CITY_PLAYER);
    city_population_classes_update();
    for (int32_t month = 0; month < 5; month++)
        city_population_history_record();
    c.salary_rank_set = 1;
    c.has_festival_square = 1;
    c.festival_square_x = c.festival_square_y = 30;
    c.sentiment = 55;
    c.city_health = 45;
    c.personal_savings = 300;
    c.months_since_festival = 5;
    for (int32_t god = 0; god < GOD_COUNT; god++)
        if (scenario_record.gods_known[god]) {
            c.god_mood[god] = static_cast<int8_t>(30 + 10 * god);
            c.god_target_mood[god] = c.god_mood[god];
        }
    for (const int32_t r : {RESOURCE_WHEAT, RESOURCE_POTTERY, RESOURCE_BEER})
        c.goods_stock[r] = 300;
    // No demo mission asks for goods for its monuments: a mission with monuments is given such goals, so
    // that the goods rows and the delivery dialog show too.
    if (scenario_record.monuments[0] > 0) {
        scenario_record.goods_goal[RESOURCE_STONE] = 4;
        scenario_record.goods_goal[RESOURCE_GRANITE] = 3;
        scenario_record.goods_goal[RESOURCE_POTTERY] = 2;
        c.goods_stock[RESOURCE_STONE] = c.goods_stock[RESOURCE_GRANITE] = 0;
    }
    // Of the monuments' goods the first is delivered in full, the second is not in store and the others
    // wait in the storage yards.
    for (int32_t k = 0, r; (r = monument_goal_resource(k)) != 0; k++) {
        if (k == 0)
            scenario_record.goods_goal_reached[r] = scenario_record.goods_goal[r];
        else if (k > 1)
            c.goods_stock[r] = 400;
    }
    // The kingdom asks for money, for pottery, for blocks of stone and for troops by land and by sea.
    const int32_t land = route_of_kind(TRADE_ROUTE_KIND_LAND, 2);
    const int32_t sea = route_of_kind(TRADE_ROUTE_KIND_SEA, 3);
    request_added(EVENT_ITEM_MONEY, 500, 0);
    request_added(RESOURCE_POTTERY, 2, 0);
    request_added(RESOURCE_STONE, 3, 0);
    request_added(EVENT_ITEM_TROOPS, 40, land);
    request_added(EVENT_ITEM_TROOPS, 60, sea);
    advisors_refresh();
}

// A control or a state leaves the city changed: every surface starts from the city as it stands now.
inline std::vector<Surface> from_now(std::vector<Surface> surfaces)
{
    struct Kept {
        CityRecord city;
        ScenarioRecord scenario;
        FloodState flood;
        std::vector<int32_t> coverage, industries, working;
        std::vector<uint8_t> tutorial;
    };
    const auto kept = std::make_shared<Kept>(Kept{
        city_current(), scenario_record, flood_state,
        std::vector<int32_t>(std::begin(city_coverage), std::end(city_coverage)),
        std::vector<int32_t>(std::begin(industry_count_by_resource), std::end(industry_count_by_resource)),
        std::vector<int32_t>(std::begin(industry_working_by_resource),
                             std::end(industry_working_by_resource)),
        std::vector<uint8_t>(std::begin(tutorial_flags), std::end(tutorial_flags))});
    for (Surface &surface : surfaces)
        surface.draw = [draw = surface.draw, kept] {
            city_current() = kept->city;
            scenario_record = kept->scenario;
            flood_state = kept->flood;
            std::copy(kept->coverage.begin(), kept->coverage.end(), city_coverage);
            std::copy(kept->industries.begin(), kept->industries.end(), industry_count_by_resource);
            std::copy(kept->working.begin(), kept->working.end(), industry_working_by_resource);
            std::copy(kept->tutorial.begin(), kept->tutorial.end(), tutorial_flags);
            draw();
        };
    return surfaces;
}
