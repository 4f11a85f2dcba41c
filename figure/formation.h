// The formation store's rules: creating, recounting and deleting formations (legions, enemy armies, herds),
// the member layouts, morale, and the counters the recount keeps. The record and array are in
// records/formation.h.
#pragma once

#include "records/formation.h"

#include <cstdint>

constexpr int32_t FORMATION_LAYOUT_COUNT = 17;
constexpr int32_t FORMATION_LEGION_MAX = 6;
// Layouts with a meaning of their own.
constexpr int32_t LAYOUT_MOP_UP = 6;
constexpr int32_t LAYOUT_AT_FORT = 7;
constexpr int32_t LAYOUT_BEDOUIN = 8;
constexpr int32_t LAYOUT_HERD = 9;
constexpr int32_t LAYOUT_ARMY_ENTRY = 10; // becomes 1 or 2 by the facing at creation
constexpr int32_t LAYOUT_CHARGE_HOLD = 15;

struct FormationOffset {
    int8_t x;
    int8_t y;
};

// The tile offset of member slot 0..15 in the layout; FIG_LEG_HEAVY legions use their own rows for
// layouts 1 and 2. A layout outside 0..16 or a slot outside 0..15 gives (0, 0).
FormationOffset formation_layout_offset(int32_t layout, int32_t slot, int32_t member_type);

// Counters of the last recount.
extern int32_t army_formation_count;       // enemy formations with members
extern int32_t army_soldier_count;         // their members
extern int32_t legion_with_soldiers_count; // legions with members
extern int32_t legion_soldier_count;       // their members, heavy soldiers counting one and a half

// A new non-legion formation (army, herd) in ids 10..49 at home (x, y), morale 100; layout 10 becomes 1
// when the facing is 0 or 4, else 2. A free record still marked as a herd is cleared and taken. 0 when
// none is free. The caller fills the army or herd fields.
int32_t formation_create(int32_t member_type, int32_t layout, int32_t facing, int32_t x, int32_t y);
// Counts the legions in use, the city's heavy legions, and moves each legion's anchor to its first living
// member that is not at a ferry.
void formation_legion_census();
// Member lists, counts and damage sums rebuilt from the figures; empty armies are deleted and their
// invasion events ended when no other army of the event remains.
void formations_recount_members();
// Adds delta to the morale, held within 0 and the formation's cap; returns the cap. Id 0 does nothing.
// A living listed member of the formation is aboard a transport ship (legion action 18).
bool formation_has_member_aboard(const Formation &f);
// The half-day count-down of the shooting, shot-at and engaged timers; all three end at once when the other
// side has no soldiers left in the city.
void formation_count_down_timers(Formation &f, bool no_opponents);
int32_t formation_change_morale(int32_t id, int32_t delta);
// A member of the formation died: morale falls by 5..20, more the larger the share the member was.
void formation_member_lost_morale(int32_t id);
// The n-th legion in use counting from 1, or 0.
int32_t formation_nth_legion(int32_t n);
int32_t formation_count_legions();
bool formation_any_legion_wants_recruits();
// The figure is waiting at or riding a ferry (actions 6, 7, 22 and 23).
bool formation_member_at_ferry(int32_t figure_id);
// A tile from which every member slot of the layout lands on dry, open, reachable ground without other
// formations' figures, searched in squares of radius 0..10 around (x, y); true with the tile in *x, *y.
bool formation_find_spot(int32_t id, int32_t *x, int32_t *y);
// Members that are neither dying nor fighting stand (action 9) and wait no longer.
void formation_members_regroup(int32_t id);
// Formation indices read from a save: a member whose formation is out of range or not in use is cut loose.
void formations_validate_after_load();
