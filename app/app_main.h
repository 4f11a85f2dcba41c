// Program entry: the start-up steps in their fixed order, the message loop and the shutdown.
#pragma once

#include "shell/app_state.h"

#include <cstdint>

// Fills shell_hooks, through which the floors below reach the display, the window procedure, the
// background pass, the scroll-step pacing and the click sound. app_main does it first; a program that
// drives the game's parts without app_main (the tests) does it before them.
void app_hooks_install();

// Runs the program: start-up, the message loop, shutdown. The result is the exit code (0 also after
// every start-up failure). close_after_frames > 0 posts a close message once that many frames have run
// (headless runs and tests); 0 runs until the window is closed.
int app_main(int32_t close_after_frames = 0);

// One idle pass: restore lost surfaces (pausing when that fails), then a frame unless a quit is
// pending. 1 when a frame ran.
int app_idle_frame();
enum StartupArchivesResult : int {
    STARTUP_ARCHIVES_LOADED = 0,
    STARTUP_NO_MEMORY = 1,   // the scratch buffer could not be allocated (after the first archive)
    STARTUP_CLOSE_ASKED = 2, // a close request came between two archives; the rest were not loaded
};
// The sixteen start-up archives with the map-view record, the two folders and the scratch buffer.
int startup_load_sprite_archives();
// Frees every sprite archive.
void graphics_shutdown();
// Writes "Mervask.inf" and "Mervaskmap.inf", logs the removed stray building bits, frees the buffers.
void app_save_settings_and_free();
// Closes the video player, logs "OK :Exited Normally  ".
void app_shutdown();
// Called after every frame that ran (scripted whole-program tests); none by default.
extern void (*app_frame_hook)();
// Frames run since start-up (tests and the headless close).
extern int32_t app_frames_run;
