// The figure loop: id order, dispatch by type, deletion after the handler, figures created or ended during
// the loop, the per-tick counters; and the phrase groups given to new figures.
#include "figure/figure_action.h"
#include "figure/figure_handlers.h"
#include "records/figure_types.h"
#include "sim/city_records.h"
#include "tests/figure/figure_state_fixture.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{

// One entry of the call log. The defaulted equality lets a test compare the whole log with an
// expected vector, so type, id and order are checked at once.
struct HandlerCall {
    int32_t type; // the type whose handler ran
    int32_t id;
    bool operator==(const HandlerCall &) const = default;
};

// gtest uses this to print a failed log comparison as type names and ids instead of raw bytes.
std::ostream &operator<<(std::ostream &out, const HandlerCall &call)
{
    return out << figure_type_name(call.type) << "(" << call.id << ")";
}

// Records each handler call (the figure's type and current_figure_id) through the loop's observer and lets
// a test act just before the handler runs.
class FigureLoop : public FigureStateTest
{
  public:
    // The observer lambda captures nothing, so the log and the hook have to be static for it to
    // reach them.
    static inline std::vector<HandlerCall> calls;
    // Hooks set by the tests capture locals by reference, and those dangle once the test body
    // ends; TearDown empties the hook so that no later tick can call it.
    static inline std::function<void(const HandlerCall &)> inside;

  protected:
    void SetUp() override
    {
        FigureStateTest::SetUp();
        calls.clear();
        inside = nullptr;
        figure_handler_observer = [](int32_t type) {
            const HandlerCall call{type, current_figure_id};
            // Handlers take no argument and find their figure through current_figure_id, so the
            // loop must have set that id before it reports the call.
            EXPECT_EQ(figure_array[current_figure_id].type, type);
            // Logged before the hook runs, so a hook that ends or creates figures cannot change
            // what this entry says.
            calls.push_back(call);
            if (inside)
                inside(call);
        };
    }
    void TearDown() override
    {
        // The observer is a global: left set, it would go on logging for tests outside this
        // fixture.
        figure_handler_observer = nullptr;
        inside = nullptr;
        FigureStateTest::TearDown();
    }
};

TEST_F(FigureLoop, RunsLiveFiguresInIdOrderThroughTheirTypesHandler)
{
    struct Place {
        int32_t type;
        bool acts; // false: the type has no handler
    };
    const Place places[] = {
        {FIG_EGYPT_TRANSPORT, true}, {FIG_TRANSPORT, true},       {FIG_WARSHIP, true},
        {FIG_EGYPT_WARSHIP, true},   {FIG_CHARIOT_RACERS, false}, {FIG_NULL, false},
        {FIG_FUNERAL_WALKER, false}, {FIG_ENEMY_WARSHIP, true},   {FIG_ENEMY_TRANSPORT, true},
        {FIG_EGYPT_TRANSPORT, true},
    };
    std::vector<HandlerCall> expected;
    for (const Place &p : places) {
        // The table starts empty, so ids run from 1 to 10 in the order of places; the literal ids
        // 4 and 5 below depend on that.
        const int32_t id = figure_create(1, p.type, 3, 3, 0);
        if (p.acts)
            expected.push_back({p.type, id});
    }
    figure_action_init_timers(); // earlier tests' ticks count in the same table
    figure_delete(4);            // a free record in the middle is skipped
    // Entry 3 is id 4 because the first four types all have handlers. From id 5 on, a type without
    // a handler, index and id no longer keep this step.
    expected.erase(expected.begin() + 3);
    const Figure racer = figure_array[5];

    figure_action_all();
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(current_figure_id, MAX_FIGURES) << "the loop counter is left past the last id";
    // Ten figures were created and one deleted, which leaves nine: six that act and three without
    // a handler.
    EXPECT_EQ(figures_processed_this_tick, 9) << "figures without a handler are still counted";
    EXPECT_EQ(std::memcmp(&racer, &figure_array[5], sizeof racer), 0) << "a chariot racer never changes";
    EXPECT_EQ(figure_type_timings[FIG_TRANSPORT].calls, 1);
    EXPECT_EQ(figure_type_timings[FIG_WARSHIP].calls, 1);
    EXPECT_EQ(figure_type_timings[FIG_CHARIOT_RACERS].calls, 0);
    figure_action_init_timers();
    EXPECT_EQ(figure_type_timings[FIG_TRANSPORT].calls, 0);
}

TEST_F(FigureLoop, EveryTypeButTheIdleOnesHasAHandler)
{
    for (int32_t type = 0; type < FIG_TYPE_COUNT; type++) {
        SCOPED_TRACE(figure_type_name(type));
        const bool idle = type == FIG_NULL || type == FIG_CHARIOT_RACERS || type == FIG_FUNERAL_WALKER;
        // Compared both ways: a type that loses its handler fails here, and so does an idle type
        // that gains one.
        EXPECT_EQ(figure_type_handlers[type] == nullptr, idle);
    }
    EXPECT_EQ(figure_type_handlers[FIG_LEG_MISS], figure_type_handlers[FIG_LEG_HEAVY]);
    EXPECT_EQ(figure_type_handlers[FIG_JUGGLER], figure_type_handlers[FIG_BULLFIGHTER]);
    EXPECT_NE(figure_type_handlers[FIG_ARROW], figure_type_handlers[FIG_BOLT]);
}

// A type byte from a damaged save must not index past the handler table.
TEST_F(FigureLoop, ATypeOutsideTheTableNeverActs)
{
    // Created with a valid type so that creation runs normally; the bad byte is written
    // afterwards, as loaded data would bring it in.
    const int32_t id = figure_create(1, FIG_TRANSPORT, 3, 3, 0);
    figure_array[id].type = 200;
    figure_action_all();
    EXPECT_TRUE(calls.empty());
    // The count is taken whether or not a handler can be called, so the figure still adds one.
    EXPECT_EQ(figures_processed_this_tick, 1);
    EXPECT_EQ(figure_array[id].state, FIGURE_STATE_ALIVE);
}

TEST_F(FigureLoop, AFigureEndedByItsHandlerIsDeletedRightAfter)
{
    const int32_t first = figure_create(1, FIG_TRANSPORT, 3, 3, 0);
    const int32_t second = figure_create(1, FIG_WARSHIP, 3, 3, 0);
    // Read before the tick, because the record is free again by the time the tile's list is
    // checked.
    const int32_t tile = figure_array[first].grid_offset;
    inside = [&](const HandlerCall &call) {
        if (call.id == first) {
            figure_mark_dead(first);
            EXPECT_EQ(figure_array[first].state, FIGURE_STATE_DEAD);
        }
        if (call.id == second) {
            // This runs before the second figure's handler, so a loop that gathered dead figures
            // and deleted them at the end of the tick would fail here.
            EXPECT_EQ(figure_array[first].state, FIGURE_STATE_FREE) << "deleted before the next figure acts";
        }
    };
    figure_action_all();
    EXPECT_EQ(calls.size(), 2u);
    // Deletion must also unlink the figure from its tile, or the list would still name a freed
    // record.
    EXPECT_EQ(tile_list(tile), (std::vector<int32_t>{second}));
}

TEST_F(FigureLoop, FiguresCreatedOrEndedByOthersDuringTheLoop)
{
    // Ids: 1 boat, 2 free, 3 laborer. The boat creates two figures: the first takes the free id 2 (above the
    // cart, acts this tick), the second takes 4; the laborer marks the boat dead, which is deleted when the
    // loop reaches it next tick, after its handler ran once more.
    const int32_t cart = figure_create(1, FIG_TRANSPORT, 3, 3, 0);
    figure_create(1, FIG_WARSHIP, 3, 3, 0);
    const int32_t hunter = figure_create(1, FIG_WARSHIP, 3, 3, 0);
    figure_delete(2);
    // Limits creation to one tick: the cart acts again in the second tick and would otherwise
    // create two more figures.
    int32_t made = 0;
    inside = [&](const HandlerCall &call) {
        if (call.id == cart && made == 0) {
            made = 2;
            EXPECT_EQ(figure_create(1, FIG_ENEMY_TRANSPORT, 3, 3, 0), 2);
            EXPECT_EQ(figure_create(1, FIG_ENEMY_WARSHIP, 3, 3, 0), 4);
        }
        if (call.id == hunter)
            figure_mark_dead(cart);
    };
    figure_action_all();
    EXPECT_EQ(calls,
              (std::vector<HandlerCall>{
                  {FIG_TRANSPORT, 1}, {FIG_ENEMY_TRANSPORT, 2}, {FIG_WARSHIP, 3}, {FIG_ENEMY_WARSHIP, 4}}));
    // The loop had already passed id 1 when figure 3 marked it, so the record is dead but not yet
    // deleted.
    EXPECT_EQ(figure_array[cart].state, FIGURE_STATE_DEAD);

    calls.clear();
    figure_action_all();
    EXPECT_EQ(calls.front(), (HandlerCall{FIG_TRANSPORT, 1}));
    // The hook is still set in this second tick, so figure 3 marks record 1 once more after it was
    // freed. The record stays free only because marking leaves a free record as it is.
    EXPECT_EQ(figure_array[cart].state, FIGURE_STATE_FREE);

    // A figure created below the running id waits for the next tick.
    calls.clear();
    // Record 1 is free now, so the new figure takes it while the loop stands at id 3; the expected
    // log therefore has no entry for id 1.
    inside = [&](const HandlerCall &call) {
        if (call.id == hunter && figure_array[1].state == FIGURE_STATE_FREE) {
            EXPECT_EQ(figure_create(1, FIG_TRANSPORT, 3, 3, 0), 1);
        }
    };
    figure_action_all();
    EXPECT_EQ(calls,
              (std::vector<HandlerCall>{{FIG_ENEMY_TRANSPORT, 2}, {FIG_WARSHIP, 3}, {FIG_ENEMY_WARSHIP, 4}}));
}

TEST_F(FigureLoop, TargetedByIsClearedUnlessTheAimerStillAimsHere)
{
    // Figure 1 is aimed at, 2 is the other target and 3 is the aimer. Chariot racers have no
    // handler, so a change to targeted_by comes from the loop itself. Figure 1 is visited before
    // 3, so a dead aimer has not yet been deleted when its state is looked at.
    struct Case {
        const char *name;
        uint8_t aimer_state;
        int32_t aimer_target; // 1 is the aimed figure
        int32_t expected;
    };
    const Case cases[] = {
        {"the aimer still aims here", FIGURE_STATE_ALIVE, 1, 3},
        {"the aimer aims at someone else", FIGURE_STATE_ALIVE, 2, 0},
        {"the aimer is dead", FIGURE_STATE_DEAD, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts ids at 1 again for each row, which the literal indexes below need.
        clear_all();
        figure_create(1, FIG_CHARIOT_RACERS, 3, 3, 0);
        figure_create(1, FIG_CHARIOT_RACERS, 3, 3, 0);
        figure_create(1, FIG_CHARIOT_RACERS, 3, 3, 0);
        figure_array[1].targeted_by = 3;
        figure_array[3].state = c.aimer_state;
        figure_array[3].target_figure = static_cast<int16_t>(c.aimer_target);
        figure_action_all();
        EXPECT_EQ(figure_array[1].targeted_by, c.expected);
    }
    clear_all();
    figure_create(1, FIG_CHARIOT_RACERS, 3, 3, 0);
    figure_array[1].targeted_by = 9999; // out of range: no aimer
    figure_action_all();
    EXPECT_EQ(figure_array[1].targeted_by, 0);
}

TEST_F(FigureLoop, TickCountersStartAgainAndTheAlarmFalls)
{
    // No figure exists here, so counters that handlers would raise again during the tick stay at
    // the 0 they were reset to.
    CityRecord &city = city_current();
    city.enemy_soldiers = 4;
    city.enemy_heavy_soldiers = 5;
    city.own_soldiers = 6;
    city.enemy_ships = 2;
    city.rioters = 3;
    city.barbarians = 2;
    city.animals = 7;
    city.criminal_alarm = 10;
    city.plague_walkers = 4;
    figure_action_all();
    EXPECT_EQ(city.enemy_soldiers, 0);
    EXPECT_EQ(city.enemy_heavy_soldiers, 0);
    EXPECT_EQ(city.own_soldiers, 0);
    EXPECT_EQ(city.enemy_ships, 2) << "kept by creation and deletion, not per tick";
    EXPECT_EQ(city.rioters, 0);
    EXPECT_EQ(city.barbarians, 0);
    EXPECT_EQ(city.animals, 0);
    EXPECT_EQ(city.criminal_alarm, 9);
    EXPECT_EQ(city.plague_walkers, 4);
    // One tick takes 1 to 0, and the next must leave it at 0 rather than go on to -1.
    city.criminal_alarm = 1;
    figure_action_all();
    EXPECT_EQ(city.criminal_alarm, 0);
    figure_action_all();
    EXPECT_EQ(city.criminal_alarm, 0);
}

// Regression: the figure counts lived beside the city record, so a save lost the criminal alarm and the
// plague walker count and a new game kept the last city's. They are the record's bytes now.
TEST_F(FigureLoop, FigureCountsAreSavedAndResetWithTheCityRecord)
{
    CityRecord &city = city_current();
    city.criminal_alarm = 10;
    city.plague_walkers = 3;
    city.rioters = 2;
    const CityRecord saved = city;
    int32_t alarm_in_chunk = 0;
    int32_t plague_in_chunk = 0;
    // Read by byte offset and not by field name: if a field moved within the record, a check by
    // name would still pass while saved data was read from the wrong place.
    std::memcpy(&alarm_in_chunk, reinterpret_cast<const uint8_t *>(&saved) + 0x4650, 4);
    std::memcpy(&plague_in_chunk, reinterpret_cast<const uint8_t *>(&saved) + 0x4654, 4);
    EXPECT_EQ(alarm_in_chunk, 10);
    EXPECT_EQ(plague_in_chunk, 3);
    city_records_reset();
    EXPECT_EQ(city_current().criminal_alarm, 0);
    EXPECT_EQ(city_current().plague_walkers, 0);
    EXPECT_EQ(city_current().rioters, 0);
    city_current() = saved; // a load puts the bytes back
    EXPECT_EQ(city_current().criminal_alarm, 10);
}

// ---- phrase groups ---------------------------------------------------------------------------------------

using FigurePhrase = FigureStateTest;

TEST_F(FigurePhrase, GroupAndWrapByType)
{
    struct Case {
        int32_t type;
        int32_t group;
        int32_t wrap; // 0: the sequence does not advance
    };
    const Case cases[] = {
        {FIG_IMMIGRANT, 254, 128},
        {FIG_PLAGUE_DUDE, 254, 128},
        {FIG_EGYPT_HEAVY, 254, 128},
        {FIG_VAGRANT, 255, 32},
        {FIG_THIEF, 256, 16},
        {FIG_PATRICIAN, 257, 32},
        {FIG_HUNTER, 258, 16},
        {FIG_BUYER, 259, 32},
        {FIG_GRANARY_BOY, 260, 16},
        {FIG_JUNK, 261, 16},
        {FIG_VAN_FOLLOWER, 262, 16},
        {FIG_BULLFIGHTER, 263, 32},
        {FIG_MUSICIAN, 264, 32},
        {FIG_DANCER, 265, 16},
        {FIG_LIBRARIAN, 271, 32},
        {FIG_APOTHECARY, 272, 32},
        {FIG_EMBALMER, 273, 16},
        {FIG_FIREMAN, 274, 16},
        {FIG_ENGINEER, 275, 16},
        {FIG_POLICEMAN, 276, 16},
        {FIG_TAXMAN, 277, 16},
        {FIG_MAGISTRATE, 278, 16},
        {FIG_FERRY_BOAT, 279, 16},
        {FIG_WALLGUY, 280, 32},
        {FIG_EGYPT_TRANSPORT, 289, 16},
        {FIG_BEDOUIN, 290, 16},
        {FIG_SHOWMAN, 0, 0},
        {FIG_EXPLOSION, 0, 0},
        {FIG_PRIEST, FIGURE_PHRASE_NONE, 0},
        {FIG_HIPPO, FIGURE_PHRASE_NONE, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(figure_type_name(c.type));
        // This must also set the phrase counters back to 0. Immigrants and plague walkers share
        // group 254, and after 200 immigrants its counter would stand at 200 % 128 = 72, not at
        // the 0 the next row expects.
        clear_all();
        // 200 is more than the largest wrap, 128, so each advancing sequence is seen to start
        // over: figure 128 gets 0 again and figure 199 gets 71.
        for (int32_t i = 0; i < 200; i++) {
            const int32_t id = figure_create(1, c.type, 3, 3, 0);
            ASSERT_EQ(figure_array[id].phrase_group, c.group);
            ASSERT_EQ(figure_array[id].phrase_sequence, c.wrap ? i % c.wrap : 0) << "figure " << i;
        }
    }
}

TEST_F(FigurePhrase, EnemySoldiersSpeakByTheirFormationsNation)
{
    struct Case {
        int32_t nation;
        int32_t group;
        int32_t wrap; // 0: no group, group and sequence -1
    };
    // Groups do not follow the order of the nations. Nation 3 wraps at 17, so its figure 16 still
    // gets sequence 16 and figure 17 gets 0. Nation 9 has no group and gets -1 for the sequence
    // too, unlike the silent types above, which keep 0.
    const Case cases[] = {{0, 285, 16}, {1, 287, 16}, {2, 286, 16}, {3, 288, 17}, {4, 284, 16},
                          {5, 283, 16}, {6, 282, 16}, {7, 281, 16}, {9, -1, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nation);
        clear_all();
        formation_array[12].army_type = static_cast<uint8_t>(c.nation);
        for (int32_t i = 0; i < 40; i++) {
            // Created silent, then made a soldier of the formation, as the army code does.
            const int32_t id = figure_create(1, FIG_CHARIOT_RACERS, 3, 3, 0);
            figure_array[id].type = FIG_ENEMY_AUX;
            figure_array[id].formation = 12;
            // Type and formation must both be set before this call, because the group is chosen
            // through the formation's army_type.
            figure_assign_phrase(id);
            ASSERT_EQ(figure_array[id].phrase_group, c.group);
            ASSERT_EQ(figure_array[id].phrase_sequence, c.wrap ? i % c.wrap : -1) << "figure " << i;
        }
    }
}

TEST_F(FigurePhrase, CountersStartBelow16)
{
    // A fixed seed makes the drawn counters the same on each run.
    plat_srand(5);
    figure_phrase_counters_randomize();
    bool any_nonzero = false;
    for (int32_t counter : figure_phrase_counters) {
        EXPECT_GE(counter, 0);
        // 16 is the smallest wrap in the tables above, so a start below it is a valid sequence for
        // each of those groups.
        EXPECT_LT(counter, 16);
        any_nonzero |= counter != 0;
    }
    // Without this, counters simply left at 0 would pass the range checks.
    EXPECT_TRUE(any_nonzero);
    // The counters are indexed from the first phrase group; 277 is the taxman's group.
    const int32_t start = figure_phrase_counters[277 - FIGURE_PHRASE_FIRST_GROUP];
    const int32_t id = figure_create(1, FIG_TAXMAN, 3, 3, 0);
    // The first figure takes the counter's value as it stands; the counter moves on only
    // afterwards.
    EXPECT_EQ(figure_array[id].phrase_sequence, start);
}

} // namespace
