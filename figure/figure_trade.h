// Caravans, trade ships and dockers: what the dock, the ship and the docker ask of each other.
#pragma once

#include <cstdint>

// Sprite groups of the traders: walking pictures 12 frames x 8 facings; the docker's corpse follows its
// walk group.
inline constexpr int32_t GROUP_CARAVAN = 90;
inline constexpr int32_t GROUP_DOCKER = 92;
inline constexpr int32_t GROUP_SHIP_MOVING = 162;
inline constexpr int32_t GROUP_SHIP_STILL = 163;
inline constexpr int32_t GROUP_SHIP_DYING = 164;
inline constexpr int32_t GROUP_SHIP_SINKING = 165;

// Set when a trade ship found no route to its dock and the city was told; cleared when a ship docks.
extern int32_t trade_ship_unreachable_reports;

// The ship's dock is gone, no dock, unstaffed or registers another ship.
bool trade_ship_lost_dock(int32_t ship_id);
// The ship may leave: its dock is gone or unstaffed, or all its dockers were idle at ten checks.
bool trade_ship_done_at_dock(int32_t ship_id);
// The current docker takes up to 4 of the docked ship's loads to a yard / goes to fetch an export;
// true when it got the job.
bool docker_take_import(int32_t dock_id);
bool docker_fetch_export(int32_t dock_id);
