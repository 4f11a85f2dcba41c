// The frame clock.
#include "shell/frame.h"

// Holds the frame's clock values and merges the wake requests into the earliest one.
int32_t frame_time_ms;
int32_t view_scrolling;

namespace
{
int64_t wake_delay = -1;
} // namespace

void frame_wake_after(int64_t milliseconds)
{
    if (milliseconds < 0)
        milliseconds = 0;
    // Requests of 40, then 15, then 30 leave 15.
    if (wake_delay < 0 || milliseconds < wake_delay)
        wake_delay = milliseconds;
}

int64_t frame_wake_delay()
{
    return wake_delay;
}

void frame_wake_clear()
{
    wake_delay = -1;
}
