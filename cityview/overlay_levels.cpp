// Overlay columns, tax coins, minimap levels and the problem flags with their icons.
#include "cityview/overlay_levels.h"

#include "cityview/city_view.h"
#include "cityview/overlay_draw.h"
#include "cityview/view_geometry.h"
#include "cityview/view_hotkeys.h"
#include "figure/figure_view.h"
#include "gfx/image_draw.h"
#include "gfx/sprite_archive.h"
#include "map/building_setup.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "records/settings_record.h"
#include "scenario/goods_lists.h"
#include "sim/building_lifecycle.h"
#include "sim/building_model.h"
#include "sim/city_coverage.h"
#include "sim/docks.h"
#include "sim/farm.h"
#include "sim/house_evolution.h"
#include "sim/labor.h"
#include "sim/model_files.h"

#include <algorithm>

namespace
{

// Compared with a strict greater-than for damage, fire, disease and crime: 800 is still no
// problem, 801 is one. The risk columns divide the same values by 100, so a flagged risk stands at
// 8 or higher.
constexpr int32_t RISK_PROBLEM = 800;
constexpr uint8_t CART_WAITING = 8;

bool is_house(const Building &b)
{
    return b.house_class != 0;
}

// A farm shows its column and minimap level only on the tile whose edge byte is the one its picture
// stands on for the view orientation.
bool farm_marked_tile(int32_t grid_offset)
{
    // One mark for each of the orientations 0, 2, 4 and 6. Every mark includes bit 0x40, so a tile
    // that matches is also a draw tile.
    static const uint8_t marks[4] = {0x50, 0x40, 0x42, 0x52};
    const int32_t o = map_view_record.orientation;
    // The orientation is checked as well as the offset, because half of it indexes the four marks.
    if (grid_offset <= 0 || grid_offset >= MAP_GRID_CELLS || o < 0 || o > 6)
        return false;
    return edge_grid[grid_offset] == marks[o / 2];
}

bool type_works(int32_t type)
{
    // The range test lets callers pass -1, the answer of overlay_service_building for an overlay
    // without a building, and get false.
    return type >= 0 && type < BUILDING_COUNT_TYPES && building_working_by_type[type] > 0;
}

bool any_type_works(std::initializer_list<int32_t> types)
{
    return std::any_of(types.begin(), types.end(), type_works);
}

// 10 - access / 10 kept within 0..10: an access byte above 100 gives no negative level.
int32_t lacking_level(int32_t access)
{
    // The scale is reversed: no access gives 10, 37 gives 7 and 100 gives 0. The minimap thus
    // shows what a house lacks, while overlay_column_for shows what it has.
    return std::clamp(10 - access / 10, 0, 10);
}

int32_t education_column(int32_t level)
{
    // Levels 1 to 3 are spread over the column's height, and any other level gives -1, which means
    // no column. The minimap turns the same steps round to 8, 5 and 2.
    switch (level) {
    case 1:
        return 2;
    case 2:
        return 5;
    case 3:
        return 8;
    default:
        return -1;
    }
}

// The service-access byte a house overlay reads; -1 for the overlays that read something else.
int32_t overlay_service(int32_t overlay)
{
    // The result indexes service_access, so callers must test for -1 first. Both the columns and
    // the default case of the minimap levels come through here.
    switch (overlay) {
    case 12:
        return SERVICE_JUGGLER;
    case 13:
        return SERVICE_MUSICIAN;
    case 14:
        return SERVICE_DANCER;
    case 15:
        return SERVICE_BULLFIGHTER;
    case 17:
        return SERVICE_TEACHER;
    case 18:
        return SERVICE_LIBRARIAN;
    case 20:
        return SERVICE_DENTIST;
    case 21:
        return SERVICE_PHYSICIAN;
    case 22:
        return SERVICE_APOTHECARY;
    case 23:
        return SERVICE_EMBALMER;
    case 44:
        return SERVICE_WATER_CARRIER;
    case 49:
        return SERVICE_MAGISTRATE;
    default:
        return -1;
    }
}

// The building type whose working copies make a single-service overlay's minimap level meaningful.
int32_t overlay_service_building(int32_t overlay)
{
    // Overlays 12 to 15 are absent because several building types can serve them;
    // overlay_minimap_level tests those types in cases of its own.
    switch (overlay) {
    case 17:
        return BUILD_SCHOOL;
    case 18:
        return BUILD_LIBRARY;
    case 20:
        return BUILD_DENTIST;
    case 21:
        return BUILD_PHYSICIAN;
    case 22:
        return BUILD_APOTHECARY;
    case 23:
        return BUILD_MORTUARY;
    case 44:
        return BUILD_LARGE_WELL;
    case 49:
        return BUILD_COURTHOUSE;
    default:
        return -1;
    }
}

bool is_large_temple(int32_t type)
{
    // The range test relies on the large temple types having consecutive numbers.
    return type >= BUILD_TEMP_OSIRIS_LARGE && type <= BUILD_TEMP_BAST_LARGE;
}

bool is_extractor(int32_t type)
{
    return type >= BUILD_QUARRY && type <= BUILD_CLAY_PIT;
}

bool is_problem_industry(int32_t type)
{
    switch (type) {
    case 32:
    case 47:
    case 51:
    case 53:
    case 74:
    case 177:
    case 178:
    case 194:
    case 203:
    case 204:
    case 205:
        return true;
    default:
        // The palaces (187..189) stand in the list too, but a palace or mansion never counts.
        return type >= 110 && type <= 114;
    }
}

// A cart of the building standing in front of a storage building that refused its load.
bool cart_blocked(const Building &b)
{
    // The agent number is checked against the figure table before the lookup, and 0 means the
    // building has no agent.
    if (b.agent <= 0 || b.agent >= MAX_FIGURES)
        return false;
    const Figure &f = *figure_get(b.agent);
    // The slot must hold a living figure that is a cart, since the building's agent could be a
    // figure of another type. The cart must also be in the waiting state before
    // figure_delivery_blocked is asked.
    return f.state == FIGURE_STATE_ALIVE && f.type == FIG_CART && f.action_state == CART_WAITING &&
           figure_delivery_blocked(f);
}

bool shipyard_lacks_input(const Building &b)
{
    // With state 0 nothing is under way, and the result of shipyard_choose_boat decides; the type
    // it picks is not used. Any other state counts as lacking input unless it stands for a fishing
    // boat, written as 0x1000 plus the figure type. The caller asks this only once the yard has no
    // goods.
    const int32_t ref = b.shipyard_state;
    if (ref == 0) {
        int32_t type = 0;
        return shipyard_choose_boat(&type);
    }
    return ref != 0x1000 + FIG_FISHING_BOAT;
}

int32_t labour_flags(int32_t id, const Building &b)
{
    const int32_t needed = building_model_get(b.type).laborers;
    // Types that employ nobody get no labour flags at all, not even the mothballed one.
    if (needed <= 0)
        return 0;
    const bool floodplain_farm = building_type_is_farm(b.type) && building_is_floodplain_farm(id);
    const bool mothballed = building_industry_is_mothballed(id);
    int32_t flags = 0;
    // Staffing is judged only where labour can be expected: the building isn't mothballed and
    // either rel is positive or it is a floodplain farm. With 10 needed, 0 workers set the first
    // flag and 4 the second, so the two exclude each other.
    if (!mothballed && (b.rel > 0 || floodplain_farm)) {
        if (b.workers <= 0)
            flags |= PROBLEM_NO_WORKERS;
        else if (b.workers < needed)
            flags |= PROBLEM_FEW_WORKERS;
    }
    if (mothballed)
        flags |= PROBLEM_MOTHBALLED;
    // Without a positive rel a building gets this flag in place of the staffing ones. It is
    // independent of mothballing, so both can be set at once. Floodplain farms are exempt, as rel
    // isn't required of them above either.
    if (b.rel < 1 && !floodplain_farm)
        flags |= PROBLEM_NO_LABOUR;
    return flags;
}

int32_t house_flags(int32_t id, Building &b)
{
    int32_t flags = 0;
    const bool occupied = b.house_occupants > 0;
    // Risk and outbreak exclude each other: once disease has struck, the flag further down
    // replaces this one. That flag ignores the occupants, so an empty house can still report
    // disease.
    if (occupied && b.disease_risk > RISK_PROBLEM && !b.disease_struck)
        flags |= PROBLEM_DISEASE_RISK;
    if (!occupied)
        flags |= PROBLEM_EMPTY_HOUSE;
    if (occupied && (b.tax_problem == 1 || b.tax_problem == 2))
        flags |= PROBLEM_TAXES;
    if (b.disease_struck)
        flags |= PROBLEM_DISEASE;
    if (occupied && b.crime > RISK_PROBLEM)
        flags |= PROBLEM_CRIME;
    if (occupied) {
        // This call has to stay before the read of evolve_reason, so that the reason is judged
        // after its computation and not as it was left by an earlier one.
        house_evolve_reason_compute(id, 0);
        const int32_t r = b.evolve_reason;
        if (r <= 29 || r == 70 || r == 72)
            flags |= PROBLEM_HOUSE_NEEDS;
    }
    return flags;
}

} // namespace

// The result is an offset from the group's first image. Sets are three images apart, in the order
// top, shaft segment, base, which overlay_column_draw relies on. Style 1 changes set with the
// height: up to 4 gives 0, 5 and 6 give 3, 7 and 8 give 6, and 9 or more gives 9.
int32_t overlay_column_colour_set(int32_t n, int32_t style)
{
    switch (style) {
    case 1:
        return n >= 9 ? 9 : n >= 7 ? 6 : n >= 5 ? 3 : 0;
    case 2:
        return 12;
    default:
        return 0;
    }
}

void overlay_column_draw(int32_t n, int32_t x, int32_t y, int32_t style)
{
    // The callers' scales can overshoot, so the value is limited here, before it picks the colour
    // and the height.
    n = std::clamp(n, 0, OVERLAY_COLUMN_MAX);
    const int32_t set = sprite_group_first_image(OVERLAY_COLUMN_GROUP) + overlay_column_colour_set(n, style);
    // The base is drawn for 0 as well, so a building with a value of 0 still differs from one that
    // has no column.
    image_draw(set + 2, x + 9, y - 8);
    if (n == 0)
        return;
    int32_t w = 0, h = 0;
    image_get_size(set, &w, &h);
    if (n == 1) {
        image_draw(set, x + 5, y - h + 5);
        return;
    }
    // The top piece is anchored by its height h so that its lower edge meets the highest segment.
    // For n = 4 the three segments stand at y - 5, y - 15 and y - 25, and the top ends at y - 25.
    // With n = 1 this formula gives the same place as the branch above.
    image_draw(set, x + 5, y - 10 * n - h + 15);
    for (int32_t i = 0; i < n - 1; i++)
        image_draw(set + 1, x + 17, y - 5 - 10 * i);
}

OverlayColumn overlay_column_for(int32_t overlay, int32_t building_id, int32_t grid_offset)
{
    constexpr OverlayColumn none{-1, 0};
    if (!building_id_valid(building_id))
        return none;
    const Building &b = building_get(building_id);
    if (overlay == 8 || overlay == 9) {
        // A building of several parts shows one column, on the part that has no predecessor.
        if (b.prev_part != 0)
            return none;
        if (building_type_is_farm(b.type) && !farm_marked_tile(grid_offset))
            return none;
        // Fire and damage are the columns given to any building; past this block, only houses get
        // one. A fire_risk of 850 gives a column of 8.
        return {(overlay == 8 ? b.fire_risk : b.damage) / 100, 1};
    }
    if (!is_house(b))
        return none;
    switch (overlay) {
    case 10:
        return {b.crime / 100, 1};
    case 42:
        return {b.disease_risk / 100, 1};
    case 47:
        return {b.malaria_risk / 100, 1};
    case 11:
        return {b.house_entertainment / 10, 0};
    case 16:
        return {education_column(b.house_education), 0};
    case 4:
        return {b.house_religion * 17, 0};
    case 24:
        return {b.tax_cvr / 5, 0};
    case 25:
        // Food counts the listed kinds alone here, unlike the minimap level. 250 percent gives a
        // column of 2.
        return {house_food_percent(building_id, true) / 100, 0};
    default:
        break;
    }
    const int32_t service = overlay_service(overlay);
    if (service < 0)
        return none;
    // A service_access of 70 gives 7. Style 2 gives the water overlay a single colour set of its
    // own, whatever the height.
    return {b.service_access[service] / 10, overlay == 44 ? 2 : 0};
}

void overlay_building_mark_draw(int32_t building_id, int32_t grid_offset, int32_t x, int32_t y)
{
    if (!building_id_valid(building_id))
        return;
    // The problems overlay has icons instead of columns and reads the stored flags without
    // refreshing them.
    if (overlay_id == 30) {
        const Building &b = building_get(building_id);
        if (b.prev_part == 0 && b.display_value != 0)
            problem_icons_draw(b.display_value, bitfields_grid[grid_offset] & 0x0f, x, y);
        return;
    }
    const OverlayColumn c = overlay_column_for(overlay_id, building_id, grid_offset);
    // A negative value means no column. A value of 0 goes on, and its base is drawn.
    if (c.value < 0)
        return;
    const Building &b = building_get(building_id);
    if ((overlay_id == 8 || overlay_id == 9) && is_large_temple(b.type)) {
        // The column of a large temple complex moves to the first tile of its flat block, by the
        // same offsets as in temple_complex_flat_draw. The part is the first of its building,
        // because overlay_column_for has already turned the others away. The new x and y replace
        // the cell position passed in.
        static const int32_t steps[4][2] = {{0, -2}, {4, 2}, {2, 4}, {-2, 0}};
        const int32_t k = (b.variant / 2) & 3;
        city_view_tile_to_screen(b.x + steps[k][0], b.y + steps[k][1], &x, &y);
    }
    overlay_column_draw(c.value, x, y, c.style);
    if (overlay_id == 24)
        tax_coins_draw(house_taxes_paid(building_id), x, y);
}

bool overlay_has_minimap_level(int32_t overlay)
{
    // These are the overlays for which overlay_minimap_level has a rule, either a case of its own
    // or a service with a building. The two have to be kept in step when an overlay is added.
    switch (overlay) {
    case 4:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
    case 20:
    case 21:
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
    case 30:
    case 42:
    case 44:
    case 47:
    case 48:
    case 49:
        return true;
    default:
        return false;
    }
}

// Bands are narrow near zero: -10 to -6 gives 1, -5 to -1 gives 2, 0 alone gives 3 and 1 to 4
// gives 4. They aren't the indexes of overlay_desirability_index: a value of 30 is 9 here and 5
// there.
int32_t desirability_minimap_band(int32_t d)
{
    if (d < -10)
        return 0;
    if (d < -5)
        return 1;
    if (d < 0)
        return 2;
    if (d == 0)
        return 3;
    if (d < 5)
        return 4;
    if (d < 10)
        return 5;
    if (d < 15)
        return 6;
    if (d < 20)
        return 7;
    return d <= 24 ? 8 : 9;
}

int32_t overlay_minimap_level(int32_t building_id, int32_t grid_offset)
{
    const int32_t overlay = overlay_id;
    const bool on_map = grid_offset > 0 && grid_offset < MAP_GRID_CELLS;
    // An offset off the map reads as terrain 0, so the terrain test for overlay 9 fails and
    // damage_grid isn't read with a bad offset.
    const uint32_t terrain = on_map ? terrain_grid[grid_offset] : 0;
    if (overlay == 26) {
        const int32_t d = on_map ? desirability_grid[grid_offset] : 0;
        // Desirability belongs to the tile, so this runs before the building check. Open ground at
        // 0 returns 0, whereas a building at 0 gets band 3.
        if (d == 0 && !building_id_valid(building_id))
            return 0;
        return desirability_minimap_band(d);
    }
    // Walls, canals and roads keep their damage in the grid rather than in a building record, and
    // it is read even where no building exists.
    if (overlay == 9 && (terrain & (TERRAIN_WALL | TERRAIN_CANAL | TERRAIN_ROAD)))
        return std::clamp(damage_grid[grid_offset] / 100, 0, 10);
    if (!building_id_valid(building_id))
        return 0;
    Building &b = building_get(building_id);
    const int32_t t = b.type;
    const bool house = is_house(b);
    int32_t level = 0;
    switch (overlay) {
    case 4:
        // Service levels stay 0 until some building that provides the service is working, so a
        // city without temples isn't marked all over. The scale gives 5 for a house_religion of 3
        // (51 / 10) and 10 for 6.
        if (house && (any_type_works({60, 61, 62, 63, 64, 65, 66, 67, 68, 69}) ||
                      any_type_works({140, 141, 142, 143, 144})))
            level = b.house_religion * 17 / 10;
        break;
    case 8:
        // Firehouses and ruins stay at 0, and farms answer on their marked tile alone, the same
        // tile that carries the column.
        if (t != BUILD_FIREHOUSE && t != BUILD_RUIN &&
            (!building_type_is_farm(t) || farm_marked_tile(grid_offset)))
            level = b.fire_risk / 100;
        break;
    case 9:
        if (t != BUILD_ENG_POST && (!building_type_is_farm(t) || farm_marked_tile(grid_offset)))
            level = b.damage / 100;
        break;
    case 10:
        level = house ? b.crime / 100 : 0;
        break;
    case 42:
        level = house ? b.disease_risk / 100 : 0;
        break;
    case 47:
        level = house ? b.malaria_risk / 100 : 0;
        break;
    case 11:
        if (house && any_type_works({30, 31, 32, 33, 34, 35, 36, 37}))
            level = lacking_level(b.house_entertainment);
        break;
    case 12:
        if (house && any_type_works({31, 36}))
            level = lacking_level(b.service_access[SERVICE_JUGGLER]);
        break;
    case 13:
        if (house && any_type_works({30, 34, 36}))
            level = lacking_level(b.service_access[SERVICE_MUSICIAN]);
        break;
    case 14:
        if (house && any_type_works({33, 34, 35}))
            level = lacking_level(b.service_access[SERVICE_DANCER]);
        break;
    case 15:
        if (house && any_type_works({32, 37}))
            level = lacking_level(b.service_access[SERVICE_BULLFIGHTER]);
        break;
    case 16:
        if (house && any_type_works({BUILD_SCHOOL, BUILD_LIBRARY})) {
            const int32_t e = b.house_education;
            level = e == 1 ? 8 : e == 2 ? 5 : e == 3 ? 2 : 0;
        }
        break;
    case 24:
        if (house && any_type_works({86, 87, 187, 188, 189}))
            level = house_taxes_paid(building_id) / 25;
        break;
    case 25:
        // Houses whose level needs no food are left out. The sub_type is clamped to 0..19 because
        // it indexes the house model.
        if (house && type_works(BUILD_MARKET) &&
            house_model_get(std::clamp<int32_t>(b.sub_type, 0, 19)).food_types > 0) {
            const int32_t p = house_food_percent(building_id, false);
            // Less food means a higher level: none gives 10, 1 to 99 percent gives 5, 100 to 200
            // gives 1, and more gives 0.
            level = p <= 0 ? 10 : p < 100 ? 5 : p <= 200 ? 1 : 0;
        }
        break;
    case 30:
        if (house)
            break;
        if (t == BUILD_WELL || t == BUILD_LARGE_WELL) {
            // Drawing the minimap changes the record here. problem_shown is set but not cleared by
            // this function, so the level stays 1 on later calls until the flag is reset
            // elsewhere.
            if (b.water_sup == 0)
                b.problem_shown = 1;
        } else if (building_type_is_farm(t) || is_extractor(t) || is_problem_industry(t)) {
            if (cart_blocked(b) || (is_problem_industry(t) && b.goods < 1))
                b.problem_shown = 1;
        }
        level = b.problem_shown ? 1 : 0;
        break;
    case 48: {
        const int32_t main_id = building_main_part(building_id);
        // The main part's type decides, so every part of a military building is marked.
        level = overlay_lists_type(48, main_id > 0 ? building_get(main_id).type : t) ? 1 : 0;
        break;
    }
    default: {
        const int32_t service = overlay_service(overlay);
        if (service >= 0 && house && type_works(overlay_service_building(overlay)))
            level = lacking_level(b.service_access[service]);
        break;
    }
    }
    // The minimap's level pictures exist for 0 to 10 only, and some of the scales above can go
    // past 10.
    return std::clamp(level, 0, 10);
}

int32_t house_food_percent(int32_t building_id, bool listed_only)
{
    if (!building_id_valid(building_id))
        return 0;
    const Building &b = building_get(building_id);
    // An empty house returns here, which also keeps the division at the end from dividing by zero.
    if (b.house_occupants <= 0 || house_model_get(std::clamp<int32_t>(b.sub_type, 0, 19)).food_types <= 0)
        return 0;
    int32_t food = 0;
    if (listed_only) {
        int32_t kinds[FOODS_LIST_MAX];
        const int32_t count = foods_list_present(kinds);
        // Kinds are numbered from 1 and slots from 0, hence the minus one. Kinds outside 1..8 have
        // no food slot and are passed over.
        for (int32_t i = 0; i < count; i++)
            if (kinds[i] >= 1 && kinds[i] <= 8)
                food += b.inventory[kinds[i] - 1];
    } else {
        for (int32_t slot = 0; slot < 8; slot++)
            food += b.inventory[slot];
    }
    // The result is food per 100 occupants: 150 units for 60 people give 250.
    return food * 100 / b.house_occupants;
}

int32_t tax_coin_count(int32_t taxes_paid)
{
    const int32_t t = std::min(taxes_paid, 200);
    // One coin stands for 3 units of tax, but any positive amount shows at least one coin: 1 gives
    // 1, 10 gives 3, and 200 or more gives 66. Zero or less gives none.
    return std::max(t, t > 0 ? 3 : 0) / 3;
}

void tax_coins_draw(int32_t taxes_paid, int32_t x, int32_t y)
{
    const int32_t first = sprite_group_first_image(TAX_COIN_GROUP);
    int32_t stack_y = y + 10;
    // Each picture shows up to four coins and the next goes 12 pixels higher. Six coins give the
    // fourth picture at y + 10 and the second at y - 2.
    for (int32_t k = tax_coin_count(taxes_paid); k > 0; k -= 4, stack_y -= 12)
        image_draw(first + std::min(k, 4) - 1, x + 15, stack_y);
}

int32_t building_problems_update(int32_t building_id)
{
    if (!building_id_valid(building_id))
        return 0;
    Building &b = building_get(building_id);
    int32_t flags = 0;
    // Later parts and plain wells skip every check but still get display_value set to 0 below, so
    // no old flags stay on them.
    if (b.prev_part == 0 && b.type != BUILD_WELL) {
        if (b.damage > RISK_PROBLEM)
            flags |= PROBLEM_DAMAGE;
        if (b.fire_risk > RISK_PROBLEM)
            flags |= PROBLEM_FIRE;
        if (is_house(b)) {
            flags |= house_flags(building_id, b);
        } else {
            // A blocked cart marks the building through problem_shown alone. It adds no flag, so
            // by itself it brings up no icon.
            if ((building_type_is_farm(b.type) || is_extractor(b.type)) && cart_blocked(b))
                b.problem_shown = 1;
            if (is_problem_industry(b.type)) {
                if (cart_blocked(b))
                    b.problem_shown = 1;
                // A shipyard without goods is reported only if the boat it is on or would choose
                // needs input.
                if (b.goods < 1 && (b.type != BUILD_SHIPYARD || shipyard_lacks_input(b)))
                    flags |= PROBLEM_NO_INPUT;
            }
            flags |= labour_flags(building_id, b);
        }
    }
    // The flags are replaced on every call, so a solved problem disappears at the next update.
    // problem_shown is only raised here, not lowered.
    b.display_value = flags;
    if (flags != 0)
        b.problem_shown = 1;
    return flags;
}

int32_t building_problem_flags(int32_t building_id)
{
    // Returns what the last building_problems_update stored, without computing it anew.
    return building_id_valid(building_id) ? building_get(building_id).display_value : 0;
}

void problem_icons_draw(int32_t flags, int32_t size_code, int32_t x, int32_t y)
{
    const CityViewGeometry &g = city_view_geometry;
    const int32_t first = sprite_group_first_image(PROBLEM_ICON_GROUP);
    // The start moves half a tile right and half a tile down per step of the size code, so the
    // icons follow the size of the footprint. They then stack upwards.
    int32_t icon_y = y + size_code * g.half_tile_height - 2;
    const int32_t icon_x = x + size_code * g.half_tile_width + 18;
    for (int32_t bit = 0; bit < PROBLEM_BITS; bit++) {
        if (!(flags & (1 << bit)))
            continue;
        // Bit 12 has no picture at its own index and borrows that of bit 9. The y position moves
        // only after an icon is drawn, so unset bits leave no gaps: bits 0 and 3 alone stand 14
        // pixels apart.
        image_draw(first + (bit == 12 ? 9 : bit), icon_x, icon_y);
        icon_y -= 14;
    }
}
