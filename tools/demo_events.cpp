// Demo data of the scenario events: the phrase file, the reason table, the event message templates and
// texts, and the scripted event list of the demo mission "Tribute of the Delta".
#include "tools/demo_events.h"

#include "records/resource_types.h"
#include "records/scenario_event.h"
#include "scenario/message_phrases.h"
#include "scenario/reason_phrases.h"
#include "scenario/scenario_events.h"
#include "tools/demo_writer.h"

#include <cctype>
#include <cstdio>
#include <map>

namespace
{

// ---- the phrase file ----------------------------------------------------------------------------

struct PhraseText {
    const char *key; // without "PHRASE_"
    const char *text;
};
// clang-format off
const PhraseText phrase_texts[] = {
    {"general_request_title_P", "A request from [mervask_name]"},
    {"general_request_title_C", "A request from [city_name]"},
    {"general_request_initial_announcement_P", "[greeting] [player_name]. @P[mervask_name] asks the city for [amount] [item]. You have [time_allotted] months to send them; the kingdom will remember your answer."},
    {"general_request_initial_announcement_C", "[greeting] [player_name]. @P[city_name] is short of [item] and asks you for [amount] of them within [time_allotted] months."},
    {"general_request_reminder_P", "[mervask_name] still waits for [amount] [item]. Only [time_allotted] months remain."},
    {"general_request_reminder_C", "[city_name] still waits for [amount] [item]. Only [time_allotted] months remain."},
    {"general_request_overdue_P", "The [amount] [item] did not reach [mervask_name] in time, and the kingdom is displeased. Send them within [time_allotted] more months or lose the king's trust."},
    {"general_request_overdue_C", "The [amount] [item] did not reach [city_name] in time. Send them within [time_allotted] more months."},
    {"general_request_comply_reason_P_A", "You sent [amount] [item] to [mervask_name] in good time."},
    {"general_request_comply_reason_P_B", "The [item] you sent arrived when they were most needed."},
    {"general_request_comply_reason_P_C", "[mervask_name] has counted the [amount] [item] you sent."},
    {"general_request_comply_reason_C_A", "You sent [amount] [item] to [city_name] in good time."},
    {"general_request_refuse_reason_C_A", "You never sent the [item] [city_name] asked for."},
    {"general_request_refuse_reason_C_B", "[city_name] waited two years for [amount] [item] that never came."},
    {"general_request_refuse_reason_C_C", "The [item] [city_name] needed stayed in your storage yards."},
    {"general_request_refuse_reason_P_A", "You never sent the [item] [mervask_name] asked for."},
    {"general_request_too_late_reason_P_A", "Your [item] reached [mervask_name] long after they were needed."},
    {"general_request_no_reason_P_A", "[mervask_name] has noticed your city."},
    {"general_request_no_reason_C_A", "[city_name] has noticed your city."},
    {"gift_title_P", "A gift from [mervask_name]"},
    {"gift_title_C", "A gift from [city_name]"},
    {"gift_granted_P", "[mervask_name] sends the city [amount] [item]. Will you take them into your storage yards?"},
    {"gift_granted_C", "[city_name] sends the city [amount] [item] in friendship. Will you take them into your storage yards?"},
    {"gift_cash_granted_P", "[mervask_name] offers the city [amount] deben. Will you accept them?"},
    {"gift_cash_granted_C", "[city_name] offers the city [amount] deben in friendship. Will you accept them?"},
    {"gift_partial_space_P", "[mervask_name] sends [amount] [item], but your storage yards have room for only part of them."},
    {"gift_partial_space_C", "[city_name] sends [amount] [item], but your storage yards have room for only part of them."},
    {"gift_insufficient_space_P", "[mervask_name] wishes to send [amount] [item], but your city has no room for them. The offer stands for another month."},
    {"gift_insufficient_space_C", "[city_name] wishes to send [amount] [item], but your city has no room for them. The offer stands for another month."},
    {"gift_last_chance_P", "This is the last time [mervask_name] offers the [amount] [item]."},
    {"gift_last_chance_C", "This is the last time [city_name] offers the [amount] [item]."},
    {"gift_forfeited_P", "The gift of [mervask_name] has gone elsewhere."},
    {"gift_forfeited_C", "The gift of [city_name] has gone elsewhere."},
    {"gift_accepted_P", "[amount_granted] [item] of the gift are in your storage yards now."},
    {"gift_accepted_C", "[amount_granted] [item] from [city_name] are in your storage yards now."},
    {"gift_cash_accepted_P", "[amount_granted] deben from [mervask_name] were added to the treasury."},
    {"gift_cash_accepted_C", "[amount_granted] deben from [city_name] were added to the treasury."},
    {"gift_postponed_P", "You asked [mervask_name] to wait."},
    {"gift_postponed_C", "You asked [city_name] to wait."},
    {"gift_refused_P", "You turned down the gift of [mervask_name]."},
    {"gift_refused_C", "You turned down the gift of [city_name]."},
    {"gift_accepted_reason_C_A", "You gladly took the [amount] [item] [city_name] sent you."},
    {"gift_accepted_reason_P_A", "You gladly took the [amount] [item] [mervask_name] sent you."},
    {"gift_refused_reason_C_A", "You turned down the gift of [city_name]."},
    {"gift_no_reason_C_A", "[city_name] thinks well of you."},
    {"earthquake_title", "Earthquake"},
    {"earthquake_initial_announcement", "The ground shakes! Cracks open across the land, and whatever stands on them falls. @P[reason_phrase]"},
    {"earthquake_reason_A", "The earth moves as it did in the days of your fathers."},
    {"earthquake_no_reason_A", "No priest foresaw it."},
    {"rating_change_title_I", "The kingdom is pleased"},
    {"rating_change_initial_announcement_I", "[reason_phrase] @PThe kingdom thinks better of your city."},
    {"rating_change_reason_I_A", "The kingdom thought well of your city."},
    {"rating_change_no_reason_I_A", "The court speaks well of you."},
    {"rating_change_title_D", "The kingdom is displeased"},
    {"rating_change_initial_announcement_D", "[reason_phrase] @PThe kingdom thinks less of your city."},
    {"rating_change_reason_D_A", "The kingdom has lost patience with your city."},
    {"rating_change_no_reason_D_A", "The court speaks ill of you."},
    {"acknowledgement_title", "A word of thanks"},
    {"acknowledgement_initial_announcement", "[reason_phrase] @P[city_name] sends its thanks and will remember your city."},
    {"acknowledgement_reason_A", "Your good deeds are known."},
    {"acknowledgement_no_reason_A", "Word of your city travels."},
    {"stormy_seas_title", "Stormy seas"},
    {"stormy_seas_initial_announcement", "Storms close the river to the ships of the traders for some weeks. [reason_phrase]"},
    {"sandstorm_title", "Sandstorm"},
    {"sandstorm_initial_announcement", "A sandstorm closes the roads to the caravans for some weeks. [reason_phrase]"},
    {"bad_water_title", "Bad water"},
    {"bad_water_initial_announcement", "The water has turned foul, and the people fall ill. [reason_phrase]"},
};
// clang-format on

// A text for a key without wording of its own: the key's words, so that every phrase reads as something.
std::string fallback_text(const std::string &key)
{
    std::string words = key.substr(7); // after "PHRASE_"
    for (char &c : words)
        if (c == '_')
            c = ' ';
    if (!words.empty())
        words[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(words[0])));
    return words + ".";
}

// ---- the reason table ---------------------------------------------------------------------------

// The mode of a row: complied and plain rows name variant A of the outcome, refused rows variant B, too
// late rows variant C; a gift that follows speaks with its own no-reason phrase.
int reason_mode(int row, int column)
{
    if (column == 35)
        return 3;
    switch (row) {
    case 3:
    case 7:
    case 10:
    case 13:
    case 16:
    case 19:
    case 22:
    case 51:
        return 1;
    case 2:
    case 6:
    case 9:
    case 12:
    case 15:
    case 18:
    case 21:
    case 52:
        return 2;
    default:
        return 0;
    }
}

// ---- texts --------------------------------------------------------------------------------------

struct NumberedText {
    int group;
    int n;
    const char *text;
};
// clang-format off
const NumberedText event_texts[] = {
    // The kingdom advisor and its dialogs.
    {52, 1, "Personal savings:"}, {52, 2, "Send a gift to the king"}, {52, 3, "Db a month"},
    {52, 4, "No salary"}, {52, 5, "Scribe"}, {52, 6, "Overseer"}, {52, 7, "Steward"}, {52, 8, "Magistrate"},
    {52, 9, "Nomarch"}, {52, 10, "Vizier's aide"}, {52, 11, "Vizier"}, {52, 12, "Prince"}, {52, 13, "High priest"},
    {52, 14, "Governor of the Two Lands"},
    {52, 15, "The governor's salary"}, {52, 16, "Donate to the city"}, {52, 17, "Amount to give:"},
    {52, 18, "Give it"}, {52, 19, "All"},
    {52, 21, "The kingdom asks nothing of your city at present."},
    {52, 22, "The king has all but forgotten your city."}, {52, 23, "The king thinks your city a disgrace."},
    {52, 24, "The king is furious with your city."}, {52, 25, "The king is angry with your city."},
    {52, 26, "The king is very displeased with your city."}, {52, 27, "The king is displeased with your city."},
    {52, 28, "The king has doubts about your city."}, {52, 29, "The king is uneasy about your city."},
    {52, 30, "The king watches your city closely."}, {52, 31, "The king is not sure of your city."},
    {52, 32, "The king thinks your city ordinary."}, {52, 33, "The king thinks your city adequate."},
    {52, 34, "The king thinks well of your city."}, {52, 35, "The king is satisfied with your city."},
    {52, 36, "The king is pleased with your city."}, {52, 37, "The king is very pleased with your city."},
    {52, 38, "The king speaks highly of your city."}, {52, 39, "The king praises your city."},
    {52, 40, "The king is delighted with your city."}, {52, 41, "The king thinks your city the jewel of the land."},
    {52, 42, "The king holds your city above all others."},
    {52, 43, "in storage"}, {52, 44, "in treasury"}, {52, 47, "Click to send them"},
    // The word before the player's name on a message's date line.
    {63, 5, "To"},
    {52, 48, "Not enough yet"}, {52, 49, "Donate to the city"}, {52, 50, "Months since your last gift:"},
    {52, 51, "A basket of dates"}, {52, 52, "A jar of honey"}, {52, 53, "A linen robe"}, {52, 54, "A scarab charm"},
    {52, 55, "A gilded chest"}, {52, 56, "A pair of hunting dogs"}, {52, 57, "A cedar chariot"},
    {52, 58, "A silver mirror"}, {52, 59, "A golden collar"}, {52, 60, "A herd of fine horses"},
    {52, 61, "A statue of the king"}, {52, 62, "A royal barge"},
    {52, 63, "Modest"}, {52, 64, "Generous"}, {52, 65, "Lavish"},
    {52, 66, "Send the modest gift"}, {52, 67, "Send the generous gift"}, {52, 68, "Send the lavish gift"},
    {52, 69, "A gift for the king"}, {52, 70, "Your savings cannot pay for any gift to the king."},
    {52, 71, "Your salary is above what your rank allows. The king notices such things."},
    {52, 72, "Troops asked for by land:"}, {52, 73, "A small force is needed"}, {52, 74, "A strong force is needed"},
    {52, 75, "A great army is needed"},
    {52, 76, "Choose a salary. A salary at your rank or below keeps the king content."},
    {52, 77, "The mission is won: no salary is paid while you govern on."},
    {52, 78, "Without a residence you draw no salary."}, {52, 79, "lost this year"},
    {52, 80, "Troops asked for by sea:"}, {52, 81, "Kingdom of"},
    {8, 4, "month"}, {8, 5, "months"}, {8, 54, "load"}, {8, 55, "loads"},
    {12, 0, "Back"}, {12, 1, "Go to the place"}, {12, 2, "left to send"},
    {12, 3, "The people are angry"}, {12, 4, "The people are unhappy"}, {12, 5, "The people are content"},
    {12, 6, "The people are happy"}, {12, 7, "The people are delighted"},
    {13, 1, "Right click to go back."}, {13, 4, "Back"},
    {44, 207, "Accept"}, {44, 208, "Refuse"}, {44, 209, "Postpone"},
    // Confirmations of the requests (title, then text).
    {5, 6, "Send the goods?"}, {5, 7, "Do you want to send what was asked for?"},
    {5, 8, "Not enough"}, {5, 9, "The city does not have what was asked for."},
    {5, 10, "No legion"}, {5, 11, "No legion stands ready on land."},
    {5, 12, "No legion marked"}, {5, 13, "No legion on land is marked to help the kingdom."},
    {5, 14, "Send the troops?"}, {5, 15, "Do you want to send your legions to the battle?"},
    {5, 90, "Delete player"}, {5, 91, "Do you really want to delete this player and the player's progress?"},
    {5, 92, "Name taken"}, {5, 93, "A player of that name exists already. Choose another name."},
    {5, 94, "No player"}, {5, 95, "Choose a player or type a new name first."},
    {5, 98, "No ships"}, {5, 99, "The city has neither warships nor legions aboard transports."},
    {5, 100, "No ships marked"}, {5, 101, "No warship or legion aboard is marked to help."},
    // Ranks, greetings, rulers, titles, gods, enemies.
    {32, 0, "Citizen"}, {32, 1, "Clerk"}, {32, 2, "Engineer"}, {32, 3, "Architect"}, {32, 4, "Treasurer"},
    {32, 5, "Judge"}, {32, 6, "Nomarch"}, {32, 7, "Vizier"}, {32, 8, "Governor"}, {32, 9, "Prince"},
    {32, 10, "Pharaoh's heir"},
    {32, 11, "Greetings,"}, {32, 12, "Greetings, clerk"}, {32, 13, "Greetings, engineer"},
    {32, 14, "Honoured architect"}, {32, 15, "Honoured treasurer"}, {32, 16, "Worthy judge"},
    {32, 17, "Noble nomarch"}, {32, 18, "Noble vizier"}, {32, 19, "Great governor"}, {32, 20, "Great prince"},
    {32, 21, "Mighty heir"},
    {151, 0, "the king"}, {151, 1, "King Khasekhem"}, {151, 2, "King Netjerkhet"}, {151, 3, "King Sneferu"},
    {151, 4, "King Khufu"}, {151, 5, "King Khafre"}, {151, 6, "King Menkaure"},
    {152, 0, ""}, {152, 1, "the Scribe"}, {152, 2, "the Wise"},
    {157, 0, "Osiris"}, {157, 1, "Ra"}, {157, 2, "Ptah"}, {157, 3, "Seth"}, {157, 4, "Bast"},
    {149, 0, "General request"}, {149, 1, "City attacked"}, {149, 2, "Distant battle"}, {149, 3, "Festival"},
    {149, 4, "Project"}, {149, 5, "Famine"}, {149, 6, "Threat"},
    {150, 0, "City saved"}, {150, 1, "Battle won"}, {150, 2, "Battle lost"}, {150, 3, "Thanks"},
    // Names of the trade cities by their picture kind.
    {195, 0, "Memphis"}, {195, 2, "Buto"}, {195, 3, "Sais"}, {195, 7, "Byblos"}, {195, 12, "Abydos"},
    {195, 26, "Punt"},
    {21, 0, "Men-nefer"}, {21, 2, "Per-Wadjet"}, {21, 3, "Zau"}, {21, 7, "Kebny"}, {21, 12, "Abdju"},
    {21, 26, "Pwenet"},
};
// clang-format on

const char *const resource_names[32] = {
    "",        "wheat",  "meat",      "lettuce", "chickpeas", "pomegranates", "figs",
    "fish",    "game",   "straw",     "weapon",  "clay",      "bricks",       "pottery",
    "barley",  "beer",   "flax",      "linen",   "gems",      "luxury goods", "timber",
    "gold",    "reed",   "papyrus",   "stone",   "limestone", "granite",      "",
    "chariot", "copper", "sandstone", "deben",
};
const char *const resource_plurals[32] = {
    "",
    "wheat",
    "meat",
    "lettuce",
    "chickpeas",
    "pomegranates",
    "figs",
    "fish",
    "game",
    "straw",
    "weapons",
    "clay",
    "bricks",
    "pottery",
    "barley",
    "beer",
    "flax",
    "linen",
    "gems",
    "luxury goods",
    "timber",
    "gold",
    "reed",
    "papyrus",
    "blocks of stone",
    "blocks of limestone",
    "blocks of granite",
    "",
    "chariots",
    "copper",
    "blocks of sandstone",
    "deben",
};

// ---- message templates --------------------------------------------------------------------------

struct EventTemplate {
    int type;
    int16_t category; // the city message's type: 0 plain, 1 go-to, 2 request, 5 trade city, 6 money
    const char *title;
    const char *body;
};
// clang-format off
const EventTemplate event_templates[] = {
    {130, 2, "A request", "The kingdom asks something of your city."},
    {131, 0, "News from the kingdom", "News from the court."},
    {132, 2, "A gift", "A gift is offered to your city."},
    {261, 1, "Earthquake", "The ground shakes."},
    {262, 0, "City saved", "A city was saved."},
    {263, 0, "Battle won", "A battle was won."},
    {264, 0, "Sandstorm", "Trade by land has stopped."},
    {265, 0, "Stormy seas", "Trade by river has stopped."},
    {266, 2, "A city is attacked", "Troops are asked for."},
    {267, 0, "Wages rise", "Wages rise across the kingdom."},
    {268, 0, "Wages fall", "Wages fall across the kingdom."},
    {269, 0, "Bad water", "The water is foul."},
    {270, 1, "A mine collapses", "A gold mine has caved in."},
    {271, 1, "A clay pit floods", "Water fills a clay pit: it is lost."},
    {272, 2, "A distant battle", "Troops are asked for."},
    {273, 5, "More demand", "A trade partner wants more."},
    {274, 5, "Less demand", "A trade partner wants less."},
    {275, 2, "A festival", "A great festival is asked for."},
    {276, 2, "A project", "Goods are asked for a great project."},
    {277, 6, "Prices rise", "A good is dearer now."},
    {278, 6, "Prices fall", "A good is cheaper now."},
    {287, 1, "The troops are back", "Your legions came too late and are home again."},
    {288, 1, "The troops are back", "Your legions won and are home again."},
    {309, 2, "The money is there", "The treasury holds what was asked for. Send it from the kingdom advisor."},
    {314, 2, "The goods are there", "The storage yards hold what was asked for. Send them from the kingdom advisor."},
    {330, 2, "Famine", "Food is asked for."},
    {338, 0, "A city falls", "A city of the empire has fallen."},
    {339, 0, "A city is conquered", "A foreign city was conquered."},
    {344, 0, "The flood fails", "This year's flood will be poor."},
    {349, 0, "A perfect flood", "This year's flood will be rich."},
};
// clang-format on

EventValueRange fixed(int16_t v)
{
    return EventValueRange{v, v, -1, -1};
}

} // namespace

std::string demo_event_phrase_file()
{
    std::map<std::string, std::string> texts;
    for (const PhraseText &t : phrase_texts)
        texts[std::string("PHRASE_") + t.key] = t.text;
    std::string out = "; Event messages of the demo missions: a key, then its text in double quotes.\r\n"
                      "; Words in brackets are filled in when the message is shown.\r\n\r\n";
    for (int32_t id = 0; id < MESSAGE_PHRASE_COUNT; id++) {
        const std::string key = message_phrase_key(id);
        const auto it = texts.find(key);
        const std::string text = it != texts.end() ? it->second : fallback_text(key);
        // One long text shows the continuation of a line: a backslash before the line end.
        if (key == "PHRASE_gift_granted_C")
            out += key + " \"[city_name] sends the city [amount] [item] in friendship. \\\r\n"
                         "Will you take them into your storage yards?\"\r\n";
        else
            out += key + " \"" + text + "\"\r\n";
    }
    return out;
}

std::string demo_reason_table_file()
{
    std::string out;
    for (int row = 0; row < REASON_TABLE_ROWS; row++) {
        out += "{";
        for (int column = 0; column < REASON_TABLE_COLUMNS; column++) {
            out += std::to_string(reason_mode(row, column));
            out += column + 1 < REASON_TABLE_COLUMNS ? ", " : "},\r\n";
        }
    }
    return out;
}

void demo_texts_events(std::vector<std::vector<std::string>> &groups)
{
    for (const NumberedText &t : event_texts)
        demo_text_set(groups, t.group, t.n, t.text);
    for (int r = 1; r < 32; r++) {
        demo_text_set(groups, 23, r, resource_names[r]);
        demo_text_set(groups, 23, r + 49, resource_plurals[r]);
    }
}

void demo_messages_events(std::vector<DemoMessage> &messages)
{
    for (const EventTemplate &t : event_templates) {
        DemoMessage &m = messages[static_cast<size_t>(t.type)];
        m.layout.kind = 2;
        m.layout.category = t.category;
        m.layout.dialog_x = 80;
        m.layout.dialog_y = 40;
        m.layout.width_blocks = 30;
        m.layout.height_blocks = 24;
        m.title = t.title;
        m.body = t.body;
    }
}

void demo_events_build()
{
    scenario_event_list_reset();
    scenario_event_list.count = DEMO_EVENT_COUNT;
    for (int i = 0; i < DEMO_EVENT_COUNT; i++) {
        ScenarioEvent &e = scenario_event_list.events[i];
        e.id = static_cast<int16_t>(i);
        e.flags = 0;
        e.year = fixed(0);
        e.route = fixed(1);
        e.army_route = fixed(0);
        for (uint8_t &m : e.reason_mode)
            m = 0;
    }
    ScenarioEvent *e = scenario_event_list.events;
    // March of the first year: the king asks for 500 deben, to be sent within six months.
    ScenarioEvent &money = e[DEMO_EVENT_MONEY_REQUEST];
    money.type = EVENT_REQUEST;
    money.kind = 0;
    money.from_ruler = 1;
    money.item = fixed(EVENT_ITEM_MONEY);
    money.amount = fixed(500);
    money.month = 2;
    money.duration = 6;
    money.link_comply = DEMO_EVENT_KINGDOM_UP;
    money.link_refuse = DEMO_EVENT_KINGDOM_DOWN;
    money.reason_mode[EVENT_LINK_COMPLY] = REASON_MODE_AUTOMATIC;
    // May: a neighbour asks for 4 loads of pottery within two months; nobody sends them.
    ScenarioEvent &goods = e[DEMO_EVENT_GOODS_REQUEST];
    goods.type = EVENT_REQUEST;
    goods.kind = 0;
    goods.from_ruler = 0;
    goods.item = fixed(RESOURCE_POTTERY);
    goods.amount = fixed(4);
    goods.month = 4;
    goods.duration = 2;
    goods.link_refuse = DEMO_EVENT_KINGDOM_DOWN;
    goods.reason_mode[EVENT_LINK_REFUSE] = 1;
    // July: the neighbour offers 1500 deben.
    ScenarioEvent &gift = e[DEMO_EVENT_GIFT];
    gift.type = EVENT_GIFT;
    gift.from_ruler = 0;
    gift.item = fixed(EVENT_ITEM_MONEY);
    gift.amount = fixed(1500);
    gift.month = 6;
    gift.link_comply = DEMO_EVENT_ACKNOWLEDGE;
    gift.reason_mode[EVENT_LINK_COMPLY] = REASON_MODE_AUTOMATIC;
    // September: the earth shakes for 25 steps.
    ScenarioEvent &quake = e[DEMO_EVENT_EARTHQUAKE];
    quake.type = EVENT_EARTHQUAKE;
    quake.amount = fixed(1);
    quake.month = 8;
    // The follow-ups: a rise at once that leads to thanks two months later, and a fall a month later.
    ScenarioEvent &up = e[DEMO_EVENT_KINGDOM_UP];
    up.type = EVENT_KINGDOM_UP;
    up.flags = EVENT_LINKED_ONLY;
    up.amount = fixed(5);
    up.year = fixed(0);
    up.link_comply = DEMO_EVENT_ACKNOWLEDGE;
    ScenarioEvent &down = e[DEMO_EVENT_KINGDOM_DOWN];
    down.type = EVENT_KINGDOM_DOWN;
    down.flags = EVENT_LINKED_ONLY;
    down.amount = fixed(4);
    down.year = fixed(1);
    ScenarioEvent &thanks = e[DEMO_EVENT_ACKNOWLEDGE];
    thanks.type = EVENT_NEWS;
    thanks.kind = 3;
    thanks.flags = EVENT_LINKED_ONLY;
    thanks.year = fixed(2);
}

void demo_events_add_border_raid()
{
    const int32_t slot = scenario_event_list.count;
    if (slot < 0 || slot >= SCENARIO_EVENT_FIXED_INVASION)
        return;
    ScenarioEvent &raid = scenario_event_list.events[slot];
    scenario_event_defaults(raid);
    raid.id = static_cast<int16_t>(slot);
    raid.type = EVENT_INVASION;
    raid.item = fixed(1); // the scenario's enemy nation
    raid.amount = fixed(3);
    raid.year = fixed(2); // the third year: the first two are the player's to learn in
    raid.month = 2;
    raid.route = fixed(4); // the south-west edge's point nearest the river, on the town's bank
    raid.army_route = fixed(0);
    scenario_event_list.count = slot + 1;
}

namespace
{

int write_event_files(const std::string &root)
{
    const std::string phrases = demo_event_phrase_file();
    const std::string reasons = demo_reason_table_file();
    const bool ok = demo_write_file(root, EVENT_PHRASE_FILE, phrases.data(), phrases.size()) &&
                    demo_write_file(root, REASON_TABLE_FILE, reasons.data(), reasons.size());
    return ok ? 0 : 1;
}

const DemoWriterRegistration event_files_writer("event_files", 15, write_event_files);

} // namespace
