// The monument builders: carpenters, brick layers and stone masons from their lodges, and laborers from
// the work camps with the stone pullers and the block they drag to a block layer.
#include "figure/figure_monument_workers.h"

#include "core/random.h"
#include "figure/figure_action.h"
#include "figure/figure_combat.h"
#include "figure/figure_ferry.h"
#include "figure/figure_handlers.h"
#include "figure/figure_movement.h"
#include "figure/figure_roam.h"
#include "figure/figure_route.h"
#include "figure/figure_store.h"
#include "figure/figure_view.h"
#include "figure/figure_walker_images.h"
#include "gfx/sprite_archive.h"
#include "map/map_destinations.h"
#include "monument/mausoleum.h"
#include "monument/monument_jobs.h"
#include "monument/monument_labor.h"
#include "monument/obelisk.h"
#include "monument/pyramid.h"
#include "monument/pyramid_pictures.h"
#include "monument/pyramid_site.h"
#include "monument/pyramid_workers.h"
#include "monument/sun_temple.h"
#include "platform/platform.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "records/resource_types.h"
#include "sim/farm.h"
#include "sim/storage_yard.h"
#include "sim/work_camp.h"

#include <algorithm>

namespace
{

// All the builders share this number for idling, and the stone pullers and the pulled block stay
// in it for life. The higher numbers overlap: 9 is the walk to work for a carpenter, the way home
// for a brick layer and the step out of the camp for a laborer.
constexpr uint8_t IDLE = 8;
constexpr int16_t ROAM_LENGTH = 512;
// The amount a laborer takes from a storage yard for one hauled block; a smaller amount is not
// hauled.
constexpr int32_t BLOCK_UNITS = 400;
// The pulled block is a further figure behind these, so a full team is six figures besides the
// laborer.
constexpr int32_t TEAM_PULLERS = 5;
constexpr int16_t FERRY_CHECK = 100;
constexpr int16_t FIGURE_DYING_TICKS = 128;

// Carpenter actions.
constexpr uint8_t CARP_TO_WORK = 9;
constexpr uint8_t CARP_WORKING = 10;
constexpr uint8_t CARP_DONE = 11;
constexpr uint8_t CARP_ON_SITE = 12;
constexpr uint8_t CARP_HOME = 13;
// Brick layer actions.
constexpr uint8_t BRICK_HOME = 9;
constexpr uint8_t BRICK_TO_WORK = 10;
constexpr uint8_t BRICK_WAITING = 11;
constexpr uint8_t BRICK_LAYING = 12;
constexpr uint8_t BRICK_ARRIVE = 13;
constexpr uint8_t BRICK_CHOOSE = 14;
constexpr uint8_t BRICK_STEP = 15;
// Stone mason actions.
constexpr uint8_t MASON_TO_WORK = 9;
constexpr uint8_t MASON_WAITING = 10;
constexpr uint8_t MASON_WORKING = 11;
constexpr uint8_t MASON_HOME = 12;
constexpr uint8_t MASON_ARRIVE = 13;
constexpr uint8_t MASON_CHOOSE = 14;
constexpr uint8_t MASON_STEP = 15;
constexpr uint8_t MASON_RING = 16;
// Laborer actions.
constexpr uint8_t LAB_STEP_OUT = 9;
constexpr uint8_t LAB_TO_FARM = 10;
constexpr uint8_t LAB_ROAMING = 12;
constexpr uint8_t LAB_BACK = 13;
constexpr uint8_t LAB_TO_YARD = 15;
constexpr uint8_t LAB_TAKING = 16;
constexpr uint8_t LAB_TO_SITE = 17;
constexpr uint8_t LAB_HAULING = 18;
constexpr uint8_t LAB_TURNING = 19;
constexpr uint8_t LAB_DELIVERING = 20;
constexpr uint8_t LAB_TO_PREP_TILE = 21;
constexpr uint8_t LAB_LEVELLING = 22;
// team_member_action lists this action and LAB_HAULING_TO_TOMB as the bare numbers 23 and 26. If
// either value changes, that list must change with it or the team ends as soon as it is created.
constexpr uint8_t LAB_HAULING_TO_TEMPLE = 23; // sandstone for a sun temple part's mason
constexpr uint8_t LAB_TO_TEMPLE_PART = 24;    // ground work on a sun temple part
constexpr uint8_t LAB_AT_TEMPLE_PART = 25;
constexpr uint8_t LAB_HAULING_TO_TOMB = 26; // sandstone for a mausoleum part's mason
constexpr uint8_t LAB_TO_TOMB_PART = 27;    // ground work on a mausoleum part
constexpr uint8_t LAB_AT_TOMB_PART = 28;
constexpr uint8_t LAB_DELIVERED = 29;
constexpr uint8_t LAB_SETTING_OFF = 30;
// Ground-work jobs a laborer does in a row at a sun temple or mausoleum before it goes back to its camp.
constexpr int32_t GROUND_WORK_JOBS_IN_A_ROW = 4;

// Null stands for both an offset off the map and a tile without a building. The offset is tested
// before the grid is read, so callers can pass a destination that was not set to a real tile.
Building *building_at(int32_t grid_offset)
{
    if (grid_offset < 0 || grid_offset >= MAP_GRID_CELLS || building_grid[grid_offset] <= 0)
        return nullptr;
    return &g_buildings[building_grid[grid_offset]];
}

// Null is accepted, so the result of building_at can be passed in directly.
bool is_part(const Building *b)
{
    return b && b->type == BUILD_PYRAMID;
}

// Whether the part's bound worker still works it, by the monument the part belongs to.
bool part_worker_active(int32_t part_id)
{
    switch (building_get(part_id).type) {
    case BUILD_PYRAMID:
        return pyramid_part_worker_active(part_id);
    case BUILD_SUN_TEMPLE:
        return sun_temple_part_worker_active(part_id);
    case BUILD_MAUSOLEUM:
        return mausoleum_part_worker_active(part_id);
    default:
        return false;
    }
}

// The type is checked as well as the state, so a builder does not go on working for a different
// kind of building that now stands under its home's id.
bool lodge_valid(const Figure &f, int32_t lodge_type)
{
    const Building &b = building_get(f.home_building);
    return b.state == BUILDING_STATE_IN_USE && b.type == lodge_type;
}

// The home's count of figures drops by one on each call and stops at zero. Call it once for a
// figure: a second call would take off another builder's place.
void mark_dead(Figure &f)
{
    f.state = FIGURE_STATE_DEAD;
    Building &home = building_get(f.home_building);
    if (building_id_valid(f.home_building) && home.shows > 0)
        home.shows--;
}

void head_for(int32_t id, Figure &f, uint8_t action, int32_t x, int32_t y)
{
    f.action_state = action;
    f.destination_x = static_cast<int16_t>(x);
    f.destination_y = static_cast<int16_t>(y);
    // The route is dropped because it leads to the old destination; the next move then needs a new
    // one. For the same reason this must not be called on every tick of a walk, or the walk would
    // start over each time.
    figure_route_free(id);
}

void head_home(int32_t id, Figure &f, uint8_t action)
{
    const Building &home = building_get(f.home_building);
    head_for(id, f, action, home.access_x, home.access_y);
}

void move(int32_t id, Figure &f)
{
    figure_move_by_speed(id, figure_speed_class(f.type));
}

// Run at the start of each builder's tick, this puts the walking rules back to roads only. An
// action that may leave the roads therefore has to set terrain_usage again before it moves.
void common_frame(Figure &f)
{
    f.anim_frame = static_cast<uint8_t>((f.anim_frame + 1) % 12);
    f.terrain_usage = TERRAIN_USAGE_ROADS;
    f.cross_country = 0;
    f.roam_length = ROAM_LENGTH;
}

void ferry_wait(int32_t id, Figure &f)
{
    f.anim_frame = 0;
    // The ferry is asked about on the 101st tick of waiting, then again after the same number of
    // ticks. A figure no longer waiting for a ferry goes back to idling.
    if (++f.wait_ticks > FERRY_CHECK) {
        f.wait_ticks = 0;
        if (!figure_is_waiting_for_ferry(id))
            f.action_state = IDLE;
    }
}

// Idle near the lodge: a work search every 31 to 60 ticks, and home or collapse after roaming too long.
void idle(int32_t id, Figure &f, uint8_t to_work, uint8_t to_home, bool (*find)(int32_t))
{
    f.wait_ticks++;
    // A new limit from 30 to 59 is drawn on each tick. At a wait of 45 the search runs if the
    // remainder is below 15, which is half the cases; at 60 it runs for certain. This spreads out
    // the searches of builders who started together.
    random_generate();
    if (f.wait_ticks > random_state.random_a_15 % 30 + 30) {
        // The find function has to set the destination itself, since only the action, the route
        // and the counter are changed here. A failed search also restarts the wait.
        if (find(id)) {
            f.action_state = to_work;
            figure_route_free(id);
            f.roam_counter = 0;
        }
        f.wait_ticks = 0;
    }
    if (f.action_state == IDLE) {
        // The count covers the ticks spent idle without finding work, up to the 512 set in
        // common_frame. Finding work sets it back to zero.
        f.roam_counter++;
        if (f.roam_counter >= f.roam_length) {
            const Building &home = building_get(f.home_building);
            // With no road near the lodge there is nowhere to return to, so the builder goes into
            // the dying action instead of walking home.
            if (!map_road_access_in_radius(home.x, home.y, home.size, 2)) {
                f.action_state = FIGURE_ACTION_DYING;
            } else {
                head_for(id, f, to_home, search_result_tile.x, search_result_tile.y);
                f.roam_counter = 0;
            }
        }
        figure_roam_step(id, 1);
    }
    // A builder that has just left idling stands on its first frame, so the new action does not
    // start in the middle of a step.
    if (f.action_state != IDLE)
        f.anim_frame = 0;
}

// The corpse: its frames run for the dying time, then the figure is marked dead (and its lodge's count
// drops). The shared corpse step may leave the figure alive; the dying time ends it all the same.
// The actions every builder shares: fighting, the ferry, and any unknown state back to idle.
void shared_action(int32_t id, Figure &f)
{
    switch (f.action_state) {
    case FIGURE_ACTION_FIGHTING:
        figure_fight_action(id);
        break;
    // Nothing is moved here while the figure is aboard; the case is there to keep the default
    // below from sending a passenger back to idling.
    case FIGURE_ACTION_ON_FERRY:
        break;
    case FIGURE_ACTION_FERRY_QUEUE:
        ferry_wait(id, f);
        break;
    default:
        f.action_state = IDLE;
        break;
    }
}

// The actions of a block layer (brick layer or stone mason) on a pyramid site and around it.
struct BlockLayerActions {
    uint8_t waiting; // on its part, waiting for a hauled block
    uint8_t laying;  // laying a block, or building a complex piece
    uint8_t home;
    uint8_t arrive;    // climbing the scaffold path
    uint8_t choose;    // choosing a part at the working height
    uint8_t step;      // stepping to the chosen part
    uint8_t no_choice; // the part chosen is on the downward pass
};
// The two tables let one set of functions drive both trades although their numbers differ: laying
// is 12 for a brick layer and 11 for a mason. Keep the values in the order of the struct's fields,
// as they are filled by position.
constexpr BlockLayerActions BRICK_LAYER_ACTIONS = {BRICK_WAITING, BRICK_LAYING, BRICK_HOME, BRICK_ARRIVE,
                                                   BRICK_CHOOSE,  BRICK_STEP,   BRICK_HOME};
// The last entry is where the trades part: given a part on the downward pass, a brick layer goes
// home while a mason goes on to look for a ring part.
constexpr BlockLayerActions MASON_ACTIONS = {MASON_WAITING, MASON_WORKING, MASON_HOME, MASON_ARRIVE,
                                             MASON_CHOOSE,  MASON_STEP,    MASON_RING};

// The tile of a pyramid complex piece still to be built: no building, the monument-site bit, and the
// figure's destination building a pyramid part.
bool heading_for_complex_piece(const Figure &f)
{
    // Two destination fields are used together: the grid offset gives the tile to build on, and
    // destination_building gives the pyramid it belongs to. The tile itself must be without a
    // building, so building_at gives null for it.
    const int32_t o = f.destination_grid_offset;
    if (o < 0 || o >= MAP_GRID_CELLS || building_grid[o] != 0 || !(terrain_grid[o] & TERRAIN_MONUMENT_SITE))
        return false;
    const Building &d = building_get(f.destination_building);
    return d.state == BUILDING_STATE_IN_USE && d.type == BUILD_PYRAMID;
}

// Monuments worked in place: the job lists of the sphinx, obelisks and sun temple, and the sun temple's and
// mausoleum's parts built in steps.
bool is_job_monument(const Building *b)
{
    // Pyramids are left out because their workers first have to climb the site. Null gives false.
    return b && (b->type == BUILD_SPHINX || b->type == BUILD_OBELISK3x3 || b->type == BUILD_OBELISK5x5 ||
                 b->type == BUILD_SUN_TEMPLE || b->type == BUILD_MAUSOLEUM);
}

// One working step of a craftsman at the job monument `dest` (its part at `part_id`); `done` is the action
// when the job is over. False, and nothing done, for any other building.
bool job_monument_work(const Building &dest, int32_t part_id, int32_t id, int32_t done)
{
    // True means the building was one of these monuments, not that the job is finished. The end of
    // the job shows in the figure's action, for which `done` is handed on to the work function.
    switch (dest.type) {
    case BUILD_SPHINX:
        sphinx_job_work(part_id, id, done);
        return true;
    case BUILD_OBELISK3x3:
    case BUILD_OBELISK5x5:
        obelisk_job_work(part_id, id, done);
        return true;
    case BUILD_SUN_TEMPLE:
        sun_temple_part_work(part_id, id, done);
        return true;
    case BUILD_MAUSOLEUM:
        mausoleum_part_work(part_id, id, done);
        return true;
    default:
        return false;
    }
}

// A stone mason's action on arriving at a monument other than a pyramid: the sphinx, an obelisk and the sun
// temple itself are worked at once; at another part of the sun temple or at the mausoleum the mason waits
// on its part for the sandstone a laborer hauls. 0 at any other building.
uint8_t mason_arrival(int32_t part_id, const Building &b)
{
    // The result doubles as a flag: 0 is not an action of the mason and tells walk_to_site to look
    // no further and send the mason home.
    switch (b.type) {
    case BUILD_SPHINX:
    case BUILD_OBELISK3x3:
    case BUILD_OBELISK5x5:
        return MASON_WORKING;
    case BUILD_SUN_TEMPLE:
        // The part that is its own main part stands for the temple itself and needs no hauled
        // block, so work can start on arrival.
        return sun_temple_main(part_id) == part_id ? MASON_WORKING : MASON_WAITING;
    case BUILD_MAUSOLEUM:
        return MASON_WAITING;
    default:
        return 0;
    }
}

// A brick layer lays at the sphinx too; it goes home from any other building.
uint8_t brick_layer_arrival(int32_t, const Building &b)
{
    return b.type == BUILD_SPHINX ? BRICK_LAYING : 0;
}

// A block layer walking to its site: on arrival at a pyramid part it starts on the site, at a complex
// piece it starts building it, at another monument it takes the action `arrival` gives (0: it turns
// home, as it does anywhere else); a walk that finds no way ends in idleness (a mason bound for a complex
// piece is put on the piece instead).
void walk_to_site(int32_t id, Figure &f, uint8_t usage, const BlockLayerActions &a,
                  uint8_t (*arrival)(int32_t part_id, const Building &b))
{
    f.terrain_usage = usage;
    move(id, f);
    if (f.direction == FIGURE_DIRECTION_ARRIVED) {
        const Building *dest = building_at(f.destination_grid_offset);
        // The arrival function is asked only when a building stands there. The order of the tests
        // below matters little for a complex piece, because its tile has no building and so cannot
        // pass as a part.
        const uint8_t at_monument = dest ? arrival(building_grid[f.destination_grid_offset], *dest) : 0;
        if (is_part(dest)) {
            f.action_state = a.arrive;
            pyramid_worker_start_on_site(id);
        } else if (heading_for_complex_piece(f)) {
            f.action_state = a.laying;
            f.wait_ticks = 0;
        } else if (at_monument) {
            f.action_state = at_monument;
            f.wait_ticks = 0;
        } else {
            f.action_state = a.home;
        }
    } else if (f.direction == FIGURE_DIRECTION_BLOCKED || f.direction == FIGURE_DIRECTION_NO_ROUTE) {
        // A block layer gives up on a blocked path as well as on a missing one and returns to
        // idling, where it looks for work again. A carpenter in the same position drops the route
        // and walks on.
        figure_route_free(id);
        if (f.type == FIG_STONE_MASON && heading_for_complex_piece(f)) {
            // The figure leaves the list of its old tile before its position changes and joins the
            // new one afterwards. Changing the tile first would leave the lists out of step with
            // where the figure stands.
            figure_tile_list_remove(id);
            f.tile_x = f.destination_x;
            f.tile_y = f.destination_y;
            f.grid_offset = f.destination_grid_offset;
            figure_tile_list_add(id);
            f.action_state = a.laying;
        } else {
            f.action_state = IDLE;
        }
        f.wait_ticks = 0;
    }
}

// A block laid at a building that is no pyramid part and no job of the worker's: that building's blocks
// remaining go down by one where it keeps them, on the buildings of a pyramid's complex (its entrance, the
// temples and the causeway). Any other building uses those bytes for something else (a house's or a
// market's goods, the completion marks of a sun temple or a mausoleum) and keeps them.
void lay_at_other_building(Building &b)
{
    // The range test relies on the temple and causeway types having neighbouring numbers from
    // BUILD_MORTUARY_TEMPLE to BUILD_VALLEY_TEMPLE. A type added between them would be counted
    // down too.
    if (b.type == BUILD_THINGAMABOB || (b.type >= BUILD_MORTUARY_TEMPLE && b.type <= BUILD_VALLEY_TEMPLE))
        b.pyramid.blocks_remaining--;
}

// Laying with no building at the destination: a complex piece is built, anything else sends the block
// layer back to idleness.
void lay_at_empty_destination(int32_t id, Figure &f, const BlockLayerActions &a)
{
    // The home action is handed on to the building function, which decides when the piece is
    // finished. The worker's destination must therefore stay on the tile while the work lasts.
    if (heading_for_complex_piece(f)) {
        pyramid_build_complex_piece(f.destination_building, id, a.home);
    } else {
        f.action_state = IDLE;
        f.wait_ticks = 0;
    }
}

// The climb up the scaffold path, the choice of a part at the working height and the step onto it; after
// the step the block layer waits for a hauled block on a part still rising, or lays at once on the
// downward pass.
void block_layer_on_site(int32_t id, Figure &f, const BlockLayerActions &a)
{
    // The caller passes in just the three site actions, so whatever is neither arriving nor
    // choosing is taken as the step. The table decides which number comes next, which is why
    // nothing here names a trade.
    if (f.action_state == a.arrive) {
        pyramid_worker_arrive(id, SITE_WORKER_BLOCK_LAYER, a.home, a.choose);
    } else if (f.action_state == a.choose) {
        pyramid_worker_choose_part(id, true, a.home, a.no_choice, a.step);
    } else if (pyramid_worker_step(id, 1)) {
        // The worker is placed on its part before the part's stage is read, and the wait is zeroed
        // because both waiting and laying use it to pick their pictures.
        pyramid_worker_place_on_part(id);
        f.action_state =
            building_get(f.site_to_part).pyramid.stage == PYRAMID_STAGE_LAYING ? a.waiting : a.laying;
        f.wait_ticks = 0;
    }
}

// The lodge's count drops when the figure is finally dead, not when it starts to die, so the lodge
// still counts the corpse until then.
void dying(int32_t id, Figure &f)
{
    figure_corpse_tick(id);
    if (f.state == FIGURE_STATE_ALIVE && ++f.wait_ticks > FIGURE_DYING_TICKS)
        f.state = FIGURE_STATE_DEAD;
    if (f.state == FIGURE_STATE_DEAD)
        mark_dead(f);
}

bool brick_layer_find_work(int32_t id)
{
    return pyramid_brick_layer_find_work(id) != 0;
}

bool stone_mason_find_work(int32_t id)
{
    // The searches stop at the first that succeeds, so pyramids come before the other monuments
    // and a later search cannot replace a job already found.
    return pyramid_mason_find_work(id) != 0 || sphinx_job_find_for_worker(id) != 0 ||
           obelisk_job_find_for_worker(id) != 0 || sun_temple_find_with_work(id) != 0 ||
           mausoleum_find_with_work(id) != 0;
}

bool carpenter_find(int32_t id)
{
    return carpenter_find_work(id);
}

void set_image(Figure &f, int32_t group)
{
    f.image_id = walker_image(f, group);
}

constexpr int32_t PREPARING_TICKS = 41;
constexpr int32_t BRICK_LAYER_IDLE_CYCLE = 9;
constexpr int32_t MASON_IDLE_CYCLE = 12;
constexpr int32_t BRICK_LAYER_LAYING_FRAMES = 23;
constexpr int32_t MASON_LAYING_FRAMES = 7;

int32_t facing(const Figure &f)
{
    return figure_view_direction(f.direction, f.previous_direction);
}

// Each frame takes eight pictures, one for each facing, so frame 3 at facing 5 is picture 3 * 8 +
// 5 = 29 of the group.
void set_frame(Figure &f, int32_t group, int32_t frame)
{
    f.image_id = sprite_group_first_image(group) + frame * 8 + facing(f);
}

// A block layer's block: the first ticks of a block on a part still rising prepare it.
bool preparing_block(const Figure &f)
{
    // The wait has to be zeroed when laying starts, as it measures the first 41 ticks. On a part
    // in another stage there is no preparing and the laying pictures show at once.
    const Building *part = building_at(f.destination_grid_offset);
    return is_part(part) && part->pyramid.stage == PYRAMID_STAGE_LAYING && f.wait_ticks < PREPARING_TICKS;
}

// A block layer waiting for its block idles in a cycle of four phases of c frames each, offset by its id:
// still (frames 0 and 1), the idle frames, still with now and then a turn, still.
void idle_cycle(int32_t id, Figure &f, int32_t group, int32_t c)
{
    // The count moves on every second tick, and the id shifts it so that neighbours do not move
    // alike. For a brick layer (c = 9) with id 3 and a wait of 20, n is 10 + 39 = 49, the phase is
    // 49 / 9 % 4 = 1 and the frame is 49 % 9 = 4.
    const int32_t n = f.wait_ticks / 2 + id * 13;
    int32_t frame = 0;
    switch ((n / c) % 4) {
    case 0:
        frame = (n >> 2) & 1;
        break;
    case 1:
        frame = n % c;
        break;
    case 2:
        if (n % 8 == 4) {
            // Of the four draws, 0 turns the figure one way, 1 turns it the other and the rest
            // leave it. Adding 7 and wrapping is a step back by one without going below zero. The
            // turn changes the figure's real direction, which set_frame then reads.
            const int32_t r = plat_rand() & 3;
            if (r == 0)
                f.direction = static_cast<uint8_t>((f.direction + 1) % 8);
            else if (r == 1)
                f.direction = static_cast<uint8_t>((f.direction + 7) % 8);
        }
        break;
    default:
        break;
    }
    set_frame(f, group, frame);
}

// A block layer's picture: laying (after preparing the block), idling while it waits for one, else
// walking.
void block_layer_image(int32_t id, Figure &f, const BlockLayerActions &a)
{
    const bool mason = f.type == FIG_STONE_MASON;
    // The test for being alive sends a figure that ended during this tick to the plain walking
    // pictures instead of the work ones.
    if (f.action_state == a.laying && f.state == FIGURE_STATE_ALIVE) {
        if (preparing_block(f)) {
            if (mason)
                set_frame(f, WALKER_GROUP_MASON_PREPARING, f.anim_frame);
            else
                set_frame(f, WALKER_GROUP_BRICK_LAYER_IDLE,
                          f.wait_ticks * BRICK_LAYER_IDLE_CYCLE / PREPARING_TICKS);
        } else if (mason) {
            set_frame(f, WALKER_GROUP_MASON_LAYING, f.wait_ticks % MASON_LAYING_FRAMES);
        } else {
            set_frame(f, WALKER_GROUP_BRICK_LAYER_LAYING, f.wait_ticks % BRICK_LAYER_LAYING_FRAMES);
        }
    } else if (f.action_state == a.waiting && f.state == FIGURE_STATE_ALIVE) {
        idle_cycle(id, f, mason ? WALKER_GROUP_MASON_IDLE : WALKER_GROUP_BRICK_LAYER_IDLE,
                   mason ? MASON_IDLE_CYCLE : BRICK_LAYER_IDLE_CYCLE);
    } else {
        set_image(f, mason ? WALKER_GROUP_STONE_MASON : WALKER_GROUP_BRICK_LAYER);
    }
}

// A member of a block team: the laborer at the head of its line, or 0 when the line is broken.
int32_t team_laborer(int32_t id, int32_t *position)
{
    // The position starts at 0, so it has a defined value even if the line is broken.
    int32_t chain = 0;
    const int32_t laborer = figure_follower_laborer(id, &chain);
    *position = chain;
    return laborer;
}

// Each new figure follows the one made before it: the first puller follows the laborer, and the
// block follows the fifth puller. The laborer itself is not changed, so its own action must
// already be a hauling one when the team first acts.
void create_team(int32_t laborer_id, Figure &l)
{
    int32_t leader = laborer_id;
    for (int32_t k = 0; k <= TEAM_PULLERS; k++) {
        const bool block = k == TEAM_PULLERS;
        const int32_t id =
            figure_create(l.owner, block ? FIG_PULLED_STONE : FIG_STONE_PULLER, l.tile_x, l.tile_y, 0);
        // When no more figures can be made the line simply stays shorter, possibly without a
        // block, and the laborer goes on with its trip.
        if (!id)
            return;
        Figure &m = figure_array[id];
        // A puller must be idle for the figure behind it to follow; team_member_action checks for
        // this.
        m.action_state = IDLE;
        m.leader_figure = static_cast<int16_t>(leader);
        m.home_building = 0;
        m.wait_ticks = 0;
        // For a puller this field holds 0 or 1 in turn and picks one of two picture sets; for the
        // block it is the real resource being hauled.
        m.resource = static_cast<uint8_t>(block ? l.cart_kind : k % 2);
        leader = id;
    }
}

} // namespace

// The order sets the priority: the pyramid is asked first, and the first search to succeed ends
// the rest, so that at most one of them has given the carpenter a job.
bool carpenter_find_work(int32_t figure_id)
{
    return pyramid_carpenter_find_work(figure_id) != 0 || sphinx_job_find_for_worker(figure_id) != 0 ||
           obelisk_job_find_for_worker(figure_id) != 0 || sun_temple_find_with_work(figure_id) != 0 ||
           mausoleum_find_with_work(figure_id) != 0;
}

void carpenter_action()
{
    const int32_t id = current_figure_id;
    Figure &f = *figure_get(id);
    common_frame(f);
    // The figure is ended without touching the home's count, because the building under that id is
    // no longer a working carpenter's lodge.
    if (!lodge_valid(f, BUILD_CARPENTER_LODGE)) {
        f.state = FIGURE_STATE_DEAD;
        return;
    }
    Building *dest = building_at(f.destination_grid_offset);
    switch (f.action_state) {
    case IDLE:
        // A carpenter back from roaming rests out of sight and comes out on the eleventh tick. The
        // wait is not zeroed, so those ticks count toward the first search for work.
        if (f.draw_apart) {
            if (++f.wait_ticks > 10)
                f.draw_apart = 0;
            break;
        }
        idle(id, f, CARP_TO_WORK, CARP_HOME, carpenter_find);
        break;
    case CARP_TO_WORK:
        f.draw_apart = 0;
        // The sun temple's and the mausoleum's work tiles lie inside their sites, off the roads.
        f.terrain_usage = dest && (dest->type == BUILD_SUN_TEMPLE || dest->type == BUILD_MAUSOLEUM)
                              ? TERRAIN_USAGE_MONUMENT
                              : TERRAIN_USAGE_PREFER_ROADS;
        move(id, f);
        if (f.direction == FIGURE_DIRECTION_ARRIVED) {
            // The three outcomes differ in what must come first: on a pyramid the carpenter has to
            // climb to its part, at the other monuments it works from where it stands, and
            // anywhere else the trip is over.
            if (is_part(building_at(f.destination_grid_offset))) {
                f.action_state = CARP_ON_SITE;
                pyramid_worker_start_on_site(id);
            } else if (is_job_monument(building_at(f.destination_grid_offset))) {
                f.action_state = CARP_WORKING;
                f.wait_ticks = 0;
            } else {
                f.action_state = CARP_DONE;
            }
        } else if (f.direction == FIGURE_DIRECTION_NO_ROUTE) {
            // With no way at all the job is given up and another is looked for. A blocked path
            // only drops the route, so the walk goes on by a new one.
            f.action_state = IDLE;
            f.wait_ticks = 0;
        } else if (f.direction == FIGURE_DIRECTION_BLOCKED) {
            figure_route_free(id);
        }
        break;
    case CARP_WORKING:
        f.draw_apart = 0;
        // The building can be gone while the work is under way. The tile is read again on each
        // tick, so this is noticed at once.
        if (!dest) {
            f.action_state = IDLE;
            f.wait_ticks = 0;
        } else if (dest->type == BUILD_PYRAMID) {
            pyramid_carpenter_work(building_grid[f.destination_grid_offset], id);
        } else if (dest->type == BUILD_MAUSOLEUM) {
            // Done at the mausoleum the carpenter stays near: it idles with its wait at 10.
            mausoleum_part_work(building_grid[f.destination_grid_offset], id, IDLE);
            if (f.action_state == IDLE)
                f.wait_ticks = 10;
        } else if (!job_monument_work(*dest, building_grid[f.destination_grid_offset], id, CARP_DONE)) {
            head_home(id, f, CARP_DONE);
        }
        break;
    case CARP_DONE:
        f.draw_apart = 0;
        f.terrain_usage = TERRAIN_USAGE_MONUMENT;
        // While site_substate is not zero the site's own steps set the destination, so it must not
        // be overwritten. The comparison with the lodge's access tile keeps head_home to one call;
        // otherwise the route would be dropped on every tick.
        if (f.site_substate == 0 && (f.destination_x != building_get(f.home_building).access_x ||
                                     f.destination_y != building_get(f.home_building).access_y))
            head_home(id, f, CARP_DONE);
        move(id, f);
        // However the walk ends, the carpenter is finished and its place at the lodge becomes
        // free.
        if (f.direction == FIGURE_DIRECTION_ARRIVED || f.direction == FIGURE_DIRECTION_BLOCKED ||
            f.direction == FIGURE_DIRECTION_NO_ROUTE)
            mark_dead(f);
        break;
    case CARP_ON_SITE:
        f.draw_apart = 0;
        pyramid_worker_arrive(id, SITE_WORKER_CARPENTER, CARP_DONE, CARP_WORKING);
        break;
    // This is the way back after roaming without work. On arrival the carpenter is kept and rests
    // at the lodge, while CARP_DONE ends it.
    case CARP_HOME:
        f.draw_apart = 0;
        f.terrain_usage = TERRAIN_USAGE_MONUMENT;
        move(id, f);
        if (f.direction == FIGURE_DIRECTION_ARRIVED) {
            f.action_state = IDLE;
            f.wait_ticks = 0;
            f.draw_apart = 1;
        } else if (f.direction == FIGURE_DIRECTION_BLOCKED || f.direction == FIGURE_DIRECTION_NO_ROUTE) {
            figure_route_free(id);
            mark_dead(f);
        }
        break;
    case FIGURE_ACTION_DYING:
        dying(id, f);
        break;
    case FIGURE_ACTION_FIGHTING:
        f.draw_apart = 0;
        figure_fight_action(id);
        break;
    default:
        shared_action(id, f);
        break;
    }
    // Halving the twelve animation frames gives six working pictures, each shown for two ticks.
    if (f.action_state == CARP_WORKING && f.state == FIGURE_STATE_ALIVE)
        set_frame(f, WALKER_GROUP_CARPENTER_WORKING, f.anim_frame / 2);
    else
        set_image(f, WALKER_GROUP_CARPENTER);
}

void brick_layer_action()
{
    const int32_t id = current_figure_id;
    Figure &f = *figure_get(id);
    common_frame(f);
    // The wait is used to work out picture frames by remainder, and a negative one would point to
    // pictures before the start of the group.
    if (f.wait_ticks < 0)
        f.wait_ticks = 0;
    if (!lodge_valid(f, BUILD_BRICKLAYER_LODGE)) {
        f.state = FIGURE_STATE_DEAD;
        return;
    }
    Building *dest = building_at(f.destination_grid_offset);
    switch (f.action_state) {
    case IDLE:
        idle(id, f, BRICK_TO_WORK, BRICK_HOME, brick_layer_find_work);
        break;
    case BRICK_HOME:
        f.terrain_usage = TERRAIN_USAGE_PREFER_ROADS;
        // As for the carpenter, the destination is replaced only off the site and only when it is
        // not yet the lodge's access tile.
        if (f.site_substate == 0 && (f.destination_x != building_get(f.home_building).access_x ||
                                     f.destination_y != building_get(f.home_building).access_y))
            head_home(id, f, BRICK_HOME);
        move(id, f);
        if (f.direction == FIGURE_DIRECTION_ARRIVED || f.direction == FIGURE_DIRECTION_NO_ROUTE)
            mark_dead(f);
        else if (f.direction == FIGURE_DIRECTION_BLOCKED)
            figure_route_free(id);
        break;
    case BRICK_TO_WORK:
        walk_to_site(id, f, TERRAIN_USAGE_PREFER_ROADS, BRICK_LAYER_ACTIONS, brick_layer_arrival);
        break;
    case BRICK_WAITING:
        // Without a place on the site there is no part to wait on, so this is tested before
        // site_to_part is used.
        if (f.site_substate == 0) {
            f.action_state = BRICK_HOME;
            break;
        }
        f.wait_ticks++;
        // The part names its worker. Once it names someone else, no block will be meant for this
        // brick layer. Clearing site_substate is what lets BRICK_HOME set the lodge as the
        // destination on the next tick.
        if (building_get(f.site_to_part).pyramid.worker != id) {
            f.action_state = BRICK_HOME;
            f.site_substate = 0;
        }
        break;
    case BRICK_LAYING:
        if (!dest) {
            lay_at_empty_destination(id, f, BRICK_LAYER_ACTIONS);
        } else if (dest->type == BUILD_PYRAMID) {
            pyramid_lay_block(building_grid[f.destination_grid_offset], id);
        } else if (dest->type == BUILD_SPHINX) {
            sphinx_job_work(building_grid[f.destination_grid_offset], id, BRICK_HOME);
        } else {
            // The building is neither a pyramid part nor the sphinx, so there is no job to
            // continue: its count is adjusted where it has one, and the worker leaves at once,
            // which keeps the count from dropping twice.
            lay_at_other_building(*dest);
            head_home(id, f, BRICK_HOME);
        }
        break;
    case BRICK_ARRIVE:
    case BRICK_CHOOSE:
    case BRICK_STEP:
        block_layer_on_site(id, f, BRICK_LAYER_ACTIONS);
        break;
    case FIGURE_ACTION_DYING:
        dying(id, f);
        break;
    default:
        shared_action(id, f);
        break;
    }
    block_layer_image(id, f, BRICK_LAYER_ACTIONS);
}

void stone_mason_action()
{
    const int32_t id = current_figure_id;
    Figure &f = *figure_get(id);
    common_frame(f);
    f.draw_apart = 0;
    if (f.wait_ticks < 0)
        f.wait_ticks = 0;
    if (!lodge_valid(f, BUILD_STONEMASON_LODGE)) {
        f.state = FIGURE_STATE_DEAD;
        return;
    }
    // Checked before the actions run, so that none of them works with a part that has been
    // removed. Clearing site_substate marks the mason as off the site.
    if (f.site_substate > 0) {
        const Building &part = building_get(f.site_to_part);
        if (part.type != BUILD_PYRAMID || part.state != BUILDING_STATE_IN_USE) {
            f.action_state = MASON_HOME;
            f.site_substate = 0;
        }
    }
    Building *dest = building_at(f.destination_grid_offset);
    switch (f.action_state) {
    case IDLE:
        idle(id, f, MASON_TO_WORK, MASON_HOME, stone_mason_find_work);
        break;
    case MASON_TO_WORK:
        walk_to_site(id, f, TERRAIN_USAGE_MONUMENT, MASON_ACTIONS, mason_arrival);
        break;
    case MASON_WAITING:
        f.wait_ticks++;
        // Values from 8 up are status codes such as arrival, not facings. A random facing from 0
        // to 7 takes their place, so the mason stands some way round while it waits.
        if (f.direction >= 8) {
            random_generate();
            f.direction = static_cast<uint8_t>(random_state.random_a_15 & 7);
        }
        if (dest && (dest->type == BUILD_SUN_TEMPLE || dest->type == BUILD_MAUSOLEUM)) {
            // Waiting on its part for the sandstone while the part keeps it as its worker.
            if (dest->monument_site.worker != id)
                f.action_state = MASON_HOME;
        } else if (!dest || dest->type != BUILD_PYRAMID) {
            // The building the mason was bound for is gone or has changed. The old route is
            // dropped and the search for work starts from the beginning.
            figure_route_free(id);
            f.action_state = IDLE;
            f.wait_ticks = 0;
        } else if (f.site_substate == 0) {
            f.action_state = MASON_HOME;
        } else if (dest->pyramid.worker != id) {
            f.action_state = MASON_HOME;
            f.site_substate = 0;
        }
        break;
    case MASON_WORKING:
        if (!dest) {
            lay_at_empty_destination(id, f, MASON_ACTIONS);
        } else if (dest->type == BUILD_PYRAMID) {
            pyramid_lay_block(building_grid[f.destination_grid_offset], id);
        } else if (!job_monument_work(*dest, building_grid[f.destination_grid_offset], id, MASON_HOME)) {
            lay_at_other_building(*dest);
            head_home(id, f, MASON_HOME);
        }
        break;
    case MASON_HOME: {
        const Building &home = building_get(f.home_building);
        if (f.destination_x != home.access_x || f.destination_y != home.access_y) {
            // The mason leaves the site by clearing site_substate itself, while the other two
            // trades wait until it is zero. The comparison keeps this to one call, since
            // afterwards the destination is the lodge's access tile.
            f.site_substate = 0;
            head_home(id, f, MASON_HOME);
        }
        move(id, f);
        if (f.direction == FIGURE_DIRECTION_ARRIVED || f.direction == FIGURE_DIRECTION_BLOCKED ||
            f.direction == FIGURE_DIRECTION_NO_ROUTE) {
            figure_route_free(id);
            mark_dead(f);
        }
        break;
    }
    case MASON_ARRIVE:
    case MASON_CHOOSE:
    case MASON_STEP:
        block_layer_on_site(id, f, MASON_ACTIONS);
        break;
    case MASON_RING:
        // The search picks the mason's next action itself. The mason gets here through no_choice
        // in its table, when the part chosen is on the downward pass.
        pyramid_worker_find_ring_part(id);
        break;
    case FIGURE_ACTION_DYING:
        dying(id, f);
        break;
    default:
        shared_action(id, f);
        break;
    }
    block_layer_image(id, f, MASON_ACTIONS);
}

// ---- laborers and their block teams ----------------------------------------------------------------------

bool laborer_serve_worker(int32_t laborer_id)
{
    // A laborer and the worker it serves point at each other through leader_figure. True means the
    // haul can go on. False means the caller must stop for this tick; the laborer may have been
    // set idle or may still hold its action and try again.
    Figure &l = figure_array[laborer_id];
    if (!l.leader_figure) {
        l.action_state = IDLE;
        return false;
    }
    const Figure &w = figure_array[l.leader_figure];
    // An offset off the map and a tile without a building both give part 0, which counts below as
    // a worker without a part.
    const int32_t part = w.destination_grid_offset >= 0 && w.destination_grid_offset < MAP_GRID_CELLS
                             ? building_grid[w.destination_grid_offset]
                             : 0;
    if (part && part_worker_active(part))
        return true;
    const int32_t other = part ? pyramid_find_worker_awaiting_block(part, true) : 0;
    if (other) {
        // Both ends of the link are changed. If only the laborer's end were set, a check from the
        // worker's side would still find the old partner.
        l.leader_figure = static_cast<int16_t>(other);
        figure_array[other].leader_figure = static_cast<int16_t>(laborer_id);
        return true;
    }
    const int32_t main = pyramid_main_of(part);
    // With blocks still to lay, the laborer keeps its action and waits for a worker to need one.
    // It gives up when there is no pyramid or nothing is left to lay.
    if (!main || g_buildings[main].pyramid.blocks_remaining == 0)
        l.action_state = IDLE;
    return false;
}

void laborer_action()
{
    const int32_t id = current_figure_id;
    Figure &f = *figure_get(id);
    f.terrain_usage = TERRAIN_USAGE_ROADS;
    f.cross_country = 0;
    f.roam_length = ROAM_LENGTH;
    f.anim_frame = static_cast<uint8_t>((f.anim_frame + 1) % 12);
    f.action_timer = static_cast<uint8_t>(f.action_timer >= 119 ? 0 : f.action_timer + 1);
    const Building &camp = building_get(f.home_building);
    if (camp.state != BUILDING_STATE_IN_USE) {
        f.state = FIGURE_STATE_DEAD;
        return;
    }
    // The partner is looked up once at the start, so a new leader_figure set during this tick
    // takes effect here on the next. The range test comes before the lookup because 0 means no
    // partner.
    const Figure *partner =
        f.leader_figure > 0 && f.leader_figure < MAX_FIGURES ? &figure_array[f.leader_figure] : nullptr;
    switch (f.action_state) {
    case IDLE:
        f.draw_apart = 1;
        f.retry_count = 0;
        f.anim_frame = 0;
        f.action_timer = 0;
        // Dropping the link frees the laborer from its last worker. Any team still behind it ends
        // too, because idling is not one of the hauling actions its members accept.
        f.leader_figure = 0;
        // The wait counts down here, unlike the other builders' idling, so a value of zero or less
        // sends the laborer out on the next idle tick.
        f.wait_ticks--;
        if (f.wait_ticks < 1) {
            if (!map_road_access_in_radius(camp.x, camp.y, camp.size, 2)) {
                f.action_state = FIGURE_ACTION_DYING;
            } else {
                f.action_state = LAB_STEP_OUT;
                // Precise positions use 15 steps a tile, so tile 20 is position 300. The straight
                // walk is needed because the laborer starts from inside the camp, off the road.
                figure_set_cross_country_target(id, f.tile_x * 15, f.tile_y * 15, search_result_tile.x * 15,
                                                search_result_tile.y * 15, false);
                f.roam_counter = 0;
            }
        }
        break;
    case LAB_STEP_OUT:
        f.cross_country = 1;
        f.draw_apart = 1;
        if (figure_move_cross_country(id, 1)) {
            f.cross_country = 0;
            // The search chooses the next action. It runs only once the laborer stands on the
            // road, so a route can start from there.
            laborer_find_work(id);
        }
        break;
    case LAB_TO_FARM:
        // The farm is looked at on each tick of the walk; if it is gone, the laborer looks for
        // other work from where it stands.
        if (building_get(f.destination_building).state != BUILDING_STATE_IN_USE) {
            laborer_find_work(id);
            break;
        }
        f.terrain_usage = TERRAIN_USAGE_MONUMENT;
        f.draw_apart = 0;
        // A limit on the whole walk: at a count of 3200 the laborer ends, which stops it from
        // circling for ever when its path keeps being blocked.
        if (++f.roam_counter > 3199) {
            f.state = FIGURE_STATE_DEAD;
            break;
        }
        move(id, f);
        if (f.direction == FIGURE_DIRECTION_ARRIVED)
            laborer_arrive_at_farm(id);
        else if (f.direction == FIGURE_DIRECTION_BLOCKED)
            figure_route_free(id);
        else if (f.direction == FIGURE_DIRECTION_NO_ROUTE)
            f.state = FIGURE_STATE_DEAD;
        break;
    case LAB_ROAMING:
        f.draw_apart = 0;
        if (++f.roam_counter >= f.roam_length) {
            if (!map_road_access_in_radius(camp.x, camp.y, camp.size, 2))
                f.state = FIGURE_STATE_DEAD;
            else
                head_for(id, f, LAB_BACK, search_result_tile.x, search_result_tile.y);
        }
        figure_roam_step(id, 1);
        break;
    case LAB_BACK:
        move(id, f);
        if (f.direction >= FIGURE_DIRECTION_ARRIVED && f.direction <= FIGURE_DIRECTION_NO_ROUTE)
            f.state = FIGURE_STATE_DEAD;
        break;
    case LAB_TO_YARD:
    case LAB_TAKING: {
        f.draw_apart = 0;
        f.terrain_usage = TERRAIN_USAGE_PREFER_ROADS;
        // The link must hold from both sides, and the worker's destination must have a building,
        // as the part is read from that tile further down. If any of this fails, the laborer ends
        // before it takes anything from the yard.
        const bool bound = partner && partner->leader_figure == id &&
                           building_at(partner->destination_grid_offset) != nullptr;
        if (!bound) {
            figure_route_free(id);
            f.state = FIGURE_STATE_DEAD;
            break;
        }
        if (f.action_state == LAB_TO_YARD) {
            move(id, f);
            if (f.direction == FIGURE_DIRECTION_ARRIVED) {
                f.action_state = LAB_TAKING;
                f.wait_ticks = 0;
            } else if (f.direction == FIGURE_DIRECTION_BLOCKED || f.direction == FIGURE_DIRECTION_NO_ROUTE) {
                figure_route_free(id);
                f.state = FIGURE_STATE_DEAD;
            }
            break;
        }
        const int32_t part = building_grid[partner->destination_grid_offset];
        // The part is checked again before the stock is touched, since the worker may have left it
        // while the laborer was walking.
        if (!part_worker_active(part)) {
            figure_route_free(id);
            f.state = FIGURE_STATE_DEAD;
            break;
        }
        // The yard is emptied on the fifth tick of standing there; until then nothing has been
        // taken and ending the trip costs nothing.
        if (++f.wait_ticks <= 4)
            break;
        f.load_amount = 0;
        // The result is what the yard could not supply. With 300 in stock, 400 are asked for, 100
        // are missing and 400 - 100 = 300 go back.
        const int32_t missing =
            storage_yard_remove_resource(f.owner, f.destination_building, f.cart_kind, BLOCK_UNITS);
        if (missing > 0) {
            // A yard short of a whole block gets back what was taken.
            storage_yard_add_resource(f.owner, f.destination_building, f.cart_kind, BLOCK_UNITS - missing);
            f.resource = 0;
            f.action_state = IDLE;
            figure_route_free(id);
            f.anim_frame = 0;
            break;
        }
        figure_route_free(id);
        const int32_t part_type = g_buildings[part].type;
        if (part_type == BUILD_SUN_TEMPLE || part_type == BUILD_MAUSOLEUM) {
            // Sandstone for the mason of a sun temple or mausoleum part: hauled to the part's access tile.
            int32_t x = f.tile_x, y = f.tile_y;
            if (part_type == BUILD_SUN_TEMPLE)
                sun_temple_access_tile(part, &x, &y);
            else
                mausoleum_access_tile(part, &x, &y);
            // The destination fields are split on purpose: x and y lead to the access tile where
            // the walk ends, while the grid offset names the part the block is for. The hauling
            // action is set along with them, so the team finds a leader it may follow.
            f.action_state = part_type == BUILD_SUN_TEMPLE ? LAB_HAULING_TO_TEMPLE : LAB_HAULING_TO_TOMB;
            f.destination_x = static_cast<int16_t>(x);
            f.destination_y = static_cast<int16_t>(y);
            f.destination_grid_offset = g_buildings[part].grid_offset;
            f.roam_counter = 0;
            f.wait_ticks = 0;
            create_team(id, f);
            f.anim_frame = 0;
            break;
        }
        if (part_type != BUILD_PYRAMID) {
            f.action_state = IDLE;
            f.wait_ticks = 0;
            f.anim_frame = 0;
            break;
        }
        // The yard's id is kept because destination_building is about to be replaced by the part,
        // and the yard is needed again if the block has to go back.
        const int32_t yard = f.destination_building;
        f.action_state = LAB_SETTING_OFF;
        f.wait_ticks = 0;
        f.destination_building = static_cast<int16_t>(part);
        pyramid_worker_go_to_start_part(id, part);
        f.site_to_part = static_cast<int16_t>(part);
        // Standing on the start tile already, the laborer needs no route, and the missing route
        // must not be taken for a failure. It then goes onto the site at once, skipping the
        // setting-off and the walk.
        const bool there = f.tile_x == f.destination_x && f.tile_y == f.destination_y;
        if (!there) {
            figure_route_compute(id);
            if (f.route_slot <= 0) {
                // No way to the site: the block goes back into the yard and no team sets off.
                storage_yard_add_resource(f.owner, yard, f.cart_kind, BLOCK_UNITS);
                f.action_state = IDLE;
                f.anim_frame = 0;
                break;
            }
        }
        // The team is made only after the way is known, so a block put back into the yard does not
        // also appear on the road.
        create_team(id, f);
        if (there) {
            f.action_state = LAB_HAULING;
            pyramid_hauler_bind(id);
            pyramid_worker_start_on_site(id);
        }
        f.anim_frame = 0;
        break;
    }
    case LAB_SETTING_OFF:
        // The worker may have gone since the block was taken. This binds the laborer to another
        // one where possible, and on false it holds the team here for the tick.
        if (!laborer_serve_worker(id))
            break;
        // Without a route the laborer tries again at waits of 30, 60 and 90, and goes idle at 120.
        if (f.route_slot <= 0) {
            f.wait_ticks++;
            if (f.wait_ticks >= 120) {
                f.action_state = IDLE;
                break;
            }
            if (f.wait_ticks % 30 == 0)
                figure_route_compute(id);
            break;
        }
        if (!pyramid_hauler_spacing_ok(id))
            break;
        // The case falls through so that the walk starts in this same tick.
        f.action_state = LAB_TO_SITE;
        [[fallthrough]];
    case LAB_TO_SITE:
        f.terrain_usage = TERRAIN_USAGE_MONUMENT;
        f.draw_apart = 0;
        move(id, f);
        if (++f.wait_ticks > 30) {
            f.wait_ticks = 0;
            const Building *d = &building_get(f.destination_building);
            int32_t x, y;
            // Looked at every 31 ticks for a laborer bound for ground work: if no tile is left to
            // prepare, the walk has no purpose. Only the answer is used here; the tile in x and y
            // is not.
            if (is_part(d) && d->pyramid.stage >= PYRAMID_STAGE_SURVEYED &&
                !pyramid_prep_find_tile(pyramid_main_of(f.destination_building), &x, &y, true)) {
                f.action_state = IDLE;
                break;
            }
        }
        if (f.direction == FIGURE_DIRECTION_ARRIVED) {
            Building *here = building_at(f.destination_grid_offset);
            if (!is_part(here)) {
                f.action_state = IDLE;
            } else if (here->pyramid.stage <= PYRAMID_STAGE_TOP) {
                f.action_state = LAB_HAULING;
                f.site_to_part = building_grid[f.destination_grid_offset];
                pyramid_hauler_bind(id);
                pyramid_worker_start_on_site(id);
            } else {
                f.destination_building = building_grid[f.destination_grid_offset];
                // The straight walk to the prepared tile starts from the precise position, so that
                // is first set from the tile: tile 20 becomes 300.
                f.precise_x = static_cast<int16_t>(f.tile_x * 15);
                f.precise_y = static_cast<int16_t>(f.tile_y * 15);
                f.action_state = pyramid_prep_send_laborer(id) ? LAB_TO_PREP_TILE : IDLE;
            }
        } else if (f.direction == FIGURE_DIRECTION_BLOCKED) {
            figure_route_free(id);
        } else if (f.direction == FIGURE_DIRECTION_NO_ROUTE) {
            f.state = FIGURE_STATE_DEAD;
        }
        break;
    case LAB_HAULING: {
        f.draw_apart = 0;
        const Figure *w = partner;
        const Building *wp = w ? building_at(w->destination_grid_offset) : nullptr;
        if (!w || !wp || !pyramid_part_worker_active(building_grid[w->destination_grid_offset])) {
            // The worker this block was meant for is no longer active, so another one waiting on
            // the same pyramid takes it. As in laborer_serve_worker, both figures are given the
            // new link.
            const int32_t other = pyramid_find_worker_awaiting_block(f.site_to_part, true);
            if (other) {
                f.leader_figure = static_cast<int16_t>(other);
                figure_array[other].leader_figure = static_cast<int16_t>(id);
            } else {
                const int32_t main = pyramid_main_of(f.site_to_part);
                // Blocks are still to be laid but nobody is ready for one. The team stands where
                // it is and asks again on the next tick.
                if (main && g_buildings[main].pyramid.blocks_remaining > 0)
                    break;
                f.action_state = IDLE;
                f.site_substate = 0;
                break;
            }
        }
        pyramid_worker_arrive(id, SITE_WORKER_LABORER, IDLE, LAB_TURNING);
        // The climb can end by sending the laborer home. site_substate is cleared then, so a later
        // trip does not start as if it were still on the site.
        if (f.action_state == IDLE)
            f.site_substate = 0;
        break;
    }
    case LAB_TURNING: {
        f.draw_apart = 0;
        const Building *wp = partner ? building_at(partner->destination_grid_offset) : nullptr;
        if (!is_part(wp)) {
            f.action_state = IDLE;
            f.site_substate = 0;
            break;
        }
        // The target is the tile the worker stands bound to, at the level the laborer has reached.
        // The walk itself is done in the next action, so this one lasts a single tick.
        pyramid_worker_move_to_part(id, building_grid[partner->destination_grid_offset], f.site_to_level,
                                    false);
        f.action_state = LAB_DELIVERING;
        break;
    }
    case LAB_DELIVERING:
        f.draw_apart = 0;
        if (pyramid_worker_step(id, 1)) {
            if (partner) {
                // The partner pointer is read-only, so the worker is taken again to be changed.
                // Only a worker that is waiting is set to work; one busy with something else keeps
                // its action.
                Figure &w = figure_array[f.leader_figure];
                if (w.type == FIG_STONE_MASON && w.action_state == MASON_WAITING)
                    w.action_state = MASON_WORKING;
                else if (w.type == FIG_BRICK_LAYER && w.action_state == BRICK_WAITING)
                    w.action_state = BRICK_LAYING;
                // A zero wait starts the worker's time of preparing the block, which is measured
                // from here.
                w.wait_ticks = 0;
                pyramid_hauler_deliver(f.leader_figure);
            }
            f.action_state = LAB_DELIVERED;
            f.wait_ticks = 0;
        }
        break;
    case LAB_TO_PREP_TILE:
        f.cross_country = 1;
        f.draw_apart = 0;
        if (figure_move_cross_country(id, 1)) {
            f.action_state = LAB_LEVELLING;
            f.wait_ticks = 0;
        }
        break;
    case LAB_LEVELLING:
        // True means this tile still needs work. The lines below run once for each finished tile.
        if (pyramid_prep_work(id))
            break;
        // The farms come first: a floodplain farm short of hands calls the laborer back to its camp.
        if (flood_farm_needs_worker()) {
            f.action_state = IDLE;
            break;
        }
        // Counted from the zero set while idling: after the first, second and third tile the
        // laborer is sent on, and after the fourth it goes back to its camp.
        if (++f.retry_count > 3) {
            f.action_state = IDLE;
            break;
        }
        f.action_state = pyramid_prep_send_laborer(id) ? LAB_TO_PREP_TILE : IDLE;
        break;
    case LAB_HAULING_TO_TEMPLE:
    case LAB_HAULING_TO_TOMB:
        f.draw_apart = 0;
        f.terrain_usage = TERRAIN_USAGE_MONUMENT;
        move(id, f);
        if (f.direction == FIGURE_DIRECTION_ARRIVED) {
            // The mason is woken only if it is still waiting for this block. The laborer counts as
            // having delivered either way.
            if (partner && partner->type == FIG_STONE_MASON && partner->action_state == MASON_WAITING) {
                Figure &w = figure_array[f.leader_figure];
                w.action_state = MASON_WORKING;
                w.wait_ticks = 0;
            }
            f.action_state = LAB_DELIVERED;
            f.wait_ticks = 0;
        } else if (f.action_state == LAB_HAULING_TO_TOMB && f.direction == FIGURE_DIRECTION_BLOCKED) {
            figure_route_free(id);
            f.roam_counter = 0;
        } else if (f.action_state == LAB_HAULING_TO_TOMB && f.direction == FIGURE_DIRECTION_NO_ROUTE) {
            f.action_state = IDLE;
        }
        break;
    case LAB_TO_TEMPLE_PART:
    case LAB_TO_TOMB_PART:
        f.draw_apart = 0;
        f.terrain_usage = TERRAIN_USAGE_MONUMENT;
        move(id, f);
        if (f.direction == FIGURE_DIRECTION_ARRIVED) {
            // The two monuments share the code, and the action alone remembers which one it is, so
            // the temple and tomb actions must stay in pairs.
            f.action_state = f.action_state == LAB_TO_TEMPLE_PART ? LAB_AT_TEMPLE_PART : LAB_AT_TOMB_PART;
            f.wait_ticks = 0;
        } else if (f.direction == FIGURE_DIRECTION_BLOCKED || f.direction == FIGURE_DIRECTION_NO_ROUTE) {
            figure_route_free(id);
            f.action_state = IDLE;
        }
        break;
    case LAB_AT_TEMPLE_PART:
    case LAB_AT_TOMB_PART: {
        if (!building_at(f.destination_grid_offset)) {
            f.action_state = IDLE;
            break;
        }
        // Noted before the work is done, because a finished job sets the action to idle and the
        // monument could not be told from it afterwards.
        const bool temple = f.action_state == LAB_AT_TEMPLE_PART;
        if (temple)
            sun_temple_part_work(building_grid[f.destination_grid_offset], id, IDLE);
        else
            mausoleum_part_work(building_grid[f.destination_grid_offset], id, IDLE);
        if (f.action_state != IDLE)
            break;
        // A job done: more ground work at the monument, up to four jobs in a row.
        if (++f.retry_count < GROUND_WORK_JOBS_IN_A_ROW) {
            // The search gives the laborer its next action if it finds a job. If it finds none,
            // the action stays idle and the laborer returns to its camp.
            if (temple)
                sun_temple_find_with_work(id);
            else
                mausoleum_find_with_work(id);
        } else {
            f.retry_count = 0;
        }
        break;
    }
    case LAB_DELIVERED:
        // The laborer stands still for these ticks while the team closes up behind it. Going idle
        // then ends the team, and draw_apart is set again as it is in the camp.
        if (++f.wait_ticks > 42) {
            f.action_state = IDLE;
            f.site_substate = 0;
            f.wait_ticks = 0;
            f.draw_apart = 1;
        }
        break;
    case FIGURE_ACTION_DYING:
        // This does not use dying(), which would lower the camp's count itself; the block after
        // the switch already does that for every death in the switch.
        figure_corpse_tick(id);
        if (f.state == FIGURE_STATE_ALIVE && ++f.wait_ticks > FIGURE_DYING_TICKS)
            f.state = FIGURE_STATE_DEAD;
        break;
    default:
        shared_action(id, f);
        break;
    }
    // The actions above only set the state, and the camp's count is lowered here in one place. Do
    // not call mark_dead inside the switch, or the same laborer would be counted off twice.
    if (f.state == FIGURE_STATE_DEAD) {
        Building &home = building_get(f.home_building);
        if (building_id_valid(f.home_building) && home.shows > 0)
            home.shows--;
    }
    const uint8_t a = f.action_state;
    // A laborer walks to a site either with a block or for ground work, both under LAB_TO_SITE, so
    // leader_figure tells whether there is something to pull. In the ferry queue the saved action
    // is asked instead.
    const bool pulling = a == LAB_TURNING || a == LAB_DELIVERING || a == LAB_HAULING_TO_TEMPLE ||
                         a == LAB_HAULING_TO_TOMB ||
                         ((a == LAB_TO_SITE || a == LAB_SETTING_OFF) && f.leader_figure) ||
                         (a == FIGURE_ACTION_FERRY_QUEUE && f.saved_action == LAB_TO_SITE);
    const bool working = a == LAB_LEVELLING || a == LAB_AT_TEMPLE_PART || a == LAB_AT_TOMB_PART;
    set_image(f, pulling   ? WALKER_GROUP_LABORER_PULLING
                 : working ? WALKER_GROUP_LABORER_WORKING
                           : WALKER_GROUP_LABORER);
}

namespace
{

void team_member_action(bool block)
{
    const int32_t id = current_figure_id;
    Figure &f = *figure_get(id);
    int32_t position = 0;
    // The position counts along the line from the laborer and sets how far behind this member
    // closes up at the end.
    const int32_t laborer = team_laborer(id, &position);
    const Figure *leader =
        f.leader_figure > 0 && f.leader_figure < MAX_FIGURES ? &figure_array[f.leader_figure] : nullptr;
    f.draw_apart = 0;
    f.cross_country = 0;
    const Figure *l = laborer ? &figure_array[laborer] : nullptr;
    // The actions during which a leader may have a team behind it. Any new hauling action has to
    // be added here, or the team ends on its next tick.
    auto hauling = [](int32_t a) {
        return a == LAB_TO_SITE || a == LAB_HAULING || a == LAB_TURNING || a == LAB_DELIVERING || a == 23 ||
               a == 26 || a == LAB_DELIVERED || a == LAB_SETTING_OFF || a == 6 || a == 7;
    };
    // Each member looks at the figure right in front of it. When the laborer stops hauling, the
    // first puller ends, then the one behind it loses its leader, and so the line dissolves from
    // front to back.
    const bool follows = leader && leader->state == FIGURE_STATE_ALIVE &&
                         ((leader->type == FIG_LABORER && hauling(leader->action_state)) ||
                          (leader->type == FIG_STONE_PULLER && leader->action_state == IDLE));
    if (!follows || !l) {
        // No count is lowered, since create_team gave these figures no home building.
        f.state = FIGURE_STATE_DEAD;
        return;
    }
    f.anim_frame = static_cast<uint8_t>((f.anim_frame + 1) % 12);
    if (l->action_state != FIGURE_ACTION_ON_FERRY) {
        const int32_t cap = block ? 12 : 7;
        int32_t lag = cap;
        // After delivery the line closes up. A puller at position 3 has a lag of 21 - 18 = 3 at a
        // wait of 18, and 1 from a wait of 20 on; before a wait of 14 the cap of 7 holds. The
        // block gets 5 more because it trails farther behind.
        if (l->action_state == LAB_DELIVERED)
            lag = std::clamp(position * 7 - l->wait_ticks + (block ? 5 : 0), 1, cap);
        follow_figure_closely(id, f.leader_figure, 1, lag);
    } else {
        // On the ferry the members do not move by themselves. The flag is cleared at the start of
        // each tick, so they appear again once the laborer is ashore.
        f.draw_apart = 1;
    }
    if (block) {
        // One picture set per block resource, and a second five while the team climbs the site.
        int32_t set = 4;
        switch (f.resource) {
        case RESOURCE_STONE:
            set = 0;
            break;
        case RESOURCE_SPECIAL_STONE:
            set = 1;
            break;
        case RESOURCE_GRANITE:
            set = 2;
            break;
        case RESOURCE_SANDSTONE:
            set = 3;
            break;
        default:
            break;
        }
        // Climbing means the level ahead is above the one being left. Sandstone then uses set 3 +
        // 5 = 8, and at facing 2 that is picture 8 * 8 + 2 = 66 of the group.
        if (l->site_substate != 0 && l->site_to_level > l->site_from_level)
            set += 5;
        set_frame(f, WALKER_GROUP_PULLED_BLOCK, set);
    } else {
        // The lowest bit is the 0 or 1 that create_team gave in turn, so pullers next to each
        // other use different picture groups. The second group must directly follow the first.
        set_image(f, WALKER_GROUP_PULLER + (f.resource & 1));
    }
}

} // namespace

void stone_puller_action()
{
    team_member_action(false);
}

void pulled_stone_action()
{
    team_member_action(true);
}
