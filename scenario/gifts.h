// Gifts: goods or money offered by the ruler or a city; announced with the room the city has, answered
// from the message dialog (accept, refuse, postpone), re-offered twice when there is too little room.
#pragma once

#include "records/city_message_record.h"
#include "records/scenario_event.h"

#include <cstdint>

enum GiftState : int16_t {
    GIFT_WAITING = 0,
    GIFT_FIRST_OFFER = 1,
    GIFT_RECHECK = 2, // postponed or too little room: checked again next month
    GIFT_SECOND_OFFER = 3,
    GIFT_LAST_RECHECK = 4, // checked again next month for the last time
    GIFT_LAST_OFFER = 5,
    GIFT_ACCEPTED = 6,
    GIFT_REFUSED = 7,
    GIFT_FORFEITED = 8,
    GIFT_FINISHED = 9,
};

// The answer codes a gift message carries: which answer buttons the message dialog offers.
enum GiftAnswerCode : int16_t {
    GIFT_ANSWER_NONE = 0,    // it does not fit: no answer
    GIFT_ANSWER_FITS = 5,    // refuse or accept
    GIFT_ANSWER_PARTIAL = 7, // refuse, postpone or accept
};
// The answer buttons' bits in a message's answer code.
constexpr int16_t GIFT_ANSWER_REFUSE_BIT = 1;
constexpr int16_t GIFT_ANSWER_POSTPONE_BIT = 2;
constexpr int16_t GIFT_ANSWER_ACCEPT_BIT = 4;
constexpr int32_t MESSAGE_GIFT = 132;

// The gift's monthly update (the type's trigger), also run at once by the answers.
void scenario_gift_update(ScenarioEvent &e);
// The gift a message speaks of: the active gift event named by the message's event id; null when none.
ScenarioEvent *scenario_gift_find_for_message(const CityMessage &m);
// The loads (money: the amount) the city has room for.
int32_t scenario_gift_room(const ScenarioEvent &e);
// The message dialog's answer buttons on the shown city message; each acts only when its bit is set.
void gift_message_accept();
void gift_message_refuse();
void gift_message_postpone();
