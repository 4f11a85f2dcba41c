// Obelisks: a single building whose construction is a job list; each finished job raises its progress
// (33 to 100 percent) and the progress chooses its pictures. One unfinished obelisk is worked at a time.
#pragma once

#include "monument/monument_slots.h"

#include <cstdint>

// Every job of the obelisk's table unbound, its animation restarted stopped, its work left full.
void obelisk_jobs_reset(int32_t building_id);
// Jobs of the obelisk's size (10 small, 18 large) and the progress one finished job adds (7, 4).
int32_t obelisk_job_count(int32_t building_id);
int32_t obelisk_progress_per_job(int32_t building_id);
// The stage 1..jobs its progress stands at.
int32_t obelisk_stage(int32_t building_id);
// Adds one job's progress (capped at 100) and sets the pictures again; true when complete.
bool obelisk_add_job_progress(int32_t building_id);
// The archive variant (0-based) the progress shows.
int32_t obelisk_picture_variant(int32_t building_id);
// The unfinished obelisk when it has open work for the worker's type, the worker sent there; else 0.
int32_t obelisk_job_find_for_worker(int32_t worker_id);
// A worker's job tick at the obelisk; it gets `done_action` when it is finished there.
void obelisk_job_work(int32_t building_id, int32_t worker_id, int32_t done_action);
int32_t obelisk_jobs_count_busy(int32_t worker_type, int32_t building_id);
bool figure_type_heading_to_obelisk(int32_t figure_type, int32_t building_id);
bool obelisk_job_open_for_type(int32_t worker_type, int32_t building_id);
