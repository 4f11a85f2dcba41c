// Legions and warships at a distant battle of the kingdom (send away and recall are declared in
// figure/formation_update.h), and the player's ship counts.
#pragma once

#include "figure/formation_update.h"

#include <cstdint>

// The player's ships as city_count_ships last counted them: warships, those marked to answer a request for
// troops, and transports.
struct ShipCounts {
    int32_t warships = 0;
    int32_t warships_marked = 0;
    int32_t transports = 0;
};
extern ShipCounts ship_counts;

// The living transport that carries the formation, 0 when none.
int32_t formation_transport_of_legion(int32_t formation);
// A warship's fighting strength: its hull points / 10.
int32_t formation_ship_strength(int32_t ship);
// The summed strength of the legions and warships at the battle (legions: members x (100 + experience) /
// 100, heavy infantry counting 200); the two parts through the out values when given. 0 for a battle
// below 0.
int32_t formation_legions_strength(int32_t battle, int32_t *ship_strength, int32_t *legion_strength);
// The battle cost the legions and warships there percent of their strength: members die, a legion that
// loses all is dissolved (its transport sinks), warships lose hull points in id order or sink.
void formation_legions_apply_losses(int32_t percent, int32_t battle);
