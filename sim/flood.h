// The yearly river flood: its per-tile table of flood tile records.
#pragma once

#include <cstddef>
#include <cstdint>

// Set while the flood's level rises or recedes; the monthly health update measures the houses' distances
// to water and marsh again when it finds it set, and clears it.
extern uint8_t flood_flag_rose;

// Clears the tile index and the level lists (also part of the map grid reset).
void flood_tiles_reset();
// True when the tile has a flood tile record whose on-floodplain byte is 0: a bank tile that the
// flood reaches but that is not flood plain itself.
bool flood_tile_is_bank(int32_t grid_offset);
// Recede passes done (0..5) of the level list holding the tile's flood tile record; -1 without a record.
int32_t flood_tile_recede_step(int32_t grid_offset);
// From the water pass: starts the canal fills at the current flood level and the two nearer the river.
void flood_canals_fill();
// Once per game tick outside the editor: advances the flood's phase and levels.
void flood_tick();
// The flood's message of the month (day 8 of every month): in the after-flood phase, how good it was.
void flood_month_message();
// Rebuilds the flood levels and lists over a rectangle (map coordinates), then recomputes the terrain
// pictures.
void flood_build_tile_levels(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
// After a saved game was read and its levels built: what the flood keeps between ticks and the file does
// not hold (the phase, the list in hand, each list's recede passes since the last high water and its
// cursor, the drying sweep's last step) as the clock's ticks left it. The flood plain's pictures show the
// recede passes: the caller draws the terrain again afterwards.
// The flood forgets its past within a few of its yearly cycles: the high water sets every list's recede
// passes back to 0 and a recede pass ends with the list's cursor cleared; a flood without high water (no
// duration at full quality) only adds passes up to the cap of 5. So the ticks of the last
// FLOOD_RESTORE_YEARS years and of the current one give what every tick from the mission's first gives, and
// a load late in a long game does not run the clock through all its years.
void flood_clock_restore();
// The same from the first tick of mission year first_year (0 or less: the mission's first tick) to the
// clock's.
void flood_clock_replay_since(int32_t first_year);
// The flood's phase, 1 coming, 2 rising, 3 high water, 4 receding, 5 after the flood, 6 quiet.
int32_t flood_phase();
// The month the flood starts; floodplain farms harvest then.
int32_t flood_start_month();
// The flood level 1..30 of the tile's flood tile record; 0 without a record.
int32_t flood_tile_level(int32_t grid_offset);
// This year's flood quality 0..100 with the Nile god's temple complex counted in.
int32_t flood_effective_quality();
// The flood's phase, 1 coming, 2 rising, 3 high water, 4 receding, 5 after the flood, 6 quiet.
int32_t flood_phase();
// The month the flood starts; floodplain farms harvest then.
int32_t flood_start_month();
// The flood level 1..30 of the tile's flood tile record; 0 without a record.
int32_t flood_tile_level(int32_t grid_offset);

// ---- the rest of the flood's state and services ----------------------------------------------------

// Flood levels from the river outward: 30 next to it down to 1.
constexpr int32_t FLOOD_LEVELS = 30;
// Recede passes a level list takes between two floods.
constexpr int32_t FLOOD_RECEDE_PASSES = 5;
// Whole years before the current one that a load's restore of the flood clock replays.
constexpr int32_t FLOOD_RESTORE_YEARS = 10;

// What the flood keeps between ticks that no file holds: each level list's recede passes and cursor, the
// drying sweep's last step, the phase, the list in hand and the start month.
struct FloodClockState {
    int32_t recede_passes[FLOOD_LEVELS];
    int32_t cursors[FLOOD_LEVELS];
    int32_t last_sweep_step;
    int32_t phase;
    int32_t current_level_index;
    int32_t start_month;
    bool operator==(const FloodClockState &) const = default;
};
FloodClockState flood_clock_state();

enum FloodPhase : int32_t {
    FLOOD_PHASE_COMING = 1,
    FLOOD_PHASE_RISING = 2,
    FLOOD_PHASE_HIGH_WATER = 3,
    FLOOD_PHASE_RECEDING = 4,
    FLOOD_PHASE_AFTER = 5,
    FLOOD_PHASE_QUIET = 6,
};

// The block that holds the flood tile records and their level order comes from here (the C library's
// malloc; tests put in one that fails). A null block refuses the set-up with a log line: the map then
// has no flood plain as far as the flood is concerned.
extern void *(*flood_records_allocate)(size_t bytes);

// The list being flooded or dried, 0..29; 30 when none.
int32_t flood_current_level_index();
// Consecutive non-empty levels from level 30 downwards: the depth of the flood plain in levels.
int32_t flood_level_count();
// Some tile has a flood tile record.
bool flood_has_floodplain();
// Tile records in level list index (0..29, level index + 1); 0 for another index.
int32_t flood_level_list_size(int32_t index);
// Whether the record of the tile lies on the flood plain itself (false for a bank tile or no record).
bool flood_tile_on_floodplain(int32_t grid_offset);

// quality_target + n, held to 0..100 (the gods).
void flood_quality_target_adjust(int32_t n);
// The scenario's flood events: the target falls or rises by 30 + 10 r, r from the C library's rand mod 8.
void flood_quality_target_fall();
void flood_quality_target_rise();
// Turns the flood's forecast into this year's settings and fixes the quality it reaches; then the yearly
// random walk of the quality target.
void flood_state_prepare();
// One draw of the game generator moves quality_target by a weighted step from -100 to +100.
void flood_quality_random_walk();
// One unit after the flood: the forecast's start and duration again, boats off land.
void flood_end();
// Boats on tiles that are no longer navigable move to the nearest free boat tile.
void flood_relocate_boats();
// The same for one figure; nothing when it is no boat or its tile is still navigable.
void flood_relocate_boat(int32_t id);
// A recede pass over level list index (0..29): while it has taken fewer than 5 since the last high water,
// one more, drying every record from the list's cursor.
void flood_level_list_recede_pass(int32_t index);
// Files one tile record more at the level (1..30), as the level build files a tile; a tile that has one
// keeps it. For hand-made maps of the tests; false when the level is out of range or the block could not
// grow.
bool flood_tile_record_file(int32_t grid_offset, int32_t level, bool on_floodplain);
// Floods (true) or dries (false) the tile of a flood tile record: terrain, soil, routing, pictures, the
// building and figures on it.
void flood_tile_apply(int32_t grid_offset, bool flood);
