// The city message list's array.
#include "records/city_message_record.h"

CityMessage city_message_array[MAX_CITY_MESSAGES];

namespace
{
// Handed out for an index outside the list.
CityMessage inert_message;
} // namespace

CityMessage *city_message_get(int id)
{
    if (id < 0 || id >= MAX_CITY_MESSAGES) {
        inert_message = CityMessage{};
        return &inert_message;
    }
    return &city_message_array[id];
}
