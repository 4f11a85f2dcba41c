// The on-screen warnings: slots, timing, the screens that keep or clear them, box widths and their
// drawing into a back buffer with the demo sprites and texts.
#include "app/frame.h"
#include "app/screen_dispatch.h"
#include "cityview/city_view.h"
#include "gfx/font.h"
#include "gfx/text_draw.h"
#include "gfx/text_lookup.h"
#include "map/construction_state.h"
#include "records/building_types.h"
#include "records/settings_record.h"
#include "scenario/save_game.h"
#include "scenario/tutorial.h"
#include "sim/city_coverage.h"
#include "sim/city_warning.h"
#include "tests/gfx/widget_demo_fixture.h"

#include <cstring>
#include <string>
#include <vector>

// Drives the on-screen city warnings through their global state and checks both the slots and the
// pixels drawn. A test sets the screen, clock, settings and orientation, asks for warnings by id,
// then draws; showing fills a slot, while drawing ages, expires and paints the boxes. Time is the
// hand-set frame clock, so a test must move it before the draw that should notice it. The fixture
// resets the shared globals around each test, and tests that loop over cases reset the layout or
// flags again themselves.
TEST(CityWarningBoxWidth, StepsAtEachHundredPixels)
{
    struct Case {
        int32_t pixels;
        int32_t width;
    };
    // The pairs stand on both sides of each step: 100 still gets 200, and 101 gets 300. The last
    // step is shorter, since anything over 300 gets 460 and not 500.
    for (const Case &c : {Case{0, 200}, Case{100, 200}, Case{101, 300}, Case{200, 300}, Case{201, 400},
                          Case{300, 400}, Case{301, 460}, Case{1000, 460}}) {
        SCOPED_TRACE(c.pixels);
        EXPECT_EQ(city_warning_box_width(c.pixels), c.width);
    }
}

// Builds on the widget demo fixture for its buffer, sprites and texts, and adds a known warning
// state plus helpers that read slots and count pixels.
class CityWarningTest : public WidgetDemoTest
{
  protected:
    // The base set-up runs first; the warning globals are then set over whatever it left, and the
    // layout reset comes last, once the screen and settings are in place.
    void SetUp() override
    {
        WidgetDemoTest::SetUp();
        std::memset(&settings_record, 0, sizeof(settings_record));
        settings_record.warnings_enabled = 1;
        // Mission 5 brings no tutorial hint, so boxes stand at their plain height unless a test
        // picks another mission.
        settings_record.campaign_mission = 5;
        std::memset(tutorial_flags, 0, sizeof(tutorial_flags));
        std::memset(building_working_by_type, 0, sizeof(building_working_by_type));
        editor_mode = 0;
        view_orientation = 0;
        current_screen_id = 1;
        screen_redraw_request = 0;
        frame_time_ms = 1000;
        placement_warning_shown = 0;
        city_warning_layout_reset();
    }

    // These globals outlive the test object, so they are put back for whatever test runs next in
    // the same process.
    void TearDown() override
    {
        city_warning_layout_reset();
        std::memset(&settings_record, 0, sizeof(settings_record));
        current_screen_id = 0;
        WidgetDemoTest::TearDown();
    }

    // Ids come in slot order with free slots skipped, so a comparison checks the order as well as
    // the set. It does not tell which slot is free.
    static std::vector<int32_t> shown()
    {
        std::vector<int32_t> ids;
        for (const CityWarningSlot &slot : city_warning_slot)
            if (slot.in_use)
                ids.push_back(slot.id);
        return ids;
    }

    // Painting the whole buffer with the background makes the next count of changed pixels cover
    // one draw only.
    void clear_buffer()
    {
        std::fill(buffer_->pixels(), buffer_->pixels() + width_ * height_, TEST_BACKGROUND);
    }

    // Changed pixels in the rows [top, bottom).
    int32_t changed_rows(int32_t top, int32_t bottom) const
    {
        int32_t n = 0;
        for (int32_t y = top; y < bottom; y++)
            for (int32_t x = 0; x < width_; x++)
                n += buffer_->changed(x, y);
        return n;
    }
};

TEST_F(CityWarningTest, SlotsFillInOrderAndASixthWarningIsDropped)
{
    for (int32_t id = 3; id <= 7; id++)
        city_warning_show(id);
    EXPECT_EQ(shown(), (std::vector<int32_t>{3, 4, 5, 6, 7}));
    EXPECT_EQ(placement_warning_shown, 1);

    // Cleared by hand, because the five accepted warnings left it at 1 and the check below must
    // see what the sixth does.
    placement_warning_shown = 0;
    city_warning_show(8);
    EXPECT_EQ(shown(), (std::vector<int32_t>{3, 4, 5, 6, 7}));
    EXPECT_EQ(placement_warning_shown, 0) << "a dropped warning is not a shown one";
}

// A warning whose words already stand in a box takes no second box: the box starts its 15 seconds again
// and keeps its place, open. Other words take the next box. (A refusal repeated by the player once stacked
// five copies of one banner down the map.)
TEST_F(CityWarningTest, TheSameWordsShowOnceAndRestartTheirTime)
{
    frame_time_ms = 1000;
    city_warning_show(76);
    // Puts the box far into its opening, so a repeat that restarted the opening would show as a
    // smaller value.
    city_warning_open[0] = 100;
    for (int32_t k = 1; k < 5; k++) {
        frame_time_ms = 1000 + 2000 * k;
        placement_warning_shown = 0;
        city_warning_show(76);
        EXPECT_EQ(placement_warning_shown, 1) << "the warning stands, shown";
    }
    EXPECT_EQ(shown(), (std::vector<int32_t>{76}));
    EXPECT_EQ(city_warning_open[0], 100) << "the box does not open anew";
    city_warning_show(93);
    EXPECT_EQ(shown(), (std::vector<int32_t>{76, 93}));
    city_warning_show(76);
    EXPECT_EQ(shown(), (std::vector<int32_t>{76, 93}));
    // Last shown at 9000: still there 15 s after that, though 23 s after it first came.
    frame_time_ms = 24000;
    city_warnings_draw();
    EXPECT_EQ(shown(), (std::vector<int32_t>{76, 93}));
    // The repeats of 76 and the one showing of 93 both date from 9000, so one millisecond past
    // 24000 makes both 15001 old and they go together.
    frame_time_ms = 24001;
    city_warnings_draw();
    EXPECT_TRUE(shown().empty());
    // All five boxes taken: the words already standing still restart their time.
    for (int32_t id = 3; id <= 7; id++)
        city_warning_show(id);
    frame_time_ms = 30000;
    city_warning_show(5);
    // Ids 3 to 7 fill slots 0 to 4, so id 5 stands in slot 2.
    EXPECT_EQ(city_warning_slot[2].start_time, 30000u);
    EXPECT_EQ(shown(), (std::vector<int32_t>{3, 4, 5, 6, 7}));
}

// Each quarter turn of the view shows the new direction: three turns stacked three view banners. The
// view's banner stands once, with the last direction's words, among the other warnings.
TEST_F(CityWarningTest, TheViewsBannerShowsOnlyTheLastDirection)
{
    city_warning_show(76);
    // The words differ at each turn while the id stays 1, so a match on words alone would not find
    // the standing banner.
    for (int32_t orientation : {2, 4, 6}) {
        view_orientation = orientation;
        frame_time_ms = 1000 + 1000 * orientation;
        city_warning_show(1);
    }
    EXPECT_EQ(shown(), (std::vector<int32_t>{76, 1}));
    EXPECT_STREQ(city_warning_slot[1].text, text_get(CITY_WARNING_ORIENTATION_GROUP, 6));
    EXPECT_EQ(city_warning_slot[1].text_length,
              static_cast<int16_t>(std::strlen(text_get(CITY_WARNING_ORIENTATION_GROUP, 6))));
    // The last turn has orientation 6, shown at 1000 + 6000 = 7000; the banner's time restarts
    // along with its words.
    EXPECT_EQ(city_warning_slot[1].start_time, 7000u);
}

TEST_F(CityWarningTest, AnExpiredSlotIsTheFirstReused)
{
    frame_time_ms = 0;
    city_warning_show(3);
    frame_time_ms = 5000;
    for (int32_t id = 4; id <= 7; id++)
        city_warning_show(id);
    // Slot 0 is now 15001 old and expires, while the other four, shown at 5000, are only 10001
    // old.
    frame_time_ms = 15001;
    city_warnings_draw();
    EXPECT_EQ(shown(), (std::vector<int32_t>{4, 5, 6, 7}));
    city_warning_show(9);
    EXPECT_EQ(city_warning_slot[0].id, 9);
    // The newest warning heads the list, so slot order is not order of age.
    EXPECT_EQ(shown(), (std::vector<int32_t>{9, 4, 5, 6, 7}));
}

TEST_F(CityWarningTest, CityScreensKeepAWarningFifteenSecondsMenusThree)
{
    struct Case {
        int32_t screen;
        int32_t lifetime;
    };
    for (const Case &c : {Case{1, 15000}, Case{18, 15000}, Case{0, 3000}, Case{48, 3000}}) {
        SCOPED_TRACE(c.screen);
        city_warning_layout_reset();
        current_screen_id = static_cast<uint8_t>(c.screen);
        // An expired menu warning leaves the request at 1, so without this the case for screen 48
        // would start with the one left by screen 0.
        screen_redraw_request = 0;
        frame_time_ms = 1000;
        city_warning_show(20);
        // A warning exactly as old as its lifetime still stands; the next millisecond removes it.
        frame_time_ms = 1000 + c.lifetime;
        city_warnings_draw();
        EXPECT_EQ(shown(), (std::vector<int32_t>{20}));
        EXPECT_EQ(screen_redraw_request, 0);
        frame_time_ms = 1001 + c.lifetime;
        city_warnings_draw();
        EXPECT_TRUE(shown().empty());
        // Expiry asks for a redraw on the two menu screens but not on the two city screens.
        EXPECT_EQ(screen_redraw_request, c.lifetime == 3000 ? 1 : 0);
    }
}

TEST_F(CityWarningTest, ExpiryUsesTheWrappingMillisecondClock)
{
    frame_time_ms = -100; // 0xFFFFFF9C as an unsigned clock
    city_warning_show(20);
    // 14000 - (-100) is 14100, inside the 15 seconds. Comparing the unsigned clock values directly
    // would put the start far in the future; the wrapped difference stays right.
    frame_time_ms = 14000;
    city_warnings_draw();
    EXPECT_EQ(shown(), (std::vector<int32_t>{20}));
    // 14901 + 100 = 15001, the first age past the limit.
    frame_time_ms = 14901;
    city_warnings_draw();
    EXPECT_TRUE(shown().empty());
}

TEST_F(CityWarningTest, AnyOtherScreenClearsEveryWarning)
{
    city_warning_show(20);
    city_warning_show(21);
    // The clock has not moved since the warnings were shown, so they go because of the screen and
    // not their age.
    current_screen_id = 2; // an advisor
    city_warnings_draw();
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(city_warnings_shown, 0);
    // Going back to the city brings nothing back: the slots were emptied, not hidden.
    current_screen_id = 1;
    city_warnings_draw();
    EXPECT_EQ(city_warnings_shown, 0);
}

TEST_F(CityWarningTest, SwitchedOffOrEditorShowsNothing)
{
    settings_record.warnings_enabled = 0;
    city_warning_show(20);
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(placement_warning_shown, 0);

    settings_record.warnings_enabled = 1;
    editor_mode = 1;
    city_warning_show(2);
    EXPECT_TRUE(shown().empty());
    // The editor refuses id 2 but still gives id 3 a slot, so editor mode does not silence every
    // warning.
    city_warning_show(3);
    EXPECT_EQ(shown(), (std::vector<int32_t>{3}));
}

TEST_F(CityWarningTest, TextsComeFromTheWarningGroupOrTheOrientation)
{
    view_orientation = 4;
    city_warning_show(1);
    city_warning_show(63); // 19/61
    city_warning_show(150);
    EXPECT_STREQ(city_warning_slot[0].text, "View: south");
    EXPECT_STREQ(city_warning_slot[1].text, "This house is cut off from the roads");
    // The entry number is the id less 2: 150 reads entry 148, as 63 reads 61. Id 1 takes the
    // orientation's text instead.
    const std::string entry_148 = text_get(CITY_WARNING_TEXT_GROUP, 148);
    EXPECT_EQ(city_warning_slot[2].text, entry_148);
    EXPECT_EQ(city_warning_slot[2].text_length, static_cast<int16_t>(entry_148.size()));
    EXPECT_EQ(city_warning_slot[1].box_width,
              city_warning_box_width(
                  text_width("This house is cut off from the roads", font_id(FONT_GROUP_NEUTRAL))));
}

TEST_F(CityWarningTest, ALongTextIsCutInsideItsField)
{
    const std::string full = text_get(CITY_WARNING_TEXT_GROUP, 92);
    // Stops the test if the entry is too short to exercise the cut.
    ASSERT_GT(full.size(), 100u);
    city_warning_show(94);
    const CityWarningSlot &slot = city_warning_slot[0];
    // The last byte is kept for the terminator, so the stored length is one less than the field.
    EXPECT_EQ(slot.text_length, CITY_WARNING_TEXT_SIZE - 1);
    EXPECT_EQ(slot.text[CITY_WARNING_TEXT_SIZE - 1], '\0');
    EXPECT_EQ(std::string(slot.text), full.substr(0, CITY_WARNING_TEXT_SIZE - 1));
    EXPECT_EQ(slot.box_width, 460);
}

TEST_F(CityWarningTest, ABoxOpensOverFramesAndShowsItsTextFromTheTwelfth)
{
    city_warning_show(SAVE_WARNING_SAVED); // a short text: the narrowest box
    // The frame numbers below hold for a 200-pixel box, so another width ends the test here.
    ASSERT_EQ(city_warning_slot[0].box_width, 200);
    const int32_t top = city_warning_slot[0].y;
    std::vector<int32_t> drawn;
    std::vector<std::vector<uint16_t>> pictures;
    for (int frame = 1; frame <= 12; frame++) {
        // Without this each picture would also hold the earlier frames, and the counts could not
        // show the growth.
        clear_buffer();
        city_warnings_draw();
        drawn.push_back(changed_rows(top, top + 25));
        pictures.emplace_back(buffer_->pixels(), buffer_->pixels() + width_ * height_);
    }
    EXPECT_EQ(drawn[0], 0) << "the first frames open the ribbon before anything shows";
    // The index is one less than the frame: this is frame 6.
    EXPECT_GT(drawn[5], 0);
    EXPECT_GT(drawn[9], drawn[5]);
    // From frame 10 the strip is whole (its step exceeds the 13 pieces of a 200-pixel box); frame 11 still
    // draws the same picture, frame 12 adds the text and the ornaments.
    EXPECT_TRUE(pictures[9] == pictures[10]);
    EXPECT_FALSE(pictures[10] == pictures[11]);
    // Twelve draws bring the counter to 48, an average of 4 a frame. A test that sets it to 100 is
    // therefore past the opening and gets a whole box from one draw.
    EXPECT_EQ(city_warning_open[0], 48);
    EXPECT_EQ(city_warnings_shown, 1);
    EXPECT_TRUE(buffer_->guards_intact());
}

TEST_F(CityWarningTest, BoxesStandLowerWhilePausedAndBelowATutorialHint)
{
    struct Case {
        const char *name;
        bool paused;
        bool hint;
        int32_t box_top;
    };
    // The slot's x is the middle of the box: 100 back for half of a 200-pixel box, 1 for its
    // offset, then 8 into the piece.
    const int32_t column = city_warning_slot[0].x - 100 + 1 + 8; // inside the box's first piece
    for (const Case &c : {Case{"plain", false, false, 30}, Case{"paused", true, false, 100},
                          Case{"paused with a hint", true, true, 125}}) {
        SCOPED_TRACE(c.name);
        city_warning_layout_reset();
        settings_record.paused = c.paused;
        settings_record.campaign_mission = c.hint ? 1 : 5;
        city_warning_show(20);
        city_warning_open[0] = 100;
        // The cases draw at different heights in one buffer, so an earlier box would be found in
        // place of this one.
        clear_buffer();
        city_warnings_draw();
        int32_t first = -1;
        // The scan starts 5 rows above the expected top, so a box standing slightly too high is
        // caught. With the hint it covers rows 120 to 125, which also needs the strip to end above
        // row 120.
        for (int32_t y = c.box_top - 5; y <= c.box_top && first < 0; y++)
            if (buffer_->changed(column, y))
                first = y;
        EXPECT_EQ(first, c.box_top);
        if (c.hint) {
            EXPECT_TRUE(buffer_->changed(column, 100)) << "the hint strip";
            EXPECT_FALSE(buffer_->changed(column, 121));
        }
    }
}

// On a menu only the first warning shows, 10 pixels higher and 90 to the right, on the menu's picture: a
// larger screen centres the picture, and the box stood in the black margin above it ("Replay a period").
TEST_F(CityWarningTest, MenuScreensShowOnlyTheFirstSlotShifted)
{
    for (const auto &[w, h] : {std::pair{640, 480}, std::pair{1024, 768}}) {
        SCOPED_TRACE(w);
        width_ = w;
        height_ = h;
        // Only the base set-up runs again, to prepare the new screen size. The layout reset must
        // follow it, since the slots' x depends on the width: 230 at 640 and 422 at 1024.
        WidgetDemoTest::SetUp();
        city_warning_layout_reset();
        current_screen_id = 0;
        city_warning_show(20);
        city_warning_show(21);
        city_warning_open[0] = 100;
        city_warnings_draw();
        EXPECT_EQ(city_warnings_shown, 1);
        // At 640 this is 230 + 90 - 100 + 1 = 221, and 99 more reaches 320, the middle of the
        // screen.
        const int32_t left = city_warning_slot[0].x + 90 - 100 + 1;
        // A plain box in the city starts at row 30; 10 higher gives 20, counted from the top of
        // the centred picture.
        const int32_t top = display_dialog_y() + 20;
        EXPECT_TRUE(buffer_->changed(left + 8, top));
        EXPECT_FALSE(buffer_->changed(left + 8, top - 1));
        EXPECT_EQ(left + 100 - 1, w / 2) << "centred on the screen";
    }
}

// The hint's words, centred in the strip, keep clear of the two ornaments at its ends: the second
// mission's tip ran into the right one, 2 pixels short of it.
TEST_F(CityWarningTest, EveryTutorialHintFitsBetweenItsOrnaments)
{
    constexpr int32_t GAP = 8;
    const int32_t x = city_warning_slot[0].x;
    const int32_t ornament =
        sprite_image_record(sprite_group_first_image(CITY_WARNING_ORNAMENT_GROUP))->width;
    ASSERT_GT(ornament, 0);
    // Entries 17 to 28 are the hints that the mission test below expects.
    for (int32_t n = 17; n <= 28; n++) {
        const char *hint = text_get(TUTORIAL_HINT_GROUP, n);
        SCOPED_TRACE(hint);
        const int32_t width = text_width(hint, font_id(FONT_GROUP_NEUTRAL));
        // The strip is 460 wide from x - 229. A hint of 383 pixels starts at x - 191 and ends at x
        // + 192, just meeting the right-hand limit; 384 would pass it.
        const int32_t left = x - 229 + (460 - width) / 2;
        EXPECT_GE(left, x - 228 + ornament + GAP);
        EXPECT_LE(left + width, x + 200 - GAP);
    }
}

TEST_F(CityWarningTest, TutorialHintFollowsTheMissionAndItsFlags)
{
    struct Case {
        const char *name;
        int mission;
        bool custom;
        std::vector<int> flags;
        std::vector<int> working;
        int hint; // text number in group 62, 0 none
    };
    // Pairs of cases differ in one input to fix the order of the rules: flags 4 and 5 give 17
    // without a fire house and 19 with one. Mission 3 and the custom map set flag 4 and still get
    // no hint.
    const std::vector<Case> cases = {
        {"mission 0, nothing yet", 0, false, {}, {}, 21},
        {"mission 0, flag 4 without a fire house", 0, false, {4, 5}, {}, 17},
        {"mission 0, flag 4 with a fire house", 0, false, {4, 5}, {BUILD_FIREHOUSE}, 19},
        {"mission 0, flag 7 without an engineer", 0, false, {7, 6}, {}, 18},
        {"mission 0, flags 6 and 5", 0, false, {5, 6}, {}, 20},
        {"mission 1, flags 8 and 9", 1, false, {8, 9}, {}, 22},
        {"mission 1, flag 8", 1, false, {8}, {}, 23},
        {"mission 1", 1, false, {}, {}, 24},
        {"mission 2, flag 10 with no health building", 2, false, {10, 13}, {}, 25},
        {"mission 2, flag 10 with a physician", 2, false, {10, 13}, {BUILD_PHYSICIAN}, 26},
        {"mission 2, flag 10 with an apothecary", 2, false, {10, 11}, {BUILD_APOTHECARY}, 27},
        {"mission 2", 2, false, {}, {}, 28},
        {"mission 3", 3, false, {4}, {}, 0},
        {"a custom map", 0, true, {4}, {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(tutorial_flags, 0, sizeof(tutorial_flags));
        std::memset(building_working_by_type, 0, sizeof(building_working_by_type));
        for (int f : c.flags)
            tutorial_flags[f] = 1;
        for (int t : c.working)
            building_working_by_type[t] = 1;
        settings_record.campaign_mission = static_cast<int8_t>(c.mission);
        settings_record.custom_map_flag = c.custom;
        // Moves the current text pointer to another entry, so a pointer left by the previous case
        // cannot pass for this one's hint.
        text_get(0, 0);
        EXPECT_EQ(tutorial_hint_text(), c.hint != 0);
        if (c.hint) {
            // Taken before the lookup below, which can move the pointer. The check compares
            // addresses, so it needs the same entry and not merely equal words.
            const char *hint = text_current_pointer;
            EXPECT_EQ(hint, text_get(TUTORIAL_HINT_GROUP, c.hint)) << "shown: " << hint;
        }
    }
}
