// The city message array, alive for the whole process and cleared per mission.
#include "sim/city_message.h"

CityMessage city_message_array[MAX_CITY_MESSAGES];

namespace
{
CityMessage inert_message;
}

CityMessage *city_message_get(int id)
{
    if (id < 0 || id >= MAX_CITY_MESSAGES) {
        inert_message = CityMessage{};
        return &inert_message;
    }
    return &city_message_array[id];
}
