// Demo data of the scenario events: the phrase file, the reason table, the event message templates and
// texts, and the scripted event list of the demo mission "Tribute of the Delta".
#include "tools/demo_events.h"

#include "records/resource_types.h"
#include "records/scenario_event.h"
#include "scenario/message_phrases.h"
#include "scenario/reason_phrases.h"
#include "scenario/scenario_events.h"
#include "tools/demo_texts_messages.h"
#include "tools/demo_writer.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>

namespace
{

// ---- the phrase file ----------------------------------------------------------------------------

// The asker of a text written once for the ruler's key (_P) and the city's key (_C): "{}" stands for the
// ruler's or the city's name.
constexpr const char *ASKER = "{}";

// A key without "PHRASE_" (or the part of it that its table names) and its text.
struct PhraseText {
    // Which part of the full key this holds depends on the table: everything after "PHRASE_" in
    // phrase_texts and reason_texts, the part after the army's family in attack_texts, and a
    // family that gets its own endings in finished_monuments. phrase_words puts the rest around
    // it.
    const char *key;
    // May be null in attack_texts, where the row takes the title of the army at hand. The loops
    // over the other tables use the text without a null check, so a row there must have one.
    const char *text;
};
// clang-format off
// The keys that are not reasons; a key ending in "_P" stands for the ruler's key and the city's key "_C".
const PhraseText phrase_texts[] = {
    // Troops asked for a city of the kingdom that is attacked, and for a battle far away.
    {"egyptian_city_attacked_title_P", "{} calls for legions"},
    {"egyptian_city_attacked_initial_announcement_P", "[greeting] [player_name]. @PEnemies march on a city "
        "of the kingdom, and {} asks you to send legions to defend it. They must set out within "
        "[time_allotted] months, or they will come too late."},
    {"egyptian_city_attacked_first_reminder_P", "{} still waits for your legions. They must set out within "
        "[time_allotted] months to reach the city in time."},
    {"egyptian_city_attacked_last_reminder_P", "This is the last call from {}: your legions must set out "
        "within [time_allotted] months, or the city will fall without them."},
    {"distant_battle_title_P", "{} calls for troops"},
    {"distant_battle_initial_announcement_P", "[greeting] [player_name]. @PThe kingdom is at war far from "
        "your city, and {} asks for your legions and warships to join the fight. They must set out within "
        "[time_allotted] months."},
    {"distant_battle_first_reminder_P", "{} still waits for your troops. They must set out within "
        "[time_allotted] months to reach the battle in time."},
    {"distant_battle_last_reminder_P", "This is the last call from {}: your troops must set out within "
        "[time_allotted] months, or the battle will be fought without them."},
    // Goods, money and festivals asked of the city.
    {"general_request_title_P", "A request from {}"},
    {"general_request_initial_announcement_P", "[greeting] [player_name]. @P{} asks the city for [amount] "
        "[item]. You have [time_allotted] months to send them from the kingdom advisor; the kingdom will "
        "remember your answer."},
    {"general_request_reminder_P", "{} still waits for [amount] [item]. Only [time_allotted] months remain "
        "to send them."},
    {"general_request_overdue_P", "The [amount] [item] did not reach {} in time, and the kingdom is "
        "displeased. Send them within [time_allotted] more months or lose the king's trust."},
    {"general_request_warning_P", "{} reminds you that [amount] [item] are still owed. Send them soon."},
    {"great_festival_title_P", "A festival for [god]"},
    {"great_festival_initial_announcement_P", "[greeting] [player_name]. @P{} wishes your city to honour "
        "[god] with a great festival and asks for [amount] [item] for it within [time_allotted] months."},
    {"great_festival_reminder_P", "{} still waits for [amount] [item] for the festival of [god]. Only "
        "[time_allotted] months remain."},
    {"great_festival_overdue_P", "The festival of [god] was not paid for in time, and the kingdom is "
        "displeased. Send [amount] [item] to {} within [time_allotted] more months."},
    {"great_festival_warning_P", "{} reminds you that the festival of [god] still waits for [amount] "
        "[item]."},
    {"project_title_P", "A great work for {}"},
    {"project_initial_announcement_P", "[greeting] [player_name]. @P{} is raising a great work and asks your "
        "city for [amount] [item] within [time_allotted] months."},
    {"project_reminder_P", "The great work of {} still waits for [amount] [item]. Only [time_allotted] "
        "months remain."},
    {"project_overdue_P", "The [amount] [item] for the great work of {} did not come in time. Send them "
        "within [time_allotted] more months."},
    {"project_warning_P", "{} reminds you that the great work still waits for [amount] [item]."},
    {"famine_title_P", "Famine: {} asks for food"},
    {"famine_initial_announcement_P", "[greeting] [player_name]. @PHunger grips the land, and {} begs your "
        "city for [amount] [item] within [time_allotted] months to feed the starving."},
    {"famine_reminder_P", "The hungry still wait for your [amount] [item]. Only [time_allotted] months "
        "remain to send them to {}."},
    {"famine_overdue_P", "The [amount] [item] did not reach {} in time, and people starved. Send them within "
        "[time_allotted] more months."},
    {"famine_warning_P", "{} reminds you that the starving still wait for [amount] [item]."},
    {"threat_title_P", "A threat from {}"},
    {"threat_initial_announcement_P", "[greeting] [player_name]. @P{} demands [amount] [item] within "
        "[time_allotted] months, and warns that soldiers will come if they are not sent."},
    {"threat_reminder_P", "{} still demands [amount] [item]. Only [time_allotted] months remain."},
    {"threat_overdue_P", "The [amount] [item] {} demanded did not come. Send them within [time_allotted] "
        "more months, or expect soldiers at your gates."},
    {"threat_warning_P", "{} warns you once more: send [amount] [item], or soldiers will come."},
    // What happens to the cities of the world.
    {"eg_city_falls_title", "[city_name] has fallen"},
    {"eg_city_falls_initial_announcement", "Enemies have taken [city_name], a city of the kingdom. Its trade "
        "with you is lost. [reason_phrase]"},
    {"foreign_city_conquered_title", "[city_name] is conquered"},
    {"foreign_city_conquered_initial_announcement", "The kingdom's armies have taken [city_name], and it now "
        "belongs to the kingdom. [reason_phrase]"},
    {"route_opened_title", "A trade route opens"},
    {"route_opened_initial_announcement", "[city_name] opens a trade route to your city. Its traders will "
        "come once you trade with it on the empire map. [reason_phrase]"},
    {"route_closed_title", "A trade route closes"},
    {"route_closed_initial_announcement", "[city_name] has closed its trade route to your city, and its "
        "traders will come no more. [reason_phrase]"},
    {"siege_title", "[city_name] is besieged"},
    {"siege_initial_announcement", "An army besieges [city_name]. Its trade with you stops until the siege "
        "is lifted. [reason_phrase]"},
    {"eg_city_saved_title", "[city_name] is saved"},
    {"eg_city_saved_initial_announcement", "The enemies of [city_name] have been driven off, and the city is "
        "safe again. [reason_phrase]"},
    {"battle_won_title", "A battle won"},
    {"battle_won_initial_announcement", "The kingdom's army has won a great battle, and its enemies flee. "
        "[reason_phrase]"},
    {"battle_lost_title", "A battle lost"},
    {"battle_lost_initial_announcement", "The kingdom's army has lost a battle, and its enemies grow bold. "
        "[reason_phrase]"},
    {"acknowledgement_title", "A word of thanks"},
    {"acknowledgement_initial_announcement", "[reason_phrase] @P[city_name] sends its thanks and will "
        "remember your city."},
    // The kingdom's favour, prices, demand and wages, up (I) and down (D).
    {"rating_change_title_I", "The kingdom is pleased"},
    {"rating_change_initial_announcement_I", "[reason_phrase] @PThe kingdom thinks better of your city."},
    {"rating_change_title_D", "The kingdom is displeased"},
    {"rating_change_initial_announcement_D", "[reason_phrase] @PThe kingdom thinks less of your city."},
    {"price_change_title_I", "Prices rise"},
    {"price_change_initial_announcement_I", "Traders now pay more for [item], and ask more for it. "
        "[reason_phrase]"},
    {"price_change_title_D", "Prices fall"},
    {"price_change_initial_announcement_D", "Traders now pay less for [item], and ask less for it. "
        "[reason_phrase]"},
    {"demand_change_title_I", "More demand for [item]"},
    {"demand_change_initial_announcement_I", "[city_name] now wants more [item] from your city. "
        "[reason_phrase]"},
    {"demand_change_title_D", "Less demand for [item]"},
    {"demand_change_initial_announcement_D", "[city_name] now wants less [item] from your city. "
        "[reason_phrase]"},
    {"wage_change_title_I", "Wages rise"},
    {"wage_change_initial_announcement_I", "Workers across the kingdom ask for higher wages, and your city "
        "must pay them more. [reason_phrase]"},
    {"wage_change_title_D", "Wages fall"},
    {"wage_change_initial_announcement_D", "Work is scarce across the kingdom, and workers take lower wages. "
        "[reason_phrase]"},
    // The land and the river.
    {"earthquake_title", "Earthquake"},
    {"earthquake_initial_announcement", "The ground shakes! Cracks open across the land, and whatever stands "
        "on them falls. @P[reason_phrase]"},
    {"stormy_seas_title", "Stormy seas"},
    {"stormy_seas_initial_announcement", "Storms close the river to the ships of the traders for some weeks. "
        "[reason_phrase]"},
    {"sandstorm_title", "Sandstorm"},
    {"sandstorm_initial_announcement", "A sandstorm closes the roads to the caravans for some weeks. "
        "[reason_phrase]"},
    {"bad_water_title", "Bad water"},
    {"bad_water_initial_announcement", "The water has turned foul, and the people fall ill. [reason_phrase]"},
    {"goldmine_cavein_title", "A mine collapses"},
    {"goldmine_cavein_initial_announcement", "A gold mine has caved in, and no more gold will come from it. "
        "[reason_phrase]"},
    {"landslide_title", "A landslide"},
    {"landslide_initial_announcement", "The ground has slid into a pit and buried it. [reason_phrase]"},
    {"flood_fails_title", "A poor flood"},
    {"flood_fails_initial_announcement", "The priests have read the river: the coming flood will be poor, "
        "and the farms will yield little. [reason_phrase]"},
    {"perfect_flood_title", "A perfect flood"},
    {"perfect_flood_initial_announcement", "The priests have read the river: the coming flood will be rich, "
        "and the farms will yield plenty. [reason_phrase]"},
    // Gifts.
    {"gift_title_P", "A gift from {}"},
    {"gift_granted_P", "{} sends your city [amount] [item] as a gift. Will you take them into your storage "
        "yards?"},
    {"gift_cash_granted_P", "{} offers your city [amount] deben as a gift. Will you accept them?"},
    {"gift_partial_space_P", "{} sends [amount] [item], but your storage yards have room for only part of "
        "them. Take what fits, or ask for the rest to wait?"},
    {"gift_insufficient_space_P", "{} wishes to send [amount] [item], but your city has no room for them. "
        "The offer stands for another month."},
    {"gift_last_chance_P", "This is the last time {} offers the [amount] [item]."},
    {"gift_forfeited_P", "The gift of {} has gone elsewhere."},
    {"gift_accepted_P", "[amount_granted] [item] from {} are in your storage yards now."},
    {"gift_cash_accepted_P", "[amount_granted] deben from {} were added to the treasury."},
    {"gift_postponed_P", "You asked {} to wait."},
    {"gift_refused_P", "You turned down the gift of {}."},
};

// Reasons: each key that ends in _A holds a clause (its key without "PHRASE_" and "_A" here); its _B and _C
// keys say the same in other words. A reason tells how the player answered the event before; the no_reason
// keys hold the remark an event makes of itself.
struct ReasonClause {
    // Must contain "_no_reason" when the clause is a remark: phrase_words looks for that part of
    // the key to choose the opening words. An ending such as "_I" or "_D" may follow it.
    const char *stem; // a stem ending in "_P" stands for the _P and the _C stem
    // Written in lower case and without a full stop, because phrase_words puts an opening before
    // it or capitalises it, and adds the stop itself. It must therefore read well both on its own
    // and after "Word has reached the court that ".
    const char *clause;
};
// One row can grow into six keys. "general_request_comply_reason_P" first becomes a ruler's and a
// city's clause, and each of these is then written in three wordings, A, B and C. A row without
// "_P" gives three keys.
const ReasonClause reason_clauses[] = {
    {"egyptian_city_attacked_comply_reason_P", "your legions saved the city {} asked you to defend"},
    {"egyptian_city_attacked_too_late_reason_P", "your legions reached the city {} asked you to defend too "
        "late"},
    {"egyptian_city_attacked_refuse_reason_P", "you sent no legions when {} called for them"},
    {"egyptian_city_attacked_lost_battle_reason_P", "your legions were beaten at the city {} asked you to "
        "defend"},
    {"egyptian_city_attacked_no_reason_P", "the cities of the kingdom look to each other for help"},
    {"distant_battle_comply_reason_P", "your troops fought beside {} and won"},
    {"distant_battle_too_late_reason_P", "your troops came too late to the battle {} called them to"},
    {"distant_battle_refuse_reason_P", "you sent no troops when {} called for them"},
    {"distant_battle_lost_battle_reason_P", "your troops lost the battle {} sent them to"},
    {"distant_battle_no_reason_P", "the kingdom's wars are far away but never forgotten"},
    {"general_request_comply_reason_P", "you sent [amount] [item] to {} in good time"},
    {"general_request_too_late_reason_P", "your [amount] [item] reached {} long after they were needed"},
    {"general_request_refuse_reason_P", "you never sent the [amount] [item] {} asked for"},
    {"general_request_no_reason_P", "{} has noticed your city"},
    {"great_festival_comply_reason_P", "you gave [amount] [item] for the festival of [god] that {} asked "
        "for"},
    {"great_festival_too_late_reason_P", "the festival of [god] that {} asked for came late"},
    {"great_festival_refuse_reason_P", "you never paid for the festival of [god] that {} asked for"},
    {"great_festival_no_reason_P", "the gods watch over the festivals of the land"},
    {"project_comply_reason_P", "you sent [amount] [item] for the great work of {}"},
    {"project_too_late_reason_P", "your [item] reached the great work of {} too late"},
    {"project_refuse_reason_P", "you sent nothing for the great work of {}"},
    {"project_no_reason_P", "great works rise across the land"},
    {"famine_comply_reason_P", "your [amount] [item] fed the hungry of {}"},
    {"famine_too_late_reason_P", "your [item] reached {} after many had starved"},
    {"famine_refuse_reason_P", "you let the hungry of {} starve"},
    {"famine_no_reason_P", "hunger has been hard on the land"},
    {"threat_comply_reason_P", "you paid the [amount] [item] {} demanded"},
    {"threat_too_late_reason_P", "you paid what {} demanded only after the time allowed had run out"},
    {"threat_refuse_reason_P", "you ignored the demand of {}"},
    {"threat_no_reason_P", "{} has little love for your city"},
    {"eg_city_falls_reason", "[city_name] fell to the enemy"},
    {"eg_city_falls_no_reason", "the kingdom's enemies grow bold"},
    {"foreign_city_conquered_reason", "the kingdom conquered [city_name]"},
    {"foreign_city_conquered_no_reason", "the kingdom's armies are strong"},
    {"route_opened_reason", "[city_name] opened a trade route to your city"},
    {"route_opened_no_reason", "traders are looking for new markets"},
    {"route_closed_reason", "[city_name] closed its trade route to your city"},
    {"route_closed_no_reason", "times are hard for traders"},
    {"siege_reason", "[city_name] was besieged"},
    {"siege_no_reason", "enemies gather at the borders"},
    {"eg_city_saved_reason", "[city_name] was saved from its enemies"},
    {"eg_city_saved_no_reason", "the kingdom's army stands firm"},
    {"battle_won_reason", "the kingdom won a great battle"},
    {"battle_won_no_reason", "the gods favour the kingdom's army"},
    {"battle_lost_reason", "the kingdom lost a battle"},
    {"battle_lost_no_reason", "the kingdom's enemies are strong"},
    {"acknowledgement_reason", "your good deeds are known"},
    {"acknowledgement_no_reason", "word of your city travels"},
    {"rating_change_reason_I", "the kingdom thought well of your city"},
    {"rating_change_no_reason_I", "the court speaks well of you"},
    {"rating_change_reason_D", "the kingdom lost patience with your city"},
    {"rating_change_no_reason_D", "the court speaks ill of you"},
    {"price_change_reason_I", "the price of [item] rose"},
    {"price_change_no_reason_I", "merchants talk of shortages"},
    {"price_change_reason_D", "the price of [item] fell"},
    {"price_change_no_reason_D", "the markets are full"},
    {"demand_change_reason_I", "[city_name] wanted more [item]"},
    {"demand_change_no_reason_I", "the markets of the kingdom are busy"},
    {"demand_change_reason_D", "[city_name] wanted less [item]"},
    {"demand_change_no_reason_D", "the markets of the kingdom are quiet"},
    {"earthquake_reason", "the earth shook your city"},
    {"earthquake_no_reason", "the earth moves as it did in the days of your fathers"},
    {"stormy_seas_reason", "storms closed the river to the traders' ships"},
    {"stormy_seas_no_reason", "the winds are wild this season"},
    {"sandstorm_reason", "a sandstorm closed the roads to the caravans"},
    {"sandstorm_no_reason", "the desert winds are strong this season"},
    {"wage_change_reason_I", "wages rose across the kingdom"},
    {"wage_change_no_reason_I", "workers are scarce"},
    {"wage_change_reason_D", "wages fell across the kingdom"},
    {"wage_change_no_reason_D", "work is scarce"},
    {"bad_water_reason", "the water of your city turned foul"},
    {"bad_water_no_reason", "the wells and canals need care"},
    {"goldmine_cavein_reason", "a gold mine caved in"},
    {"goldmine_cavein_no_reason", "the miners dug too deep"},
    {"landslide_reason", "the ground slid into a pit"},
    {"landslide_no_reason", "the rains loosened the ground"},
    {"flood_fails_reason", "the flood was poor"},
    {"flood_fails_no_reason", "the river gives what the gods allow"},
    {"perfect_flood_reason", "the flood was rich"},
    {"perfect_flood_no_reason", "the gods have blessed the river"},
    {"gift_accepted_reason_P", "you gladly took the [amount] [item] {} sent you"},
    {"gift_forfeited_reason_P", "you let the gift of {} go elsewhere"},
    {"gift_refused_reason_P", "you turned down the gift of {}"},
    {"gift_no_reason_P", "{} thinks well of you"},
};

// Reasons worded apart from their clause: by their whole key without "PHRASE_".
const PhraseText reason_texts[] = {
    {"general_request_comply_reason_P_B", "The [item] you sent arrived when they were most needed."},
    {"general_request_comply_reason_P_C", "[mervask_name] has counted the [amount] [item] you sent."},
    {"general_request_refuse_reason_C_B", "[city_name] waited two years for [amount] [item] that never "
        "came."},
    {"general_request_refuse_reason_C_C", "The [item] [city_name] needed stayed in your storage yards."},
};

// The armies that attack the city, with the keys of their warnings and alerts.
struct AttackingArmy {
    // Goes between "PHRASE_" and the endings from attack_texts. "bedouin_attacks_you" with
    // "1month_warning" gives "PHRASE_bedouin_attacks_you_1month_warning".
    const char *family;
    // Used as it stands for the "title" row of attack_texts, whose own text is null. A title is
    // worded per army rather than built from the subject.
    const char *title;
    // Kept in lower case so that it fits after words like "Scouts report that"; at "{^}" filled
    // raises its first letter.
    const char *subject;    // who comes, within a sentence
    // A clause like those of reason_clauses, in lower case and without a stop. It is stored under
    // the family's "_reason" key and gets the same three wordings.
    const char *reason;     // the attack, as the reason of what follows it
    // Stored under the family's "_no_reason" key, so its three wordings open with the remark words
    // ("Some say ") and not with those of a reason.
    const char *remark;     // why such an army comes
    // A whole sentence, unlike the reason and the remark: it is stored unchanged, with no opening
    // words, no capitalising and no added stop.
    const char *low_favour; // why it comes when the kingdom's favour is low; null: the family has no such key
};
// Each army is combined with the eight rows of attack_texts, which makes 32 texts for the four of
// them. The reason and the remark add six worded keys per army, and the first two armies add one
// low-favour text each. A new army needs only a row here.
const AttackingArmy attacking_armies[] = {
    {"mervask_attacks_you", "The king's army marches on you", "the king's army",
     "the king's army attacked your city", "your city has angered the king",
     "The king has lost all patience with your city and sends his army to punish it."},
    {"eg_city_attacks_you", "A rival city attacks", "the army of a rival city", "a rival city attacked yours",
     "a rival city covets your wealth", "With the king's favour gone, a rival city dares to attack yours."},
    {"foreign_army_attacks_you", "A foreign army attacks you", "a foreign army",
     "a foreign army attacked your city", "foreign kings covet the riches of the river", nullptr},
    {"bedouin_attacks_you", "Raiders from the desert", "a band of desert raiders",
     "desert raiders attacked your city", "the desert tribes are hungry for plunder", nullptr},
};
// The warnings and alerts of an army, by the part of the key after the family; "{}" stands for the subject,
// "{^}" for the subject beginning a sentence.
const PhraseText attack_texts[] = {
    {"title", nullptr},
    {"initial_announcement", "[greeting] [player_name]. @P{^} is gathering to attack your city and will be "
        "here in [time_until_attack] months. Raise legions and build walls while there is time. "
        "@P[reason_phrase]"},
    {"2year_reminder", "{^} is still coming: it will reach your city in [time_until_attack] months. "
        "[reason_phrase]"},
    {"1year_reminder", "Scouts report that {} is [time_until_attack] months from your city. [reason_phrase]"},
    {"6month_warning", "{^} is only [time_until_attack] months away. Make your legions ready! "
        "[reason_phrase]"},
    {"1month_warning", "{^} will be at your city within the month! Man the walls and call out the legions. "
        "[reason_phrase]"},
    {"city_attacked_alert", "{^} has crossed into your land and marches on the city! Your legions must meet "
        "it. [reason_phrase]"},
    {"disembarked_alert", "{^} has come ashore from its ships and marches on the city! [reason_phrase]"},
};

// The finished monuments: the key's family and the monument's name.
const PhraseText finished_monuments[] = {
    {"pyramid", "pyramid"}, {"stepped_pyramid", "stepped pyramid"}, {"bent_pyramid", "bent pyramid"},
    {"mudbrick_pyramid", "mud-brick pyramid"}, {"mastaba", "mastaba"}, {"sphinx", "sphinx"},
    {"obelisk", "obelisk"}, {"sun_temple", "sun temple"}, {"mausoleum", "mausoleum"},
};
// clang-format on

// The three wordings of a reason and of a remark, by the variant (A, B, C): the clause follows each.
constexpr const char *reason_wordings[3] = {"", "Word has reached the court that ",
                                            "The scribes have written it down: "};
// Must keep the same length and order as reason_wordings, because one index picks the opening in
// either table and the letter at the end of the key.
constexpr const char *remark_wordings[3] = {"", "Some say ", "So it is told: "};

// Works on its own copy, so the caller's string stays as it was. Only the first byte changes: a
// clause that starts with a bracketed word such as "[city_name]" comes back unchanged, since '['
// has no upper case.
std::string capitalised(std::string s)
{
    // An empty string has no first letter to change and is returned as it is. The cast to unsigned
    // char below is needed because toupper is undefined for negative values other than EOF, which
    // a plain char may hold.
    if (!s.empty())
        s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    return s;
}

// The text with every "{^}" and "{}" replaced: by what, capitalised at "{^}".
std::string filled(const std::string &text, const std::string &what)
{
    // The result is built separately instead of replacing within the text, so inserted words are
    // not searched again for marks. With "a foreign army", the text "{^} is near; {} waits"
    // becomes "A foreign army is near; a foreign army waits".
    std::string out;
    // The index moves by one character here, and the branches for the marks add the rest of the
    // mark's length themselves.
    for (size_t i = 0; i < text.size(); i++) {
        // compare cuts the compared part off at the end of the text, so a mark broken off at the
        // very end does not match and nothing is read past the end. A lone "{" is then copied like
        // any other character.
        if (text.compare(i, 3, "{^}") == 0) {
            out += capitalised(what);
            // Two here and one from the loop pass over the three characters of "{^}". Without this
            // the "^}" would be left in the text.
            i += 2;
        } else if (text.compare(i, 2, ASKER) == 0) {
            out += what;
            // One here and one from the loop pass over the two characters of "{}".
            i += 1;
        } else {
            // Bracketed words such as "[amount]" take this path and reach the phrase file
            // unfilled, as they are filled in when the message is shown.
            out += text[i];
        }
    }
    return out;
}

// Case counts, and a string shorter than the tail is simply no match.
bool ends_with(const std::string &s, const char *tail)
{
    const size_t n = std::strlen(tail);
    // The length has to be tested first: with a shorter string, s.size() - n would wrap round to a
    // huge position and compare would throw std::out_of_range.
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// Adds the text under the key, and for a key ending in "_P" the city's key "_C" with the city's name.
void add_ruler_and_city(std::map<std::string, std::string> &texts, const std::string &key, const char *text)
{
    // Only an ending "_P" makes a pair. A key with "_P" further in, like those of reason_texts
    // that go on with "_B", would be stored here as a single key. The text of a single key is not
    // passed through filled, so a "{}" in it would stay visible.
    if (!ends_with(key, "_P")) {
        texts["PHRASE_" + key] = text;
        return;
    }
    // Only the "P" is cut off and the underscore stays: "gift_title_P" becomes "gift_title_", and
    // adding "C" gives "PHRASE_gift_title_C".
    const std::string stem = key.substr(0, key.size() - 1);
    // The same sentence serves both keys, with only the asker changed. "A gift from {}" becomes "A
    // gift from [mervask_name]" here and "A gift from [city_name]" in the line below.
    texts["PHRASE_" + key] = filled(text, "[mervask_name]");
    texts["PHRASE_" + stem + "C"] = filled(text, "[city_name]");
}

// The words of every phrase key.
std::map<std::string, std::string> phrase_words()
{
    // Entries are set by assignment, so when two steps write the same key the later one wins. The
    // order of the steps below matters for that reason.
    std::map<std::string, std::string> texts;
    for (const PhraseText &t : phrase_texts)
        add_ruler_and_city(texts, t.key, t.text);
    // Clauses are gathered apart from the finished texts because their keys are not complete yet:
    // the loop further down adds the wording's letter and builds the sentence. Put straight into
    // texts, they would appear under keys without a letter.
    std::map<std::string, std::string> clauses;
    // The same helper as for the full texts also splits the clauses into ruler and city, so
    // "PHRASE_" is already in front of each stem when the wordings are made.
    for (const ReasonClause &c : reason_clauses)
        add_ruler_and_city(clauses, c.stem, c.clause);
    // Has to run before the wordings are made, since it adds two more clauses per army. Clauses
    // added after that loop would never become texts.
    for (const AttackingArmy &a : attacking_armies) {
        const std::string family = a.family;
        // The row with a null text takes the army's title; the others are filled with its subject.
        // For the desert raiders "{^} is only [time_until_attack] months away." begins "A band of
        // desert raiders is only", while "Scouts report that {} is" keeps the small letter.
        for (const PhraseText &t : attack_texts)
            texts["PHRASE_" + family + "_" + t.key] = t.text ? filled(t.text, a.subject) : a.title;
        // An army without such a text gets no key at all, and not an empty text.
        if (a.low_favour)
            texts["PHRASE_" + family + "_because_of_low_favor"] = a.low_favour;
        // Stored as a clause with the full "PHRASE_" key, just as add_ruler_and_city stores its
        // own, so the loop below can treat both kinds alike.
        clauses["PHRASE_" + family + "_reason"] = a.reason;
        clauses["PHRASE_" + family + "_no_reason"] = a.remark;
    }
    // Turns each clause into three finished sentences. For "PHRASE_siege_no_reason" and the letter
    // B the key becomes "PHRASE_siege_no_reason_B" and the text "Some say enemies gather at the
    // borders."
    for (const auto &[stem, clause] : clauses) {
        // Searched for anywhere in the stem and not just at its end, because some stems go on
        // after it, as "PHRASE_threat_no_reason_P" and "PHRASE_price_change_no_reason_I" do. A
        // plain "_reason" stem does not contain it.
        const bool remark = stem.find("_no_reason") != std::string::npos;
        const char *const *wordings = remark ? remark_wordings : reason_wordings;
        // Letters and wordings share the index v, so a fourth variant would need a longer array
        // here, in both wording tables and in the loop's limit.
        const char letters[3] = {'A', 'B', 'C'};
        for (int v = 0; v < 3; v++) {
            const std::string start = wordings[v];
            // Where the opening is empty the clause begins the sentence itself and needs a
            // capital; after an opening it keeps its small letter. The full stop is added in both
            // cases.
            texts[stem + "_" + letters[v]] = start.empty() ? capitalised(clause) + "." : start + clause + ".";
        }
    }
    // Must come after the wordings are made, because these four texts replace sentences built
    // there. "general_request_comply_reason_P_B" and "_C" get their own words, while the A variant
    // of the same reason stays as built. The texts do not go through filled, so they name
    // "[mervask_name]" or "[city_name]" directly.
    for (const PhraseText &t : reason_texts)
        texts[std::string("PHRASE_") + t.key] = t.text;
    // Two keys per monument: a title and the message itself. The key's family and the readable
    // name are separate because they can differ, as in "mudbrick_pyramid" and "mud-brick pyramid".
    for (const PhraseText &m : finished_monuments) {
        const std::string family = std::string("PHRASE_") + m.key;
        // For the sphinx the title is "The sphinx is finished". The name is kept in lower case in
        // the table, so that it also fits in the middle of the message below.
        texts[family + "_congratulations_title"] = capitalised(std::string("the ") + m.text + " is finished");
        texts[family + "_congratulations"] =
            std::string("[greeting] [player_name]. @PThe ") + m.text +
            " stands complete! Its stones will tell of your city for a thousand years, and the king rejoices "
            "at the news.";
    }
    return texts;
}

// ---- the reason table ---------------------------------------------------------------------------

// The mode of a row: complied and plain rows name variant A of the outcome, refused rows variant B, too
// late rows variant C; a gift that follows speaks with its own no-reason phrase.
int reason_mode(int row, int column)
{
    // Tested before the rows, so this column wins over them: row 3 gives 1 in other columns but 3
    // in column 35.
    if (column == 35)
        return 3;
    // Rows named here are the exceptions. In the first seven pairs the lower row is the late one
    // and the higher the refused one (2 and 3, 6 and 7, and so on up to 21 and 22), but the last
    // pair runs the other way round: 51 is refused and 52 is late.
    switch (row) {
    case 3:
    case 7:
    case 10:
    case 13:
    case 16:
    case 19:
    case 22:
    case 51:
        // Mode 1 names variant B, the refused outcome.
        return 1;
    case 2:
    case 6:
    case 9:
    case 12:
    case 15:
    case 18:
    case 21:
    case 52:
        // Mode 2 names variant C, the outcome that came too late.
        return 2;
    default:
        // A row added to the table falls here unless it is listed above, and so speaks with
        // variant A.
        return 0;
    }
}

// ---- texts --------------------------------------------------------------------------------------

struct NumberedText {
    // Together with n this gives the place of the text in the groups passed to demo_texts_events.
    // The rows of one group need not stand together, as group 52 shows, which is interrupted by a
    // row of group 63.
    int group;
    // Numbers may have gaps (group 52 goes from 19 to 21), and demo_texts_events sets only those
    // listed.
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
    {32, 10, "The king's heir"},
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
// Runs parallel to resource_names: the same index must mean the same resource in both. Most words
// do not change, but some take another form, such as "weapon" and "weapons" at 10 or "stone" and
// "blocks of stone" at 24. Both arrays need all 32 places, since demo_texts_events reads up to
// index 31.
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
    // Used directly as an index into the message list in demo_messages_events, so it decides which
    // message is overwritten. Two rows with the same type would leave only the later one.
    int type;
    // Copied unchanged into the message's layout, apart from which the rows differ only in their
    // title and body; position and size are the same for all of them.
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
    {309, 2, "The money is there", "The treasury holds what was asked for. Send it from the kingdom "
        "advisor."},
    {314, 2, "The goods are there", "The storage yards hold what was asked for. Send them from the kingdom "
        "advisor."},
    {330, 2, "Famine", "Food is asked for."},
    {338, 0, "A city falls", "A city of the empire has fallen."},
    {339, 0, "A city is conquered", "A foreign city was conquered."},
    // Also the flood's forecast after a flood at the poorest and the richest quality.
    {344, 0, "The next flood will fail",
     "The priests have read the river: the next flood will fail, and the flood plain's farms will yield "
     "nothing at the harvest after it. Fill the granaries before then."},
    {349, 0, "A perfect flood to come",
     "The priests have read the river: the next flood will be perfect, and the harvest after it will be "
     "plentiful."},
};
// clang-format on

EventValueRange fixed(int16_t v)
{
    // The value is given twice, as the first and the second member, so the two cannot differ. The
    // other two members are set to -1 for every value made here; the demo events use no other way
    // to fill a range.
    return EventValueRange{v, v, -1, -1};
}

} // namespace

// Builds the whole file as one string: the words come from phrase_words, but which keys are
// written and in what order is decided by the game's own key list. The lines end in "\r\n", and
// two comment lines starting with ";" stand at the top.
std::string demo_event_phrase_file()
{
    const std::map<std::string, std::string> texts = phrase_words();
    std::string out = "; Event messages of the demo missions: a key, then its text in double quotes.\r\n"
                      "; Words in brackets are filled in when the message is shown.\r\n\r\n";
    // Going through the ids rather than the map keeps the file in the order of the game's keys. It
    // also means that a text whose key is misspelt in the tables above is left out without any
    // message, as no id asks for it.
    for (int32_t id = 0; id < MESSAGE_PHRASE_COUNT; id++) {
        const std::string key = message_phrase_key(id);
        const auto it = texts.find(key);
        // A key with no demo text gets no line at all, so the file may hold fewer entries than
        // there are ids.
        if (it == texts.end())
            continue;
        // A copy, since the map is const and one text is changed before it is written. That change
        // puts a backslash and a line end after the first ". " in the text, just before "Will you
        // take them", so the text of gift_granted_P must keep a sentence end inside it.
        std::string text = it->second;
        // One long text shows the continuation of a line: a backslash before the line end.
        if (key == "PHRASE_gift_granted_C")
            text.replace(text.find(". ") + 2, 0, "\\\r\n");
        // Gives lines like: PHRASE_siege_title "[city_name] is besieged". Nothing is escaped here,
        // so the texts in the tables must not contain a double quote themselves, or it would look
        // like the end of the text.
        out += key + " \"" + text + "\"\r\n";
    }
    return out;
}

// Writes the modes of reason_mode as rows of numbers in braces, one row to a line. The size comes
// from the same constants the game's table uses, so the file follows when they change, but the row
// and column numbers inside reason_mode do not.
std::string demo_reason_table_file()
{
    std::string out;
    for (int row = 0; row < REASON_TABLE_ROWS; row++) {
        out += "{";
        for (int column = 0; column < REASON_TABLE_COLUMNS; column++) {
            out += std::to_string(reason_mode(row, column));
            // A comma and a space go between two numbers; after the last number the brace is
            // closed instead, so no comma is left hanging inside a row. A row of three columns
            // with mode 1 would read "{1, 1, 1}," and the line end.
            out += column + 1 < REASON_TABLE_COLUMNS ? ", " : "},\r\n";
        }
    }
    return out;
}

// Adds the event texts and the resource names to the groups it is given. Both are set by group and
// number, so the order of the two loops does not matter: no row of event_texts uses group 23,
// where the resource names go.
void demo_texts_events(std::vector<std::vector<std::string>> &groups)
{
    for (const NumberedText &t : event_texts)
        demo_text_set(groups, t.group, t.n, t.text);
    // Starts at 1, so place 0 of the two name tables is never written. The limit must match the 32
    // entries of both arrays.
    for (int r = 1; r < 32; r++) {
        demo_text_set(groups, 23, r, resource_names[r]);
        // The plurals sit 49 places after the singulars in the same group: singulars take 1 to 31
        // and plurals 50 to 80, so they never meet. Resource 10 has "weapon" at 10 and "weapons"
        // at 59.
        demo_text_set(groups, 23, r + 49, resource_plurals[r]);
    }
}

// Fills in the messages of the events within a list that must already be long enough: the highest
// type in event_templates is 349, so at least 350 entries are needed. The list is not made longer
// here.
void demo_messages_events(std::vector<DemoMessage> &messages)
{
    for (const EventTemplate &t : event_templates) {
        // A reference into the list, so the message is changed in place. The index is not checked
        // by the vector, and fields not set below keep the values they had before.
        DemoMessage &m = messages[static_cast<size_t>(t.type)];
        m.layout.kind = 2;
        m.layout.category = t.category;
        m.layout.dialog_x = DEMO_MESSAGE_X;
        m.layout.dialog_y = DEMO_NEWS_Y;
        m.layout.width_blocks = DEMO_MESSAGE_WIDTH_BLOCKS;
        m.layout.height_blocks = DEMO_NEWS_HEIGHT_BLOCKS;
        m.title = t.title;
        m.body = t.body;
    }
}

// Builds the demo's event list from scratch in the global scenario_event_list. All events first
// get the same starting values, and then each one sets what makes it different. Three start by
// date as requests or gifts and one as an earthquake; the rest are follow-ups, reached through the
// links of others. Anything added to the list before this call is lost, so
// demo_events_add_border_raid belongs after it.
void demo_events_build()
{
    // Comes first, so that fields not set below, such as the links of the earthquake, hold what
    // the reset gives them and not values of an earlier scenario.
    scenario_event_list_reset();
    scenario_event_list.count = DEMO_EVENT_COUNT;
    for (int i = 0; i < DEMO_EVENT_COUNT; i++) {
        ScenarioEvent &e = scenario_event_list.events[i];
        // The id equals the place in the list. The links below use the same DEMO_EVENT_ constants
        // that index the list, so place and id must stay the same number.
        e.id = static_cast<int16_t>(i);
        e.flags = 0;
        // Years count from 0, so the dated events below, which do not set a year again, all fall
        // in the first year.
        e.year = fixed(0);
        e.route = fixed(1);
        e.army_route = fixed(0);
        // Mode 0 for every outcome to begin with; the money request, the goods request and the
        // gift replace it for the one outcome they need.
        for (uint8_t &m : e.reason_mode)
            m = 0;
    }
    // From here on events are reached by their constants and not by a running number, so the order
    // of the blocks below does not matter.
    ScenarioEvent *e = scenario_event_list.events;
    // March of the first year: the king asks for 500 deben, to be sent within six months.
    ScenarioEvent &money = e[DEMO_EVENT_MONEY_REQUEST];
    money.type = EVENT_REQUEST;
    money.kind = 0;
    // The ruler is the asker here; the goods request and the gift set 0, as they come from a
    // neighbouring city.
    money.from_ruler = 1;
    money.item = fixed(EVENT_ITEM_MONEY);
    money.amount = fixed(500);
    // Months count from 0, so 2 is March. The other dated events follow the same rule: 4 is May, 6
    // is July and 8 is September.
    money.month = 2;
    money.duration = 6;
    // Starts a chain: sending the money leads to the rise in favour, which itself leads to the
    // thanks two months after that. Not sending it leads to the fall instead.
    money.link_comply = DEMO_EVENT_KINGDOM_UP;
    money.link_refuse = DEMO_EVENT_KINGDOM_DOWN;
    money.reason_mode[EVENT_LINK_COMPLY] = REASON_MODE_AUTOMATIC;
    // May: a neighbour asks for 4 loads of pottery within two months; nobody sends them.
    ScenarioEvent &goods = e[DEMO_EVENT_GOODS_REQUEST];
    // Meant to go unanswered, so only the refusal has a link. It leads to the same fall in favour
    // as a refused money request, so one event in the list serves as the follow-up of both.
    goods.type = EVENT_REQUEST;
    goods.kind = 0;
    goods.from_ruler = 0;
    goods.item = fixed(RESOURCE_POTTERY);
    goods.amount = fixed(4);
    goods.month = 4;
    goods.duration = 2;
    goods.link_refuse = DEMO_EVENT_KINGDOM_DOWN;
    // A fixed mode instead of the automatic one the money request uses. In the demo's reason table
    // 1 is the mode of refused rows, where it names variant B.
    goods.reason_mode[EVENT_LINK_REFUSE] = 1;
    // July: the neighbour offers 1500 deben.
    ScenarioEvent &gift = e[DEMO_EVENT_GIFT];
    gift.type = EVENT_GIFT;
    gift.from_ruler = 0;
    gift.item = fixed(EVENT_ITEM_MONEY);
    gift.amount = fixed(1500);
    gift.month = 6;
    // Taking the gift goes straight to the thanks, without the rise in favour that comes first
    // after the money request. No link is set here for turning it down.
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
    // Keeps the event from starting by its own date: it happens only when another event links to
    // it. Without the flag the year of 0 set at the start would make it look like an event of the
    // first year.
    up.flags = EVENT_LINKED_ONLY;
    up.amount = fixed(5);
    // For a linked event this value is the wait in months after the event that led to it, not a
    // year: 0 means at once, 1 in the fall below means a month later, and 2 in the thanks two
    // months later.
    up.year = fixed(0);
    up.link_comply = DEMO_EVENT_ACKNOWLEDGE;
    ScenarioEvent &down = e[DEMO_EVENT_KINGDOM_DOWN];
    down.type = EVENT_KINGDOM_DOWN;
    down.flags = EVENT_LINKED_ONLY;
    down.amount = fixed(4);
    // The chain ends here: the fall sets no link of its own, so nothing follows it.
    down.year = fixed(1);
    // Reached from two sides, by the gift when it is taken and by the rise in favour. A change
    // here shows after both.
    ScenarioEvent &thanks = e[DEMO_EVENT_ACKNOWLEDGE];
    thanks.type = EVENT_NEWS;
    thanks.kind = 3;
    thanks.flags = EVENT_LINKED_ONLY;
    thanks.year = fixed(2);
}

// Appends one invasion to the list as it stands, and does nothing when there is no room. It does
// not check whether a raid is there already, so each further call adds another one.
void demo_events_add_border_raid()
{
    // The count is also the number of the first free place, since the events fill the list from 0
    // without gaps.
    const int32_t slot = scenario_event_list.count;
    // The places from SCENARIO_EVENT_FIXED_INVASION on are not to be taken by an added event, so
    // the raid is left out once the free places before them are used up. The test for a negative
    // count keeps the index below from reaching before the list.
    if (slot < 0 || slot >= SCENARIO_EVENT_FIXED_INVASION)
        return;
    ScenarioEvent &raid = scenario_event_list.events[slot];
    // The defaults go in first, so that the values set below are the ones that stay.
    scenario_event_defaults(raid);
    raid.id = static_cast<int16_t>(slot);
    raid.type = EVENT_INVASION;
    raid.item = fixed(1); // the scenario's enemy nation
    raid.amount = fixed(3);
    raid.year = fixed(2); // the third year: the first two are the player's to learn in
    // March, as in demo_events_build. With the year of 2 the raid comes in March of the third
    // year.
    raid.month = 2;
    raid.route = fixed(4); // the south-west edge's point nearest the river, on the town's bank
    raid.army_route = fixed(0);
    // Raised by one only after the event is complete, so the new place becomes part of the list
    // with all its values set.
    scenario_event_list.count = slot + 1;
}

namespace
{

// Builds both files in memory and writes them below the root. The result is an exit code, 0 for
// success and 1 for failure, and not a truth value.
int write_event_files(const std::string &root)
{
    const std::string phrases = demo_event_phrase_file();
    const std::string reasons = demo_reason_table_file();
    // The second file is written only when the first has succeeded. If the second fails, the
    // phrase file is already there and is not removed, though the result still reports the
    // failure.
    const bool ok = demo_write_file(root, EVENT_PHRASE_FILE, phrases.data(), phrases.size()) &&
                    demo_write_file(root, REASON_TABLE_FILE, reasons.data(), reasons.size());
    return ok ? 0 : 1;
}

// The only use of write_event_files: the function is handed over here under the name "event_files"
// when this global object is constructed, and not called directly by any code around it. Removing
// this line would leave the two files unwritten.
const DemoWriterRegistration event_files_writer("event_files", 15, write_event_files);

} // namespace
