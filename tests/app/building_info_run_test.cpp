// The whole program headless on the demo data: a small town on the demo map Reed Crossing, started from
// the new-game list and built with the build menu and the mouse, then a right click on each of its
// buildings and on the ground opens the information window on that page through the real message loop. The
// storage yard's orders are opened and changed with the window's own controls. With MERVASK_TEST_SHOTS
// naming a folder, the back buffer of every page is written there as a BMP picture. On a fresh start of the
// map, the first right click on a house opens its page.
#include "app/app_main.h"
#include "app/screen_dispatch.h"
#include "buildinginfo/building_info.h"
#include "buildinginfo/info_pages.h"
#include "cityview/camera.h"
#include "cityview/city_view.h"
#include "cityview/view_geometry.h"
#include "figure/figure_cart.h"
#include "figure/figure_store.h"
#include "figure/figure_walker_images.h"
#include "gfx/button_params.h"
#include "gfx/draw_state.h"
#include "gfx/image_draw.h"
#include "gfx/sprite_archive.h"
#include "map/build_menu.h"
#include "map/building_footprint.h"
#include "map/construction_state.h"
#include "map/map_clear.h"
#include "platform/platform.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "records/storage_record.h"
#include "scenario/campaign_screens.h"
#include "scenario/file_lists.h"
#include "scenario/goods_lists.h"
#include "scenario/new_game.h"
#include "shell/display_state.h"
#include "sim/building_model.h"
#include "sim/city_warning.h"
#include "tests/support/app_script.h"
#include "tests/support/city_pointer.h"
#include "tests/support/demo_tree_cache.h"
#include "tests/support/goods_town.h"
#include "tests/support/routes_reset.h"
#include "tests/support/temp_folder.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

class BuildingInfoRunTest : public TempFolderTest
{
  protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(demo_tree_copy_to(folder_), 0);
        std::filesystem::remove_all(folder_ / "smk");
    }
    void TearDown() override
    {
        debug_free_build = 0;
        construction_type = 0;
        current_screen_id = 0;
        building_info = {};
        std::memset(static_cast<void *>(&scenario_record), 0, sizeof(scenario_record));
        std::memset(static_cast<void *>(g_buildings), 0, sizeof(g_buildings));
        std::memset(static_cast<void *>(figure_array), 0, sizeof(figure_array));
        highest_building_id = 0;
        map_grids_clear_all();
        trade_routes_reset_to_defaults();
        TempFolderTest::TearDown();
    }
};

struct Script {
    std::vector<std::function<void()>> ops;
    size_t next = 0;
    bool started = false;
    int32_t start_step = 0;
    std::vector<std::string> failures;
    // What each right click opened: the window's kind and the building type or terrain subtype shown.
    std::vector<std::pair<int32_t, int32_t>> opened;
    // Modes of the yard's first two rows before the clicks.
    std::vector<int32_t> modes_before;
    int32_t cart = 0;
    double portrait_share = 0;
    double shortcut_lit_share = 0;
};
Script script;

void fail(const std::string &what)
{
    script.failures.push_back(what);
}

void wait(int32_t frames)
{
    for (int32_t i = 0; i < frames; i++)
        script.ops.push_back([] {});
}

using TileAt = std::function<std::pair<int32_t, int32_t>()>;

// A press and release of the button over the tile, a few frames apart; the tile is found when the press
// comes.
void press_at(int32_t code, TileAt tile)
{
    auto point = std::make_shared<std::pair<int32_t, int32_t>>();
    // The view picks tiles with the camera of the last frame drawn: move it a frame ahead.
    script.ops.push_back([=] { city_camera_on(tile().first, tile().second); });
    wait(1);
    script.ops.push_back([=] {
        if (!city_screen_point(tile().first, tile().second, point->first, point->second)) {
            fail("tile off screen at " + std::to_string(tile().first) + "," + std::to_string(tile().second));
            return;
        }
        city_mouse_input(PLAT_TEST_MOUSE_MOVE, 0, point->first, point->second);
        city_mouse_input(PLAT_TEST_MOUSE_DOWN, code, point->first, point->second);
    });
    wait(2);
    script.ops.push_back([=] { city_mouse_input(PLAT_TEST_MOUSE_UP, code, point->first, point->second); });
    wait(3);
}

void press(int32_t code, int32_t x, int32_t y)
{
    press_at(code, [x, y] { return std::pair{x, y}; });
}

// Press at (x0, y0), hold, move to (x1, y1) while held, release there.
void drag(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    auto start = std::make_shared<std::pair<int32_t, int32_t>>();
    auto end = std::make_shared<std::pair<int32_t, int32_t>>();
    script.ops.push_back([=] { city_camera_on((x0 + x1) / 2, (y0 + y1) / 2); });
    wait(1);
    script.ops.push_back([=] {
        if (!city_screen_point(x0, y0, start->first, start->second) ||
            !city_screen_point(x1, y1, end->first, end->second)) {
            fail("road off screen");
            return;
        }
        city_mouse_input(PLAT_TEST_MOUSE_MOVE, 0, start->first, start->second);
        city_mouse_input(PLAT_TEST_MOUSE_DOWN, 1, start->first, start->second);
    });
    wait(2);
    script.ops.push_back([=] { city_mouse_input(PLAT_TEST_MOUSE_MOVE, 0, end->first, end->second); });
    wait(2);
    script.ops.push_back([=] { city_mouse_input(PLAT_TEST_MOUSE_UP, 1, end->first, end->second); });
    wait(2);
}

void choose(int32_t type)
{
    script.ops.push_back([type] {
        for (int32_t category = 0; category < BUILD_MENU_CATEGORIES; category++)
            for (int32_t i = 0; i < BUILD_MENU_ITEMS && build_menu_items[category][i] > 0; i++)
                if (build_menu_items[category][i] == type && category != 0 &&
                    (((category < 13 || category > 19) && category < 26) || category == 35)) {
                    build_menu_category = category;
                    button_param1 = i + 1;
                    build_menu_select_item();
                    return;
                }
        fail("no menu item for " + std::to_string(type));
    });
}

void build(int32_t type, int32_t x, int32_t y)
{
    choose(type);
    press(1, x, y);
    script.ops.push_back([type, x, y] {
        if (building_get(building_grid[map_grid_offset(x, y)]).type == type)
            return;
        std::string shown;
        for (const CityWarningSlot &slot : city_warning_slot)
            if (slot.in_use) {
                shown += ' ';
                shown += std::to_string(slot.id);
            }
        fail("no building " + std::to_string(type) + "; warnings" + shown);
    });
}

Building *first_of(int32_t type)
{
    for (int32_t id = 1; id < MAX_BUILDINGS; id++)
        if (g_buildings[id].state != BUILDING_STATE_FREE && g_buildings[id].type == type)
            return &g_buildings[id];
    return nullptr;
}

// A right click on tile (x, y) opens the window; its page is written as a picture, then a right click
// closes it again.
void inspect_at(TileAt tile, const char *picture, std::function<void()> on_page = nullptr,
                std::function<void()> on_drawn = nullptr)
{
    script.ops.push_back([] {
        construction_type = 0;
        city_warning_layout_reset();
    });
    press_at(3, tile);
    script.ops.push_back([=] {
        if (current_screen_id != 9) {
            fail(std::string("no window for ") + picture + " on screen " + std::to_string(current_screen_id) +
                 " at " + std::to_string(map_view_record.cursor_x) + "," +
                 std::to_string(map_view_record.cursor_y));
            return;
        }
        const int32_t shown = building_info.kind == INFO_KIND_BUILDING
                                  ? building_get(building_info.building_id).type
                                  : building_info.terrain_subtype;
        script.opened.push_back({building_info.kind, shown});
    });
    // The building at work, as days of play would leave it: the labour pass of this run has no people to
    // give it.
    script.ops.push_back([] {
        if (building_info.kind != INFO_KIND_BUILDING)
            return;
        Building &b = building_get(building_info.building_id);
        b.workers = static_cast<int16_t>(building_model_get(b.type).laborers);
        building_info.worker_percent = 100;
        screen_redraw_request = 1;
    });
    if (on_page)
        script.ops.push_back(on_page);
    wait(3);
    script.ops.push_back([=] { shot(picture); });
    if (on_drawn)
        script.ops.push_back(on_drawn);
    script.ops.push_back([] {
        building_info_exit();
        building_info_exit();
    });
    wait(3);
}

void inspect(int32_t x, int32_t y, const char *picture, std::function<void()> on_page = nullptr,
             std::function<void()> on_drawn = nullptr)
{
    inspect_at([x, y] { return std::pair{x, y}; }, picture, on_page, on_drawn);
}

// Share of the opaque pixels of the picture, drawn alone at (x, y) of the screen, that the back buffer holds
// there.
double screen_share_of(int32_t image_id, int32_t x, int32_t y)
{
    constexpr uint16_t UNDRAWN = 0x0421;
    int32_t w = 0, h = 0;
    if (!image_get_size(image_id, &w, &h) || w <= 0 || h <= 0 || !display_state.pixels)
        return 0.0;
    std::vector<uint16_t> alone(static_cast<size_t>(w * h), UNDRAWN);
    const DrawState saved = draw_state;
    draw_state_set_buffer(alone.data(), w, h);
    image_draw(image_id, 0, 0);
    draw_state = saved;
    int32_t opaque = 0, same = 0;
    for (int32_t row = 0; row < h; row++)
        for (int32_t col = 0; col < w; col++) {
            const uint16_t p = alone[static_cast<size_t>(row * w + col)];
            if (p == UNDRAWN || x + col >= display_state.width || y + row >= display_state.height)
                continue;
            opaque++;
            same += display_state.pixels[(y + row) * display_state.pitch / 2 + x + col] == p;
        }
    return opaque > 0 ? static_cast<double>(same) / opaque : 0.0;
}

// Share of the opaque pixels of the picture, drawn alone at a portrait's corner, that the portrait of the
// slot holds: a portrait cut where its walker stands shows most of them.
double portrait_share_of(int32_t slot, int32_t image_id)
{
    constexpr uint16_t UNDRAWN = 0x0421;
    constexpr int32_t SIZE = 48;
    std::vector<uint16_t> alone(SIZE * SIZE, UNDRAWN);
    const DrawState saved = draw_state;
    draw_state_set_buffer(alone.data(), SIZE, SIZE);
    image_draw(image_id, 0, 0);
    draw_state = saved;
    const uint16_t *portrait = figure_portrait_pixels(slot);
    int32_t opaque = 0, same = 0;
    for (int32_t i = 0; i < SIZE * SIZE; i++)
        if (alone[static_cast<size_t>(i)] != UNDRAWN) {
            opaque++;
            same += portrait[i] == alone[static_cast<size_t>(i)];
        }
    return opaque > 0 ? static_cast<double>(same) / opaque : 0.0;
}

// Reed Crossing's road runs along row 41 to column 20, then north along column 20. A road east along
// row 30 from it carries the town north of it.
void town_script()
{
    script = Script{};
    script.ops.push_back([] {
        city_current().treasury = 100000;
        // Messages flash instead of popping up: an opened message would take the clicks meant for the city.
        settings_record.message_flash_always = 1;
        debug_free_build = 1;
        settings_record.resolution_mode = 1;
        build_menu_update_availability();
    });
    choose(5);
    drag(21, 30, 29, 30);
    drag(29, 30, 37, 30);
    drag(37, 30, 41, 30);
    build(BUILD_MARKET, 23, 28);
    build(BUILD_WAREHOUSE, 26, 27);
    build(BUILD_BREWERY, 30, 28);
    build(BUILD_HOUSE1, 33, 29);
    build(BUILD_HOUSE1, 34, 29);
    // The wheat farm, on a meadow.
    script.ops.push_back([] {
        for (int32_t y = 27; y <= 29; y++)
            for (int32_t x = 37; x <= 39; x++)
                terrain_grid[map_grid_offset(x, y)] |= TERRAIN_MEADOW;
    });
    build(102, 37, 27);
    // South of the road: storage, worship, health, a show, the city's tax office, a well and a statue.
    build(BUILD_GRANARY, 21, 31);
    build(BUILD_TEMP_RA_SMALL, 26, 31);
    build(BUILD_APOTHECARY, 30, 31);
    build(BUILD_PREFECTURE, 32, 31);
    build(BUILD_WELL, 35, 31);
    build(BUILD_SCHOOL, 37, 31);
    build(41, 40, 31);
    build(BUILD_HUNTING_LODGE, 40, 27);
    script.ops.push_back([] {
        if (first_of(102))
            return;
        std::string shown;
        for (const CityWarningSlot &slot : city_warning_slot)
            if (slot.in_use) {
                shown += ' ';
                shown += std::to_string(slot.id);
            }
        fail("no farm; warnings" + shown);
    });
    wait(5);
    // The town at work: staff, people, stocks and orders, as days of play would leave them.
    script.ops.push_back([] {
        for (Building &b : g_buildings)
            if (b.state != BUILDING_STATE_FREE && b.type != 0) {
                b.state = BUILDING_STATE_IN_USE;
                b.workers = 6;
                b.houses_in_reach = 45;
            }
        // The second house stands empty: a plot for sale.
        building_get(building_grid[map_grid_offset(34, 29)]).house_occupants = 0;
        if (Building *granary = first_of(BUILD_GRANARY)) {
            granary->granary.stock[1] = 1200;
            granary->granary.stock[2] = 400;
        }
        if (Building *house = &building_get(building_grid[map_grid_offset(33, 29)]); house->type) {
            house->house_occupants = 7;
            house->spare_room = 3;
            house->inventory[0] = 200;
            house->evolve_reason = 62;
            house->tax_cvr = 30;
        }
        if (Building *market = first_of(BUILD_MARKET)) {
            market->market.stock[0] = 400;
            market->market.stock[9] = 120;
        }
        if (Building *brewery = first_of(BUILD_BREWERY)) {
            brewery->goods = 300;
            brewery->production_progress = 200;
        }
        if (Building *yard = first_of(BUILD_WAREHOUSE)) {
            int32_t space = yard->next_part;
            const int32_t goods[3][2] = {{1, 800}, {14, 400}, {24, 1200}};
            for (int32_t i = 0; i < 3 && space > 0; i++) {
                g_buildings[space].sub_type = static_cast<int16_t>(goods[i][0]);
                g_buildings[space].goods = static_cast<int16_t>(goods[i][1]);
                space = g_buildings[space].next_part;
            }
        }
        // Until the farms write their own footprint, the wheat farm's tiles name it as placement leaves it.
        if (Building *farm = first_of(102)) {
            const int32_t id = static_cast<int32_t>(farm - g_buildings);
            if (building_grid[map_grid_offset(farm->x, farm->y)] != id)
                map_building_tiles_add(id, farm->x, farm->y, 3, 3,
                                       image_grid[map_grid_offset(farm->x, farm->y)], TERRAIN_BUILDING);
        }
        city_current().population = 400;
        // The goods the town holds, as the city's lists name them.
        const int32_t present[] = {1, 2, 9, 13, 14, 15, 24};
        goods_list_count = 0;
        for (int32_t r : present)
            goods_list[goods_list_count++] = r;
        foods_list_count = 2;
        foods_list[0] = 1;
        foods_list[1] = 2;
    });
    // The first right click takes back the build menu's last choice.
    press(3, 25, 31);
    script.ops.push_back([] {
        current_screen_id = 1;
        screen_redraw_request = 1;
    });
    wait(2);
    inspect(33, 29, "info_house");
    // The first advisor shortcut under the mouse shows its lit portrait (it showed another group's picture).
    auto first_shortcut = [] {
        for (int32_t u = 1; u < BUILDING_INFO_ADVISORS; u++)
            if (building_info.advisor_flags[u] && advisor_available_flags[u])
                return u;
        return 0;
    };
    inspect(
        33, 29, "info_house_advisor_hovered",
        [] {
            const BuildingInfoContext &c = building_info;
            city_mouse_input(PLAT_TEST_MOUSE_MOVE, 0, c.x + 40 + 13, c.y + 16 * c.height_tiles - 40 + 13);
        },
        [first_shortcut] {
            const int32_t u = first_shortcut();
            if (u == 0) {
                fail("the house offers no advisor");
                return;
            }
            const BuildingInfoContext &c = building_info;
            const SpriteButton &b = advisor_shortcut_tables[u][0];
            script.shortcut_lit_share =
                screen_share_of(sprite_group_first_image(b.group) + b.image_offset + 1, c.x + 40,
                                c.y + 16 * c.height_tiles - 40);
        });
    inspect(23, 28, "info_market");
    inspect(30, 28, "info_workshop");
    inspect_at(
        [] {
            const Building *farm = first_of(102);
            return farm ? std::pair<int32_t, int32_t>{farm->x, farm->y} : std::pair<int32_t, int32_t>{37, 27};
        },
        "info_farm");
    inspect(26, 27, "info_storage_yard");
    // The yard's orders: the orders button, then a click on the first row and the second row twice.
    inspect(26, 27, "info_storage_yard_orders", [] {
        orders_page_open();
        const StorageRecord &s = storage_records[building_get(building_info.building_id).storage_record];
        script.modes_before = {s.mode[goods_list[0]], s.mode[goods_list[1]]};
        button_param1 = 1;
        orders_row_toggle();
        button_param1 = 2;
        orders_row_toggle();
        orders_row_toggle();
        screen_redraw_request = 1;
    });
    inspect(22, 32, "info_granary");
    inspect(22, 32, "info_granary_orders", [] {
        orders_page_open();
        screen_redraw_request = 1;
    });
    inspect(27, 32, "info_temple");
    inspect(30, 31, "info_apothecary");
    inspect(32, 31, "info_police");
    inspect(35, 31, "info_well");
    inspect(37, 31, "info_school");
    inspect(40, 31, "info_statue");
    inspect(40, 27, "info_hunting_lodge");
    inspect(34, 29, "info_vacant_plot");
    inspect(58, 50, "info_terrain_trees");
    inspect(25, 30, "info_terrain_road");
    // A cart on the road with its load, listed and shown on the road's page; the game stands still meanwhile
    // so that the cart stays where it was put.
    script.ops.push_back([] {
        settings_record.paused = 1;
        const Building *brewery = first_of(BUILD_BREWERY);
        const Building *yard = first_of(BUILD_WAREHOUSE);
        const int32_t id = figure_create(CITY_PLAYER, FIG_CART, 35, 30, 0);
        Figure &f = *figure_get(id);
        f.resource = 15;
        f.load_amount = 200;
        f.action_state = 20;
        f.home_building = static_cast<int16_t>(brewery ? brewery - g_buildings : 0);
        f.destination_building = static_cast<int16_t>(yard ? yard - g_buildings : 0);
        // The picture a tick of its walk would give it.
        f.image_id = sprite_group_first_image(WALKER_GROUP_CART_PUSHER);
        cart_set_cart_image(id);
        script.cart = id;
    });
    // The portrait was cut from the foot of the screen, below the small view the walker stands in.
    inspect(
        35, 30, "info_terrain_walker",
        [] {
            if (building_info.figure_count < 1 || building_info.figure_ids[0] != script.cart)
                fail("the cart is not listed on the road's page");
        },
        [] { script.portrait_share = portrait_share_of(0, figure_get(script.cart)->image_id); });
    script.ops.push_back([] { settings_record.paused = 0; });
}

bool demo_map_started()
{
    switch (script.start_step) {
    case 0:
        new_game_campaign_mode = 0;
        new_game_list_fill();
        current_screen_id = 61;
        screen_redraw_request = 1;
        script.start_step++;
        return false;
    case 1:
        if (current_screen_id != 61)
            return false;
        for (int32_t row = 0; row < new_game_scenario_list.count; row++)
            if (std::string("Reed Crossing") == scenario_list_name(row)) {
                button_param1 = row;
                new_game_row_select();
            }
        new_game_start();
        script.start_step++;
        return false;
    default:
        return current_screen_id == 1;
    }
}

// Runs at the end of every frame.
void run_script()
{
    plat_clock_advance(100);
    if (!script.started) {
        if (current_screen_id == 60) {
            static int32_t step = 0;
            city_mouse_input(step++ % 2 == 0 ? PLAT_TEST_MOUSE_DOWN : PLAT_TEST_MOUSE_UP, 1, 320, 240);
        }
        if (current_screen_id != 0 && script.start_step == 0)
            return;
        if (!demo_map_started())
            return;
        script.started = true;
    }
    if (script.next < script.ops.size())
        script.ops[script.next++]();
}

} // namespace

// A demo map started from the new-game list: the first right click on the city, on a house standing on open
// land, opens the house's page.
TEST_F(BuildingInfoRunTest, TheFirstRightClickAfterANewGameStartsOpensThePage)
{
    script = Script{};
    auto house = std::make_shared<std::pair<int32_t, int32_t>>(-1, -1);
    script.ops.push_back([house] {
        for (int32_t y = 25; y < 40 && house->first < 0; y++)
            for (int32_t x = 22; x < 40 && house->first < 0; x++)
                if (goods_town_building(BUILD_HOUSE1, x, y))
                    *house = {x, y};
        if (house->first < 0)
            fail("no open land for a house");
    });
    wait(2);
    press_at(3, [house] { return *house; });
    script.ops.push_back([house] {
        if (current_screen_id != 9)
            fail("the first right click left screen " + std::to_string(current_screen_id));
        else if (building_info.kind != INFO_KIND_BUILDING ||
                 building_info.building_id != building_grid[map_grid_offset(house->first, house->second)])
            fail("the first right click opened another page");
    });
    app_frame_hook = run_script;
    plat_clock_manual(true);
    EXPECT_EQ(app_main(static_cast<int32_t>(script.ops.size()) + 160), 0);
    plat_clock_manual(false);
    app_frame_hook = nullptr;
    EXPECT_EQ(script.next, script.ops.size()) << "the script ran to its end";
    EXPECT_TRUE(script.failures.empty()) << testing::PrintToString(script.failures);
}

TEST_F(BuildingInfoRunTest, ARightClickOnEachPlaceOfADemoTownOpensItsPage)
{
    town_script();
    app_frame_hook = run_script;
    plat_clock_manual(true);
    EXPECT_EQ(app_main(static_cast<int32_t>(script.ops.size()) + 160), 0);
    plat_clock_manual(false);
    app_frame_hook = nullptr;
    EXPECT_EQ(script.next, script.ops.size()) << "the script ran to its end";
    EXPECT_TRUE(script.failures.empty()) << testing::PrintToString(script.failures);
    const std::vector<std::pair<int32_t, int32_t>> expected = {
        {INFO_KIND_BUILDING, BUILD_HOUSE1},
        {INFO_KIND_BUILDING, BUILD_HOUSE1},
        {INFO_KIND_BUILDING, BUILD_MARKET},
        {INFO_KIND_BUILDING, BUILD_BREWERY},
        {INFO_KIND_BUILDING, 102},
        {INFO_KIND_BUILDING, BUILD_WAREHOUSE},
        {INFO_KIND_BUILDING, BUILD_WAREHOUSE},
        {INFO_KIND_BUILDING, BUILD_GRANARY},
        {INFO_KIND_BUILDING, BUILD_GRANARY},
        {INFO_KIND_BUILDING, BUILD_TEMP_RA_SMALL},
        {INFO_KIND_BUILDING, BUILD_APOTHECARY},
        {INFO_KIND_BUILDING, BUILD_PREFECTURE},
        {INFO_KIND_BUILDING, BUILD_WELL},
        {INFO_KIND_BUILDING, BUILD_SCHOOL},
        {INFO_KIND_BUILDING, 41},
        {INFO_KIND_BUILDING, BUILD_HUNTING_LODGE},
        {INFO_KIND_BUILDING, BUILD_HOUSE1},
        {INFO_KIND_TERRAIN, 1},
        {INFO_KIND_TERRAIN, 6},
        {INFO_KIND_TERRAIN, 6},
    };
    EXPECT_EQ(script.opened, expected);
    EXPECT_GT(script.portrait_share, 0.5) << "the cart's portrait shows its cart pusher";
    EXPECT_GT(script.shortcut_lit_share, 0.9)
        << "the advisor shortcut under the mouse shows its lit portrait";
    ASSERT_NE(first_of(BUILD_WAREHOUSE), nullptr);
    const StorageRecord &orders = storage_records[first_of(BUILD_WAREHOUSE)->storage_record];
    ASSERT_EQ(script.modes_before.size(), 2u);
    EXPECT_EQ(orders.mode[goods_list[0]], orders_mode_next(script.modes_before[0], ORDERS_STORAGE))
        << "the first row's good, clicked once";
    EXPECT_EQ(orders.mode[goods_list[1]],
              orders_mode_next(orders_mode_next(script.modes_before[1], ORDERS_STORAGE), ORDERS_STORAGE))
        << "the second row's good, clicked twice";
}
