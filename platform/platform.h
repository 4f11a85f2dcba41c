// The one door to the operating system: window, events, clock, display present, cursors, message
// box, folders, sound output and decoding, video decoding, the C library's rand stand-in and PKWARE DCL
// compression.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

// ---- start-up ---------------------------------------------------------------------------------

// Starts the video and event subsystems (SDL's dummy drivers when SDL_VIDEODRIVER=dummy).
bool plat_init();
void plat_shutdown();
// Opens the audio device (see "sound" below); false when none opens (the program then runs silent).
bool plat_audio_open();
void plat_audio_close();
bool plat_audio_is_open();
// The system's text for the last failure of a platform call (for the log); never null.
const char *plat_last_error();

// ---- process ----------------------------------------------------------------------------------

// Makes SIGINT and SIGTERM a close request instead of the end of the process: the program's first call,
// before anything else, so that no signal can end it half-way through a write. Once the platform is
// started the request reaches the message queue as a PLAT_MSG_CLOSE. Remove puts the previous handlers
// back and forgets a request not taken (the run is over); a second install before it does nothing.
void plat_close_signals_install();
void plat_close_signals_remove();
// Whether the program was asked to close: a signal, or a close or quit message waiting in the queue.
// Takes the system's pending events into the queue first, so a long load can look between two steps.
bool plat_close_requested();

// One running copy per key (the program uses its working folder): an exclusive lock on a file named after
// the key in the temporary folder ($TMPDIR, else /tmp). False when another process holds it or the file
// cannot be made. The lock goes with the process; a release also removes the file.
bool plat_instance_lock_take(const char *key);
void plat_instance_lock_release();
// The lock file's path for the key; false when out is too small.
bool plat_instance_lock_path(const char *key, char *out, size_t out_size);
// The folder of the lock files instead of the temporary folder (tests); nullptr goes back to it.
void plat_instance_lock_folder_set(const char *folder);

// ---- clock ------------------------------------------------------------------------------------

// Milliseconds since start, wrapping like a 32-bit counter. Tests drive it by hand.
uint32_t plat_time_ms();
void plat_clock_manual(bool manual); // while manual, plat_time_ms returns the value set below
void plat_clock_set(uint32_t ms);
void plat_clock_advance(uint32_t ms);
// Waits; while the clock is manual it advances the clock by ms instead, so paced loops run at once.
void plat_sleep_ms(uint32_t ms);
// A counter for timing short stretches of code, cheap enough to read around every call of a small
// function: the processor's time-stamp counter where it runs at a constant rate, else the monotonic clock
// in nanoseconds. Not driven by the manual clock.
extern const bool plat_counter_is_tsc;
uint64_t plat_counter_monotonic_ns();
inline uint64_t plat_counter()
{
#if defined(__x86_64__) || defined(__i386__)
    if (plat_counter_is_tsc)
        return __builtin_ia32_rdtsc();
#endif
    return plat_counter_monotonic_ns();
}
// Counts of plat_counter per second; for the time-stamp counter measured against the monotonic clock
// over the time since the program started (at least 2 ms, waited for at the first call when needed).
double plat_counter_frequency();

// ---- window and events ------------------------------------------------------------------------

// Messages in the shape the window procedure handles them.
enum PlatMessageType : int32_t {
    PLAT_MSG_NONE = 0,
    PLAT_MSG_KEYDOWN,    // wparam = virtual-key code, lparam bit 30 = repeat
    PLAT_MSG_KEYUP,      // wparam = virtual-key code
    PLAT_MSG_SYSKEYDOWN, // as KEYDOWN with Alt held (and Ctrl not), and for Alt and F10 themselves
    PLAT_MSG_CHAR,       // wparam = character code (Latin-1); also 8, 9, 13, 27 after their key-downs
    PLAT_MSG_MOUSEMOVE,  // x, y in window pixels; for all mouse messages lparam = y << 16 | x
    PLAT_MSG_LBUTTONDOWN,
    PLAT_MSG_LBUTTONUP,
    PLAT_MSG_RBUTTONDOWN,
    PLAT_MSG_RBUTTONUP,
    PLAT_MSG_ACTIVATE, // wparam = 1 active, 0 inactive
    PLAT_MSG_MINIMIZE, // wparam = 1 minimised, 0 restored
    PLAT_MSG_CLOSE,    // close button, SIGINT, SIGTERM (plat_close_signals_install)
    PLAT_MSG_DISPLAYCHANGE,
    PLAT_MSG_QUIT,
    PLAT_MSG_USER, // posted by the program itself
};

struct PlatMessage {
    int32_t type;
    int32_t wparam;
    int32_t lparam;
    int32_t x;
    int32_t y;
};

// Windows virtual-key codes the program uses (letters and digits are their ASCII upper-case codes).
enum PlatVirtualKey : int32_t {
    VK_LBUTTON = 0x01, // plat_key_held only
    VK_RBUTTON = 0x02,
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_CLEAR = 0x0C,
    VK_RETURN = 0x0D,
    VK_SHIFT = 0x10,
    VK_CONTROL = 0x11,
    VK_MENU = 0x12,
    VK_PAUSE = 0x13,
    VK_CAPITAL = 0x14,
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_PRIOR = 0x21,
    VK_NEXT = 0x22,
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_SNAPSHOT = 0x2C,
    VK_INSERT = 0x2D,
    VK_DELETE = 0x2E,
    VK_LWIN = 0x5B,
    VK_RWIN = 0x5C,
    VK_APPS = 0x5D,
    VK_NUMPAD0 = 0x60, // numeric-pad digits are VK_NUMPAD0 + digit
    VK_MULTIPLY = 0x6A,
    VK_ADD = 0x6B,
    VK_SEPARATOR = 0x6C,
    VK_SUBTRACT = 0x6D,
    VK_DECIMAL = 0x6E,
    VK_DIVIDE = 0x6F,
    VK_F1 = 0x70,
    VK_F2,
    VK_F3,
    VK_F4,
    VK_F5,
    VK_F6,
    VK_F7,
    VK_F8,
    VK_F9,
    VK_F10,
    VK_F11,
    VK_F12, // F13 to F24 follow as VK_F12 + 1 to + 12
    VK_NUMLOCK = 0x90,
    VK_SCROLL = 0x91,
    VK_LSHIFT = 0xA0, // plat_key_held only: the messages carry VK_SHIFT, VK_CONTROL and VK_MENU
    VK_RSHIFT = 0xA1,
    VK_LCONTROL = 0xA2,
    VK_RCONTROL = 0xA3,
    VK_LMENU = 0xA4,
    VK_RMENU = 0xA5,
    VK_OEM_1 = 0xBA, // ';' on a US keyboard
    VK_OEM_PLUS = 0xBB,
    VK_OEM_COMMA = 0xBC,
    VK_OEM_MINUS = 0xBD,
    VK_OEM_PERIOD = 0xBE,
    VK_OEM_2 = 0xBF,   // '/'
    VK_OEM_3 = 0xC0,   // '`'
    VK_OEM_4 = 0xDB,   // '['
    VK_OEM_5 = 0xDC,   // '\\'
    VK_OEM_6 = 0xDD,   // ']'
    VK_OEM_7 = 0xDE,   // '\''
    VK_OEM_102 = 0xE2, // the extra key beside left Shift on European keyboards
};

// Creates the window with a client area of the given size; fullscreen uses the desktop mode.
bool plat_window_create(const char *title, int width, int height, bool fullscreen);
void plat_window_destroy();
bool plat_window_exists();
// Switches size or full screen; the back buffer keeps its own size until the caller changes it.
bool plat_window_set_mode(int width, int height, bool fullscreen);
void plat_window_client_size(int *width, int *height);
bool plat_window_is_active();
// Minimises the window (nothing without one).
void plat_window_minimise();
// Hands a web address to the desktop's opener, which runs as its own program with the address as its one
// argument (no shell reads it); false when the opener could not be started.
bool plat_open_web_address(const char *address);
void plat_desktop_size(int *width, int *height, int *bits_per_pixel);

// Moves pending system events into the message queue, then takes the first message.
bool plat_peek_message(PlatMessage *out, bool remove);
// Blocks until a message is there (or timeout_ms passed, 0 = wait for ever, or the window lost the
// picture it showed); true when one is there.
// While the clock is manual a timed wait without a message advances the clock by timeout_ms instead.
bool plat_wait_message(uint32_t timeout_ms);
void plat_post_message(const PlatMessage &message);
// Whether a key is held now (GetKeyState's high bit).
bool plat_key_held(int32_t virtual_key);
// Mouse position in window pixels and buttons held (bit 0 left, bit 1 right).
void plat_mouse_state(int *x, int *y, int *buttons);
// The system cursor in desktop pixels (for the edge scroll); the window position when there is none.
void plat_mouse_desktop_position(int *x, int *y);

// Feeds one input event through the same translation as the system's own (tests, headless runs).
enum PlatTestInputType : int32_t {
    PLAT_TEST_KEY_DOWN, // code = USB HID usage of the key (4 = A, 41 = Escape, 58 = F1), repeat, alt, ctrl
    PLAT_TEST_KEY_UP,
    PLAT_TEST_TEXT, // text = UTF-8, up to 31 bytes
    PLAT_TEST_MOUSE_MOVE,
    PLAT_TEST_MOUSE_DOWN, // code = 1 left, 3 right; x, y in window pixels
    PLAT_TEST_MOUSE_UP,
    PLAT_TEST_FOCUS_GAINED,
    PLAT_TEST_FOCUS_LOST,
    PLAT_TEST_MINIMISED,
    PLAT_TEST_RESTORED,
    PLAT_TEST_WINDOW_CLOSE,
    PLAT_TEST_QUIT, // the system's request to quit (the session ends)
};
struct PlatTestInput {
    int32_t type;
    int32_t code;
    int32_t x;
    int32_t y;
    bool repeat;
    bool alt;
    bool ctrl;
    const char *text;
};
bool plat_test_inject(const PlatTestInput &input);

// ---- display ----------------------------------------------------------------------------------

enum PlatPixelFormat : int32_t { PLAT_PIXEL_555 = 0, PLAT_PIXEL_565 = 2 };

// 16-bit pixel format of the display surface; tests may force one.
int32_t plat_pixel_format();
void plat_pixel_format_force(int32_t format);
// Shows a 16-bit buffer owned by the program: a plain copy at its own size, or stretched to the window.
// False (nothing shown) without a window, while the surface is lost, or on bad arguments.
bool plat_present(const uint16_t *pixels, int width, int height, int pitch_bytes, bool stretch);
// 16-bit pixels of the given format as the screen shows them: 0x00RRGGBB, each channel widened to
// 8 bits by repeating its top bits below it.
void plat_pixels_to_rgb888(const uint16_t *pixels, uint32_t *out, int count, int32_t format);
// The display surface can be lost (mode change by another program); the program restores it.
bool plat_surface_lost();
bool plat_surface_restore();
void plat_surface_lose_for_test();
// Number of presents so far (tests).
uint32_t plat_present_count();
// Whether the window shows the last frame presented: false before the first present and after anything
// that may have spoiled its picture (exposure, a new size, a lost surface) until the next present.
bool plat_display_shown();

// ---- system text ------------------------------------------------------------------------------
// The system's text face, ready before any game font: one line of printable ASCII (other bytes show as
// '?'), measured and written over its paper colour into a 16-bit buffer, clipped to it.
void plat_system_text_size(const char *text, int *width, int *height);
void plat_system_text_draw(uint16_t *pixels, int pitch_pixels, int width, int height, int x, int y,
                           const char *text, uint16_t ink, uint16_t paper);

// ---- cursors ----------------------------------------------------------------------------------

enum PlatCursor : int32_t { PLAT_CURSOR_ARROW = 0, PLAT_CURSOR_WAIT, PLAT_CURSOR_HAND, PLAT_CURSOR_CROSS };
constexpr int32_t PLAT_CURSOR_COUNT = 64; // program ids 0 to 63
// Registers a cursor from 16-bit pixels (colour 0 transparent) with its hot spot under a program id.
// Pixels are in the current plat_pixel_format, width and height 1 to 256. A defined id overrides the
// built-in cursor of that id. False on bad arguments; a system that cannot show it still keeps the id.
bool plat_cursor_define(int32_t id, const uint16_t *pixels, int width, int height, int hot_x, int hot_y);
// Shows the cursor of that id: a defined one, else the built-in one, else the arrow as id 0.
void plat_cursor_set(int32_t id);
int32_t plat_cursor_current(); // the id shown
// Hides or shows the mouse cursor over the window (hidden while a video plays).
void plat_cursor_show(bool show);

// ---- message box ------------------------------------------------------------------------------

// Answers of the yes/no box.
enum PlatAnswer : int32_t { PLAT_ANSWER_NO = 0, PLAT_ANSWER_YES = 1 };
using PlatMessageBoxHook = int32_t (*)(const char *title, const char *text);
// Shows a yes/no box; a hook set by tests or headless runs answers instead. Without a hook under a
// display-less video driver (dummy, offscreen), or when no box can be shown, the text goes to stderr
// and the answer is yes.
int32_t plat_message_box_yes_no(const char *title, const char *text);
// Shows a notice with one OK button, as the yes/no box is shown: a hook answers instead (its answer is
// not looked at); without a display, or when no box can be shown, the text goes to stderr.
void plat_message_box_notice(const char *title, const char *text);
void plat_message_box_set_hook(PlatMessageBoxHook hook);

// ---- files and folders ------------------------------------------------------------------------

// Turns a path of the program's own form ("data\\SprMain.kx3", any case) into a host path: '\\' becomes
// '/', and each part is matched without regard to case against what exists. A part that exists in no
// case is kept as given. Returns false when out is too small.
bool plat_path_resolve(const char *path, char *out, size_t out_size);
// The folder calls below resolve their paths as above. Making a folder that exists already succeeds; under
// the working folder no link is followed on the way, and a link in the folder's place is no folder.
bool plat_make_folder(const char *path);
// Removes an empty folder, or a link in its place; false when missing, not empty or not removable.
bool plat_remove_folder(const char *path);
// Removes a file; false when missing or not removable. Neither follows a link (platform_files.h).
bool plat_remove_file(const char *path);
bool plat_change_folder(const char *path);
bool plat_current_folder(char *out, size_t out_size);
// Calls back with each file name in the folder whose name matches the pattern ("*.sav", case-insensitive).
// Only regular files, in case-insensitive name order; "*.*" and an empty pattern match every name.
// Returns the number of names given, -1 when the folder cannot be read.
using PlatFileCallback = void (*)(const char *name, void *user);
int plat_list_folder(const char *folder, const char *pattern, PlatFileCallback callback, void *user);
// Free physical memory in bytes (for the memory lines of the log).
uint64_t plat_memory_available();
// The one door of every read of a file from outside: opens the host path for reading only when it leads
// (links followed) to a plain file, and never waits. Anything else at the name (a folder, a FIFO, a
// socket, a device) is refused as a missing file is, with null: an open of a FIFO would wait for a writer
// for ever, and a device may act on being opened or read without end.
FILE *plat_file_open_read(const char *host_path);
// A large block of memory filled piece by piece as its parts are needed (the pixels of a sprite
// archive): the system gives it memory, in large pages where it can, only where it is first written.
// Null when there is no memory. plat_block_free takes the block and the same size back.
void *plat_block_reserve(size_t bytes);
void plat_block_free(void *block, size_t bytes);

// ---- C library rand stand-in ------------------------------------------------------------------

// The C library generator the game also uses: 15-bit outputs, seedable so tests are repeatable.
void plat_srand(uint32_t seed);
int32_t plat_rand();
// The generator's whole state, which plat_srand puts back; no file holds it. For tests that carry a run
// across processes.
uint32_t plat_rand_state();

// ---- PKWARE DCL -------------------------------------------------------------------------------

enum PlatDclMode : int32_t { PLAT_DCL_BINARY = 0, PLAT_DCL_ASCII = 1 };
// Failure results of implode and explode. Once the output does not fit, no more input is fed to the
// library. On any failure the bytes of out are unspecified (never past out_capacity).
enum PlatDclFailure : int32_t {
    PLAT_DCL_FAILED = -1,           // bad arguments, or the library refused the stream (corrupt input)
    PLAT_DCL_OUT_DOES_NOT_FIT = -2, // a piece of output was larger than the space left in out
    PLAT_DCL_OUT_FULL = -3,         // output came with out already full
};
// dictionary_size is 1024, 2048 or 4096.
// Compresses input into out; returns the compressed size or a PlatDclFailure.
int32_t plat_dcl_implode(const uint8_t *input, int32_t input_size, uint8_t *out, int32_t out_capacity,
                         int32_t mode, int32_t dictionary_size);
// Expands input into out; returns the expanded size or a PlatDclFailure.
int32_t plat_dcl_explode(const uint8_t *input, int32_t input_size, uint8_t *out, int32_t out_capacity);

// ---- sound ------------------------------------------------------------------------------------
// Decoded sounds are 16-bit PCM at the output's rate, played on numbered voices that mix together.
// Two back-ends: the audio device (plat_audio_open) and the null back-end (plat_audio_open_null) for
// tests and headless runs, which outputs nothing and lets a voice play for the length of its sound by
// plat_time_ms, so that a manual clock decides when it ends.

constexpr int32_t PLAT_VOICE_COUNT = 9;
constexpr int32_t PLAT_AUDIO_RATE = 22050;

// Opens the null back-end; always succeeds. plat_audio_is_open is then true as well.
bool plat_audio_open_null();
bool plat_audio_is_null();

enum PlatSoundResult : int32_t {
    PLAT_SOUND_OK = 0,
    PLAT_SOUND_MISSING = 1, // the file does not open
    PLAT_SOUND_DAMAGED = 2, // it opens but is not a readable WAV or MP3 file (plat_last_error says why)
    PLAT_SOUND_NO_OUTPUT = 3,
};
// Decodes a whole WAV or MP3 file (a host path) of at most max_file_bytes into a new sound; *sound > 0
// on PLAT_SOUND_OK. Needs an open back-end.
int32_t plat_sound_load(const char *host_path, int32_t max_file_bytes, int32_t *sound);
// Stops the voices that play it and frees it; unknown ids are ignored.
void plat_sound_free(int32_t sound);
// Length of one pass in milliseconds (0 for an unknown id).
int32_t plat_sound_length_ms(int32_t sound);
// Number of sounds held (tests look for leaks with it).
int32_t plat_sound_count();

// Starts the sound on the voice, replacing what the voice played. loop_count 1 plays once, n times for
// n > 1, 0 for ever. volume 0..100; pan 0 left, 64 centre, 128 right (clamped). False on bad arguments.
bool plat_voice_play(int32_t voice, int32_t sound, int32_t loop_count, int32_t volume, int32_t pan);
void plat_voice_stop(int32_t voice);
bool plat_voice_playing(int32_t voice);
void plat_voice_set_volume(int32_t voice, int32_t volume);

// ---- video ------------------------------------------------------------------------------------
// Smacker (".smk") and Bink (".bik") files decoded frame by frame into 16-bit pixels.

struct PlatVideoInfo {
    int32_t width;
    int32_t height;
    int32_t frame_count;
    int32_t frame_ms; // time between frames, 1 or more
};
constexpr int32_t PLAT_VIDEO_MAX_SIDE = 4096;
// Opens a video file (a host path); a handle > 0, or 0 when it is missing or not a readable video
// (plat_last_error says why). *missing tells the two apart when not null.
int32_t plat_video_open(const char *host_path, PlatVideoInfo *info, bool *missing);
// Decodes the next frame and writes it with its top-left corner at (x, y) into a 16-bit buffer of
// width x height pixels in the given PlatPixelFormat, clipped to the buffer. False when no frame is
// left or the frame does not decode.
bool plat_video_decode_frame(int32_t video, uint16_t *pixels, int width, int height, int pitch_bytes, int x,
                             int y, int32_t pixel_format);
// The video's first sound track decoded whole into a sound (0 when it has none or it does not decode).
int32_t plat_video_sound(int32_t video);
void plat_video_close(int32_t video);

// Encodes 16-bit interleaved samples (frames x channels, 1 or 2 channels) as an MP3 stream; false when
// the installed FFmpeg has no MP3 encoder or encoding fails (the demo generator then writes WAV data).
bool plat_audio_encode_mp3(const int16_t *samples, int32_t frames, int32_t rate, int32_t channels,
                           std::vector<uint8_t> *out);
