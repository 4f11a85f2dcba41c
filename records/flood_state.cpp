// The flood's saved state; the flood object that drives it is built with the flood itself.
#include "records/flood_state.h"

namespace
{
FloodState initial_flood_state()
{
    FloodState state{};
    flood_state_init(state);
    return state;
}
} // namespace

FloodState flood_state = initial_flood_state();

void flood_state_init(FloodState &state)
{
    // 180 puts the first flood of the first year at unit 204.
    state.next_start = 180;
    state.next_duration = 70;
    state.next_quality = 100;
    state.start = 180;
    state.duration = 70;
    state.quality = 100;
    state.reserved = 0;
    state.quality_target = 100;
}

void flood_state_begin_year(FloodState &state)
{
    state.start = state.next_start;
    state.duration = state.next_duration;
    state.quality = state.next_quality;
    state.quality_target = state.next_quality;
    state.reserved = 0;
}

void flood_state_target_from_forecast(FloodState &state)
{
    state.quality_target = state.next_quality;
}
