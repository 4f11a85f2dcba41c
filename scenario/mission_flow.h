// The mission flow's steps that the menus and the player screens call.
#pragma once

// The continue step after a player name was entered or chosen.
void mission_flow_continue();
// The player list screen (47), or the new-player name entry (54) when there are no profiles.
void player_list_open();
