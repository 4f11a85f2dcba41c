// Periodic updates of the formations: legions, armies and herds.
#pragma once

#include <cstdint>

// The update of all formations; ticks 5 (argument 0) and 29 (argument 1) of the day.
void formation_update_all(int32_t second_pass);
// Month end: the legions' monthly update.
void formation_update_legions_monthly();
// The legions' member lists and counts, recounted for the advisors.
void formations_recount_members();
// The player's warships and transports counted into the current city record.
void city_count_ships();
