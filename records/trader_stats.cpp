// The trader statistics records, alive for the whole process.
#include "records/trader_stats.h"

TraderStats trader_stats[TRADER_STATS_COUNT];
int32_t trader_stats_next;
