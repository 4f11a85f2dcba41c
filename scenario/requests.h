// Requests: goods, money or troops asked of the city by the ruler or another city; announced on their
// date, reminded, overdue, sent or forfeited, each outcome able to lead to a follow-up event.
#pragma once

#include "records/scenario_event.h"

#include <cstdint>

enum RequestState : int16_t {
    REQUEST_WAITING = 0,     // waiting for its date, then announced and waiting for the player
    REQUEST_OVERDUE = 1,     // goods and money: 24 further months
    REQUEST_SENT = 2,        // in time; countdown months until acknowledged
    REQUEST_SENT_LATE = 3,   // while overdue
    REQUEST_FORFEITED = 4,   //
    REQUEST_TROOPS_AWAY = 5, // troops on their way; countdown months of the journey left
    REQUEST_TROOPS_WON = 6,  // battle won, troops returning
    REQUEST_TROOPS_LATE = 7, // arrived too late, troops returning
    REQUEST_FINISHED = 8,
};

// City message types of requests.
constexpr int32_t MESSAGE_REQUEST = 130;
constexpr int32_t MESSAGE_REQUEST_MONEY_READY = 309;
constexpr int32_t MESSAGE_REQUEST_GOODS_READY = 314;
constexpr int32_t MESSAGE_TROOPS_HOME_WON = 288;
constexpr int32_t MESSAGE_TROOPS_HOME_LATE = 287;
// The months an overdue request still waits; the favour an overdue request costs.
constexpr int32_t REQUEST_OVERDUE_MONTHS = 24;
constexpr int32_t REQUEST_OVERDUE_KINGDOM = 3;
constexpr int32_t REQUEST_REMINDER_MONTHS = 6;
// A troops request whose route has no travel time: months of the journey.
constexpr int32_t REQUEST_TROOPS_DEFAULT_MONTHS = 12;

// Answer codes of scenario_requests_nth_open besides id + 1.
enum RequestAnswer : int32_t {
    REQUEST_ANSWER_NONE = 0,
    REQUEST_ANSWER_SHORT = -1,          // money or goods not there
    REQUEST_ANSWER_TROOPS_READY = -2,   //
    REQUEST_ANSWER_NO_MARKED_LAND = -3, // land: no legion on land is marked to help
    REQUEST_ANSWER_NO_LEGION_LAND = -4, // land: no legion on land
    REQUEST_ANSWER_NO_MARKED_SEA = -5,  // sea: none marked
    REQUEST_ANSWER_NO_SHIPS = -6,       // sea: neither warships nor legions aboard
};

// The monthly update of a request (the type's trigger); troops requests go their own way.
void scenario_request_update(ScenarioEvent &e);
void scenario_request_troops_update(ScenarioEvent &e);
// The player sends request i (the kingdom advisor); nothing for an index outside the list.
void scenario_request_fulfil(int32_t i);
bool scenario_request_is_open(const ScenarioEvent &e);
// The n-th open request (0-based, in list order): 0 when there are fewer; else its id in *out_id and id + 1
// when it can be sent now, or a RequestAnswer.
int32_t scenario_requests_nth_open(int32_t n, int32_t *out_id);
int32_t scenario_requests_nth_open_status(int32_t n);
// Months until the troops are due: months left + 6 - first reminder - travel months, at least 1.
int32_t scenario_request_due_months(const ScenarioEvent &e);
// Progress of troops on their way or coming home; false unless e is an active troops request.
bool scenario_request_transit_percent(const ScenarioEvent &e, int32_t *route, int32_t *percent,
                                      int32_t *over_land, int32_t *zero);
// The city holds the money (treasury at least the amount) or the goods (stock at least 100 x amount).
bool scenario_request_city_has(const ScenarioEvent &e);

// Fights the distant battle of a troops request that arrived: true when the legions sent won.
bool distant_battle_resolve(ScenarioEvent &e);
