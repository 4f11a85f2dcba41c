// The frame driver: one frame of the game, and the clock tests that pace ticks and scroll steps.
#include "app/frame.h"

#include "app/display.h"
#include "app/game_tick.h"
#include "app/screen_dispatch.h"
#include "audio/bink_player.h"
#include "audio/sound.h"
#include "audio/video.h"
#include "cityview/city_view.h"
#include "figure/figure_action.h"
#include "figure/military_orders.h"
#include "map/construction_input.h"
#include "map/construction_state.h"
#include "platform/platform.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/formation.h"
#include "records/settings_record.h"
#include "scenario/save_game.h"
#include "screens/city_chrome.h"
#include "screens/tooltip.h"
#include "shell/anim_timers.h"
#include "shell/hooks.h"
#include "shell/mouse.h"
#include "sim/city_warning.h"

#include <algorithm>

int32_t last_tick_time;
int32_t last_scroll_time;
int32_t scroll_step_asked;
int32_t frame_screen_id = -1;
int32_t battle_music_on;

namespace
{
// The screen this frame draws (taken as its passes begin, after the tick), whether this frame is the
// first to draw it, and the frame time of that first frame.
int32_t frame_drawn_screen_id = -1;
bool frame_drawn_screen_first;
int32_t frame_drawn_screen_since_ms;
} // namespace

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

namespace
{
// Milliseconds from now until the next tick is due (0 when it is), -1 while something holds the
// simulation.
int64_t tick_wait_ms(uint32_t now)
{
    int64_t c = speed_class(settings_record.game_speed);
    if (c >= TICK_INTERVAL_COUNT)
        return -1;
    if (settings_record.paused)
        return -1;
    if (current_screen_id == 18 || current_screen_id == 35) {
        if (tooltip_screen_id != 1)
            return -1;
    } else if (screen_holds_simulation(current_screen_id)) {
        return -1;
    }
    if (construction_in_progress)
        return -1;
    if (view_scrolling)
        return -1;
    if (c < 0)
        c = 0;
    const int64_t left = tick_interval_table[c] + 2 - elapsed_since(now, last_tick_time);
    return left < 0 ? 0 : left;
}

// Milliseconds from now until the next scroll step is due (0 when it is), -1 for a speed that never
// scrolls.
int64_t scroll_wait_ms(uint32_t now)
{
    const int64_t c = speed_class(settings_record.scroll_speed);
    if (c >= 10)
        return -1;
    const int64_t left = c * 12 + 2 - elapsed_since(now, last_scroll_time);
    return left < 0 ? 0 : left;
}
} // namespace

int32_t sim_tick_due()
{
    uint32_t now = plat_time_ms();
    if (tick_wait_ms(now) != 0)
        return 0;
    last_tick_time = static_cast<int32_t>(now);
    return SIM_TICK_DUE;
}

int32_t scroll_step_due()
{
    uint32_t now = plat_time_ms();
    scroll_step_asked = 1;
    if (scroll_wait_ms(now) != 0)
        return 0;
    last_scroll_time = static_cast<int32_t>(now);
    return 1;
}

void frame_hooks_install()
{
    shell_hooks.scroll_step_due = scroll_step_due;
}

namespace
{
// The longest sleep of a resting city screen: the music player and the ambience look in at least this
// often.
constexpr int64_t FRAME_REST_MAX_MS = 1000;

// The city screen rests between frames while nothing on it changes by frames alone: no redraw asked, no
// mouse button held (a held button repeats, a drag follows the mouse). The rest of its changes ask for
// their frames (frame_wake_after, the animation timers, the ticks).
bool city_rests()
{
    return current_screen_id == SCREEN_ID_CITY && !screen_redraw_request && !mouse_state.left_held &&
           !mouse_state.right_held;
}
} // namespace

int32_t frame_wait_ms()
{
    // The Bink player paces its own frames; a screen that took over during the last frame runs its first
    // frame at once.
    if (video_playing() || bink_player_playing() || current_screen_id != frame_screen_id)
        return 0;
    const uint32_t now = plat_time_ms();
    // Milliseconds since the last frame began.
    const int64_t since_frame = static_cast<uint32_t>(now - static_cast<uint32_t>(frame_time_ms));
    // Other screens run a frame with every present; the resting city only to show a frame not shown yet.
    const int64_t present_wait = display_present_wait_ms(now);
    int64_t wait = city_rests() && !display_present_pending()
                       ? std::max<int64_t>(0, FRAME_REST_MAX_MS - since_frame)
                       : present_wait;
    const auto sooner = [&wait](int64_t w) {
        if (w >= 0 && w < wait)
            wait = w;
    };
    sooner(tick_wait_ms(now));
    if (scroll_step_asked && edge_scroll_pending())
        sooner(scroll_wait_ms(now));
    sooner(anim_timers_wait_ms(now));
    // A Smacker video decodes its frames inside the frame loop, each at its own time.
    if (smacker.playing && smacker.handle)
        sooner(std::max<int64_t>(0, static_cast<int32_t>(smacker.next_due_ms - now)));
    // A change asked for by what is shown can be seen no sooner than the next present: its frame waits
    // for that, and draws the change and shows it at once.
    const int64_t wake = frame_wake_delay();
    if (wake >= 0)
        sooner(std::max<int64_t>({0, wake - since_frame, present_wait}));
    return static_cast<int32_t>(wait);
}

namespace
{
constexpr int32_t BATTLE_ENEMY_SOLDIERS = 15;
constexpr int32_t BATTLE_ENEMY_SHIPS = 4;

int32_t legion_order_cursor(int32_t tile)
{
    const Formation &formation = *formation_get(selected_legion);
    if (figure_find_enemy_on_tile(tile))
        return formation.member_type == 12 ? 8 : 9;
    switch (formation.layout) {
    case 1:
        return 11;
    case 2:
        return 12;
    case 3:
        return 13;
    case 4:
        return 14;
    case 15:
        return 15;
    default:
        return 1;
    }
}

// -1: leave the cursor as it is.
int32_t transport_order_cursor(int32_t tile)
{
    int32_t ship = transport_order_ship;
    if (ship < 1)
        cursor_set(0); // and the tests below see the empty record 0
    const Figure &figure = *figure_get(ship);
    bool armed = transport_order_armed != 0;
    bool troops = transport_ship_has_troops(ship);
    bool load = armed && !troops && figure_tile_find_legion(tile) != 0;
    bool unload = armed && troops && !map_tile_is_water(tile);
    switch (figure.action_state) {
    case 9:
        return load ? 5 : unload ? 4 : 18;
    case 10:
        return 16;
    case 11:
        return armed ? 18 : -1;
    case 12:
        return load ? 5 : 18;
    case 13:
        return unload ? 4 : 18;
    case 20:
        return armed ? 6 : -1;
    default:
        return 3;
    }
}

int32_t warship_order_cursor(int32_t tile)
{
    if (figure_find_enemy_on_tile(tile))
        return 9;
    switch (figure_get(warship_order_ship)->action_state) {
    case 10:
        return 17;
    case 20:
        return warship_order_armed ? 7 : -1;
    case 23:
        return 3;
    default:
        return 0;
    }
}

void sound_service()
{
    const CityRecord &city = city_current();
    if (city.enemy_soldiers <= BATTLE_ENEMY_SOLDIERS && city.enemy_ships <= BATTLE_ENEMY_SHIPS) {
        if (battle_music_on) {
            stream_fade_request[SOUND_CHANNEL_MUSIC] = 1;
            battle_music_on = 0;
        }
        if (!sound_engine.stream_playing(SOUND_CHANNEL_MUSIC) &&
            !sound_engine.stream_playing(SOUND_CHANNEL_SPEECH) && current_screen_id == 1)
            music_player.update();
    } else if (sound_engine_up && !battle_music_on && settings_record.music_enabled) {
        sound_engine.play_stream("audio\\music\\battle.mp3", SOUND_CHANNEL_MUSIC, 0);
        battle_music_on = 1;
    }
    // One frame in 50 on average, from the library generator (not the game's).
    if (current_screen_id == 1 && plat_rand() * 50 / 32768 == 1)
        city_ambient_effect_random();
    if (view_scrolling) {
        sound_stream_fade_step(SOUND_CHANNEL_AMBIENT);
    } else if (current_screen_id == 1 || current_screen_id == 5 || current_screen_id == 9) {
        ambient_loop_update();
    } else if (sound_engine.stream_playing(SOUND_CHANNEL_AMBIENT)) {
        sound_engine.stop_stream(SOUND_CHANNEL_AMBIENT);
    }
    if (stream_fade_request[SOUND_CHANNEL_MUSIC])
        sound_stream_fade_step(SOUND_CHANNEL_MUSIC);
    if (stream_fade_request[SOUND_CHANNEL_SPEECH])
        sound_stream_fade_step(SOUND_CHANNEL_SPEECH);
}
} // namespace

int32_t frame_cursor_for_screen()
{
    int32_t tile = map_view_record.cursor_grid_offset;
    switch (current_screen_id) {
    case 1:
        return construction_type == BUILD_DIG ? 2 : 0;
    case 30:
        return legion_order_cursor(tile);
    case 73:
        return 10;
    case 31:
        return transport_order_cursor(tile);
    case 32:
        return warship_order_cursor(tile);
    default:
        return 0;
    }
}

void frame_screen_drawn_update()
{
    frame_drawn_screen_first = current_screen_id != frame_drawn_screen_id;
    if (frame_drawn_screen_first) {
        frame_drawn_screen_id = current_screen_id;
        frame_drawn_screen_since_ms = frame_time_ms;
    }
}

bool frame_screen_first_drawn()
{
    return frame_drawn_screen_first && current_screen_id == frame_drawn_screen_id;
}

int32_t frame_screen_shown_ms()
{
    if (current_screen_id != frame_drawn_screen_id)
        return 0;
    // Unsigned difference: the millisecond clock may wrap while a screen stands.
    const uint32_t shown =
        static_cast<uint32_t>(frame_time_ms) - static_cast<uint32_t>(frame_drawn_screen_since_ms);
    return shown > static_cast<uint32_t>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(shown);
}

void frame_run()
{
    frame_time_ms = static_cast<int32_t>(plat_time_ms());
    scroll_step_asked = 0;
    frame_wake_clear();
    anim_timers_update();
    save_game_write_poll();
    if (sim_tick_due() > 0)
        game_tick();
    mouse_sample();
    frame_screen_drawn_update();
    screen_draw_background(0);
    screen_draw_foreground();
    screen_handle_input();
    mouse_clear_frame_flags();
    tooltip_decide();
    tooltip_city_decide();
    top_bar_draw(0);
    side_panel_message_count_draw(1);
    city_warnings_draw();
    if (tooltip_id != 0) {
        tooltip_draw();
        tooltip_end();
    }
    dev_overlay_network_label_draw();
    display_present(0);
    ambient_channels_update();
    int32_t cursor = frame_cursor_for_screen();
    if (cursor >= 0)
        cursor_set(cursor);
    sound_service();
    frame_screen_id = current_screen_id;
}
