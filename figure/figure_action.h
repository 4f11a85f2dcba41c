// The per-tick run of every figure through its type's handler, the speech phrase groups of new figures, the
// handlers' timing records, and the figure queries of the order cursors.
#pragma once

#include "records/figure_types.h"

#include <cstdint>

// Action states that every handler shares; every other value is the handler's own.
constexpr uint8_t FIGURE_ACTION_DYING = 4; // 128 ticks of corpse, then marked dead
constexpr uint8_t FIGURE_ACTION_FIGHTING = 5;
constexpr uint8_t FIGURE_ACTION_ON_FERRY = 6;
constexpr uint8_t FIGURE_ACTION_FERRY_QUEUE = 7;

// A handler works on current_figure_id and takes no argument; a null row never acts.
using FigureHandler = void (*)();
extern const FigureHandler figure_type_handlers[FIG_TYPE_COUNT];

// The id whose handler runs. It is the loop's counter, so outside the loop it is MAX_FIGURES (2000) and
// code outside a handler passes figure ids explicitly.
extern int32_t current_figure_id;
// Test seam: told the type of each figure just before its handler runs; null outside tests.
extern void (*figure_handler_observer)(int32_t type);
// Figures whose handler ran in the last tick (a developer overlay shows it).
extern int32_t figures_processed_this_tick;

// Runs every figure in use (ids 1..1999) through its type's handler, in id order, and deletes each that
// ended in state 2 right after its handler. A figure created during the loop above the running id acts in
// the same tick.
void figure_action_all();

// Diagnostics only: per figure type, the handler calls and their cost. Nothing in the game reads them.
struct FigureTypeTiming {
    int32_t calls;
    int32_t total_ms;
    int32_t longest_ms;
    double total_seconds; // high-resolution counter
    double longest_seconds;
};
extern FigureTypeTiming figure_type_timings[FIG_TYPE_COUNT];
extern bool figure_timing_high_resolution;
// Mission start: clears the timing records.
void figure_action_init_timers();

// Phrase groups 254..290, one counter each giving the group's next phrase_sequence.
constexpr int32_t FIGURE_PHRASE_FIRST_GROUP = 254;
constexpr int32_t FIGURE_PHRASE_GROUP_COUNT = 37;
constexpr int32_t FIGURE_PHRASE_NONE = -2; // the type has no speech
extern int32_t figure_phrase_counters[FIGURE_PHRASE_GROUP_COUNT];
// Gives a new figure its phrase group and the next number of that group; called by figure_create.
void figure_assign_phrase(int32_t id);
// New game: every counter 0..15 from the C-library stand-in.
void figure_phrase_counters_randomize();
// After a saved game was read: every figure in use takes its phrase group again from its type as its
// creation gave it (priests from their temple's god, festival walkers from their building), keeping its
// sequence number. A group counter at or beyond its wrap starts again at 0.
void figure_phrase_groups_after_load();

// The first enemy figure on the tile that is not dying; 0 when none.
int32_t figure_find_enemy_on_tile(int32_t grid_offset);
// The formation of the first legion soldier or standard on the tile; 0 when none.
int32_t figure_tile_find_legion(int32_t grid_offset);
// Whether animals of the herd kind (0 predators, 1 prey) may stand on a tile with the terrain word in the
// scenario's climate; the map editor's herd points test their tile with it.
bool terrain_passable_for_climate(uint32_t terrain, int32_t prey);
// The seagulls at the scenario's points; with flotsam, the flotsam figures again at (x, y).
void figures_spawn_seagulls_flotsam(int32_t x, int32_t y, int32_t flotsam);
