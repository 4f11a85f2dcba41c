// Services of the monument builders that other code calls: the carpenter's search for work on a site.
#pragma once

#include <cstdint>

// Finds monument work for a new carpenter from its tile; true when it was bound to a job.
bool carpenter_find_work(int32_t figure_id);
// A hauling laborer's job still stands: its block layer still works its part, or another one waiting on
// the same site takes its place. False when neither; with no blocks left the laborer also goes idle.
bool laborer_serve_worker(int32_t laborer_id);
