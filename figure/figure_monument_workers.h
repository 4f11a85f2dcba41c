// Services of the monument builders that other code calls: the carpenter's search for work on a site.
#pragma once

#include <cstdint>

// Finds monument work for a new carpenter from its tile; true when it was bound to a job.
bool carpenter_find_work(int32_t figure_id);
