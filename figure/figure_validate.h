// The check of the figure array after it was read from a saved game: every stored index is tested against
// its table before anything uses it.
#pragma once

#include <cstdint>

// Frees records whose state, type or position cannot be right; clears each bad index (home and
// destination building, route slot with its step counters, formation, leader, targets and opponents,
// registered house, ferry record, next figure on the tile) with one log line per record touched; repairs
// the tile lists that a bad link, a free figure, a figure of another tile or a missing figure spoils; then
// sets highest_figure_id (which no file holds) to the highest record in use and clears the route pool's
// stale owners. Returns the records touched.
int32_t figure_array_validate();
