// The frame driver: one frame of the game, and the clock tests that pace ticks and scroll steps.
#include "app/frame.h"

#include "app/screen_dispatch.h"
#include "app/settings_record.h"
#include "map/construction_state.h"
#include "platform/platform.h"
#include "screens/tooltip.h"

int32_t frame_time_ms;
int32_t last_tick_time;
int32_t last_scroll_time;
int32_t view_scrolling;
int32_t battle_music_on;

const int32_t tick_interval_table[TICK_INTERVAL_COUNT] = {0, 20, 35, 55, 80, 110, 160, 240, 350, 500};

namespace
{
// Milliseconds since the earlier clock value. The clock is an unsigned 32-bit counter; a value below the
// earlier one (the counter wrapped, or the clock was set back) counts as a long time, so the step is due.
int64_t elapsed_since(uint32_t now, int32_t earlier)
{
    int64_t elapsed = static_cast<int64_t>(now) - static_cast<int64_t>(static_cast<uint32_t>(earlier));
    return elapsed < 0 ? 10000 : elapsed;
}

// (100 - speed) / 10 without overflow for any speed a settings file may hold.
int64_t speed_class(int32_t speed)
{
    return (100 - static_cast<int64_t>(speed)) / 10;
}
} // namespace

int32_t sim_tick_due()
{
    uint32_t now = plat_time_ms();
    int64_t elapsed = elapsed_since(now, last_tick_time);
    int64_t c = speed_class(settings_record.game_speed);
    if (c >= TICK_INTERVAL_COUNT)
        return 0;
    if (settings_record.paused)
        return 0;
    if (current_screen_id == 18 || current_screen_id == 35) {
        if (tooltip_screen_id != 1)
            return 0;
    } else if (screen_holds_simulation(current_screen_id)) {
        return 0;
    }
    if (construction_in_progress)
        return 0;
    if (view_scrolling)
        return 0;
    if (c < 0)
        c = 0;
    if (elapsed < tick_interval_table[c] + 2)
        return 0;
    last_tick_time = static_cast<int32_t>(now);
    return SIM_TICK_DUE;
}

int32_t scroll_step_due()
{
    uint32_t now = plat_time_ms();
    int64_t elapsed = elapsed_since(now, last_scroll_time);
    int64_t c = speed_class(settings_record.scroll_speed);
    if (c >= 10)
        return 0;
    if (elapsed < c * 12 + 2)
        return 0;
    last_scroll_time = static_cast<int32_t>(now);
    return 1;
}
