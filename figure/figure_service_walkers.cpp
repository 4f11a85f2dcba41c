// Roaming service walkers (market girl, priest, teachers, health walkers, the labour seeker), the thin
// roamers of the shared roam action (patrician, missionary, water carrier), festival walkers and the
// showman.
#include "cityview/city_view.h"
#include "figure/figure_action.h"
#include "figure/figure_handlers.h"
#include "figure/figure_movement.h"
#include "figure/figure_roam.h"
#include "figure/figure_route.h"
#include "figure/figure_walker_images.h"
#include "gfx/sprite_archive.h"
#include "platform/platform.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/god_types.h"
#include "sim/gods.h"
#include "sim/market.h"

namespace
{

// Roam lengths share the unit of roam_counter. The actions below write them into roam_length on
// each call, so a different length set elsewhere does not outlast the walker's next turn.
constexpr int16_t ROAM_TICKS_SERVICE = 384;
constexpr int16_t ROAM_TICKS_PATRICIAN = 128;
constexpr int16_t ROAM_TICKS_MISSIONARY = 192;
constexpr int16_t ROAM_TICKS_WATER_CARRIER = 384;
// A market girl whose market holds nothing turns home once she has walked this long.
constexpr int16_t MARKET_GIRL_EMPTY_TICKS = 96;

// These two states belong to the roaming services. The number 8 is also the first festival state,
// so an action_state means something only together with the action function that runs the figure.
constexpr uint8_t ACTION_ROAMING = 1;
constexpr uint8_t ACTION_PRIEST_WAITING = 8;

// Festival walkers.
constexpr uint8_t FESTIVAL_SET_OUT = 8;
// The states run 8, 10, 11, then 9, 10, 11 again for each further hop, until the leg count is used
// up.
constexpr uint8_t FESTIVAL_NEXT_HOP = 9;
constexpr uint8_t FESTIVAL_WALKING = 10;
constexpr uint8_t FESTIVAL_HOP_DONE = 11;
// The walk to the middle of the square counts as the first leg, so 10 legs are that walk plus nine
// hops inside the square.
constexpr int32_t FESTIVAL_LEGS = 10;
constexpr int32_t FESTIVAL_SQUARE_SIZE = 5;

// The home matters for priests alone, whose group follows the god of their temple's type. A type
// without a case here gets group 0.
int32_t walk_group_of(int32_t type, const Building &home)
{
    switch (type) {
    case FIG_GHOST:
        return WALKER_GROUP_GHOST;
    case FIG_MARKET_GIRL:
        return WALKER_GROUP_MARKET_GIRL;
    case FIG_PRIEST:
        return walker_group_priest(building_type_temple_god(home.type));
    case FIG_TEACHER:
        return WALKER_GROUP_TEACHER;
    case FIG_LIBRARIAN:
        return WALKER_GROUP_LIBRARIAN;
    case FIG_DENTIST:
        return WALKER_GROUP_DENTIST;
    case FIG_PHYSICIAN:
        return WALKER_GROUP_PHYSICIAN;
    case FIG_APOTHECARY:
        return WALKER_GROUP_APOTHECARY;
    case FIG_EMBALMER:
        return WALKER_GROUP_EMBALMER;
    case FIG_PATRICIAN:
        return WALKER_GROUP_PATRICIAN;
    case FIG_MISSIONARY:
        return WALKER_GROUP_MISSIONARY;
    case FIG_WATER_CARRIER:
        return WALKER_GROUP_WATER_CARRIER;
    default:
        return 0;
    }
}

// Whether the home building still names the walker in the slot of its type.
bool home_holds(const Figure &f, int32_t id, const Building &home)
{
    // A building keeps its walkers' ids in separate slots, so a walker replaced by a newer one no
    // longer matches and counts as homeless.
    switch (f.type) {
    case FIG_GHOST:
        return home.second_agent == id;
    case FIG_MARKET_GIRL:
        return home.agent == id || home.boat_id == id; // the second market-girl slot
    case FIG_PRIEST:
        // A running fire_timer also cuts the priest off from its temple, although the slot still
        // names it.
        return home.agent == id && home.fire_timer == 0;
    // Patricians are not matched against a slot: any number may share one home, which only has to
    // be valid and in use.
    case FIG_PATRICIAN:
        return true;
    default:
        return home.agent == id;
    }
}

// The id is checked before it indexes g_buildings. The callers mark the figure dead when this
// returns false.
bool home_alive(const Figure &f, int32_t id)
{
    if (!building_id_valid(f.home_building))
        return false;
    const Building &home = g_buildings[f.home_building];
    return home.state == BUILDING_STATE_IN_USE && home_holds(f, id, home);
}

void advance_anim_frame(Figure &f)
{
    // The frame runs from 0 to 11 and then starts over. The festival image below multiplies it by
    // 8, so a higher value would reach past the twelve frames.
    f.anim_frame++;
    if (f.anim_frame >= 12)
        f.anim_frame = 0;
}

void set_roamer_image(Figure &f)
{
    const int32_t group = walk_group_of(f.type, building_get(f.home_building));
    f.image_id = walker_image(f, group);
}

// The type whose look a festival walker borrows from its building.
int32_t festival_look(int32_t building_type)
{
    // Training buildings and the senet house share the look of the performer they belong with. A
    // building with no case and no temple type falls through to the patrician.
    switch (building_type) {
    case BUILD_MUSICIAN:
    case BUILD_MUSICIAN_TRAIN:
        return FIG_MUSICIAN;
    case BUILD_JUGGLER:
    case BUILD_SENET_HOUSE:
    case BUILD_JUGGLING_TRAIN:
        return FIG_JUGGLER;
    case BUILD_DANCER:
    case BUILD_DANCER_TRAIN:
        return FIG_DANCER;
    case BUILD_SCHOOL:
    case BUILD_LIBRARY:
        return FIG_TEACHER;
    default:
        // The range test leans on the numeric order of the temple types: a type inserted between
        // its two ends would count as a temple too. The SMALL6 and LARGE6 temples are compared on
        // their own.
        if ((building_type >= BUILD_TEMP_OSIRIS_SMALL && building_type <= BUILD_TEMP_BAST_LARGE) ||
            building_type == BUILD_TEMP_SMALL6 || building_type == BUILD_TEMP_LARGE6)
            return FIG_PRIEST;
        return FIG_PATRICIAN;
    }
}

// The home is read only for the priest look, which festival_look gives to temple types alone, so
// the god lookup gets a temple type as long as both calls use the same building.
int32_t festival_look_group(int32_t look, const Building &home)
{
    switch (look) {
    case FIG_MUSICIAN:
        return WALKER_GROUP_MUSICIAN;
    case FIG_JUGGLER:
        return WALKER_GROUP_JUGGLER;
    case FIG_DANCER:
        return WALKER_GROUP_DANCER;
    case FIG_TEACHER:
        return WALKER_GROUP_TEACHER;
    case FIG_PRIEST:
        return walker_group_priest(building_type_temple_god(home.type));
    default:
        return WALKER_GROUP_PATRICIAN;
    }
}

// A new hop inside the 5 x 5 festival square, never the walker's own tile. The draws come from the
// C-library stand-in, not from the game generator.
void festival_choose_hop(Figure &f, int32_t square_x, int32_t square_y)
{
    // The bound keeps a run of unlucky draws from hanging the game. If all 1000 hit the walker's
    // own tile, that tile stays the destination.
    for (int32_t draws = 0; draws < 1000; draws++) {
        // A draw of 16384 gives 81920 / 32768 = 2 and one of 32767 gives 4, so draws from 0 to
        // 32767 stay within offsets 0 to 4.
        const int32_t x = square_x + plat_rand() * FESTIVAL_SQUARE_SIZE / 32768;
        const int32_t y = square_y + plat_rand() * FESTIVAL_SQUARE_SIZE / 32768;
        f.destination_x = static_cast<int16_t>(x);
        f.destination_y = static_cast<int16_t>(y);
        if (x != f.tile_x || y != f.tile_y)
            return;
    }
}

} // namespace

void figure_roaming_service_action()
{
    const int32_t id = current_figure_id;
    Figure &f = figure_array[id];
    f.terrain_usage = TERRAIN_USAGE_ROADS;
    f.cross_country = 0;
    f.roam_length = ROAM_TICKS_SERVICE;
    // A homeless priest stops here at once, while the other types are marked dead but still
    // animate, move and get an image in this call.
    if (!home_alive(f, id)) {
        f.state = FIGURE_STATE_DEAD;
        if (f.type == FIG_PRIEST)
            return;
    }
    // The labour seeker needs only the home check above; it is neither moved nor drawn here.
    if (f.type == FIG_WORKER)
        return;
    advance_anim_frame(f);
    // Raising the counter to the full roam length makes the roam look finished. Food and goods
    // must both be out: a single unit of either keeps her on her round.
    if (f.type == FIG_MARKET_GIRL && f.action_state == ACTION_ROAMING &&
        f.roam_counter >= MARKET_GIRL_EMPTY_TICKS &&
        market_max_food_stock(f.home_building) + market_max_goods_stock(f.home_building) < 1)
        f.roam_counter = f.roam_length;
    // A waiting priest spends this call on changing state and takes its first step on the next
    // one.
    if (f.type == FIG_PRIEST && f.action_state == ACTION_PRIEST_WAITING)
        f.action_state = ACTION_ROAMING;
    else
        figure_roam_action();
    set_roamer_image(f);
}

namespace
{

// Shared body of the three roamers below, which differ only in roam length. Losing the home marks
// the figure dead, but it still moves and is drawn once more in this call.
void thin_roamer_action(int16_t roam_length)
{
    const int32_t id = current_figure_id;
    Figure &f = figure_array[id];
    f.terrain_usage = TERRAIN_USAGE_ROADS;
    f.cross_country = 0;
    f.roam_length = roam_length;
    if (!home_alive(f, id))
        f.state = FIGURE_STATE_DEAD;
    advance_anim_frame(f);
    figure_roam_action();
    set_roamer_image(f);
}

} // namespace

void patrician_action()
{
    thin_roamer_action(ROAM_TICKS_PATRICIAN);
}

void missionary_action()
{
    thin_roamer_action(ROAM_TICKS_MISSIONARY);
}

void water_carrier_action()
{
    thin_roamer_action(ROAM_TICKS_WATER_CARRIER);
}

// Runs the procession as a state machine, one state per call. The home is not checked for being in
// use; it only supplies the look.
void festival_walker_action()
{
    const int32_t id = current_figure_id;
    Figure &f = figure_array[id];
    const CityRecord &city = city_current();
    // A -1 in either coordinate means that no festival square is placed.
    const bool has_square = city.festival_square_x != -1 && city.festival_square_y != -1;
    f.cross_country = 0;
    f.roam_length = ROAM_TICKS_SERVICE;
    advance_anim_frame(f);
    switch (f.action_state) {
    case FESTIVAL_SET_OUT:
        f.terrain_usage = TERRAIN_USAGE_ROADS;
        f.procession_legs = FESTIVAL_LEGS;
        // Without a square the middle would be (1, 1): the walker leaves instead.
        if (!has_square) {
            f.state = FIGURE_STATE_DEAD;
            return;
        }
        // Offset 2 is the middle of five tiles: a square starting at (40, 60) sends the walker to
        // (42, 62).
        f.destination_x = static_cast<int16_t>(city.festival_square_x + 2);
        f.destination_y = static_cast<int16_t>(city.festival_square_y + 2);
        f.action_state = FESTIVAL_WALKING;
        break;
    case FESTIVAL_NEXT_HOP:
        // Roads lead to the square, but inside it a hop may cross any terrain.
        f.terrain_usage = TERRAIN_USAGE_ANY;
        if (!has_square) {
            f.state = FIGURE_STATE_DEAD;
            return;
        }
        festival_choose_hop(f, city.festival_square_x, city.festival_square_y);
        f.action_state = FESTIVAL_WALKING;
        break;
    case FESTIVAL_WALKING:
        figure_move_by_speed(id, figure_speed_class(f.type));
        // The arrival marker replaces the heading, so the last real one is put back before the
        // image is chosen.
        if (f.direction == FIGURE_DIRECTION_ARRIVED) {
            f.direction = f.previous_direction;
            f.action_state = FESTIVAL_HOP_DONE;
        } else if (f.direction == FIGURE_DIRECTION_BLOCKED) {
            // A blocked walker gives up its route and its remaining legs, so the next call finds
            // the count at 0 and ends it.
            figure_route_free(id);
            f.direction = f.previous_direction;
            f.action_state = FESTIVAL_HOP_DONE;
            f.procession_legs = 0;
        } else if (f.direction == FIGURE_DIRECTION_NO_ROUTE) {
            f.state = FIGURE_STATE_DEAD;
        }
        break;
    case FESTIVAL_HOP_DONE:
        // A saved count below 1 ends the procession as 1 does.
        f.procession_legs = f.procession_legs > 0 ? f.procession_legs - 1 : 0;
        // The count drops before the test: 10 becomes 9 and leads to another hop, 1 becomes 0 and
        // ends the walker.
        if (f.procession_legs > 0)
            f.action_state = FESTIVAL_NEXT_HOP;
        else
            f.state = FIGURE_STATE_DEAD;
        break;
    // A walker in any other state joins at the hop stage without a fresh leg count. With a count
    // of 0 it makes one hop and then dies.
    default:
        f.action_state = FESTIVAL_NEXT_HOP;
        f.terrain_usage = TERRAIN_USAGE_ROADS;
        break;
    }
    const Building &home = building_get(f.home_building);
    const int32_t look = festival_look(home.type);
    f.resource = static_cast<uint8_t>(look);
    // Each frame holds eight directions side by side: frame 3 in view direction 2 is image 3 * 8 +
    // 2 = 26 of the group.
    f.image_id = sprite_group_first_image(festival_look_group(look, home)) + f.anim_frame * 8 +
                 figure_view_direction(f.direction, f.previous_direction);
}

// A showman does not act in the city; its first action removes it.
void showman_action()
{
    figure_array[current_figure_id].state = FIGURE_STATE_DEAD;
}
