// Ship mechanics shared by the player's and the enemy's boats: movement under rowers' fatigue, the ram,
// boat scans, fleeing, facing the enemy, berths, the repair trip to a shipyard and sinking.
#pragma once

#include <cstdint>

// Ship actions shared by this code and the ships' handlers.
constexpr uint8_t SHIP_ACTION_IDLE = 8;
constexpr uint8_t SHIP_ACTION_RAMMED = 10;
constexpr uint8_t TRANSPORT_ACTION_TO_SHIPYARD = 11;
constexpr uint8_t WARSHIP_ACTION_TO_SHIPYARD = 13;
constexpr uint8_t SHIP_ACTION_AWAITING_REPAIR = 15;
constexpr uint8_t WARSHIP_ACTION_HOLDING = 20;
// A ship type's sprite groups. A moving ship shows 4 frames of 8 facings (frame = anim_frame / 3), a still
// one 8 facings; a sinking one the sinking group's first 11 pictures (3 ticks each) and then the drowning
// group's 23 ripples.
struct ShipGroups {
    int32_t sinking, moving, standing;
};
constexpr ShipGroups TRANSPORT_GROUPS{74, 73, 75};
constexpr ShipGroups WARSHIP_GROUPS{181, 180, 182};
constexpr ShipGroups ENEMY_TRANSPORT_GROUPS{261, 260, 262}; // of the enemy nation's archive
constexpr ShipGroups ENEMY_WARSHIP_GROUPS{264, 263, 265};
constexpr ShipGroups EGYPT_TRANSPORT_GROUPS{659, 658, 660};
constexpr ShipGroups EGYPT_WARSHIP_GROUPS{655, 654, 656};
constexpr int32_t SHIP_MOVING_FRAMES = 4;
constexpr int32_t SHIP_SINKING_TICKS = 33;
constexpr int32_t SHIP_SINKING_FRAMES = 11;
constexpr int32_t SHIP_DROWNING_GROUP = 600;
constexpr int32_t SHIP_DROWNING_FRAMES = 23;
// The marker over the ship chosen for map orders: 8 frames.
constexpr int32_t SHIP_SELECTION_GROUP = 495;
constexpr int32_t SHIP_SELECTION_FRAMES = 8;
// Ticks between two rams of one ship.
constexpr int32_t SHIP_RAM_COOLDOWN = 15;
// Ticks a tired ship rows slowly, and a resting one rests.
constexpr int32_t SHIP_FATIGUE_PHASE_TICKS = 200;
// Hull percentages (1..15) at which a player ship heads for repair.
constexpr int32_t SHIP_REPAIR_PERCENT = 15;

enum ShipFatigue : uint8_t { SHIP_ROWING = 0, SHIP_TIRED = 1, SHIP_RESTING = 2 };
enum BoatGroup : int32_t { BOATS_PLAYER = 0, BOATS_ENEMY = 1 };

// ram_angle_table[rammed ship's direction * 8 + ramming ship's direction]: the divisor of the ram damage.
extern const uint8_t ram_angle_table[64];
// flee_offsets[direction from the threat to the ship][candidate]: the tiles (dx, dy) towards which a
// fleeing ship looks, in the order tried.
struct ShipOffset {
    int8_t dx;
    int8_t dy;
};
extern const ShipOffset flee_offsets[8][3];

// The figure type belongs to the group: player boats are transports, warships and fishing boats; enemy
// boats the invaders' and the Egyptian navy's transports and warships.
bool boat_in_group(int32_t type, int32_t group);
// One tick of movement; use_fatigue applies the rowers' cycle and the sprint after each turn.
void ship_move(int32_t ship_id, bool use_fatigue);
// The first figure of the tile's list, other than self, of the group; 0 when none.
int32_t tile_player_boat(int32_t grid_offset, int32_t self);
int32_t tile_enemy_boat(int32_t grid_offset, int32_t self);
// A boat of the group on the ship's tile, else on the tile ahead; 0 when the ship does not move or none.
int32_t ship_boat_ahead(int32_t ship_id, int32_t group);
// The nearest boat of the group in the n x n square around the ship, row by row; 0 when none.
int32_t ship_nearest_boat_in_square(int32_t ship_id, int32_t n, int32_t group);
// The ram blow on a target on the ship's tile or the tile ahead, when the ship's cool-down has run out.
void ship_ram(int32_t ship_id, int32_t target_id);
// Where a ship flees from a threat: the farthest water on the best of three lines away from it, moved
// to the nearest free boat tile.
struct ShipTile {
    int32_t x;
    int32_t y;
};
ShipTile ship_flee_target(int32_t ship_id, int32_t threat_id);
// Every 20 ticks a warship turns to face the nearest enemy warship within 5 tiles in its line of flight.
void ship_face_nearest_enemy_warship(int32_t ship_id);
bool figure_is_home_ship(int32_t ship_id);
// The home's berth names the ship while it stands on the open water beside the home, else it is 0.
void ship_berth_update(int32_t ship_id);
// Ships waiting in the shipyard's repair queue; -1 when the building is not a shipyard in use or has no
// repair queue.
int32_t shipyard_repair_queue_load(int32_t building_id);
// The staffed shipyard with the shortest repair queue (the nearer on ties); 0 when none. Leaves
// search_result_tile as it was.
int32_t ship_find_repair_shipyard(int32_t ship_id);
// Sends a damaged ship to the shipyard that repairs it soonest; back to idle when none can.
void ship_send_to_shipyard(int32_t ship_id);
bool ship_join_repair_queue(int32_t ship_id, int32_t shipyard_id);
// Takes the ship out of the repair queue of the shipyard it heads for (its destination_building); true
// when it stood there.
bool ship_leave_repair_queue(int32_t ship_id);
// The way to the shipyard (transport action 11, warship 13) and the arrival there.
void ship_repair_trip_step(int32_t ship_id);
// Player ships before their action: a hull at 0 sinks the ship (true); a badly damaged one goes for repair.
bool ship_damage_check(int32_t ship_id);
// One tick of sinking; after 128 the ship is deleted.
void ship_sink_tick(int32_t ship_id);
// The same for transports; the soldiers aboard a player transport drown with it.
void transport_sink_tick(int32_t ship_id);
// The image of a sinking boat: 33 ticks of its sinking group, then the drowning frames.
int32_t boat_sinking_image(int32_t sinking_group, int32_t wait_ticks);
// The ship's animation frame steps on (0..11); every handler does it before its action, so that an action
// that restarts the animation shows frame 0 this tick.
void ship_advance_frame(int32_t ship_id);
// A ship's image: sinking frames in action 4, moving frames while it moves, else its standing picture.
void ship_update_image(int32_t ship_id, int32_t sinking_group, int32_t moving_group, int32_t standing_group,
                       bool moving);
