// The building information window: opening on a tile, the classification of the tile, the walkers
// collected around it, the window's size and place, and the three passes of screen 9.

#include "buildinginfo/building_info.h"

#include "audio/sound.h"
#include "audio/sound_engine.h"
#include "audio/speech.h"
#include "buildinginfo/info_draw.h"
#include "buildinginfo/info_pages.h"
#include "buildinginfo/order_keys.h"
#include "cityview/city_view.h"
#include "core/calc.h"
#include "figure/military_orders.h"
#include "gfx/font.h"
#include "map/building_setup.h"
#include "map/construction_state.h"
#include "map/map_destinations.h"
#include "map/view_rotation.h"
#include "monument/pyramid.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/formation.h"
#include "records/map_grid.h"
#include "records/settings_record.h"
#include "scenario/goods_lists.h"
#include "screens/city_chrome.h"
#include "screens/message_dialog.h"
#include "shell/display_state.h"
#include "shell/mouse.h"
#include "shell/screen_dispatch.h"
#include "shell/window.h"
#include "sim/building_model.h"
#include "sim/city_warning.h"
#include "sim/farm.h"
#include "sim/house_evolution.h"
#include "sim/storage_yard.h"
#include "sim/walker_spawn.h"

#include <cstring>

// Opening the window takes the tile under the map cursor, decides what it shows and stores the
// answer in building_info, which drawing, input and the order keys then read. building_info_open
// clears that record, resolves the building id, classifies the tile as terrain or building, lets a
// nearby soldier or ship override that choice, and places the window last, because its height
// depends on the result. Drawing and input both branch on the stored kind and take button
// positions from the same helpers, so what is seen and what is clicked agree. The orders page is a
// flag laid over a building's normal page and changes both paths.
BuildingInfoContext building_info;
int32_t speech_category = -1;

// Both buttons are positioned relative to the point passed in each call, so drawing, hovering and
// clicking must be given the same point: the normal bottom row, or the orders page's own row while
// that page is open.
SpriteButton window_help_exit_buttons[2] = {
    {14, 0, 27, 27, SPRITE_MOMENTARY, 403, 0, building_info_help, button_none, 1, 0, 0, 0, 0, 0},
    {424, 3, 24, 24, SPRITE_MOMENTARY, 403, 4, building_info_exit, button_none, 1, 0, 0, 0, 0, 0},
};

namespace
{

// Set by the help and exit callbacks: the frame's buttons fired this pass.
int32_t frame_button_fired;

// Neighbour order of the figure collection: the tile, north, south, east, west, then the diagonals.
constexpr int32_t FIGURE_SEARCH_STEPS[9] = {0, -228, 228, 1, -1, -229, -227, 227, 229};

// Figure types never listed: none, and walkers that are scenery rather than people.
bool figure_type_unlisted(int32_t type)
{
    switch (type) {
    case 0:
    case 6:
    case 36:
    case 37:
    case 59:
    case 60:
    case 61:
    case 62:
    case 63:
    case 65:
    case 71:
    case 72:
    case 74:
        return true;
    default:
        return false;
    }
}

// Relies on the soldier types being numbered without gaps; a new type placed between the two ends
// would count as a soldier, and the standard itself does too.
bool figure_is_soldier(int32_t type)
{
    return type >= FIG_LEG_MISS && type <= FIG_STANDARD;
}

// A soldier passes only if its formation exists and is not tied to a distant battle, so
// building_info_open can take the formation id of a listed soldier as the legion to show. Ships
// pass only without an order target and outside action state 17.
bool figure_listed(const Figure &f)
{
    if (f.state == FIGURE_STATE_DEAD || f.action_state == 4 || figure_type_unlisted(f.type))
        return false;
    if (figure_is_soldier(f.type)) {
        const Formation *m = formation_get(f.formation);
        return m != nullptr && m->distant_battle < 0;
    }
    if (f.type == FIG_TRANSPORT || f.type == FIG_WARSHIP)
        return f.order_target < 0 && f.action_state != 17;
    return true;
}

// A player legion with soldiers at all.
bool player_legion_exists()
{
    for (int32_t id = FORMATION_FIRST_LEGION; id < FORMATION_FIRST_OTHER; id++) {
        const Formation *m = formation_get(id);
        if (m && m->in_use && m->member_count > 0)
            return true;
    }
    return false;
}

// Both ends are included: in(69, 65, 69) is true.
bool in(int32_t v, int32_t lo, int32_t hi)
{
    return v >= lo && v <= hi;
}

// Fills the building fields of the context. The worker percentage is taken first, from the part
// that was clicked, before building_id may be moved to another part; road access is worked out
// last, from the part finally chosen.
void prepare_building()
{
    BuildingInfoContext &c = building_info;
    Building *b = &building_get(c.building_id);
    c.worker_percent = calc_percentage(b->workers, building_model_get(b->type).laborers);
    // A training ground hands the window over to the building in prev_part and takes the formation
    // from there; the type tests below then see that building's type.
    if (b->type == BUILD_TRAINING_GROUND) {
        c.building_id = b->prev_part;
        b = &building_get(c.building_id);
        c.formation_id = b->formation_id;
    } else if (b->type == BUILD_FORT) {
        c.formation_id = b->formation_id;
    }
    const int32_t t = b->type;
    if (t == 30 || t == 31 || t == 32 || t == 33 || t == 73 || t == 210) {
        c.building_id = building_main_part(c.building_id);
    } else if (b->house_class == 0) {
        // The sum counts one for having a manned legion plus the sentries_wanted value: with a
        // legion and sentries_wanted at 1 it gives 2, with neither it gives 0.
        if (t == 95)
            c.recruit_destinations = (player_legion_exists() ? 1 : 0) + sentries_wanted;
        else if (in(t, 65, 69) || in(t, 156, 160))
            c.building_id = building_main_part(c.building_id);
    } else {
        // The scan has to run first, since the next call takes worst_neighbour as an argument and
        // the context was zeroed when the window opened.
        house_worst_neighbour_scan();
        house_evolve_reason_compute(c.building_id, c.worst_neighbour);
    }
    // building_id may have moved to the main part since b was fetched, and the road checks need
    // the position and size of that part.
    b = &building_get(c.building_id);
    bool road = false;
    switch (b->type) {
    case 71:
    case 191:
        road = map_road_access_fixed(b->x, b->y);
        break;
    case 72:
    case 193:
        road = map_road_access_for_building(b->x, b->y, 3);
        c.storage_fullness = storage_yard_fullness(c.building_id);
        // When every good fits in the visible rows there is nothing to scroll, so the list returns
        // to row 1; a position kept from a longer list would otherwise hide the first goods.
        if (orders_visible_rows() >= goods_list_count)
            storage_first_row(*b) = 1;
        break;
    default:
        if (in(b->type, 140, 149))
            road = map_road_access_2x2(b->x, b->y);
        else if (in(b->type, 65, 69))
            road = map_road_access_long(b->x, b->y, b->variant);
        else
            road = map_road_access_for_building(b->x, b->y, b->size);
        break;
    }
    c.road_access = road ? 1 : 0;
}

// The shown building's type, 0 when the window shows no building.
int32_t shown_type()
{
    if (building_info.kind != INFO_KIND_BUILDING)
        return 0;
    return building_get(building_info.building_id).type;
}

// Places the button row 40 pixels above the window's lower edge: a window 16 tiles high is 256
// pixels, so the row lies 216 below its top.
int32_t buttons_bottom_y()
{
    return building_info.y + 16 * building_info.height_tiles - 40;
}

void empty_page_draw()
{
    info_panel();
    info_text_centered(70, 0, building_info.x, building_info.y + 8, 16 * building_info.width_tiles,
                       FONT_GROUP_LINK);
    info_text_centered(13, 1, building_info.x, building_info.y + 16 * building_info.height_tiles - 22,
                       16 * building_info.width_tiles, FONT_GROUP_BODY);
}

void house_or_vacant_page()
{
    house_page_draw();
}

// The first matching group wins, in the order house, orders, service, production, monument, so a
// type that belongs to two groups gets the earlier page. Types outside 7 to 222 draw no page.
void building_page_draw(int32_t type)
{
    if (type < 7 || type > 222)
        return;
    if (building_type_is_house(type)) {
        house_or_vacant_page();
        return;
    }
    const int32_t orders = orders_kind_of(type);
    if (orders != ORDERS_NONE) {
        if (building_info.orders_page)
            orders_page_draw();
        else if (orders == ORDERS_MARKET)
            market_page_draw();
        else if (orders == ORDERS_GRANARY)
            granary_page_draw();
        else
            storage_page_draw();
        return;
    }
    if (service_page_exists(type)) {
        service_page_draw(type);
        return;
    }
    if (production_page_exists(type)) {
        production_page_draw(type);
        return;
    }
    switch (type) {
    case 183:
    case 207:
    case 208:
    case 210:
    case 213:
    case 222:
        monument_page_draw(type);
        return;
    default:
        return; // only the city is drawn
    }
}

void close_window()
{
    current_screen_id = 1;
    screen_redraw_request = 1;
}

// The army page re-issues the legion's layout order with the parameter its layout maps to.
void legion_layout_reissue(int32_t layout, int32_t otherwise)
{
    // The choice travels through the global button_param1, which must be set before the button
    // callback runs. Layout 3 sends 1 and layout 15 sends 2, while an unmapped layout such as 6
    // sends whatever the caller gave as otherwise.
    if (layout == 1 || layout == 2)
        button_param1 = 0;
    else if (layout == 3 || layout == 4)
        button_param1 = 1;
    else if (layout == 15)
        button_param1 = 2;
    else
        button_param1 = otherwise;
    formation_layout_button();
}

} // namespace

// Returns the terrain page number, or 0 for a tile whose building should be shown. A tile can
// carry several terrain bits and the first test that matches decides, so reordering the tests
// changes which page opens. With building_id 0 the result is not 0, because the last test turns it
// into 10.
int32_t building_info_terrain_subtype(int32_t grid_offset, int32_t building_id)
{
    const uint32_t t = terrain_grid[grid_offset];
    if (building_id == 0 && bridge_grid[grid_offset] != 0)
        return (t & TERRAIN_WATER) ? 11 : 10;
    // Here the last match wins instead: road and dunes together give 22, not 13. If none of the
    // three bits is set, the ordinary tests below decide.
    if (bitfields_grid[grid_offset] & 0x80) {
        int32_t s = 0;
        if (t & TERRAIN_ROAD)
            s = 13;
        if (t & TERRAIN_ROCK)
            s = 5;
        if (t & TERRAIN_DUNES)
            s = 22;
        if (s != 0)
            return s;
    }
    if (t & TERRAIN_TREES)
        return 1;
    if (t & TERRAIN_ROCK) {
        // The two edge markers stand on rock, so they are tested before the rock kinds, which
        // would otherwise claim their tiles.
        for (int32_t which = 0; which < 2; which++) {
            int32_t mx = 0;
            int32_t my = 0;
            if (map_edge_marker_tile(which, &mx, &my) && map_grid_offset(mx, my) == grid_offset)
                return which == 0 ? 14 : 15;
        }
        const uint32_t kind = t & TERRAIN_ROCK_KIND;
        return kind == 0x100000 ? 16 : kind == 0 ? 17 : 2;
    }
    // Floodplain under water is left out here so that it can reach its own tests further down:
    // with only the floodplain and water bits set, a tile skips 3 and 19 and ends as 20.
    if ((t & TERRAIN_WATER) && !(t & TERRAIN_BUILDING) && !(t & TERRAIN_FLOODPLAIN))
        return 3;
    if (t & TERRAIN_FROM_FILE_10)
        return 4;
    if (t & TERRAIN_PARK)
        return 12;
    if ((t & TERRAIN_ROAD) && !(t & TERRAIN_BUILDING))
        return 6;
    if (t & TERRAIN_CANAL)
        return 7;
    if (t & TERRAIN_RUBBLE)
        return 8;
    if (t & TERRAIN_REEDS)
        return 21;
    if (t & TERRAIN_DUNES)
        return 22;
    // Bit 0x4000 must be set for any match, and the two higher bits choose the variant: 0x404000
    // gives 23. With both higher bits set, or without 0x4000, no case fits and the later tests go
    // on.
    switch (t & 0xC04000u) {
    case 0x4000:
        return 9;
    case 0x404000:
        return 23;
    case 0x804000:
        return 24;
    default:
        break;
    }
    if ((t & TERRAIN_FLOODPLAIN) && !(t & TERRAIN_WATER) && !(t & TERRAIN_BUILDING))
        return 19;
    if ((t & TERRAIN_MEADOW) && !(t & TERRAIN_BUILDING))
        return 25;
    if ((t & TERRAIN_FLOODPLAIN) && !(t & TERRAIN_BUILDING))
        return 20;
    if (building_id == 0)
        return 10;
    return 0;
}

// Walks the chain of figures on the clicked tile and then on its eight neighbours, keeping the
// listed ones. The order matters: the list is cut off at BUILDING_INFO_FIGURES, and
// building_info_open acts on the first soldier or ship in it, so those on the clicked tile come
// before those beside it.
void building_info_collect_figures(int32_t grid_offset)
{
    BuildingInfoContext &c = building_info;
    std::memset(c.figure_ids, 0, sizeof c.figure_ids);
    c.figure_count = 0;
    for (int32_t step : FIGURE_SEARCH_STEPS) {
        const int32_t offset = grid_offset + step;
        // The tiles around a tile at the grid's edge lie outside it.
        if (offset < 0 || offset >= MAP_GRID_CELLS)
            continue;
        // A chain longer than the figure array is a corrupt list: stop rather than loop.
        int32_t guard = MAX_FIGURES;
        for (int32_t id = figure_grid[offset]; id > 0 && guard-- > 0;) {
            const Figure *f = figure_get(id);
            if (f == nullptr)
                break;
            if (figure_listed(*f)) {
                c.figure_ids[c.figure_count++] = id;
                figure_phrase_select(id);
                // Testing right after the append keeps the next index inside figure_ids.
                if (c.figure_count == BUILDING_INFO_FIGURES)
                    return;
            }
            id = f->next_on_tile;
        }
    }
}

// Turns the shown subject into an index for building_info_height_for_class. It needs kind,
// terrain_subtype and building_id already settled; legions, ships and types not named here fall
// into class 0.
int32_t building_info_size_class()
{
    const BuildingInfoContext &c = building_info;
    if (c.kind == INFO_KIND_TERRAIN) {
        switch (c.terrain_subtype) {
        case 8:
        case 9:
        case 12:
        case 23:
        case 24:
            return 1;
        case 7:
            return 4;
        default:
            return 0;
        }
    }
    if (c.kind != INFO_KIND_BUILDING)
        return 0;
    const int32_t t = building_get(c.building_id).type;
    if (in(t, 34, 37) || in(t, 41, 43) || t == 46 || t == 47 || t == 49 || t == 51 || t == 53 || t == 55 ||
        in(t, 57, 70) || in(t, 74, 81) || in(t, 86, 90) || in(t, 93, 95) || t == 98 || t == 99 ||
        in(t, 110, 114) || in(t, 140, 149) || in(t, 170, 172) || in(t, 177, 182) || in(t, 185, 190) ||
        t == 192 || in(t, 200, 206) || t == 209)
        return 1;
    if (t == 31 || t == 32 || t == 33 || t == 71 || t == 84 || t == 85 || t == 191)
        return 2;
    if (t == 30)
        return 3;
    if (t == 92)
        return 4;
    if (building_is_farm(c.building_id))
        return 5;
    return 0;
}

// Heights are in tiles of 16 pixels: class 5 gives 24 tiles, or 384 pixels. A class outside the
// table gets the 22 of class 0.
int32_t building_info_height_for_class(int32_t size_class)
{
    static const int32_t heights[6] = {22, 16, 18, 19, 14, 24};
    return size_class >= 0 && size_class < 6 ? heights[size_class] : 22;
}

// A click in the upper part of a 600 or 768 high screen puts the window low, so that it leaves the
// clicked tile in view; other heights keep it at the top. A collapsed side panel moves it 60
// pixels right at the three known heights.
void building_info_place(int32_t screen_height, int32_t panel_collapsed, int32_t mouse_y)
{
    BuildingInfoContext &c = building_info;
    c.width_tiles = BUILDING_INFO_WIDTH_TILES;
    c.height_tiles = building_info_height_for_class(building_info_size_class());
    c.x = 8;
    c.y = BUILDING_INFO_TOP_Y;
    if (screen_height == 600) {
        // The lower edge stays at 592 whatever the height: 22 tiles give y 240, and 240 + 352 is
        // 592. In the 768 case below the same edge is 760.
        if (mouse_y < 313)
            c.y = (37 - c.height_tiles) * 16;
        c.x = panel_collapsed ? 128 : 68;
    } else if (screen_height == 768) {
        if (mouse_y < 397)
            c.y = 760 - 16 * c.height_tiles;
        c.x = panel_collapsed ? 248 : 188;
    } else if (screen_height == 480) {
        c.x = panel_collapsed ? 68 : 8;
    }
}

void building_info_layout_refresh()
{
    // The window stays on its side of the screen: at the top, or low for a tile in the upper part.
    const bool low = building_info.y != BUILDING_INFO_TOP_Y;
    // The old mouse position is not kept, so an extreme value stands for it: 0 is under both
    // thresholds and picks the low place, while the full screen height is above them and picks the
    // top.
    building_info_place(display_state.height, side_panel_collapsed, low ? 0 : display_state.height);
}

// Returns 1 when the window has opened and 0 when the click led to no window, which covers the
// editor, a tile off the grid and a free building record.
int32_t building_info_open()
{
    if (editor_mode == 1)
        return 0;
    // While warnings are on screen the click is spent on resetting them, and the window needs
    // another click.
    if (city_warnings_shown >= 1) {
        city_warning_layout_reset();
        return 0;
    }
    const int32_t grid_offset = map_grid_offset(map_view_record.cursor_x, map_view_record.cursor_y);
    if (grid_offset < 0 || grid_offset >= MAP_GRID_CELLS)
        return 0;
    BuildingInfoContext &c = building_info;
    // Zeroing drops everything left from the previous window, such as an open orders page, a
    // selected figure or a legion id, so it must come before the first field is filled.
    std::memset(&c, 0, sizeof c);
    hovered_button_index = 0;
    hovered_button_index_2 = 0;
    sprite_button_tooltip_index = 0;
    c.sound_pending = 1;
    current_screen_id = 9;
    screen_redraw_request = 1;
    c.building_id = building_grid[grid_offset];
    c.rubble_type = rubble_type_grid[grid_offset];
    int32_t type = building_get(c.building_id).type;
    // These types are shown through the pyramid that owns them. The type is read again after the
    // switch because the progress query below compares it with BUILD_PYRAMID.
    if (type == 218 || type == 219 || type == 220) {
        c.building_id = pyramid_owner_of(c.building_id);
        type = building_get(c.building_id).type;
    }
    if (type == 215)
        c.building_id = monument_helper_owner(c.building_id);
    c.canal_water = canal_water_grid[grid_offset];
    // Screen 9 was already requested above, so a free record has to set screen 1 again before
    // leaving. Id 0 is exempt, as it stands for a tile without a building.
    if (c.building_id != 0 && building_get(c.building_id).state == BUILDING_STATE_FREE) {
        current_screen_id = 1;
        return 0;
    }
    // Must precede prepare_building, which compares goods_list_count with the visible rows for
    // storage yards.
    goods_lists_update();
    if (type == BUILD_PYRAMID)
        pyramid_get_status(c.building_id, &c.pyramid_status);
    else if (type == BUILD_SUN_TEMPLE)
        sun_temple_progress(c.building_id, &c.sun_temple_status);
    else if (type == BUILD_MAUSOLEUM)
        mausoleum_progress(c.building_id, &c.mausoleum_status);
    c.kind = INFO_KIND_TERRAIN;
    c.figure_list_shown = 0;
    c.terrain_subtype = building_info_terrain_subtype(grid_offset, c.building_id);
    if (c.terrain_subtype == 0) {
        c.kind = INFO_KIND_BUILDING;
        prepare_building();
    }
    building_info_collect_figures(grid_offset);
    // The first soldier or ship replaces the terrain or building kind, even when it stands on a
    // neighbouring tile: clicking a house with a soldier beside it opens the legion page. Other
    // walkers leave the kind alone.
    for (int32_t i = 0; i < c.figure_count; i++) {
        const Figure *f = figure_get(c.figure_ids[i]);
        if (figure_is_soldier(f->type)) {
            c.kind = INFO_KIND_LEGION;
            c.formation_id = f->formation;
            break;
        }
        if (f->type == FIG_TRANSPORT) {
            c.kind = INFO_KIND_TRANSPORT;
            c.transport_id = c.figure_ids[i];
            break;
        }
        if (f->type == FIG_WARSHIP) {
            c.kind = INFO_KIND_WARSHIP;
            c.warship_id = c.figure_ids[i];
            break;
        }
    }
    // Placed only now because the height follows the final kind: a legion beside a small building
    // gets the 22 tiles of class 0, not that building's height.
    building_info_place(display_state.height, side_panel_collapsed, mouse_state.y);
    if (c.kind == INFO_KIND_BUILDING)
        advisor_flags_compute(c.advisor_flags);
    return 1;
}

// Clearing sound_pending is what limits the ambient sample to the time before the page is first
// begun.
void building_info_page_begin(int32_t help_message)
{
    building_info.help_message = help_message;
    building_info.sound_pending = 0;
    info_panel();
}

void building_info_draw()
{
    city_view_draw();
    // Has to come before the page is drawn, because building_info_page_begin clears the flag that
    // the sample waits for.
    if (building_info.kind == INFO_KIND_BUILDING)
        building_info_ambient_sample_play();
    switch (building_info.kind) {
    case INFO_KIND_NONE:
        empty_page_draw();
        break;
    case INFO_KIND_TERRAIN:
        terrain_page_draw();
        break;
    case INFO_KIND_LEGION:
        army_page_draw();
        break;
    case INFO_KIND_TRANSPORT:
        transport_page_draw();
        break;
    case INFO_KIND_WARSHIP:
        warship_page_draw();
        break;
    case INFO_KIND_BUILDING:
        building_page_draw(building_get(building_info.building_id).type);
        break;
    default:
        break;
    }
}

void building_info_draw_foreground()
{
    sprite_buttons_redraw_all = 1;
    const BuildingInfoContext &c = building_info;
    const int32_t type = shown_type();
    if (c.kind == INFO_KIND_TERRAIN && c.figure_list_shown) {
        figure_next_phrase_draw();
    } else if (c.kind == INFO_KIND_LEGION) {
        army_page_draw_orders();
    } else if (c.kind == INFO_KIND_BUILDING && !building_type_is_house(type)) {
        if (orders_kind_of(type) != ORDERS_NONE) {
            if (c.orders_page)
                orders_page_foreground();
            else
                orders_button_draw();
        } else {
            service_page_foreground(type);
        }
    }
    // The orders page has its own button row and returns early, so the advisor shortcuts are not
    // drawn over it; input likewise ignores them while it is open.
    if (c.orders_page) {
        sprite_buttons_draw(c.x, orders_page_buttons_y(), window_help_exit_buttons, 2);
        return;
    }
    sprite_buttons_draw(c.x, buttons_bottom_y(), window_help_exit_buttons, 2);
    if (c.kind == INFO_KIND_BUILDING)
        advisor_shortcuts_draw();
}

// Releasing the right button leaves the window at once. Otherwise the help and exit buttons go
// before the page's own controls, except on the orders page, where the rows are asked first and
// can end the pass.
void building_info_handle_input()
{
    BuildingInfoContext &c = building_info;
    hovered_button_index = 0;
    if (mouse_state.right_released) {
        const Formation *m = formation_get(c.formation_id);
        if (c.kind == INFO_KIND_LEGION && m != nullptr && m->member_count > 0) {
            // A manned legion goes on to a follow-up screen instead of closing: 73 for member type
            // 13 in layout 0, otherwise 30. Passing button_param1 as the fallback leaves it
            // unchanged for an unmapped layout, and layout 6 is not re-issued at all.
            if (m->member_type == 13 && m->layout == 0) {
                current_screen_id = 73;
            } else {
                if (m->layout != 6)
                    legion_layout_reissue(m->layout, button_param1);
                current_screen_id = 30;
            }
        } else {
            current_screen_id = 1;
        }
        screen_redraw_request = 1;
        return;
    }
    int32_t frame_fired = 0;
    // Only the two button callbacks raise this flag, so it is lowered before they can run; a value
    // left from an earlier pass would block the page's input for good.
    frame_button_fired = 0;
    if (!c.orders_page) {
        if (c.kind == INFO_KIND_BUILDING)
            advisor_shortcuts_handle();
        sprite_buttons_hover_index(c.x, buttons_bottom_y(), window_help_exit_buttons, 2, 10);
        sprite_buttons_handle_mouse(c.x, buttons_bottom_y(), window_help_exit_buttons, 2);
        frame_fired = frame_button_fired;
    } else {
        if (orders_rows_input())
            return;
        sprite_buttons_hover_index(c.x, orders_page_buttons_y(), window_help_exit_buttons, 2, 10);
        sprite_buttons_handle_mouse(c.x, orders_page_buttons_y(), window_help_exit_buttons, 2);
        if (!frame_button_fired)
            orders_page_extra_input();
        return;
    }
    // A click that fired help or exit may already have changed the screen, so the page below must
    // not act on it as well.
    if (frame_fired || c.kind == INFO_KIND_NONE)
        return;
    switch (c.kind) {
    case INFO_KIND_LEGION:
        army_page_handle_input();
        break;
    case INFO_KIND_TRANSPORT:
        transport_page_handle_input();
        break;
    case INFO_KIND_WARSHIP:
        warship_page_handle_input();
        break;
    default:
        // An open figure list takes the input for terrain and building windows alike; without it,
        // only buildings have controls here.
        if (!c.figure_list_shown && c.kind == INFO_KIND_BUILDING) {
            const int32_t type = shown_type();
            if (orders_kind_of(type) != ORDERS_NONE)
                orders_normal_input();
            else
                service_page_input(type);
        } else if (c.figure_list_shown) {
            figure_list_input();
        }
        break;
    }
}

// Falls back to message 10 while the page has set no help message of its own.
void building_info_help()
{
    frame_button_fired = 1;
    message_show(building_info.help_message < 1 ? 10 : building_info.help_message, 0, 0);
    screen_redraw_request = 1;
}

// Works in two steps from the orders page: the first press only returns to the normal page, the
// second closes the window. A legion window re-issues the layout before closing and ignores the
// button while the game is paused.
void building_info_exit()
{
    frame_button_fired = 1;
    BuildingInfoContext &c = building_info;
    if (c.orders_page) {
        c.orders_page = 0;
        screen_redraw_request = 1;
        return;
    }
    if (c.kind == INFO_KIND_LEGION) {
        if (settings_record.paused)
            return;
        const Formation *m = formation_get(selected_legion);
        legion_layout_reissue(m ? m->layout : 0, 0);
    }
    close_window();
}

int32_t building_info_ambient_sample_play()
{
    const Building &b = building_get(building_info.building_id);
    int32_t row = b.type;
    // Forts share one type but sound different by subtype: 13 uses row 40, 11 row 44 and 12 row
    // 45, and any other subtype keeps the row of the fort type.
    if (b.type == BUILD_FORT)
        row = b.subtype == 13 ? 40 : b.subtype == 11 ? 44 : b.subtype == 12 ? 45 : row;
    // A type read from a save is checked before it names a row of the table.
    if (row < 0 || row >= BUILDING_SOUND_TYPES)
        return 0;
    const int32_t sample = building_ambient_sounds[row].samples[0];
    if (sample == -1 || !building_info.sound_pending || !settings_record.effects_enabled ||
        building_info.kind != INFO_KIND_BUILDING || !sound_engine_up)
        return 0;
    return sound_engine.play_sample({-1, sample, settings_record.effects_volume, 64, 1});
}

// Returns 0 when nothing valid is selected. An empty list is covered too, since selection 0 is not
// below a count of 0, and a collected id is above 0.
int32_t building_info_selected_figure()
{
    const BuildingInfoContext &c = building_info;
    if (c.selected_figure < 0 || c.selected_figure >= c.figure_count)
        return 0;
    return c.figure_ids[c.selected_figure];
}

// Tells the order keys what they act on. Screens 31 and 32 count only while their order mode is
// armed; otherwise the window must be open on screen 9, with a ship or legion as its kind.
int32_t building_info_order_target()
{
    BuildingInfoContext &c = building_info;
    // An armed ship order mode points the window's ship at the mode's ship, so the letters act on it.
    if (current_screen_id == 31 && transport_order_armed) {
        c.transport_id = transport_order_ship;
        return ORDER_TARGET_TRANSPORT;
    }
    if (current_screen_id == 32 && warship_order_armed) {
        c.warship_id = warship_order_ship;
        return ORDER_TARGET_WARSHIP;
    }
    if (current_screen_id != 9)
        return ORDER_TARGET_NONE;
    switch (c.kind) {
    case INFO_KIND_TRANSPORT:
        return ORDER_TARGET_TRANSPORT;
    case INFO_KIND_WARSHIP:
        return ORDER_TARGET_WARSHIP;
    case INFO_KIND_LEGION: {
        // Legions of FIG_LEG_HEAVY have two targets of their own, chosen by whether charge_flag is
        // set; all other legions share one.
        const Formation &l = *formation_get(c.formation_id);
        if (l.member_type != FIG_LEG_HEAVY)
            return ORDER_TARGET_ARMY;
        return l.charge_flag ? ORDER_TARGET_ARMY_CHARIOTS_ORDERED : ORDER_TARGET_ARMY_CHARIOTS;
    }
    default:
        return ORDER_TARGET_NONE;
    }
}
