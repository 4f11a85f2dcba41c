// Enemy armies: their half-day choice of target and phase, the legions' strength grid, and the armies'
// lists of buildings to attack.

#include "figure/enemy_army.h"

#include "figure/figure_store.h"
#include "figure/formation.h"
#include "map/route_search.h"
#include "platform/platform.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "records/route_pool.h"
#include "records/scenario_event.h"
#include "sim/city_message.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

// Steers enemy formations by giving those of one invasion a common target. On each update the
// first formation of an invasion that is not fleeing becomes leader, floods the map from its
// anchor, picks a legion concentration or a building, and stores the choice in the invasion
// event's own words for the formations after it. Timers then make each formation hold, chase,
// regroup or advance. The strength grid marks ground near legions; target searches read it
// together with route_distance_grid, so a route search must run before them. Hostile natives get
// their target through formation record 0.
uint8_t military_strength_grid[228 * 228];

namespace
{

constexpr int32_t ARMY_STATE_OFFSET = 58; // the army-state words of an invasion event
constexpr int32_t NO_TARGET_LIMIT = 48;
constexpr int32_t DIVINE_STRIKE_AGE = 45;
constexpr int32_t MESSAGE_DIVINE_STRIKE = 304;
// The lists end at their first 0; the fallback list has room for 100 types.
constexpr int32_t ATTACK_LIST_ROOM = 26;
constexpr int32_t FALLBACK_LIST_ROOM = 100;

// What the formations of one invasion share. It is copied byte for byte into the event record, so
// the order and width of the fields are a storage layout and must not change.
struct ArmyState {
    int16_t leader;
    int16_t leader_x;
    int16_t leader_y;
    int16_t leader_layout;
    int16_t target_x;
    int16_t target_y;
    // 0 while the army marches on a legion concentration rather than a building.
    int16_t target_building;
    // How many formations have taken their place in this update; it hands out army_order.
    int16_t counted;
    // Once set it stays through later updates, until an update finds no army formation left.
    int16_t overwhelming;
};
// Nine 16-bit words from byte 58 end at byte 76; growing the struct must not push it into
// last_direction.
static_assert(ARMY_STATE_OFFSET + sizeof(ArmyState) <= offsetof(ScenarioEvent, last_direction));

// The army state of event e; an index outside the slots (a debug launch) uses a scratch state.
ArmyState state_read(int32_t e)
{
    // Zeroed first, so an index outside the slots yields an empty state with no leader.
    ArmyState s{};
    if (e >= 0 && e < SCENARIO_EVENT_SLOTS)
        std::memcpy(&s, reinterpret_cast<const uint8_t *>(&scenario_event_list.events[e]) + ARMY_STATE_OFFSET,
                    sizeof s);
    return s;
}

void state_write(int32_t e, const ArmyState &s)
{
    // A state for an index outside the slots is dropped without notice.
    if (e >= 0 && e < SCENARIO_EVENT_SLOTS)
        std::memcpy(reinterpret_cast<uint8_t *>(&scenario_event_list.events[e]) + ARMY_STATE_OFFSET, &s,
                    sizeof s);
}

// clang-format off
constexpr int16_t attack_lists[4][ATTACK_LIST_ROOM] = {
    {BUILD_GRANARY, BUILD_WAREHOUSE, BUILD_MARKET, BUILD_GRANARY2, BUILD_WAREHOUSE2, BUILD_MARKET2, BUILD_WHEAT_FARM,
     BUILD_LETTUCE_FARM, BUILD_BARLEY_FARM, BUILD_FLAX_FARM, BUILD_CHICPEAS_FARM, BUILD_MEAT_FARM, BUILD_POM_FARM,
     BUILD_FIGS_FARM},
    {BUILD_SENATE2, BUILD_SENATE1, BUILD_FORUM2, BUILD_FORUM1, BUILD_COURTHOUSE, BUILD_PALACE1, BUILD_PALACE2,
     BUILD_PALACE3},
    {BUILD_PALACE1, BUILD_PALACE2, BUILD_PALACE3, BUILD_GOV_MANSION3, BUILD_GOV_MANSION2, BUILD_GOV_MANSION1,
     BUILD_HOUSE20, BUILD_HOUSE19, BUILD_HOUSE18, BUILD_HOUSE17, BUILD_HOUSE16, BUILD_HOUSE15, BUILD_HOUSE14,
     BUILD_HOUSE13, BUILD_HOUSE12, BUILD_HOUSE11, BUILD_HOUSE10, BUILD_HOUSE9, BUILD_HOUSE8, BUILD_HOUSE7,
     BUILD_HOUSE6, BUILD_HOUSE5, BUILD_HOUSE4, BUILD_HOUSE3, BUILD_HOUSE2, BUILD_HOUSE1},
    {BUILD_MILITARY_ACADEMY, BUILD_MILITARY_ACADEMY2, BUILD_MILITARY_ACADEMY3, BUILD_PREFECTURE},
};
// The order is the ranking: an earlier type wins over a later one at any distance. Unused room at
// the end is zero-filled, which ends the list.
constexpr int16_t fallback_list[FALLBACK_LIST_ROOM] = {
    BUILD_PALACE1, BUILD_PALACE2, BUILD_PALACE3, BUILD_GOV_MANSION3, BUILD_GOV_MANSION2, BUILD_GOV_MANSION1,
    BUILD_HOUSE20, BUILD_HOUSE19, BUILD_HOUSE18, BUILD_HOUSE17, BUILD_HOUSE16, BUILD_SENATE2, BUILD_SENATE1,
    BUILD_SENET_HOUSE, BUILD_DANCER, BUILD_ORACLE, BUILD_TEMP_OSIRIS_LARGE, BUILD_TEMP_RA_LARGE,
    BUILD_TEMP_PTAH_LARGE, BUILD_TEMP_SETH_LARGE, BUILD_TEMP_BAST_LARGE, BUILD_FORUM2, BUILD_FORUM1,
    BUILD_COURTHOUSE, BUILD_MUSICIAN, BUILD_JUGGLER, BUILD_MORTUARY, BUILD_APOTHECARY, BUILD_LIBRARY, BUILD_SCHOOL,
    BUILD_HOUSE15, BUILD_HOUSE14, BUILD_HOUSE13, BUILD_HOUSE12, BUILD_HOUSE11, BUILD_PHYSICIAN,
    BUILD_POTTERY_WORKSHOP, BUILD_CARPENTER_LODGE, BUILD_BRICKLAYER_LODGE, BUILD_STONEMASON_LODGE,
    BUILD_LUX_GOODS_WORKSHOP, BUILD_WEAPONS_WORKSHOP, BUILD_LINEN_WORKSHOP, BUILD_BREWERY, BUILD_GRANARY,
    BUILD_WAREHOUSE, BUILD_MARKET, BUILD_SHIPYARD, BUILD_DOCK, BUILD_FISHING_WHARF, BUILD_TEMP_OSIRIS_SMALL,
    BUILD_TEMP_RA_SMALL, BUILD_TEMP_PTAH_SMALL, BUILD_TEMP_SETH_SMALL, BUILD_TEMP_BAST_SMALL, BUILD_MUSICIAN_TRAIN,
    BUILD_JUGGLING_TRAIN, BUILD_BULL_FIGHTING_TRAIN, BUILD_DANCER_TRAIN, BUILD_MILITARY_ACADEMY,
    BUILD_MILITARY_ACADEMY2, BUILD_MILITARY_ACADEMY3, BUILD_HOUSE10, BUILD_HOUSE9, BUILD_HOUSE8, BUILD_HOUSE7,
    BUILD_HOUSE6, BUILD_DENTIST, BUILD_QUARRY, BUILD_SPECIAL_QUARRY, BUILD_GRANITE_QUARRY, BUILD_GOLD_MINE,
    BUILD_COPPER_MINE, BUILD_GEM_MINE, BUILD_CLAY_PIT, BUILD_LUMBER_MILL, BUILD_WATERLIFT, BUILD_WHEAT_FARM,
    BUILD_LETTUCE_FARM, BUILD_POM_FARM, BUILD_FLAX_FARM, BUILD_BARLEY_FARM, BUILD_MEAT_FARM, BUILD_CHICPEAS_FARM,
    BUILD_PREFECTURE, BUILD_ENG_POST, BUILD_LARGE_WELL, BUILD_WELL, BUILD_HOUSE5, BUILD_HOUSE4, BUILD_HOUSE3,
    BUILD_HOUSE2, BUILD_HOUSE1,
};
// Places around the leader by layout group, facing (approach_kind / 2) and army order 0..6.
constexpr int8_t places_block[4][7][2] = {
    {{0,0},{-3,0},{3,0},{-8,0},{8,0},{-3,8},{3,8}}, {{0,0},{0,-3},{0,3},{0,-8},{0,8},{8,-3},{8,3}},
    {{0,0},{-3,0},{3,0},{-8,0},{8,0},{-3,-8},{3,-8}}, {{0,0},{0,-3},{0,3},{0,-8},{0,8},{-8,-3},{-8,3}}};
// Used for leader layouts 1 to 4; the other layouts take the block places.
constexpr int8_t places_line[4][7][2] = {
    {{0,0},{-6,0},{6,0},{-6,2},{6,2},{-2,4},{4,6}}, {{0,0},{0,-6},{0,6},{2,-6},{2,6},{4,-2},{6,4}},
    {{0,0},{-6,0},{6,0},{-6,-2},{6,-2},{-4,-6},{4,-6}}, {{0,0},{0,-6},{0,6},{-2,-6},{-2,6},{-6,-4},{-6,4}}};
// clang-format on

int32_t strength_counter;

int32_t list_position(const int16_t *list, int32_t size, int32_t type)
{
    // Both end tests are needed: the third attack list fills all 26 places and has no closing 0,
    // while shorter lists stop at theirs.
    for (int32_t i = 0; i < size && list[i]; i++)
        if (list[i] == type)
            return i;
    return -1;
}

// The building of the list nearest the reached ground: earliest in the list, then nearest the anchor.
int32_t choose_from(const int16_t *list, int32_t size, int32_t ax, int32_t ay)
{
    int32_t best = 0, best_pos = 10000, best_distance = 10000;
    for (int32_t id = 1; id < MAX_BUILDINGS; id++) {
        const Building &b = g_buildings[id];
        // The offset is checked before it indexes the two grids below.
        if (b.state != BUILDING_STATE_IN_USE || b.grid_offset < 0 || b.grid_offset >= MAP_GRID_CELLS)
            continue;
        // Drops buildings on ground guarded by legions and those the flood did not reach, so
        // route_distance_grid must have been filled from the army's position beforehand.
        if (military_strength_grid[b.grid_offset] != 0 || route_distance_grid[b.grid_offset] <= 0)
            continue;
        const int32_t pos = list_position(list, size, b.type);
        if (pos < 0)
            continue;
        const int32_t d = std::max(std::abs(b.x - ax), std::abs(b.y - ay));
        // List position comes before distance: a type at position 2 and 40 tiles away beats one at
        // position 5 and 3 tiles away. Equal on both, the lower id stays.
        if (pos < best_pos || (pos == best_pos && d < best_distance)) {
            best = id;
            best_pos = pos;
            best_distance = d;
        }
    }
    return best;
}

// Buildings hostile natives never march on: their own village, the mission, storage yards and forts.
constexpr int16_t native_spared[] = {BUILD_MISSION,   BUILD_NATIVE_HUT, BUILD_NATIVE_CHEIF, BUILD_NATIVE_FEILD,
                                     BUILD_WAREHOUSE, BUILD_WAREHOUSE2, BUILD_FORT};

// The chief's hut the natives gather at, or 0 when the map has none.
int32_t native_chief_building()
{
    const CityRecord &c = city_current();
    // The coordinates are checked first, since they turn into a grid index next.
    if (!map_tile_in_rect(c.native_chief_x, c.native_chief_y))
        return 0;
    const int32_t id = building_grid[map_grid_offset(c.native_chief_x, c.native_chief_y)];
    const Building &b = building_get(id);
    return id > 0 && b.state == BUILDING_STATE_IN_USE && b.type == BUILD_NATIVE_CHEIF ? id : 0;
}

// Record 0 carries the shared target of hostile natives. Its anchor is never set by play, so the flood
// starts at the chief's hut, where the natives gather; without a chief's hut there is no one to march.
void native_target_update()
{
    if (native_chief_building())
        formation_army_nearest_building(0);
}

// The target tile of a building: a storage yard is approached at its second tile.
void building_target(int32_t id, int16_t *x, int16_t *y, int16_t *building)
{
    const Building &b = building_get(id);
    // For a yard the x coordinate and the building id move on together by one, so that tile and
    // target record belong to each other.
    const bool yard = b.type == BUILD_WAREHOUSE || b.type == BUILD_WAREHOUSE2;
    *x = static_cast<int16_t>(b.x + (yard ? 1 : 0));
    *y = b.y;
    *building = static_cast<int16_t>(yard ? id + 1 : id);
}

void add_square(int32_t cx, int32_t cy, int32_t r)
{
    int32_t x0 = cx - r, y0 = cy - r, x1 = cx + r, y1 = cy + r;
    // Clipping keeps squares near the edge from reaching cells outside the map.
    map_clip_rect(x0, y0, x1, y1);
    for (int32_t y = y0; y <= y1; y++)
        for (int32_t x = x0; x <= x1; x++) {
            const int32_t o = map_grid_offset(x, y);
            const int32_t first = figure_grid[o];
            const int type = figure_get(first)->type;
            const int32_t add = 1 + ((first > 0 && type >= FIG_LEG_MISS && type <= FIG_LEG_HEAVY) ? 2 : 0);
            // A tile gains 1, or 3 where a legion soldier is the first figure on it. Cells are
            // bytes and the cast wraps beyond 255; one legion adds at most six squares of 3, which
            // is 18.
            military_strength_grid[o] = static_cast<uint8_t>(military_strength_grid[o] + add);
        }
}

void members_go_home(Formation &f)
{
    for (int32_t slot = 0; slot < FORMATION_MAX_MEMBERS && f.members[slot]; slot++) {
        Figure &m = *figure_get(f.members[slot]);
        // Members already in state 3 keep their route, and those dying (4) or fighting (5) are not
        // pulled out of it.
        if (m.action_state != 3 && m.action_state != 4 && m.action_state != 5) {
            m.action_state = 3;
            figure_route_free(f.members[slot]);
        }
    }
}

enum class Move { Hold, Chase, Regroup, Advance };

// Runs the cycle hold, regroup, advance on three timers, of which one counts down per call. With
// advance 4, hold 2 and regroup 6 a full cycle takes 12 calls: 3 return Hold, 5 Regroup and 4
// Advance, because the call that ends the regrouping already advances and the one that ends the
// advance already holds.
Move phase_cycle(Formation &f, int32_t id, int32_t leader_layout, int32_t mode)
{
    int32_t advance, hold, regroup;
    // These two layouts stagger the army by order, so its formations do not all move at once.
    // Order 2 gets advance 5 and hold 3; in mode 0 that becomes advance 11, hold 2 and regroup 1.
    if (leader_layout == 8 || leader_layout == 12) {
        if (f.army_order <= 1) {
            advance = 4;
            hold = 2;
        } else if (f.army_order <= 3) {
            advance = 5;
            hold = 3;
        } else {
            advance = 6;
            hold = 4;
        }
        regroup = 2;
        if (mode == 0) {
            advance += 6;
            hold -= 1;
            regroup = 1;
        }
    } else if (mode == 0) {
        advance = 12;
        hold = 1;
        // A regroup time of 1 runs out on its first count, so the formation goes from holding
        // straight to advancing.
        regroup = 1;
    } else {
        advance = 4;
        hold = 2;
        regroup = 6;
    }
    if (f.hold_timer > 0) {
        // The call that ends the hold still returns Hold; regrouping starts with the next one.
        if (--f.hold_timer == 0) {
            f.regroup_timer = static_cast<int16_t>(regroup);
            formation_members_regroup(id);
        }
        return Move::Hold;
    }
    if (f.regroup_timer > 0) {
        if (--f.regroup_timer == 0) {
            f.advance_timer = static_cast<int16_t>(advance);
            formation_members_regroup(id);
            return Move::Advance;
        }
        return Move::Regroup;
    }
    // Also reached with all three timers at 0, as in a fresh formation: the count drops below 0
    // and the cycle starts with a hold.
    if (--f.advance_timer <= 0) {
        f.hold_timer = static_cast<int16_t>(hold);
        formation_members_regroup(id);
        return Move::Hold;
    }
    return Move::Advance;
}

} // namespace

void military_strength_grid_update()
{
    std::memset(military_strength_grid, 0, sizeof military_strength_grid);
    for (int32_t id = 1; id <= FORMATION_LEGION_MAX; id++) {
        const Formation &f = formation_array[id];
        if (!f.in_use || !f.is_legion || f.member_count == 0)
            continue;
        // Nested squares make the strength fall off outward. A legion of 10 passes the thresholds
        // 3, 6 and 9 and adds radii 7, 6, 5 and 4, so its anchor gains 4, or 12 with a soldier on
        // it, and the outer ring 1.
        add_square(f.anchor_x, f.anchor_y, 7);
        static constexpr int32_t thresholds[] = {3, 6, 9, 12, 15};
        for (int32_t k = 0; k < 5; k++)
            if (f.member_count > thresholds[k])
                add_square(f.anchor_x, f.anchor_y, 6 - k);
    }
}

bool military_strength_best_tile(int32_t x, int32_t y, int32_t r)
{
    int32_t x0 = x - r, y0 = y - r, x1 = x + r, y1 = y + r;
    map_clip_rect(x0, y0, x1, y1);
    int32_t best = 0;
    for (int32_t ty = y0; ty <= y1; ty++)
        for (int32_t tx = x0; tx <= x1; tx++) {
            const int32_t o = map_grid_offset(tx, ty);
            // Reads the distances of the last route search, so the caller must have flooded from
            // the army first. The strict comparison keeps the first of equally strong tiles, row
            // by row.
            if (route_distance_grid[o] > 0 && military_strength_grid[o] > best) {
                best = military_strength_grid[o];
                search_result_tile.x = tx;
                search_result_tile.y = ty;
            }
        }
    return best > 0;
}

bool formation_army_choose_target(int32_t id)
{
    Formation &f = *formation_get(id);
    // Kind 4 draws one of the four lists anew at each call, so such an army may change its mind
    // between updates; other values outside 0 to 3 are clamped.
    const int32_t kind = f.attack_kind == 4 ? (plat_rand() & 3) : std::clamp<int32_t>(f.attack_kind, 0, 3);
    // Must run before choose_from, which takes the reachable buildings from the distances this
    // search fills in.
    route_search_usage2_fallback(f.anchor_x, f.anchor_y, -2, -2);
    int32_t building = choose_from(attack_lists[kind], static_cast<int32_t>(std::size(attack_lists[kind])),
                                   f.anchor_x, f.anchor_y);
    if (!building)
        building = choose_from(fallback_list, static_cast<int32_t>(std::size(fallback_list)), f.anchor_x,
                               f.anchor_y);
    // On failure the formation's former target is left as it was.
    if (!building)
        return false;
    building_target(building, &f.target_x, &f.target_y, &f.target_building);
    return true;
}

void formation_army_nearest_building(int32_t id)
{
    Formation &f = *formation_get(id);
    const CityRecord &c = city_current();
    int32_t sx = f.anchor_x, sy = f.anchor_y;
    // Record 0 stands for the natives, so the flood starts at the chief's place instead of its
    // anchor.
    if (id == 0) {
        sx = c.native_chief_x;
        sy = c.native_chief_y;
    }
    route_search_usage2_fallback(sx, sy, -2, -2);
    int32_t best = 0, best_distance = 10000;
    for (int32_t b_id = 1; b_id < MAX_BUILDINGS; b_id++) {
        const Building &b = g_buildings[b_id];
        if (b.state != BUILDING_STATE_IN_USE || b.grid_offset < 0 || b.grid_offset >= MAP_GRID_CELLS)
            continue;
        if (route_distance_grid[b.grid_offset] <= 0 || std::find(std::begin(native_spared), std::end(native_spared),
                                                                 b.type) != std::end(native_spared))
            continue;
        // Distance is counted from the chief's place, whichever formation asks; the formation's
        // own position matters just for what can be reached.
        const int32_t d = std::max(std::abs(b.x - c.native_chief_x), std::abs(b.y - c.native_chief_y));
        if (d < best_distance) {
            best = b_id;
            best_distance = d;
        }
    }
    // With no building in reach the old target stays.
    if (!best)
        return;
    f.target_x = g_buildings[best].x;
    f.target_y = g_buildings[best].y;
    f.target_building = static_cast<int16_t>(best);
}

int32_t formation_army_first_priority_building()
{
    int32_t best = 0, best_pos = 10000;
    for (int32_t id = 1; id < MAX_BUILDINGS; id++) {
        const Building &b = g_buildings[id];
        if (b.state != BUILDING_STATE_IN_USE)
            continue;
        // Goes by rank alone over the whole map, without asking for reach or guarding legions; of
        // equal types the lowest id wins.
        const int32_t pos =
            list_position(fallback_list, static_cast<int32_t>(std::size(fallback_list)), b.type);
        if (pos >= 0 && pos < best_pos) {
            best = id;
            best_pos = pos;
        }
    }
    if (!best)
        return 0;
    int16_t x, y, target;
    building_target(best, &x, &y, &target);
    search_result_tile.x = x;
    search_result_tile.y = y;
    // For a storage yard this is the id after the one found, matching the tile stored above.
    return target;
}

void formation_armies_divine_strike()
{
    CityRecord &city = city_current();
    // The update calls this once for each old enough formation. The first call spends the whole
    // amount, so the later ones end here.
    if (city.god_enemy_bane <= 0)
        return;
    int32_t left = city.god_enemy_bane;
    int32_t first_offset = 0;
    for (int32_t i = 1; i < MAX_FIGURES && left > 0; i++) {
        Figure &m = figure_array[i];
        const bool enemy = (m.type >= 43 && m.type <= 57) || m.type == FIG_BEDOUIN;
        if (m.state != FIGURE_STATE_ALIVE || !enemy || m.action_state == 4)
            continue;
        m.action_state = 4;
        m.wait_ticks = 0;
        // The message points at the first enemy struck.
        if (!first_offset)
            first_offset = m.grid_offset;
        left--;
    }
    // The rest is forfeited: with 10 granted and 4 enemies on the map, 4 die and nothing is kept
    // for later.
    city.god_enemy_bane = 0;
    city_message_post(MESSAGE_DIVINE_STRIKE, 0, first_offset, nullptr);
}

// The invasion events' army words are left as stored: a map written back after a load must keep its bytes,
// and the army update rewrites the words it reads (leader and count at every update, the overwhelming
// flag once no army is left) before it uses them.
void invasion_armies_clear()
{
    army_formation_count = 0;
    army_soldier_count = 0;
    legion_with_soldiers_count = 0;
    legion_soldier_count = 0;
    strength_counter = 0;
}

void formation_armies_update()
{
    // With no army left the overwhelming flags are cleared, so that the next invasion is judged
    // afresh; the natives still need their target.
    if (army_formation_count == 0) {
        for (int32_t e = 0; e < SCENARIO_EVENT_SLOTS; e++) {
            if (scenario_event_list.events[e].type != EVENT_TYPE_INVASION)
                continue;
            ArmyState s = state_read(e);
            s.overwhelming = 0;
            state_write(e, s);
        }
        native_target_update();
        return;
    }
    // The grid is rebuilt on every fifth update and keeps its old contents in between, so the
    // armies react to legion moves with some delay.
    if (++strength_counter > 4) {
        strength_counter = 0;
        military_strength_grid_update();
    }
    for (int32_t e = 0; e < SCENARIO_EVENT_SLOTS; e++) {
        if (scenario_event_list.events[e].type != EVENT_TYPE_INVASION)
            continue;
        ArmyState s = state_read(e);
        // Leader and count start over at each update, which lets another formation take the lead
        // when the old leader is gone or fleeing. Target and overwhelming flag carry over.
        s.leader = 0;
        s.counted = 0;
        state_write(e, s);
    }
    // Formations without a valid event share this state for the length of one update, so they act
    // as a single army.
    ArmyState scratch{};
    int32_t mode = 1;
    const CityRecord &city = city_current();
    for (int32_t id = 1; id < MAX_FORMATIONS; id++) {
        Formation &f = formation_array[id];
        if (!f.in_use || f.is_legion || f.herd_kind)
            continue;
        const int32_t e = f.invasion_event;
        const bool real_event = e >= 0 && e < SCENARIO_EVENT_SLOTS;
        ArmyState s = real_event ? state_read(e) : scratch;
        // More than twice the legions' soldiers: 50 against 24 qualifies, 48 does not. Without
        // legion soldiers a single enemy is enough.
        if (army_soldier_count > 2 * legion_soldier_count)
            s.overwhelming = 1;
        formation_count_down_timers(f, city.own_soldiers == 0);
        for (int32_t slot = 0; slot < FORMATION_MAX_MEMBERS && f.members[slot]; slot++) {
            const Figure &m = *figure_get(f.members[slot]);
            const Figure &o = *figure_get(m.current_opponent);
            // Fighting a living legion soldier renews the timer; one such member is enough for the
            // whole formation.
            if (m.action_state == 5 && o.state == FIGURE_STATE_ALIVE && o.action_state != 4 &&
                o.type >= FIG_LEG_MISS && o.type <= FIG_LEG_HEAVY)
                f.engaged_timer = 6;
        }
        // Fleeing formations leave the loop before the leader is chosen, so they neither lead nor
        // use up an army_order. The state is still stored, as the overwhelming flag may just have
        // been set.
        if (f.rout_count || f.waver_count) {
            members_go_home(f);
            if (real_event)
                state_write(e, s);
            else
                scratch = s;
            continue;
        }
        // The anchor follows the first member while it lives; otherwise the last known place
        // stays.
        if (f.members[0] && figure_get(f.members[0])->state == FIGURE_STATE_ALIVE) {
            f.anchor_x = figure_get(f.members[0])->tile_x;
            f.anchor_y = figure_get(f.members[0])->tile_y;
        }
        if (s.leader == 0) {
            s.leader = static_cast<int16_t>(id);
            s.leader_x = f.anchor_x;
            s.leader_y = f.anchor_y;
            s.leader_layout = f.layout;
            // Floods from the leader, because military_strength_best_tile accepts just the tiles
            // this search has reached.
            route_search_usage2(f.anchor_x, f.anchor_y, -2, -2, 0, 100000);
            // Legion strength within 16 tiles is attacked directly (mode 1). Within 32 tiles (mode
            // 2) the army goes for a building but keeps the slower phase timers, and with none
            // near (mode 0) it advances longest.
            if (military_strength_best_tile(f.anchor_x, f.anchor_y, 16))
                mode = 1;
            else if (military_strength_best_tile(f.anchor_x, f.anchor_y, 32))
                mode = 2;
            else
                mode = 0;
            // An overwhelming army disregards nearby legions and goes for buildings.
            if (s.overwhelming)
                mode = 0;
            if (mode == 1) {
                s.target_x = static_cast<int16_t>(search_result_tile.x);
                s.target_y = static_cast<int16_t>(search_result_tile.y);
                s.target_building = 0;
            } else if (!formation_army_choose_target(id)) {
                // The 49th failure since the last success makes the leader waver, and the next
                // update then sends it home; until then the army keeps its stored target.
                if (++f.no_target_count > NO_TARGET_LIMIT)
                    f.waver_count = 1;
            } else {
                f.no_target_count = 0;
                s.target_x = f.target_x;
                s.target_y = f.target_y;
                s.target_building = f.target_building;
            }
        }
        // Takes the count before raising it, so the leader is 0 and followers get 1, 2 and so on,
        // which later select their places around it.
        f.army_order = s.counted;
        s.counted++;
        f.army_age++;
        // Leader and followers alike start from the shared target; the switch below may replace it
        // for this formation without touching the stored one.
        f.target_x = s.target_x;
        f.target_y = s.target_y;
        f.target_building = s.target_building;
        Move move;
        // The order of these tests is a ranking: shooting stops a formation even under fire, and
        // being shot at overrides the gathering of a young army.
        if (f.shooting_timer)
            move = Move::Hold;
        else if (f.shot_at_timer)
            move = Move::Chase;
        else if (f.army_age < 32) {
            move = Move::Regroup;
            // Kept at 4 while the army gathers, so that the phase cycle, with its other timers at
            // 0, opens with an advance instead of a hold.
            f.advance_timer = 4;
        } else if (s.overwhelming)
            move = Move::Advance;
        else
            move = phase_cycle(f, id, s.leader_layout, mode);
        if (f.army_age > DIVINE_STRIKE_AGE)
            formation_armies_divine_strike();
        switch (move) {
        case Move::Hold:
            // Aiming at its own anchor keeps the formation in place; the next update restores the
            // shared target.
            f.target_x = f.anchor_x;
            f.target_y = f.anchor_y;
            break;
        case Move::Chase: {
            const Formation &shooter = *formation_get(f.shot_by_formation);
            // If the shooters' formation has no members left, the army's target stays in force.
            if (shooter.member_count > 0) {
                f.target_x = shooter.anchor_x;
                f.target_y = shooter.anchor_y;
            }
            break;
        }
        case Move::Regroup: {
            // Halves the approach to one of four facings: 5 gives 2 and 6 gives 3.
            const int32_t k = (f.approach_kind / 2) & 3;
            const int32_t layout = s.leader_layout;
            int32_t dx = 0, dy = 0;
            // From order 7 on there is no place in the tables, so the spot search starts at the
            // leader's own tile.
            if (f.army_order < 7) {
                const bool line = layout >= 1 && layout <= 4;
                const int8_t *p = line ? places_line[k][f.army_order] : places_block[k][f.army_order];
                dx = p[0];
                dy = p[1];
                // Layout 11 needs wider gaps: a block place of -8, 0 becomes -12, 0, so with the
                // leader at 50, 60 the search starts at 38, 60.
                if (layout == 11) {
                    dx = dx == 3 ? 4 : dx == -3 ? -4 : dx == 8 ? 12 : dx == -8 ? -12 : dx;
                    dy = dy == 3 ? 4 : dy == -3 ? -4 : dy == 8 ? 12 : dy == -8 ? -12 : dy;
                }
            }
            int32_t x = s.leader_x + dx, y = s.leader_y + dy;
            // Without a free spot the formation heads for the army's target instead.
            if (formation_find_spot(id, &x, &y)) {
                f.target_x = static_cast<int16_t>(x);
                f.target_y = static_cast<int16_t>(y);
            }
            break;
        }
        // Nothing to do, as the shared target was set before the switch.
        case Move::Advance:
            break;
        }
        if (real_event)
            state_write(e, s);
        else
            scratch = s;
    }    native_target_update();
}

void invasion_army_state_reset(int32_t event)
{
    // Zeroes the target and the overwhelming flag along with the leader, so nothing of an earlier
    // use of the slot carries over.
    state_write(event, ArmyState{});
}
