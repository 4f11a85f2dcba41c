// The life of a building record: creation with its per-type set-up, the removal states carried out by
// the daily sweep, detaching from companion records, burning to ruins and destruction by type.
#pragma once

#include <cstdint>

// On-screen warning shown when no free id (or run of ids) is left.
constexpr int32_t WARNING_NO_FREE_BUILDING_ID = 65;
// Fire kind of a ruin left by collapse or an event rather than by fire.
constexpr int32_t RUIN_FIRE_KIND_NONE = 0;

// New game: zeroes the array, the highest ids and the creation counter.
void building_clear_all();

// A new record in state 3 (live from the next sweep) for a building of the type at tile (x, y) of city.
// run_length > 1 asks for that many consecutive free ids (multi-part buildings); wanted_id != 0 asks
// for that id. Ids the construction undo still holds are never handed out. Returns the id, or 0 after
// warning 65 when there is none.
int32_t building_create(int32_t city, int32_t type, int32_t x, int32_t y, int32_t run_length,
                        int32_t wanted_id);

// Detaches the building from its companion records, zeroes it and clears the part links that name it.
void building_delete(int32_t id);
// Releases what the building holds in other records: storage record, ferry and repair queues, then
// the per-type city slots, formation, monument and ferry partner.
void building_detach_links(int32_t id);

// Tick 40: state 3 becomes 1, the removal states 2, 4, 5 and 6 are carried out and freed, then the
// water distances, wall pictures and routing grids that changed are brought up to date.
void building_sweep();

// Fire, collapse, flood and gods: the building becomes 1x1 ruins of type 99 on every dry tile of its old
// footprint, or is freed when its origin tile is water.
void building_burn_to_ruins(int32_t id, int32_t fire_kind);
// The first building in use of the type goes to rubble; its grid offset, or 0 when there is none.
int32_t building_destroy_first_of_type(int32_t type);

// Buildings of type 182 (warship wharves) in use.
int32_t city_count_type_182();
// A house's taxes this year in whole money, rounded; 0 for a record that is not a house.
int32_t house_taxes_paid(int32_t id);
// Tick 32: the completion message of the first newly completed monument.
void monument_completion_check();
