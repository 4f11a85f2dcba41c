// The formation record (a legion, an enemy army unit or an animal herd) and the array of all formations.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr int MAX_FORMATIONS = 50;
constexpr int FORMATION_MAX_MEMBERS = 16;
constexpr int FORMATION_FIRST_LEGION = 1; // legions sit in ids 1..6
constexpr int FORMATION_FIRST_OTHER = 10; // armies and herds take ids 10..49

// One formation, 144 bytes, saved whole with the game. Signed unless marked u8; the two gaps are the
// alignment padding of the stored layout and are kept as reserved bytes.
struct Formation {
    uint8_t in_use;
    uint8_t owner;                          // legions: the current city index; others 0
    uint8_t index_in_kind;                  // legion: id - 1; other: id - 10
    uint8_t at_rest;                        // legion: 1 while every member is at or bound for the fort
    int16_t member_type;                    // figure type of the members
    int16_t fort_building;                  // legion: the fort
    int16_t members[FORMATION_MAX_MEMBERS]; // filled from slot 0 by the recount, 0 ends the list
    uint8_t member_count; // living members at the last recount; may exceed 16, only 16 are listed
    uint8_t member_wanted;
    int16_t layout; // 0..16
    int16_t morale;
    int16_t anchor_x; // tile of the first living member, or the army's position
    int16_t anchor_y;
    int16_t destination_x; // legion: where it was ordered to stand
    int16_t destination_y;
    int16_t home_x; // legion: standing point at the fort; army: where it was created; herd: home point
    int16_t home_y;
    int16_t target_x; // army or herd: current destination
    int16_t target_y;
    int16_t target_building; // army: building aimed at, 0 none
    int16_t standard_figure; // legion: its FIG_STANDARD
    uint8_t is_legion;
    uint8_t reserved_67;
    int16_t attack_kind;     // army: target list 0..3, 4 a random list at every choice
    int16_t recruit_request; // legion: 0 none, 1..3 the soldier type wanted
    int16_t trained;
    int16_t damage_sum;
    int16_t max_damage_sum;
    int16_t army_age;      // army: half-day updates since creation; herd: alarm countdown
    int16_t engaged_timer; // 6 when a member fights, counted down per update
    int16_t advance_timer;
    int16_t regroup_timer; // herds: move counter
    int16_t hold_timer;
    int16_t army_order;
    int16_t all_arrived;
    int16_t shooting_timer;
    int16_t shot_at_timer;
    int16_t shot_by_formation;
    int16_t saved_layout; // restored when the mop-up layout 6 ends
    int16_t order_lock;   // always 0 in play
    uint8_t waver_count;
    uint8_t empire_service;
    uint8_t no_target_count;
    uint8_t herd_kind;  // 0 not a herd, 1 predators, other values prey
    uint8_t army_type;  // army: nation of the invaders; 9 bedouins
    uint8_t facing;     // direction 0..7
    int16_t previous_x; // anchor at the last update
    int16_t previous_y;
    uint8_t facing_hold;   // legion: ticks left of its look at new construction near the fort
    uint8_t approach_kind; // army: facing at creation, 0, 2, 4 or 6
    uint8_t months_away;   // legion: capped at 100
    uint8_t rout_count;
    uint8_t herd_flee_state;
    uint8_t herd_spawn_counter;
    uint8_t herd_direction;
    uint8_t layout_variant;
    int16_t invasion_event; // army: index in the scenario event list
    int16_t experience;     // legion: 0..100
    int16_t last_layout;
    int16_t charge_flag;
    int16_t charge_timer;
    int16_t distant_battle;   // legion: event index of its distant battle, -1 none
    int32_t transport_figure; // legion: the FIG_TRANSPORT carrying it, 0 none
    int16_t army_key;         // army: the number city messages find it by
    uint8_t reserved_138[2];
    int32_t attack_target; // legion: formation given by the attack order
};

// A saved game stores formation_array byte for byte; a failing assert here means old files no longer load.
// The offsets follow from the field order with natural alignment; the save upgrades name 104, 130 and 132.
static_assert(sizeof(Formation) == 144);
static_assert(std::is_trivially_copyable_v<Formation>);
static_assert(std::is_standard_layout_v<Formation>);
static_assert(offsetof(Formation, in_use) == 0);
static_assert(offsetof(Formation, owner) == 1);
static_assert(offsetof(Formation, index_in_kind) == 2);
static_assert(offsetof(Formation, at_rest) == 3);
static_assert(offsetof(Formation, member_type) == 4);
static_assert(offsetof(Formation, fort_building) == 6);
static_assert(offsetof(Formation, members) == 8);
static_assert(offsetof(Formation, member_count) == 40);
static_assert(offsetof(Formation, member_wanted) == 41);
static_assert(offsetof(Formation, layout) == 42);
static_assert(offsetof(Formation, morale) == 44);
static_assert(offsetof(Formation, anchor_x) == 46);
static_assert(offsetof(Formation, destination_x) == 50);
static_assert(offsetof(Formation, home_x) == 54);
static_assert(offsetof(Formation, target_x) == 58);
static_assert(offsetof(Formation, target_building) == 62);
static_assert(offsetof(Formation, standard_figure) == 64);
static_assert(offsetof(Formation, is_legion) == 66);
static_assert(offsetof(Formation, reserved_67) == 67);
static_assert(offsetof(Formation, attack_kind) == 68);
static_assert(offsetof(Formation, army_age) == 78);
static_assert(offsetof(Formation, order_lock) == 100);
static_assert(offsetof(Formation, waver_count) == 102);
static_assert(offsetof(Formation, no_target_count) == 104); // cleared by the version 146 upgrade
static_assert(offsetof(Formation, previous_x) == 108);
static_assert(offsetof(Formation, facing_hold) == 112);
static_assert(offsetof(Formation, layout_variant) == 119);
static_assert(offsetof(Formation, invasion_event) == 120);
static_assert(offsetof(Formation, charge_flag) == 126);
static_assert(offsetof(Formation, distant_battle) == 130);   // set to -1 by the version 120 upgrade
static_assert(offsetof(Formation, transport_figure) == 132); // checked by the version 148 upgrade
static_assert(offsetof(Formation, army_key) == 136);
static_assert(offsetof(Formation, reserved_138) == 138);
static_assert(offsetof(Formation, attack_target) == 140);

// Ids 0..49; id 0 is never used.
extern Formation formation_array[MAX_FORMATIONS];

// The formation with this id, or record 0 (never in use) when the id is outside 1..MAX_FORMATIONS - 1.
Formation *formation_get(int id);

// Removes a fort's formation with its standard bearer (its fort was freed).
void formation_delete(int32_t id);

// The player's legions; formation_create_legion raises it.
extern int32_t formation_legion_count;
// The player's warships as city_count_ships last counted them.
int32_t city_warship_count();
// Grid offset of the anchor of the non-legion formation in use with this army key; 0 when none.
int32_t formation_find_army_by_key(int32_t key);
