// The ambient channel records, alive for the whole process.
#include "records/ambient_channel.h"

AmbientChannel ambient_channel_records[AMBIENT_CHANNEL_COUNT];
