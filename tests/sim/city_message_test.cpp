// The message list survives a byte round trip of its chunk; record 0 is a live entry, and a bad index
// gets a free record outside the list that does not keep what is written into it.
#include "scenario/save_chunk.h"
#include "sim/city_message.h"
#include "tests/support/byte_round_trip.h"

#include <gtest/gtest.h>

TEST(CityMessages, RoundTripAsTheirSaveChunk)
{
    const SaveChunkDescriptor &chunk = save_chunk_table[77];
    expect_byte_round_trip(city_message_array, size_t(chunk.record_size) * size_t(chunk.record_count));
}

TEST(CityMessages, GetterReachesEveryRecordFromZero)
{
    EXPECT_EQ(city_message_get(0), &city_message_array[0]);
    EXPECT_EQ(city_message_get(MAX_CITY_MESSAGES - 1), &city_message_array[MAX_CITY_MESSAGES - 1]);
}

TEST(CityMessages, BadIndexGetsAFreshFreeRecordOutsideTheList)
{
    for (int id : ids_out_of_range(MAX_CITY_MESSAGES)) {
        SCOPED_TRACE(id);
        CityMessage *message = city_message_get(id);
        EXPECT_TRUE(message < &city_message_array[0] || message >= &city_message_array[MAX_CITY_MESSAGES]);
        EXPECT_EQ(message->type, 0);
        // A caller that writes into it must not leave a live-looking record for the next bad index.
        message->type = 132;
        message->param1 = 7;
    }
    EXPECT_EQ(city_message_get(-1)->type, 0);
    EXPECT_EQ(city_message_get(-1)->param1, 0);
}
