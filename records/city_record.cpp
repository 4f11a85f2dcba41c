// The two city records and the index of the current one.
#include "records/city_record.h"

CityRecord g_city_records[CITY_RECORD_COUNT];
int32_t current_city_index = CITY_PLAYER;

CityRecord &city_record_get(int32_t index)
{
    if (index < 0 || index >= CITY_RECORD_COUNT)
        return g_city_records[CITY_PLAYER];
    return g_city_records[index];
}

CityRecord &city_current()
{
    return city_record_get(current_city_index);
}
