// Roaming: a service walker heads for a roam target 8 tiles from its building, then wanders the roads by
// the least-served exits until its time is up, and walks home.
#pragma once

#include <cstdint>

// Tiles from the building's origin to the roam target, and the radius searched around it for a road.
constexpr int32_t ROAM_TARGET_DISTANCE = 8;
constexpr int32_t ROAM_TARGET_ROAD_RADIUS = 6;
// Junctions a roamer passes before it re-aims at its roam target; 255 re-aims at the first corridor.
constexpr uint8_t ROAM_COUNTDOWN_AIM_AT_ONCE = 255;
constexpr uint8_t ROAM_COUNTDOWN_AFTER_TARGET = 100;
constexpr uint8_t ROAM_COUNTDOWN_AFTER_AIM = 5;

// Starts a roaming walker from its home building: the building's roam direction turns a quarter for the
// next walker; the destination is the road tile nearest the roam target (roam_mode 1 at once without one).
void figure_roam_start(int32_t id);
// While roam_mode is 0, one move by the type's speed class towards the roam target; then n sub-steps of
// free roaming, choosing at each tile centre among the exits service_visits_read_area leaves open.
void figure_roam_step(int32_t id, int32_t n);
// Re-aims a roamer at its destination: the nearer road exit clockwise or anticlockwise, and the turn
// direction that goes with it; 5 junctions before the next re-aim.
void figure_roam_choose_turn(int32_t id);
// The shared action of the roaming service walkers, for current_figure_id: action 1 roams until
// roam_length, action 2 walks home and ends there, 4 and 5 die and fight; any other heads home.
void figure_roam_action();
