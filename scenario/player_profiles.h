// Player profiles: each player's campaign record "save\<name>.dat" and saved-game folder "save\<name>",
// and the player list (window 47) that selects, creates and deletes them.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int32_t PLAYER_LIST_VISIBLE_ROWS = 12;
constexpr const char *PLAYER_PROFILE_PATTERN = "Save\\*.dat";
constexpr const char *PLAYER_PROFILE_EXTENSION = ".dat";
constexpr uint8_t SCREEN_PLAYER_LIST = 47;
// Confirm popups: delete the player?, the name is taken, no player chosen.
constexpr int32_t PLAYER_POPUP_DELETE = 90;
constexpr int32_t PLAYER_POPUP_NAME_TAKEN = 92;
constexpr int32_t PLAYER_POPUP_NO_PLAYER = 94;
// The two scroll arrows: up in images 0..3, down in 4..7 (normal, lit, pressed, disabled); a group of
// their own, as the advisors' button-row bar holds 429.
constexpr int16_t PLAYER_LIST_ARROW_GROUP = 431;
constexpr int32_t PLAYER_LIST_TEXT_GROUP = 292;
// Rows of player_list_rows after the profile rows: new player, delete, continue, main menu.
constexpr int32_t PLAYER_LIST_TEXT_BUTTONS = 4;

// First visible row and the selected profile (kept between openings of the window).
extern int32_t player_list_scroll;
extern int32_t player_list_selected;
// The screen the new-player entry returns to.
extern int32_t new_player_return_screen;

// "save\" + the current player's name, and "save\" + name + ".dat"; static buffers.
const char *player_save_dir_path();
const char *player_profile_path();
// A name that may name a profile and a folder: not empty, no leading or trailing blanks, and only the
// characters the new-player field takes (no '.', '\', '/', ':' or punctuation).
bool player_name_valid(const char *name);
// Characters of a saved game's name, as the save dialog's field holds it.
constexpr int32_t PLAYER_SAVED_GAME_NAME_MAX = 32;
// A file name of the player's folder listing that the save dialog could have written: a name the field
// takes (the rules of player names, at most PLAYER_SAVED_GAME_NAME_MAX characters) and ".sav".
bool player_saved_game_name_valid(const char *file_name);
// A stored path (the profile's last saved game) that names such a file right inside the current player's
// folder: "save\" + player + "\" + name + ".sav", the folder part in any letter case.
bool player_saved_game_path_valid(const char *path);
// For such a stored path, the same game in the current player's own folder, spelt as the player's name
// is ("save\nebet\g.sav" becomes "save\Nebet\g.sav" for "Nebet"): false, out empty, for any other path.
bool player_saved_game_own_path(const char *path, char *out, size_t out_size);
// A file name of the save folder that is a profile: exactly a valid player name and ".dat".
bool player_profile_file_name_valid(const char *file_name);

// The list from the pattern (replacing it): the profile file names (the others left out) without their
// ".dat", sorted without regard to case.
void player_profile_list_fill(const char *pattern);
// Empties the current name, fills the list, shows window 47 from its first row and selects the remembered
// profile; without any profile, the new-player entry (window 54) opens instead.
void player_list_open();
// A profile row (button_param1 = visible row): selects it and reads its campaign record.
void player_profile_select();
// The new-player entry's OK: creates the profile of the typed name and continues with it.
void player_profile_create();
// The delete button: asks first; the answer removes the profile, its saved games and its folder.
void player_profile_delete();
void player_profile_delete_confirmed();
// The continue button: the continue menu for the current player, a notice when none is chosen.
void player_continue();
// The new-player button: window 54 with the name field current.
void player_list_new_player();
// A scroll arrow (button_param1 = -1 up, +1 down).
void player_list_scroll_step();
// The window's picture buttons: the two arrows.
int32_t player_list_button_count();
// Window 47's background and its rows, heading, buttons and scroll bar.
void player_list_draw_background();
void player_list_rows_draw();
// While the left button is held in the scroll bar (more than 12 profiles): the first row follows it;
// nonzero when it did.
int32_t player_list_scrollbar_drag();
