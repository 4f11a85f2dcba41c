// Hunters, their spears, woodcutters and reed cutters: the prey search, the hunt (stalk, throw, collect,
// butcher, carry home), and the walk to a grown tree or reed bed, the cutting and the walk home.
#include "figure/figure_gatherers.h"

#include "audio/sound.h"
#include "cityview/city_view.h"
#include "figure/figure_action.h"
#include "figure/figure_combat.h"
#include "figure/figure_ferry.h"
#include "figure/figure_handlers.h"
#include "figure/figure_movement.h"
#include "figure/figure_queries.h"
#include "figure/figure_route.h"
#include "figure/figure_store.h"
#include "figure/figure_walker_images.h"
#include "gfx/sprite_archive.h"
#include "map/map_directions.h"
#include "map/route_search.h"
#include "map/vegetation.h"
#include "records/building.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"

#include <algorithm>
#include <cstdlib>

namespace
{

// The search stops collecting after 30 animals, in id order, so those with higher ids are not
// considered in that search.
constexpr int32_t PREY_MAX = 30;
// Route distances allowed in the prey search. A hunter setting out looks far, one walking home
// looks less far, and one already stalking accepts only animals within 6.
constexpr int32_t PREY_LIMIT_LOOKING = 1000;
constexpr int32_t PREY_LIMIT_STALKING = 6;
constexpr int32_t PREY_LIMIT_GOING_HOME = 100;
constexpr int32_t THROW_RANGE = 3; // the larger of the x and y distances below this
constexpr int16_t THROW_AT = 9;
// A spear that hits or lands normally changes the hunter's action long before this; the limit
// frees a hunter whose spear never reported back.
constexpr int16_t THROW_GIVE_UP = 300;
constexpr int16_t RETRY_WAIT = 20;
// Compared with tile_progress, which a spear uses as its age in ticks.
constexpr int16_t SPEAR_FLIGHT_MAX = 104;
constexpr int32_t SPEAR_SUBSTEPS = 3;
constexpr int32_t SPEAR_FRAMES = 5;
constexpr int16_t CUT_TICKS = 300;
constexpr int16_t LUMBERJACK_RESTART_WAIT = 10;
constexpr int16_t REED_SEARCH_WAIT = 10;
constexpr uint8_t GROWTH_FULL = 255;
constexpr int16_t FERRY_CHECK_TICKS = 100;
constexpr int32_t SOUND_ACTION_THROW = 2;
constexpr int32_t THROW_SOUND_BY_CLIMATE[3] = {13, 11, 12};
// Butchering takes a tick in the first climate, 19 in the others.
constexpr int16_t BUTCHER_TICKS_BY_CLIMATE[3] = {0, 18, 18};
constexpr int32_t REED_CUT_FRAMES = 15;

// A hunter's picture groups in one climate.
struct HunterLook {
    // The fields hold group numbers, not pictures; hunter_picture adds the frame and direction.
    // The two fight groups are chosen by what the hunter was doing before the fight.
    int32_t walk;
    int32_t throwing;
    int32_t carrying;
    int32_t butchering;
    int32_t fight;
    int32_t fight_carrying;
};
// In the first climate walking, carrying and butchering share a group, and throwing and both fights another.
constexpr HunterLook HUNTER_LOOKS[3] = {
    {WALKER_GROUP_HUNTER, WALKER_GROUP_HUNTER_THROW, WALKER_GROUP_HUNTER, WALKER_GROUP_HUNTER,
     WALKER_GROUP_HUNTER_THROW, WALKER_GROUP_HUNTER_THROW},
    {WALKER_GROUP_HUNTER, WALKER_GROUP_HUNTER_THROW, WALKER_GROUP_HUNTER_CARRY, WALKER_GROUP_HUNTER,
     WALKER_GROUP_HUNTER_THROW, WALKER_GROUP_HUNTER_CARRY},
    {WALKER_GROUP_HUNTER, WALKER_GROUP_HUNTER_THROW, WALKER_GROUP_HUNTER_CARRY, WALKER_GROUP_HUNTER,
     WALKER_GROUP_HUNTER_THROW, WALKER_GROUP_HUNTER_CARRY},
};

// Clamped because the result indexes tables of three entries: a stored climate of 7 is read as 2.
int32_t climate()
{
    return std::clamp<int32_t>(scenario_record.climate, 0, 2);
}

bool is_prey(int32_t type)
{
    return type == FIG_BIRDS || type == FIG_OSTRICH || type == FIG_ANTELOPE;
}

// Returns true on the tick the animation starts over. The hunter uses this as a clock, so with 12
// frames its repeated prey search runs once in 12 ticks.
bool advance_frame(Figure &f, int32_t frames)
{
    f.anim_frame++;
    if (f.anim_frame >= frames) {
        f.anim_frame = 0;
        return true;
    }
    return false;
}

// A diagonal step counts as one: from (10, 10) to (12, 11) the distance is 2.
int32_t chebyshev(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    return std::max(std::abs(x1 - x2), std::abs(y1 - y2));
}

int32_t facing_of(const Figure &f)
{
    return figure_view_direction(f.direction, f.previous_direction);
}

// The old route is dropped with the old destination; otherwise the next step would still follow
// the way to the former goal.
void head_for(int32_t id, Figure &f, uint8_t action, int32_t x, int32_t y)
{
    f.action_state = action;
    f.destination_x = static_cast<int16_t>(x);
    f.destination_y = static_cast<int16_t>(y);
    figure_route_free(id);
}

// The goal is the building's access tile, the same one hunter_looking compares with to tell
// whether the hunter is already home.
void head_home(int32_t id, Figure &f, uint8_t action)
{
    const Building &home = building_get(f.home_building);
    head_for(id, f, action, home.access_x, home.access_y);
}

// A moving step of a gatherer; the walk's end in f.direction.
void walk(int32_t id, Figure &f)
{
    figure_move_by_speed(id, figure_speed_class(f.type));
}

// Looks through the ferry queues only on every 101st tick, since that search covers all of them.
// If no queue holds the walker any more, it goes on with the action given in next.
void ferry_wait(int32_t id, Figure &f, uint8_t next)
{
    f.anim_frame = 0;
    f.wait_ticks++;
    if (f.wait_ticks > FERRY_CHECK_TICKS) {
        f.wait_ticks = 0;
        if (!figure_is_waiting_for_ferry(id))
            f.action_state = next;
    }
}

// The id is validated before g_buildings is indexed. hunter_carrying and the woodcutter's delivery
// index that table without a check of their own and rely on this test earlier in the same tick.
bool lodge_in_use(const Figure &f)
{
    return building_id_valid(f.home_building) && g_buildings[f.home_building].state == BUILDING_STATE_IN_USE;
}

// Aims the hunter at the prey: destination tile and prey; the prey is claimed for the lodge unless killed.
void aim_at(int32_t id, Figure &f, int32_t prey_id)
{
    Figure &prey = figure_array[prey_id];
    f.destination_x = prey.tile_x;
    f.destination_y = prey.tile_y;
    // For a hunter, destination_building holds the id of a figure, not of a building;
    // hunter_to_kill reads it back to find the animal.
    f.destination_building = static_cast<int16_t>(prey_id);
    figure_route_free(id);
    // A claim keeps hunters of other lodges off the animal, while those of the same lodge may
    // still choose it.
    if (prey.action_state != PREY_ACTION_KILLED)
        prey.hunting_lodge = f.home_building;
}

// Waits until wait_ticks has run down, then searches. Prey starts the stalk; without prey the
// hunter ends if he already stands on the lodge's access tile, and otherwise walks home, still
// searching on the way.
void hunter_looking(int32_t id, Figure &f)
{
    f.wait_ticks--;
    // A finished walk leaves a code such as blocked in direction. Restoring the last real
    // direction gives the standing hunter a valid facing.
    f.direction = f.previous_direction;
    if (f.wait_ticks >= 1)
        return;
    const int32_t prey = hunter_find_prey(id, f.tile_x, f.tile_y, PREY_LIMIT_LOOKING);
    if (!prey) {
        const Building &lodge = building_get(f.home_building);
        if (f.tile_x == lodge.access_x && f.tile_y == lodge.access_y) {
            f.draw_apart = 1;
            f.state = FIGURE_STATE_DEAD;
        }
        head_home(id, f, HUNTER_ACTION_GOING_HOME);
        return;
    }
    aim_at(id, f, prey);
    f.action_state = HUNTER_ACTION_STALKING;
}

// The animal moves while the hunter walks, so its position is looked up again once in 12 ticks and
// on arrival. Between these moments he walks towards the tile noted last.
void hunter_stalking(int32_t id, Figure &f, bool wrapped)
{
    walk(id, f);
    if (f.direction == FIGURE_DIRECTION_BLOCKED) {
        figure_route_free(id);
        f.action_state = HUNTER_ACTION_LOOKING;
        // The pause keeps a blocked hunter from searching for prey on each tick, as every search
        // runs a route search over the map.
        f.wait_ticks = RETRY_WAIT;
        return;
    }
    if (f.direction == FIGURE_DIRECTION_NO_ROUTE) {
        f.state = FIGURE_STATE_DEAD;
        return;
    }
    const bool arrived = f.direction == FIGURE_DIRECTION_ARRIVED;
    if (!wrapped && !arrived)
        return;
    const int32_t prey_id = hunter_find_prey(id, f.tile_x, f.tile_y, PREY_LIMIT_STALKING);
    if (!prey_id) {
        // Finding nothing near is no reason to stop while still under way. Only at the end of the
        // walk does the hunter give up and turn for home.
        if (arrived)
            head_home(id, f, HUNTER_ACTION_GOING_HOME);
        return;
    }
    aim_at(id, f, prey_id);
    const Figure &prey = figure_array[prey_id];
    // With the hunter at (10, 10), prey at (12, 11) is 2 away and he throws; prey at (13, 10) is 3
    // away and he keeps walking.
    if (chebyshev(f.tile_x, f.tile_y, prey.tile_x, prey.tile_y) < THROW_RANGE) {
        const int d = direction_8way_by_slope(f.tile_x, f.tile_y, prey.tile_x, prey.tile_y);
        // Only 0 to 7 are real directions. Any other result, as may come when both stand on one
        // tile, leaves the facing as it is.
        if (d >= 0 && d < 8)
            f.direction = f.previous_direction = static_cast<uint8_t>(d);
        f.action_state = HUNTER_ACTION_THROWING;
        // Must start at 0, because hunter_throwing compares the count with the moment of the throw
        // by equality and would miss it from a higher start.
        f.wait_ticks = 0;
    }
}

void hunter_throwing(int32_t id, Figure &f)
{
    // Equality makes the spear leave just once, on the tenth tick. Afterwards the hunter only
    // counts, until the spear's own handler changes his action.
    if (f.wait_ticks == THROW_AT) {
        sound_play_figure_action(id, THROW_SOUND_BY_CLIMATE[climate()], SOUND_ACTION_THROW);
        hunter_throw_spear(id);
    }
    f.wait_ticks++;
    if (f.wait_ticks > THROW_GIVE_UP)
        f.action_state = HUNTER_ACTION_LOOKING;
}

void hunter_to_kill(int32_t id, Figure &f)
{
    walk(id, f);
    if (f.direction == FIGURE_DIRECTION_ARRIVED) {
        const int32_t prey_id = f.destination_building;
        // The carcass may have gone while the hunter walked, or its id may name another figure by
        // now, so id, life, tile and action must all fit.
        const bool collected = prey_id > 0 && prey_id < MAX_FIGURES &&
                               figure_array[prey_id].state == FIGURE_STATE_ALIVE &&
                               figure_array[prey_id].grid_offset == f.grid_offset &&
                               figure_array[prey_id].action_state == PREY_ACTION_KILLED;
        if (collected) {
            // The carcass is removed as it is picked up, so a second hunter arriving on this tile
            // cannot collect it again.
            figure_array[prey_id].state = FIGURE_STATE_DEAD;
            f.action_state = HUNTER_ACTION_BUTCHERING;
            f.wait_ticks = 0;
        } else {
            f.action_state = HUNTER_ACTION_LOOKING;
            f.wait_ticks = RETRY_WAIT;
        }
    } else if (f.direction == FIGURE_DIRECTION_BLOCKED) {
        figure_route_free(id);
        f.action_state = HUNTER_ACTION_LOOKING;
        f.wait_ticks = 0;
    } else if (f.direction == FIGURE_DIRECTION_NO_ROUTE) {
        f.state = FIGURE_STATE_DEAD;
    }
}

// The yield is added only on arrival at the lodge. A hunter without a route home ends and his load
// is lost.
void hunter_carrying(int32_t id, Figure &f)
{
    walk(id, f);
    if (f.direction == FIGURE_DIRECTION_ARRIVED) {
        f.state = FIGURE_STATE_DEAD;
        Building &lodge = g_buildings[f.home_building];
        lodge.goods = static_cast<int16_t>(lodge.goods + HUNTER_YIELD);
    } else if (f.direction == FIGURE_DIRECTION_BLOCKED) {
        figure_route_free(id);
    } else if (f.direction == FIGURE_DIRECTION_NO_ROUTE) {
        f.state = FIGURE_STATE_DEAD;
    }
}

void hunter_going_home(int32_t id, Figure &f, bool wrapped)
{
    walk(id, f);
    if (wrapped) {
        // Checked before the walk's outcome, so an animal found on this tick sends the hunter
        // stalking again even if he has just reached home.
        const int32_t prey_id = hunter_find_prey(id, f.tile_x, f.tile_y, PREY_LIMIT_GOING_HOME);
        if (prey_id) {
            aim_at(id, f, prey_id);
            f.action_state = HUNTER_ACTION_STALKING;
            return;
        }
    }
    if (f.direction == FIGURE_DIRECTION_ARRIVED) {
        figure_route_free(id);
        f.state = FIGURE_STATE_DEAD;
        f.wait_ticks = 0;
    } else if (f.direction == FIGURE_DIRECTION_BLOCKED) {
        figure_route_free(id);
    } else if (f.direction == FIGURE_DIRECTION_NO_ROUTE) {
        f.state = FIGURE_STATE_DEAD;
    }
}

void hunter_picture(Figure &f)
{
    const HunterLook &look = HUNTER_LOOKS[climate()];
    const int32_t facing = facing_of(f);
    switch (f.action_state) {
    case FIGURE_ACTION_DYING:
        f.image_id = walker_image(f, look.walk);
        return;
    case HUNTER_ACTION_IN_LODGE:
        f.image_id = 0;
        return;
    case HUNTER_ACTION_BUTCHERING:
        // Twelve frames of eight directions; the last one is held, so a wait_ticks of 18 still
        // gives frame 11, picture 88 + facing.
        f.image_id =
            sprite_group_first_image(look.butchering) + std::min<int32_t>(f.wait_ticks, 11) * 8 + facing;
        return;
    case HUNTER_ACTION_THROWING: {
        // After the twelve throwing frames the hunter returns to frame 0 and stands so while the
        // spear is in flight.
        const int32_t frame = f.wait_ticks > 11 ? 0 : f.wait_ticks;
        f.image_id = sprite_group_first_image(look.throwing) + frame * 8 + facing;
        return;
    }
    case HUNTER_ACTION_CARRYING:
        f.image_id = sprite_group_first_image(look.carrying) + f.anim_frame * 8 + facing;
        return;
    case FIGURE_ACTION_FIGHTING: {
        // action_state says only that he fights; saved_action tells whether he was carrying a kill
        // when the fight began.
        const int32_t group = f.saved_action == HUNTER_ACTION_CARRYING ? look.fight_carrying : look.fight;
        f.image_id = sprite_group_first_image(group) + facing;
        return;
    }
    case FIGURE_ACTION_FERRY_QUEUE:
        f.image_id =
            sprite_group_first_image(f.saved_action == HUNTER_ACTION_CARRYING ? look.carrying : look.walk) +
            facing;
        return;
    default:
        f.image_id = sprite_group_first_image(look.walk) + f.anim_frame * 8 + facing;
        return;
    }
}

// The thrower the spear names in its home field, when it is still that hunter (an id may have been reused
// by another figure since the throw).
Figure *spear_thrower(const Figure &spear)
{
    const int32_t id = spear.home_building;
    if (id <= 0 || id >= MAX_FIGURES)
        return nullptr;
    Figure &h = figure_array[id];
    if (h.state != FIGURE_STATE_ALIVE || h.type != FIG_HUNTER || h.creation_sequence != spear.home_sequence)
        return nullptr;
    return &h;
}

// Checked on arrival, because the plant may have been cut during the walk. It must be fully grown,
// and the first figure in the tile's list must not be cutting already; the rest of the list is not
// examined.
bool cutter_may_start(const Figure &f)
{
    if (f.grid_offset < 0 || f.grid_offset >= MAP_GRID_CELLS ||
        vegetation_growth_grid[f.grid_offset] != GROWTH_FULL)
        return false;
    const int32_t first = figure_grid[f.grid_offset];
    return first <= 0 || first >= MAX_FIGURES || figure_array[first].action_state != GATHERER_ACTION_CUTTING;
}

void cut_down(Figure &f)
{
    // The growth is reset before the picture is picked, so that the new picture can follow from
    // the cut state.
    vegetation_growth_grid[f.grid_offset] = 0;
    vegetation_pick_image(f.grid_offset);
}

void cutter_picture(Figure &f, int32_t walk_group, int32_t cut_group, int32_t carry_group)
{
    const int32_t facing = facing_of(f);
    switch (f.action_state) {
    case FIGURE_ACTION_DYING:
        f.image_id = walker_image(f, walk_group);
        return;
    case GATHERER_ACTION_CUTTING:
        f.image_id = sprite_group_first_image(cut_group) + f.anim_frame * 8 + facing;
        return;
    // Standing figures use the first frame only, whatever anim_frame holds.
    case GATHERER_ACTION_LOOKING:
    case FIGURE_ACTION_FIGHTING:
    case FIGURE_ACTION_FERRY_QUEUE:
        f.image_id = sprite_group_first_image(walk_group) + facing;
        return;
    case GATHERER_ACTION_CARRYING:
        f.image_id = sprite_group_first_image(carry_group) + f.anim_frame * 8 + facing;
        return;
    default:
        f.image_id = sprite_group_first_image(walk_group) + f.anim_frame * 8 + facing;
        return;
    }
}

} // namespace

// Gathers the animals this lodge may hunt and lets a single route search pick the nearest. Returns
// 0 when there is none, none can be reached, or the nearest lies beyond the limit.
int32_t hunter_find_prey(int32_t hunter_id, int32_t x, int32_t y, int32_t limit)
{
    const Figure &hunter = *figure_get(hunter_id);
    int32_t tiles[PREY_MAX];
    int32_t ids[PREY_MAX];
    int32_t count = 0;
    for (int32_t id = 1; id < MAX_FIGURES && count < PREY_MAX; id++) {
        const Figure &p = figure_array[id];
        // Passes over dead, dying and already killed animals and those claimed by another lodge; a
        // hunting_lodge of 0 means unclaimed.
        if (p.state != FIGURE_STATE_ALIVE || !is_prey(p.type) || p.action_state == FIGURE_ACTION_DYING ||
            p.action_state == PREY_ACTION_KILLED ||
            (p.hunting_lodge != 0 && p.hunting_lodge != hunter.home_building))
            continue;
        if (p.grid_offset < 0 || p.grid_offset >= MAP_GRID_CELLS)
            continue;
        // Both arrays are filled at the same index, so the tile chosen by the route search leads
        // back to its animal.
        tiles[count] = p.grid_offset;
        ids[count] = id;
        count++;
    }
    if (count == 0)
        return 0;
    const int32_t index = route_nearest_usage3(x, y, tiles, count);
    // The search counts from 1 and uses 0 or less for nothing found, so a result of 3 means
    // ids[2].
    if (index <= 0)
        return 0;
    // The distance that counts is the one to the prey found, not the length of the hunter's last route.
    const int32_t distance = route_distance_grid[tiles[index - 1]] - 1;
    if (distance > limit)
        return 0;
    // The hunter's route is dropped only on success. A failed search therefore leaves his present
    // walk intact, which stalking and going home both need.
    figure_route_free(hunter_id);
    return ids[index - 1];
}

// The target is the hunter's own destination, which aim_at set to the prey's tile. The hunter's
// creation_sequence goes along so that the spear can later recognise its thrower.
int32_t hunter_throw_spear(int32_t hunter_id)
{
    const Figure &h = *figure_get(hunter_id);
    const int32_t spear =
        missile_launch(hunter_id, h.tile_x, h.tile_y, h.destination_x, h.destination_y, FIG_HUNTER_SPEAR);
    // The launch may yield no usable figure, so the id is checked before its record is written;
    // the caller gets the result unchanged.
    if (spear > 0 && spear < MAX_FIGURES)
        figure_array[spear].home_sequence = h.creation_sequence;
    return spear;
}

void hunter_action()
{
    const int32_t id = current_figure_id;
    Figure &f = *figure_get(id);
    f.terrain_usage = TERRAIN_USAGE_PREFER_ROADS;
    f.cross_country = 0;
    f.draw_apart = 0;
    // Tested before anything else, because the steps below read or write the lodge's record.
    if (!lodge_in_use(f)) {
        f.state = FIGURE_STATE_DEAD;
        return;
    }
    const bool wrapped = advance_frame(f, 12);
    switch (f.action_state) {
    case HUNTER_ACTION_IN_LODGE:
        f.draw_apart = 1;
        f.wait_ticks--;
        if (f.wait_ticks < 1) {
            f.action_state = HUNTER_ACTION_LOOKING;
            f.anim_frame = 0;
        }
        break;
    case HUNTER_ACTION_LOOKING:
        hunter_looking(id, f);
        break;
    case HUNTER_ACTION_STALKING:
        hunter_stalking(id, f, wrapped);
        break;
    case HUNTER_ACTION_THROWING:
        hunter_throwing(id, f);
        break;
    case HUNTER_ACTION_TO_KILL:
        hunter_to_kill(id, f);
        break;
    case HUNTER_ACTION_BUTCHERING:
        f.wait_ticks++;
        if (f.wait_ticks > BUTCHER_TICKS_BY_CLIMATE[climate()])
            head_home(id, f, HUNTER_ACTION_CARRYING);
        break;
    case HUNTER_ACTION_CARRYING:
        hunter_carrying(id, f);
        break;
    case HUNTER_ACTION_GOING_HOME:
        hunter_going_home(id, f, wrapped);
        break;
    case FIGURE_ACTION_FERRY_QUEUE:
        ferry_wait(id, f, HUNTER_ACTION_LOOKING);
        break;
    case FIGURE_ACTION_ON_FERRY:
        // Nothing moves him from here; the ferry boat sets him down and gives him back his earlier
        // action.
        f.draw_apart = 1;
        break;
    case FIGURE_ACTION_DYING:
        figure_corpse_tick(id);
        break;
    case FIGURE_ACTION_FIGHTING:
        figure_fight_action(id);
        break;
    default:
        f.action_state = HUNTER_ACTION_LOOKING;
        break;
    }
    hunter_picture(f);
}

// Each tick the spear moves and then looks for an animal on the tile it has reached. It also
// steers the hunter, who waits in the throwing action: a hit sends him to the carcass, a miss back
// to looking.
void hunter_spear_action()
{
    const int32_t id = current_figure_id;
    Figure &f = *figure_get(id);
    f.cross_country = 1;
    f.tile_progress++;
    if (f.tile_progress > SPEAR_FLIGHT_MAX) {
        f.state = FIGURE_STATE_DEAD;
        return;
    }
    advance_frame(f, SPEAR_FRAMES);
    const bool reached = figure_move_cross_country(id, SPEAR_SUBSTEPS);
    int32_t hit = figure_first_of_type_on_own_tile(id, FIG_ANTELOPE);
    if (!hit)
        hit = figure_first_of_type_on_own_tile(id, FIG_BIRDS);
    if (!hit)
        hit = figure_first_of_type_on_own_tile(id, FIG_OSTRICH);
    Figure *thrower = spear_thrower(f);
    if (hit) {
        Figure &animal = figure_array[hit];
        // An animal already killed or dying does not stop the spear; it flies on until it reaches
        // its target or its time runs out.
        if (animal.action_state != PREY_ACTION_KILLED && animal.action_state != FIGURE_ACTION_DYING) {
            animal.action_state = PREY_ACTION_KILLED;
            animal.wait_ticks = 0;
            // The hunter may have died since the throw. The animal is killed all the same, but
            // nobody is sent to fetch it.
            if (thrower) {
                thrower->destination_building = static_cast<int16_t>(hit);
                thrower->action_state = HUNTER_ACTION_TO_KILL;
                thrower->destination_x = animal.tile_x;
                thrower->destination_y = animal.tile_y;
                // Subtracting the start of the array from the pointer gives the thrower's figure
                // id.
                figure_route_free(static_cast<int32_t>(thrower - figure_array));
            }
            f.state = FIGURE_STATE_DEAD;
        }
    }
    // Reached only without a fresh hit, since a hit has already ended the spear and given the
    // hunter his new action.
    if (f.state != FIGURE_STATE_DEAD && reached) {
        if (thrower)
            thrower->action_state = HUNTER_ACTION_LOOKING;
        f.state = FIGURE_STATE_DEAD;
    }
    // There are 32 flight directions, and each view step turns them by 4. The second modulo
    // handles negatives: direction 2 in view 2 gives -6, which becomes 26.
    const int32_t facing = ((f.direction - 4 * view_orientation) % 32 + 32) % 32;
    // In the first climate the picture follows the animation frame and has no shadow; in the
    // others it follows the flight direction, with a shadow picture to match.
    if (climate() == 0) {
        f.image_id = sprite_group_first_image(WALKER_GROUP_SPEAR) + f.anim_frame;
        f.cart_image_id = 0;
    } else {
        f.image_id = sprite_group_first_image(WALKER_GROUP_SPEAR) + facing;
        f.cart_image_id = sprite_group_first_image(WALKER_GROUP_SPEAR_SHADOW) + facing;
    }
}

// Finds a tree, walks there, cuts, carries the wood home and ends on delivery. Having no tree to
// go to ends him at once, while having no route turns him into a corpse first.
void lumberjack_action()
{
    const int32_t id = current_figure_id;
    Figure &f = *figure_get(id);
    f.terrain_usage = TERRAIN_USAGE_PREFER_ROADS;
    f.draw_apart = 0;
    if (!lodge_in_use(f)) {
        f.state = FIGURE_STATE_DEAD;
        return;
    }
    advance_frame(f, 12);
    switch (f.action_state) {
    case GATHERER_ACTION_LOOKING:
        f.wait_ticks--;
        if (f.wait_ticks < 1) {
            // Besides returning whether a suitable tile was found, this call leaves that tile in
            // search_result_tile, which must be read before any other search.
            if (vegetation_update_images(f.tile_x, f.tile_y, TERRAIN_TREES)) {
                head_for(id, f, GATHERER_ACTION_WALKING, search_result_tile.x, search_result_tile.y);
            } else {
                f.state = FIGURE_STATE_DEAD;
            }
        }
        f.anim_frame = 0;
        break;
    case GATHERER_ACTION_WALKING:
        walk(id, f);
        if (f.direction == FIGURE_DIRECTION_ARRIVED) {
            // If the tree can no longer be cut he looks for another; with wait_ticks at 0 the new
            // search comes on the very next tick.
            f.action_state = cutter_may_start(f) ? GATHERER_ACTION_CUTTING : GATHERER_ACTION_LOOKING;
            f.wait_ticks = 0;
            f.direction = f.previous_direction;
        } else if (f.direction == FIGURE_DIRECTION_NO_ROUTE) {
            // Uses the dying action rather than the dead state, so the corpse is still handled and
            // drawn on later ticks.
            f.action_state = FIGURE_ACTION_DYING;
            f.wait_ticks = 0;
        } else if (f.direction == FIGURE_DIRECTION_BLOCKED) {
            figure_route_free(id);
        }
        break;
    case GATHERER_ACTION_CUTTING:
        f.wait_ticks++;
        if (f.wait_ticks > CUT_TICKS) {
            cut_down(f);
            head_home(id, f, GATHERER_ACTION_CARRYING);
        }
        break;
    case GATHERER_ACTION_CARRYING:
        walk(id, f);
        if (f.direction == FIGURE_DIRECTION_ARRIVED) {
            f.state = FIGURE_STATE_DEAD;
            f.direction = f.previous_direction;
            Building &mill = g_buildings[f.home_building];
            mill.goods = static_cast<int16_t>(mill.goods + LUMBERJACK_YIELD);
        } else if (f.direction == FIGURE_DIRECTION_NO_ROUTE) {
            f.action_state = FIGURE_ACTION_DYING;
            f.wait_ticks = 0;
        } else if (f.direction == FIGURE_DIRECTION_BLOCKED) {
            figure_route_free(id);
        }
        break;
    case FIGURE_ACTION_FERRY_QUEUE:
        ferry_wait(id, f, GATHERER_ACTION_LOOKING);
        break;
    case FIGURE_ACTION_ON_FERRY:
        f.draw_apart = 1;
        break;
    case FIGURE_ACTION_DYING:
        figure_corpse_tick(id);
        break;
    case FIGURE_ACTION_FIGHTING:
        figure_fight_action(id);
        break;
    default:
        f.action_state = GATHERER_ACTION_LOOKING;
        // The looking action counts down, so this gives a short pause before the first search.
        f.wait_ticks = LUMBERJACK_RESTART_WAIT;
        break;
    }
    cutter_picture(f, WALKER_GROUP_LUMBERJACK, WALKER_GROUP_LUMBERJACK_CUT, WALKER_GROUP_LUMBERJACK_CARRY);
}

// Works in the same steps as the woodcutter, but may have no home, counts his search wait upwards
// and ends without a corpse when there is no route.
void reed_cutter_action()
{
    const int32_t id = current_figure_id;
    Figure &f = *figure_get(id);
    f.terrain_usage = TERRAIN_USAGE_PREFER_ROADS;
    f.draw_apart = 0;
    // A home of 0 is allowed and passes; only a home that was set and is no longer in use ends the
    // cutter.
    if (f.home_building != 0 && !lodge_in_use(f)) {
        f.state = FIGURE_STATE_DEAD;
        return;
    }
    switch (f.action_state) {
    case GATHERER_ACTION_LOOKING:
        f.wait_ticks++;
        // Counting up from 0, the search comes on the 11th tick, and again 11 ticks after a reed
        // bed turned out to be unusable.
        if (f.wait_ticks > REED_SEARCH_WAIT) {
            if (vegetation_update_images(f.tile_x, f.tile_y, TERRAIN_REEDS))
                head_for(id, f, GATHERER_ACTION_WALKING, search_result_tile.x, search_result_tile.y);
            else
                f.state = FIGURE_STATE_DEAD;
        }
        f.anim_frame = 0;
        break;
    case GATHERER_ACTION_WALKING:
        walk(id, f);
        if (f.direction == FIGURE_DIRECTION_ARRIVED) {
            const bool start = cutter_may_start(f);
            f.action_state = start ? GATHERER_ACTION_CUTTING : GATHERER_ACTION_LOOKING;
            f.wait_ticks = 0;
            if (start)
                f.direction = f.previous_direction;
        } else if (f.direction == FIGURE_DIRECTION_NO_ROUTE) {
            f.state = FIGURE_STATE_DEAD;
        } else if (f.direction == FIGURE_DIRECTION_BLOCKED) {
            figure_route_free(id);
            // Blocked is a code, not a direction, so the last real direction is restored for the
            // picture.
            f.direction = f.previous_direction;
        }
        break;
    case GATHERER_ACTION_CUTTING:
        f.wait_ticks++;
        if (f.wait_ticks > CUT_TICKS) {
            cut_down(f);
            head_home(id, f, GATHERER_ACTION_CARRYING);
        }
        break;
    case GATHERER_ACTION_CARRYING:
        walk(id, f);
        if (f.direction == FIGURE_DIRECTION_ARRIVED) {
            f.state = FIGURE_STATE_DEAD;
            // Needed here because a cutter without a home gets this far; his load then goes to
            // nobody.
            if (building_id_valid(f.home_building)) {
                Building &home = g_buildings[f.home_building];
                home.goods = static_cast<int16_t>(home.goods + REED_CUTTER_YIELD);
            }
        } else if (f.direction == FIGURE_DIRECTION_NO_ROUTE) {
            f.state = FIGURE_STATE_DEAD;
        } else if (f.direction == FIGURE_DIRECTION_BLOCKED) {
            figure_route_free(id);
            f.direction = f.previous_direction;
        }
        break;
    case FIGURE_ACTION_FERRY_QUEUE:
        ferry_wait(id, f, GATHERER_ACTION_LOOKING);
        break;
    case FIGURE_ACTION_ON_FERRY:
        f.draw_apart = 1;
        break;
    case FIGURE_ACTION_DYING:
        figure_corpse_tick(id);
        break;
    case FIGURE_ACTION_FIGHTING:
        figure_fight_action(id);
        break;
    default:
        f.action_state = GATHERER_ACTION_LOOKING;
        break;
    }
    // Stands after the switch so that the frame limit fits the action just chosen: cutting runs
    // through 15 frames, the other actions through 12.
    advance_frame(f, f.action_state == GATHERER_ACTION_CUTTING ? REED_CUT_FRAMES : 12);
    if (f.action_state == FIGURE_ACTION_DYING) {
        // The corpse has its own group right after the walking one; the picture follows wait_ticks
        // and stays on index 7.
        f.image_id =
            sprite_group_first_image(WALKER_GROUP_REED_CUTTER + 1) + std::min<int32_t>(f.wait_ticks, 7);
        return;
    }
    cutter_picture(f, WALKER_GROUP_REED_CUTTER, WALKER_GROUP_REED_CUTTER_CUT, WALKER_GROUP_REED_CUTTER_CARRY);
}
