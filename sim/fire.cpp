// Fire and collapse: daily risks, burning and collapsing buildings, burning ruins and their spread, the
// fire fighters' list of burning ruins, and destruction of what stands on a tile.

#include "sim/fire.h"

#include "audio/sound.h"
#include "core/calc.h"
#include "core/random.h"
#include "figure/figure_store.h"
#include "figure/figure_wallguy.h"
#include "map/building_footprint.h"
#include "map/building_setup.h"
#include "map/construction_undo.h"
#include "map/map_directions.h"
#include "map/map_routing.h"
#include "map/road_venue.h"
#include "map/terrain_images.h"
#include "platform/platform.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/formation.h"
#include "records/map_grid.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "scenario/tutorial.h"
#include "sim/building_lifecycle.h"
#include "sim/building_model.h"
#include "sim/building_upkeep.h"
#include "sim/city_finance.h"
#include "sim/city_message.h"
#include "sim/city_warning.h"
#include "sim/gatehouse.h"
#include "sim/house_model.h"

#include <algorithm>
#include <cstdlib>

// Once a day every standing building gains damage and fire risk, and one that reaches the limit
// collapses to rubble or burns to ruins. Ruins then live on as building records of their own type:
// their fire_timer counts up until they become rubble, and meanwhile they may set a neighbour
// alight. The pass over the ruins also refills the shared burning ruin list, which the
// nearest-ruin search reads between passes. Strikes on a tile take a separate path that also
// settles money, sentries, formations and routing. Terrain is changed first in each path and
// routing rebuilt afterwards, because routing is worked out from the changed map.
int32_t fire_collapse_disabled;
int16_t burning_ruin_list[BURNING_RUINS_MAX];
int32_t burning_ruin_count;
int32_t burning_ruins_dropped;
int32_t burning_ruin_distance = 10000;

namespace
{

constexpr int32_t CLIMATE_DESERT = 2;
constexpr int32_t DESERT_FIRE_RISK_BONUS = 3;
constexpr int32_t TUTORIAL_STAGE_FIRE = 0;
constexpr int32_t TUTORIAL_STAGE_COLLAPSE = 3;
// Bounds each walk along the part links, so that links forming a loop cannot hang the game.
constexpr int32_t PART_CHAIN_STEPS = 144;
constexpr int32_t TAKEN_RUIN_REACH = 2;
constexpr int32_t NO_RUIN_DISTANCE = 10000;
constexpr int32_t SOUND_EFFECT_FIRE_SPREAD = 18;
constexpr int32_t WARNING_MANSION_DESTROYED = 199;
constexpr int32_t WARNING_PALACE_DESTROYED_FIRST = 200;
// Towers: their sentries go with them.
constexpr int TOWER_MUD = 59;
constexpr int TOWER_BRICK = 172;
constexpr int STORAGE_YARD_SPACE = 73;
// Palaces warn by kind: 84..87 the first warning, 184 the second, 187..189 the third.
constexpr int PALACE_SECOND_KIND = 184;
// Share of the personal savings a destroyed mansion takes with it, in percent by difficulty.
constexpr int32_t mansion_loss_percent[] = {0, 15, 30, 60, 100};

// What the fire and collapse messages remember per kind.
struct MessageKind {
    int32_t message;
    // Indexes the two wall-clock arrays below as well as the city's throttle arrays, so it has to
    // stay 0 or 1.
    int32_t throttle;
    int32_t tutorial_stage;
};
constexpr MessageKind FIRE_KIND = {MESSAGE_FIRE, THROTTLE_FIRE, TUTORIAL_STAGE_FIRE};
constexpr MessageKind COLLAPSE_KIND = {MESSAGE_COLLAPSE, THROTTLE_COLLAPSE, TUTORIAL_STAGE_COLLAPSE};
// Wall-clock time of the last message of each kind; none before the first.
uint32_t last_message_ms[2];
// Kept apart from the time because 0 is a possible clock value and could not stand for "none yet".
bool last_message_seen[2];

// The highest id a loop may visit, inclusive; the cap keeps it inside g_buildings even when
// highest_building_id is at or past the end of the array.
int32_t last_building_id()
{
    return std::min(highest_building_id, MAX_BUILDINGS - 1);
}

// The fire or collapse message for a building of the type at the grid offset. A second message of a kind
// within 15 s of wall-clock time comes without its alert; a kind pops up at most once in 12 months.
void fire_collapse_message(const MessageKind &kind, int32_t type, int32_t grid_offset)
{
    const uint32_t now = plat_time_ms();
    const int32_t k = kind.throttle;
    // The unsigned difference stays right when the millisecond clock wraps. This branch does not
    // renew the stored time, so the 15 s run from the last message that got past it: with messages
    // at 0 s, 10 s and 16 s, the second is quiet and the third is not.
    if (last_message_seen[k] && now - last_message_ms[k] <= FIRE_COLLAPSE_ALERT_MS) {
        city_message_popup_request = 0;
        city_message_post(kind.message, type, grid_offset, nullptr);
        city_message_throttle_count[k]++;
        return;
    }
    last_message_ms[k] = now;
    last_message_seen[k] = true;
    // The first event of a kind unlocks its tutorial stage instead of posting the ordinary
    // message, and is not counted in the throttle. The time is already stored by then, so another
    // event within 15 s takes the quiet branch.
    if (!tutorial_flags[kind.tutorial_stage]) {
        tutorial_stage_unlock(kind.tutorial_stage);
        return;
    }
    if (city_message_throttle_months[k] <= 0) {
        city_message_popup_request = 1;
        city_message_throttle_months[k] = FIRE_COLLAPSE_POPUP_MONTHS;
    }
    city_message_post(kind.message, type, grid_offset, nullptr);
    city_message_throttle_count[k]++;
}

// Model values come from a text file: sums are made wide and kept within the 16-bit counters.
int16_t saturated_risk(int64_t value)
{
    // Without the clamp a sum of 33000 would turn into -32536 in 16 bits and the building would
    // drop far below the limit; with it the sum stops at 32767.
    return static_cast<int16_t>(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX));
}

// Buildings that burn whole, every part at once.
bool burns_whole(int32_t type)
{
    return type == BUILD_MUSICIAN || type == BUILD_JUGGLER || type == BUILD_DANCER ||
           type == BUILD_FESTIVAL ||
           (type >= BUILD_TEMPLE_COMPLEX_FIRST && type <= BUILD_TEMPLE_COMPLEX_LAST);
}

bool is_venue(int32_t type)
{
    return type == BUILD_MUSICIAN || type == BUILD_JUGGLER || type == BUILD_DANCER || type == BUILD_FESTIVAL;
}

bool is_tower(int32_t type)
{
    return type == TOWER_MUD || type == TOWER_BRICK || type == BUILD_STONE_TOWER;
}

// Whether the fire and collapse update looks at the building at all.
bool risks_apply(const Building &b)
{
    // A running fire_timer means the building has already caught fire, and a nonzero prev_part
    // means it is a later part of a chain, so a building of several parts takes its risks once,
    // through its first part.
    return b.state == BUILDING_STATE_IN_USE && b.type != BUILD_RUIN && b.fire_timer == 0 &&
           b.type != STORAGE_YARD_SPACE && b.prev_part == 0;
}

// The building and its other parts go to rubble, debris flying from its footprint; the undo can no
// longer bring it back. A venue's square goes first, the road given back and rubble on the rest: its
// paving and garden hold the venue's id, which no footprint of its parts covers.
void building_to_rubble(int32_t id)
{
    Building &b = g_buildings[id];
    if (is_venue(b.type)) {
        // The flag is a global that has effect during the removal; it must be cleared straight
        // after, or later removals would run with it still set.
        road_venue_rubble = 1;
        road_venue_remove(id);
        road_venue_rubble = 0;
    }
    b.state = BUILDING_STATE_DESTROYED;
    undo_possible = 0;
    if (b.type == BUILD_LARGE_STONE_GATEHOUSE)
        gatehouse_to_rubble(id);
    else
        map_building_tiles_to_rubble(id, b.x, b.y, b.size, b.size);
    figure_spawn_explosions(b.x, b.y, b.size, 1);
    // Skips id itself, which is why its own state and tiles are dealt with above.
    building_parts_destroy(id, 0);
}

void building_collapse(int32_t id)
{
    const Building &b = g_buildings[id];
    // Posted before the destruction, while the record still holds the type and place the message
    // names.
    fire_collapse_message(COLLAPSE_KIND, b.type, b.grid_offset);
    city_current().collapses_today++;
    building_to_rubble(id);
}

void building_catch_fire(int32_t id)
{
    Building &b = g_buildings[id];
    // A nonzero timer takes the building out of the daily risks, so it cannot catch fire a second
    // time.
    b.fire_timer = 1;
    fire_collapse_message(FIRE_KIND, b.type, b.grid_offset);
    city_current().fires_today++;
    // The type is tested before any burning, since b refers to the live record and would show
    // whatever the burning writes there.
    if (burns_whole(b.type)) {
        building_burn_all_parts(id);
    } else {
        building_burn_to_ruins(id, 0);
        building_parts_destroy(id, 1);
    }
}

// One building's daily risks; true when it collapsed.
bool risks_update(int32_t id, int32_t fire_draw)
{
    Building &b = g_buildings[id];
    const bool on_grid = b.grid_offset >= 0 && b.grid_offset < MAP_GRID_CELLS;
    // Puts the building in one of eight groups, and its fire risk moves only on days whose draw
    // equals the group. With a tile value of 13 and id 42, 55 & 7 gives group 7.
    const int32_t pick = ((on_grid ? random_grid[b.grid_offset] : 0) + id) & 7;
    const BuildingModel &model = building_model_get(b.type);
    b.damage = saturated_risk(int64_t{b.damage} + model.damage_risk);
    const bool low_house = b.house_class != 0 && house_level_of(b) <= 1;
    const bool floodplain = on_grid && (terrain_grid[b.grid_offset] & TERRAIN_FLOODPLAIN);
    // Houses up to level 1 and buildings on the flood plain lose their damage before the limit is
    // tested, so they never collapse here. Their fire risk is not affected.
    if (low_house || floodplain)
        b.damage = 0;
    if (b.damage >= FIRE_COLLAPSE_LIMIT) {
        building_collapse(id);
        return true;
    }

    // Drawn for each building that did not collapse, whether or not its group is up. Moving it
    // into the branch below would change the random numbers that all later buildings get.
    random_generate();
    // The multiplier for the model's risk: a draw of 13 gives 13 % 5 + 1 = 4, so a model risk of 6
    // adds 24.
    const int32_t strength = random_state.random_a_15 % 5 + 1;
    if (pick == fire_draw) {
        if (b.house_class != 0) {
            // A house with nobody in it goes back to 0, so only lived-in houses build up fire
            // risk.
            b.fire_risk = b.pop > 0 ? saturated_risk(b.fire_risk + int64_t{model.fire_risk} * strength) : 0;
        } else if (model.fire_risk == 0) {
            b.fire_risk = 0;
        } else {
            int64_t risk = b.fire_risk;
            // The desert bonus is flat and not multiplied: from 100, with model risk 4 and
            // strength 3, the new value is 100 + 3 + 12 = 115. Houses do not get it, nor do types
            // whose model risk is 0.
            if (scenario_record.climate == CLIMATE_DESERT)
                risk += DESERT_FIRE_RISK_BONUS;
            b.fire_risk = saturated_risk(risk + int64_t{model.fire_risk} * strength);
        }
    }
    // Tested outside the group check, so a risk that is already at the limit strikes on any day. A
    // fire still returns false: the caller's routing rebuild answers to collapses.
    if (b.fire_risk >= FIRE_COLLAPSE_LIMIT)
        building_catch_fire(id);
    return false;
}

// Adds the ruin to the list. A full list gives its last entry to the newcomer, unless a fire fighter is on
// the way to that entry: then the newcomer is dropped and counted.
void burning_ruin_list_add(int32_t id)
{
    if (burning_ruin_count < BURNING_RUINS_MAX) {
        burning_ruin_list[burning_ruin_count++] = static_cast<int16_t>(id);
        return;
    }
    // Ruins arrive in rising id order and only the last slot, 499, is ever replaced, so the list
    // stays sorted by id even when it overflows.
    if (burning_ruin_taken(burning_ruin_list[BURNING_RUINS_MAX - 1])) {
        burning_ruins_dropped++;
        return;
    }
    burning_ruin_list[BURNING_RUINS_MAX - 1] = static_cast<int16_t>(id);
}

// The fire of the ruin tries the tiles downwind of it: the wind's direction, then the one to its left and
// the one to its right. The first that holds a building that may burn catches fire; true when one did.
bool ruin_spread_fire(const Building &ruin)
{
    const int32_t d = ruin_wind_direction & 7;
    // Adding 7 steps one direction back without going negative: wind direction 0 tries 0, 7 and 1.
    const int32_t tries[] = {d, (d + 7) & 7, (d + 1) & 7};
    for (int32_t dir : tries) {
        const int32_t o = ruin.grid_offset + direction_grid_offset(dir);
        if (o < 0 || o >= MAP_GRID_CELLS)
            continue;
        const int32_t target = building_grid[o];
        if (!building_id_valid(target) || g_buildings[target].state == BUILDING_STATE_FREE)
            continue;
        if (g_buildings[target].properties_flag != 0 || !building_can_burn(target))
            continue;
        // Fire that spreads does not pass through building_catch_fire, so no fire message is
        // posted here and fires_today does not rise.
        building_burn_to_ruins(target, 0);
        building_parts_destroy(target, 1);
        sound_play_effect(SOUND_EFFECT_FIRE_SPREAD);
        return true;
    }
    return false;
}

int32_t chebyshev(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    // Counts steps when diagonal moves cost the same as straight ones: from (10, 10) to (13, 11)
    // is 3.
    return std::max(std::abs(x1 - x0), std::abs(y1 - y0));
}

bool ruin_searchable(int32_t id)
{
    if (!building_id_valid(id))
        return false;
    const Building &b = g_buildings[id];
    // The list is only as fresh as the last ruin update, so an entry may have burnt out or its
    // slot been put to other use since; each is checked again before it is offered.
    return b.state == BUILDING_STATE_IN_USE && b.type == BUILD_RUIN && b.rome > 0 && b.fire_kind == 0;
}

// The palace or mansion goes with the money it keeps.
void destroyed_funds_lost(int32_t id)
{
    Building &b = g_buildings[id];
    CityRecord &city = city_current();
    // Reached only through building_destroy_at_tile. A mansion or palace lost to the daily fire or
    // collapse does not take money this way.
    if (building_is_mansion(id)) {
        const int32_t difficulty = std::clamp<int32_t>(settings_record.difficulty, 0, 4);
        // Savings of 2000 at difficulty 2 lose 30 percent, 600. At difficulty 0 the loss is 0, and
        // then no warning is shown either.
        const int32_t lost = calc_percent_of(city.personal_savings, mansion_loss_percent[difficulty]);
        if (lost != 0) {
            city.personal_savings -= lost;
            city.savings_lost_this_year += lost;
            city_warning_show(WARNING_MANSION_DESTROYED);
        }
    } else if (building_is_palace(id)) {
        const int32_t lost = b.stored_funds;
        b.stored_funds = 0;
        // Counted even when the palace held nothing; the money totals below change only for a real
        // loss.
        city.palaces_lost_this_year++;
        if (lost != 0) {
            city.treasury = calc_saturate_i32(int64_t{city.treasury} - lost);
            city.funds_lost_this_year = calc_saturate_i32(int64_t{city.funds_lost_this_year} + lost);
            city.funds_lost_month = calc_saturate_i32(int64_t{city.funds_lost_month} + lost);
        }
        // Gives warning 201 for type 184, 202 for types from BUILD_PALACE1 up, and 200 for the
        // rest. Type 184 is tested first.
        const int32_t warning = b.type == PALACE_SECOND_KIND ? WARNING_PALACE_DESTROYED_FIRST + 1
                                : b.type >= BUILD_PALACE1    ? WARNING_PALACE_DESTROYED_FIRST + 2
                                                             : WARNING_PALACE_DESTROYED_FIRST;
        city_warning_show(warning);
    }
}

void routing_rebuild_around(int32_t x, int32_t y, int32_t size)
{
    // The region reaches one building width beyond the footprint: size 3 at x 10 covers 7 to 16,
    // around tiles 10 to 12.
    map_routing_update_land(x - size, y - size, x + 2 * size, y + 2 * size, 1);
    map_routing_update_noncitizen(x - size, y - size, x + 2 * size, y + 2 * size);
}

// A wall tile without a building goes to rubble with the sentries on and next to it.
void wall_tile_destroy(int32_t x, int32_t y, int32_t grid_offset)
{
    if (!(terrain_grid[grid_offset] & TERRAIN_WALL))
        return;
    // The wall has to be rubble before the steps below: the sentries are removed and relocated,
    // and routing and wall pictures redone, for the map without this tile.
    undo_possible = 0;
    map_building_tiles_to_rubble(0, x, y, 1, 1);
    figure_spawn_explosions(x, y, 1, 1);
    wallguys_remove_near(x, y);
    figure_wallguys_relocate();
    routing_rebuild_around(x, y, 1);
    map_routing_update_walls_all();
    map_tiles_update_walls_all();
}

} // namespace

void fire_collapse_messages_reset()
{
    // Clearing the flags is enough, as the stored times are not looked at while a flag is false.
    for (bool &seen : last_message_seen)
        seen = false;
}

bool building_can_burn(int32_t building_id)
{
    // The fire spread asks this, but the daily risk does not: there a type is kept from burning by
    // a model fire risk of 0.
    switch (building_get(building_id).type) {
    case BUILD_PYRAMID:
    case BUILD_OBELISK3x3:
    case BUILD_OBELISK5x5:
    case BUILD_SPHINX:
    case BUILD_SUN_TEMPLE:
    case BUILD_THINGAMABOB:
    case BUILD_MORTUARY_TEMPLE:
    case BUILD_CAUSEWAY:
    case BUILD_VALLEY_TEMPLE:
    case BUILD_MAUSOLEUM:
        return false;
    default:
        return true;
    }
}

void building_burn_all_parts(int32_t building_id)
{
    // A result of 0 means no main part was found, and the building then burns as the start of its
    // own chain.
    int32_t part = building_main_part(building_id);
    if (part == 0)
        part = building_id;
    for (int32_t steps = 0; steps < PART_CHAIN_STEPS && building_id_valid(part); steps++) {
        Building &b = g_buildings[part];
        // Read before the part burns, so the walk does not depend on what the burning leaves in
        // the record.
        const int32_t next = b.next_part;
        if (b.state != BUILDING_STATE_FREE) {
            b.fire_timer = 1;
            b.fire_risk = FIRE_COLLAPSE_LIMIT;
            building_burn_to_ruins(part, 0);
        }
        if (next == part)
            break;
        part = next;
    }
}

void building_parts_destroy(int32_t building_id, int32_t burn)
{
    if (!building_id_valid(building_id))
        return;
    // Free records are passed over, so a stale link does no harm to a slot that is not in use.
    const auto destroy = [burn](int32_t part) {
        Building &b = g_buildings[part];
        if (b.state == BUILDING_STATE_FREE)
            return;
        if (burn) {
            building_burn_to_ruins(part, 0);
        } else {
            b.state = BUILDING_STATE_DESTROYED;
            map_building_tiles_to_rubble(part, b.x, b.y, b.size, b.size);
        }
    };
    // Both directions are read before anything is changed.
    const int32_t first_prev = g_buildings[building_id].prev_part;
    const int32_t first_next = g_buildings[building_id].next_part;
    int32_t part = first_prev;
    // In the chain 5-6-7-8 started from 7, this loop takes 6 and then 5, and the next one takes 8.
    // Meeting building_id again ends the walk, so a ring of parts does not destroy the start.
    for (int32_t steps = 0; steps < PART_CHAIN_STEPS && building_id_valid(part) && part != building_id;
         steps++) {
        const int32_t prev = g_buildings[part].prev_part;
        destroy(part);
        part = prev;
    }
    part = first_next;
    for (int32_t steps = 0; steps < PART_CHAIN_STEPS && building_id_valid(part) && part != building_id;
         steps++) {
        const int32_t next = g_buildings[part].next_part;
        destroy(part);
        part = next;
    }
}

void building_fire_collapse_update()
{
    CityRecord &city = city_current();
    // Cleared before the disabled check, so the day's counts read 0 and not an old day's figures
    // while the update is off.
    city.fires_today = 0;
    city.collapses_today = 0;
    if (fire_collapse_disabled == 1)
        return;
    random_generate();
    // One draw serves the whole day. It is copied because risks_update draws again for each
    // building and overwrites random_state.
    const int32_t fire_draw = random_state.random_a_3;
    bool collapsed = false;
    // The bound is read anew at each step, so it follows highest_building_id if that changes while
    // buildings burn.
    for (int32_t id = 1; id <= last_building_id(); id++) {
        if (risks_apply(g_buildings[id]) && risks_update(id, fire_draw))
            collapsed = true;
    }
    // Whole-map routing is rebuilt once after the loop, however many buildings fell.
    if (collapsed) {
        map_routing_update_land_all();
        map_routing_update_noncitizen_all();
    }
}

void burning_ruins_update()
{
    burning_ruin_count = 0;
    burning_ruins_dropped = 0;
    // Tested against the burn counter: a ruin gets a chance to spread at 4, 8, 12 and so on up to
    // 32 in the desert, elsewhere only at 8, 16, 24 and 32.
    const int32_t spread_mask = scenario_record.climate == CLIMATE_DESERT ? 3 : 7;
    bool changed = false;
    for (int32_t id = 1; id <= last_building_id(); id++) {
        Building &b = g_buildings[id];
        if (b.state != BUILDING_STATE_IN_USE || b.type != BUILD_RUIN)
            continue;
        // A negative counter would keep the ruin burning far beyond its time; it restarts at 0 and
        // becomes 1 below.
        if (b.fire_timer < 0)
            b.fire_timer = 0;
        if (b.fire_timer < INT16_MAX)
            b.fire_timer++;
        // The counter has already risen in this pass: 31 becomes 32 and the ruin burns on, 32
        // becomes 33 and it turns to rubble.
        if (b.fire_timer > RUIN_BURN_OUT) {
            b.state = BUILDING_STATE_DESTROYED;
            map_building_tiles_to_rubble(id, b.x, b.y, b.size, b.size);
            changed = true;
            continue;
        }
        // Such ruins still burn down, but fire fighters are not sent to them by the list and they
        // spread no fire.
        if (b.fire_kind != 0)
            continue;
        burning_ruin_list_add(id);
        if ((b.fire_timer & spread_mask) != 0)
            continue;
        random_generate();
        // The low two bits of the draw must match those of the ruin's picture variant, one value
        // of four. The loop goes on by id, so a target with a higher id is visited later in this
        // same pass, a lower one at the next update.
        if ((b.tile_variant & 3) == (random_state.random_a_3 & 3) && ruin_spread_fire(b))
            changed = true;
    }
    if (changed) {
        map_routing_update_land_all();
        map_routing_update_noncitizen_all();
    }
}

int32_t burning_ruins_count()
{
    return burning_ruin_count;
}

bool burning_ruin_taken(int32_t ruin_id)
{
    const int32_t fighter = building_get(ruin_id).agent_3;
    if (fighter <= 0 || fighter >= MAX_FIGURES)
        return false;
    const Figure &f = figure_array[fighter];
    // The stored figure number alone proves nothing, since that figure may have died, been
    // replaced by another kind or been given another target.
    return f.state == FIGURE_STATE_ALIVE && f.type == FIG_FIREMAN && f.destination_building == ruin_id;
}

int32_t burning_ruin_find_nearest(int32_t x, int32_t y)
{
    // Two candidates are kept because any free ruin wins over a taken one: a free ruin 30 tiles
    // away is chosen over a taken one next to the searcher.
    int32_t free_ruin = 0, free_distance = NO_RUIN_DISTANCE;
    int32_t taken_ruin = 0, taken_distance = NO_RUIN_DISTANCE;
    // Keeps the index inside the array whatever count a loaded game brought.
    const int32_t count = std::clamp(burning_ruin_count, 0, BURNING_RUINS_MAX);
    for (int32_t i = 0; i < count; i++) {
        const int32_t id = burning_ruin_list[i];
        if (!ruin_searchable(id))
            continue;
        const Building &b = g_buildings[id];
        const int32_t d = chebyshev(x, y, b.x, b.y);
        if (!burning_ruin_taken(id)) {
            // Being strict, the test leaves a tie with the earlier entry of the list.
            if (d < free_distance) {
                free_distance = d;
                free_ruin = id;
            }
        } else if (d <= TAKEN_RUIN_REACH && d < taken_distance) {
            taken_distance = d;
            taken_ruin = id;
        }
    }
    if (free_ruin) {
        burning_ruin_distance = free_distance;
        return free_ruin;
    }
    // The distance is a global that each search overwrites, so it must be read before the next
    // one. With no ruin found, this stores 10000 and returns 0.
    burning_ruin_distance = taken_distance;
    return taken_ruin;
}

void building_damage_tile(int32_t grid_offset, int32_t limit)
{
    if (grid_offset < 0 || grid_offset >= MAP_GRID_CELLS)
        return;
    // Stops at the 16-bit maximum; one step more would wrap to a negative count.
    if (damage_grid[grid_offset] < INT16_MAX)
        damage_grid[grid_offset]++;
    // With a limit of 10, the eleventh strike destroys.
    if (damage_grid[grid_offset] <= limit)
        return;
    const int32_t relative = grid_offset - map_view_record.map_first_tile;
    // An offset two rows and 5 tiles past the first map tile gives y 2 and x 5. Before the first
    // tile, plain division would round toward zero and yield row 0, so y is set to -1 and the
    // rectangle test in the next call can reject it.
    const int32_t y = relative >= 0 ? relative / MAP_GRID_SIZE : -1;
    const int32_t x = relative - y * MAP_GRID_SIZE;
    building_destroy_at_tile(x, y, grid_offset);
}

void building_destroy_at_tile(int32_t x, int32_t y, int32_t grid_offset)
{
    if (grid_offset < 0 || grid_offset >= MAP_GRID_CELLS || !map_tile_in_rect(x, y))
        return;
    const int32_t on_tile = building_grid[grid_offset];
    if (!building_id_valid(on_tile)) {
        wall_tile_destroy(x, y, grid_offset);
        return;
    }
    // A strike on any part is charged to the whole building, through its main part; without one,
    // the part on the tile stands for itself.
    int32_t id = building_main_part(on_tile);
    if (id == 0)
        id = on_tile;
    Building &b = g_buildings[id];
    if (b.state == BUILDING_STATE_FREE)
        return;
    // The money goes first, while the building is still standing in its record.
    destroyed_funds_lost(id);
    building_to_rubble(id);
    // b is still read from here to the end, so the steps that make rubble must leave the record's
    // type, place, size and formation_id in place.
    if (b.type == BUILD_FORT) {
        formation_delete(b.formation_id);
        b.formation_id = 0;
    }
    if (is_tower(b.type)) {
        // The sentries are removed and relocated before the wall routes are rebuilt, the same
        // order as for a bare wall tile.
        wallguys_remove_near(b.x, b.y);
        figure_wallguys_relocate();
        map_routing_update_walls_all();
    }
    // Runs after the treasury was lowered and the palace marked destroyed, so the new reckoning
    // sees both.
    if (building_is_palace(id))
        building_update_stored_funds();
    routing_rebuild_around(b.x, b.y, b.size);
}
