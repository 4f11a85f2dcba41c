// Per-tile counters of walker service visits.
#pragma once

// Lowers every tile's visit counters; once a day.
void service_visits_decay();
