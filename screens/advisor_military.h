// The military advisor and the fleet page (advisors 2 and 3): their draw functions are declared in
// screens/advisors.h; here the requests for troops they read and the row and dispatch callbacks.
#pragma once

#include <cstdint>

// Open requests for troops by the way they go (a sea route or a land one) and by their reason: kind 5,
// kinds 6 and 7, and any.
struct TroopRequestFlags {
    bool kind5_land = false, kind5_sea = false;
    bool kind67_land = false, kind67_sea = false;
    bool any_land = false, any_sea = false;
};
TroopRequestFlags troop_request_flags();

// The open requests for troops with a valid route: how many by land and by sea and the event index of the
// first of each (-1 none).
struct TroopRequestCount {
    int32_t land = 0, sea = 0;
    int32_t first_land = -1, first_sea = -1;
};
TroopRequestCount troop_requests_count();

// Set by the page's foreground while a listed unit at home is marked: the dispatch button works only then.
extern uint8_t dispatch_enabled;

// The warship lies on the open water tile beside its home building (search_result_tile survives).
bool warship_at_home(int32_t ship);

// Row callbacks (button_param1 = the row 1..6: the n-th legion or living warship) and the dispatch button.
void legion_go_to();
void legion_return();
void legion_help_toggle();
void warship_go_to();
void warship_return();
void warship_help_toggle();
void troops_dispatch();
