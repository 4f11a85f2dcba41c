// Obelisks: the job list of the obelisk under construction.
#pragma once

#include <cstdint>

// The building of the first monument slot that holds an unfinished obelisk; 0 when none.
int32_t obelisk_find_unfinished();
// Every job of the obelisk's table unbound, its animation restarted stopped, its work left full.
void obelisk_jobs_reset(int32_t building_id);
