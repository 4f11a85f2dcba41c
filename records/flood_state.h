// The saved state of the yearly river flood: nine integers, one chunk of saved games and map files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

// Starts are in the flood clock's scale (units of 25 ticks, shifted as the flood clock computes it);
// durations in flood units; qualities 0..100. The first three are the mission's forecast for the next
// flood, set in the scenario editor.
struct FloodState {
    int32_t next_start;
    int32_t next_duration;
    int32_t next_quality;
    int32_t start;
    int32_t duration;
    int32_t quality;
    int32_t reserved; // always written 0, read by nobody
    int32_t quality_target;
    int32_t effective_quality; // fixed for this flood when it is prepared
};

// Save chunk 147 and map chunk 21 hold this record byte for byte.
static_assert(sizeof(FloodState) == 36);
static_assert(std::is_trivially_copyable_v<FloodState>);
static_assert(std::is_standard_layout_v<FloodState>);
static_assert(offsetof(FloodState, next_start) == 0);
static_assert(offsetof(FloodState, next_duration) == 4);
static_assert(offsetof(FloodState, next_quality) == 8);
static_assert(offsetof(FloodState, start) == 12);
static_assert(offsetof(FloodState, duration) == 16);
static_assert(offsetof(FloodState, quality) == 20); // copied to byte 32 by the version 147 upgrade
static_assert(offsetof(FloodState, reserved) == 24);
static_assert(offsetof(FloodState, quality_target) == 28);
static_assert(offsetof(FloodState, effective_quality) == 32);

extern FloodState flood_state;

// The defaults, written at program start and before a saved game or map file is read. They leave
// effective_quality as it was.
void flood_state_init(FloodState &state);
// The mission's forecast becomes this year's flood: start, duration, quality and its target.
void flood_state_begin_year(FloodState &state);
// The target quality taken from the forecast (saved games older than version 132 lack it).
void flood_state_target_from_forecast(FloodState &state);
