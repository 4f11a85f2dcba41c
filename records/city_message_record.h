// The city message record, one dated entry of the city's message list, and the list's array.
#pragma once

#include "records/message_phrase_record.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr int MAX_CITY_MESSAGES = 1000;

// 48 bytes, the array saved whole with the game (older saves hold 44-byte records, converted on load).
struct CityMessage {
    int32_t param1;              // a number for the template; for located army messages the army key
    int32_t param2;              // for located messages the grid offset of the place
    int16_t year;                // game year of posting
    int16_t type;                // message template id; 0 marks a free record
    int16_t sequence;            // low 16 bits of the list's sequence counter at posting, compared signed
    uint8_t read;                // 0 when posted, 1 once shown
    uint8_t month;               // 0..11
    MessagePhraseRecord phrases; // without a phrase record its first three phrase ids are -1
    uint8_t reserved_46[2];      // never written
};

// Save chunk 77 holds city_message_array byte for byte; a failing assert means old files no longer load.
static_assert(sizeof(CityMessage) == 48);
static_assert(std::is_trivially_copyable_v<CityMessage>);
static_assert(std::is_standard_layout_v<CityMessage>);
static_assert(offsetof(CityMessage, param1) == 0);
static_assert(offsetof(CityMessage, param2) == 4);
static_assert(offsetof(CityMessage, year) == 8);
static_assert(offsetof(CityMessage, type) == 10);
static_assert(offsetof(CityMessage, sequence) == 12);
static_assert(offsetof(CityMessage, read) == 14);
static_assert(offsetof(CityMessage, month) == 15);
static_assert(offsetof(CityMessage, phrases) == 16);
static_assert(offsetof(CityMessage, reserved_46) == 46);

// Records 0..999. Unlike the other arrays, record 0 is a live entry: posting takes the first free record
// from 0 and the sort keeps the list newest first from record 0, free records at the end.
extern CityMessage city_message_array[MAX_CITY_MESSAGES];

// The record with this index. An index outside 0..MAX_CITY_MESSAGES - 1 gets a free (type 0) record that
// lies outside the list and is cleared again on every such call, so writes through it are lost.
CityMessage *city_message_get(int id);
