// The rules derived from the scenario record: its new-map defaults, entry and exit defaults, the end
// year, the editor's cycling buttons and the repair of a record read from a file.
#pragma once

#include "records/scenario_record.h"

#include <cstdint>

// The new-map values of a size class (0..5, others taken as the nearest): size, first tile and row skip
// from map_size_classes, name and description from texts 37 and 38 of group 44, and the defaults of the
// goals, funds, years and points. Fields without a new-map value keep what the record held.
void scenario_record_new_map_defaults(int32_t size_class);

// An entry point with x or y at -1 becomes (width - 1, height / 2); an exit point with x or y at -1
// becomes the entry point. Both are written back into the record (mission start).
void scenario_entry_exit_defaults();

// Drops (to -1, -1) every invasion point that lies outside the playable map of map_view_record, whose
// bounds must be computed already (map setup and the rebuild after loading).
void scenario_invasion_points_drop_outside();

// The year in which the mission ends: the start year plus the time-limit years when that limit is on,
// else plus the survival years when that goal is on, else plus SCENARIO_NO_END_YEARS. Held in int32 range.
int32_t scenario_end_year();
// Months until the end year at year and month (0..11): (max(end - year - 1, 0) + 1) * 12 - month.
// Held in int32 range.
int32_t scenario_months_left(int32_t end_year, int32_t year, int32_t month);

// The editor's god button: gods_known of the god goes 0, 1, 2, 0; on 0 its large temple is no longer
// allowed. A god outside 0..4 is ignored.
void scenario_god_known_cycle(int32_t god);
// The editor's picture button: the next of the 19 pictures; a picture outside 0..18 starts again at 0.
void scenario_picture_cycle();

// Repairs the fields of a record read from a file that other code uses as indices, counts or strings:
// map size 1..226 with its first tile and row skip, enemy nation, climate, picture, rank, gods_known,
// and the NUL ending of name and description. One "ERR:" log line per repaired field; a valid record
// keeps every byte. Returns the number of repaired fields.
int32_t scenario_record_validate();
