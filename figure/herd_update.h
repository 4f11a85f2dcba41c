// The herds' half of the formation update: breeding animals until a herd is full and moving its point;
// the alarm of herds near new construction; the herd counts the animals and the update read.
#pragma once

#include <cstdint>

// Step of the half-day formation update for every herd in use (ids 1..49).
void formation_herds_update();
// A building was placed at (x, y): herds whose anchor lies within 6 tiles are alarmed and face away.
void formation_herds_alarm(int32_t x, int32_t y);
// Listed members of the herd that are alive and not dying (4) or shot (12).
int32_t herd_count_alive(int32_t formation_id);
// Listed living members of the herd in the action.
int32_t herd_count_in_action(int32_t formation_id, int32_t action);

// Services of the formation store the herds use.
int32_t formation_create(int32_t member_type, int32_t layout, int32_t facing, int32_t x, int32_t y);
bool formation_find_spot(int32_t id, int32_t *x, int32_t *y);
