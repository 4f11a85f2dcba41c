// Formations: creation, the member recount, layouts, morale and the store-wide queries.

#include "figure/formation.h"

#include "core/calc.h"
#include "core/log.h"
#include "figure/figure_reset.h"
#include "figure/figure_store.h"
#include "figure/formation_legion.h"
#include "figure/legion_soldier.h"
#include "map/map_directions.h"
#include "map/route_search.h"
#include "records/building.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "records/route_pool.h"
#include "records/scenario_event.h"
#include "sim/model_files.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

// Keeps the shared formation_array in step with the figures that belong to it. Each member figure
// names its formation, and formations_recount_members turns those names into packed member lists,
// counts and damage sums, which the census, morale, regrouping and spot search then read. A
// formation begins in formation_create or formation_create_legion and ends in formation_delete or,
// for an army left without members, in the recount. Record 0 is never handed out, so an id of 0
// means no formation. Lists and counters are only as fresh as the last recount, so code that has
// just added or removed a member has to recount before reading them.
int32_t formation_legion_count;
int32_t army_formation_count;
int32_t army_soldier_count;
int32_t legion_with_soldiers_count;
int32_t legion_soldier_count;

namespace
{

// clang-format off
constexpr FormationOffset BLOCK_4X4[16] = {{0,0},{1,0},{0,1},{1,1},{2,0},{2,1},{1,2},{0,2},{2,2},{3,0},{3,1},{3,2},{1,3},{2,3},{0,3},{3,3}};
// The row is the layout and the column the member slot; each row starts at (0,0), the point the
// other slots are measured from. Row 13 is row 1 with y doubled and row 14 is row 2 with x
// doubled. Row 10 is empty because formation_create replaces that layout by 1 or 2. Rows 5 and 8
// give several slots the same tile, so offsets cannot be taken as unique.
constexpr FormationOffset layout_table[FORMATION_LAYOUT_COUNT][16] = {
    {{0,0},{1,0},{0,1},{1,1},{-1,0},{-1,1},{0,-1},{1,-1},{-1,-1},{2,-1},{2,0},{2,1},{0,2},{1,2},{-1,2},{2,2}},
    {{0,0},{0,1},{-1,0},{1,0},{-1,1},{1,1},{-2,0},{-2,1},{2,0},{2,1},{-3,0},{-3,1},{3,0},{3,1},{-4,0},{-4,1}},
    {{0,0},{0,-1},{0,1},{1,0},{1,-1},{1,1},{0,-2},{1,-2},{0,2},{1,2},{0,-3},{1,-3},{0,3},{1,3},{0,-4},{1,-4}},
    {{0,0},{2,0},{-2,0},{1,1},{-1,1},{3,1},{-3,1},{4,0},{-4,0},{5,1},{6,0},{-5,1},{-6,0},{7,1},{8,0},{-7,1}},
    {{0,0},{0,-2},{0,2},{1,-1},{1,1},{1,-3},{1,3},{0,-4},{0,4},{1,-5},{0,-6},{1,5},{0,6},{1,-7},{0,-8},{1,7}},
    {{0,0},{0,-1},{1,0},{0,1},{-1,0},{1,-1},{1,1},{-1,1},{-1,-1},{1,-1},{1,1},{-1,1},{-1,-1},{1,0},{-1,0},{0,0}},
    {BLOCK_4X4[0],BLOCK_4X4[1],BLOCK_4X4[2],BLOCK_4X4[3],BLOCK_4X4[4],BLOCK_4X4[5],BLOCK_4X4[6],BLOCK_4X4[7],BLOCK_4X4[8],BLOCK_4X4[9],BLOCK_4X4[10],BLOCK_4X4[11],BLOCK_4X4[12],BLOCK_4X4[13],BLOCK_4X4[14],BLOCK_4X4[15]},
    {BLOCK_4X4[0],BLOCK_4X4[1],BLOCK_4X4[2],BLOCK_4X4[3],BLOCK_4X4[4],BLOCK_4X4[5],BLOCK_4X4[6],BLOCK_4X4[7],BLOCK_4X4[8],BLOCK_4X4[9],BLOCK_4X4[10],BLOCK_4X4[11],BLOCK_4X4[12],BLOCK_4X4[13],BLOCK_4X4[14],BLOCK_4X4[15]},
    {{0,0},{1,-1},{0,1},{0,0},{1,0},{-1,1},{2,1},{-1,-1},{1,-1},{0,1},{1,0},{0,2},{1,1},{-1,1},{1,-2},{-1,1}},
    {{0,0},{2,1},{-1,-1},{1,1},{1,0},{-1,1},{3,1},{-2,-1},{0,2},{-4,0},{-1,3},{0,3},{1,4},{4,0},{2,3},{-3,2}},
    {},
    {{0,0},{2,0},{0,2},{2,2},{-2,0},{-2,2},{0,-2},{2,-2},{-2,-2},{4,-2},{4,0},{4,2},{0,4},{2,4},{-2,4},{4,4}},
    {BLOCK_4X4[0],BLOCK_4X4[1],BLOCK_4X4[2],BLOCK_4X4[3],BLOCK_4X4[4],BLOCK_4X4[5],BLOCK_4X4[6],BLOCK_4X4[7],BLOCK_4X4[8],BLOCK_4X4[9],BLOCK_4X4[10],BLOCK_4X4[11],BLOCK_4X4[12],BLOCK_4X4[13],BLOCK_4X4[14],BLOCK_4X4[15]},
    {{0,0},{0,2},{-1,0},{1,0},{-1,2},{1,2},{-2,0},{-2,2},{2,0},{2,2},{-3,0},{-3,2},{3,0},{3,2},{-4,0},{-4,2}},
    {{0,0},{0,-1},{0,1},{2,0},{2,-1},{2,1},{0,-2},{2,-2},{0,2},{2,2},{0,-3},{2,-3},{0,3},{2,3},{0,-4},{2,-4}},
    {BLOCK_4X4[0],BLOCK_4X4[1],BLOCK_4X4[2],BLOCK_4X4[3],BLOCK_4X4[4],BLOCK_4X4[5],BLOCK_4X4[6],BLOCK_4X4[7],BLOCK_4X4[8],BLOCK_4X4[9],BLOCK_4X4[10],BLOCK_4X4[11],BLOCK_4X4[12],BLOCK_4X4[13],BLOCK_4X4[14],BLOCK_4X4[15]},
    {BLOCK_4X4[0],BLOCK_4X4[1],BLOCK_4X4[2],BLOCK_4X4[3],BLOCK_4X4[4],BLOCK_4X4[5],BLOCK_4X4[6],BLOCK_4X4[7],BLOCK_4X4[8],BLOCK_4X4[9],BLOCK_4X4[10],BLOCK_4X4[11],BLOCK_4X4[12],BLOCK_4X4[13],BLOCK_4X4[14],BLOCK_4X4[15]},
};
// clang-format on
// Heavy legions stand in their own rows for layouts 1 and 2.
constexpr int32_t HEAVY_LAYOUT_1_ROW = 13;
constexpr int32_t HEAVY_LAYOUT_2_ROW = 14;

// Figures of types outside these ranges never enter a member list, even when their formation field
// names a formation. A new soldier type has to be added here, or an army made of it would look
// empty to the recount and be deleted.
bool forms_formations(int type)
{
    return (type >= FIG_LEG_MISS && type <= FIG_LEG_HEAVY) || (type >= 43 && type <= 57) ||
           (type >= 68 && type <= 70) || (type >= 82 && type <= 84) || type == FIG_BEDOUIN;
}

// Shared by the census, which does not anchor a legion on such a member, and by
// formation_member_at_ferry, which keeps orders from reaching it. Both need the same set of
// actions.
bool at_ferry_action(int action)
{
    return action == 6 || action == 7 || action == 22 || action == 23;
}

// The legion count, and the heavy infantry legions into the city record.
void legion_count_into_city()
{
    formation_legion_count = 0;
    int32_t heavy = 0;
    for (int32_t id = 1; id < MAX_FORMATIONS; id++) {
        const Formation &f = formation_array[id];
        if (f.in_use && f.is_legion) {
            formation_legion_count++;
            heavy += f.member_type == FIG_LEG_HEAVY;
        }
    }
    city_current().heavy_legions = heavy;
}

// The city's legion bytes: all legions, those with a member aboard a ship and those without, the same for
// the legions in the kingdom's service that have members, and the soldiers of all legions.
void legion_bytes_into_city()
{
    int32_t all = 0, aboard = 0, in_service = 0, in_service_aboard = 0, soldiers = 0;
    for (int32_t id = 1; id < MAX_FORMATIONS; id++) {
        const Formation &f = formation_array[id];
        if (!f.in_use || !f.is_legion)
            continue;
        // This reads the member lists, so the function runs after formations_recount_members has
        // rebuilt them.
        const bool on_ship = formation_has_member_aboard(f);
        all++;
        aboard += on_ship;
        // A legion in service without soldiers still counts among all legions, but not among those
        // in service.
        if (f.empire_service && f.member_count > 0) {
            in_service++;
            in_service_aboard += on_ship;
        }
        soldiers += f.member_count;
    }
    CityRecord &city = city_current();
    // Stops at 255 instead of wrapping: 300 cast directly would be stored as 44.
    auto byte = [](int32_t v) { return static_cast<uint8_t>(std::min(v, 255)); };
    city.legions = byte(all);
    city.legions_aboard = byte(aboard);
    city.legions_ashore = byte(all - aboard);
    city.legions_in_service = byte(in_service);
    city.legions_in_service_aboard = byte(in_service_aboard);
    city.legions_in_service_ashore = byte(in_service - in_service_aboard);
    city.legion_soldiers = byte(soldiers);
}

} // namespace

FormationOffset formation_layout_offset(int32_t layout, int32_t slot, int32_t member_type)
{
    if (layout < 0 || layout >= FORMATION_LAYOUT_COUNT || slot < 0 || slot >= FORMATION_MAX_MEMBERS)
        return {0, 0};
    // Slot 1 of layout 1 gives (0,1) for most members but (0,2) for heavy infantry. The swap comes
    // after the range check, so both replacement rows must stay below FORMATION_LAYOUT_COUNT.
    if (member_type == FIG_LEG_HEAVY && layout == 1)
        layout = HEAVY_LAYOUT_1_ROW;
    else if (member_type == FIG_LEG_HEAVY && layout == 2)
        layout = HEAVY_LAYOUT_2_ROW;
    return layout_table[layout][slot];
}

// Takes the first free id from FORMATION_FIRST_OTHER up. The new record has no members yet, and
// the next formations_recount_members deletes it as a finished army unless living figures name the
// id or herd_kind is set by then. For an army, invasion_event must be filled as well, because the
// recount uses it to decide which event has ended.
int32_t formation_create(int32_t member_type, int32_t layout, int32_t facing, int32_t x, int32_t y)
{
    for (int32_t id = FORMATION_FIRST_OTHER; id < MAX_FORMATIONS; id++) {
        Formation &f = formation_array[id];
        if (f.in_use)
            continue;
        // A free record still marked as a herd is left over from a herd that ended: it is cleared and
        // taken rather than held in use for nobody.
        f = Formation{};
        f.home_x = static_cast<int16_t>(x);
        f.home_y = static_cast<int16_t>(y);
        f.in_use = 1;
        f.index_in_kind = static_cast<uint8_t>(id - FORMATION_FIRST_OTHER);
        f.member_type = static_cast<int16_t>(member_type);
        f.morale = 100;
        // The table has no offsets for this layout, so keeping it would put all 16 slots on one
        // tile. Facing 4 gives layout 1, facing 6 gives layout 2.
        if (layout == LAYOUT_ARMY_ENTRY)
            layout = (facing == 0 || facing == 4) ? 1 : 2;
        f.layout = static_cast<int16_t>(layout);
        f.facing = static_cast<uint8_t>(facing & 7);
        f.anchor_x = static_cast<int16_t>(x);
        f.anchor_y = static_cast<int16_t>(y);
        // Zero would read as a battle, since the checks treat any value from 0 up as being away at
        // one.
        f.distant_battle = -1;
        return id;
    }
    return 0;
}

void formation_legions_look_at(int32_t x, int32_t y)
{
    constexpr int32_t LOOK_RADIUS = 6;
    constexpr uint8_t LOOK_TICKS = 50;
    for (int32_t id = 1; id < MAX_FORMATIONS; id++) {
        Formation &f = formation_array[id];
        // Legions that are away, fighting or not at rest keep the facing their own movement gives
        // them.
        if (!f.in_use || !f.is_legion || !f.at_rest || f.distant_battle >= 0 || f.engaged_timer)
            continue;
        const int32_t dx = x - f.home_x, dy = y - f.home_y;
        // The distance is the longer of the two sides, so the area is a square of 13 by 13 tiles
        // around the home tile. The home tile itself gives no direction to turn to.
        if ((dx == 0 && dy == 0) || std::max(std::abs(dx), std::abs(dy)) > LOOK_RADIUS)
            continue;
        // Reduces the offset to a single step, which is then looked up among the directions. With
        // dx 5 and dy -1 the step is (1,-1), so anything off the legion's own row and column is
        // faced diagonally.
        const int32_t sx = (dx > 0) - (dx < 0), sy = (dy > 0) - (dy < 0);
        for (int32_t d = 0; d < DIR_COUNT; d++)
            if (route_direction_steps[d].dx == sx && route_direction_steps[d].dy == sy)
                f.facing = static_cast<uint8_t>(d);
        f.facing_hold = LOOK_TICKS;
    }
}

// Takes the first free record from id 1 and copies the soldier type from the fort's sub_type. The
// legion starts without soldiers; unlike an empty army it is kept by the recount, so it can wait
// for recruits.
int32_t formation_create_legion(int32_t fort_building_id)
{
    formation_legion_census();
    const Building &fort = building_get(fort_building_id);
    for (int32_t id = 1; id < MAX_FORMATIONS; id++) {
        Formation &f = formation_array[id];
        if (f.in_use)
            continue;
        f = Formation{};
        f.in_use = 1;
        f.is_legion = 1;
        f.owner = static_cast<uint8_t>(current_city_index);
        f.member_type = fort.sub_type;
        f.fort_building = static_cast<int16_t>(fort_building_id);
        f.layout = 1;
        f.morale = 50;
        f.at_rest = 1;
        f.distant_battle = -1;
        f.index_in_kind = static_cast<uint8_t>(id - 1);
        const int16_t hx = static_cast<int16_t>(fort.x + 3);
        const int16_t hy = static_cast<int16_t>(fort.y - 1);
        f.anchor_x = f.destination_x = f.home_x = hx;
        f.anchor_y = f.destination_y = f.home_y = hy;
        // The standard and the legion name each other, which formation_delete relies on. If no
        // figure can be created, the legion is still made and standard_figure stays 0.
        const int32_t standard = figure_create(fort.owner, FIG_STANDARD, 0, 0, 0);
        if (standard > 0) {
            Figure &s = *figure_get(standard);
            s.home_building = static_cast<int16_t>(fort_building_id);
            s.formation = static_cast<int16_t>(id);
            f.standard_figure = static_cast<int16_t>(standard);
        }
        // The census above ran before this record was taken, so the new legion is added to the
        // count by hand.
        formation_legion_count++;
        return id;
    }
    return 0;
}

// Clears the record and removes the legion's standard. Member figures are not touched: any living
// one that still names the id is counted into this record at the next recount, even after another
// formation has taken it.
void formation_delete(int32_t id)
{
    if (id <= 0 || id >= MAX_FORMATIONS)
        return;
    Formation &f = formation_array[id];
    if (f.standard_figure > 0) {
        Figure *s = figure_get(f.standard_figure);
        // The figure slot may have been reused since, so the figure is deleted only while it is
        // still a standard that names this formation.
        if (s->type == FIG_STANDARD && s->formation == id)
            figure_delete(f.standard_figure);
    }
    f = Formation{};
    // Run after the record is cleared, so that the legion counts drop at once.
    formation_legion_census();
}

void formations_clear_all()
{
    std::memset(formation_array, 0, sizeof formation_array);
    formation_legion_count = 0;
    army_formation_count = 0;
    army_soldier_count = 0;
    legion_with_soldiers_count = 0;
    legion_soldier_count = 0;
}

void formation_legion_census()
{
    legion_count_into_city();
    for (int32_t id = 1; id < MAX_FORMATIONS; id++) {
        Formation &f = formation_array[id];
        // A legion under fire keeps its old anchor until shot_at_timer has run out.
        if (!f.in_use || !f.is_legion || f.shot_at_timer > 0)
            continue;
        // The recount fills slots from 0 without gaps, so the first empty slot ends the list. The
        // lists date from the last recount, hence the test that the member is still alive. If no
        // member qualifies, the anchor stays where it was.
        for (int32_t slot = 0; slot < FORMATION_MAX_MEMBERS && f.members[slot]; slot++) {
            const Figure *m = figure_get(f.members[slot]);
            if (m->state == FIGURE_STATE_ALIVE && !at_ferry_action(m->action_state)) {
                f.anchor_x = m->tile_x;
                f.anchor_y = m->tile_y;
                break;
            }
        }
    }
}

// Works in passes whose order matters: all lists and sums are cleared, every living member is
// added to the formation it names, then the formations are totalled and empty armies deleted, and
// last the events of those armies are settled. Records can be cleared here, so a caller must not
// assume that an army's record is still in use afterwards.
void formations_recount_members()
{
    for (int32_t id = 1; id < MAX_FORMATIONS; id++) {
        Formation &f = formation_array[id];
        std::memset(f.members, 0, sizeof f.members);
        f.member_count = 0;
        f.damage_sum = 0;
        f.max_damage_sum = 0;
        // Each formation starts as resting, and one member away from the fort undoes it below. A
        // legion without soldiers therefore counts as resting.
        f.at_rest = 1;
    }
    for (int32_t i = 1; i < MAX_FIGURES; i++) {
        Figure &m = figure_array[i];
        // Dying figures (action 4) still have the living state, so they have to be left out by
        // their action.
        if (m.state != FIGURE_STATE_ALIVE || m.action_state == 4 || !forms_formations(m.type))
            continue;
        if (m.formation <= 0 || m.formation >= MAX_FORMATIONS)
            continue;
        Formation &f = formation_array[m.formation];
        // The count may pass the 16 listed slots: a 17th member is counted and adds to the damage
        // sums, but gets no slot and keeps its old formation_slot. Code that walks the list must
        // stop at FORMATION_MAX_MEMBERS, not at member_count.
        if (f.member_count < 255)
            f.member_count++;
        f.max_damage_sum =
            static_cast<int16_t>(f.max_damage_sum + figure_type_properties_get(m.type).max_damage);
        f.damage_sum = static_cast<int16_t>(f.damage_sum + m.damage);
        if (m.at_fort != 1)
            f.at_rest = 0;
        for (int32_t slot = 0; slot < FORMATION_MAX_MEMBERS; slot++) {
            if (f.members[slot] == 0) {
                f.members[slot] = static_cast<int16_t>(i);
                m.formation_slot = static_cast<uint8_t>(slot);
                break;
            }
        }
    }
    army_formation_count = 0;
    army_soldier_count = 0;
    legion_with_soldiers_count = 0;
    legion_soldier_count = 0;
    int32_t ended_events[MAX_FORMATIONS];
    int32_t ended = 0;
    for (int32_t id = 1; id < MAX_FORMATIONS; id++) {
        Formation &f = formation_array[id];
        // Herds are skipped, so a herd without members keeps its record.
        if (!f.in_use || f.herd_kind)
            continue;
        if (!f.is_legion) {
            if (f.member_count == 0) {
                // Only noted for now, since an army further on may belong to the same event and
                // still have to be found empty. Each id adds at most one entry, so the array
                // cannot overflow.
                ended_events[ended++] = f.invasion_event;
                f = Formation{};
            } else {
                army_formation_count++;
                army_soldier_count += f.member_count;
            }
        } else if (f.member_count > 0) {
            // Assumed until one listed member has not arrived. A legion without members keeps its
            // previous value.
            f.all_arrived = 1;
            for (int32_t slot = 0; slot < FORMATION_MAX_MEMBERS && f.members[slot]; slot++)
                if (figure_get(f.members[slot])->direction != FIGURE_DIRECTION_ARRIVED)
                    f.all_arrived = 0;
            legion_with_soldiers_count++;
            legion_soldier_count += f.member_count;
            // Half of the members is added again, rounded down: 16 heavy soldiers count as 24, and
            // 5 count as 7.
            if (f.member_type == FIG_LEG_HEAVY)
                legion_soldier_count += f.member_count / 2;
        }
    }
    legion_bytes_into_city();
    const int32_t events = scenario_event_count();
    for (int32_t k = 0; k < ended; k++) {
        const int32_t e = ended_events[k];
        if (e < 0 || e >= events)
            continue;
        // If armies 10 and 11 came with event 3 and only 10 is gone, the event stays active; it
        // ends in the recount that finds 11 empty too.
        bool remains = false;
        for (int32_t id = FORMATION_FIRST_OTHER; id < MAX_FORMATIONS; id++) {
            const Formation &f = formation_array[id];
            if (f.in_use && !f.is_legion && !f.herd_kind && f.invasion_event == e)
                remains = true;
        }
        if (!remains)
            scenario_event_list.events[e].active = 0;
    }
}

bool formation_has_member_aboard(const Formation &f)
{
    for (int16_t id : f.members) {
        if (id <= 0)
            break;
        const Figure &m = *figure_get(id);
        if (m.state == FIGURE_STATE_ALIVE && m.action_state == LEGION_ACTION_ABOARD)
            return true;
    }
    return false;
}

void formation_count_down_timers(Formation &f, bool no_opponents)
{
    // Without opponents the timers would only delay what waits for them, so they are dropped
    // instead of counted down.
    if (no_opponents) {
        f.shooting_timer = f.shot_at_timer = f.engaged_timer = 0;
        return;
    }
    if (f.shooting_timer)
        f.shooting_timer--;
    if (f.shot_at_timer)
        f.shot_at_timer--;
    if (f.engaged_timer)
        f.engaged_timer--;
}

// The cap is applied on each call, not just on a gain, so even a delta of 0 can lower morale. An
// army created at 100 with a cap of 70 ends at 70 after a change of -10, as 90 is cut to the cap.
int32_t formation_change_morale(int32_t id, int32_t delta)
{
    if (id <= 0 || id >= MAX_FORMATIONS)
        return 0;
    Formation &f = formation_array[id];
    int32_t cap;
    if (f.member_type == FIG_LEG_HEAVY)
        cap = f.trained ? 100 : 80;
    else if (f.member_type == FIG_LEG_MISS || f.member_type == FIG_LEG_AUX)
        cap = f.trained ? 80 : 60;
    else if (f.member_type == FIG_ENEMY_LEG_HEAVY)
        cap = 100;
    else
        cap = f.army_type == 9 ? 80 : 70;
    f.morale = static_cast<int16_t>(std::clamp<int32_t>(f.morale + delta, 0, cap));
    return cap;
}

void formation_member_lost_morale(int32_t id)
{
    if (id <= 0 || id >= MAX_FORMATIONS)
        return;
    // Brings member_count up to date first, so the share is taken from the members still counted.
    // With 16 of them one is about 6 percent and costs 5 morale; with 8 it is about 12 percent and
    // costs 10; with 3 it is 33 percent and costs 20.
    formations_recount_members();
    const int32_t p = calc_percentage(1, formation_array[id].member_count);
    int32_t delta;
    if (p < 8)
        delta = -5;
    else if (p < 10)
        delta = -7;
    else if (p < 14)
        delta = -10;
    else if (p < 20)
        delta = -12;
    else if (p < 30)
        delta = -15;
    else
        delta = -20;
    formation_change_morale(id, delta);
}

// The counter rises only for records that pass both earlier tests, so gaps between ids do not
// matter. An n below 1 never matches and gives 0.
int32_t formation_nth_legion(int32_t n)
{
    int32_t seen = 0;
    for (int32_t id = 1; id < MAX_FORMATIONS; id++)
        if (formation_array[id].in_use && formation_array[id].is_legion && ++seen == n)
            return id;
    return 0;
}

// Counts afresh, whereas formation_legion_count is only as recent as the last census.
int32_t formation_count_legions()
{
    int32_t n = 0;
    for (int32_t id = 1; id < MAX_FORMATIONS; id++)
        if (formation_array[id].in_use && formation_array[id].is_legion)
            n++;
    return n;
}

// Requests are set by formation_sync_with_fort, as 1 to 3 by soldier type, and 0 stands for none.
bool formation_any_legion_wants_recruits()
{
    for (int32_t id = 1; id < MAX_FORMATIONS; id++)
        if (formation_array[id].in_use && formation_array[id].is_legion &&
            formation_array[id].recruit_request >= 1)
            return true;
    return false;
}

// Gives the map offset of the anchor, not the formation id. The first army with the key decides:
// if its anchor is still unset the answer is 0, even when a later army has the same key.
int32_t formation_find_army_by_key(int32_t key)
{
    for (int32_t id = 1; id < MAX_FORMATIONS; id++) {
        const Formation &f = formation_array[id];
        if (!f.in_use || f.is_legion || f.herd_kind || f.army_key != key)
            continue;
        if (f.anchor_x < 1 && f.anchor_y < 1)
            return 0;
        return map_grid_offset(f.anchor_x, f.anchor_y);
    }
    return 0;
}

bool formation_member_at_ferry(int32_t figure_id)
{
    return at_ferry_action(figure_get(figure_id)->action_state);
}

bool formation_find_spot(int32_t id, int32_t *x, int32_t *y)
{
    const Formation *f = formation_get(id);
    const int32_t n = std::min<int32_t>(f->member_count, FORMATION_MAX_MEMBERS);
    const FormationOffset origin = formation_layout_offset(f->layout, 0, f->member_type);
    // The test below reads route_distance_grid, so this search has to run first and no other
    // search may come between.
    route_search_usage2(*x, *y, -2, -2, 0, 600);
    // Each square contains the smaller ones, so inner tiles are tried again, but a tile found at
    // radius 2 is still preferred to one at radius 3. On failure *x and *y keep their values.
    for (int32_t r = 0; r <= 10; r++) {
        int32_t x0 = *x - r, y0 = *y - r, x1 = *x + r, y1 = *y + r;
        map_clip_rect(x0, y0, x1, y1);
        for (int32_t ty = y0; ty <= y1; ty++) {
            for (int32_t tx = x0; tx <= x1; tx++) {
                bool fits = true;
                for (int32_t slot = 1; slot < n && fits; slot++) {
                    const FormationOffset o = formation_layout_offset(f->layout, slot, f->member_type);
                    const int32_t ox = tx + o.x - origin.x;
                    const int32_t oy = ty + o.y - origin.y;
                    const int32_t offset = map_grid_offset_checked(ox, oy);
                    if (offset < 0 || !map_tile_in_rect(ox, oy)) {
                        fits = false;
                        break;
                    }
                    // Only the first figure on the tile is looked at. The formation's own members
                    // do not block it, since they will move along.
                    const int32_t first = figure_grid[offset];
                    fits = !(terrain_grid[offset] & (TERRAIN_WATER | 0x1200)) &&
                           route_distance_grid[offset] > 0 &&
                           (first == 0 || figure_get(first)->formation == id);
                }
                if (fits) {
                    *x = tx;
                    *y = ty;
                    return true;
                }
            }
        }
    }
    return false;
}

// Reaches listed members only, so the list has to be current.
void formation_members_regroup(int32_t id)
{
    const Formation *f = formation_get(id);
    for (int32_t slot = 0; slot < FORMATION_MAX_MEMBERS && f->members[slot]; slot++) {
        Figure *m = figure_get(f->members[slot]);
        if (m->action_state != 4 && m->action_state != 5) {
            m->action_state = 9;
            m->wait_ticks = 0;
        }
    }
}

// Other code uses these indices to address arrays directly, so this has to run before the first
// update of a loaded game.
void formations_validate_after_load()
{
    for (int32_t i = 1; i < MAX_FIGURES; i++) {
        Figure &m = figure_array[i];
        if (m.state == FIGURE_STATE_FREE || m.formation == 0)
            continue;
        if (m.formation < 0 || m.formation >= MAX_FORMATIONS || !formation_array[m.formation].in_use) {
            log_writef("WARN:figure %d names formation %d, which is not in use; cut loose", i, m.formation);
            m.formation = 0;
        }
    }
    for (int32_t id = 1; id < MAX_FORMATIONS; id++) {
        Formation &f = formation_array[id];
        if (!f.in_use)
            continue;
        // Only the range is checked here; whether the figure really is this legion's standard is
        // tested again in formation_delete.
        if (f.standard_figure < 0 || f.standard_figure >= MAX_FIGURES)
            f.standard_figure = 0;
        if (f.shot_by_formation < 0 || f.shot_by_formation >= MAX_FORMATIONS)
            f.shot_by_formation = 0;
        if (f.layout < 0 || f.layout >= FORMATION_LAYOUT_COUNT)
            f.layout = 0;
    }
}
