// The figure loop of every game tick, the handler table by figure type, the handlers' timing records and the
// speech phrase groups given to new figures.
#include "figure/figure_action.h"

#include "figure/figure_handlers.h"
#include "figure/figure_store.h"
#include "platform/platform.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/formation.h"
#include "sim/gods.h"
#include "sim/walker_spawn.h"

#include <cstring>
#include <iterator>

int32_t current_figure_id = MAX_FIGURES;
int32_t figures_processed_this_tick;
FigureTypeTiming figure_type_timings[FIG_TYPE_COUNT];
bool figure_timing_high_resolution;
int32_t figure_phrase_counters[FIGURE_PHRASE_GROUP_COUNT];

// Types 11-13 share one handler, as do 15-18; 0, 72 and 94 exist as records but never act.
// clang-format off
const FigureHandler figure_type_handlers[FIG_TYPE_COUNT] = {
    nullptr,                         //   0 FIG_NULL
    figure_immigrant_action,         //   1 FIG_IMMIGRANT
    figure_emigrant_action,          //   2 FIG_EMMIGRANT
    figure_vagrant_action,           //   3 FIG_VAGRANT
    figure_cart_action,              //   4 FIG_CART
    figure_roaming_service_action,   //   5 FIG_GHOST
    figure_explosion_action,         //   6 FIG_EXPLOSION
    taxman_action,                   //   7 FIG_TAXMAN
    engineer_action,                 //   8 FIG_ENGINEER
    storage_cart_action,             //   9 FIG_WAREHOUSEMAN
    fireman_action,                  //  10 FIG_FIREMAN
    figure_legion_soldier_action,    //  11 FIG_LEG_MISS
    figure_legion_soldier_action,    //  12 FIG_LEG_AUX
    figure_legion_soldier_action,    //  13 FIG_LEG_HEAVY
    figure_standard_action,          //  14 FIG_STANDARD
    figure_entertainer_action,       //  15 FIG_JUGGLER
    figure_entertainer_action,       //  16 FIG_MUSICIAN
    figure_entertainer_action,       //  17 FIG_DANCER
    figure_entertainer_action,       //  18 FIG_BULLFIGHTER
    caravan_action,                  //  19 FIG_CARAVAN
    trade_ship_action,               //  20 FIG_JUNK
    figure_van_follower_action,      //  21 FIG_VAN_FOLLOWER
    figure_simple_crime_action,      //  22 FIG_SIMPLE_CRIME
    figure_thief_action,             //  23 FIG_THIEF
    figure_rioter_action,            //  24 FIG_RIOTER_TORCH
    fishing_boat_action,             //  25 FIG_FISHING_BOAT
    figure_roaming_service_action,   //  26 FIG_MARKET_GIRL
    figure_roaming_service_action,   //  27 FIG_PRIEST
    figure_bubbles_action,           //  28 FIG_BUBBLES
    figure_roaming_service_action,   //  29 FIG_TEACHER
    figure_roaming_service_action,   //  30 FIG_LIBRARIAN
    figure_roaming_service_action,   //  31 FIG_DENTIST
    figure_roaming_service_action,   //  32 FIG_PHYSICIAN
    figure_roaming_service_action,   //  33 FIG_APOTHECARY
    figure_roaming_service_action,   //  34 FIG_EMBALMER
    figure_roaming_service_action,   //  35 FIG_WORKER
    map_flag_action,                 //  36 FIG_MAP_FLAG
    flotsam_action,                  //  37 FIG_FLOTSAM
    docker_action,                   //  38 FIG_DOCKER
    market_buyer_action,             //  39 FIG_BUYER
    patrician_action,                //  40 FIG_PATRICIAN
    figure_barbarian_action,         //  41 FIG_BARBARIAN
    figure_wallguy_action,           //  42 FIG_WALLGUY
    enemy_soldier_action,            //  43 FIG_ENEMY_MISS
    enemy_soldier_action,            //  44 FIG_ENEMY_AUX
    enemy_soldier_action,            //  45 FIG_ENEMY_HEAVY
    enemy_soldier_action,            //  46 FIG_ENEMY_CAMEL
    enemy_soldier_action,            //  47 FIG_ENEMY_ELEPHANT
    enemy_soldier_action,            //  48 FIG_BARB_CHARIOT
    enemy_soldier_action,            //  49 FIG_BARB_LIGHT
    enemy_soldier_action,            //  50 FIG_BARB_HEAVY
    enemy_soldier_action,            //  51 FIG_BARB_MISS
    enemy_soldier_action,            //  52 FIG_BARB_HORSE
    enemy_soldier_action,            //  53 FIG_BARB_HEAVY2
    enemy_soldier_action,            //  54 FIG_EGYPT_AUX
    enemy_soldier_action,            //  55 FIG_EGYPT_MISS
    enemy_soldier_action,            //  56 FIG_EGYPT_HEAVY
    enemy_soldier_action,            //  57 FIG_ENEMY_LEG_HEAVY
    figure_barb_donkey_action,       //  58 FIG_BARB_DONKEY
    figure_arrow_action,             //  59 FIG_ARROW
    figure_player_missile_action,    //  60 FIG_PLAYER_MISSILE
    figure_bolt_action,              //  61 FIG_BOLT
    figure_ballista_action,          //  62 FIG_BALLISTA
    creature_action,                 //  63 FIG_CREATURE
    missionary_action,               //  64 FIG_MISSIONARY
    seagulls_action,                 //  65 FIG_SEAGULLS
    porter_action,                   //  66 FIG_GRANARY_BOY
    shipwreck_action,                //  67 FIG_SHIPWRECK
    birds_action,                    //  68 FIG_BIRDS
    ostrich_action,                  //  69 FIG_OSTRICH
    antelope_action,                 //  70 FIG_ANTELOPE
    figure_enemy_missile_action,     //  71 FIG_ENEMY_MISSILE
    nullptr,                         //  72 FIG_CHARIOT_RACERS
    hunter_action,                   //  73 FIG_HUNTER
    hunter_spear_action,             //  74 FIG_HUNTER_SPEAR
    lumberjack_action,               //  75 FIG_LUMBERJACK
    ferry_boat_action,               //  76 FIG_FERRY_BOAT
    transport_action,                //  77 FIG_TRANSPORT
    warship_action,                  //  78 FIG_WARSHIP
    carpenter_action,                //  79 FIG_CARPENTER
    brick_layer_action,              //  80 FIG_BRICK_LAYER
    stone_mason_action,              //  81 FIG_STONE_MASON
    croc_action,                     //  82 FIG_CROC
    hyena_action,                    //  83 FIG_HYENA
    hippo_action,                    //  84 FIG_HIPPO
    laborer_action,                  //  85 FIG_LABORER
    pulled_stone_action,             //  86 FIG_PULLED_STONE
    water_carrier_action,            //  87 FIG_WATER_CARRIER
    policeman_action,                //  88 FIG_POLICEMAN
    magistrate_action,               //  89 FIG_MAGISTRATE
    reed_cutter_action,              //  90 FIG_REED_CUTTER
    festival_walker_action,          //  91 FIG_FESTIVAL_PRIEST
    enemy_transport_action,          //  92 FIG_ENEMY_TRANSPORT
    enemy_warship_action,            //  93 FIG_ENEMY_WARSHIP
    nullptr,                         //  94 FIG_FUNERAL_WALKER
    jumping_fish_action,             //  95 FIG_JUMPING_FISH
    stone_puller_action,             //  96 FIG_STONE_PULLER
    showman_action,                  //  97 FIG_SHOWMAN
    plague_walker_action,            //  98 FIG_PLAGUE_DUDE
    figure_bedouin_action,           //  99 FIG_BEDOUIN
    egypt_warship_action,            // 100 FIG_EGYPT_WARSHIP
    egypt_transport_action,          // 101 FIG_EGYPT_TRANSPORT
};
// clang-format on
static_assert(std::size(figure_type_handlers) == FIG_TYPE_COUNT);

namespace
{

// The timing records read the platform's fast counter around each handler: the difference gives the
// high-resolution seconds, and the millisecond clock is the counter's count of whole
// milliseconds since the records' base.
struct TimingScale {
    bool ready = false;
    uint64_t base = 0;
    double ms_per_count = 0;
    double seconds_per_count = 0;
};
TimingScale timing_scale;

void timing_scale_init()
{
    const double frequency = plat_counter_frequency();
    timing_scale.base = plat_counter();
    timing_scale.ms_per_count = 1000.0 / frequency;
    timing_scale.seconds_per_count = 1.0 / frequency;
    timing_scale.ready = true;
}

int64_t counter_ms(uint64_t count)
{
    return static_cast<int64_t>(static_cast<double>(count - timing_scale.base) * timing_scale.ms_per_count);
}

// One handler call of the type from start to end; start_ms and end_ms are the two counts in whole
// milliseconds (counter_ms), passed in so that a count shared by two calls is converted once.
void timing_add(int32_t type, uint64_t start, int64_t start_ms, uint64_t end, int64_t end_ms)
{
    FigureTypeTiming &t = figure_type_timings[type];
    const int32_t elapsed_ms = static_cast<int32_t>(end_ms - start_ms);
    t.calls++;
    t.total_ms += elapsed_ms;
    if (elapsed_ms > t.longest_ms)
        t.longest_ms = elapsed_ms;
    if (figure_timing_high_resolution) {
        const double seconds = static_cast<double>(end - start) * timing_scale.seconds_per_count;
        t.total_seconds += seconds;
        if (seconds > t.longest_seconds)
            t.longest_seconds = seconds;
    }
}

// The start of each tick: the counts that the handlers build up again, and the criminal alarm's fall.
void clear_tick_counters()
{
    CityRecord &city = city_current();
    city.enemy_soldiers = 0;
    city.enemy_heavy_soldiers = 0;
    city.own_soldiers = 0;
    city.rioters = 0;
    city.barbarians = 0;
    city.animals = 0;
    if (city.criminal_alarm > 0)
        city.criminal_alarm--;
    figures_processed_this_tick = 0;
}

} // namespace

void (*figure_handler_observer)(int32_t type) = nullptr;

void figure_action_all()
{
    if (!timing_scale.ready)
        timing_scale_init();
    clear_tick_counters();
    // One counter read per handler: the read after a handler starts the next one, as only the loop's
    // own few steps lie between them. A deletion in between takes a fresh read, so that no handler is
    // charged with it.
    uint64_t mark = 0;
    int64_t mark_ms = 0;
    bool mark_valid = false;
    for (current_figure_id = 1; current_figure_id < MAX_FIGURES; current_figure_id++) {
        Figure &f = figure_array[current_figure_id];
        if (f.state == FIGURE_STATE_FREE)
            continue;
        if (f.targeted_by) {
            const Figure &aimer = *figure_get(f.targeted_by);
            if (aimer.state != FIGURE_STATE_ALIVE || aimer.target_figure != current_figure_id)
                f.targeted_by = 0;
        }
        figures_processed_this_tick++;
        // The type may come from a saved game: one outside the table acts as a type without a handler.
        const int32_t type = f.type;
        if (figure_type_is_valid(type) && figure_type_handlers[type]) {
            if (figure_handler_observer)
                figure_handler_observer(type);
            if (!mark_valid) {
                mark = plat_counter();
                mark_ms = counter_ms(mark);
            }
            figure_type_handlers[type]();
            const uint64_t end = plat_counter();
            const int64_t end_ms = counter_ms(end);
            timing_add(type, mark, mark_ms, end, end_ms);
            mark = end;
            mark_ms = end_ms;
            mark_valid = true;
        }
        if (f.state == FIGURE_STATE_DEAD) {
            figure_delete(current_figure_id);
            mark_valid = false;
        }
    }
}

void figure_action_init_timers()
{
    std::memset(figure_type_timings, 0, sizeof figure_type_timings);
    timing_scale_init();
    figure_timing_high_resolution = true;
}

namespace
{

struct PhraseRule {
    int16_t group; // 254..290; FIGURE_PHRASE_NONE for no speech; 0 leaves group and sequence alone
    int16_t wrap;
};

constexpr PhraseRule PHRASE_UNTOUCHED = {0, 0};
constexpr PhraseRule PHRASE_SILENT = {FIGURE_PHRASE_NONE, 0};

// Groups 281..288 of the enemy soldiers, by the nation of their formation.
constexpr int16_t ENEMY_PHRASE_GROUPS[8] = {285, 287, 286, 288, 284, 283, 282, 281};

PhraseRule phrase_rule(int32_t type)
{
    switch (type) {
    case FIG_IMMIGRANT:
    case FIG_EMMIGRANT:
    case FIG_CART:
    case FIG_GHOST:
    case FIG_WAREHOUSEMAN:
    case FIG_WORKER:
    case FIG_DOCKER:
    case FIG_EGYPT_AUX:
    case FIG_EGYPT_MISS:
    case FIG_EGYPT_HEAVY:
    case FIG_LUMBERJACK:
    case FIG_CARPENTER:
    case FIG_BRICK_LAYER:
    case FIG_STONE_MASON:
    case FIG_LABORER:
    case FIG_WATER_CARRIER:
    case FIG_REED_CUTTER:
    case FIG_STONE_PULLER:
    case FIG_PLAGUE_DUDE:
        return {254, 128};
    case FIG_VAGRANT:
        return {255, 32};
    case FIG_SIMPLE_CRIME:
    case FIG_THIEF:
        return {256, 16};
    case FIG_PATRICIAN:
        return {257, 32};
    case FIG_HUNTER:
        return {258, 16};
    case FIG_MARKET_GIRL:
    case FIG_BUYER:
        return {259, 32};
    case FIG_GRANARY_BOY:
        return {260, 16};
    case FIG_JUNK:
        return {261, 16};
    case FIG_CARAVAN:
    case FIG_VAN_FOLLOWER:
        return {262, 16};
    case FIG_JUGGLER:
    case FIG_BULLFIGHTER:
        return {263, 32};
    case FIG_MUSICIAN:
        return {264, 32};
    case FIG_DANCER:
        return {265, 16};
    case FIG_TEACHER:
    case FIG_LIBRARIAN:
        return {271, 32};
    case FIG_DENTIST:
    case FIG_PHYSICIAN:
    case FIG_APOTHECARY:
        return {272, 32};
    case FIG_EMBALMER:
        return {273, 16};
    case FIG_FIREMAN:
        return {274, 16};
    case FIG_ENGINEER:
        return {275, 16};
    case FIG_POLICEMAN:
        return {276, 16};
    case FIG_TAXMAN:
        return {277, 16};
    case FIG_MAGISTRATE:
        return {278, 16};
    case FIG_FERRY_BOAT:
        return {279, 16};
    case FIG_WALLGUY:
        return {280, 32};
    case FIG_ENEMY_TRANSPORT:
    case FIG_ENEMY_WARSHIP:
    case FIG_EGYPT_WARSHIP:
    case FIG_EGYPT_TRANSPORT:
        return {289, 16};
    case FIG_BEDOUIN:
        return {290, 16};
    case FIG_EXPLOSION:
    case FIG_STANDARD:
    case FIG_CREATURE:
    case FIG_SEAGULLS:
    case FIG_CHARIOT_RACERS:
    case FIG_JUMPING_FISH:
    case FIG_SHOWMAN:
        return PHRASE_UNTOUCHED;
    default:
        return PHRASE_SILENT;
    }
}

} // namespace

void figure_assign_phrase(int32_t id)
{
    if (id <= 0 || id >= MAX_FIGURES)
        return;
    Figure &f = figure_array[id];
    PhraseRule rule = phrase_rule(f.type);
    if (f.type == FIG_ENEMY_MISS || f.type == FIG_ENEMY_AUX || f.type == FIG_ENEMY_HEAVY) {
        const int32_t nation = formation_get(f.formation)->army_type;
        if (nation >= static_cast<int32_t>(std::size(ENEMY_PHRASE_GROUPS))) {
            f.phrase_group = -1;
            f.phrase_sequence = -1;
            return;
        }
        // Nation 3 has one phrase more than the others: its sequence runs 0..16.
        rule = {ENEMY_PHRASE_GROUPS[nation], static_cast<int16_t>(nation == 3 ? 17 : 16)};
    }
    if (rule.group == 0)
        return;
    f.phrase_group = rule.group;
    if (rule.group == FIGURE_PHRASE_NONE)
        return;
    int32_t &counter = figure_phrase_counters[rule.group - FIGURE_PHRASE_FIRST_GROUP];
    f.phrase_sequence = static_cast<int16_t>(counter);
    counter++;
    if (counter >= rule.wrap)
        counter = 0;
}

namespace
{
// Priests' groups 266..270 by god; their counters, like the festival walkers', wrap at 16 or 32.
constexpr int32_t PRIEST_PHRASE_FIRST_GROUP = 266;
constexpr int32_t GOD_COUNT = 5;
constexpr int16_t PRIEST_PHRASE_WRAP = 16;

// The wrap of each group's counter, gathered from the rules of every type and nation.
struct PhraseWraps {
    int16_t wrap[FIGURE_PHRASE_GROUP_COUNT] = {};
    void note(int32_t group, int16_t value)
    {
        const int32_t index = group - FIGURE_PHRASE_FIRST_GROUP;
        if (index >= 0 && index < FIGURE_PHRASE_GROUP_COUNT && value > wrap[index])
            wrap[index] = value;
    }
};

PhraseWraps phrase_wraps()
{
    PhraseWraps w;
    for (int32_t type = 0; type < FIG_TYPE_COUNT; type++) {
        const PhraseRule rule = phrase_rule(type);
        w.note(rule.group, rule.wrap);
    }
    for (size_t nation = 0; nation < std::size(ENEMY_PHRASE_GROUPS); nation++)
        w.note(ENEMY_PHRASE_GROUPS[nation], nation == 3 ? 17 : 16);
    for (int32_t god = 0; god < GOD_COUNT; god++)
        w.note(PRIEST_PHRASE_FIRST_GROUP + god, PRIEST_PHRASE_WRAP);
    return w;
}

// The group a figure of that type speaks from, as at its creation: FIGURE_PHRASE_NONE without speech, 0
// for the types whose group creation leaves alone.
int32_t phrase_group_of(const Figure &f)
{
    if (f.type == FIG_PRIEST) {
        const int32_t god = building_temple_god(f.home_building);
        return god >= 0 && god < GOD_COUNT ? PRIEST_PHRASE_FIRST_GROUP + god : FIGURE_PHRASE_NONE;
    }
    if (f.type == FIG_FESTIVAL_PRIEST) {
        const int32_t group = festival_priest_phrase_group(f.home_building);
        return group ? group : FIGURE_PHRASE_NONE;
    }
    if (f.type == FIG_ENEMY_MISS || f.type == FIG_ENEMY_AUX || f.type == FIG_ENEMY_HEAVY) {
        const int32_t nation = formation_get(f.formation)->army_type;
        return nation >= 0 && nation < static_cast<int32_t>(std::size(ENEMY_PHRASE_GROUPS))
                   ? ENEMY_PHRASE_GROUPS[nation]
                   : FIGURE_PHRASE_NONE;
    }
    return phrase_rule(f.type).group;
}
} // namespace

void figure_phrase_groups_after_load()
{
    // Free records and the ambient types keep their bytes, as creation leaves them: loading a game and
    // saving it again must give the same file.
    for (int32_t id = 1; id < MAX_FIGURES; id++) {
        Figure &f = figure_array[id];
        if (f.state == FIGURE_STATE_FREE)
            continue;
        const int32_t group = f.type == 0 ? FIGURE_PHRASE_NONE : phrase_group_of(f);
        if (group != 0)
            f.phrase_group = group;
    }
    const PhraseWraps w = phrase_wraps();
    for (int32_t i = 0; i < FIGURE_PHRASE_GROUP_COUNT; i++)
        if (w.wrap[i] > 0 && figure_phrase_counters[i] >= w.wrap[i])
            figure_phrase_counters[i] = 0;
}

void figure_phrase_counters_randomize()
{
    for (int32_t &counter : figure_phrase_counters)
        counter = plat_rand() & 15;
}
