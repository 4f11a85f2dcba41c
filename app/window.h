// The main window and its window procedure: activation, display changes, mouse buttons and position,
// and the keyboard turned into hotkeys by the key-down and character tables. What the procedure keeps
// for the rest of the program is in shell/window.h.
#pragma once

#include "buildinginfo/order_keys.h"
#include "platform/platform.h"
#include "shell/window.h"

#include <cstddef>
#include <cstdint>

extern int32_t was_minimised;
extern int32_t desktop_width;
extern int32_t desktop_height;
extern int32_t desktop_depth;

// Start folder, random seeds, display values, the single-instance lock, cursors, the window and the
// display. 1 started; 0 failed (also when another copy of the program runs in this folder). The log's
// header line is written before, as the run's first line (app_main).
int window_create();
// The lock file of the working folder (in the temporary folder, named after the working folder's path).
bool window_instance_lock_path(char *out, size_t out_size);
// Releases the single-instance lock and removes its file (every end of a run that took it).
void window_instance_release();
// Whether the main window exists (between window_create and its destruction).
bool window_exists();
// Puts the window procedure in shell_hooks, behind window_proc (shell/window.h).
void window_hooks_install();
// Logs "OK :Paused.  ", sets app_paused.
void app_pause();
// Clears app_paused when the main window is in the foreground.
void app_check_foreground();
// Reads the desktop size and depth.
void window_desktop_read();

// Ctrl+F1..F4 and F1..F4 on the city screen: store the view centre's tile in bookmark n (0..3), or
// centre the view on it. A centre that shows no tile leaves the bookmark as it was.
void view_bookmark_store(int32_t n);
void view_bookmark_go(int32_t n);

// ---- the key tables ---------------------------------------------------------------------------

enum WindowOp : uint8_t {
    OP_NONE = 0,
    OP_SHIFT_DOWN,
    OP_CTRL_DOWN,
    OP_ESCAPE,
    OP_TEXT_BACKSPACE,
    OP_TEXT_ENTER, // delete, enter, end of entry
    OP_TEXT_END,
    OP_TEXT_HOME,
    OP_TEXT_LEFT,
    OP_TEXT_RIGHT,
    OP_TEXT_INSERT,
    OP_TEXT_DELETE,
    OP_NUMERIC_OK,
    OP_NUMERIC_CANCEL,
    OP_NUMERIC_DIGIT,     // param: digit
    OP_VIEW_ROTATE_RESET, // view_rotate_button(0)
    OP_EMPIRE_NUDGE,      // param: direction; step 8 with Ctrl, else 1
    OP_SCROLL_KEY,        // param: direction 0, 2, 4, 6
    OP_LIST_PAGE,         // param: -1 up, 1 down
    OP_LIST_STEP,         // param: -1 up, 1 down
    OP_BOOKMARK_STORE,    // param: 0..3
    OP_BOOKMARK_GO,       // param: 0..3
    OP_WINDOW_FIT,
    OP_TOGGLE_FULL_SCREEN,
    OP_RESOLUTION, // param: mode 1..3
    OP_DEV_FLAG_TOGGLE,
    OP_PAUSE_TOGGLE,
    OP_VIEW_ROTATE_KEY, // param: 1 or 0
    OP_RETURN_TO_CITY,
    OP_OVERLAY_SWAP,
    OP_OVERLAY_TOGGLE, // param: overlay id
    OP_ADVISOR,        // param: advisor 1..14
    OP_LEGION_NEXT,
    OP_TILE_LOCK_TOGGLE, // construction_tile_locked
    OP_TRANSPORT_ORDER,  // param: button 0..3
    OP_TRANSPORT_HOME,   // param: 4
    OP_WARSHIP_ORDER,
    OP_WARSHIP_HOME,
    OP_FORMATION_LAYOUT, // param: layout button 0..3
    OP_FORMATION_VARIANT,
    OP_FORMATION_FORT,
};

struct WindowAction {
    uint8_t op;
    int8_t param;
};

constexpr int WINDOW_ACTIONS_MAX = 4;
struct WindowActions {
    WindowAction action[WINDOW_ACTIONS_MAX];
    int32_t count;
};

// The state the tables read besides the key.
struct KeyContext {
    int32_t screen;
    int32_t ctrl;
    int32_t tooltip_screen; // tooltip_screen_id
    int32_t advisor;        // advisor_current: the advisor the advisor screen shows
    int32_t order_target;   // OrderLetterTarget (buildinginfo/order_keys.h)
    bool list_screen;       // the screen has a list that the arrow keys move
};

// The key-down table: what a virtual key does on a screen.
WindowActions window_keydown_actions(int32_t virtual_key, const KeyContext &context);
// The character table (after the character went to the text input).
WindowActions window_char_actions(int32_t character, const KeyContext &context);
// Runs the actions as the window procedure does.
void window_actions_run(const WindowActions &actions, const KeyContext &context);
// The context of the running program.
KeyContext window_key_context();
