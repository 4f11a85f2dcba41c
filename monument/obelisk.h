// Obelisks: the job list of the obelisk under construction.
#pragma once

#include "monument/monument_slots.h"

#include <cstdint>

// Every job of the obelisk's table unbound, its animation restarted stopped, its work left full.
void obelisk_jobs_reset(int32_t building_id);
