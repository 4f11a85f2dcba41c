// Building life cycle: the daily sweep of removal states and the monuments' completion messages.
#pragma once

// Tick 40: created buildings become live, removals are carried out.
void building_sweep();
// Tick 32: the completion message of the first newly completed monument.
void monument_completion_check();
