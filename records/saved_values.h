// Values saved with the game that no subsystem keeps yet, or that the file keeps for its layout's sake
// though nothing reads them. They live here so that every chunk of a saved game reads back byte for
// byte; the subsystem that comes to own one takes it over from here.
#pragma once

#include "records/map_grid.h"

#include <cstdint>
#include <type_traits>

struct SavedValues {
    int32_t formation_counters[2];   // the formations' two running counters
    int16_t city_pair_flags[2];      // one per city record
    int32_t developer_overlay_value; // the city view's inspection overlay
    int32_t interface_mode_value;    // the game screens' interface mode
    int32_t advisor_page_value;      // the advisor screens' page
    uint8_t warning_states[10];      // the on-screen warnings
    uint8_t unused_warning_states[2];
    int32_t fire_counter;              // the fire code's running counter
    int32_t invasion_army_counters[5]; // the invading armies' counters
    int32_t route_search_values[3];    // the route search's running values
    int32_t edge_marker_values[6];     // the map edge markers
    int16_t invasion_key;              // 1..32000, raised for every army launched
    int16_t unused_invasion_key;
    int32_t clock_counters[2]; // two counters of the day clock
    uint8_t vegetation_growth_state[20];
    // Kept by the file layout; nothing reads them.
    int32_t kept_46;
    int32_t kept_107;
    int32_t kept_121;
    uint8_t kept_records_90[101][32];
    int32_t kept_139[4];
};

// Every byte belongs to a value: the record compares and copies whole.
static_assert(std::has_unique_object_representations_v<SavedValues>);

extern SavedValues saved_values;
