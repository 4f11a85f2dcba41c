// The figure record (walkers, carts, boats, soldiers, animals, missiles) and the array that holds them all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr int MAX_FIGURES = 2000;

// Values of Figure.state.
constexpr uint8_t FIGURE_STATE_FREE = 0;
constexpr uint8_t FIGURE_STATE_ALIVE = 1;
constexpr uint8_t FIGURE_STATE_DEAD = 2; // deleted by the figure loop right after its handler

// Figure.direction beyond the eight step directions 0..7.
constexpr uint8_t FIGURE_DIRECTION_ARRIVED = 8;
constexpr uint8_t FIGURE_DIRECTION_BLOCKED = 9;
constexpr uint8_t FIGURE_DIRECTION_NO_ROUTE = 10;
constexpr uint8_t FIGURE_DIRECTION_ATTACKING = 11;

// One figure, 388 bytes. The array is saved whole, so this layout is also the file layout: little-endian,
// every reserved byte kept. Other records, buildings, formations and routes are named by index, 0 = none.
// Fields that only one family of figures uses say so; a block that belongs to several families is kept as
// bytes named by its offset until the families that own it give it a layout.
struct Figure {
    uint8_t spot_offset;   // legion soldiers: index into the spread table when their spot is taken
    uint8_t anim_frame;    // frame counter of the walking image
    uint8_t order_mark;    // ships: mark written by the ship-order screens
    uint8_t flotsam_state; // FIG_FLOTSAM only
    int32_t image_id;      // written by every handler each tick
    int16_t next_on_tile;  // next figure of the same tile's list, 0 at the end
    uint8_t type;          // figure type 0..101
    uint8_t resource;      // good carried
    uint8_t cross_country; // 1: placed by precise_x/precise_y; 0: by tile and tile_progress
    uint8_t yields_tile;   // side: 1 from creation, 0 invading soldiers; a fight closes the tile to its side
    uint8_t state;         // FIGURE_STATE_*
    uint8_t owner;         // owning city index
    uint8_t saved_action;  // action to return to after a fight or a ferry wait
    uint8_t direction;     // 0..7 the step in progress, or FIGURE_DIRECTION_*
    uint8_t previous_direction;
    uint8_t attack_direction;
    int16_t tile_x;
    int16_t tile_y;
    int16_t previous_tile_x;
    int16_t previous_tile_y;
    uint8_t flight_height; // missiles: minus 1 per cross-country sub-step
    uint8_t damage;        // the figure dies when this exceeds its type's maximum damage
    uint8_t reserved_30[2];
    int32_t grid_offset; // map start + y * 228 + x; negative: in no tile list
    int16_t destination_x;
    int16_t destination_y;
    int32_t destination_grid_offset;
    int16_t source_x; // tile where the current walk started
    int16_t source_y;
    int16_t formation_spot_x; // soldiers: assigned spot; transports: landing point
    int16_t formation_spot_y;
    uint8_t reserved_52[2];
    int16_t wait_ticks;        // dying timer, work and wait timers
    uint8_t action_state;      // per type; 4 dying, 5 fighting, 6 on a ferry, 7 queued at a landing
    uint8_t tile_progress;     // sub-step inside the tile, 0..15; 15 is the tile centre
    int16_t route_slot;        // route pool slot, 0 none
    int16_t route_index;       // next step of the route
    int16_t route_length;      // steps of the route
    uint8_t in_building_ticks; // 8 when a cross-country step ends on a building tile, then minus 1 a step
    uint8_t on_road;
    int16_t roam_length; // ticks of roaming before heading home
    int16_t roam_counter;
    uint8_t roam_mode; // 0 walking to the roam target, 1 roaming freely
    uint8_t roam_tile_count;
    int8_t roam_turn;       // +2 or -2
    uint8_t roam_countdown; // junctions before re-aiming; 255 re-aims at the first corridor
    union { // 74..85: the precise position and the line, or a monument-site worker's step on the site
        struct {
            int16_t precise_x; // 1/15 tile
            int16_t precise_y;
            int16_t cc_target_x; // cross-country target, 1/15 tile
            int16_t cc_target_y;
            int16_t cc_delta_x; // cross-country steps left
            int16_t cc_delta_y;
        };
        struct {
            int16_t site_from_part; // the step on the monument from one part and level to another
            int16_t site_from_level;
            int16_t site_to_part;
            int16_t site_to_level;
            int16_t site_step;        // progress of the step
            int16_t site_step_length; // 15 per tile of distance
        };
    };
    int16_t cc_error;
    uint8_t cc_major_axis; // 1 x, 2 y
    uint8_t cc_speed;      // cross-country sub-steps per tick
    int16_t home_building;
    int16_t immigrant_registered; // nonzero while the figure is its house's announced migrant
    int16_t destination_building;
    int16_t formation;
    uint8_t formation_slot; // member slot 0..15
    uint8_t at_fort;        // 1 while a soldier is at or bound for its fort
    uint8_t people;         // migrants: people carried
    uint8_t draw_apart;     // 1 keeps the figure out of the ordinary per-tile drawing pass
    union {
        uint8_t risk_seen; // service walkers: highest risk met on the last tiles
        // Carts and warehousemen: delivery state 0, 1 or 2; the taxman, policeman and magistrate: the
        // highest level their walk met (the walker speech reads both).
        uint8_t delivery_blocked;
    };
    uint8_t reserved_103;
    int16_t leader_figure; // followers: the figure followed; monument sites: the partner
    uint8_t fight_timer;
    uint8_t action_timer;
    int8_t draw_offset_x; // pixels
    int8_t draw_offset_y;
    uint8_t trade_city; // traders: TradeCity index, 0 none
    uint8_t trade_state;
    int16_t phrase_sequence;
    uint8_t terrain_usage; // routing grid and passability rules
    uint8_t reserved_115;
    int16_t load_amount;
    uint8_t boat_kind; // nonzero for figures that move on water
    uint8_t height_ticks;
    uint8_t height;
    uint8_t height_target;
    union {
        uint8_t cart_kind; // carts: the good the cart was made for; other carriers use it their own way
        uint8_t dock_slot; // trade ships: the index in the city's dock slots from which they look, 0..10
    };
    uint8_t trader_id; // caravans and trade ships: their TraderStats record
    union {
        uint8_t speech_variant; // random 0..3 at creation
        uint8_t phrase_counter; // walker speech: rotating counter, starts at the creation value
    };
    int8_t phrase_number; // walker speech: phrase within the figure's text group, -1 none
    uint8_t byte_126;     // creation writes a random 0..3 here as well
    uint8_t idle_checks;  // docked trade ships: checks that found every docker idle
    union {
        uint8_t byte_128;    // military and ship byte
        uint8_t retry_count; // laborers: ground-work jobs in a row
    };
    uint8_t phrase_advisor; // walker speech: advisor 1..14 the phrase points to, 0 none
    int16_t target_figure;
    int16_t targeted_by;
    int16_t creation_sequence;  // figure_creation_counter at creation, wrapping at 16 bits
    int16_t target_sequence;    // creation_sequence of target_figure when it was chosen
    uint8_t tile_list_position; // 0..20
    uint8_t opponent_count;     // 0..2
    int16_t opponent_1;
    int16_t opponent_2;
    int16_t current_opponent;
    uint8_t carried_formation; // transports: formation carried; other families count with it
    union {
        uint8_t byte_147;     // market buyers' byte
        uint8_t buyer_visits; // market buyers: sources visited this trip
    };
    uint8_t reserved_148[4];
    int32_t phrase_group;
    union {
        uint8_t block_156[128];  // market buyers' and traders' block
        int32_t procession_legs; // festival walkers: legs still to walk
        struct {                 // legion soldiers: tiles entered during a charge and the last one counted
            int32_t run_tiles;
            int32_t run_last_x;
            int32_t run_last_y;
        };
        struct {
            int32_t buyer_slots[4];   // market buyers: the market entries shopped for, -1 empty
            int32_t buyer_bought[4];  // market buyers: units bought this trip, by wanted entry
            int32_t buyer_sources[4]; // market buyers: the sources visited, in order
            int32_t home_sequence;    // buyers and porters: creation_sequence of the market that sent them
        };
    };
    int32_t ferry_record;  // ferry passenger record, 0 none
    int16_t site_substate; // monument site state, 0 not on a site
    uint8_t reserved_290[2];
    union { // 292..305: copied from the type's properties at spawning (soldiers, ships)
        uint8_t type_values_292[14];
        struct { // ships: columns 8, 10, 12 and 13 of their type's properties
            int16_t model_speed_class;
            int16_t model_sprint_tiles;
            int16_t model_value_a;
            int16_t model_value_b;
        };
    };
    int16_t order_target;        // -1 at creation; warships: 0 or more while sent to a distant battle
    int32_t damage_capacity;     // ships and boats: hull points left; sinks at 0 or less
    int32_t hunting_lodge;       // prey: the lodge whose hunter aims at this animal, 0 none
    int32_t damage_capacity_max; // ships and boats: full hull
    int32_t ship_range;          // warships: range of the limited water path
    union {
        int32_t anim_frames;     // animals: length of the current cycle in ticks
        int32_t ram_damage_full; // ships: the ram's damage after a straight run
    };
    union {
        int32_t anim_tick;      // animals: tick within the cycle
        int32_t ram_damage_low; // ships: the ram's damage before it (20 % of the full one)
    };
    int16_t guard_x; // warships: the point guarded
    int16_t guard_y;
    int32_t straight_run;  // ships: tiles entered since the last change of direction
    int32_t fatigue_ticks; // ships: ticks of the current fatigue phase
    int32_t ram_cooldown;  // ships: ticks before the next ram, 0..15
    int32_t order_mode;    // warships: the order; explosions: the variant, 1 slow, 0 fast
    uint8_t speed_phase;   // phase counter of the speed classes
    uint8_t fatigue_mode;  // ships: 0 rowing, 1 tired, 2 resting
    uint8_t troops_aboard; // transports: 1 while soldiers are aboard
    uint8_t reserved_355;
    int32_t sub_state;        // ships: second-level state of some actions
    int32_t arrival_month;    // enemy ships: the game month (0..11) of their arrival
    int32_t army_size;        // enemy transports: soldiers aboard, at most 16
    int32_t invasion_serial;  // enemy transports: serial number at creation
    int32_t army_kind;        // enemy transports: 8 Egyptian army, 9 bedouins, else the enemy nation
    int32_t army_attack_kind; // enemy transports: attack kind given to the landed formations
    int32_t invasion_event;   // enemy transports: the invasion's scenario event
    int32_t cart_image_id;    // second sprite drawn with the figure, 0 none
};

// A saved game stores figure_array byte for byte; a failing assert here means old files no longer load.
static_assert(sizeof(Figure) == 388);
static_assert(std::is_trivially_copyable_v<Figure>);
static_assert(std::is_standard_layout_v<Figure>);
static_assert(offsetof(Figure, spot_offset) == 0);
static_assert(offsetof(Figure, anim_frame) == 1);
static_assert(offsetof(Figure, order_mark) == 2);
static_assert(offsetof(Figure, flotsam_state) == 3);
static_assert(offsetof(Figure, image_id) == 4);
static_assert(offsetof(Figure, next_on_tile) == 8);
static_assert(offsetof(Figure, type) == 10);
static_assert(offsetof(Figure, resource) == 11);
static_assert(offsetof(Figure, cross_country) == 12);
static_assert(offsetof(Figure, yields_tile) == 13);
static_assert(offsetof(Figure, state) == 14);
static_assert(offsetof(Figure, owner) == 15);
static_assert(offsetof(Figure, saved_action) == 16);
static_assert(offsetof(Figure, direction) == 17);
static_assert(offsetof(Figure, previous_direction) == 18);
static_assert(offsetof(Figure, attack_direction) == 19);
static_assert(offsetof(Figure, tile_x) == 20);
static_assert(offsetof(Figure, tile_y) == 22);
static_assert(offsetof(Figure, previous_tile_x) == 24);
static_assert(offsetof(Figure, previous_tile_y) == 26);
static_assert(offsetof(Figure, flight_height) == 28);
static_assert(offsetof(Figure, damage) == 29);
static_assert(offsetof(Figure, reserved_30) == 30);
static_assert(offsetof(Figure, grid_offset) == 32);
static_assert(offsetof(Figure, destination_x) == 36);
static_assert(offsetof(Figure, destination_y) == 38);
static_assert(offsetof(Figure, destination_grid_offset) == 40);
static_assert(offsetof(Figure, source_x) == 44);
static_assert(offsetof(Figure, source_y) == 46);
static_assert(offsetof(Figure, formation_spot_x) == 48);
static_assert(offsetof(Figure, formation_spot_y) == 50);
static_assert(offsetof(Figure, reserved_52) == 52);
static_assert(offsetof(Figure, wait_ticks) == 54);
static_assert(offsetof(Figure, action_state) == 56);
static_assert(offsetof(Figure, tile_progress) == 57);
static_assert(offsetof(Figure, route_slot) == 58);
static_assert(offsetof(Figure, route_index) == 60);
static_assert(offsetof(Figure, route_length) == 62);
static_assert(offsetof(Figure, in_building_ticks) == 64);
static_assert(offsetof(Figure, on_road) == 65);
static_assert(offsetof(Figure, roam_length) == 66);
static_assert(offsetof(Figure, roam_counter) == 68);
static_assert(offsetof(Figure, roam_mode) == 70);
static_assert(offsetof(Figure, roam_tile_count) == 71);
static_assert(offsetof(Figure, roam_turn) == 72);
static_assert(offsetof(Figure, roam_countdown) == 73);
static_assert(offsetof(Figure, precise_x) == 74);
static_assert(offsetof(Figure, precise_y) == 76);
static_assert(offsetof(Figure, cc_target_x) == 78);
static_assert(offsetof(Figure, cc_target_y) == 80);
static_assert(offsetof(Figure, cc_delta_x) == 82);
static_assert(offsetof(Figure, cc_delta_y) == 84);
static_assert(offsetof(Figure, site_from_part) == 74 && offsetof(Figure, site_step_length) == 84);
static_assert(offsetof(Figure, cc_error) == 86);
static_assert(offsetof(Figure, cc_major_axis) == 88);
static_assert(offsetof(Figure, cc_speed) == 89);
static_assert(offsetof(Figure, home_building) == 90);
static_assert(offsetof(Figure, immigrant_registered) == 92);
static_assert(offsetof(Figure, destination_building) == 94);
static_assert(offsetof(Figure, formation) == 96);
static_assert(offsetof(Figure, formation_slot) == 98);
static_assert(offsetof(Figure, at_fort) == 99);
static_assert(offsetof(Figure, people) == 100);
static_assert(offsetof(Figure, draw_apart) == 101);
static_assert(offsetof(Figure, risk_seen) == 102);
static_assert(offsetof(Figure, delivery_blocked) == 102);
static_assert(offsetof(Figure, reserved_103) == 103);
static_assert(offsetof(Figure, leader_figure) == 104);
static_assert(offsetof(Figure, fight_timer) == 106);
static_assert(offsetof(Figure, action_timer) == 107);
static_assert(offsetof(Figure, draw_offset_x) == 108);
static_assert(offsetof(Figure, draw_offset_y) == 109);
static_assert(offsetof(Figure, trade_city) == 110);
static_assert(offsetof(Figure, trade_state) == 111);
static_assert(offsetof(Figure, phrase_sequence) == 112);
static_assert(offsetof(Figure, terrain_usage) == 114);
static_assert(offsetof(Figure, reserved_115) == 115);
static_assert(offsetof(Figure, load_amount) == 116);
static_assert(offsetof(Figure, boat_kind) == 118);
static_assert(offsetof(Figure, height_ticks) == 119);
static_assert(offsetof(Figure, height) == 120);
static_assert(offsetof(Figure, height_target) == 121);
static_assert(offsetof(Figure, cart_kind) == 122);
static_assert(offsetof(Figure, trader_id) == 123);
static_assert(offsetof(Figure, dock_slot) == 122);
static_assert(offsetof(Figure, speech_variant) == 124);
static_assert(offsetof(Figure, phrase_counter) == 124);
static_assert(offsetof(Figure, phrase_number) == 125);
static_assert(offsetof(Figure, byte_126) == 126);
static_assert(offsetof(Figure, idle_checks) == 127);
static_assert(offsetof(Figure, byte_128) == 128);
static_assert(offsetof(Figure, phrase_advisor) == 129);
static_assert(offsetof(Figure, target_figure) == 130);
static_assert(offsetof(Figure, targeted_by) == 132);
static_assert(offsetof(Figure, creation_sequence) == 134);
static_assert(offsetof(Figure, target_sequence) == 136);
static_assert(offsetof(Figure, tile_list_position) == 138);
static_assert(offsetof(Figure, opponent_count) == 139);
static_assert(offsetof(Figure, opponent_1) == 140);
static_assert(offsetof(Figure, opponent_2) == 142);
static_assert(offsetof(Figure, current_opponent) == 144);
static_assert(offsetof(Figure, carried_formation) == 146);
static_assert(offsetof(Figure, byte_147) == 147);
static_assert(offsetof(Figure, reserved_148) == 148);
static_assert(offsetof(Figure, phrase_group) == 152);
static_assert(offsetof(Figure, block_156) == 156 && offsetof(Figure, procession_legs) == 156);
static_assert(offsetof(Figure, buyer_slots) == 156 && offsetof(Figure, buyer_bought) == 172);
static_assert(offsetof(Figure, buyer_sources) == 188 && offsetof(Figure, home_sequence) == 204);
static_assert(offsetof(Figure, buyer_visits) == 147);
static_assert(offsetof(Figure, ferry_record) == 284);
static_assert(offsetof(Figure, site_substate) == 288);
static_assert(offsetof(Figure, reserved_290) == 290);
static_assert(offsetof(Figure, type_values_292) == 292 && offsetof(Figure, model_value_b) == 298);
static_assert(offsetof(Figure, order_target) == 306);
static_assert(offsetof(Figure, damage_capacity) == 308);
static_assert(offsetof(Figure, hunting_lodge) == 312);
static_assert(offsetof(Figure, damage_capacity_max) == 316);
static_assert(offsetof(Figure, ship_range) == 320);
static_assert(offsetof(Figure, anim_frames) == 324 && offsetof(Figure, ram_damage_full) == 324);
static_assert(offsetof(Figure, anim_tick) == 328 && offsetof(Figure, ram_damage_low) == 328);
static_assert(offsetof(Figure, guard_x) == 332);
static_assert(offsetof(Figure, guard_y) == 334);
static_assert(offsetof(Figure, straight_run) == 336);
static_assert(offsetof(Figure, fatigue_ticks) == 340);
static_assert(offsetof(Figure, ram_cooldown) == 344);
static_assert(offsetof(Figure, order_mode) == 348);
static_assert(offsetof(Figure, speed_phase) == 352);
static_assert(offsetof(Figure, fatigue_mode) == 353);
static_assert(offsetof(Figure, troops_aboard) == 354);
static_assert(offsetof(Figure, sub_state) == 356);
static_assert(offsetof(Figure, arrival_month) == 360);
static_assert(offsetof(Figure, army_size) == 364);
static_assert(offsetof(Figure, invasion_serial) == 368);
static_assert(offsetof(Figure, army_kind) == 372);
static_assert(offsetof(Figure, army_attack_kind) == 376);
static_assert(offsetof(Figure, invasion_event) == 380);
static_assert(offsetof(Figure, cart_image_id) == 384);

// Ids 0..1999; id 0 is never a live figure (its record is scratch space for the line-of-flight test).
extern Figure figure_array[MAX_FIGURES];

// The figure with this id, or record 0 (never live) when the id is outside 1..MAX_FIGURES - 1.
// Inline: the figure handlers ask for it many times a tick.
inline Figure *figure_get(int id)
{
    if (id <= 0 || id >= MAX_FIGURES)
        return &figure_array[0];
    return &figure_array[id];
}
