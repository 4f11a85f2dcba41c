// The demo mission pack "mission1.pak": the start position of every mission of the demo campaign, each a
// new game set up on one of the demo maps by the game's own reset and written by the game's own saved-game
// writer at its offset; the first two missions leave out their maps' invasions, the raid mission adds the
// border raid to its map's events, every mission asks only for goals that a screen it opens shows, and
// the first mission keeps the old huts of the reed cutters across the river, which teach fire and
// collapse before the player's own town can burn or fall. The pack begins with one 32-bit offset per
// mission number (0: no position).
#include "core/scratch_buffer.h"
#include "map/building_setup.h"
#include "map/map_routing.h"
#include "records/building.h"
#include "records/building_properties.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/empire.h"
#include "records/map_grid.h"
#include "records/scenario_event.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "records/trade_city.h"
#include "scenario/load_rebuild.h"
#include "scenario/map_file.h"
#include "scenario/mission_start.h"
#include "scenario/save_game.h"
#include "scenario/trade_routes.h"
#include "sim/building_lifecycle.h"
#include "tools/demo_campaign.h"
#include "tools/demo_events.h"
#include "tools/demo_maps.h"
#include "tools/demo_writer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
// Offsets for mission numbers 0..127: every number a campaign link can hold.
constexpr int32_t PACK_OFFSETS = 128;
// The last campaign mission whose empire map the mission start keeps locked.
constexpr int32_t LAST_LOCKED_EMPIRE_MISSION = 4;
// The first two missions offer no soldier, fort or wall: an army that came there could only take the town.
// Their start positions leave out their maps' invasions (the second mission's map sends one up the river
// in its fourth year).
constexpr int32_t FIRST_MISSION_WITH_INVASIONS = 2;

// The campaign's missions after the tutorial's open every advisor (the mission start's rule).
constexpr int32_t LAST_TUTORIAL_MISSION = 10;
// Rows of the unlock table from this one on introduce a mission: the mission opens their advisors as it
// begins. The rows before are lessons, whose advisors come only when the lesson does.
constexpr int32_t FIRST_INTRO_ROW = 12;
// The advisors that show the rating goals: the ratings advisor shows all four, the kingdom advisor the
// kingdom's favour too.
constexpr int32_t RATINGS_ADVISOR = 5;
constexpr int32_t KINGDOM_ADVISOR = 4;
constexpr int32_t KINGDOM_GOAL = 3;
// Palm Oasis, the third mission on its first path: the gods its people worship (Osiris their patron, and
// Ra), each wanting a temple of its own, fewer than the five of its map.
constexpr int32_t OASIS_MISSION = 2;
constexpr int16_t OASIS_GODS[SCENARIO_GOD_COUNT] = {2, 1, 0, 0, 0};

// Whether campaign mission `mission` has advisor `advisor` open as it begins: the last row of the unlock
// table that lists the advisor decides, opening it when its mission came before, or when it introduces
// this mission.
bool advisor_open_at_start(int32_t mission, int32_t advisor)
{
    if (mission > LAST_TUTORIAL_MISSION)
        return true;
    bool open = false;
    for (int32_t row = 0; row < MISSION_UNLOCK_ROWS; row++) {
        const MissionUnlock &unlock = mission_unlock_table[row];
        for (int32_t k = 0; k < unlock.advisor_count; k++)
            if (unlock.advisors[k] == advisor)
                open = unlock.mission < mission || (row >= FIRST_INTRO_ROW && unlock.mission == mission);
    }
    return open;
}

// A campaign mission asks only for what a screen it opens shows: the population on the top bar, the ratings
// on the ratings advisor, the kingdom's favour also on the kingdom advisor. A rating goal whose advisor the
// mission keeps closed as it begins is left out, and the missions after the first two ask for the town
// their briefings grow, and for nothing their briefings leave out (Great Valley's forty years to survive).
void campaign_goals(int32_t mission)
{
    ScenarioRecord &s = scenario_record;
    const bool ratings = advisor_open_at_start(mission, RATINGS_ADVISOR);
    for (int32_t r = 0; r < 4; r++)
        if (!ratings && !(r == KINGDOM_GOAL && advisor_open_at_start(mission, KINGDOM_ADVISOR)))
            s.rating_goals_enabled[r] = 0;
    if (const int32_t population = demo_campaign_population_goal(mission); population > 0) {
        s.goal_population_enabled = 1;
        s.goal_population = population;
        s.survival_enabled = 0;
        s.survival_years = 0;
    }
    if (mission == OASIS_MISSION)
        for (int32_t g = 0; g < SCENARIO_GOD_COUNT; g++) {
            s.gods_known[g] = OASIS_GODS[g];
            s.large_temples_allowed[g] = 0;
        }
}

// The first mission's tutorial opens the fire house with the first fire and the engineer's post with the
// first building that falls down. Across the river from the town, by the marsh, stand the reed cutters'
// old hut and the hunters' old lodge, which no road reaches and nobody works: the hut catches fire on its
// second fire-risk day or soon after (a day in eight is one) and the lodge falls down on its eighth day, so
// both lessons come in the mission's first weeks, long before any building of the player's can burn or
// fall. Nor does the mission offer a building that keeps the city's money (the palace, the palace office,
// the tax office): its tutorial holds the police station back, and a thief finds nothing to rob.
constexpr int32_t FIRST_MISSION = 0;
constexpr int32_t OLD_HUT_X = 44, OLD_HUT_Y = 52;
constexpr int32_t OLD_LODGE_X = 48, OLD_LODGE_Y = 54;
constexpr int16_t OLD_HUT_FIRE_RISK = 984;       // more than one fire-risk day of the hut away
constexpr int16_t OLD_LODGE_COLLAPSE_RISK = 992; // eight days of the lodge's collapse risk of 1 a day
// The allowed-building flags of the tax office, the palace office and the palace.
constexpr int32_t ALLOWED_FLAGS_OF_FUNDS[] = {23, 24, 25};

bool old_building(int32_t type, int32_t x, int32_t y, int16_t fire_risk, int16_t collapse_risk)
{
    const int32_t size = building_properties_get(type).size;
    const int32_t id = building_create(CITY_PLAYER, type, x, y, 1, 0);
    if (!id)
        return false;
    building_map_setup(CITY_PLAYER, type, id, x, y, size, 1);
    Building &b = g_buildings[id];
    b.state = BUILDING_STATE_IN_USE;
    b.fire_risk = fire_risk;
    b.damage = collapse_risk;
    return true;
}

bool first_mission_set_up()
{
    const bool placed =
        old_building(BUILD_REED_FARM, OLD_HUT_X, OLD_HUT_Y, OLD_HUT_FIRE_RISK, 0) &&
        old_building(BUILD_HUNTING_LODGE, OLD_LODGE_X, OLD_LODGE_Y, 0, OLD_LODGE_COLLAPSE_RISK);
    map_routing_update_land_all();
    map_routing_update_noncitizen_all();
    for (int32_t flag : ALLOWED_FLAGS_OF_FUNDS)
        scenario_record.allowed_buildings[flag] = 0;
    return placed;
}

// One mission's start position as saved-game bytes; empty when it could not be set up.
std::vector<uint8_t> start_position(int32_t mission)
{
    const size_t map = demo_campaign_map(mission);
    demo_map_build(map);
    if (mission < FIRST_MISSION_WITH_INVASIONS)
        scenario_event_list_defaults(scenario_event_list);
    if (mission == DEMO_RAID_MISSION)
        demo_events_add_border_raid();
    campaign_goals(mission);
    std::vector<uint8_t> map_bytes;
    if (!map_file_encode(map_bytes))
        return {};
    FILE *map_file = fmemopen(map_bytes.data(), map_bytes.size(), "rb");
    if (!map_file)
        return {};
    auto image = std::make_unique<MapFileImage>();
    const int32_t read = map_file_read_from(map_file, demo_maps[map].name, *image);
    std::fclose(map_file);
    if (read != MAP_FILE_LOADED || !game_state_reset_from_map(demo_maps[map].name, *image))
        return {};
    // A campaign mission: the mission start scales the funds by the difficulty after reading the pack.
    settings_record.custom_map_flag = 0;
    settings_record.campaign_mission = static_cast<int8_t>(mission);
    city_current().treasury = scenario_record.funds;
    city_current().treasury_year_start = scenario_record.funds;
    if (mission == FIRST_MISSION && !first_mission_set_up())
        return {};
    // The first missions' empire map stays locked: their land partner trades from the start.
    if (mission <= LAST_LOCKED_EMPIRE_MISSION)
        for (TradeCity &city : trade_cities)
            if (city.in_use && city.route_id != 0 && !trade_route_is_sea(city.route_id))
                city.route_open = 1;

    char *buffer = nullptr;
    size_t size = 0;
    FILE *out = open_memstream(&buffer, &size);
    if (!out)
        return {};
    const bool written = save_game_write_to(out);
    std::fclose(out);
    std::vector<uint8_t> bytes;
    if (written)
        bytes.assign(reinterpret_cast<uint8_t *>(buffer), reinterpret_cast<uint8_t *>(buffer) + size);
    std::free(buffer);
    return bytes;
}

// The writer sets games up in the live arrays; what it touches is put back afterwards, so a test process
// that writes the demo tree keeps its own game.
struct KeptGame {
    SaveGameImage chunks;
    SettingsRecord settings = settings_record;
    MapViewRecord view = map_view_record;
    int32_t empire = current_empire;
    char map_name[CHOSEN_MAP_NAME_SIZE];

    KeptGame()
    {
        save_game_snapshot(chunks);
        std::memcpy(map_name, chosen_map_name, sizeof map_name);
    }
    ~KeptGame()
    {
        save_game_snapshot_restore(chunks);
        settings_record = settings;
        map_view_record = view;
        if (view.map_width >= 1 && view.map_width <= MAP_MAX_SIZE && view.map_height >= 1 &&
            view.map_height <= MAP_MAX_SIZE)
            map_compute_bounds();
        current_empire = empire;
        std::memcpy(chosen_map_name, map_name, sizeof map_name);
    }
};

int write_mission_pack(const std::string &root)
{
    const auto kept = std::make_unique<KeptGame>();
    const bool own_scratch = scratch_buffer == nullptr;
    if (own_scratch && !scratch_buffer_allocate(0, 0))
        return 1;
    std::vector<uint8_t> pack(PACK_OFFSETS * sizeof(int32_t), 0);
    int failed = 0;
    for (int32_t mission = 0; mission < demo_campaign_mission_count() && mission < PACK_OFFSETS; mission++) {
        const std::vector<uint8_t> position = start_position(mission);
        if (position.empty()) {
            failed++;
            continue;
        }
        const int32_t offset = static_cast<int32_t>(pack.size());
        std::memcpy(pack.data() + sizeof(int32_t) * static_cast<size_t>(mission), &offset, sizeof offset);
        pack.insert(pack.end(), position.begin(), position.end());
    }
    if (own_scratch)
        scratch_buffer_free();
    if (!demo_write_file(root, MISSION_PACK_FILE_NAME, pack.data(), pack.size()))
        failed++;
    return failed;
}

const DemoWriterRegistration pack_writer("mission pack", 61, write_mission_pack);
} // namespace
