// Program entry: start-up in its fixed order, the message loop and the shutdown.
#include "app/app_main.h"

#include "app/display.h"
#include "app/frame.h"
#include "app/screen_dispatch.h"
#include "app/settings.h"
#include "app/window.h"
#include "audio/bink_player.h"
#include "audio/sound.h"
#include "cityview/dev_overlay.h"
#include "core/file_io.h"
#include "core/log.h"
#include "core/scratch_buffer.h"
#include "core/text_files.h"
#include "gfx/image_draw.h"
#include "gfx/sprite_archive.h"
#include "gfx/text_lookup.h"
#include "map/build_menu.h"
#include "map/construction_state.h"
#include "map/editor_brush.h"
#include "map/routing_cleanup.h"
#include "monument/monument_tables.h"
#include "platform/platform.h"
#include "scenario/campaign.h"
#include "scenario/message_phrases.h"
#include "scenario/mission_start.h"
#include "scenario/reason_phrases.h"
#include "scenario/save_game.h"
#include "screens/first_screens.h"
#include "screens/loading_picture.h"
#include "screens/side_panel.h"
#include "shell/hooks.h"
#include "shell/mouse.h"
#include "sim/model_files.h"

#include <string>

int32_t app_frames_run;
void (*app_frame_hook)();

namespace
{

constexpr uint8_t SCREEN_LOGO_VIDEO = 68;
constexpr const char *BINK_INTRO_VIDEO = "Binks\\low\\intro.bik";
constexpr int32_t DEV_OVERLAY_START_PAGE = DEV_OVERLAY_PAGE_ROAD_NETWORK;

// The loads after the sprite archives, each ending start-up with its own line when it fails.
struct StartupLoad {
    bool (*load)();
    const char *failure_line;
};

bool load_building_model()
{
    return building_model_load() != 0;
}
bool load_figure_model()
{
    return figure_model_load() != 0;
}
bool load_tax_sentiment_model()
{
    return tax_sentiment_model_load() != 0;
}
bool load_campaign()
{
    return campaign_load(campaign_record, "campaign.txt");
}
bool load_trade_recommendations()
{
    return trade_recommendations_load() != 0;
}
bool load_reason_table()
{
    return reason_table_load() != 0;
}

// clang-format off
constexpr StartupLoad startup_loads[] = {
    {load_building_model,        "ERR:Exited Mervask, could not load model."},
    {load_figure_model,          "ERR:Exited Mervask, could not load figures."},
    {load_tax_sentiment_model,   "ERR:Exited Mervask, could not load tax sentiment data."},
    {load_campaign,              "ERR:Exited Mervask, could not load campaign data."},
    {load_trade_recommendations, "ERR:Exited Mervask, could not trade advisor recommendations."},
    {load_reason_table,          "ERR:Exited Mervask, could not load reason table."},
};
// clang-format on

int32_t close_after_frames_asked;

void post_close()
{
    PlatMessage close{};
    close.type = PLAT_MSG_CLOSE;
    plat_post_message(close);
}

// One loading step: the picture, the progress text boxed on the screen, a forced present.
void loading_step_show(int32_t picture, int32_t text_number)
{
    loading_picture_draw(picture);
    const char *text = text_get(11, text_number);
    gdi_text_box_draw(text);
    display_present(1);
    gdi_text_box_draw(text);
}

constexpr int32_t ARCHIVES_ALL_REMAINING = -1;

// Loads count start-up archives into the next slots, each after a look for a close request (the close
// button, SIGINT, SIGTERM), so that one is honoured between two archives rather than after all of them.
// ARCHIVES_ALL_REMAINING loads the rest and stops at the first refused one. False when a close was asked.
bool archives_load(int32_t count, bool &all_loaded)
{
    for (int32_t i = 0;
         count == ARCHIVES_ALL_REMAINING ? sprite_manager.next_slot < SPRITE_SLOT_COUNT : i < count; i++) {
        if (plat_close_requested())
            return false;
        bool loaded = sprite_archive_load_next(sprite_startup_archive_names);
        all_loaded = all_loaded && loaded;
        if (!loaded && count == ARCHIVES_ALL_REMAINING)
            break;
    }
    return true;
}

// A data folder where nothing can be written (a read-only disk or folder) keeps no log, no settings and no
// saved game: the player is told so once, at the start, and the game goes on.
void data_folder_check()
{
    FileWriteFailure failure;
    if (file_data_folder_writable(&failure))
        return;
    const std::string why = file_write_failure_text(failure);
    log_write("ERR:The data folder cannot be written: ", why.c_str(), 0);
    const std::string text = "Nothing can be written in the data folder (" + why +
                             "): the log, the settings and saved games will not be kept. The game goes on.";
    plat_message_box_notice("Mervask", text.c_str());
}

// The end of a run before both settings files were read: writing them back would replace what they hold
// with defaults, so nothing is written; what was started is let go.
int end_before_settings_read()
{
    ddraw_end(1);
    if (plat_window_exists())
        plat_window_destroy();
    window_instance_release();
    text_files_free();
    plat_shutdown();
    return 0;
}

// The end of every run that got past the window: archives, settings files and buffers, the log's last
// line. Also the end of a start-up that failed after the window was made.
int shutdown_all(int exit_code)
{
    // A save still being written is finished, and how it ended logged, before the program ends.
    save_game_write_finish();
    graphics_shutdown();
    app_save_settings_and_free();
    app_shutdown();
    return exit_code;
}

// Messages first; when none waits, a frame if one is due or a message came since the last frame, else
// a wait for the next message or the frame's due time, whichever comes first.
int message_loop()
{
    bool message_since_frame = true;
    for (;;) {
        PlatMessage message{};
        if (plat_peek_message(&message, true)) {
            if (message.type == PLAT_MSG_QUIT)
                return message.wparam;
            window_proc(message);
            message_since_frame = true;
        } else if (app_paused == 0 && app_active != 0) {
            const int32_t wait = message_since_frame ? 0 : frame_wait_ms();
            if (wait > 0) {
                plat_wait_message(static_cast<uint32_t>(wait));
            } else {
                message_since_frame = false;
                if (app_idle_frame() && close_after_frames_asked > 0 &&
                    app_frames_run == close_after_frames_asked)
                    post_close();
            }
        } else {
            plat_wait_message(0);
        }
        if (quit_request == 1) {
            post_close();
            quit_request = 0;
        }
    }
}

} // namespace

int app_idle_frame()
{
    if (display_surface_lost()) {
        if (!surfaces_restore()) {
            app_pause();
            return 0;
        }
    }
    if (quit_request == 1)
        return 0;
    frame_run();
    app_frames_run++;
    if (app_frame_hook)
        app_frame_hook();
    return 1;
}

int startup_load_sprite_archives()
{
    map_view_record_read();
    settings_record.dev_overlay_page = DEV_OVERLAY_START_PAGE;
    plat_make_folder("Save");
    plat_make_folder("Maps");
    bool scratch_ok = scratch_buffer_allocate(display_state.width, display_state.height);
    image_scratch_set(scratch_buffer, scratch_buffer_size);

    // The start-up archives fill the slots from the first one on. Slots left filled (a start-up run again
    // in the same process) would make a load answer "already there" without moving on, and the loading
    // of the remaining archives would never end.
    sprite_manager_reset();
    bool all_loaded = true;
    if (!archives_load(1, all_loaded))
        return STARTUP_CLOSE_ASKED;
    loading_step_show(0, 7);
    if (!scratch_ok)
        return STARTUP_NO_MEMORY;
    if (!archives_load(1, all_loaded))
        return STARTUP_CLOSE_ASKED;
    loading_step_show(1, 8);
    if (!archives_load(1, all_loaded))
        return STARTUP_CLOSE_ASKED;
    loading_step_show(2, 9);
    if (!archives_load(5, all_loaded))
        return STARTUP_CLOSE_ASKED;
    loading_step_show(3, 10);
    if (!archives_load(ARCHIVES_ALL_REMAINING, all_loaded))
        return STARTUP_CLOSE_ASKED;
    loading_step_show(3, 11);
    // Each refused archive has logged its own line; the summary must not report them as loaded.
    if (all_loaded)
        log_write("OK :Setup loaded DAT files.", nullptr, 0);
    else
        log_write("ERR:Setup could not load every DAT file.", nullptr, 0);
    return STARTUP_ARCHIVES_LOADED;
}

void graphics_shutdown()
{
    sprite_manager_reset();
}

void app_save_settings_and_free()
{
    // The file layer logs which file failed and why; this line says what it means.
    if (!settings_files_write())
        log_write("ERR:Settings not saved; the next start takes those saved before", nullptr, 0);
    log_write("OK :removed manmades=", nullptr, removed_manmade_tiles + 1);
    image_scratch_set(nullptr, 0);
    scratch_buffer_free();
    text_files_free();
    phrase_store_destroy();
}

void app_shutdown()
{
    bink_player_destroy();
    sound_shutdown();
    log_write("OK :Exited Normally  ", nullptr, 0);
}

namespace
{

// The editor starts closed with its first tool and the middle brush, no name is picked from the
// player-name list, the view is not scrolling (the mouse follows the window's messages, not the system
// cursor) and the developer frame timer starts a new measurement, whatever a previous run left.
void interface_state_reset()
{
    editor_mode = 0;
    view_scrolling = 0;
    editor_tool = 0;
    editor_brush_size = 2;
    player_name_choice = -1;
    dev_frame_timer_reset();
}

int app_run(int32_t close_after_frames)
{
    close_after_frames_asked = close_after_frames;
    app_frames_run = 0;
    quit_request = 0;
    app_active = 0;
    app_paused = 0;
    // The run's first line, which truncates the log: the header with the date.
    log_write("Debug and status report on ", nullptr, 0);
    bool platform_ready = plat_init();

    int32_t desktop_w = 0;
    int32_t desktop_h = 0;
    int32_t desktop_bits = 0;
    if (platform_ready)
        plat_desktop_size(&desktop_w, &desktop_h, &desktop_bits);
    settings_load(desktop_w);
    if (plat_close_requested())
        return end_before_settings_read();

    if (!text_files_load("Mervask_Text.eng", "Mervask_MM.eng")) {
        log_write("ERR:Exited Mervask, 'Mervask_Text.eng' or 'Mervask_MM.eng' files not found or too large.",
                  nullptr, 0);
        plat_shutdown();
        return 0;
    }
    settings_default_names_from_text();
    log_write("OK :Game text loaded.", nullptr, 0);
    // Without its phrase file the game still runs; event messages then show only their templates.
    phrase_store_load_eventmsg();
    if (plat_close_requested())
        return end_before_settings_read();

    if (!platform_ready || !window_create()) {
        log_write("ERR:Exited Mervask, couldn't start direct draw.", nullptr, 0);
        return end_before_settings_read();
    }
    log_write("OK :Direct draw initialised.", nullptr, 0);
    data_folder_check();

    // From the map-view record's read on, both settings files hold what was read: every end, a close
    // request included, runs the whole shutdown and writes them back.
    int exit_code = 0;
    bool started = true;
    switch (startup_load_sprite_archives()) {
    case STARTUP_NO_MEMORY:
        log_write("ERR:Exited Mervask, insufficient memory to run.", nullptr, 0);
        started = false;
        break;
    case STARTUP_CLOSE_ASKED:
        started = false;
        break;
    default:
        break;
    }
    if (started) {
        log_write("OK :Mervask setup.", nullptr, 0);
        for (const StartupLoad &step : startup_loads) {
            if (plat_close_requested()) {
                started = false;
                break;
            }
            if (!step.load()) {
                log_write(step.failure_line, nullptr, 0);
                started = false;
                break;
            }
        }
        // A close asked during the last load ends the run before the sound starts.
        if (started && plat_close_requested())
            started = false;
    }
    if (started) {
        if (!sound_startup())
            log_write("OK :No audio device, sound is off.", nullptr, 0);
        log_write("OK :Direct sound initialised.", nullptr, 0);

        interface_state_reset();
        game_ui_reset();
        monument_offset_tables_init();
        monument_layout_tables_init();
        side_panel_set_position();
        current_screen_id = SCREEN_LOGO_VIDEO;
        screen_redraw_request = 1;
        display_measure_timing();
        log_write("OK :Launching game loop.", nullptr, 0);
        // A close asked by now waits in the queue: the loop's first pass takes it.
        // The introduction plays when the data tree holds one: a tree without it asks for no video, and
        // the player's "Unable to load BINK!" is kept for a video that was asked for.
        if (bink_player_exists() && file_exists(BINK_INTRO_VIDEO))
            bink_player_play(BINK_INTRO_VIDEO, (display_state.width - 480) / 2,
                             (display_state.height - 286) / 2);
        exit_code = message_loop();
    }
    shutdown_all(exit_code);
    // After a failed or closed start the window still stands; it goes with the process, without a log line.
    display_state_reset();
    if (plat_window_exists())
        plat_window_destroy();
    window_instance_release();
    plat_shutdown();
    return started ? exit_code : 0;
}

} // namespace

void app_hooks_install()
{
    display_hooks_install();
    window_hooks_install();
    screen_dispatch_hooks_install();
    frame_hooks_install();
    shell_hooks.click_effect = sound_play_effect;
}

int app_main(int32_t close_after_frames)
{
    app_hooks_install();
    // First of all, so that SIGINT and SIGTERM from here on end the run in order instead of at once; once
    // the run is over they end the process again.
    plat_close_signals_install();
    int exit_code = app_run(close_after_frames);
    plat_close_signals_remove();
    return exit_code;
}
