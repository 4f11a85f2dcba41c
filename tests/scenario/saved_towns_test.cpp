// Towns the game makes load again: every building kind the build menus offer (in debug free-build, where
// the menus hide nothing), every monument a mission can ask for and the buildings a map's author places,
// each put down through the game's own menu choice and construction on a demo map, in each of the four
// view orientations, then a game month of play (fire in one view, collapse in another, the flood over the
// farms in all), the game saved, loaded through the real load path and saved again: the load says nothing
// and shows no box, the second save holds the bytes of the first, and the game goes on.
#include "app/game_tick.h"
#include "cityview/city_view.h"
#include "cityview/view_hotkeys.h"
#include "core/random.h"
#include "gfx/message_box.h"
#include "map/build_menu.h"
#include "map/building_footprint.h"
#include "map/construction_input.h"
#include "map/construction_state.h"
#include "map/editor_brush.h"
#include "map/map_spans.h"
#include "map/road_venue.h"
#include "monument/monument_models.h"
#include "monument/pyramid.h"
#include "platform/platform.h"
#include "records/building.h"
#include "records/building_properties.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/flood_state.h"
#include "records/map_grid.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "scenario/mission_start.h"
#include "scenario/save_chunk.h"
#include "scenario/save_game.h"
#include "shell/screen_dispatch.h"
#include "sim/building_model.h"
#include "sim/fire.h"
#include "sim/flood.h"
#include "sim/game_clock.h"
#include "sim/house_footprint.h"
#include "sim/model_files.h"
#include "sim/storage_yard.h"
#include "tests/support/chunk_rows.h"
#include "tests/support/custom_map_settings.h"
#include "tests/support/demo_tree_test.h"
#include "tests/support/play_sweep.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

namespace
{

int32_t boxes_shown;

int32_t count_box(const char *, const char *, int32_t)
{
    boxes_shown++;
    return 0;
}

constexpr int32_t SCREEN_BUILD_MENU = 6;
constexpr int32_t CATEGORY_MONUMENTS = 28;
// The editor's list of the natives' buildings, which a map's author places and every mission on the map
// starts with.
constexpr int32_t CATEGORY_NATIVES = 19;
constexpr int32_t ROAD = 5;
constexpr int32_t MUD_WALL = 6;
// The town's flood: its start in the scale of its settings, 30 to a month (in the second month), and a
// quality that keeps it from the flood plain's farthest levels.
constexpr int32_t EARLY_FLOOD_START = 30;
constexpr int32_t PART_FLOOD_QUALITY = 60;
constexpr int32_t FLOOD_LEVELS = 30;
constexpr int32_t TICKS_PER_MONTH = GAME_DAYS_PER_MONTH * GAME_TICKS_PER_DAY;

// One item of a build list as the player chooses it: the list, the row, and for a monument the model the
// mission asks for in the list's slot.
struct Kind {
    int32_t category;
    int32_t index;
    int32_t model;
    int32_t type; // what the choice sets
    std::string name;
};

// The choice of the kind's row, as a click on it makes it; the build type it leaves chosen.
int32_t choose(const Kind &k)
{
    if (k.category == CATEGORY_MONUMENTS) {
        scenario_record.monuments[0] = static_cast<int16_t>(k.model);
        city_current().monument_models[0] = 0;
        pyramid_kind = pyramid_kind_from_scenario();
    }
    editor_mode = k.category == CATEGORY_NATIVES;
    build_menu_category = k.category;
    button_param1 = k.index + 1;
    build_menu_select_item();
    return current_screen_id == SCREEN_BUILD_MENU ? 0 : construction_type;
}

// Every row of every list the build buttons open, following the rows that open a list of their own (the
// large temples' list both before and after a complex stands), the monuments' row once per kind of
// monument a mission can ask for, and the natives' buildings of the map editor.
std::vector<Kind> placeable_kinds()
{
    std::vector<int32_t> categories(build_menu_button_categories,
                                    build_menu_button_categories + BUILD_MENU_BUTTONS);
    for (size_t next = 0; next < categories.size(); next++) {
        const int32_t c = categories[next];
        for (int32_t i = 0; i < BUILD_MENU_ITEMS && build_menu_items[c][i] > 0; i++)
            for (int16_t complex : {0, 1}) {
                city_current().has_temple_complex = complex;
                const int32_t sub = build_menu_sub_category(build_menu_items[c][i]);
                if (sub != 0 && std::find(categories.begin(), categories.end(), sub) == categories.end())
                    categories.push_back(sub);
            }
    }
    city_current().has_temple_complex = 0;
    categories.push_back(CATEGORY_NATIVES);
    std::vector<Kind> kinds;
    for (int32_t c : categories) {
        if (c == CATEGORY_MONUMENTS) {
            // One of each type and shape: the smallest model of each.
            std::vector<std::pair<int32_t, int32_t>> seen;
            for (int32_t model = 1; model < MONUMENT_MODEL_COUNT; model++) {
                Kind k{c, 0, model, 0, ""};
                k.type = choose(k);
                const std::pair<int32_t, int32_t> shape{k.type, monument_model_get(model).kind};
                if (k.type == 0 || std::find(seen.begin(), seen.end(), shape) != seen.end())
                    continue;
                seen.push_back(shape);
                k.name = std::string(building_type_name(k.type)) + " model " + std::to_string(model);
                kinds.push_back(k);
            }
            continue;
        }
        for (int32_t i = 0; i < BUILD_MENU_ITEMS && build_menu_items[c][i] > 0; i++) {
            Kind k{c, i, 0, 0, ""};
            // The editor's rows are tools, whatever group their numbers would name in a build list.
            if (c != CATEGORY_NATIVES && build_menu_sub_category(build_menu_items[c][i]) != 0)
                continue;
            k.type = choose(k);
            if (k.type <= 0)
                continue;
            const char *name = building_type_name(k.type);
            k.name = *name ? name : "type " + std::to_string(k.type);
            kinds.push_back(k);
        }
    }
    editor_mode = 0;
    construction_type = 0;
    return kinds;
}

int32_t buildings_in_use()
{
    int32_t n = 0;
    for (const Building &b : g_buildings)
        n += b.state != BUILDING_STATE_FREE;
    return n;
}

// The cursor over the tile, as the city view sets it each frame: the construction tile (a pyramid's snapped
// to its site) and a ferry landing's verdict.
void point_at(int32_t x, int32_t y)
{
    if (!construction_tile_locked) {
        construction_tile = ConstructionTile{map_grid_offset(x, y), x, y};
        if (construction_type == BUILD_PYRAMID)
            pyramid_site_snap();
    }
    if (construction_type == BUILD_FERRY)
        ferry_site_update(construction_tile.x, construction_tile.y);
}

// A click on the tile with the chosen kind: true when it built something (a building, or road, wall or
// canal tiles paid for).
bool click(int32_t x, int32_t y, int32_t x1 = -1, int32_t y1 = -1)
{
    const int32_t before = buildings_in_use();
    const int32_t treasury = city_current().treasury;
    point_at(x, y);
    construction_mouse_down();
    if (x1 >= 0)
        point_at(x1, y1);
    construction_mouse_drag();
    construction_mouse_up();
    return buildings_in_use() > before || city_current().treasury < treasury;
}

// Tiles of the map from (cx, cy) outwards, square ring by square ring.
std::vector<std::pair<int32_t, int32_t>> tiles_outwards(int32_t cx, int32_t cy)
{
    std::vector<std::pair<int32_t, int32_t>> tiles;
    const int32_t reach = std::max(map_view_record.map_width, map_view_record.map_height);
    for (int32_t r = 0; r < reach; r++)
        for (int32_t y = cy - r; y <= cy + r; y++)
            for (int32_t x = cx - r; x <= cx + r; x++)
                if ((std::abs(x - cx) == r || std::abs(y - cy) == r) && map_tile_in_rect(x, y))
                    tiles.emplace_back(x, y);
    return tiles;
}

// A test of the site a click lays a kind on, given the footprint's origin (the view orientation moves it
// from the tile clicked).
using SiteTest = std::function<bool(int32_t x, int32_t y)>;

// The kind put down at the first tile from (cx, cy) outwards where the construction takes it (a ferry's
// second landing at the next), among the tiles the site test takes; the id of the building it made, 0 when
// no tile took it.
int32_t place_kind(const Kind &k, int32_t cx, int32_t cy, const SiteTest &site = nullptr)
{
    if (choose(k) == 0)
        return 0;
    // Housing plots are dragged over a block of four, as a player lays them.
    const int32_t drag = k.type == BUILD_HOUSE1 ? 1 : 0;
    const int32_t first_new = highest_building_id + 1;
    bool placed = false;
    const int32_t size = building_properties_get(k.type).size;
    for (const auto &[x, y] : tiles_outwards(cx, cy)) {
        int32_t ox = x, oy = y;
        anchor_by_orientation(map_view_record.orientation, size, ox, oy);
        if (site && !site(ox, oy))
            continue;
        if (!click(x, y, x + drag, y + drag))
            continue;
        placed = true;
        if (ferry_pairing_state == FERRY_PAIRING_NONE || ferry_pairing_state == FERRY_PAIRING_JOINED)
            break;
    }
    construction_type = 0;
    editor_mode = 0;
    if (!placed)
        return 0;
    for (int32_t id = first_new; id <= highest_building_id; id++)
        if (g_buildings[id].state != BUILDING_STATE_FREE && g_buildings[id].prev_part == 0)
            return id;
    return -1; // road, wall or canal tiles
}

// The catalogue's kind of the type put down as place_kind puts it; 0 when the catalogue has no such kind or
// no tile took it.
int32_t place_type(const std::vector<Kind> &kinds, int32_t type, int32_t cx, int32_t cy,
                   const SiteTest &site = nullptr)
{
    const auto k = std::find_if(kinds.begin(), kinds.end(), [type](const Kind &c) { return c.type == type; });
    return k == kinds.end() ? 0 : place_kind(*k, cx, cy, site);
}

// Two saved files compared as the play sweep compares its saves: the rows that differ, but for what a load
// makes anew.
std::string differing_rows(const std::string &a_path, const std::string &b_path)
{
    return play_sweep_detail::differing_rows(play_sweep_detail::file_bytes(a_path),
                                             play_sweep_detail::file_bytes(b_path));
}

class SavedTownsTest : public DemoTreeTest
{
  protected:
    void SetUp() override
    {
        DemoTreeTest::SetUp();
        boxes_shown = 0;
        message_box_set_answer_hook(count_box);
        custom_map_settings_set();
        random_seed();
        plat_srand(5);
    }
    void TearDown() override
    {
        message_box_set_answer_hook(nullptr);
        debug_free_build = 0;
        editor_mode = 0;
        DemoTreeTest::TearDown();
    }
};

// Reed Crossing, the flood plains' demo map, as its flood begins to rise, in free-build with money; the
// author's brush has dug a straight-banked harbour off the river (the river's banks run aslant, and docks,
// wharves and ferry landings need a straight shore), and the player has laid a crossing of two long roads
// for the venues and gatehouses to span and a double wall for the towers to stand on. (cx, cy) is the
// crossing.
void start_town(SaveGameImage &base, int32_t *cx, int32_t *cy)
{
    ASSERT_EQ(mission_start("Reed Crossing", 0), MISSION_STARTED);
    // The town's own flood, early in its first year and short of the plain's far edge, whatever the map's.
    flood_state.next_start = EARLY_FLOOD_START;
    flood_state.next_quality = PART_FLOOD_QUALITY;
    flood_state_begin_year(flood_state);
    ASSERT_TRUE(building_model_load());
    ASSERT_TRUE(figure_model_load());
    ASSERT_TRUE(tax_sentiment_model_load());
    debug_free_build = 1;
    build_menu_enable_all();
    city_current().treasury = 1000000;
    constexpr uint32_t open = TERRAIN_GROUNDWATER | TERRAIN_MEADOW | TERRAIN_WATER_SUPPLY_REACH;
    auto open_land = [](int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        for (int32_t y = y0; y <= y1; y++)
            for (int32_t x = x0; x <= x1; x++)
                if (!map_tile_in_rect(x, y) || (terrain_grid[map_grid_offset(x, y)] & ~open))
                    return false;
        return true;
    };
    *cx = *cy = -1;
    for (const auto &[x, y] : tiles_outwards(map_view_record.map_width / 2, map_view_record.map_height / 2))
        if (open_land(x - 8, y - 8, x + 8, y + 8)) {
            *cx = x;
            *cy = y;
            break;
        }
    ASSERT_GE(*cx, 0);
    // The harbour: five rows of water (as wide as a footbridge spans) from the river, on whichever side of
    // the crossing it runs nearer, to beyond the crossing's column, below the crossing.
    const int32_t top = *cy + 11;
    int32_t west = -1, east = -1;
    for (int32_t d = 0; d < map_view_record.map_width && west < 0 && east < 0; d++) {
        if (map_tile_in_rect(*cx - d, top) && (terrain_grid[map_grid_offset(*cx - d, top)] & TERRAIN_WATER))
            west = *cx - d;
        if (map_tile_in_rect(*cx + d, top) && (terrain_grid[map_grid_offset(*cx + d, top)] & TERRAIN_WATER))
            east = *cx + d;
    }
    ASSERT_TRUE(west >= 0 || east >= 0) << "no river on the harbour's rows";
    const int32_t x0 = west >= 0 ? west : *cx - 8;
    const int32_t x1 = west >= 0 ? *cx + 8 : east;
    editor_mode = 1;
    editor_brush_size = 0;
    construction_type = BUILD_MAP_WATER;
    for (int32_t y = top; y < top + 5; y++)
        for (int32_t x = x0; x <= x1; x++)
            click(x, y);
    editor_mode = 0;
    // The flood's levels as a mission started from the author's map builds them: the brush dug the harbour
    // partly over flood plain, whose levels the flood would otherwise dry again as plain.
    flood_build_tile_levels(0, 0, map_view_record.map_width - 1, map_view_record.map_height - 1);
    construction_type = ROAD;
    ASSERT_TRUE(click(*cx - 7, *cy, *cx + 7, *cy));
    ASSERT_TRUE(click(*cx, *cy - 7, *cx, *cy + 7));
    construction_type = MUD_WALL;
    ASSERT_TRUE(click(*cx - 7, *cy - 7, *cx - 3, *cy - 7));
    ASSERT_TRUE(click(*cx - 7, *cy - 6, *cx - 3, *cy - 6));
    construction_type = 0;
    // Days of the town until the flood begins to rise: it rises on within the month each kind plays.
    for (int32_t day = 0; day < 2 * GAME_MONTHS_PER_YEAR * GAME_DAYS_PER_MONTH; day++) {
        if (flood_phase() == FLOOD_PHASE_RISING)
            break;
        for (int32_t t = 0; t < GAME_TICKS_PER_DAY; t++)
            game_tick();
    }
    ASSERT_EQ(flood_phase(), FLOOD_PHASE_RISING);
    // Pictures the drags and the brush left on tiles they passed over are drawn anew by a load (see the
    // picture grid below); the town every kind joins starts from what a load makes of it.
    ASSERT_EQ(save_game_write("base.sav"), SAVE_GAME_OK);
    ASSERT_EQ(save_game_load("base.sav"), SAVE_GAME_OK);
    save_game_snapshot(base);
}

// A crop farm's site on the flood plain across the flood's reach: the town's flood rises over the levels
// nearest the river only (a flood of quality q over a plain n levels deep reaches q·n/100 of them), so the
// farm stands submerged with some of its tiles under the water and the others dry, as long as it lasts.
bool across_the_floods_reach(int32_t x, int32_t y)
{
    const int32_t lowest_reached =
        FLOOD_LEVELS + 1 - flood_state.effective_quality * flood_level_count() / 100;
    int32_t reached = 0, dry = 0;
    for (int32_t dy = 0; dy < 3; dy++)
        for (int32_t dx = 0; dx < 3; dx++) {
            if (!map_tile_in_rect(x + dx, y + dy))
                return false;
            const int32_t o = map_grid_offset(x + dx, y + dy);
            if ((terrain_grid[o] & (TERRAIN_FLOODPLAIN | TERRAIN_WATER)) != TERRAIN_FLOODPLAIN)
                return false;
            (flood_tile_level(o) >= lowest_reached ? reached : dry)++;
        }
    return reached > 0 && dry > 0;
}

// A crop farm's site on the flood plain wholly within the flood's reach: the water rises over all of it.
bool within_the_floods_reach(int32_t x, int32_t y)
{
    const int32_t lowest_reached =
        FLOOD_LEVELS + 1 - flood_state.effective_quality * flood_level_count() / 100;
    for (int32_t dy = 0; dy < 3; dy++)
        for (int32_t dx = 0; dx < 3; dx++) {
            if (!map_tile_in_rect(x + dx, y + dy))
                return false;
            const int32_t o = map_grid_offset(x + dx, y + dy);
            if ((terrain_grid[o] & (TERRAIN_FLOODPLAIN | TERRAIN_WATER)) != TERRAIN_FLOODPLAIN ||
                flood_tile_level(o) < lowest_reached)
                return false;
        }
    return true;
}

// The tiles of ruins that the flood covers.
int32_t ruin_tiles_under_water()
{
    int32_t n = 0;
    for (int32_t o = 0; o < MAP_GRID_CELLS; o++)
        n += building_grid[o] > 0 && g_buildings[building_grid[o]].type == BUILD_RUIN &&
             (terrain_grid[o] & (TERRAIN_FLOODPLAIN | TERRAIN_WATER)) == (TERRAIN_FLOODPLAIN | TERRAIN_WATER);
    return n;
}

// What a kind needs standing first: the forum a palace, a temple's add-on the complex; 0 for nothing.
int32_t needed_first(int32_t type)
{
    if (type == BUILD_FORUM1)
        return BUILD_PALACE1;
    if (type == BUILD_TEMP_UPGRADE1 || type == BUILD_TEMP_UPGRADE2)
        return BUILD_TEMP_OSIRIS_LARGE;
    return 0;
}

// The view, and which half of the kinds (by their place in the list) a test takes: a test of each half
// keeps its run short under the sanitizers.
class SavedTownsByView : public SavedTownsTest,
                         public ::testing::WithParamInterface<std::tuple<int32_t, int32_t>>
{
};

} // namespace

// Each kind in the view: the town before it is put back, the view turned with the player's key, the
// kind (and what it needs) placed, then one kind in four catches fire and one collapses, by the game's
// own daily risks, a game month runs over the flood's start, and the game is saved, loaded and saved again.
TEST_P(SavedTownsByView, EveryKindPlacedPlaysAMonthAndLoadsAsItWasSaved)
{
    const auto [view, half] = GetParam();
    SaveGameImage base;
    int32_t cx = 0, cy = 0;
    ASSERT_NO_FATAL_FAILURE(start_town(base, &cx, &cy));
    const std::vector<Kind> kinds = placeable_kinds();
    std::printf("view %d, half %d of the %zu kinds:", view, half, kinds.size());
    for (size_t i = static_cast<size_t>(half); i < kinds.size(); i += 2)
        std::printf(" %s", kinds[i].name.c_str());
    std::printf("\n");
    std::vector<std::string> refused, unplaced, changed, turned, struck;
    for (size_t i = static_cast<size_t>(half); i < kinds.size(); i += 2) {
        const Kind &k = kinds[i];
        SCOPED_TRACE(k.name);
        save_game_snapshot_resume(base);
        while (view_orientation != view)
            view_rotate_key(0);
        if (const int32_t first = needed_first(k.type); first != 0) {
            ASSERT_GT(place_type(kinds, first, cx, cy), 0);
            // A day for it to open.
            for (int32_t t = 0; t < GAME_TICKS_PER_DAY; t++)
                game_tick();
        }
        const SiteTest site = building_type_is_farm(k.type) ? SiteTest(across_the_floods_reach) : nullptr;
        int32_t id = place_kind(k, cx, cy, site);
        if (id == 0 && view != 0) {
            // No site on the map takes it in this view (the mausoleum's long side across the map): placed
            // in the first view, then turned.
            while (view_orientation != 0)
                view_rotate_key(0);
            id = place_kind(k, cx, cy, site);
            while (view_orientation != view)
                view_rotate_key(0);
            turned.push_back(k.name);
        }
        if (id == 0) {
            unplaced.push_back(k.name);
            continue;
        }
        // The risks at their limit on a kind whose model gives it that risk: the next daily update
        // strikes.
        const size_t turn = (i + static_cast<size_t>(view) / 2) % 4;
        const BuildingModel &model = id > 0 ? building_model_get(g_buildings[id].type) : BuildingModel{};
        if (turn == 1 && model.fire_risk > 0) {
            g_buildings[id].fire_risk = FIRE_COLLAPSE_LIMIT;
            struck.push_back(k.name + " (fire)");
        }
        if (turn == 2 && model.damage_risk > 0) {
            g_buildings[id].damage = FIRE_COLLAPSE_LIMIT;
            struck.push_back(k.name + " (collapse)");
        }
        for (int32_t t = 0; t < TICKS_PER_MONTH; t++)
            game_tick();
        ASSERT_EQ(save_game_write("town.sav"), SAVE_GAME_OK);
        const size_t log_before = read("status.txt").size();
        boxes_shown = 0;
        const bool loaded = save_game_load("town.sav") == SAVE_GAME_OK;
        const std::string log = read("status.txt").substr(log_before);
        if (!loaded || log.find("ERR:") != std::string::npos || boxes_shown) {
            refused.push_back(k.name + ": " + log);
            continue;
        }
        ASSERT_EQ(save_game_write("again.sav"), SAVE_GAME_OK);
        if (const std::string rows = differing_rows("town.sav", "again.sav"); !rows.empty())
            changed.push_back(k.name + ": " + rows);
        for (int32_t t = 0; t < 3 * GAME_TICKS_PER_DAY; t++)
            game_tick();
    }
    std::printf("view %d, struck:", view);
    for (const std::string &name : struck)
        std::printf(" %s", name.c_str());
    std::printf("\n");
    for (const std::string &name : turned)
        std::printf("view %d: %s placed in view 0, then turned\n", view, name.c_str());
    EXPECT_EQ(unplaced, std::vector<std::string>{});
    EXPECT_EQ(refused, std::vector<std::string>{});
    EXPECT_EQ(changed, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(EveryView, SavedTownsByView,
                         ::testing::Combine(::testing::Values(0, 2, 4, 6), ::testing::Values(0, 1)),
                         [](const ::testing::TestParamInfo<std::tuple<int32_t, int32_t>> &param) {
                             return "View" + std::to_string(std::get<0>(param.param)) + "Half" +
                                    std::to_string(std::get<1>(param.param));
                         });

// A saved town holding a juggler's booth, a temple complex and a large stone gatehouse, as the game writes
// it: the paving of the booth's square, the complex's precinct and the gatehouse's road pieces and second
// tower name a record whose own footprint lies elsewhere, and such saves were refused ("names building
// ..."), the player's own games lost. It loads without a word. The same game with the square, the precinct
// or the pieces laid where no game lays them for the tiles that name them is still refused, with the box
// and the ERR line, and the running game is kept.
TEST_F(SavedTownsTest, ATownWithABoothAComplexAndAGatehouseLoadsAndTheirTilesStayJudged)
{
    SaveGameImage base;
    int32_t cx = 0, cy = 0;
    ASSERT_NO_FATAL_FAILURE(start_town(base, &cx, &cy));
    const std::vector<Kind> kinds = placeable_kinds();
    const int32_t booth = place_type(kinds, BUILD_JUGGLER, cx, cy);
    const int32_t complex = place_type(kinds, BUILD_TEMP_OSIRIS_LARGE, cx, cy);
    const int32_t gatehouse = place_type(kinds, BUILD_LARGE_STONE_GATEHOUSE, cx, cy);
    ASSERT_GT(booth, 0);
    ASSERT_GT(complex, 0);
    ASSERT_GT(gatehouse, 0);
    for (int32_t t = 0; t < 3 * GAME_TICKS_PER_DAY; t++)
        game_tick();
    ASSERT_EQ(save_game_write("town.sav"), SAVE_GAME_OK);
    size_t log_before = read("status.txt").size();
    boxes_shown = 0;
    EXPECT_EQ(save_game_load("town.sav"), SAVE_GAME_OK);
    EXPECT_EQ(read("status.txt").find("ERR:", log_before), std::string::npos) << read("status.txt");
    EXPECT_EQ(boxes_shown, 0);

    SaveGameImage sound;
    ASSERT_TRUE(play_sweep_detail::decoded(play_sweep_detail::file_bytes("town.sav"), sound));
    city_current().treasury = 31337;
    SaveGameImage before;
    save_game_snapshot(before);
    auto a_building = [](int32_t id, const std::function<void(Building &)> &change) {
        return [id, change](SaveGameImage &image) {
            Building b;
            std::memcpy(&b, image.rows[play_sweep_detail::ROW_BUILDINGS].data() + id * sizeof b, sizeof b);
            change(b);
            std::memcpy(image.rows[play_sweep_detail::ROW_BUILDINGS].data() + id * sizeof b, &b, sizeof b);
        };
    };
    struct Case {
        const char *name;
        std::function<void(SaveGameImage &)> change;
    };
    const Case cases[] = {
        {"the booth's square a row further on",
         a_building(booth, [](Building &b) { b.venue_links[VENUE_LINK_ORIGIN] += 2 * MAP_GRID_SIZE; })},
        {"the booth's square laid from no tile of the map",
         a_building(booth, [](Building &b) { b.venue_links[VENUE_LINK_ORIGIN] = INT32_MIN; })},
        {"the complex's precinct facing the other way",
         a_building(complex, [](Building &b) { b.variant = static_cast<uint8_t>((b.variant + 4) & 6); })},
        {"the gatehouse's pieces laid along the other axis",
         a_building(gatehouse, [](Building &b) { b.variant ^= 1; })},
        {"the gatehouse's record no gatehouse",
         a_building(gatehouse, [](Building &b) { b.type = BUILD_FIREHOUSE; })},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SaveGameImage image = sound;
        c.change(image);
        const std::vector<uint8_t> bytes =
            chunk_file_from_rows(image.rows, SAVE_CHUNK_COUNT, save_chunk_table);
        std::ofstream("strange.sav", std::ios::binary)
            .write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        log_before = read("status.txt").size();
        boxes_shown = 0;
        EXPECT_EQ(save_game_load("strange.sav"), SAVE_GAME_FAILED);
        EXPECT_EQ(boxes_shown, 1) << "the refusal is shown";
        const std::string log = read("status.txt").substr(log_before);
        EXPECT_NE(log.find("names building"), std::string::npos) << log;
        SaveGameImage after;
        save_game_snapshot(after);
        for (int32_t row = 0; row < SAVE_CHUNK_COUNT; row++)
            EXPECT_EQ(before.rows[row], after.rows[row]) << "row " << row;
        EXPECT_EQ(city_current().treasury, 31337);
    }
}

// The ground the load draws anew under what stands on it keeps the terrain the running game gave it: the
// bare tiles of a sun temple's and a mausoleum's site (the load's ground pass lays their ground as tiles of
// the part, which the site's own drawing must do as well), and the flood's water over the ruins of a farm
// that burnt as the flood rose (the load's set-up of the ruins must not dry them).
TEST_F(SavedTownsTest, SitesAndRuinsUnderTheFloodKeepTheirTerrainThroughALoad)
{
    SaveGameImage base;
    int32_t cx = 0, cy = 0;
    ASSERT_NO_FATAL_FAILURE(start_town(base, &cx, &cy));
    const std::vector<Kind> kinds = placeable_kinds();
    struct Case {
        const char *name;
        int32_t type;
        SiteTest site;
        bool burns;
    };
    const Case cases[] = {
        {"a sun temple's site", BUILD_SUN_TEMPLE, nullptr, false},
        {"a mausoleum's site", BUILD_MAUSOLEUM, nullptr, false},
        {"a farm burnt as the flood rose over it", BUILD_WHEAT_FARM, within_the_floods_reach, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        save_game_snapshot_resume(base);
        const int32_t id = place_type(kinds, c.type, cx, cy, c.site);
        ASSERT_GT(id, 0);
        if (c.burns)
            g_buildings[id].fire_risk = FIRE_COLLAPSE_LIMIT;
        for (int32_t t = 0; t < 3 * GAME_TICKS_PER_DAY; t++)
            game_tick();
        if (c.burns) {
            ASSERT_GT(ruin_tiles_under_water(), 0) << "the flood rose over the farm's ruins";
        }
        ASSERT_EQ(save_game_write("town.sav"), SAVE_GAME_OK);
        ASSERT_EQ(save_game_load("town.sav"), SAVE_GAME_OK);
        ASSERT_EQ(save_game_write("again.sav"), SAVE_GAME_OK);
        EXPECT_EQ(differing_rows("town.sav", "again.sav"), "");
    }
}

// Towns in states that construction alone does not make: a storage yard with goods in all eight of its
// spaces, and four occupied huts merged into one large house by the game's own merge. Each is played a
// few days, saved, loaded and saved again, and the two saves hold the same game.
TEST_F(SavedTownsTest, AFilledStorageYardAndAMergedHouseLoadAsSaved)
{
    SaveGameImage base;
    int32_t cx = 0, cy = 0;
    ASSERT_NO_FATAL_FAILURE(start_town(base, &cx, &cy));
    const std::vector<Kind> kinds = placeable_kinds();
    int32_t origin = -1;
    // A block of four plots on open land, at a tile whose random byte lets its hut start a merge.
    const SiteTest merge_site = [&origin](int32_t x, int32_t y) {
        constexpr uint32_t open = TERRAIN_GROUNDWATER | TERRAIN_MEADOW | TERRAIN_WATER_SUPPLY_REACH;
        for (int32_t dy = 0; dy < 2; dy++)
            for (int32_t dx = 0; dx < 2; dx++)
                if (!map_tile_in_rect(x + dx, y + dy) ||
                    (terrain_grid[map_grid_offset(x + dx, y + dy)] & ~open))
                    return false;
        if ((random_grid[map_grid_offset(x, y)] & 7) >= 5)
            return false;
        origin = map_grid_offset(x, y);
        return true;
    };
    struct Case {
        const char *name;
        int32_t type;
        SiteTest site;
        // Brings the placed building to the state the case saves; false when it does not get there.
        std::function<bool(int32_t id)> fill;
        // Whether the state still holds after days of play.
        std::function<bool(int32_t id)> holds;
    };
    const auto spaces_filled = [](int32_t id) {
        for (int32_t i = 0; i < STORAGE_YARD_SPACES; i++)
            if (g_buildings[storage_yard_space(id, i)].goods <= 0)
                return false;
        return true;
    };
    const auto merged = [&origin](int32_t) {
        const Building &house = g_buildings[building_grid[origin]];
        return house.house_merged == 1 && house.size == 2 && house.pop > 0;
    };
    const Case cases[] = {
        {"a storage yard with its spaces filled", BUILD_WAREHOUSE, nullptr,
         [&spaces_filled](int32_t id) {
             g_buildings[id].employees = 1;
             for (int32_t r = RESOURCE_WHEAT; r < RESOURCE_WHEAT + STORAGE_YARD_SPACES; r++)
                 storage_yard_add_resource(CITY_PLAYER, id, r, 400);
             return spaces_filled(id);
         },
         spaces_filled},
        {"four huts merged into a large house", BUILD_HOUSE1, merge_site,
         [&origin, &merged](int32_t) {
             for (int32_t dy = 0; dy < 2; dy++)
                 for (int32_t dx = 0; dx < 2; dx++)
                     g_buildings[building_grid[origin + dx + MAP_GRID_SIZE * dy]].pop = 4;
             const int32_t hut = building_grid[origin];
             return house_try_merge(hut) == 1 && g_buildings[hut].pop == 16 && merged(hut);
         },
         merged},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        save_game_snapshot_resume(base);
        const int32_t id = place_type(kinds, c.type, cx, cy, c.site);
        ASSERT_GT(id, 0);
        // A day for it to open.
        for (int32_t t = 0; t < GAME_TICKS_PER_DAY; t++)
            game_tick();
        ASSERT_TRUE(c.fill(id));
        for (int32_t t = 0; t < 3 * GAME_TICKS_PER_DAY; t++)
            game_tick();
        ASSERT_TRUE(c.holds(id));
        ASSERT_EQ(save_game_write("town.sav"), SAVE_GAME_OK);
        const size_t log_before = read("status.txt").size();
        boxes_shown = 0;
        ASSERT_EQ(save_game_load("town.sav"), SAVE_GAME_OK);
        EXPECT_EQ(read("status.txt").find("ERR:", log_before), std::string::npos) << read("status.txt");
        EXPECT_EQ(boxes_shown, 0);
        ASSERT_EQ(save_game_write("again.sav"), SAVE_GAME_OK);
        EXPECT_EQ(differing_rows("town.sav", "again.sav"), "");
    }
}
