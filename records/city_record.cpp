// The two city records and the index of the current one.
#include "records/city_record.h"

CityRecord g_city_records[CITY_RECORD_COUNT];
int32_t current_city_index = CITY_PLAYER;
