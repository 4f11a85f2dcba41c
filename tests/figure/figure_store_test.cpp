// The figure store: what creation sets, which ids it hands out, what deletion detaches, the per-tile lists
// and the combat sounds.
#include "audio/sound.h"
#include "cityview/city_view.h"
#include "cityview/view_geometry.h"
#include "core/int_queue.h"
#include "figure/figure_store.h"
#include "records/building_types.h"
#include "records/figure_types.h"
#include "records/route_pool.h"
#include "records/settings_record.h"
#include "records/trade_city.h"
#include "records/trader_stats.h"
#include "shell/display_state.h"
#include "tests/figure/figure_state_fixture.h"
#include "tests/support/sound_spy.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace
{

using FigureStore = FigureStateTest;

// The first value the C-library stand-in gives after plat_srand(1).
int32_t first_rand_after_seed_1()
{
    plat_srand(1);
    const int32_t r = plat_rand();
    // Seeding again rewinds the generator, so that the next draw, made by the creation under test,
    // gives the same value as the one returned here.
    plat_srand(1);
    return r;
}

TEST_F(FigureStore, CreateSetsWhatEveryFigureShares)
{
    const int32_t r = first_rand_after_seed_1();
    trader_stats_next = 0;
    // The largest value a signed 16-bit field can hold. The first figure stores it as it is; the
    // next gets 0x8000, which the 16-bit field shows as a negative number while the counter itself
    // goes on upwards.
    figure_creation_counter = 0x7fff; // the sequence keeps the counter's low 16 bits
    const int32_t id = figure_create(1, FIG_CART, 10, 20, 3);
    ASSERT_EQ(id, 1);
    const Figure &f = figure_array[id];
    EXPECT_EQ(f.state, FIGURE_STATE_ALIVE);
    EXPECT_EQ(f.owner, 1);
    EXPECT_EQ(f.type, FIG_CART);
    EXPECT_EQ(f.direction, 3);
    EXPECT_EQ(f.yields_tile, 1);
    EXPECT_EQ(f.cross_country, 0);
    EXPECT_EQ(f.order_target, -1);
    EXPECT_EQ(f.creation_sequence, 0x7fff);
    EXPECT_EQ(figure_creation_counter, 0x8000);
    // A new figure has not moved and has no goal, so its current, previous, destination and source
    // tiles all start as the tile it was created on.
    for (auto [x, y] : {std::pair{f.tile_x, f.tile_y},
                        {f.previous_tile_x, f.previous_tile_y},
                        {f.destination_x, f.destination_y},
                        {f.source_x, f.source_y}}) {
        EXPECT_EQ(x, 10);
        EXPECT_EQ(y, 20);
    }
    EXPECT_EQ(f.grid_offset, MAP_FIRST_TILE + 20 * MAP_GRID_SIZE + 10);
    // Precise coordinates count 15 steps to a tile: 10 * 15 = 150 and 20 * 15 = 300. A progress of
    // 15 likewise means that the figure stands fully on its tile and is not on its way between
    // two.
    EXPECT_EQ(f.precise_x, 150);
    EXPECT_EQ(f.precise_y, 300);
    EXPECT_EQ(f.tile_progress, 15);
    EXPECT_EQ(f.speech_variant, r & 3);
    EXPECT_EQ(f.byte_126, r & 3);
    EXPECT_EQ(f.phrase_group, 254);
    // The grid holds the first figure of the tile's list, and the others follow through
    // next_on_tile.
    EXPECT_EQ(figure_grid[f.grid_offset], id);
    EXPECT_EQ(highest_figure_id, 1);
    EXPECT_EQ(trader_stats_next, 0) << "only caravans and trade ships keep statistics";

    // Placed on the same tile on purpose, so that this one creation also shows that a newcomer is
    // appended behind the first figure, at position 1.
    const int32_t second = figure_create(1, FIG_CARAVAN, 10, 20, 0);
    ASSERT_EQ(second, 2);
    EXPECT_EQ(figure_array[second].trader_id, 0);
    EXPECT_EQ(trader_stats_next, 1) << "the caravan took the next statistics record";
    EXPECT_EQ(figure_array[second].creation_sequence, static_cast<int16_t>(0x8000));
    EXPECT_EQ(tile_list(f.grid_offset), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(figure_array[second].tile_list_position, 1);
}

// Both speech bytes take the low two bits of one draw of the C-library stand-in.
TEST_F(FigureStore, CreationsSpeechBytesAreTheLowTwoBitsOfOneDraw)
{
    for (uint32_t seed = 1; seed <= 16; seed++) {
        SCOPED_TRACE(seed);
        clear_all();
        plat_srand(seed);
        const int32_t r = plat_rand();
        // Seeded a second time so that the creation repeats the draw just made. If creation drew
        // twice, or drew something else first, the two bytes would differ from r for some of the
        // 16 seeds.
        plat_srand(seed);
        const int32_t id = figure_create(1, FIG_CART, 4, 4, 0);
        EXPECT_EQ(figure_array[id].speech_variant, r & 3);
        EXPECT_EQ(figure_array[id].byte_126, r & 3);
    }
}

TEST_F(FigureStore, CreateTakesTheFirstFreeUnreferencedId)
{
    struct Case {
        const char *name;
        std::function<void()> hold_id_2; // runs with ids 1..3 alive and 2 deleted
        int32_t expected;
    };
    const Case cases[] = {
        {"a deleted id is handed out again", [] {}, 2},
        {"an id waiting in a landing queue is skipped",
         [] {
             // The figure with id 2 is gone, but a queue still lists the number. Handing it out
             // again would put the new figure into a ferry queue it never joined, so the search
             // has to pass over it and use 4.
             const int32_t q = ferry_queue_alloc(7);
             int_queue_push(&ferry_queues[q], 2);
         },
         4},
        {"a queue whose landing is gone holds nobody",
         [] {
             const int32_t q = ferry_queue_alloc(7);
             int_queue_push(&ferry_queues[q], 2);
             // In spite of its name this field decides whether the queue counts: once it is 0, the
             // ids still stored in the queue are ignored.
             ferry_queues[q].reserved_0 = 0;
         },
         2},
        {"an id aboard a ferry is skipped",
         [] {
             const int32_t r = figure_aux_record_alloc();
             const int32_t passenger = 2;
             // The record is addressed as a row of 4-byte ints. Ints 1 to 4 are the passenger
             // slots, so offset 4 * 4 is the last of them, and the offset 4 used in the next case
             // is the first.
             std::memcpy(reinterpret_cast<uint8_t *>(&figure_ferry_records[r]) + 4 * 4, &passenger, 4);
         },
         4},
        {"a passenger record not in use holds nobody",
         [] {
             const int32_t r = figure_aux_record_alloc();
             const int32_t passenger = 2;
             std::memcpy(reinterpret_cast<uint8_t *>(&figure_ferry_records[r]) + 4, &passenger, 4);
             figure_ferry_records[r].in_use = 0;
         },
         2},
        {"the unused ints after the four passenger slots hold nobody",
         [] {
             const int32_t r = figure_aux_record_alloc();
             const int32_t value = 2;
             // Int 5 lies just behind the last passenger slot. A search running one int too far
             // would wrongly skip id 2.
             std::memcpy(reinterpret_cast<uint8_t *>(&figure_ferry_records[r]) + 5 * 4, &value, 4);
         },
         2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clear_all();
        for (int i = 0; i < 3; i++)
            figure_create(1, FIG_TAXMAN, 5, 5, 0);
        figure_delete(2);
        c.hold_id_2();
        EXPECT_EQ(figure_create(1, FIG_TAXMAN, 6, 6, 0), c.expected);
        // The mark only rises: it is 3 after the three creations, stays 3 when id 2 is reused and
        // becomes 4 when 2 has to be skipped.
        EXPECT_EQ(highest_figure_id, std::max(3, c.expected));
    }
}

TEST_F(FigureStore, FullStoreReturnsZeroAndChangesNothing)
{
    // Fills every id from 1 up. Id 0 is never given to a figure, since it is what a failed
    // creation returns. The figures are spread over rows of 50 tiles to keep the tile lists short.
    for (int32_t i = 1; i < MAX_FIGURES; i++)
        ASSERT_EQ(figure_create(1, FIG_IMMIGRANT, i % 50, i / 50, 0), i);
    EXPECT_EQ(highest_figure_id, MAX_FIGURES - 1);
    // A byte copy of the whole array, so that any field touched by the refused creation shows up,
    // not just those a test would think of checking.
    std::vector<uint8_t> before(reinterpret_cast<uint8_t *>(figure_array),
                                reinterpret_cast<uint8_t *>(figure_array) + sizeof figure_array);
    const int32_t counter = figure_creation_counter;
    const int32_t phrase_counter = figure_phrase_counters[0];

    EXPECT_EQ(figure_create(1, FIG_IMMIGRANT, 3, 3, 0), 0);
    EXPECT_EQ(std::memcmp(before.data(), figure_array, sizeof figure_array), 0);
    EXPECT_EQ(figure_creation_counter, counter);
    EXPECT_EQ(figure_phrase_counters[0], phrase_counter);

    // The highest ids go; the high-water mark stays.
    figure_delete(MAX_FIGURES - 1);
    figure_delete(MAX_FIGURES - 2);
    EXPECT_EQ(highest_figure_id, MAX_FIGURES - 1);
    // Two ids are free and the lower one is handed out, because the search runs upwards from the
    // bottom.
    EXPECT_EQ(figure_create(1, FIG_IMMIGRANT, 3, 3, 0), MAX_FIGURES - 2);

    figures_clear_all();
    EXPECT_EQ(highest_figure_id, 0);
    // Exactly one creation has succeeded since the counter was read. The refused one did not
    // count, and the clear did not reset it.
    EXPECT_EQ(figure_creation_counter, counter + 1) << "the creation counter survives a clear";
    EXPECT_EQ(figure_array[5].state, FIGURE_STATE_FREE);
}

TEST_F(FigureStore, BadIdsAreLeftAlone)
{
    // Below the range, the reserved id 0, one past the end, and far beyond it. Each entry point
    // has to reject these by itself before it touches the array.
    for (int32_t id : {-1, 0, MAX_FIGURES, 40000}) {
        SCOPED_TRACE(id);
        figure_delete(id);
        figure_mark_dead(id);
        figure_tile_list_add(id);
        figure_tile_list_remove(id);
        figure_tile_list_reposition(id);
        figure_play_death_sound(id);
    }
    // Record 0 is what every zero link points to, so it must stay empty even after calls that
    // named it.
    EXPECT_EQ(figure_array[0].state, 0);
    EXPECT_EQ(figure_array[0].next_on_tile, 0);
}

// ---- deletion ------------------------------------------------------------------------------------------

struct DetachCase {
    const char *name;
    int32_t type;
    std::function<void(Figure &f, Building &home, Building &dest)> setup;
    std::function<void(int32_t id, const Building &home, const Building &dest)> check;
};

constexpr int32_t HOME = 10;
constexpr int32_t DEST = 11;
// An id that these cases never create. A slot holding it belongs to someone else and has to
// survive the deletion.
constexpr int32_t OTHER_FIGURE = 1500;

TEST_F(FigureStore, DeleteDetachesFromTheBuildingsThatNameIt)
{
    const DetachCase cases[] = {
        {"a labour seeker frees its home's second figure slot", FIG_GHOST,
         [](Figure &, Building &home, Building &) { home.second_agent = 1; },
         [](int32_t, const Building &home, const Building &) { EXPECT_EQ(home.second_agent, 0); }},
        {"a buyer keeps a slot that names its successor", FIG_BUYER,
         [](Figure &, Building &home, Building &) { home.second_agent = OTHER_FIGURE; },
         [](int32_t, const Building &home, const Building &) { EXPECT_EQ(home.second_agent, OTHER_FIGURE); }},
        {"a ballista frees its tower", FIG_BALLISTA,
         [](Figure &, Building &home, Building &) { home.agent_3 = 1; },
         [](int32_t, const Building &home, const Building &) { EXPECT_EQ(home.agent_3, 0); }},
        {"a juggler frees the first entertainer slot", FIG_JUGGLER,
         [](Figure &, Building &home, Building &) { home.links[0] = home.links[1] = home.links[2] = 1; },
         [](int32_t, const Building &home, const Building &) {
             // All three slots name the figure, so the check proves that the figure's type picks
             // the slot, and not a search for the first match.
             EXPECT_EQ(home.links[0], 0);
             EXPECT_EQ(home.links[1], 1);
         }},
        {"a dancer frees the third entertainer slot", FIG_DANCER,
         [](Figure &, Building &home, Building &) { home.links[0] = home.links[1] = home.links[2] = 1; },
         [](int32_t, const Building &home, const Building &) {
             EXPECT_EQ(home.links[1], 1);
             EXPECT_EQ(home.links[2], 0);
         }},
        {"a woodcutter lowers its lodge's walkers out", FIG_LUMBERJACK,
         [](Figure &, Building &home, Building &) {
             home.shows = 3;
             home.agent = 1;
         },
         [](int32_t, const Building &home, const Building &) {
             // The lodge keeps a number of walkers out instead of their ids. The deletion takes
             // one off, 3 to 2, and must not also clear the agent slot, even though that slot
             // holds the same id.
             EXPECT_EQ(home.shows, 2);
             EXPECT_EQ(home.agent, 1) << "gatherers are counted, not named";
         }},
        {"a reed cutter's count does not wrap below 0", FIG_REED_CUTTER,
         [](Figure &, Building &home, Building &) { home.shows = 0; },
         [](int32_t, const Building &home, const Building &) { EXPECT_EQ(home.shows, 0); }},
        {"a hunter with hunters out lowers the count", FIG_HUNTER,
         [](Figure &, Building &home, Building &) {
             home.shows = 2;
             home.agent = 1;
         },
         [](int32_t, const Building &home, const Building &) {
             EXPECT_EQ(home.shows, 1);
             EXPECT_EQ(home.agent, 1);
         }},
        {"the last hunter out lowers the count to 0", FIG_HUNTER,
         [](Figure &, Building &home, Building &) {
             home.shows = 1;
             home.agent = 1;
         },
         [](int32_t, const Building &home, const Building &) {
             // The count was still 1 when the deletion began, so it was the count that gave way.
             // The slot is only considered when the count is already 0, as in the next case.
             EXPECT_EQ(home.shows, 0);
             EXPECT_EQ(home.agent, 1);
         }},
        {"a hunter at a count of 0 frees the walker slot", FIG_HUNTER,
         [](Figure &, Building &home, Building &) { home.agent = 1; },
         [](int32_t, const Building &home, const Building &) {
             EXPECT_EQ(home.shows, 0);
             EXPECT_EQ(home.agent, 0);
         }},
        {"a docker frees every docker slot that names it", FIG_DOCKER,
         [](Figure &, Building &home, Building &) {
             // The id stands in two of the slots with another docker between them, so the deletion
             // has to go through all of them and not stop at the first match.
             home.walker_ids[0] = 1;
             home.walker_ids[1] = OTHER_FIGURE;
             home.walker_ids[2] = 1;
         },
         [](int32_t, const Building &home, const Building &) {
             EXPECT_EQ(home.walker_ids[0], 0);
             EXPECT_EQ(home.walker_ids[1], OTHER_FIGURE);
             EXPECT_EQ(home.walker_ids[2], 0);
         }},
        {"a walker frees the walker slot first", FIG_TAXMAN,
         [](Figure &, Building &home, Building &) { home.agent = home.agent_4 = 1; },
         [](int32_t, const Building &home, const Building &) {
             EXPECT_EQ(home.agent, 0);
             // Both slots name the walker, but only one is cleared. The second slot is the
             // fallback for a walker that the first does not name.
             EXPECT_EQ(home.agent_4, 1);
         }},
        {"a second cart frees the second walker slot", FIG_WAREHOUSEMAN,
         [](Figure &, Building &home, Building &) {
             home.agent = OTHER_FIGURE;
             home.agent_4 = 1;
         },
         [](int32_t, const Building &home, const Building &) {
             EXPECT_EQ(home.agent, OTHER_FIGURE);
             EXPECT_EQ(home.agent_4, 0);
         }},
        {"a cart bound for a granary gives back its booking", FIG_CART,
         [](Figure &f, Building &, Building &dest) {
             dest.type = BUILD_GRANARY;
             dest.deliveries = 3;
             // A granary books the number of carts in deliveries and their units in deliveries_2.
             // Deleting a cart with 400 aboard takes off one cart, 3 to 2, and its load, 1000 to
             // 600.
             dest.deliveries_2 = 1000;
             f.load_amount = 400;
         },
         [](int32_t, const Building &, const Building &dest) {
             EXPECT_EQ(dest.deliveries, 2);
             EXPECT_EQ(dest.deliveries_2, 600);
         }},
        {"a cart bound for a workshop gives back one delivery", FIG_CART,
         [](Figure &f, Building &, Building &dest) {
             dest.type = BUILD_BREWERY;
             // A workshop books loads and not units, so one cart lowers the count by 1 whatever it
             // carries.
             dest.deliveries = 2;
             f.load_amount = 100;
         },
         [](int32_t, const Building &, const Building &dest) { EXPECT_EQ(dest.deliveries, 1); }},
        {"a cart with the brick maker's second input lowers the second count", FIG_CART,
         [](Figure &f, Building &, Building &dest) {
             dest.type = BUILD_BRICK_MAKER;
             dest.input_2 = 3; // code 3 is resource 24
             dest.deliveries = 2;
             // For the brick maker the second field counts loads of its second input, unlike the
             // granary, where it holds units. A cart with 100 aboard therefore lowers it from 2 to
             // 1.
             dest.deliveries_2 = 2;
             f.resource = 24;
             f.load_amount = 100;
         },
         [](int32_t, const Building &, const Building &dest) {
             EXPECT_EQ(dest.deliveries, 2);
             EXPECT_EQ(dest.deliveries_2, 1);
         }},
        {"the last second-input code, 18, is resource 30", FIG_CART,
         [](Figure &f, Building &, Building &dest) {
             dest.type = BUILD_BRICK_MAKER;
             dest.input_2 = 18;
             dest.deliveries = 2;
             dest.deliveries_2 = 2;
             f.resource = 30;
             f.load_amount = 100;
         },
         [](int32_t, const Building &, const Building &dest) {
             EXPECT_EQ(dest.deliveries, 2);
             EXPECT_EQ(dest.deliveries_2, 1);
         }},
        {"a cart with the brick maker's first input lowers the first count", FIG_WAREHOUSEMAN,
         [](Figure &f, Building &, Building &dest) {
             dest.type = BUILD_BRICK_MAKER;
             dest.input_2 = 3;
             dest.deliveries = 2;
             dest.deliveries_2 = 2;
             // Input code 3 stands for resource 24, so a cart with 16 is bringing the first input
             // and belongs to the first count.
             f.resource = 16;
             f.load_amount = 100;
         },
         [](int32_t, const Building &, const Building &dest) {
             EXPECT_EQ(dest.deliveries, 1);
             EXPECT_EQ(dest.deliveries_2, 2);
         }},
        {"an empty cart booked nothing", FIG_CART,
         [](Figure &, Building &, Building &dest) {
             dest.type = BUILD_GRANARY;
             // The load is left at 0, which marks a cart that never made a booking. Lowering the
             // count for it would release the booking of another cart.
             dest.deliveries = 3;
         },
         [](int32_t, const Building &, const Building &dest) { EXPECT_EQ(dest.deliveries, 3); }},
        {"a cart bound for a building that takes no deliveries changes nothing", FIG_CART,
         [](Figure &f, Building &, Building &dest) {
             dest.type = BUILD_MARKET;
             dest.deliveries = 3;
             f.load_amount = 100;
         },
         [](int32_t, const Building &, const Building &dest) { EXPECT_EQ(dest.deliveries, 3); }},
        {"an announced migrant frees its house", FIG_IMMIGRANT,
         [](Figure &f, Building &home, Building &) {
             f.immigrant_registered = 1;
             home.immigrant = 1;
         },
         [](int32_t, const Building &home, const Building &) { EXPECT_EQ(home.immigrant, 0); }},
        // A vagrant has no home: the house it heads for was left announced, and no migrant came there again.
        {"a killed vagrant frees the house it heads for", FIG_VAGRANT,
         [](Figure &f, Building &home, Building &dest) {
             f.home_building = 0;
             // For a vagrant this field holds the id of the house it heads for, where the
             // immigrant case above uses it as a plain flag of 1. The home link is 0, so the house
             // can be found only through this field.
             f.immigrant_registered = DEST;
             dest.immigrant = 1;
             home.immigrant = OTHER_FIGURE;
         },
         [](int32_t, const Building &home, const Building &dest) {
             EXPECT_EQ(dest.immigrant, 0);
             EXPECT_EQ(home.immigrant, OTHER_FIGURE);
         }},
    };
    for (const DetachCase &c : cases) {
        SCOPED_TRACE(c.name);
        clear_all();
        const int32_t id = figure_create(1, c.type, 4, 4, 0);
        ASSERT_EQ(id, 1);
        Figure &f = figure_array[id];
        Building &home = building_get(HOME);
        Building &dest = building_get(DEST);
        // The buildings are marked in use by hand, as they were never placed on the map and exist
        // only as records.
        home.state = dest.state = BUILDING_STATE_IN_USE;
        f.home_building = HOME;
        f.destination_building = DEST;
        // Runs after the default links are set, so that a case such as the vagrant's can replace
        // them.
        c.setup(f, home, dest);
        figure_delete(id);
        c.check(id, home, dest);
        EXPECT_EQ(f.state, FIGURE_STATE_FREE);
    }
}

// Every building type that books its incoming deliveries gets the booking back when a loaded cart or
// storage cart heading there is deleted; other types keep their counts.
TEST_F(FigureStore, DeleteGivesBackTheBookingOfEveryTypeThatTakesDeliveries)
{
    const int16_t takers[] = {110, 111, 112, 113, 114, 32,  47,  51,  53,
                              74,  177, 178, 187, 188, 189, 194, 203, 205};
    // Chosen next to the takers to catch a range that is one too wide: 109 and 115 stand on either
    // side of 110 to 114, and 31 and 33 on either side of 32.
    const int16_t others[] = {31,  33,  46,  48,  52,  54,  72,  73,  75, 109,
                              115, 176, 179, 186, 190, 193, 195, 202, 206};
    for (int32_t type : {FIG_CART, FIG_WAREHOUSEMAN}) {
        for (bool taker : {true, false}) {
            // The two arrays differ in length, and both branches of the conditional need a common
            // type, so each is copied into a vector.
            for (int16_t dest_type : taker ? std::vector<int16_t>(std::begin(takers), std::end(takers))
                                           : std::vector<int16_t>(std::begin(others), std::end(others))) {
                SCOPED_TRACE(testing::Message() << "figure " << type << " to building type " << dest_type);
                clear_all();
                const int32_t id = figure_create(1, type, 4, 4, 0);
                Building &dest = building_get(DEST);
                dest.state = BUILDING_STATE_IN_USE;
                dest.type = dest_type;
                dest.deliveries = 3;
                dest.deliveries_2 = 3;
                figure_array[id].destination_building = DEST;
                // The second input code of the building is left at 0, which names no resource. The
                // load is therefore booked on the first count even where a type has two, and the
                // second must stay at 3.
                figure_array[id].resource = 11;
                figure_array[id].load_amount = 100;
                figure_delete(id);
                EXPECT_EQ(dest.deliveries, taker ? 2 : 3);
                EXPECT_EQ(dest.deliveries_2, 3);
            }
        }
    }
}

// The brick maker's second input is booked on its second count: its input code names the resource.
TEST_F(FigureStore, TheBrickMakersSecondInputCodeNamesItsResource)
{
    // clang-format off
    const int32_t resource_by_code[20] = {0, 16, 0, 24, 20, 11, 25, 12, 10, 14,
                                          18, 22, 23, 9, 28, 21, 17, 29, 30, 0};
    // clang-format on
    for (int16_t code = 0; code < 20; code++) {
        // Runs all 20 codes against all 30 resources, 600 pairs, so that a wrong entry for one
        // code shows up as well as a resource matched by two codes that should not share it.
        for (int32_t r = 1; r <= 30; r++) {
            SCOPED_TRACE(testing::Message() << "code " << code << " resource " << r);
            clear_all();
            const int32_t id = figure_create(1, FIG_CART, 4, 4, 0);
            Building &dest = building_get(DEST);
            dest.state = BUILDING_STATE_IN_USE;
            dest.type = BUILD_BRICK_MAKER;
            dest.input_2 = code;
            dest.deliveries = 3;
            dest.deliveries_2 = 3;
            figure_array[id].destination_building = DEST;
            figure_array[id].resource = static_cast<uint8_t>(r);
            figure_array[id].load_amount = 100;
            figure_delete(id);
            // Resources start at 1, so a code whose entry is 0, such as 0, 2 or 19, never matches
            // and the cart is booked on the first count. Code 3 matches resource 24 alone and
            // moves that one booking to the second count.
            const bool second = resource_by_code[code] == r;
            EXPECT_EQ(dest.deliveries, second ? 3 : 2);
            EXPECT_EQ(dest.deliveries_2, second ? 2 : 3);
        }
    }
}

// Missiles, effects, wild animals and a few walkers are never named by their home's walker slots, so their
// deletion leaves the slots alone even when they hold the same id (a successor's, after reuse).
TEST_F(FigureStore, DeleteOfTypesWithoutSlotsLeavesTheHomesSlots)
{
    const int32_t types[] = {FIG_EXPLOSION,     FIG_STANDARD, FIG_PATRICIAN,   FIG_ARROW, FIG_PLAYER_MISSILE,
                             FIG_BOLT,          FIG_SEAGULLS, FIG_GRANARY_BOY, FIG_BIRDS, FIG_ANTELOPE,
                             FIG_ENEMY_MISSILE, FIG_CROC,     FIG_HYENA,       FIG_HIPPO};
    for (int32_t type : types) {
        SCOPED_TRACE(type);
        clear_all();
        const int32_t id = figure_create(1, type, 4, 4, 0);
        ASSERT_EQ(id, 1);
        Building &home = building_get(HOME);
        home.state = BUILDING_STATE_IN_USE;
        // Both slots are given the id, because a deletion that finds the first slot cleared or
        // skipped could otherwise go unnoticed in the second.
        home.agent = static_cast<int16_t>(id);
        home.agent_4 = static_cast<int16_t>(id);
        figure_array[id].home_building = HOME;
        figure_delete(id);
        EXPECT_EQ(home.agent, id);
        EXPECT_EQ(home.agent_4, id);
    }
}

TEST_F(FigureStore, DeleteReleasesEverythingElseThatNamesIt)
{
    const int32_t id = figure_create(1, FIG_CARAVAN, 4, 4, 0);
    const int32_t neighbour = figure_create(1, FIG_TAXMAN, 4, 4, 0);
    Figure &f = figure_array[id];
    // The caravan is linked to a trade city, a ferry record and a route slot at once, and shares
    // its tile with a neighbour. One deletion has to undo all of these, since anything left would
    // later name whichever figure gets this id next.
    f.trade_city = 5;
    trade_cities[5] = TradeCity{};
    trade_cities[5].in_use = 1;
    trade_cities[5].trader_pending = 1;
    trade_cities[5].traders[1] = static_cast<int16_t>(id);
    f.ferry_record = figure_aux_record_alloc();
    f.route_slot = 7;
    route_pool_owners[7] = static_cast<int16_t>(id);
    // A slot of another figure right beside the caravan's, to show that only the slot the record
    // names is released.
    route_pool_owners[8] = static_cast<int16_t>(neighbour);
    ASSERT_EQ(f.ferry_record, 1);

    figure_delete(id);
    EXPECT_EQ(figure_ferry_records[1].in_use, 0);
    EXPECT_EQ(trade_cities[5].traders[1], 0) << "the trade city's slot that named the trader is free";
    EXPECT_EQ(trade_cities[5].trader_pending, 0);
    EXPECT_EQ(route_pool_owners[7], 0) << "the route slot is free again";
    EXPECT_EQ(route_pool_owners[8], neighbour) << "another figure's slot is left alone";
    route_pool_owners[8] = 0;
    EXPECT_EQ(tile_list(figure_array[neighbour].grid_offset), (std::vector<int32_t>{neighbour}));
    const Figure zero{};
    // The reference f still points into the array, so it now shows the cleared record that the
    // next creation will find.
    EXPECT_EQ(std::memcmp(&f, &zero, sizeof zero), 0) << "the whole record is zeroed";

    // A free record is not deleted twice: links it seems to hold are not released again.
    f.trade_city = 5;
    f.route_slot = 7;
    f.ferry_record = 1;
    trade_cities[5].traders[1] = static_cast<int16_t>(id);
    route_pool_owners[7] = static_cast<int16_t>(id);
    figure_ferry_records[1].in_use = 1;
    figure_delete(id);
    EXPECT_EQ(trade_cities[5].traders[1], id);
    EXPECT_EQ(route_pool_owners[7], id);
    EXPECT_EQ(figure_ferry_records[1].in_use, 1);
    EXPECT_EQ(f.trade_city, 5) << "the free record is left as it is";
    // The refused deletion left these entries standing, so they are cleared by hand to keep them
    // out of the next test.
    trade_cities[5].traders[1] = 0;
    route_pool_owners[7] = 0;
    figure_ferry_records[1].in_use = 0;
}

TEST_F(FigureStore, DeleteOfShipsReleasesTheirFormationQueueAndCount)
{
    struct Case {
        const char *name;
        int32_t type;
        int32_t carried;
        // A transport frees a formation only if the formation names it in return. The new ship has
        // id 1, so a formation naming 1 is released, and one naming another figure is left as it
        // is.
        int32_t formation_names; // the formation's transport_figure before the deletion
        int32_t expected_transport;
        int32_t expected_enemy_ships;
        bool leaves_repair_queue;
    };
    const Case cases[] = {
        {"a transport frees the legion it carries", FIG_TRANSPORT, 3, 1, 0, 5, true},
        {"an enemy transport's own counter never frees another ship's legion", FIG_ENEMY_TRANSPORT, 3,
         OTHER_FIGURE, OTHER_FIGURE, 5, false},
        {"a counter beyond the formations is no formation", FIG_EGYPT_TRANSPORT, 60, 1, 1, 5, false},
        {"a warship leaves the repair queue", FIG_WARSHIP, 0, 1, 1, 5, true},
        {"an enemy warship lowers the hostile ship count", FIG_ENEMY_WARSHIP, 0, 1, 1, 4, false},
        {"an Egyptian warship lowers the hostile ship count", FIG_EGYPT_WARSHIP, 0, 1, 1, 4, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clear_all();
        city_current().enemy_ships = 5;
        const int32_t id = figure_create(1, c.type, 4, 4, 0);
        // The value 60 lies beyond the formations, so it must be rejected before it is used as an
        // index. Formation 3 then keeps its transport.
        figure_array[id].carried_formation = static_cast<uint8_t>(c.carried);
        formation_array[3].transport_figure = c.formation_names;
        // The ship waits in the repair queue of the shipyard it heads for.
        repair_queues_init();
        g_buildings[2].type = BUILD_SHIPYARD;
        // The building refers to its queue by a number counted from 1, so 1 here means
        // repair_queues[0].
        g_buildings[2].repair_queue = 1;
        repair_queue_push(&repair_queues[0], id);
        figure_array[id].destination_building = 2;
        figure_delete(id);
        EXPECT_EQ(formation_array[3].transport_figure, c.expected_transport);
        EXPECT_EQ(city_current().enemy_ships, c.expected_enemy_ships);
        // The ship is placed in the queue whatever its type. Only the transport and the warship of
        // the first kinds leave it on deletion; the enemy and Egyptian ships do not use this path.
        EXPECT_EQ(repair_queues[0].count == 0, c.leaves_repair_queue);
        g_buildings[2] = Building{};
        repair_queues_init();
    }
}

// A laborer's deletion once left its id in its work camp's walker slot, where it later named whatever
// figure took the id next.
TEST_F(FigureStore, DeleteOfALaborerFreesItsFloodplainFarmAndItsCampsWalkerSlot)
{
    constexpr int32_t FARM_X = 10, FARM_Y = 10;
    // The farm is judged by the tile one step in from its corner, here 11, 11, so that is the tile
    // the loop switches between floodplain and dry land.
    const int32_t farm_tile = map_grid_offset_checked(FARM_X + 1, FARM_Y + 1);
    for (int32_t floodplain : {1, 0}) {
        SCOPED_TRACE(floodplain);
        clear_all();
        Building &farm = building_get(DEST);
        farm.state = BUILDING_STATE_IN_USE;
        farm.type = BUILD_WHEAT_FARM;
        farm.x = FARM_X;
        farm.y = FARM_Y;
        terrain_grid[farm_tile] = floodplain ? static_cast<uint32_t>(TERRAIN_FLOODPLAIN) : 0u;
        const int32_t id = figure_create(1, FIG_LABORER, 4, 4, 0);
        figure_array[id].destination_building = DEST;
        // On a floodplain farm this field holds the id of the laborer who works it, which the
        // deletion has to clear.
        farm.boat_id = static_cast<int16_t>(id);
        Building &camp = building_get(HOME);
        camp.state = BUILDING_STATE_IN_USE;
        camp.type = BUILD_PEASANT_HOUSE;
        camp.agent = static_cast<int16_t>(id);
        figure_array[id].home_building = HOME;
        figure_delete(id);
        // On dry land the field is not treated as a laborer's slot, so it keeps the id even though
        // the number matches. The camp's walker slot is freed in both cases.
        EXPECT_EQ(building_get(DEST).boat_id, floodplain ? 0 : id);
        EXPECT_EQ(building_get(HOME).agent, 0);
    }
    terrain_grid[farm_tile] = 0;
}

TEST_F(FigureStore, PlagueWalkerCountNeverFallsBelowZero)
{
    city_current().plague_walkers = 1;
    // Creation does not raise the count, so the two deletions run against a count that started at
    // 1. The first takes it to 0 and the second finds nothing left to take off.
    figure_delete(figure_create(1, FIG_PLAGUE_DUDE, 4, 4, 0));
    EXPECT_EQ(city_current().plague_walkers, 0);
    figure_delete(figure_create(1, FIG_PLAGUE_DUDE, 4, 4, 0));
    EXPECT_EQ(city_current().plague_walkers, 0);
}

// ---- tile lists ------------------------------------------------------------------------------------------

TEST_F(FigureStore, TileListEdgeCases)
{
    // 1..9 on one tile; 3, 5 and 9 on another.
    std::vector<int32_t> ids;
    for (int i = 1; i <= 9; i++)
        ids.push_back(figure_create(1, FIG_TAXMAN, i == 3 || i == 5 || i == 9 ? 8 : 7, 7, 0));
    const int32_t tile = figure_array[3].grid_offset;
    ASSERT_EQ(tile_list(tile), (std::vector<int32_t>{3, 5, 9}));
    EXPECT_EQ(figure_array[9].tile_list_position, 2);

    // Removes the middle of three, so 3 has to be linked on to 9. Taking off the first or last
    // would not test this.
    figure_delete(5);
    EXPECT_EQ(tile_list(tile), (std::vector<int32_t>{3, 9}));
    EXPECT_EQ(figure_array[5].state, FIGURE_STATE_FREE);
    EXPECT_EQ(figure_array[5].next_on_tile, 0);

    figure_tile_list_add(9);
    figure_tile_list_add(3);
    EXPECT_EQ(tile_list(tile), (std::vector<int32_t>{3, 9})) << "a figure is never linked twice";

    // Positions are not updated when someone ahead leaves. Figure 9 still held 2 from before the
    // deletion and only this call makes it 1.
    figure_tile_list_reposition(9);
    EXPECT_EQ(figure_array[9].tile_list_position, 1);
    figure_tile_list_remove(9);
    figure_tile_list_reposition(9);
    // Figure 9 is no longer listed and the list holds just figure 3. The walk counts that one
    // entry and stops at the end, so the result is 1.
    EXPECT_EQ(figure_array[9].tile_list_position, 1) << "absent: the list's length";
    figure_tile_list_remove(9);
    EXPECT_EQ(tile_list(tile), (std::vector<int32_t>{3}));

    // A figure in no list.
    figure_array[9].grid_offset = -1;
    figure_tile_list_add(9);
    EXPECT_EQ(tile_list(tile), (std::vector<int32_t>{3}));
    figure_array[9].grid_offset = MAP_GRID_CELLS;
    figure_tile_list_add(9);
    figure_tile_list_remove(9);
}

TEST_F(FigureStore, TileListPositionIsCappedAt20)
{
    int32_t id = 0;
    for (int i = 0; i < 22; i++)
        id = figure_create(1, FIG_TAXMAN, 9, 9, 0);
    EXPECT_EQ(figure_array[id].tile_list_position, FIGURE_TILE_LIST_POSITION_MAX);
    // The 21st figure has index 20 and still fits. The 22nd would have 21 and is held at 20, so
    // the last two share a position although the list itself keeps all 22.
    EXPECT_EQ(figure_array[21].tile_list_position, 20);
    EXPECT_EQ(figure_array[20].tile_list_position, 19);
    figure_tile_list_reposition(id);
    EXPECT_EQ(figure_array[id].tile_list_position, FIGURE_TILE_LIST_POSITION_MAX);
    EXPECT_EQ(tile_list(figure_array[id].grid_offset).size(), 22u);
    for (int32_t i = 1; i <= 22; i++) {
        SCOPED_TRACE(i);
        // Cleared first, so that a value left from creation cannot pass for a newly computed one.
        figure_array[i].tile_list_position = 0;
        figure_tile_list_reposition(i);
        EXPECT_EQ(figure_array[i].tile_list_position, std::min(i - 1, 20)) << "its index from 0, at most 20";
    }
}

// A damaged save may link a tile's list into a cycle; the list operations must still end.
TEST_F(FigureStore, TileListWalksEndOnACycle)
{
    for (int i = 0; i < 3; i++)
        figure_create(1, FIG_TAXMAN, 9, 9, 0);
    const int32_t tile = figure_array[1].grid_offset;
    figure_array[3].next_on_tile = 1; // 1 -> 2 -> 3 -> 1 ...
    const int32_t stranger = figure_create(1, FIG_TAXMAN, 10, 10, 0);
    // The newcomer leaves its own list before its tile is changed by hand, since removal looks for
    // a figure on the tile its record names. It is then added to the circular list, where a walk
    // looking for the end would never find one.
    figure_tile_list_remove(stranger);
    figure_array[stranger].grid_offset = tile;
    figure_tile_list_add(stranger);
    figure_tile_list_reposition(stranger);
    EXPECT_LE(figure_array[stranger].tile_list_position, FIGURE_TILE_LIST_POSITION_MAX);
    figure_tile_list_remove(stranger);

    // A link outside the figure ids ends the list; the next figure added takes its place.
    figure_array[1].next_on_tile = 2;
    // This overwrites the link to figure 3 and so breaks the circle, leaving 1, then 2, then a
    // number that is no figure. Adding has to treat that link as the end and replace it, which
    // gives 1, 2 and the newcomer.
    figure_array[2].next_on_tile = 4000;
    figure_tile_list_remove(stranger);
    figure_tile_list_add(stranger);
    EXPECT_EQ(tile_list(tile), (std::vector<int32_t>{1, 2, stranger}));
}

// Random creates, moves and deletes on a few crowded tiles; after every step each live figure stands in
// exactly the list of its own tile, and every list holds only live figures of that tile.
TEST_F(FigureStore, TileListsStayConsistentUnderMovesAndDeletes)
{
    // A fixed seed makes each run go through the same steps, so that the step number in a failure
    // message leads back to the same state.
    plat_srand(20261214);
    std::set<int32_t> alive;
    // Compares the lists on all 16 tiles with the set of living figures. It catches a deleted
    // figure still listed, one on the wrong tile and one listed twice; the closing comparison
    // catches a living figure that stands in no list.
    auto check = [&](int step) {
        std::set<int32_t> seen;
        for (int32_t y = 0; y < 4; y++) {
            for (int32_t x = 0; x < 4; x++) {
                const int32_t offset = map_grid_offset(x, y);
                int32_t position = 0;
                for (int32_t id : tile_list(offset)) {
                    ASSERT_TRUE(alive.count(id)) << "step " << step << ": dead figure " << id << " listed";
                    ASSERT_EQ(figure_array[id].grid_offset, offset) << "step " << step;
                    ASSERT_TRUE(seen.insert(id).second) << "step " << step << ": figure " << id << " twice";
                    figure_tile_list_reposition(id);
                    // The expected position is counted during the walk and capped at 20 just as
                    // the store caps it, because the few tiles can become crowded.
                    ASSERT_EQ(figure_array[id].tile_list_position, std::min(position, 20)) << "step " << step;
                    position++;
                }
            }
        }
        ASSERT_EQ(seen, alive) << "step " << step;
    };
    for (int step = 0; step < 3000; step++) {
        const int32_t op = plat_rand() % 4;
        const int32_t x = plat_rand() % 4;
        const int32_t y = plat_rand() % 4;
        // One operation in four creates, and below five living figures every step does, so there
        // is always something to delete or move. The value 1 deletes, and 2 and 3 move.
        if (op == 0 || alive.size() < 5) {
            const int32_t id = figure_create(1, FIG_TAXMAN, x, y, 0);
            ASSERT_NE(id, 0);
            alive.insert(id);
        } else {
            auto it = alive.begin();
            std::advance(it, plat_rand() % static_cast<int32_t>(alive.size()));
            const int32_t id = *it;
            if (op == 1) {
                figure_delete(id);
                alive.erase(id);
            } else {
                Figure &f = figure_array[id];
                // The order matters: removal searches the list of the tile in grid_offset, so it
                // has to come before the new offset is written. The other way round, the figure
                // would stay linked on its old tile.
                figure_tile_list_remove(id);
                f.tile_x = static_cast<int16_t>(x);
                f.tile_y = static_cast<int16_t>(y);
                f.grid_offset = map_grid_offset(x, y);
                figure_tile_list_add(id);
            }
        }
        check(step);
        // A fatal assertion inside the lambda leaves only the lambda. Without this test the loop
        // would go on and report the same damage at each later step.
        if (HasFatalFailure())
            return;
    }
}

// ---- sounds ----------------------------------------------------------------------------------------------

TEST_F(FigureStore, CombatSoundsByType)
{
    struct Case {
        int32_t type;
        // A range of equal ends means a fixed sound, and a wider one a random pick from it, such
        // as the 8 kinds from 18 to 25.
        int32_t death_low, death_high; // kind range of the death sound
        int32_t hit;                   // -1 plays nothing
    };
    const Case cases[] = {
        {FIG_LEG_HEAVY, 10, 10, 10},
        {FIG_ENEMY_HEAVY, 10, 10, 10},
        {FIG_EGYPT_HEAVY, 10, 10, 10},
        {FIG_MARKET_GIRL, 26, 29, -1},
        {FIG_BIRDS, 5, 5, -1},
        {FIG_OSTRICH, 1, 1, -1},
        {FIG_ANTELOPE, 2, 2, -1},
        {FIG_TRANSPORT, 14, 14, -1},
        {FIG_WARSHIP, 14, 14, 14},
        {FIG_ENEMY_WARSHIP, 14, 14, 14},
        {FIG_EGYPT_WARSHIP, 14, 14, 14},
        {FIG_ENEMY_TRANSPORT, 14, 14, -1},
        {FIG_EGYPT_TRANSPORT, 14, 14, -1},
        {FIG_CROC, 4, 4, -1},
        {FIG_HYENA, 0, 0, -1},
        {FIG_HIPPO, 3, 3, -1},
        {FIG_LEG_MISS, 18, 25, 8},
        {FIG_ENEMY_MISS, 18, 25, 8},
        {FIG_EGYPT_MISS, 18, 25, 8},
        {FIG_LEG_AUX, 18, 25, 9},
        {FIG_ENEMY_AUX, 18, 25, 9},
        {FIG_EGYPT_AUX, 18, 25, 9},
        {FIG_BEDOUIN, 18, 25, 10},
        {FIG_TAXMAN, 18, 25, -1},
    };
    // The sound that plays is read back from the engine's request: each table entry names its own kind
    // and action, and the figure stands in the view so that every sound is heard.
    SoundSpy spy;
    for (const Case &c : cases) {
        SCOPED_TRACE(figure_type_name(c.type));
        clear_all();
        const int32_t id = figure_create(1, c.type, 4, 4, 0);
        std::set<int32_t> kinds;
        // The widest range has 8 kinds, so 200 plays give each of them ample chance to turn up at
        // least once.
        for (int i = 0; i < 200; i++) {
            // Armed before each call, so that a sound from the previous round cannot be taken for
            // the new one.
            spy.arm();
            figure_play_death_sound(id);
            ASSERT_TRUE(spy.played());
            EXPECT_EQ(spy.action(), 3);
            kinds.insert(spy.kind());
        }
        // The set is ordered, so its ends are the lowest and highest kind heard. The size check
        // after them closes the gaps: for 26 to 29 it asks for 29 - 26 + 1 = 4 different kinds.
        EXPECT_EQ(*kinds.begin(), c.death_low);
        EXPECT_EQ(*kinds.rbegin(), c.death_high);
        EXPECT_EQ(static_cast<int32_t>(kinds.size()), c.death_high - c.death_low + 1);

        spy.arm();
        figure_play_hit_sound(id);
        if (c.hit < 0) {
            EXPECT_FALSE(spy.played());
        } else {
            ASSERT_TRUE(spy.played());
            EXPECT_EQ(spy.kind(), c.hit);
            // A hit asks for action 2 where a death asks for 3, so the same kind, such as 10 for
            // heavy troops, still leads to two different requests.
            EXPECT_EQ(spy.action(), 2);
        }
    }
}

} // namespace
