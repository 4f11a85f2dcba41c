// Periodic updates of the formations: legions, armies and herds.
#pragma once

#include <cstdint>

// The update of all formations; ticks 5 (argument 0) and 29 (argument 1) of the day.
void formation_update_all(int32_t second_pass);
// Month end: the legions' monthly update.
void formation_update_legions_monthly();
// Enemy formations found by the last recount of the formations; policemen watch for hostile figures while
// it is above 0.
extern int32_t formation_enemy_count;
// The recruiting building sends one soldier to the legion that lacks most.
void formation_recruit_soldier(int32_t building_id);
// Keeps the fort's legion in line with the fort.
void formation_sync_with_fort(int32_t building_id);
// The legions' member lists and counts, recounted for the advisors.
void formations_recount_members();
// The player's warships and transports counted into the current city record.
void city_count_ships();
// The legions in the kingdom's service leave for the distant battle of request event i; they come back.
void formation_legions_send_away(int32_t request);
void formation_legions_recall(int32_t request);
