// State the platform files share: the SDL window and renderer, and the hooks between the files.
#pragma once

#include "platform/platform_files.h"

#include <SDL.h>
#include <cstdint>
#include <vector>

bool plat_is_initialised();
// The video driver has no screen (dummy, offscreen): no box can appear, and no input comes from outside.
bool plat_driver_is_headless();
SDL_Window *plat_sdl_window();
SDL_Renderer *plat_sdl_renderer();
// Makes the renderer again after the device was lost; false when that fails.
bool plat_renderer_recreate();

// Whether the clock is driven by hand (tests): waits then advance it instead of passing real time.
bool plat_clock_is_manual();

// Message queue: emptied and key states cleared at start-up and shutdown.
void plat_events_reset();
// Window state kept from the system's window events.
void plat_window_note_focus(bool focused);
void plat_window_note_minimised(bool minimised);

// Display: the texture is freed before the renderer goes; render resets mark the surface lost.
void plat_display_release();
// Also forgets a lost surface (the window is gone).
void plat_display_reset();
void plat_display_mark_lost(bool device_lost);
// The window's picture may be spoiled (exposed, resized, shown again): the next present draws in full.
void plat_display_forget_shown();

// Cursors are freed at shutdown.
void plat_cursors_release();

// The last failure text set by the platform itself (SDL's own text otherwise).
void plat_set_error(const char *text);

// SIGINT and SIGTERM raised since the last take: the event pump turns one into a close message.
bool plat_close_signal_take();
bool plat_close_signal_pending();

// Why a write or a removal failed, by the system's error number.
PlatWriteFault plat_write_fault_of(int error);

// The read door (plat_file_open_read) as a descriptor, for the readers that take one (FFmpeg's input): -1
// when the host path does not lead to a plain file or does not open; its size in bytes goes to *size.
int plat_file_descriptor_read(const char *host_path, int64_t *size);

// Sound decoding shared with the video files: the first audio stream of a file whose container is one of
// the allowed FFmpeg demuxers ("wav,mp3") into 16-bit samples at the output's rate; a PLAT_SOUND_* result.
int32_t plat_decode_audio_file(const char *host_path, const char *allowed_demuxers, int64_t max_file_bytes,
                               std::vector<int16_t> *out);
// Takes decoded samples as a new sound; its id, 0 when the mixer refuses it.
int32_t plat_sound_add(std::vector<int16_t> &&samples);
