// Invasions from the empire and the outcome of distant battles.
#pragma once

#include <cstdint>

struct InvasionGroups {
    int32_t size[3]; // soldiers of the first, second and third soldier type
};

// n soldiers split by the second and third types' army shares (percent); the first type takes the rest.
InvasionGroups invasion_split(int32_t n, int32_t share_1, int32_t share_2);
// A group of c soldiers forms 1, 2 or 3 formations (at most 16, 32, or more per group); their sizes.
int32_t invasion_formation_sizes(int32_t c, int32_t sizes[3]);
// The land army's size at the chosen difficulty (40 % .. 120 %), at most 150.
int32_t invasion_land_army_size(int32_t size);
// Puts the army of the nation on the map at its entry point: the entry tile's grid offset, or -1 when
// that tile is blocked (nothing is created).
int32_t invasion_launch(int32_t nation, int32_t size, int32_t entry, int32_t attack, int32_t event);
// The "disembarked" alert of invasion event e at the grid offset.
void invasion_event_warn(int32_t event, int32_t location);
// The warning index 0..4 (first announcement, 24, 12, 6 and 1 months left) for the months left; -1 none.
int32_t invasion_warning_bit(int32_t months_left, bool first_announcement);
// Month end: announcements, reminders, launches and low-favour call-offs of the invasion events.
void invasion_events_month();
// The loss percent of a distant battle of this strength against the needed one; *won the outcome.
int32_t distant_battle_losses(int32_t strength, int32_t needed, bool blessed, bool *won);
// Two developer commands: the scenario's enemy nation invades with 15 soldiers over a random land point, or
// with 16 from the first sea point, as the fixed invasion record; an alert pops up when the launch returns
// anything but 0.
void debug_invasion_land();
void debug_invasion_sea();
// The one relief of a city in debt: rescue_funds at 200, 100, 100, 100 or 75 % by difficulty.
int32_t debt_relief_amount(int32_t rescue_funds, int32_t difficulty_level);
