// The phrase record that events fill and every city message carries: phrase ids and event values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

// 30 bytes, stored inside every saved city message.
struct MessagePhraseRecord {
    int16_t body_phrase;  // -1 none
    int16_t title_phrase; // -1 none
    int16_t spare_phrase; // always -1
    int16_t trade_city;   // of the event's route, 0 none
    int16_t amount;
    int16_t item;
    int16_t time; // months
    int16_t months_left;
    int16_t reason_phrase; // -1 none
    int16_t linked_trade_city;
    int16_t granted;
    int16_t answer;
    int16_t linked_amount;
    int16_t linked_item;
    uint8_t god;
    uint8_t linked_god;
};

// A city message embeds this record at its byte 16; a failing assert breaks the saved message list.
static_assert(sizeof(MessagePhraseRecord) == 30);
static_assert(std::is_trivially_copyable_v<MessagePhraseRecord>);
static_assert(std::is_standard_layout_v<MessagePhraseRecord>);
static_assert(offsetof(MessagePhraseRecord, body_phrase) == 0);
static_assert(offsetof(MessagePhraseRecord, title_phrase) == 2);
static_assert(offsetof(MessagePhraseRecord, spare_phrase) == 4);
static_assert(offsetof(MessagePhraseRecord, trade_city) == 6);
static_assert(offsetof(MessagePhraseRecord, amount) == 8);
static_assert(offsetof(MessagePhraseRecord, item) == 10);
static_assert(offsetof(MessagePhraseRecord, time) == 12);
static_assert(offsetof(MessagePhraseRecord, months_left) == 14);
static_assert(offsetof(MessagePhraseRecord, reason_phrase) == 16);
static_assert(offsetof(MessagePhraseRecord, linked_trade_city) == 18);
static_assert(offsetof(MessagePhraseRecord, granted) == 20);
static_assert(offsetof(MessagePhraseRecord, answer) == 22);
static_assert(offsetof(MessagePhraseRecord, linked_amount) == 24);
static_assert(offsetof(MessagePhraseRecord, linked_item) == 26);
static_assert(offsetof(MessagePhraseRecord, god) == 28);
static_assert(offsetof(MessagePhraseRecord, linked_god) == 29);
