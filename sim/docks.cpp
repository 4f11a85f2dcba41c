// Docks, wharves, shipyards and ferry landings: the docks' open water, their steps in the daily walker
// pass, the choice of the next boat to build, and the values a new boat starts with.
#include "sim/docks.h"

#include "core/calc.h"
#include "core/int_queue.h"
#include "figure/figure_store.h"
#include "map/map_destinations.h"
#include "map/water_routes.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/god_types.h"
#include "records/map_grid.h"
#include "records/resource_types.h"
#include "records/scenario_record.h"
#include "sim/building_model.h"
#include "sim/building_pools.h"
#include "sim/city_records.h"
#include "sim/model_files.h"
#include "sim/temple_complex.h"
#include "sim/walker_spawn.h"

#include <algorithm>

// Runs the daily step of one water building at a time, keeps the links between buildings and their
// figures, and turns shipyard work into boats. water_building_generate_walkers picks the step by
// building type. A shipyard keeps its job in one word between steps: it takes a repair first, else
// asks shipyard_choose_boat for a type, and the finished boat is tied to the wharf that
// wharf_claim_for_boat finds. Road and open-water searches leave their tile in the shared
// search_result_tile, so a figure must be created before another search runs.
int32_t shipyard_debug_no_cost;

namespace
{

constexpr int32_t BUILD_DOCK_SECOND = 192;
constexpr int32_t SEEKER_THRESHOLD = 50;
constexpr int32_t DOCK_AREA = 3;
constexpr uint8_t ACTION_NEW = 8;
constexpr int32_t DIRECTION_SOUTH = 4;
constexpr int16_t FISH_LOAD = 100;
constexpr int16_t FISH_CART_WAIT = 30;
// The share of a ship's attack its ram deals before a straight run.
constexpr int32_t RAM_LOW_PERCENT = 20;
// Ferry landings send their boat at these counter delays by staffing band 100 %, 75 %, 50 %, 25 %.
constexpr int32_t FERRY_DELAYS[4] = {3, 7, 15, 29};

// Type 192 is handled exactly like BUILD_DOCK, here and in the switch of
// water_building_generate_walkers, so both places must change together.
bool is_dock(int32_t type)
{
    return type == BUILD_DOCK || type == BUILD_DOCK_SECOND;
}

// A figure id from a building's field: the figure when it is in range, else null.
Figure *figure_named(int32_t id)
{
    // Id 0 marks an empty field, so it yields null although the array has an element 0. The figure
    // returned may be free or of another type; callers check that themselves.
    return id > 0 && id < MAX_FIGURES ? &figure_array[id] : nullptr;
}

// Whether boats from the river reach the 3 x 3 site at (x, y). The water row of a site on the shore is
// never navigable itself (its land neighbours close it), so the last water flood is read on the ring of
// tiles around the site, where the river's open water is.
bool area_reached(int32_t x, int32_t y)
{
    return map_water_reached_around(x, y, DOCK_AREA);
}

// The flood is shared state that area_reached reads, so its answer holds only after this call and
// before another water flood.
bool flood_from_river_entry()
{
    return route_search_water(scenario_record.river_entry_point.x, scenario_record.river_entry_point.y);
}

// The wharf's boat slot names a living boat of its kind, or is cleared.
void wharf_check_boat(Building &b, int32_t boat_type)
{
    const Figure *f = figure_named(b.boat_id);
    if (!f || f->state != FIGURE_STATE_ALIVE || f->type != boat_type)
        b.boat_id = 0;
}

// Staffing of 1 to 49 % gives one docker, 50 to 74 % two, 75 % and more three, which fills the
// three slots dock_step scans.
int32_t dockers_wanted(int32_t percent)
{
    if (percent <= 0)
        return 0;
    if (percent < 50)
        return 1;
    if (percent < 75)
        return 2;
    return 3;
}

// Compares the dockers held in the three slots with the number staffing allows and closes the gap
// by one docker per call, so going from none to three takes three steps.
void dock_step(Building &b, int32_t id)
{
    if (!building_spawn_road_steps(id, SEEKER_THRESHOLD))
        return;
    const int32_t wanted = dockers_wanted(building_staffing_percent(id));
    int32_t out = 0;
    int32_t last = -1;
    int32_t first_empty = -1;
    for (int32_t i = 0; i < 3; i++) {
        const Figure *f = figure_named(b.walker_ids[i]);
        // A slot is cleared when its figure was freed or now has another type or home. A docker
        // marked dead passes this test and keeps his slot until his record is freed.
        if (!f || f->state == FIGURE_STATE_FREE || f->type != FIG_DOCKER || f->home_building != id)
            b.walker_ids[i] = 0;
        if (b.walker_ids[i]) {
            out++;
            last = i;
        } else if (first_empty < 0) {
            first_empty = i;
        }
    }
    if (out > wanted) {
        // More out than wanted means at least one slot is filled, so last is a valid index. With
        // three out and two wanted, the docker in slot 2 goes.
        figure_array[b.walker_ids[last]].state = FIGURE_STATE_DEAD;
    } else if (out < wanted) {
        // Fewer out than wanted means at most two slots are filled, so first_empty was set. If no
        // figure is created, the slot stays 0 and the next step tries again.
        const int32_t fid =
            figure_create(b.owner, FIG_DOCKER, search_result_tile.x, search_result_tile.y, DIRECTION_SOUTH);
        if (!fid)
            return;
        figure_array[fid].action_state = ACTION_NEW;
        figure_array[fid].home_building = static_cast<int16_t>(id);
        b.walker_ids[first_empty] = static_cast<int16_t>(fid);
    }
}

// Sends a cart when spawn_counter is not 0, one at a time. The boat slot is checked before the
// road step, so a boat that is gone is dropped even when that step ends the work.
void fishing_wharf_step(Building &b, int32_t id)
{
    wharf_check_boat(b, FIG_FISHING_BOAT);
    if (!building_spawn_road_steps(id, SEEKER_THRESHOLD))
        return;
    const Figure *cart = figure_named(b.agent);
    // The figure id may have passed to another figure, so the old cart blocks a new one only while
    // it is alive, still a cart and still this wharf's. The counter is kept meanwhile, so the cart
    // goes out later.
    if ((cart && cart->state == FIGURE_STATE_ALIVE && cart->type == FIG_CART && cart->home_building == id) ||
        b.spawn_counter == 0)
        return;
    b.spawn_counter = 0;
    city_current().fish_shipped += FISH_LOAD;
    b.industry.wharf_catch = 0;
    b.output_resource = RESOURCE_FISH;
    const int32_t fid =
        figure_create(b.owner, FIG_CART, search_result_tile.x, search_result_tile.y, DIRECTION_SOUTH);
    if (!fid)
        return;
    Figure &f = figure_array[fid];
    f.action_state = ACTION_NEW;
    f.home_building = static_cast<int16_t>(id);
    f.load_amount = city_temple_complex_has_addon(GOD_OSIRIS, 2) ? 2 * FISH_LOAD : FISH_LOAD;
    f.resource = RESOURCE_FISH;
    f.wait_ticks = FISH_CART_WAIT;
    b.agent = static_cast<int16_t>(fid);
}

// Work a shipyard does per day by staffing band.
constexpr int32_t SHIPYARD_RATES[5] = {10, 8, 6, 4, 2};

// Staffing without a band gives 0. At rate 10 a boat reaches SHIPYARD_BOAT_DONE, 160, in 16 steps,
// at rate 2 in 80.
int32_t shipyard_rate(int32_t percent)
{
    const int32_t band = staffing_band(percent);
    return band < 0 ? 0 : SHIPYARD_RATES[band];
}

bool is_boat_type(int32_t type)
{
    return type == FIG_FISHING_BOAT || type == FIG_TRANSPORT || type == FIG_WARSHIP;
}

// Puts the finished boat on open water beside the yard and ties it to its wharf. Timber is taken
// only once the figure exists, so a launch without water or figure costs none and leaves the job
// word set.
void shipyard_launch(Building &b, int32_t wharf_id, int32_t boat_type)
{
    if (!map_open_water_next_to(b.x, b.y, b.size))
        return;
    const int32_t fid = figure_create(b.owner, boat_type, search_result_tile.x, search_result_tile.y, 0);
    if (!fid)
        return;
    Figure &f = figure_array[fid];
    f.action_state = ACTION_NEW;
    if (boat_type == FIG_FISHING_BOAT) {
        f.straight_run = 0;
        f.damage_capacity = f.damage_capacity_max = figure_type_properties_get(boat_type).max_damage;
    } else {
        // The no-cost flag only lets the work go on without timber: the launch still takes its timber,
        // as much as the yard holds (never a stock below 0).
        b.goods = static_cast<int16_t>(std::max(0, b.goods - SHIPYARD_TIMBER_PER_SHIP));
        if (boat_type == FIG_TRANSPORT)
            figure_init_from_model(fid);
        else
            warship_init_from_model(fid);
    }
    // Both ends of the link are needed: wharf_claim_for_boat and shipyard_choose_boat clear
    // agent_4 when the boat's home_building is not that wharf.
    f.home_building = static_cast<int16_t>(wharf_id);
    building_get(wharf_id).agent_4 = static_cast<int16_t>(fid);
    b.shipyard_state = SHIPYARD_JOB_IDLE;
}

// Adds one step of work. The wharf is looked up anew each time, so the job and its progress are
// dropped once no wharf lacks such a boat.
void shipyard_build(Building &b, int32_t boat_type, int32_t rate)
{
    const int32_t wharf = wharf_claim_for_boat(boat_type);
    if (!wharf) {
        b.shipyard_state = SHIPYARD_JOB_IDLE;
        b.production_progress = 0;
        return;
    }
    if (b.goods < SHIPYARD_TIMBER_PER_SHIP && boat_type != FIG_FISHING_BOAT && !shipyard_debug_no_cost) {
        // Short of timber, the work stands still but keeps its progress. Fishing boats need no
        // timber, so if one is wanted the yard gives up the waiting job and can take that one on
        // its next step.
        rate = 0;
        int32_t needed = 0;
        if (shipyard_choose_boat(&needed) && needed == FIG_FISHING_BOAT) {
            b.shipyard_state = SHIPYARD_JOB_IDLE;
            b.production_progress = 0;
            return;
        }
    }
    b.production_progress = static_cast<int16_t>(b.production_progress + rate);
    if (b.production_progress < SHIPYARD_BOAT_DONE)
        return;
    // Surplus work is not carried over: 156 + 10 passes 160, and the next boat still starts at 0.
    b.production_progress = 0;
    shipyard_launch(b, wharf, boat_type);
}

void shipyard_repair(Building &b, int32_t ship_id, int32_t rate)
{
    // The job word comes from a saved game: a boat it names must still be a ship in the store.
    Figure *f = figure_named(ship_id);
    if (!f || f->state != FIGURE_STATE_ALIVE || (f->type != FIG_TRANSPORT && f->type != FIG_WARSHIP)) {
        b.shipyard_state = SHIPYARD_JOB_IDLE;
        return;
    }
    // Without timber the repair waits, and the job word is kept.
    if (b.goods < 1 && !shipyard_debug_no_cost)
        return;
    // A step costs one timber whatever the rate adds: 60 missing points take 6 timber at rate 10
    // and 30 at rate 2.
    f->damage_capacity += rate;
    if (!shipyard_debug_no_cost)
        b.goods--;
    if (f->damage_capacity >= f->damage_capacity_max) {
        f->damage_capacity = f->damage_capacity_max;
        b.shipyard_state = SHIPYARD_JOB_IDLE;
        f->action_state = ACTION_NEW;
    }
}

// Carries on with the stored job, or picks a new one whose work starts on the next step. The word
// is kind plus value: 0x1000 + boat type for building, 0x2000 + figure id for a repair.
void shipyard_step(Building &b, int32_t id)
{
    if (!building_spawn_road_steps(id, SEEKER_THRESHOLD))
        return;
    const uint16_t kind = b.shipyard_state & SHIPYARD_JOB_KIND_MASK;
    const int32_t value = b.shipyard_state & SHIPYARD_JOB_VALUE_MASK;
    const int32_t rate = shipyard_rate(building_staffing_percent(id));
    switch (kind) {
    case SHIPYARD_JOB_BUILDING:
        // Only the three boat types may come out of a shipyard, whatever a saved job word says.
        if (!is_boat_type(value)) {
            b.shipyard_state = SHIPYARD_JOB_IDLE;
            return;
        }
        shipyard_build(b, value, rate);
        return;
    case SHIPYARD_JOB_REPAIRING:
        shipyard_repair(b, value, rate);
        return;
    case SHIPYARD_JOB_IDLE:
        break;
    default:
        b.shipyard_state = SHIPYARD_JOB_IDLE;
        return;
    }
    int32_t ship = 0;
    if (shipyard_repair_queue_next(id, &ship)) {
        // The ship has already left its queue, so the job must be stored here or the ship would be
        // forgotten. The low 12 bits hold ids up to 4095.
        b.shipyard_state = static_cast<uint16_t>(SHIPYARD_JOB_REPAIRING + (ship & SHIPYARD_JOB_VALUE_MASK));
        return;
    }
    int32_t type = 0;
    if (!shipyard_choose_boat(&type))
        return;
    // A stored job counts as supply in shipyard_choose_boat. A yard short of timber therefore
    // stays idle, so that it does not keep a stocked yard from the work.
    if (type != FIG_FISHING_BOAT && b.goods < SHIPYARD_TIMBER_PER_SHIP)
        return;
    b.shipyard_state = static_cast<uint16_t>(SHIPYARD_JOB_BUILDING + type);
}

// Creates no boat itself, since shipyards deliver it. The result of the road step is not needed
// because nothing follows.
void military_wharf_step(Building &b, int32_t id, int32_t boat_type)
{
    wharf_check_boat(b, boat_type);
    building_spawn_road_steps(id, SEEKER_THRESHOLD);
}

int32_t ferry_delay(int32_t percent)
{
    const int32_t band = staffing_band(percent);
    return band < 0 || band >= 4 ? 0 : FERRY_DELAYS[band];
}

// Seeks labour even without a partner landing, but launches only with a partner (ferry_partner not
// below 0) and some staff.
void ferry_landing_step(Building &b, int32_t id)
{
    if (!map_road_access_for_building(b.x, b.y, b.size))
        return;
    if (b.acc <= SEEKER_THRESHOLD)
        building_labor_seeker_spawn(id);
    const int32_t percent = building_staffing_percent(id);
    if (b.ferry_partner < 0 || percent <= 0)
        return;
    b.spawn_counter++;
    // The counter must pass the delay: with 3 it runs 1, 2, 3 and gets through at 4, so a full
    // staff tries on every fourth step.
    if (b.spawn_counter <= ferry_delay(percent))
        return;
    // Reset before the boat is looked at, so a try that finds the boat alive or no open water is
    // followed by another full delay.
    b.spawn_counter = 0;
    const Figure *boat = figure_named(b.walker_id);
    if (boat && boat->state == FIGURE_STATE_ALIVE && boat->type == FIG_FERRY_BOAT &&
        boat->home_building == id)
        return;
    if (!map_open_water_next_to(b.x, b.y, b.size))
        return;
    const int32_t fid = figure_create(b.owner, FIG_FERRY_BOAT, search_result_tile.x, search_result_tile.y, 0);
    if (!fid)
        return;
    Figure &f = figure_array[fid];
    f.action_state = ACTION_NEW;
    f.home_building = static_cast<int16_t>(id);
    b.walker_id = static_cast<int16_t>(fid);
    const int32_t record = figure_aux_record_alloc();
    f.ferry_record = record;
    // Entries from 1 on start at -1, not 0; entry 0 stays as the allocation left it.
    for (int32_t i = 1; i < FIGURE_AUX_INTS; i++)
        figure_aux_int_set(record, i, -1);
}

} // namespace

// One flood serves all docks because it starts at the river entry. water_sup is written either
// way, so a dock that gets cut off loses its access.
void docks_update_water_access()
{
    flood_from_river_entry();
    for (int32_t id = 1; id <= highest_building_id && id < MAX_BUILDINGS; id++) {
        Building &b = building_get(id);
        if (b.state != BUILDING_STATE_IN_USE || b.house_class || !is_dock(b.type))
            continue;
        b.water_sup = area_reached(b.x, b.y) ? 1 : 0;
    }
}

// Floods anew because the last flood may have started elsewhere, and thereby replaces it for later
// readers.
bool dock_site_has_water_route(int32_t x, int32_t y)
{
    flood_from_river_entry();
    return area_reached(x, y);
}

void water_building_generate_walkers(int32_t building_id)
{
    Building &b = building_get(building_id);
    switch (b.type) {
    case BUILD_DOCK:
    case BUILD_DOCK_SECOND:
        dock_step(b, building_id);
        break;
    case BUILD_FISHING_WHARF:
        fishing_wharf_step(b, building_id);
        break;
    case BUILD_TRANSPORT_WHARF:
        military_wharf_step(b, building_id, FIG_TRANSPORT);
        break;
    case BUILD_WARSHIP_WHARF:
        military_wharf_step(b, building_id, FIG_WARSHIP);
        break;
    case BUILD_SHIPYARD:
        shipyard_step(b, building_id);
        break;
    case BUILD_FERRY:
        ferry_landing_step(b, building_id);
        break;
    default:
        break;
    }
}

// Reserves nothing: the link is made in shipyard_launch, so shipyard_build has to ask again on
// each step. The lowest id wins, and any type other than fishing boat or transport leads to
// warship wharves.
int32_t wharf_claim_for_boat(int32_t boat_type)
{
    const int32_t wharf_type = boat_type == FIG_FISHING_BOAT ? BUILD_FISHING_WHARF
                               : boat_type == FIG_TRANSPORT  ? BUILD_TRANSPORT_WHARF
                                                             : BUILD_WARSHIP_WHARF;
    for (int32_t id = 1; id <= highest_building_id && id < MAX_BUILDINGS; id++) {
        Building &b = building_get(id);
        // Unlike in shipyard_choose_boat, unstaffed wharves count, so a wharf losing its workers
        // does not end the boat being built for it.
        if (b.type != wharf_type || b.state == BUILDING_STATE_FREE)
            continue;
        if (b.agent_4 <= 0)
            return id;
        const Figure *f = figure_named(b.agent_4);
        if (!f || f->state == FIGURE_STATE_FREE || (f->type != 0 && f->type != boat_type) ||
            f->home_building != id) {
            b.agent_4 = 0;
            return id;
        }
    }
    return 0;
}

bool shipyard_repair_queue_next(int32_t shipyard_id, int32_t *figure_id)
{
    // Queue numbers start at 1, so 0 means the yard has none. The pop removes the ship, and the
    // caller must act on the id it gets.
    const int32_t index = building_get(shipyard_id).repair_queue;
    *figure_id = 0;
    if (index < 1 || index > REPAIR_QUEUE_COUNT)
        return false;
    *figure_id = repair_queue_pop(&repair_queues[index - 1]);
    return *figure_id != 0;
}

// Tallies staffed wharves, their boats and the boats being built, then picks the first type with a
// gap. It also clears agent_4 of staffed wharves whose boat is gone; on false *figure_type is left
// alone.
bool shipyard_choose_boat(int32_t *figure_type)
{
    struct Need {
        int32_t wharf_type;
        int32_t boat_type;
        int32_t wharves = 0;
        int32_t with_boat = 0;
        int32_t building = 0;
    };
    Need needs[3] = {{BUILD_FISHING_WHARF, FIG_FISHING_BOAT},
                     {BUILD_TRANSPORT_WHARF, FIG_TRANSPORT},
                     {BUILD_WARSHIP_WHARF, FIG_WARSHIP}};
    for (int32_t id = 1; id <= highest_building_id && id < MAX_BUILDINGS; id++) {
        Building &b = building_get(id);
        // Unstaffed yards are skipped too, so their unfinished boat does not count and another
        // yard may start one.
        if (b.state != BUILDING_STATE_IN_USE || b.employees <= 0)
            continue;
        for (Need &n : needs) {
            if (b.type == n.wharf_type) {
                n.wharves++;
                const Figure *f = figure_named(b.agent_4);
                if (f && f->state == FIGURE_STATE_ALIVE && f->type == n.boat_type && f->home_building == id)
                    n.with_boat++;
                else
                    b.agent_4 = 0;
            } else if (b.type == BUILD_SHIPYARD && b.shipyard_state == SHIPYARD_JOB_BUILDING + n.boat_type) {
                n.building++;
            }
        }
    }
    for (const Need &n : needs) {
        // Three wharves with one boat out and one being built give 2 < 3, so that type is chosen.
        // The table order sets the priority: fishing boats, transports, warships.
        if (n.building + n.with_boat < n.wharves) {
            *figure_type = n.boat_type;
            return true;
        }
    }
    return false;
}

// The figure's type must be set beforehand, as it selects the properties. The hull starts full,
// with current and maximum value equal.
void figure_init_from_model(int32_t figure_id)
{
    Figure *f = figure_get(figure_id);
    const FigureTypeProperties &p = figure_type_properties_get(f->type);
    f->straight_run = 0;
    f->fatigue_mode = 0;
    f->troops_aboard = 0;
    f->damage_capacity = f->damage_capacity_max = p.max_damage;
    f->model_speed_class = static_cast<int16_t>(p.speed_class);
}

// Includes figure_init_from_model, so a warship needs only this call.
void warship_init_from_model(int32_t figure_id)
{
    figure_init_from_model(figure_id);
    Figure *f = figure_get(figure_id);
    const FigureTypeProperties &p = figure_type_properties_get(f->type);
    f->fatigue_ticks = 0;
    f->ram_cooldown = 0;
    f->model_sprint_tiles = static_cast<int16_t>(p.straight_run_tiles);
    f->model_value_a = static_cast<int16_t>(p.warship_value_a);
    f->model_value_b = static_cast<int16_t>(p.warship_value_b);
    f->ram_damage_full = p.attack;
    // An attack of 50 gives a full ram of 50 and a low one of 10.
    f->ram_damage_low = calc_percent_of(p.attack, RAM_LOW_PERCENT);
}
