// Ambient figures: the flotsam's wait after a drift, its drift down the river and back to the entry; the
// fish resting and leaping; the wreck sinking out of sight.
#include "core/random.h"
#include "figure/ambient_figures.h"
#include "figure/figure_handlers.h"
#include "figure/figure_reset.h"
#include "gfx/sprite_archive.h"
#include "map/construction_state.h"
#include "map/map_routing.h"
#include "records/figure_types.h"
#include "records/scenario_record.h"
#include "sim/model_files.h"
#include "tests/figure/figure_state_fixture.h"
#include "tests/map/map_fixture.h"

namespace
{

// Fixture that runs the handlers of single figures directly, without the figure loop. A test
// creates a figure, sets the fields it needs, calls the handler through run() and reads the
// figure, its tile list and the globals afterwards. Map, scenario record and sprite groups are
// global, so both SetUp and TearDown put them in a known state.
class AmbientFigures : public FigureStateTest
{
  protected:
    void SetUp() override
    {
        FigureStateTest::SetUp();
        map_fixture_new(MAP_CLASS_56);
        scenario_record = ScenarioRecord{};
        // Group g starts at image 1000 g, so that an image names its group.
        std::memcpy(saved_groups, sprite_group_table, sizeof saved_groups);
        for (int32_t g = 1; g < SPRITE_GROUP_MAX; g++)
            sprite_group_table[g].first_image = 1000 * g;
    }
    void TearDown() override
    {
        std::memcpy(sprite_group_table, saved_groups, sizeof saved_groups);
        editor_mode = 0;
        scenario_record = ScenarioRecord{};
        current_figure_id = MAX_FIGURES;
        FigureStateTest::TearDown();
        map_fixture_new(MAP_CLASS_56);
    }
    // Runs one figure for up to the given number of ticks. A handler takes no argument and finds
    // its figure through current_figure_id, so the id is set before each call and put to
    // MAX_FIGURES, no figure, at the end. The loop stops early once the figure is no longer alive,
    // so a dead figure is not run on.
    static void run(int32_t id, void (*handler)(), int32_t ticks)
    {
        for (int32_t t = 0; t < ticks && figure_array[id].state == FIGURE_STATE_ALIVE; t++) {
            current_figure_id = id;
            handler();
        }
        current_figure_id = MAX_FIGURES;
    }
    // The sprite groups as they stood before SetUp wrote over them; TearDown copies them back.
    SpriteGroupEntry saved_groups[SPRITE_GROUP_MAX];
};

TEST_F(AmbientFigures, FlotsamWaitsLessAfterALongerDrift)
{
    // The expected wait is the base plus the low bits of one draw: a drift of 399 gives 50 + (r &
    // 15), that is 50 to 65 ticks. The cases stand on both sides of each limit: 400 and 399, 200
    // and 199, 100 and 99, 50 and 49.
    struct Case {
        int32_t drift;
        int32_t base;
        int32_t mask; // of the one draw; -1 unmasked
    };
    const Case cases[] = {
        {450, 0, 7},     {400, 0, 7},     {399, 50, 15},  {200, 50, 15},  {199, 100, 31}, {120, 100, 31},
        {100, 100, 31},  {99, 200, 63},   {50, 200, 63},  {49, 300, -1},  {0, 300, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.drift);
        for (uint32_t seed = 1; seed < 40; seed++) {
            plat_srand(seed);
            // The draw is read first and the seed set again, so the function gets this same number
            // as its own first draw.
            const int32_t r = plat_rand();
            plat_srand(seed);
            const int32_t wait = flotsam_wait_after_drift(c.drift);
            // The cap matters only for the unmasked draw; the masked waits end at 263 at most.
            EXPECT_EQ(wait, std::min(c.base + (c.mask < 0 ? r : (r & c.mask)), 32767));
        }
    }
}

// A draw of 32468 or more after a short drift used to wrap the 16-bit wait to a negative value, and the
// flotsam set off again at once instead of waiting 300 ticks or more.
TEST_F(AmbientFigures, TheLongestFlotsamWaitDoesNotWrap)
{
    // Looks for a seed whose first draw is large enough: 300 + 32468 = 32768 is the first sum past
    // the 16-bit range. If the search finds none, the assertion below stops the test instead of
    // letting it pass on a small draw.
    uint32_t seed = 1;
    for (; seed < 2000000; seed++) {
        plat_srand(seed);
        if (plat_rand() >= 32468)
            break;
    }
    plat_srand(seed);
    ASSERT_GE(plat_rand(), 32468);
    plat_srand(seed);
    EXPECT_EQ(flotsam_wait_after_drift(10), 32767);
}

TEST_F(AmbientFigures, FlotsamDriftsToTheRiverExitAndStartsAgainAtTheEntry)
{
    // A river three tiles wide from y 5 to y 40. Entry and exit both lie in its middle column, so
    // there is a water route between them. The water routing is rebuilt only after the tiles are
    // set, since it is worked out from them.
    for (int32_t y = 5; y <= 40; y++)
        for (int32_t x = 26; x <= 28; x++)
            terrain_grid[map_grid_offset(x, y)] |= TERRAIN_WATER;
    map_routing_update_water_all();
    scenario_record.flotsam_enabled = 1;
    scenario_record.river_entry_point = ScenarioPoint{27, 6};
    scenario_record.river_exit_point = ScenarioPoint{27, 30};
    g_figure_type_properties[FIG_FLOTSAM].speed_class = 12;
    for (int32_t i = 0; i < 8; i++)
        scenario_record.fishing_points_x[i] = scenario_record.fishing_points_y[i] = -1;
    figures_spawn_seagulls_flotsam(27, 6, 1);
    // The flotsam is expected to be the first figure created and so to have id 1; the assertion
    // stops the test if another figure comes before it.
    const int32_t first = 1;
    ASSERT_EQ(figure_array[first].type, FIG_FLOTSAM);
    // Action 8 waits, 9 drifts, and 10 puts the flotsam back at the entry and returns to 8. The
    // first wait has run out within these 10 ticks.
    run(first, flotsam_action, 10);
    EXPECT_EQ(figure_array[first].action_state, 9) << "drifting after its 10 ticks";
    bool arrived = false;
    // One tick at a time, so that the loop ends on the tick that reaches the exit row, before the
    // flotsam is taken back to the entry.
    for (int32_t t = 0; t < 1000 && !arrived; t++) {
        run(first, flotsam_action, 1);
        arrived = figure_array[first].tile_y == 30;
    }
    EXPECT_TRUE(arrived);
    // Arriving takes a few more ticks to play out: the drift has to end in action 10, and the next
    // run of the handler leads to action 8.
    for (int32_t t = 0; t < 10 && figure_array[first].action_state != 8; t++)
        run(first, flotsam_action, 1);
    EXPECT_EQ(figure_array[first].action_state, 8);
    EXPECT_EQ(figure_array[first].tile_y, 6) << "back at the river entry";
    // The move must also take the flotsam off the list of the exit tile, not just change its
    // coordinates.
    EXPECT_EQ(tile_list(map_grid_offset(27, 30)).size(), 0u);
    g_figure_type_properties[FIG_FLOTSAM].speed_class = 0;

    // Without a river exit nothing moves.
    scenario_record.river_exit_point = ScenarioPoint{-1, -1};
    // Figure 2 has not been run yet, so it still has the wait it was spawned with; a hundred ticks
    // must not count it down.
    const int32_t waiting = 2;
    const int16_t wait = figure_array[waiting].wait_ticks;
    run(waiting, flotsam_action, 100);
    EXPECT_EQ(figure_array[waiting].wait_ticks, wait);
}

TEST_F(AmbientFigures, AFishRestsThenLeapsAndAWreckSinksOutOfSight)
{
    const int32_t fish = figure_create(1, FIG_JUMPING_FISH, 20, 20, 0);
    // Frame 28 lies past the resting frame 24 and is brought back to it on the first tick. The
    // wait then goes from 1 to 24 over 24 ticks, and the 25th starts the next leap at frame 0.
    figure_array[fish].anim_frame = 28;
    run(fish, jumping_fish_action, 24);
    EXPECT_EQ(figure_array[fish].anim_frame, 24) << "resting 25 ticks first";
    run(fish, jumping_fish_action, 1);
    EXPECT_EQ(figure_array[fish].anim_frame, 0);
    run(fish, jumping_fish_action, 24);
    EXPECT_EQ(figure_array[fish].anim_frame, 24);
    // The length of the next rest is a draw modulo 100, so 0 to 99.
    EXPECT_LT(figure_array[fish].carried_formation, 100);

    // The wreck needs water under it, or its first tick would look for another tile.
    terrain_grid[map_grid_offset(30, 30)] |= TERRAIN_WATER;
    const int32_t wreck = figure_create(1, FIG_SHIPWRECK, 30, 30, 0);
    // One frame a tick: 11 + 24 = 35 is the last frame shown, and the step past it ends the wreck.
    figure_array[wreck].anim_frame = 11;
    run(wreck, shipwreck_action, 24);
    EXPECT_EQ(figure_array[wreck].state, FIGURE_STATE_ALIVE);
    EXPECT_EQ(figure_array[wreck].anim_frame, 35);
    run(wreck, shipwreck_action, 1);
    EXPECT_EQ(figure_array[wreck].state, FIGURE_STATE_DEAD) << "gone after 25 ticks";
}

TEST_F(AmbientFigures, EachMapFlagStandsOnItsPointWithItsMarker)
{
    // Each table of points gets a row of its own, y 30 to 34, and x grows with the index. A flag
    // that reads the wrong table or the wrong entry therefore lands on a different tile.
    ScenarioRecord &s = scenario_record;
    s.earthquake_point = ScenarioPoint{10, 11};
    s.entry_point = ScenarioPoint{12, 13};
    s.exit_point = ScenarioPoint{14, 15};
    s.river_entry_point = ScenarioPoint{16, 17};
    s.river_exit_point = ScenarioPoint{18, 19};
    for (int32_t i = 0; i < 8; i++) {
        s.fishing_points_x[i] = static_cast<int16_t>(20 + i);
        s.fishing_points_y[i] = 30;
    }
    for (int32_t i = 0; i < 4; i++) {
        s.predator_points_x[i] = static_cast<int16_t>(20 + i);
        s.predator_points_y[i] = 31;
        s.prey_points_x[i] = static_cast<int16_t>(20 + i);
        s.prey_points_y[i] = 32;
    }
    for (int32_t i = 0; i < 3; i++) {
        s.landing_points_x[i] = static_cast<int16_t>(20 + i);
        s.landing_points_y[i] = 33;
    }
    for (int32_t i = 0; i < 16; i++) {
        s.invasion_points_x[i] = static_cast<int16_t>(20 + i);
        s.invasion_points_y[i] = 34;
    }
    // What a flag number should lead to: the tile of its point and the marker, as sprite group and
    // index within the group.
    struct Case {
        int32_t number;
        int32_t x, y; // -1: off the map
        int32_t group, index;
    };
    // The cases take both ends of each range of numbers: 14 to 21 fishing, 22 to 25 predators, 26
    // to 29 prey, 30 to 32 landing, 50 to 65 invasion. Number 25 is entry 25 - 22 = 3 of the
    // predators, at (23, 31). Numbers just outside the ranges, such as 4, 11, 33, 49 and 66, have
    // no point.
    const Case cases[] = {
        {1, 10, 11, 409, 0},  {2, 12, 13, 409, 2},  {3, 14, 15, 409, 3},  {12, 16, 17, 409, 4},
        {13, 18, 19, 409, 5}, {14, 20, 30, 396, 3}, {21, 27, 30, 396, 3}, {22, 20, 31, 396, 4},
        {25, 23, 31, 396, 4}, {26, 20, 32, 396, 4}, {29, 23, 32, 396, 4}, {30, 20, 33, 396, 4},
        {32, 22, 33, 396, 4}, {50, 20, 34, 409, 1}, {65, 35, 34, 409, 1}, {0, -1, -1, 0, 0},
        {4, -1, -1, 0, 0},    {11, -1, -1, 0, 0},   {33, -1, -1, 0, 0},   {49, -1, -1, 0, 0},
        {66, -1, -1, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        // Made at (5, 5), which no point uses, so that staying there cannot pass for a correct
        // move.
        const int32_t id = figure_create(1, FIG_MAP_FLAG, 5, 5, 0);
        Figure &f = figure_array[id];
        f.resource = static_cast<uint8_t>(c.number);
        run(id, map_flag_action, 1);
        const bool on_map = c.x >= 0;
        EXPECT_EQ(tile_list(map_grid_offset(5, 5)).size(), 0u) << "it left where it was made";
        // A number without a point takes the flag off the map: offset -1 and no entry left at (5,
        // 5). The checks of position and tile list below do not apply to it.
        if (!on_map) {
            EXPECT_EQ(f.grid_offset, -1);
            continue;
        }
        EXPECT_EQ(f.tile_x, c.x);
        EXPECT_EQ(f.tile_y, c.y);
        // A tile is 15 fine steps wide and 7 is its middle: tile 10 gives 157.
        EXPECT_EQ(f.precise_x, c.x * 15 + 7);
        EXPECT_EQ(f.precise_y, c.y * 15 + 7);
        EXPECT_EQ(f.cart_image_id, c.group * 1000 + c.index);
        // Comparing the whole list also catches a flag that was entered twice.
        EXPECT_EQ(tile_list(map_grid_offset(c.x, c.y)), std::vector<int32_t>{id});
        // Takes the flag off its tile again, so that the next case finds the tiles empty.
        figure_tile_list_remove(id);
        figure_delete(id);
    }
}

TEST_F(AmbientFigures, AMapFlagWavesAndFollowsItsPointOnAndOffTheMap)
{
    scenario_record.river_entry_point = ScenarioPoint{16, 17};
    const int32_t id = figure_create(1, FIG_MAP_FLAG, 5, 5, 0);
    Figure &f = figure_array[id];
    f.resource = 12;
    // The counter runs from 0 to 15 and wraps, and each image lasts two ticks: 14 becomes 15 and
    // shows image 15 / 2 = 7, the last of eight, then 15 becomes 0 and shows image 0.
    struct Case {
        uint8_t anim_before, anim_after;
    };
    for (const Case c : {Case{0, 1}, Case{1, 2}, Case{14, 15}, Case{15, 0}}) {
        SCOPED_TRACE(int(c.anim_before));
        f.anim_frame = c.anim_before;
        run(id, map_flag_action, 1);
        EXPECT_EQ(f.anim_frame, c.anim_after);
        EXPECT_EQ(f.image_id, 408 * 1000 + c.anim_after / 2);
    }
    // The handler reads the point from the scenario record on each run, so moving the point is
    // enough to move the flag on the next tick.
    scenario_record.river_entry_point = ScenarioPoint{20, 21};
    run(id, map_flag_action, 1);
    EXPECT_EQ(f.tile_x, 20) << "moved with its point";
    EXPECT_EQ(tile_list(map_grid_offset(16, 17)).size(), 0u);
    // One coordinate of -1 is enough to unset a point. Each round then sets the point again,
    // because a flag off the map has to find its way back and be listed just once.
    for (const ScenarioPoint unset : {ScenarioPoint{-1, 21}, ScenarioPoint{20, -1}}) {
        scenario_record.river_entry_point = unset;
        run(id, map_flag_action, 1);
        EXPECT_EQ(f.grid_offset, -1);
        EXPECT_EQ(tile_list(map_grid_offset(20, 21)).size(), 0u) << "an unset point leaves the flag off the map";
        scenario_record.river_entry_point = ScenarioPoint{20, 21};
        run(id, map_flag_action, 1);
        EXPECT_EQ(tile_list(map_grid_offset(20, 21)), std::vector<int32_t>{id});
    }
}

TEST_F(AmbientFigures, FlotsamStepsByAction)
{
    scenario_record.river_entry_point = ScenarioPoint{10, 12};
    scenario_record.river_exit_point = ScenarioPoint{40, 44};
    // One tick from a given state. In action 8 wait_ticks counts down to 0. In action 9 it counts
    // up on moving ticks, so at the end it holds the length of the drift, from which action 10
    // draws the next wait. flotsam_state flips on each drifting tick: 1 is a tick of rest, 0 a
    // tick of moving.
    struct Case {
        const char *what;
        uint8_t action;
        int16_t wait;
        uint8_t flotsam_state;
        uint8_t action_after;
        int16_t wait_after; // -1: the new wait after a drift, from a known draw
        uint8_t state_after;
        uint8_t draw_apart;
        int16_t destination = 25; // x and y; 100 lies outside the map
    };
    // A map without water: no boat route leads anywhere.
    map_routing_update_water_all();
    // Fast enough to move on every moving tick.
    const int32_t saved_speed = g_figure_type_properties[FIG_FLOTSAM].speed_class;
    g_figure_type_properties[FIG_FLOTSAM].speed_class = 12;
    const Case cases[] = {
        {"waiting", 8, 5, 0, 8, 4, 0, 1},
        {"the wait runs out", 8, 1, 0, 9, 0, 0, 1},
        {"a wait below 0 runs out too", 8, -3, 0, 9, 0, 0, 1},
        {"drifting: a tick of rest", 9, 7, 1, 9, 7, 0, 0},
        {"drifting: a tick of moving, arrived", 9, 7, 0, 10, 8, 1, 0},
        {"drifting: a tick of moving, no route", 9, 7, 0, 10, 8, 1, 0, 100},
        {"finished: back to the entry", 10, 120, 0, 8, -1, 0, 1},
        {"an unknown action", 3, 6, 0, 8, 6, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t id = figure_create(1, FIG_FLOTSAM, 25, 25, 0);
        Figure &f = figure_array[id];
        f.action_state = c.action;
        f.wait_ticks = c.wait;
        f.flotsam_state = c.flotsam_state;
        // The figure stands on (25, 25), so a destination of 25 is reached at once, while 100 has
        // no route. Both end the drift.
        f.destination_x = f.destination_y = c.destination;
        // These fields start with values the handler has to replace, so a field it fails to write
        // shows up in the checks.
        f.boat_kind = 0;
        f.cart_image_id = 9;
        f.terrain_usage = 3;
        f.height_ticks = 4;
        f.draw_apart = 1;
        plat_srand(7);
        const int32_t r = plat_rand();
        plat_srand(7);
        run(id, flotsam_action, 1);
        EXPECT_EQ(f.action_state, c.action_after);
        // The finished case drifted for 120 ticks, which falls in the band from 100 to 199 with
        // base 100 and mask 31, so its new wait is 100 to 131.
        EXPECT_EQ(f.wait_ticks, c.wait_after < 0 ? 100 + (r & 31) : c.wait_after);
        EXPECT_EQ(f.flotsam_state, c.state_after);
        EXPECT_EQ(f.draw_apart, c.draw_apart);
        EXPECT_EQ(f.boat_kind, 2);
        EXPECT_EQ(f.cart_image_id, 0);
        EXPECT_EQ(f.terrain_usage, 0);
        if (c.action == 9) {
            EXPECT_EQ(f.height_ticks, 0);
        }
        // Setting off replaces the destination of 25 given above.
        if (c.action_after == 9 && c.action == 8) {
            EXPECT_EQ(f.destination_x, 40) << "off to the river exit";
            EXPECT_EQ(f.destination_y, 44);
        }
        if (c.action == 10) {
            EXPECT_EQ(f.tile_x, 10);
            EXPECT_EQ(f.tile_y, 12);
            // Unlike a map flag, the flotsam is put on the corner of the tile, without the 7 to
            // its middle: 10 * 15 = 150 and 12 * 15 = 180.
            EXPECT_EQ(f.precise_x, 150) << "the tile's corner";
            EXPECT_EQ(f.precise_y, 180);
            EXPECT_EQ(tile_list(map_grid_offset(10, 12)), std::vector<int32_t>{id});
            EXPECT_EQ(tile_list(map_grid_offset(25, 25)).size(), 0u);
        }
        if (c.action == 9 && c.state_after == 1) {
            // Both endings lead to action 10, so only the direction tells an arrival from a
            // missing route.
            EXPECT_EQ(f.direction, c.destination == 25 ? FIGURE_DIRECTION_ARRIVED : FIGURE_DIRECTION_NO_ROUTE)
                << "the drift ended as the case asks";
        }
        figure_tile_list_remove(id);
        figure_delete(id);
    }
    g_figure_type_properties[FIG_FLOTSAM].speed_class = saved_speed;
}

TEST_F(AmbientFigures, FlotsamDrawnByItsKindsFrameTable)
{
    scenario_record.river_exit_point = ScenarioPoint{40, 44};
    constexpr int32_t none = -1;
    // Image offsets within the group, one for each animation frame. The length of a table is also
    // where the frame wraps: 12 for the first, 24 for the other two.
    const std::vector<int32_t> table1 = {0, 1, 2, 3, 4, 4, 4, 3, 2, 1, 0, 0};
    const std::vector<int32_t> table2 = {0, 1, 1, 2, 2, 3, 3, 4, 4, 4, 3, 2, 1, 0, 0, 1, 1, 2, 2, 1, 1, 0, 0, 0};
    // Ten frames with an image, then 14 without one, for which the expected image id is 0.
    std::vector<int32_t> table3 = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4};
    table3.resize(24, none);
    struct Case {
        uint8_t kind;
        int32_t group;
        const std::vector<int32_t> *frames;
    };
    const Case cases[] = {{0, 422, &table1}, {1, 423, &table2}, {2, 424, &table2}, {3, 425, &table3}};
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.kind));
        const int32_t id = figure_create(1, FIG_FLOTSAM, 25, 25, 0);
        Figure &f = figure_array[id];
        f.action_state = 8;
        // Long enough for the flotsam to stay in its wait through all the frames, so that no drift
        // starts in between.
        f.wait_ticks = 1000;
        f.resource = c.kind;
        const int32_t length = static_cast<int32_t>(c.frames->size());
        // Starts on the last frame, so the first tick already tests the wrap to 0, and each pass
        // then checks the frame numbered like the pass.
        f.anim_frame = static_cast<uint8_t>(length - 1);
        for (int32_t a = 0; a < length; a++) {
            run(id, flotsam_action, 1);
            ASSERT_EQ(f.anim_frame, a) << "wraps at " << length;
            const int32_t frame = (*c.frames)[a];
            EXPECT_EQ(f.image_id, frame == none ? 0 : c.group * 1000 + frame) << "frame " << a;
        }
        figure_tile_list_remove(id);
        figure_delete(id);
    }
    // Any other kind keeps its image and frame; the editor hides flotsam the scenario has switched off.
    const int32_t other = figure_create(1, FIG_FLOTSAM, 25, 25, 0);
    Figure &f = figure_array[other];
    f.action_state = 8;
    f.wait_ticks = 1000;
    f.resource = 4;
    f.anim_frame = 3;
    f.image_id = 1234;
    run(other, flotsam_action, 1);
    EXPECT_EQ(f.image_id, 1234);
    EXPECT_EQ(f.anim_frame, 3);
    struct Shown {
        uint8_t editor, enabled;
        bool drawn;
    };
    // Only the pair of editor on and flotsam off hides it; outside the editor the scenario's
    // switch makes no difference to the image.
    for (const Shown c : {Shown{0, 0, true}, Shown{0, 1, true}, Shown{1, 1, true}, Shown{1, 0, false}}) {
        SCOPED_TRACE(testing::Message() << "editor " << int(c.editor) << " enabled " << int(c.enabled));
        editor_mode = c.editor;
        scenario_record.flotsam_enabled = c.enabled;
        f.resource = 0;
        run(other, flotsam_action, 1);
        EXPECT_EQ(f.image_id != 0, c.drawn);
    }
    editor_mode = 0;
    // Without a river exit nothing happens but the boat kind.
    scenario_record.river_exit_point = ScenarioPoint{40, -1};
    f.image_id = 55;
    f.boat_kind = 0;
    f.wait_ticks = 3;
    run(other, flotsam_action, 1);
    EXPECT_EQ(f.boat_kind, 2);
    EXPECT_EQ(f.image_id, 55);
    EXPECT_EQ(f.wait_ticks, 3);
}

TEST_F(AmbientFigures, AFishLeapsThenRestsItsDrawnTicks)
{
    // Frames 0 to 23 are the leap, one a tick, and 24 is the rest. The rest ends when the wait
    // reaches 25 plus carried_formation: with 10 drawn, a wait of 33 goes on to 34, and 34 reaches
    // 35 and starts the leap again.
    struct Case {
        const char *what;
        uint8_t anim;
        int16_t wait;
        uint8_t rest; // carried_formation
        uint8_t anim_after;
        int16_t wait_after;
        bool draws;
    };
    const Case cases[] = {
        {"leaping", 0, 0, 50, 1, 0, true},
        {"the last frame of the leap", 23, 0, 50, 24, 0, true},
        {"resting, 25 ticks not yet reached", 24, 23, 0, 24, 24, false},
        {"resting: the 25th tick ends it", 24, 24, 0, 0, 0, false},
        {"resting longer by the drawn ticks", 24, 33, 10, 24, 34, false},
        {"... up to them", 24, 34, 10, 0, 0, false},
        {"a frame past the rest is held at it", 30, 0, 10, 24, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t fish = figure_create(1, FIG_JUMPING_FISH, 20, 20, 0);
        Figure &f = figure_array[fish];
        f.anim_frame = c.anim;
        f.wait_ticks = c.wait;
        f.carried_formation = c.rest;
        f.draw_apart = 1;
        f.boat_kind = 0;
        f.cart_image_id = 3;
        random_seed();
        // The game's own random state is checked apart from plat_rand. For a leaping tick the
        // state after one random_generate is worked out here and the seed set again, so the
        // handler starts from the same state; for a resting tick it must stay unchanged.
        RandomState expected_random = random_state;
        if (c.draws) {
            random_state = expected_random;
            random_generate();
            expected_random = random_state;
            random_seed();
        }
        // A draw whose remainders by 100 and by 99 differ.
        uint32_t seed = 1;
        // A draw such as 50 gives 50 for both divisors and would let a wrong one pass; 250 gives
        // 50 and 52.
        for (;; seed++) {
            plat_srand(seed);
            const int32_t draw = plat_rand();
            if (draw % 100 != draw % 99)
                break;
        }
        plat_srand(seed);
        const int32_t r = plat_rand();
        plat_srand(seed);
        run(fish, jumping_fish_action, 1);
        EXPECT_EQ(f.anim_frame, c.anim_after);
        EXPECT_EQ(f.wait_ticks, c.wait_after);
        // Each leaping tick draws the rest anew and resting ticks keep it, so the draw on the last
        // leaping tick decides how long the fish rests.
        EXPECT_EQ(f.carried_formation, c.draws ? r % 100 : c.rest);
        EXPECT_EQ(random_state.reg_a, expected_random.reg_a) << "one game draw per leaping tick";
        EXPECT_EQ(f.image_id, 597 * 1000 + c.anim_after);
        EXPECT_EQ(f.draw_apart, 0);
        EXPECT_EQ(f.boat_kind, 1);
        EXPECT_EQ(f.cart_image_id, 0);
        figure_tile_list_remove(fish);
        figure_delete(fish);
    }
}

TEST_F(AmbientFigures, SeagullsStayPutAndTheCreatureShowsItsImage)
{
    const int32_t gulls = figure_create(1, FIG_SEAGULLS, 20, 20, 0);
    Figure &g = figure_array[gulls];
    // The first three fields must be overwritten. Frame and tile progress must not: over ten ticks
    // the gulls neither animate nor move.
    g.terrain_usage = 3;
    g.draw_apart = 0;
    g.cross_country = 0;
    g.anim_frame = 5;
    g.tile_progress = 9;
    run(gulls, seagulls_action, 10);
    EXPECT_EQ(g.terrain_usage, 0);
    EXPECT_EQ(g.draw_apart, 1);
    EXPECT_EQ(g.cross_country, 1);
    EXPECT_EQ(g.anim_frame, 5);
    EXPECT_EQ(g.tile_progress, 9);
    EXPECT_EQ(g.tile_x, 20);

    const int32_t creature = figure_create(1, FIG_CREATURE, 22, 20, 0);
    run(creature, creature_action, 1);
    EXPECT_EQ(figure_array[creature].image_id, 62 * 1000);
}

TEST_F(AmbientFigures, AWreckSinksInWaterForItsLastFramesAndIsGone)
{
    // A pond of 8 x 8 tiles at (30, 30); the shore at x 29.
    for (int32_t y = 30; y < 38; y++)
        for (int32_t x = 30; x < 38; x++)
            terrain_grid[map_grid_offset(x, y)] |= TERRAIN_WATER;
    // A wreck uses wait_ticks as a mark that it has been placed: below 1000 it looks for water if
    // it lies ashore, and then the value becomes 1000.
    struct Case {
        const char *what;
        int32_t x, y;
        uint8_t anim;
        int16_t wait;
        bool dead;
        bool moves;
    };
    // Frame 34 steps to 35 and is still shown; 35 steps past the end and the wreck dies. The
    // wrecks at (28, 33) lie two tiles west of the pond, so water has to be searched for beyond
    // the neighbouring tile.
    const Case cases[] = {
        {"frame 34 becomes the last one", 33, 33, 34, 0, false, false},
        {"past frame 35 it is gone", 33, 33, 35, 0, true, false},
        {"ashore on its first tick: into the water", 28, 33, 0, 0, false, true},
        {"ashore once placed: stays", 28, 33, 0, 1000, false, false},
        {"ashore, placed below 1000: moves", 28, 33, 0, 999, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t wreck = figure_create(1, FIG_SHIPWRECK, c.x, c.y, 0);
        Figure &f = figure_array[wreck];
        f.anim_frame = c.anim;
        f.wait_ticks = c.wait;
        f.draw_apart = 1;
        f.height_ticks = 5;
        f.boat_kind = 0;
        run(wreck, shipwreck_action, 1);
        EXPECT_EQ(f.state, c.dead ? FIGURE_STATE_DEAD : FIGURE_STATE_ALIVE);
        EXPECT_EQ(f.draw_apart, 0);
        EXPECT_EQ(f.height_ticks, 0);
        EXPECT_EQ(f.boat_kind, 1);
        if (!c.dead) {
            EXPECT_EQ(f.anim_frame, c.anim + 1);
            EXPECT_EQ(f.image_id, 589 * 1000 + c.anim + 1);
            EXPECT_EQ(f.wait_ticks, 1000);
            const bool moved = f.tile_x != c.x || f.tile_y != c.y;
            EXPECT_EQ(moved, c.moves);
            // The tile chosen is left open: it has to be water, with the fine position in its
            // middle and the old tile's list empty.
            if (moved) {
                EXPECT_TRUE(terrain_grid[f.grid_offset] & TERRAIN_WATER);
                EXPECT_EQ(f.precise_x, f.tile_x * 15 + 7);
                EXPECT_EQ(f.precise_y, f.tile_y * 15 + 7);
                EXPECT_EQ(tile_list(map_grid_offset(c.x, c.y)).size(), 0u);
            }
            // Holds for moved and unmoved wrecks alike, since it goes by the offset the wreck has
            // now.
            EXPECT_EQ(tile_list(f.grid_offset), std::vector<int32_t>{wreck});
        }
        figure_tile_list_remove(wreck);
        figure_delete(wreck);
    }
}

} // namespace
