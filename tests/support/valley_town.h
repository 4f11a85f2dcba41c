// A seeded town on the largest demo map, Great Valley, laid out with the player's construction as the mouse
// drives it: roads, housing plots, wells, farms on the meadow and the flood plain with a work camp, two
// granaries, two markets, barley and a brewery, a storage yard, the services, a temple to each god and a
// palace with a forum at each end for the taxes. The harness only lays the town out; everything after is
// the game's own code.
#pragma once

#include "app/game_tick.h"
#include "core/random.h"
#include "figure/figure_store.h"
#include "map/construction.h"
#include "map/construction_input.h"
#include "map/construction_state.h"
#include "map/service_visits.h"
#include "platform/platform.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/map_grid.h"
#include "scenario/mission.h"
#include "scenario/mission_start.h"
#include "sim/building_model.h"
#include "sim/city_warning.h"
#include "sim/game_clock.h"
#include "sim/model_files.h"
#include "tools/demo_balance.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

constexpr const char *VALLEY_TOWN_MAP = "Great Valley";
constexpr int32_t VALLEY_TOWN_ROAD = 5; // the build menu's road item

// The valley town's work camp, beside the flood-plain farms it works.
constexpr int32_t VALLEY_TOWN_CAMP_X = 126;
constexpr int32_t VALLEY_TOWN_CAMP_Y = 96;

inline int32_t valley_town_buildings_in_use(int32_t type = -1)
{
    int32_t n = 0;
    for (int32_t id = 1; id < MAX_BUILDINGS; id++)
        n += g_buildings[id].state != BUILDING_STATE_FREE && (type < 0 || g_buildings[id].type == type);
    return n;
}

struct ValleyTown {
    // Each placement the game refused: "type at x,y warning w".
    std::vector<std::string> refused;
    // The model tables: the demo balance of the difficulty (false), or read from the data tree's model files
    // as the game's start-up reads them (true).
    bool models_from_files = false;

    // One placement as the mouse makes it: pressed over (x0, y0), dragged to (x1, y1), released there.
    void place(int32_t type, int32_t x0, int32_t y0, int32_t x1 = -1, int32_t y1 = -1)
    {
        if (x1 < 0) {
            x1 = x0;
            y1 = y0;
        }
        city_warning_layout_reset();
        const int32_t before = valley_town_buildings_in_use();
        const int32_t treasury = city_current().treasury;
        construction_type = type;
        construction_tile = {map_grid_offset(x0, y0), x0, y0};
        construction_mouse_down();
        construction_tile = {map_grid_offset(x1, y1), x1, y1};
        construction_mouse_drag();
        construction_mouse_up();
        construction_type = 0;
        const bool built = type == VALLEY_TOWN_ROAD ? city_current().treasury < treasury
                                                    : valley_town_buildings_in_use() > before;
        if (!built) {
            int32_t warning = 0;
            for (const CityWarningSlot &slot : city_warning_slot)
                if (slot.in_use)
                    warning = slot.id;
            refused.push_back(std::to_string(type) + " at " + std::to_string(x0) + "," + std::to_string(y0) +
                              " warning " + std::to_string(warning));
        }
    }

    // The mission started on the seeds, the town laid and, a day later (the forum needs a palace in use),
    // its forums and second granary. The mission's end year lies beyond `years` of play. False when the
    // mission did not start.
    bool start(int32_t difficulty, int32_t years, uint32_t c_seed = 44)
    {
        plat_srand(c_seed);
        random_seed();
        std::memset(service_visit_grid, 0, sizeof service_visit_grid);
        if (models_from_files &&
            (!building_model_load() || !figure_model_load() || !tax_sentiment_model_load()))
            return false;
        if (mission_start(VALLEY_TOWN_MAP, 0) != MISSION_STARTED)
            return false;
        // Great Valley is a survival map: in its end year the game would end the mission (the victory
        // window, then the victory video; a harness that only ticks would start that video anew at every
        // tick). The town plays on, so its end year lies beyond the run.
        mission_end_year = game_year + years + 1;
        figure_creation_counter = 0;
        if (!models_from_files) {
            demo_balance_buildings(difficulty, g_building_models);
            demo_balance_houses(difficulty, g_house_models);
            demo_balance_figures(difficulty, g_figure_type_properties);
            demo_balance_tax_sentiment(difficulty, g_tax_sentiment_table);
        }
        city_current().treasury = 40000;
        build();
        for (int32_t t = 0; t < GAME_TICKS_PER_DAY; t++)
            game_tick();
        place(BUILD_FORUM1, 84, 110);
        // The east end lies beyond the reach of the first tax collector and of the first granary's buyers.
        place(BUILD_FORUM1, 108, 98);
        place(BUILD_GRANARY, 129, 96);
        return true;
    }

    // The town lies in the band of groundwater between the desert and the flood plain, which runs from
    // about (130, 85) down to (85, 122); the entry road comes in along row 112 to column 56.
    void build()
    {
        const int32_t ROAD = VALLEY_TOWN_ROAD;
        // Streets: three rows stepping down the band, joined by two short columns; row 112 joins the entry
        // road.
        place(ROAD, 108, 100, 131, 100);
        place(ROAD, 100, 106, 128, 106);
        place(ROAD, 57, 112, 110, 112);
        place(ROAD, 82, 118, 97, 118);
        place(ROAD, 110, 100, 110, 112);
        place(ROAD, 96, 112, 96, 118);
        // Fire, collapse and crime watch, a temple, a market and a healer by each street, placed before the
        // plots around them.
        place(BUILD_FIREHOUSE, 112, 99);
        place(BUILD_ENG_POST, 113, 99);
        place(BUILD_PREFECTURE, 114, 99);
        place(BUILD_TEMP_OSIRIS_SMALL, 115, 97);
        place(BUILD_MARKET, 118, 98);
        place(BUILD_APOTHECARY, 120, 99);
        place(BUILD_FIREHOUSE, 121, 99);
        place(BUILD_ENG_POST, 122, 99);
        place(BUILD_PREFECTURE, 123, 99);
        place(BUILD_FIREHOUSE, 127, 99);
        place(BUILD_ENG_POST, 128, 99);
        place(BUILD_FIREHOUSE, 111, 103);
        place(BUILD_ENG_POST, 109, 103);
        place(BUILD_PREFECTURE, 109, 102);
        place(BUILD_FIREHOUSE, 95, 115);
        place(BUILD_ENG_POST, 97, 115);
        place(BUILD_PREFECTURE, 95, 114);
        place(BUILD_FIREHOUSE, 81, 118);
        place(BUILD_ENG_POST, 81, 119);
        place(BUILD_PREFECTURE, 81, 117);
        // Housing: two rows of plots either side of each street, a row for wells between.
        place(BUILD_HOUSE1, 112, 101, 130, 102);
        place(BUILD_HOUSE1, 111, 104, 127, 105);
        place(BUILD_HOUSE1, 101, 107, 109, 108);
        place(BUILD_HOUSE1, 111, 107, 126, 108);
        place(BUILD_HOUSE1, 97, 110, 109, 111);
        place(BUILD_HOUSE1, 97, 113, 109, 114);
        place(BUILD_HOUSE1, 83, 116, 95, 117);
        place(BUILD_HOUSE1, 83, 119, 95, 120);
        for (int32_t x = 113; x <= 125; x += 4)
            place(BUILD_WELL, x, 103);
        for (int32_t x : {102, 106, 114, 118})
            place(BUILD_WELL, x, 109);
        for (int32_t x : {98, 102})
            place(BUILD_WELL, x, 115);
        for (int32_t x = 84; x <= 94; x += 4)
            place(BUILD_WELL, x, 121);
        // Services along row 112 west of the houses, north side; the palace before the forum that needs it.
        place(BUILD_FIREHOUSE, 94, 111);
        place(BUILD_ENG_POST, 93, 111);
        place(BUILD_PREFECTURE, 92, 111);
        place(BUILD_TEMP_OSIRIS_SMALL, 89, 109);
        place(BUILD_APOTHECARY, 88, 111);
        place(BUILD_MARKET, 86, 110);
        place(BUILD_PALACE1, 79, 108);
        place(BUILD_GRANARY, 74, 108);
        place(BUILD_FIREHOUSE, 83, 111);
        place(BUILD_ENG_POST, 73, 111);
        // Goods south of row 112.
        place(BUILD_WAREHOUSE, 84, 113);
        // A temple to each of the other four gods, whose wrath otherwise burns the yard and the houses.
        place(BUILD_TEMP_RA_SMALL, 60, 113);
        place(BUILD_TEMP_PTAH_SMALL, 63, 113);
        place(BUILD_TEMP_SETH_SMALL, 66, 113);
        place(BUILD_TEMP_BAST_SMALL, 69, 113);
        // Farms on the meadow north of the houses, along a lane up column 125.
        place(ROAD, 125, 100, 125, 84);
        place(BUILD_WHEAT_FARM, 122, 85);
        place(BUILD_WHEAT_FARM, 122, 89);
        place(BUILD_CHICPEAS_FARM, 122, 93);
        place(BUILD_WHEAT_FARM, 126, 85);
        place(BUILD_WHEAT_FARM, 126, 89);
        // Flood plain farms at the east end of row 106, worked from a work camp.
        place(ROAD, 128, 106, 131, 106);
        place(BUILD_WHEAT_FARM, 129, 107);
        place(BUILD_WHEAT_FARM, 132, 107);
        place(BUILD_PEASANT_HOUSE, VALLEY_TOWN_CAMP_X, VALLEY_TOWN_CAMP_Y);
        // Barley and a brewery by the farm lane.
        place(BUILD_BARLEY_FARM, 126, 93);
        place(BUILD_BREWERY, 123, 96);
    }
};
