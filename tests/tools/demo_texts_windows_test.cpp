// The windows of a town on the first campaign missions with the demo text file: the information window of
// every building the missions offer, staffed and not, with its orders and the dialogs its buttons open, and
// of every kind of ground on their maps; the empire map with each of its places chosen and the question
// that opening a route asks; the overlays' explanations over a house, its road and a workplace in each band
// of their values; the option dialogs in each of their settings; the menus with their toggles either way;
// the message list with the city's messages. A surface that shows a placeholder names it.
#include "buildinginfo/building_info.h"
#include "cityview/view_hotkeys.h"
#include "gfx/menu_bar.h"
#include "gfx/text_lookup.h"
#include "gfx/ui_buttons.h"
#include "map/build_menu.h"
#include "records/empire.h"
#include "scenario/trade_routes.h"
#include "screens/advisor_kingdom.h"
#include "screens/advisor_religion.h"
#include "screens/city_chrome.h"
#include "screens/city_message_list.h"
#include "screens/empire_map.h"
#include "screens/menu_bars.h"
#include "screens/tooltip.h"
#include "sim/city_message.h"
#include "sim/game_clock.h"
#include "tests/tools/demo_texts_town.h"

#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace
{

// Every building type the mission offers over its course: the build menu's items with each tutorial
// stage of the mission behind it, and the items of the lists its groups open.
std::set<int32_t> offered_types()
{
    const std::vector<uint8_t> kept(std::begin(tutorial_flags), std::end(tutorial_flags));
    std::fill(std::begin(tutorial_flags), std::end(tutorial_flags), uint8_t{1});
    build_menu_update_availability();
    std::set<int32_t> types;
    std::set<int32_t> seen;
    std::function<void(int32_t)> walk = [&](int32_t category) {
        if (!seen.insert(category).second)
            return;
        for (int32_t index = 0; index < BUILD_MENU_ITEMS && build_menu_items[category][index] > 0; index++) {
            if (!build_menu_item_offered(category, index))
                continue;
            const int32_t item = build_menu_items[category][index];
            const int32_t sub = build_menu_sub_category(item);
            if (sub > 0)
                walk(sub);
            else
                types.insert(item);
        }
    };
    for (const int32_t category : build_menu_button_categories)
        walk(category);
    std::copy(kept.begin(), kept.end(), tutorial_flags);
    build_menu_update_availability();
    return types;
}

// The information window opened on the tile, as a right click there opens it, and drawn.
void info_window_draw(int32_t x, int32_t y)
{
    current_screen_id = 1;
    map_view_record.cursor_x = x;
    map_view_record.cursor_y = y;
    building_info_open();
    screen_now_draw();
}

// The information window of each building type the mission offers: fully staffed, half staffed and
// without workers, cut off from the roads; a market, granary or storage yard with its orders too, and a
// house of every level.
std::vector<Surface> information_windows(const std::string &city)
{
    std::vector<Surface> s;
    std::set<int32_t> types = offered_types();
    for (int32_t level = BUILD_HOUSE1; level < BUILD_HOUSE1 + 20; level++)
        types.insert(level);
    for (const int32_t type : types) {
        // A road, a ditch and the clearing of land leave no building: their tiles have ground pages.
        if (type == 5 || type == 8 || type == BUILD_DIG)
            continue;
        const int32_t id = type == BUILD_WAREHOUSE ? 0 : town_place(type, TERRAIN_FLOODPLAIN);
        const int32_t yard = type == BUILD_WAREHOUSE ? town_place(type) : id;
        if (!yard) {
            ADD_FAILURE() << city << " has no room for a building of type " << type;
            continue;
        }
        const Building &b = g_buildings[yard];
        const int32_t x = b.x;
        const int32_t y = b.y;
        const int32_t size = b.size;
        const int16_t full = b.employees;
        const std::string name = city + " information window of type " + std::to_string(type);
        for (const int32_t share : {100, 50, 0})
            s.push_back({name + " staffed " + std::to_string(share) + "%", [yard, x, y, full, share] {
                             g_buildings[yard].employees = static_cast<int16_t>(full * share / 100);
                             g_buildings[yard].pop = static_cast<int16_t>(share / 2);
                             info_window_draw(x, y);
                         }});
        s.push_back({name + " cut off from the roads", [x, y, size] {
                         std::vector<uint32_t> kept;
                         for (int32_t dx = 0; dx < size; dx++) {
                             uint32_t &t = terrain_grid[map_grid_offset(x + dx, y + size)];
                             kept.push_back(t);
                             t &= ~TERRAIN_ROAD;
                         }
                         info_window_draw(x, y);
                         for (int32_t dx = 0; dx < size; dx++)
                             terrain_grid[map_grid_offset(x + dx, y + size)] = kept[dx];
                     }});
        if (type == BUILD_MARKET || type == BUILD_GRANARY || type == BUILD_WAREHOUSE)
            s.push_back({name + " orders", [x, y] {
                             info_window_draw(x, y);
                             building_info.orders_page = 1;
                             screen_now_draw();
                         }});
        if (type == BUILD_FESTIVAL)
            s.push_back({name + " festival window", [x, y] {
                             info_window_draw(x, y);
                             button_param1 = 1;
                             button_param2 = 1;
                             festival_dialog_open();
                             screen_now_draw();
                         }});
        // A lived-in house with each reason the city gives why it does not grow: a need of its own level
        // unmet, the same of the level above (30 on; the third grade of schooling is never asked of it),
        // the desirability, the top level, no room, the luxuries.
        if (type == BUILD_HOUSE1 + 1) {
            std::vector<int32_t> reasons;
            for (int32_t r = 0; r < 30; r++)
                if (r < 12 || (r >= 14 && r != 28)) {
                    reasons.push_back(r);
                    if (r != 17)
                        reasons.push_back(r + 30);
                }
            for (const int32_t r : {60, 61, 62, 64, 68, 70, 72, 74})
                reasons.push_back(r);
            for (const int32_t r : reasons)
                s.push_back({name + " evolve reason " + std::to_string(r), [yard, x, y, r] {
                                 g_buildings[yard].house_occupants = 20;
                                 info_window_draw(x, y);
                                 // The opening finds the reason from the house as it stands.
                                 g_buildings[yard].evolve_reason = static_cast<uint8_t>(r);
                                 screen_now_draw();
                             }});
        }
        if (type >= BUILD_GOV_MANSION1 && type <= BUILD_GOV_MANSION3)
            s.push_back({name + " salary dialog", [x, y] {
                             info_window_draw(x, y);
                             button_param1 = 1;
                             salary_dialog_open();
                             screen_now_draw();
                         }});
    }
    return s;
}

// The information window of each kind of ground on the map, on the first tile of it found.
std::vector<Surface> ground_windows(const std::string &city)
{
    std::vector<Surface> s;
    std::set<int32_t> seen;
    for (int32_t y = 0; y < scenario_record.map_height; y++)
        for (int32_t x = 0; x < scenario_record.map_width; x++) {
            const int32_t offset = map_grid_offset(x, y);
            const int32_t subtype = building_info_terrain_subtype(offset, building_grid[offset]);
            if (subtype > 0 && seen.insert(subtype).second)
                s.push_back({city + " information window of ground " + std::to_string(subtype),
                             [x, y] { info_window_draw(x, y); }});
        }
    return s;
}

// The empire map with nothing chosen and with each of its places chosen, and the question that opening a
// route to a partner asks.
std::vector<Surface> empire_windows(const std::string &city)
{
    constexpr uint8_t EMPIRE_SCREEN = 20;
    std::vector<Surface> s;
    for (int32_t object = 0; object <= MAX_EMPIRE_OBJECTS; object++) {
        if (object > 0 && !empire_objects[object - 1].in_use)
            continue;
        s.push_back({city + " empire map with place " + std::to_string(object) + " chosen", [object] {
                         empire_selected_object = object;
                         empire_selected_trade_city = object > 0 ? trade_city_find_by_object(object - 1) : 0;
                         empire_hovered_marker = -1;
                         current_screen_id = EMPIRE_SCREEN;
                         screen_now_draw();
                     }});
        s.push_back({city + " opening a route to place " + std::to_string(object), [object] {
                         empire_selected_object = object;
                         empire_selected_trade_city = object > 0 ? trade_city_find_by_object(object - 1) : 0;
                         empire_hovered_marker = -1;
                         current_screen_id = EMPIRE_SCREEN;
                         screen_now_draw();
                         trade_route_open_request();
                         if (current_screen_id != EMPIRE_SCREEN)
                             screen_now_draw();
                     }});
    }
    return s;
}

// The message list holding a city message of every month of the year, and the drop-down menus with their
// toggles in each state.
std::vector<Surface> list_and_menu_windows(const std::string &city)
{
    std::vector<Surface> s;
    s.push_back({city + " message list", [] {
                     city_message_clear_all();
                     // The first city messages of the message file, one in each month.
                     for (int32_t id = 1, month = 0; id < MESSAGE_TEMPLATE_COUNT && month < 12; id++)
                         if (message_template_get(id)->kind == 2) {
                             game_month = month++;
                             city_message_post(id, 0, 0, nullptr);
                         }
                     current_screen_id = SCREEN_MESSAGE_LIST;
                     screen_now_draw();
                     city_message_clear_all();
                     // A message posted while messages only flash lights the side panel's message button,
                     // which blinks on at every later draw.
                     for (SpriteButton &b : build_category_buttons)
                         b.flash_state = 0;
                 }});
    for (int32_t menu = 1; menu <= MENU_BAR_ENTRY_COUNT; menu++)
        for (int32_t state = 0; state < 3; state++)
            s.push_back({city + " menu " + std::to_string(menu) + " with toggles " + std::to_string(state),
                         [menu, state] {
                             settings_record.tooltip_level = state;
                             settings_record.warnings_enabled = static_cast<uint8_t>(state % 2);
                             settings_record.message_flash_always = state % 2;
                             settings_record.city_name_style = static_cast<uint8_t>(state % 2);
                             menu_bar_texts_sync();
                             menu_open = menu;
                             menu_open_entry = &menu_bar_game[menu - 1];
                             menu_hovered_item = 0;
                             menu_return_screen = 1;
                             current_screen_id = SCREEN_MENU_DROPDOWN;
                             screen_now_draw();
                             menu_open = 0;
                             menu_open_entry = nullptr;
                         }});
    return s;
}

// The option dialogs in each of their settings.
std::vector<Surface> option_windows(const std::string &city)
{
    constexpr uint8_t DISPLAY = 10, SOUND = 11, SPEED = 12, KEEP_DISPLAY = 62, DIFFICULTY = 69;
    std::vector<Surface> s;
    for (int32_t on = 0; on < 2; on++) {
        const std::string state = on ? " on" : " off";
        s.push_back({city + " display options, full screen" + state, [on] {
                         settings_record.full_screen = on;
                         current_screen_id = DISPLAY;
                         screen_now_draw();
                     }});
        s.push_back({city + " sound options, all" + state, [on] {
                         const uint8_t v = static_cast<uint8_t>(on);
                         settings_record.music_enabled = settings_record.speech_enabled = v;
                         settings_record.effects_enabled = settings_record.ambient_enabled = v;
                         current_screen_id = SOUND;
                         screen_now_draw();
                     }});
    }
    s.push_back({city + " speed options", [] {
                     current_screen_id = SPEED;
                     screen_now_draw();
                 }});
    s.push_back({city + " keep the display size", [] {
                     current_screen_id = KEEP_DISPLAY;
                     screen_now_draw();
                 }});
    for (int32_t level = 0; level < 5; level++)
        s.push_back({city + " difficulty " + std::to_string(level), [level] {
                         settings_record.difficulty = level;
                         current_screen_id = DIFFICULTY;
                         screen_now_draw();
                     }});
    return s;
}

// The overlays' explanations over each building of the town and the ground before it, in each band of
// the values they explain: step k of eight sets every value an explanation reads to its k-th band.
std::vector<Surface> overlay_tooltips(const std::string &city)
{
    const int32_t overlays[] = {4,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 20,
                                21, 22, 23, 24, 25, 26, 30, 42, 44, 47, 48, 49};
    // A house, the road before it and a workplace.
    std::vector<int32_t> tiles;
    bool house = false, workplace = false;
    for (int32_t id = 1; id <= highest_building_id; id++) {
        const Building &b = g_buildings[id];
        const bool is_house = b.type >= BUILD_HOUSE1 && b.type < BUILD_HOUSE1 + 20;
        if (b.state != BUILDING_STATE_IN_USE || (is_house ? house : workplace))
            continue;
        (is_house ? house : workplace) = true;
        tiles.push_back(map_grid_offset(b.x, b.y));
        if (is_house)
            tiles.push_back(map_grid_offset(b.x, b.y + b.size));
    }
    std::vector<Surface> s;
    for (const int32_t overlay : overlays)
        for (const int32_t tile : tiles)
            for (int32_t k = 0; k < 8; k++)
                s.push_back({city + " overlay " + std::to_string(overlay) + " over tile " +
                                 std::to_string(tile) + " band " + std::to_string(k),
                             [overlay, tile, k] {
                                 const int32_t id = building_grid[tile];
                                 Building kept{};
                                 if (id > 0) {
                                     kept = g_buildings[id];
                                     Building &b = g_buildings[id];
                                     b.fire_risk = b.damage = static_cast<int16_t>(k * 130);
                                     b.houses_in_reach = static_cast<int16_t>(k * 45);
                                     if (b.type >= BUILD_HOUSE1 && b.type < BUILD_HOUSE1 + 20) {
                                         const int32_t access[] = {0, 10, 50, 90};
                                         for (uint8_t &a : b.service_access)
                                             a = static_cast<uint8_t>(access[k % 4]);
                                         b.crime = k * 90;
                                         b.house_entertainment = static_cast<int8_t>(k * 14);
                                         b.house_education = static_cast<int8_t>(k % 3);
                                         b.house_religion = static_cast<int8_t>(k);
                                         b.disease_risk = b.malaria_risk = k * 130;
                                         b.tax_cvr = static_cast<uint8_t>(k % 2);
                                     }
                                 }
                                 const int8_t desirability = desirability_grid[tile];
                                 desirability_grid[tile] = static_cast<int8_t>(k * 12 - 20);
                                 current_screen_id = SCREEN_ID_CITY;
                                 settings_record.tooltip_level = 1;
                                 overlay_id = overlay;
                                 map_view_record.cursor_grid_offset = tile;
                                 tooltip_anchor.x = tooltip_anchor.y = 300;
                                 if (tooltip_city_decide()) {
                                     tooltip_draw();
                                     tooltip_end();
                                 }
                                 overlay_id = 0;
                                 desirability_grid[tile] = desirability;
                                 if (id > 0)
                                     g_buildings[id] = kept;
                             }});
    return s;
}

class DemoTextsWindows : public DemoTextsShown
{
  protected:
    void SetUp() override
    {
        DemoTextsShown::SetUp();
        own_scratch_ = scratch_buffer == nullptr;
        ASSERT_TRUE(!own_scratch_ || scratch_buffer_allocate(0, 0));
        kept_settings_ = settings_record;
        kept_scenario_ = scenario_record;
    }
    void TearDown() override
    {
        building_info = {};
        scenario_event_list_reset();
        city_message_clear_all();
        settings_record = kept_settings_;
        scenario_record = kept_scenario_;
        message_box_set_answer_hook(nullptr);
        no_city();
        if (own_scratch_)
            scratch_buffer_free();
        DemoTextsShown::TearDown();
    }
    bool own_scratch_ = false;
    SettingsRecord kept_settings_{};
    ScenarioRecord kept_scenario_{};
};

} // namespace

// Right-clicked, the buildings the first missions offer show their pages: the mortuary at work with no
// linen showed "82.4".
TEST_F(DemoTextsWindows, EveryInformationWindowOfTheFirstMissionsShowsNoPlaceholder)
{
    for (const FirstMission &m : first_missions) {
        if (m.mission < 0)
            continue;
        SCOPED_TRACE(m.name);
        ASSERT_TRUE(mission_begin(m));
        town_build();
        check(from_now(ground_windows(m.name)));
        check(from_now(information_windows(m.name)));
    }
}

// The empire map, the message list, the menus, the option dialogs and the overlays' explanations, on the
// town of each first mission.
TEST_F(DemoTextsWindows, TheEmpireMapListsMenusOptionsAndOverlaysOfTheFirstMissionsShowNoPlaceholder)
{
    for (const FirstMission &m : first_missions) {
        if (m.mission < 0)
            continue;
        SCOPED_TRACE(m.name);
        ASSERT_TRUE(mission_begin(m));
        town_build();
        check(from_now(empire_windows(m.name)));
        check(from_now(list_and_menu_windows(m.name)));
        check(from_now(option_windows(m.name)));
        check(from_now(overlay_tooltips(m.name)));
    }
}
