// Walker speech: phrase choice by figure type and the city's concerns, voice groups and the voice table.
#include "audio/speech.h"

#include "audio/sound.h"
#include "buildinginfo/building_info.h"
#include "core/file_io.h"
#include "core/random.h"
#include "figure/figure_handlers.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/formation.h"
#include "records/settings_record.h"
#include "scenario/scenario_events.h"
#include "scenario/trade.h"
#include "shell/screen_dispatch.h"
#include "sim/city_sentiment.h"
#include "sim/farm.h"
#include "sim/gods.h"
#include "sim/storage_yard.h"
#include "sim/temple_complex.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

// Chooses what a walker says and plays the matching voice file. figure_phrase_select stores a
// phrase number and an advisor on the figure, from its type, its action and the state of the city;
// some types fall back on a weighted draw among eight city concerns. figure_speech_play_selected
// then turns the type into a voice group, the group into a table row and the phrase into a file
// name, which goes to the engine's speech channel. The draw leaves its weights in
// speech_relevance, and figure_next_phrase uses them up one concern at a time, so a phrase must be
// selected before either of these is called.
uint8_t speech_relevance[SPEECH_CONCERNS];

// health, food, invasion, labour shortage, gods, kingdom, unemployment, entertainment
const uint8_t mood_advisors[SPEECH_CONCERNS] = {8, 13, 2, 1, 11, 5, 1, 10};

// clang-format off
const int16_t figure_voice_groups[102] = {
    -1, 202, 203, 204, 222, 213, -1, 245, 243, 222,   //   0..9
    242, -1, -1, -1, -1, 226, 227, 228, 229, 225,     //  10..19
    224, 225, -1, 205, -1, 211, 220, -3, -1, 235,     //  20..29
    236, 238, 239, 241, 240, 212, -1, -1, 222, 219,   //  30..39
    207, -1, 252, -1, -1, -1, -1, -1, -1, -1,         //  40..49
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,           //  50..59
    -1, -1, -1, -1, -1, -1, 221, -1, -1, -1,          //  60..69
    -1, -1, -1, -2, -1, 214, -1, 250, 249, 216,       //  70..79
    217, 218, -1, -1, -1, 212, -1, 237, 244, 246,     //  80..89
    215, -4, -1, -1, -1, -1, 212, -1, 206, -1,        //  90..99
    -1, -1,                                           // 100..101
};
// clang-format on
static_assert(std::size(figure_voice_groups) == 102);

// Rows count from 1, hence the extra one. Row 0 is never filled, and walker_voice_play_phrase
// refuses it.
char walker_voice_table[VOICE_ROWS + 1][VOICE_ROW_ENTRIES][VOICE_NAME_SIZE];

namespace
{

// Carts, warehousemen and dockers mention the distance when trip_length gives at least this much.
constexpr int32_t SPEECH_TRIP_LONG = 25;
constexpr int32_t ADVISOR_CHIEF = 13;
constexpr int32_t INVASION_FLAG_CHECK = 0x10;
constexpr int32_t INVASION_FLAG_SET = 0x04;
// Walks over the invasion events stop here even if the list were to loop.
constexpr int32_t MAX_EVENT_STEPS = 1000;

// Row: stem, general names, special names.
struct VoiceRow {
    int8_t row;
    const char *stem;
    // General names fill the start of a row and special ones follow. Row 44 has ten and three, so
    // entries 0..9 are taxman_g01 to taxman_g10 and entries 10..12 are taxman_e01 to taxman_e03.
    // This is why many phrases in choose start at 10.
    int8_t general;
    int8_t special;
};
// clang-format off
const VoiceRow voice_rows[] = {
    {1, "Immigrant", 0, 3}, {2, "Emigrant", 0, 5}, {3, "vagrant", 0, 2}, {4, "thief", 0, 4},
    {5, "disease", 0, 1}, {6, "scribe", 10, 1}, {7, "hunt_ant", 0, 2}, {8, "hunt_ostrich", 0, 2},
    {9, "hunt_bird", 0, 2}, {10, "fishing", 0, 3}, {11, "worker", 10, 3}, {12, "labor", 10, 2},
    {13, "woodcutter", 0, 2}, {14, "reed", 0, 2}, {15, "carpenter", 0, 2}, {16, "brick", 0, 2},
    {17, "stone", 0, 2}, {18, "mkt_buyer", 10, 2}, {19, "mkt_seller", 0, 2}, {20, "marketboy", 0, 3},
    {21, "cartpusher", 0, 3}, {22, "dockpusher", 0, 3}, {23, "barge", 0, 5}, {24, "caravan", 0, 5},
    {25, "juggler", 10, 1}, {26, "musician", 10, 1}, {27, "dancer", 10, 1}, {28, "senet", 10, 1},
    {29, "priest_osiris", 10, 2}, {30, "priest_ra", 10, 2}, {31, "priest_ptah", 10, 2},
    {32, "priest_seth", 10, 2}, {33, "priest_bast", 10, 4}, {34, "teacher", 10, 1}, {35, "library", 10, 1},
    {36, "water", 10, 0}, {37, "dentist", 10, 0}, {38, "doctor", 10, 1}, {39, "embalmer", 10, 1},
    {41, "fireman", 10, 3}, {42, "engineer", 10, 2}, {43, "police", 10, 8}, {44, "taxman", 10, 3},
    {45, "magistrate", 10, 5}, {46, "governor", 0, 2}, {47, "mervask", 0, 1}, {48, "warship", 0, 5},
    {49, "transport", 0, 4}, {51, "guard", 0, 4},
};
// clang-format on

// Names are at most 24 characters; a longer one would be cut there.
void set_name(int32_t row, int32_t entry, const char *name)
{
    char *out = walker_voice_table[row][entry];
    // One byte is kept back for the terminator written below.
    const size_t length = std::min(std::strlen(name), static_cast<size_t>(VOICE_NAME_SIZE - 1));
    std::memcpy(out, name, length);
    out[length] = '\0';
}

} // namespace

// Fills the table once; rows 40 and 50 are written out whole.
void walker_voice_table_build()
{
    // The flag makes repeated calls cheap, so the table can be asked for before each lookup
    // instead of at start-up.
    static bool built = false;
    if (built)
        return;
    built = true;
    // Every entry first gets a placeholder name, so a phrase beyond the names a row defines still
    // finds a file name and not an empty string.
    for (int32_t row = 1; row <= VOICE_ROWS; row++)
        for (int32_t e = 0; e < VOICE_ROW_ENTRIES; e++)
            set_name(row, e, "nothing.wav");
    for (const VoiceRow &r : voice_rows) {
        int32_t e = 0;
        char name[VOICE_NAME_SIZE * 2];
        // The entry index e runs on into the next loop, which puts the special names directly
        // after the general ones. Both loops stop at the end of the row.
        for (int32_t g = 1; g <= r.general && e < VOICE_ROW_ENTRIES; g++, e++) {
            std::snprintf(name, sizeof name, "%s_g%02d.wav", r.stem, g);
            set_name(r.row, e, name);
        }
        for (int32_t s = 1; s <= r.special && e < VOICE_ROW_ENTRIES; s++, e++) {
            std::snprintf(name, sizeof name, "%s_e%02d.wav", r.stem, s);
            set_name(r.row, e, name);
        }
    }
    // Entry 0 of this row keeps the placeholder; the apothecary's phrase in choose is 1.
    set_name(40, 1, "apothecary_e02.wav");
    set_name(40, 2, "apothecary_e03.wav");
    set_name(50, 0, "CHARIOT.wav");
}

namespace
{

Figure *figure_at(int32_t id)
{
    // Id 0 means no figure, so valid ids run from 1 to MAX_FIGURES - 1 and callers must expect a
    // null pointer.
    return id > 0 && id < MAX_FIGURES ? &figure_array[id] : nullptr;
}

int32_t figure_type_of(int32_t id)
{
    const Figure *f = figure_at(id);
    // The -1 equals no figure type, so comparisons with a missing figure simply fail.
    return f ? f->type : -1;
}

bool invasion_due()
{
    int32_t steps = 0;
    // Starting with previous at -1, the walk ends as soon as an index fails to rise. That covers
    // an answer of -1, with no event at all or after the last one, as well as a list that turns
    // back.
    for (int32_t e = scenario_events_next_invasion(-1), previous = -1;
         e > previous && steps < MAX_EVENT_STEPS; previous = e, e = scenario_events_next_invasion(e), steps++)
        if (scenario_event_is_due(e))
            return true;
    return false;
}

// The first invasion event whose flags carry 0x10 also carries 0x04.
bool invasion_flagged()
{
    int32_t steps = 0;
    for (int32_t e = scenario_events_next_invasion(-1), previous = -1;
         e > previous && steps < MAX_EVENT_STEPS;
         previous = e, e = scenario_events_next_invasion(e), steps++) {
        const int32_t flags = scenario_event_flags(e);
        // The first event with the check flag settles the answer; later events are not looked at,
        // whatever their flags.
        if (flags & INVASION_FLAG_CHECK)
            return (flags & INVASION_FLAG_SET) != 0;
    }
    return false;
}

// counter := counter + 1, back to 0 when it reaches n; the new value.
int32_t counter_mod(Figure &f, int32_t n)
{
    // With n = 3 a stored 0 gives 1, then 2, then 0 again. A stored value already above n also
    // returns to 0, so the result stays within 0..n-1.
    int32_t c = f.phrase_counter + 1;
    if (c >= n)
        c = 0;
    f.phrase_counter = static_cast<uint8_t>(c);
    return c;
}

int32_t trip_length(const Figure &f)
{
    // The longer of the two axis distances counts, not their sum. From (10, 10) to (30, 35) they
    // are 20 and 25, so the trip is 25 and just long enough for the long-trip phrase.
    const int32_t dx = std::abs(f.destination_x - f.source_x);
    const int32_t dy = std::abs(f.destination_y - f.source_y);
    return dx > dy ? dx : dy;
}

struct PhraseChoice {
    int32_t phrase = -1; // -1 none
    int32_t advisor = 0;
    // Looked at only when phrase is still -1; a phrase of the type's own takes precedence over the
    // mood.
    bool mood = false; // the type falls back on the mood phrase
};

// Picks the phrase for one figure and changes nothing on it but phrase_counter. Since that counter
// advances with each call for the types that use it, a second call can give a different phrase.
// The numbers are entries in the type's row of the voice table, except that the mood fallback is
// left to the caller.
PhraseChoice choose(Figure &f, int32_t id, bool due)
{
    const CityRecord &city = city_current();
    const int32_t action = f.action_state;
    // The meaning of this field depends on the type: carts test it for 1 or 2, the taxman for 1
    // and 7, and policemen and magistrates for 100.
    const int32_t level = f.delivery_blocked;
    const bool enemies = city.enemy_soldiers != 0;
    const bool hostile_ships = city.enemy_ships != 0;
    PhraseChoice c;
    auto say = [&c](int32_t phrase, int32_t advisor = 0) {
        c.phrase = phrase;
        // An advisor of 0 leaves the earlier one in place, so a case can set c.advisor first and
        // then call say with the phrase alone.
        if (advisor)
            c.advisor = advisor;
    };
    switch (f.type) {
    case 1: // immigrant
        say(counter_mod(f, 3));
        break;
    case 2: // emigrant
        switch (city_sentiment_level()) {
        case 1:
            say(1, 1);
            break;
        case 2:
            say(0, 1);
            break;
        case 3:
            say(2, 12);
            break;
        default:
            say(3, 1);
            break;
        }
        break;
    case 3: // vagrant
        say(counter_mod(f, 2), ADVISOR_CHIEF);
        break;
    case 4: // cart
        // Waiting with a blocked load and travelling far are separate complaints. A cart in
        // neither position has no phrase.
        if (action == 8) {
            if (level == 2)
                say(0, 1);
            else if (level == 1)
                say(1);
        } else if ((action == 9 || action == 10 || action == 11) && trip_length(f) >= SPEECH_TRIP_LONG) {
            say(2);
        }
        break;
    case 5: // ghost
        c.mood = true;
        // Unemployment is tested first and wins when both figures are above 5.
        if (city.unemployment_percent > 5)
            say(10);
        else if (city.labor_shortfall > 5)
            say(11);
        break;
    case 7: { // taxman
        c.mood = true;
        // The sums are 64 bits wide so that the multiplication by 100 cannot overflow. With 300
        // taxed out of 700 the share is 42, below 50, and phrase 10 is chosen.
        const int64_t taxed = static_cast<int64_t>(city.taxed_lower) + city.taxed_upper;
        const int64_t all = taxed + city.untaxed_lower + city.untaxed_upper;
        // Before the first tax pass there are no counts: the share says nothing then.
        if (all > 0 && taxed * 100 / all < 50)
            say(10, 12);
        else if (level >= 7)
            say(11, 12);
        else if (level >= 1)
            say(12, 12);
        break;
    }
    case 8: // engineer
        say(10);
        break;
    case 9: // warehouseman
        if (action == 8 && level == 2)
            say(1);
        else if (action == 9 && trip_length(f) >= SPEECH_TRIP_LONG)
            say(2);
        break;
    case 10: { // fireman
        c.mood = true;
        // The counter moves on at each selection, even when the phrase is not used. Its 13 values
        // cover the fireman's ten general and three special names.
        const int32_t counter = counter_mod(f, 13);
        if (action == 13)
            say(counter);
        break;
    }
    case 19:   // caravan
    case 21: { // its follower
        // The counter alternates between 1 and 2, so counter + 1 below gives phrase 2 or 3 in
        // turn. Phrases 0 and 4 are kept for particular trading results.
        int32_t counter = f.phrase_counter + 1;
        if (counter > 2)
            counter = 1;
        f.phrase_counter = static_cast<uint8_t>(counter);
        c.advisor = 6;
        if (action == 11) {
            // A trader leaving without having bought or sold anything says phrase 0; any trade at
            // all gives one of the alternating phrases.
            say(trader_stats_loads_bought(id) == 0 && trader_stats_loads_sold(id) == 0 ? 0 : counter + 1);
        } else if (action == 10) {
            // Goods ready for the trader are tested before room for its imports, so phrase 4 wins
            // when both hold.
            if (storage_yard_has_load_for_trader(id, f.owner, f.destination_building, f.trade_city))
                say(4);
            else if (storage_yard_can_take_import(id, f.owner, f.destination_building, f.trade_city))
                say(3);
            else
                say(counter + 1);
        } else {
            say(counter + 1);
        }
        break;
    }
    case 20: // junk
        c.advisor = 6;
        if (action == 13) {
            // Both counts must be 0 for phrase 2; a single load in either direction gives 4.
            say(trader_stats_loads_bought(id) == 0 && trader_stats_loads_sold(id) == 0 ? 2 : 4);
        } else if (action == 10) {
            switch (figure_dest_dock_activity(id)) {
            case 1:
                say(1);
                break;
            case 2:
                say(0);
                break;
            default:
                say(2);
                break;
            }
        } else {
            say(3);
        }
        break;
    case 23: // thief
        say(counter_mod(f, 4), ADVISOR_CHIEF);
        break;
    case 25: {                                                 // fishing boat
        static const int8_t by_action[6] = {2, 0, 0, 1, 2, 1}; // actions 8..13
        // The range check keeps the index within the six entries. Action 11, for example, reads
        // by_action[3] and gives phrase 1.
        if (action >= 8 && action <= 13)
            say(by_action[action - 8]);
        break;
    }
    case 26: // market girl
        say(action == 2 ? 0 : 1, 6);
        break;
    case 27: // priest
        c.mood = true;
        // Each god watches one part of the city. A temple of god 1 complains only while the
        // kingdom rating is below 20; otherwise no phrase is set and the priest falls back on the
        // mood.
        switch (building_temple_god(f.home_building)) {
        case 1:
            if (city.kingdom_rating < 20)
                say(11, 5);
            break;
        case 2:
            if (city.labor_shortfall > 10)
                say(11, 1);
            break;
        case 3:
            if (due)
                say(11, 2);
            break;
        case 4:
            // The order matters here: an add-on of kind 2 hides the complaints about sentiment and
            // entertainment, and low sentiment hides low entertainment.
            if (temple_complex_has_addon(f.home_building, 2))
                say(13, 8);
            else if (city.sentiment < 60)
                say(11, 13);
            else if (city.avg_entertainment < 60)
                say(12, 10);
            break;
        default:
            break;
        }
        break;
    case 32: // physician
        c.mood = true;
        if (city.city_health < 40)
            say(10, 8);
        break;
    case 33: // apothecary
        say(1, 8);
        break;
    case 34: // embalmer
        c.mood = true;
        if (city.city_health < 30)
            say(10, 8);
        break;
    case 38: // docker
        if (action == 11 || action == 12) {
            // The advisor is set even for a short trip, which then has no phrase to go with it.
            c.advisor = 6;
            if (trip_length(f) >= SPEECH_TRIP_LONG)
                say(1);
        }
        break;
    case 39: // buyer
        c.mood = true;
        if (action == 8)
            say(10, 6);
        else if (action == 9)
            say(11, 6);
        break;
    case 42: // wall guard
        if (!enemies)
            say(0, 2);
        else if (due)
            say(1, 2);
        else if (city.enemy_soldiers <= 10)
            say(2, 2);
        else if (city.enemy_soldiers <= 30)
            say(3, 2);
        break;
    case 66: // granary boy
        say(counter_mod(f, 3), 6);
        break;
    case 73: // hunter
        say(action == 12 ? 1 : 0);
        break;
    case 75: // lumberjack
    case 90: // reed cutter
        say(action == 11 ? 1 : 0, 6);
        break;
    case 77: // transport
        c.advisor = 3;
        // The tests run from the most immediate danger to the least: enemies during action 10,
        // then hostile ships, then a due invasion, then the quiet phrase.
        if (enemies && action == 10)
            say(0);
        else if (hostile_ships)
            say(1);
        else if (due)
            say(2);
        else
            say(3);
        break;
    case 78: // warship
        c.advisor = 3;
        // Action 12 has a phrase of its own only while enemies are present. Hostile ships count
        // for the other actions alone, so during 10 or 12 without enemies the choice falls to the
        // due invasion or the quiet phrase.
        if (enemies && action == 10)
            say(0);
        else if (enemies && action == 12)
            say(1);
        else if (hostile_ships && action != 10 && action != 12)
            say(2);
        else if (due)
            say(3);
        else
            say(4);
        break;
    case 79: // carpenter
    case 81: // stone mason
        say(action == 9 ? 0 : 1, 14);
        break;
    case 80: // brick layer
        say(action == 10 ? 0 : 1, 14);
        break;
    case 85: // laborer
        // A farm in need of workers comes before what the labourer is doing.
        if (flood_farm_needs_worker())
            say(11);
        else if ((action >= 15 && action <= 23) || action == 26 || action == 30)
            say(12, 14);
        break;
    case 88: { // policeman
        // Advanced on each selection, though only a fight uses it. The result 0..3 gives phrases
        // 14..17, the last four of the eighteen police names.
        const int32_t counter = counter_mod(f, 4);
        if (action == 5) {
            // The opponent and the target are both looked at, since either may be the one of type
            // 22 or 23. A missing figure gives -1 and matches neither.
            const int32_t opponent = figure_type_of(f.current_opponent);
            const int32_t linked = figure_type_of(f.target_figure);
            if (opponent == 23 || opponent == 22 || linked == 23 || linked == 22)
                say(13, ADVISOR_CHIEF);
            else
                say(14 + counter);
        } else if (level >= 100) {
            say(11, ADVISOR_CHIEF);
        } else {
            say(10);
        }
        break;
    }
    case 89: // magistrate
        if (level >= 100)
            say(13, ADVISOR_CHIEF);
        else
            say(12);
        break;
    case 91: // festival priest
        say(10, 11);
        break;
    case 96: // stone puller
        say(12, 14);
        break;
    case 98: // plague walker
        say(0, 8);
        break;
    case 15:
    case 16:
    case 17:
    case 18:
    case 29:
    case 30:
    case 31:
    case 40:
    case 87:
        // These types have no phrase of their own and speak only of the city's mood.
        c.mood = true;
        break;
    default:
        break;
    }
    return c;
}

int32_t god_group(int32_t building_id)
{
    const int32_t god = building_temple_god(building_id);
    // Gods 0..4 map to groups 230..234, so god 3 gives 233. A building without such a god gives
    // -1, which plays nothing.
    return god >= 0 && god <= 4 ? 230 + god : -1;
}

} // namespace

void figure_phrase_select(int32_t figure_id)
{
    Figure *f = figure_at(figure_id);
    if (!f)
        return;
    // The old phrase and advisor are cleared first, so nothing from an earlier selection remains
    // if the type has nothing to say.
    f->phrase_number = 0;
    speech_category = -1;
    f->phrase_advisor = 0;
    const bool due = invasion_due();
    const PhraseChoice c = choose(*f, figure_id, due);
    f->phrase_advisor = static_cast<uint8_t>(c.advisor);
    // The mood is drawn only when the type allows it and found no phrase of its own. The draw
    // refills speech_relevance, which figure_next_phrase reads later.
    if (c.phrase < 0 && c.mood) {
        const int32_t m = figure_mood_phrase();
        speech_category = m;
        f->phrase_number = static_cast<int8_t>(m);
        // Results from MOOD_PHRASE_NO_CONCERN upwards are not concerns and have no place in
        // mood_advisors, so the chief advisor answers for them.
        f->phrase_advisor = m >= MOOD_PHRASE_NO_CONCERN ? ADVISOR_CHIEF : mood_advisors[m];
        return;
    }
    // A choice of -1 is stored as well; walker_voice_play_phrase plays nothing for it.
    f->phrase_number = static_cast<int8_t>(c.phrase);
    speech_category = c.phrase;
}

// Gives each concern a weight and returns their sum: 1 means quiet, 4 to 8 a worry, 0 left out.
// The flag all_clear is only ever lowered here, so the caller must set it to 1 beforehand.
int32_t speech_relevance_compute(uint8_t relevance[SPEECH_CONCERNS], int32_t *all_clear)
{
    std::memset(relevance, 0, SPEECH_CONCERNS);
    const CityRecord &city = city_current();
    const bool flagged = invasion_flagged();
    const bool due = invasion_due();
    int32_t sum = 0;
    for (int32_t i = 0; i < SPEECH_CONCERNS; i++) {
        int32_t w = 1;
        switch (i) {
        case 0:
            // The worst band is tested first. A health of 25 is not below 20 but is below 30, so
            // the weight is 6.
            w = city.city_health < 20 ? 8 : city.city_health < 30 ? 6 : city.city_health < 40 ? 4 : 1;
            break;
        case 1:
            w = city.food_months < 1 ? 6 : city.food_months < 2 ? 4 : 1;
            break;
        case 2:
            // A due invasion against a city with a legion or a warship is still a worry, a lesser one.
            if (!due)
                w = 1;
            else if (formation_legion_count == 0 && city_warship_count() == 0)
                w = 8;
            else
                w = 4;
            break;
        case 3: {
            // Both totals are summed over all labour categories, so a surplus in one can hide a
            // shortage in another.
            int64_t needed = 0;
            int64_t allocated = 0;
            for (const LaborCategory &l : city.labor) {
                needed += l.needed;
                allocated += l.allocated;
            }
            // With no workers needed there is no shortage, and the division below would be by
            // zero.
            if (needed == 0) {
                w = 1;
            } else {
                // With 200 needed and 180 allocated, 90 percent are there and 10 are missing. That
                // is above 5 but not above 10, so the weight is 4.
                const int64_t missing = 100 - allocated * 100 / needed;
                w = missing > 20 ? 8 : missing > 10 ? 6 : missing > 5 ? 4 : 1;
            }
            break;
        }
        case 4: {
            // The angriest god decides alone. Moods of 80, 70 and 25 give 25 and a weight of 4,
            // however content the others are.
            int32_t lowest = 100;
            for (int8_t mood : city.god_moods)
                if (mood < lowest)
                    lowest = mood;
            w = lowest <= 20 ? 6 : lowest <= 30 ? 4 : 1;
            break;
        }
        case 5:
            if (flagged)
                w = 0;
            else
                w = city.kingdom_rating <= 0   ? 8
                    : city.kingdom_rating < 20 ? 6
                    : city.kingdom_rating < 40 ? 4
                                               : 1;
            break;
        case 6:
            if (city.population <= 0) {
                w = 1;
            } else {
                // The share is taken of the whole population, not of the workforce. With 60
                // unemployed among 500 people it is 12, which gives 6. An empty city is handled
                // above to avoid dividing by zero.
                const int64_t share = static_cast<int64_t>(city.workers_unemployed) * 100 / city.population;
                w = share > 17 ? 8 : share > 10 ? 6 : share > 5 ? 4 : 1;
            }
            break;
        default:
            w = city.avg_entertainment <= 0 ? 6 : city.avg_entertainment < 20 ? 4 : 1;
            break;
        }
        // The lowest weight for a worry is 4, so a single worry is enough to end the all-clear.
        if (w >= 4)
            *all_clear = 0;
        relevance[i] = static_cast<uint8_t>(w);
        sum += w;
    }
    // Labour shortage and unemployment exclude each other.
    if (relevance[3] == 1 && relevance[6] >= 1) {
        // The weight removed is 1, so the returned sum still matches the array. With shortage 1
        // and unemployment 6 only unemployment remains. When both are quiet the shortage is the
        // one dropped, and when both are worries neither is.
        relevance[3] = 0;
        return sum - 1;
    }
    if (relevance[3] > 1 && relevance[6] == 1) {
        relevance[6] = 0;
        return sum - 1;
    }
    return sum;
}

// Draws one concern at random, with a chance that grows with its weight, and leaves the weights in
// speech_relevance. The result is a concern index, or one of the two MOOD_PHRASE values when there
// is no worry to name.
int32_t figure_mood_phrase()
{
    int32_t all_clear = 1;
    const int32_t s = speech_relevance_compute(speech_relevance, &all_clear);
    if (s <= 0)
        return MOOD_PHRASE_ALL_CLEAR;
    // Each share is rounded down, so the total can fall short of 100. Weights of 8, 1, 1, 0, 1, 1,
    // 1, 1 sum to 14; the shares are 57 and six times 7, which makes 99.
    int32_t total = 0;
    for (uint8_t w : speech_relevance)
        total += w * 100 / s;
    // Masking with total keeps r between 0 and total, so the running sum below is sure to reach
    // it.
    const int32_t r = random_state.random_a_7 & total;
    if (all_clear)
        return MOOD_PHRASE_ALL_CLEAR;
    int32_t chosen = SPEECH_CONCERNS - 1;
    int32_t c = 0;
    for (int32_t i = 0; i < SPEECH_CONCERNS; i++) {
        // With the shares 57, 7, 7 and so on, an r of 35 picks concern 0 and an r of 64 picks
        // concern 1. A concern of weight 0 adds nothing to the sum and is passed over.
        c += speech_relevance[i] * 100 / s;
        if (r <= c) {
            chosen = i;
            break;
        }
    }
    // The draw can land on a quiet concern even when another is pressing; the walker then says
    // that nothing troubles him.
    return speech_relevance[chosen] == 1 ? MOOD_PHRASE_NO_CONCERN : chosen;
}

// Gives the voice group of a figure, or -1 for a silent one. Positive table values are groups
// already; -2 depends on the animal of the climate, -3 on the god of the home building and -4 on
// the type held in the figure's resource field.
int32_t figure_phrase_group(int32_t figure_id)
{
    const Figure *f = figure_at(figure_id);
    if (!f || f->type >= std::size(figure_voice_groups))
        return -1;
    const int32_t g = figure_voice_groups[f->type];
    if (g > 0)
        return g;
    switch (g) {
    case -2:
        switch (climate_animal_figure_type()) {
        case 68:
            return 210;
        case 69:
            return 209;
        case 70:
            return 208;
        default:
            return -1;
        }
    case -3:
        return god_group(f->home_building);
    case -4: {
        // A festival priest speaks as the type it stands for.
        if (f->resource >= std::size(figure_voice_groups))
            return -1;
        const int32_t stand_in = figure_voice_groups[f->resource];
        if (stand_in == -3)
            return god_group(f->home_building);
        if (stand_in == -4 || stand_in == -2 || stand_in == -1)
            return -1;
        return stand_in;
    }
    default:
        return -1;
    }
}

void figure_speech_play_selected()
{
    const int32_t id = building_info_selected_figure();
    Figure *f = figure_at(id);
    if (!f)
        return;
    // These six types have -1 in the group table, so the sound started here is all they make and
    // the function ends at the group test below.
    switch (f->type) {
    case 83:
        sound_play_figure_action(id, 0, 0);
        break;
    case 69:
        sound_play_figure_action(id, 1, 0);
        break;
    case 70:
        sound_play_figure_action(id, 2, 0);
        break;
    case 84:
        sound_play_figure_action(id, 3, 0);
        break;
    case 82:
        sound_play_figure_action(id, 4, 0);
        break;
    case 68:
        sound_play_figure_action(id, 5, 0);
        break;
    default:
        break;
    }
    const int32_t g = figure_phrase_group(id);
    if (g < SPEECH_FIRST_GROUP)
        return;
    speech_category = f->phrase_number;
    // Groups are numbered consecutively, so the first one lands on row 1 of the voice table. The
    // phrase comes from figure_phrase_select, which must have run for this figure.
    walker_voice_play_phrase(g - (SPEECH_FIRST_GROUP - 1), f->phrase_number);
}

// Moves the selected figure on to its next most pressing concern. It only sets the phrase and asks
// for a redraw; playing the voice is left to the caller.
void figure_next_phrase()
{
    Figure *f = figure_at(building_info_selected_figure());
    if (!f)
        return;
    const int32_t p = f->phrase_number;
    if (p == MOOD_PHRASE_ALL_CLEAR) {
        screen_redraw_request = 1;
        return;
    }
    // The concern just spoken of is struck off so that it is not chosen again. Phrases outside
    // 0..7 name no concern and strike nothing.
    if (p >= 0 && p < SPEECH_CONCERNS)
        speech_relevance[p] = 0;
    int32_t b = 0;
    // The strict comparison lets the lower index win when two weights are equal.
    for (int32_t i = 1; i < SPEECH_CONCERNS; i++)
        if (speech_relevance[i] > speech_relevance[b])
            b = i;
    // Weights of 1 are quiet and not worth a phrase. From 8, 4, 1 and ones after that, with phrase
    // 0 current, the first call moves to concern 1 and the next finds nothing more, so the phrase
    // stays as it is.
    if (speech_relevance[b] > 1) {
        speech_relevance[b] = 0;
        f->phrase_number = static_cast<int8_t>(b);
        speech_category = b;
        f->phrase_advisor = mood_advisors[b];
    }
    screen_redraw_request = 1;
}

int32_t walker_voice_play_phrase(int32_t row, int32_t phrase)
{
    // Both come from saved bytes: outside the table nothing plays.
    if (row <= 0 || row > VOICE_ROWS || phrase < 0 || phrase >= VOICE_ROW_ENTRIES)
        return 0;
    walker_voice_table_build();
    char name[32];
    std::snprintf(name, sizeof name, "%s", walker_voice_table[row][phrase]);
    return walker_voice_play(name);
}

namespace
{

int32_t speech_play(const char *path)
{
    sound_engine.set_stream_volume(SOUND_CHANNEL_SPEECH, settings_record.speech_volume);
    // This must come before play_stream, which starts the new stream at the volume stored for the
    // channel.
    sound_engine.set_speech_volume(settings_record.speech_volume);
    return sound_engine.play_stream(path, SOUND_CHANNEL_SPEECH, 1);
}

constexpr size_t SPEECH_PATH_SIZE = 128;

} // namespace

int32_t walker_voice_play(const char *name)
{
    if (!sound_engine_up || !settings_record.speech_enabled || !name)
        return 0;
    static char path[SPEECH_PATH_SIZE];
    const int n = std::snprintf(path, sizeof path, "audio\\voice\\walker\\%s", name);
    // snprintf returns the full length it needed, so a value at or above the buffer size means the
    // path was cut. Nothing is played then, because the shortened path would name a different
    // file.
    if (n < 0 || n >= static_cast<int>(sizeof path))
        return 0;
    return speech_play(path);
}

// Looks for the file under the program's own path first and then on the data drive. It returns 0
// when speech is off, -1 when the file is not found or a path is too long, and otherwise the
// result of play_stream.
int32_t mission_voice_play(const char *name)
{
    if (!sound_engine_up || !settings_record.speech_enabled || !name)
        return 0;
    char path[SPEECH_PATH_SIZE];
    int n = std::snprintf(path, sizeof path, "audio\\voice\\mission\\%s", name);
    if (n < 0 || n >= static_cast<int>(sizeof path))
        return -1;
    // The drive letter, colon and backslash add three characters, so a path that fitted the first
    // buffer also fits here.
    char alternative[SPEECH_PATH_SIZE + 4];
    const char *found = path;
    // The file is opened just to learn whether it exists, since play_stream returns 1 for a
    // missing one too.
    FILE *f = file_open(path, "rb");
    if (!f) {
        n = std::snprintf(alternative, sizeof alternative, "%c:\\%s", settings_record.data_drive, path);
        if (n < 0 || n >= static_cast<int>(sizeof alternative))
            return -1;
        f = file_open(alternative, "rb");
        if (!f)
            return -1;
        found = alternative;
    }
    // The check is over, and the engine loads the file itself by name.
    std::fclose(f);
    return speech_play(found);
}
