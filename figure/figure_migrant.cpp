// Migrants: immigrants walking from the city entry into a house, emigrants leaving a house for the entry,
// and vagrants looking for a house with room or walking off the map.
#include "figure/figure_action.h"
#include "figure/figure_combat.h"
#include "figure/figure_handlers.h"
#include "figure/figure_movement.h"
#include "figure/figure_route.h"
#include "figure/figure_ship.h"
#include "figure/figure_walker_images.h"
#include "gfx/sprite_archive.h"
#include "map/map_destinations.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "sim/city_population.h"
#include "sim/house_evolution.h"
#include "sim/house_footprint.h"
#include "sim/model_files.h"
#include "sim/population.h"

#include <algorithm>

namespace
{

// These numbers hold for immigrants and vagrants; an emigrant gives 9 and 10 other meanings, so an
// action number can be read only together with the figure's type. In all three handlers an unknown
// action falls back to ACTION_WAITING.
constexpr uint8_t ACTION_WAITING = 8;
constexpr uint8_t ACTION_WALKING = 9;
constexpr uint8_t ACTION_ENTERING = 10;
constexpr uint8_t ACTION_LEAVING_CITY = 11;
// The emigrant steps out to a road, then walks to the city entry.
constexpr uint8_t EMIGRANT_TO_ROAD = 9;
constexpr uint8_t EMIGRANT_TO_ENTRY = 10;

constexpr int32_t HOUSE_ROAD_RADIUS = 2;
constexpr int32_t EMIGRANT_ROAD_RADIUS = 5;
// The emigrant counts its wait up to this, while the immigrant counts down from a value already in
// wait_ticks. From zero, the fifth tick is the one on which it sets out.
constexpr int16_t EMIGRANT_SET_OUT_TICKS = 5;
constexpr int16_t VAGRANT_FIRST_SEARCH_TICKS = 52;
// The interval applies to a vagrant already on its way out: it keeps walking and looks again for a
// house each time the count reaches 31.
constexpr int16_t VAGRANT_SEARCH_INTERVAL = 31;
// A migrant moving into an empty plot makes it the first house level.
constexpr int32_t FIRST_HOUSE_TYPE = BUILD_HOUSE1;
// A merged house holds four times its level's people.
constexpr int32_t MERGED_HOUSE_FACTOR = 4;

struct DrawOffset {
    int8_t x;
    int8_t y;
};
// The emigrant's cart, by the view direction reversed.
constexpr DrawOffset EMIGRANT_CART_OFFSETS[8] = {{13, -7}, {18, -1},  {12, 7},   {0, 11},
                                                 {-13, 6}, {-18, -1}, {-13, -7}, {0, -12}};

// The frame runs from 0 to 11: after 11 the increment gives 12, which wraps to 0. The ferry
// picture divides it by 3, so each of its four pictures lasts three ticks.
void advance_anim_frame(Figure &f)
{
    f.anim_frame++;
    if (f.anim_frame >= 12)
        f.anim_frame = 0;
}

// The road search leaves its tile in the shared search_result_tile, so it must be copied before
// another search runs. On failure the figure's old destination stays as it was.
bool set_destination_road_near(Figure &f, const Building &b, int32_t radius)
{
    if (!map_road_access_in_radius(b.x, b.y, b.size, radius))
        return false;
    f.destination_x = static_cast<int16_t>(search_result_tile.x);
    f.destination_y = static_cast<int16_t>(search_result_tile.y);
    return true;
}

// The start is already in precise units, so the target tile is scaled by FIGURE_TILE_SUBSTEPS to
// match. The caller must then step the figure with figure_move_cross_country, since no route is
// made here.
void aim_cross_country(int32_t id, Figure &f, int32_t x, int32_t y)
{
    figure_set_cross_country_target(id, f.precise_x, f.precise_y, FIGURE_TILE_SUBSTEPS * x,
                                    FIGURE_TILE_SUBSTEPS * y, false);
}

// The family moves into the house: no more than its room, an empty plot first becomes a house, and a
// house struck by disease takes nobody. Returns the people who moved in.
int32_t move_into_house(Figure &f, int32_t house_id, bool honour_freeze)
{
    // Worked example: a merged house whose level allows 5 people holds 5 * 4 = 20. With 18 inside,
    // a family of 4 is cut to 2, pop becomes 20 and spare_room 0. The capacity is read before the
    // level can change below.
    Building &house = g_buildings[house_id];
    int32_t capacity = house_model_get(house.sub_type).max_people;
    if (house.house_merged)
        capacity *= MERGED_HOUSE_FACTOR;
    // A house holding more than its capacity gives zero room. Without the floor a negative room
    // would pass the test below and wrap in the cast to uint8_t, so -3 would become 253 people.
    const int32_t room = std::max(capacity - house.pop, 0);
    if (f.people > room)
        f.people = static_cast<uint8_t>(room);
    // Immigrants pass honour_freeze as true, so a level freeze leaves the empty plot's level
    // alone; vagrants pass false and raise it regardless. The people are added in both cases.
    if (house.pop == 0 && !(honour_freeze && house_level_freeze))
        house_change_level(house_id, FIRST_HOUSE_TYPE);
    // Returning here leaves pop and spare_room untouched, and the 0 tells the caller that nobody
    // is to be counted as housed.
    if (house.disease_struck)
        return 0;
    house.pop = static_cast<int16_t>(house.pop + f.people);
    house.spare_room = static_cast<int16_t>(capacity - house.pop);
    return f.people;
}

// Water without a bridge counts as being on a ferry. The range test must come first because the
// offset indexes both grids.
bool on_ferry_path(const Figure &f)
{
    if (f.grid_offset < 0 || f.grid_offset >= MAP_GRID_CELLS)
        return false;
    return (terrain_grid[f.grid_offset] & TERRAIN_WATER) && !bridge_grid[f.grid_offset];
}

void set_migrant_image(Figure &f, int32_t walk_group)
{
    const int32_t facing = figure_view_direction(f.direction, f.previous_direction);
    if (on_ferry_path(f)) {
        // Each animation frame holds eight pictures, one for each facing. At anim_frame 7 and
        // facing 2 the offset is (7 / 3) * 8 + 2 = 18.
        if (f.action_state != FIGURE_ACTION_DYING)
            f.image_id = sprite_group_first_image(WALKER_GROUP_FERRY_BOAT) + (f.anim_frame / 3) * 8 + facing;
        else
            f.image_id = boat_sinking_image(WALKER_GROUP_FERRY_BOAT_SINKING, f.wait_ticks);
        return;
    }
    f.image_id = walker_image(f, walk_group);
}

// The shared actions 4 and 5; true when the action was one of them.
bool dying_or_fighting(int32_t id, const Figure &f)
{
    // A true result makes the handler skip its own switch for this tick, so a dying or fighting
    // migrant neither walks nor waits. The handler still sets the picture afterwards.
    if (f.action_state == FIGURE_ACTION_DYING) {
        figure_corpse_tick(id);
        return true;
    }
    if (f.action_state == FIGURE_ACTION_FIGHTING) {
        figure_fight_action(id);
        return true;
    }
    return false;
}

// The link must hold both ways: the figure names the house and the house names the figure. If
// another migrant takes the house's mark, this test fails and the immigrant ends on its next tick.
// The id is checked before it is used as an index.
bool immigrant_house_ok(int32_t id, const Figure &f)
{
    if (!building_id_valid(f.home_building))
        return false;
    const Building &house = g_buildings[f.home_building];
    return house.state == BUILDING_STATE_IN_USE && house.immigrant == id && house.house_class != 0;
}

// The mark is cleared only while it still names this figure, so a migrant that has claimed the
// house since then keeps its claim.
void release_house(Building &house, int32_t id)
{
    if (house.immigrant == id)
        house.immigrant = 0;
}

// The vagrant announces itself to the house and walks to the road beside it; false when the house has no
// road within 2 tiles.
bool vagrant_head_for_house(int32_t id, Figure &f, int32_t house_id)
{
    // Checking the id here lets the caller pass a search result straight in, including one that
    // found no house.
    if (!building_id_valid(house_id))
        return false;
    Building &house = g_buildings[house_id];
    // The road is looked for before either link is written, so a failure leaves the house's mark
    // and the vagrant's registered house unchanged.
    if (!set_destination_road_near(f, house, HOUSE_ROAD_RADIUS))
        return false;
    house.immigrant = static_cast<int16_t>(id);
    f.immigrant_registered = static_cast<int16_t>(house_id);
    f.action_state = ACTION_WALKING;
    return true;
}

} // namespace

void figure_immigrant_action()
{
    const int32_t id = current_figure_id;
    Figure &f = figure_array[id];
    f.terrain_usage = TERRAIN_USAGE_ANY;
    f.cart_image_id = 0;
    advance_anim_frame(f);
    // This runs before the dying and fighting actions, so losing the house ends the immigrant
    // whatever it is doing. The return also skips the picture update and guarantees a valid house
    // for the code below.
    if (!immigrant_house_ok(id, f)) {
        f.state = FIGURE_STATE_DEAD;
        return;
    }
    Building &house = g_buildings[f.home_building];
    if (!dying_or_fighting(id, f)) {
        switch (f.action_state) {
        case ACTION_WAITING:
            f.draw_apart = 1;
            f.anim_frame = 0;
            // A starting value of zero or less means the immigrant sets out on its first tick.
            f.wait_ticks--;
            if (f.wait_ticks > 0)
                break;
            if (set_destination_road_near(f, house, HOUSE_ROAD_RADIUS))
                f.action_state = ACTION_WALKING;
            else
                f.state = FIGURE_STATE_DEAD;
            break;
        case ACTION_WALKING:
            f.draw_apart = 0;
            figure_move_by_speed(id, figure_speed_class(f.type));
            if (f.direction == FIGURE_DIRECTION_BLOCKED) {
                f.action_state = ACTION_WAITING;
                // One tick of waiting is enough: the next tick brings it to 0 and looks for the
                // road again. Freeing the route drops the blocked path so that the walk does not
                // resume on it.
                f.wait_ticks = 1;
                figure_route_free(id);
            } else if (f.direction == FIGURE_DIRECTION_NO_ROUTE) {
                // The house cannot be reached from the entry: it counts as cut off.
                house.immigrant = 0;
                house.entry_distance = 0;
                f.state = FIGURE_STATE_DEAD;
            } else if (f.direction == FIGURE_DIRECTION_ARRIVED) {
                // The route ended on the road beside the house; the last stretch to the house's
                // own tile is a straight walk that ignores routes.
                f.action_state = ACTION_ENTERING;
                f.destination_x = house.x;
                f.destination_y = house.y;
                aim_cross_country(id, f, house.x, house.y);
            }
            break;
        case ACTION_ENTERING:
            f.cross_country = 1;
            f.draw_apart = 1;
            if (figure_move_cross_country(id, 1)) {
                f.state = FIGURE_STATE_DEAD;
                // The figure ends whether or not anyone found room. The city's population grows by
                // the number returned, not by the size of the family that set out, so people cut
                // for lack of room are not counted.
                const int32_t moved_in = move_into_house(f, f.home_building, true);
                if (moved_in)
                    city_population_change(current_city_index, moved_in);
                release_house(house, id);
            }
            f.draw_apart = f.in_building_ticks ? 1 : 0;
            break;
        default:
            f.action_state = ACTION_WAITING;
            break;
        }
    }
    set_migrant_image(f, WALKER_GROUP_IMMIGRANT);
}

void figure_emigrant_action()
{
    const int32_t id = current_figure_id;
    Figure &f = figure_array[id];
    f.terrain_usage = TERRAIN_USAGE_ANY;
    f.cart_image_id = 0;
    advance_anim_frame(f);
    if (!dying_or_fighting(id, f)) {
        switch (f.action_state) {
        case ACTION_WAITING: {
            f.draw_apart = 1;
            f.anim_frame = 0;
            f.wait_ticks++;
            if (f.wait_ticks < EMIGRANT_SET_OUT_TICKS)
                break;
            // The search is centred on the emigrant's own tile as a one-tile area, not on a
            // building, so it needs no link to the house that was left.
            if (!map_road_access_in_radius(f.tile_x, f.tile_y, 1, EMIGRANT_ROAD_RADIUS)) {
                f.state = FIGURE_STATE_DEAD;
                break;
            }
            f.action_state = EMIGRANT_TO_ROAD;
            aim_cross_country(id, f, search_result_tile.x, search_result_tile.y);
            break;
        }
        case EMIGRANT_TO_ROAD: {
            f.cross_country = 1;
            f.draw_apart = 1;
            if (figure_move_cross_country(id, 1)) {
                const CityRecord &city = city_current();
                f.action_state = EMIGRANT_TO_ENTRY;
                f.destination_x = city.entry_x;
                f.destination_y = city.entry_y;
                // Progress is set to a full tile so that the walk by route starts from a tile
                // boundary after the straight walk.
                f.tile_progress = FIGURE_TILE_SUBSTEPS;
            }
            f.draw_apart = f.in_building_ticks ? 1 : 0;
            break;
        }
        case EMIGRANT_TO_ENTRY: {
            // The previous action set this flag, so it has to be cleared before the figure moves
            // along a route.
            f.cross_country = 0;
            f.draw_apart = 0;
            figure_move_by_speed(id, figure_speed_class(f.type));
            // The range test ends the emigrant for every direction code from arrival to no route,
            // so it relies on the order of those codes.
            if (f.direction >= FIGURE_DIRECTION_ARRIVED && f.direction <= FIGURE_DIRECTION_NO_ROUTE)
                f.state = FIGURE_STATE_DEAD;
            // Adding 4 of 8 directions turns the facing round, and the mask wraps it. Facing 6
            // gives 10 & 7 = 2, which places the cart at offset (12, 7), behind the walker.
            const int32_t reversed = (figure_view_direction(f.direction, f.previous_direction) + 4) & 7;
            f.draw_offset_x = EMIGRANT_CART_OFFSETS[reversed].x;
            f.draw_offset_y = EMIGRANT_CART_OFFSETS[reversed].y;
            break;
        }
        default:
            f.action_state = ACTION_WAITING;
            break;
        }
    }
    set_migrant_image(f, WALKER_GROUP_EMIGRANT);
}

void figure_vagrant_action()
{
    const int32_t id = current_figure_id;
    Figure &f = figure_array[id];
    f.terrain_usage = TERRAIN_USAGE_PREFER_ROADS;
    f.cart_image_id = 0;
    advance_anim_frame(f);
    // This reference is taken before the switch, so a house chosen during this tick is first seen
    // through it on the next one. house_ok records whether the id was valid, and is tested before
    // the house is changed.
    Building &house = building_get(f.immigrant_registered);
    const bool house_ok = building_id_valid(f.immigrant_registered);
    if (!dying_or_fighting(id, f)) {
        switch (f.action_state) {
        case ACTION_WAITING:
            f.anim_frame = 0;
            f.wait_ticks++;
            if (f.wait_ticks < VAGRANT_FIRST_SEARCH_TICKS)
                break;
            if (const int32_t found = house_find_nearest_with_room(f.tile_x, f.tile_y);
                building_id_valid(found)) {
                // A house was found but has no road close enough, so the vagrant ends here instead
                // of trying the city exit.
                if (!vagrant_head_for_house(id, f, found))
                    f.state = FIGURE_STATE_DEAD;
            } else {
                const CityRecord &city = city_current();
                f.action_state = ACTION_LEAVING_CITY;
                f.destination_x = city.exit_x;
                f.destination_y = city.exit_y;
                // The same counter now times the repeated searches on the way out, so it has to
                // start again from zero.
                f.wait_ticks = 0;
            }
            break;
        case ACTION_WALKING:
            f.draw_apart = 0;
            figure_move_by_speed(id, figure_speed_class(f.type));
            if (f.direction == FIGURE_DIRECTION_ARRIVED) {
                f.action_state = ACTION_ENTERING;
                aim_cross_country(id, f, house.x, house.y);
            } else if (f.direction == FIGURE_DIRECTION_BLOCKED || f.direction == FIGURE_DIRECTION_NO_ROUTE) {
                // Unlike an immigrant, a vagrant does not try another path. Its mark is taken off
                // the house so that the house does not go on expecting it.
                f.state = FIGURE_STATE_DEAD;
                if (house_ok)
                    release_house(house, id);
            }
            break;
        case ACTION_ENTERING:
            f.cross_country = 1;
            f.draw_apart = 1;
            if (figure_move_cross_country(id, 1)) {
                f.state = FIGURE_STATE_DEAD;
                // Only a house that is still a house and free of disease takes the family and drops its
                // incoming-migrant mark; any other building keeps its field as it is.
                if (house_ok && building_type_is_house(house.type) && !house.disease_struck) {
                    const int32_t moved_in = move_into_house(f, f.immigrant_registered, false);
                    // The people are reported through city_homeless_housed, while immigrants go
                    // through city_population_change.
                    city_homeless_housed(current_city_index, moved_in);
                    release_house(house, id);
                }
            }
            break;
        case ACTION_LEAVING_CITY:
            figure_move_by_speed(id, figure_speed_class(f.type));
            if (f.direction == FIGURE_DIRECTION_ARRIVED || f.direction == FIGURE_DIRECTION_NO_ROUTE)
                f.state = FIGURE_STATE_DEAD;
            else if (f.direction == FIGURE_DIRECTION_BLOCKED)
                figure_route_free(id);
            f.wait_ticks++;
            // The test for being alive matters because the move above may have ended the vagrant
            // in this same tick; without it a dead figure could claim a house.
            if (f.wait_ticks >= VAGRANT_SEARCH_INTERVAL && f.state == FIGURE_STATE_ALIVE) {
                f.wait_ticks = 0;
                // On success the old route still leads to the city exit, so it is freed to let the
                // next move head for the house. On failure the walk out goes on undisturbed.
                if (vagrant_head_for_house(id, f, house_find_nearest_with_room(f.tile_x, f.tile_y)))
                    figure_route_free(id);
            }
            break;
        default:
            f.action_state = ACTION_WAITING;
            break;
        }
    }
    set_migrant_image(f, WALKER_GROUP_VAGRANT);
}
