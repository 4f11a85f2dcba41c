// Demo data of the scenario events: the event phrase file "EVENTMSG.TXT", the reason table "auto reason
// phrases.txt", the message templates and texts of the event messages and the kingdom advisor, and the
// scripted event list of the demo mission that carries one.
#pragma once

#include "tools/demo_text_files.h"

#include <string>
#include <vector>

// The demo map that carries the scripted event list.
constexpr const char *DEMO_EVENT_MAP_NAME = "Tribute of the Delta";
// Event indices of its list.
enum DemoMissionEvent : int {
    DEMO_EVENT_MONEY_REQUEST = 0, // met by the player: its comply link leads to a kingdom rise
    DEMO_EVENT_GOODS_REQUEST = 1, // refused (ignored): its refuse link leads to a kingdom fall
    DEMO_EVENT_GIFT = 2,          // accepted: its comply link leads to an acknowledgement
    DEMO_EVENT_EARTHQUAKE = 3,
    DEMO_EVENT_KINGDOM_UP = 4,   // linked only, at once
    DEMO_EVENT_KINGDOM_DOWN = 5, // linked only, a month later
    DEMO_EVENT_ACKNOWLEDGE = 6,  // linked only, two months later
    DEMO_EVENT_COUNT = 7,
};

// The phrase file: one quoted text per phrase key, every key of the store.
std::string demo_event_phrase_file();
// The reason table file: 54 rows of 36 numbers.
std::string demo_reason_table_file();
// Texts of the event messages, the kingdom advisor and its dialogs.
void demo_texts_events(std::vector<std::vector<std::string>> &groups);
// The templates of the event messages and the message dialog's help.
void demo_messages_events(std::vector<DemoMessage> &messages);
// The scripted event list of the demo mission, in the live list.
void demo_events_build();
// A border raid of the map's enemy nation in March of the mission's third year, when a town learning the
// game has had two years to fill its first houses: a handful of soldiers over the middle land invasion
// point, added to the live list.
void demo_events_add_border_raid();
