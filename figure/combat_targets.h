// Target searches over the whole figure store: what shooters and ships aim at, and whom soldiers attack.
#pragma once

#include <cstdint>

// Distance of the best candidate of the last ranged search; the caller's limit before it.
extern int32_t target_best_distance;

// The player's shooters: enemy soldiers within the searching type's range, enemy transports and warships,
// weighed by priority minus distance. The winner's tile goes to search_result_tile; 0 when none.
int32_t player_ranged_target(int32_t x, int32_t y, int32_t limit);
int32_t player_ranged_target_from_figure(int32_t id, int32_t limit);
// The enemy's shooters: legion soldiers in range, the player's boats, with a clear line of flight.
int32_t enemy_ranged_target(int32_t x, int32_t y, int32_t limit);
int32_t enemy_ranged_target_from_figure(int32_t id, int32_t limit);
// The nearest enemy warship in a clear line of flight, nearer than the limit.
int32_t enemy_warship_in_sight(int32_t x, int32_t y, int32_t limit);
int32_t enemy_warship_in_sight_from_figure(int32_t id, int32_t limit);
// Away at a distant battle: a legion soldier of a legion sent there, or a ship ordered there.
bool figure_away_on_service(int32_t id);

// The nearest legion soldier nobody targets yet; else the first living one; else 0.
int32_t enemy_nearest_legion_soldier(int32_t x, int32_t y);
// The nearest enemy for a legion soldier's melee within max_distance; targeted ones count double.
int32_t legion_melee_target(int32_t x, int32_t y, int32_t max_distance, int32_t soldier);
// What a legion shooter (or the ballista, a sentry) aims at within range; tile in search_result_tile.
int32_t legion_missile_target(int32_t soldier, int32_t range);
// What an enemy archer aims at within range; tile in search_result_tile.
int32_t enemy_missile_target(int32_t soldier, int32_t range);
