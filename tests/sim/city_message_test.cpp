// The message list survives a byte round trip of its chunk; record 0 is a live entry, and a bad index
// gets a free record outside the list that does not keep what is written into it. Posting, pop-ups and
// their queue, sorting, deleting and the next-problem button.
#include "app/frame.h"
#include "cityview/view_hotkeys.h"
#include "core/text_files.h"
#include "gfx/button_params.h"
#include "map/construction_state.h"
#include "records/formation.h"
#include "records/map_grid.h"
#include "scenario/save_chunk.h"
#include "screens/city_chrome.h"
#include "screens/city_message_list.h"
#include "screens/message_dialog.h"
#include "sim/city_message.h"
#include "sim_state_fixture.h"
#include "tests/cityview/view_fixture.h"
#include "tests/support/byte_round_trip.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// Checks the city message list from outside, by posting records, running pop-up frames and reading
// the globals that result. The first tests look at the raw array and its getter; the rest share a
// fixture that starts with an empty list on the city screen and puts the template table back
// afterwards. A post fills a free record, and its one-shot request flag decides whether it may
// open the message dialog or wait in the pop-up queue. Dialogs opened that way are noted and
// closed by the fixture, so one test can follow several in a row. Tests about places compare
// camera positions, because the view is the visible result of going to a message.
TEST(CityMessages, RoundTripAsTheirSaveChunk)
{
    const SaveChunkDescriptor &chunk = save_chunk_table[77];
    // The size comes from the chunk's own record size times count, so the comparison spans the
    // number of bytes the save table declares for the list.
    expect_byte_round_trip(city_message_array, size_t(chunk.record_size) * size_t(chunk.record_count));
}

// Checking both ends of the array shows that indexing is zero-based and that the last valid index
// is MAX_CITY_MESSAGES - 1.
TEST(CityMessages, GetterReachesEveryRecordFromZero)
{
    EXPECT_EQ(city_message_get(0), &city_message_array[0]);
    EXPECT_EQ(city_message_get(MAX_CITY_MESSAGES - 1), &city_message_array[MAX_CITY_MESSAGES - 1]);
}

TEST(CityMessages, BadIndexGetsAFreshFreeRecordOutsideTheList)
{
    for (int id : ids_out_of_range(MAX_CITY_MESSAGES)) {
        SCOPED_TRACE(id);
        CityMessage *message = city_message_get(id);
        // Compares addresses rather than contents: a pointer into the array would let a caller
        // with a bad index overwrite a real message.
        EXPECT_TRUE(message < &city_message_array[0] || message >= &city_message_array[MAX_CITY_MESSAGES]);
        EXPECT_EQ(message->type, 0);
        // A caller that writes into it must not leave a live-looking record for the next bad index.
        message->type = 132;
        message->param1 = 7;
    }
    // The loop's last write left type 132 and param1 7 behind, so zeros here mean that the record
    // is emptied again on the next bad lookup.
    EXPECT_EQ(city_message_get(-1)->type, 0);
    EXPECT_EQ(city_message_get(-1)->param1, 0);
}

namespace
{

// An enemy army of the key standing at the grid offset (none for offset 0).
void army_at(int16_t key, int32_t grid_offset)
{
    // One fixed formation slot is reused, so each call replaces the army of the call before, and
    // offset 0 leaves the slot empty.
    Formation &f = formation_array[FORMATION_FIRST_OTHER];
    f = Formation{};
    if (grid_offset == 0)
        return;
    // Formations hold tile coordinates counted from the map's first tile, while messages hold grid
    // offsets. The first tile is therefore subtracted before the remainder gives x and the
    // quotient gives y.
    const int32_t local = grid_offset - map_view_record.map_first_tile;
    f.in_use = 1;
    f.army_key = key;
    f.anchor_x = static_cast<int16_t>(local % MAP_GRID_SIZE);
    f.anchor_y = static_cast<int16_t>(local / MAP_GRID_SIZE);
}

// The list's rules read the template categories of the message file; each test sets the few it needs
// and puts the table back.
// Places on the largest map (its playable diamond is centred on (113, 113)) far enough apart that the
// view goes somewhere else for each (grid offsets).
constexpr int32_t PLACE_A = 100 * 228 + 100;
// Offsets are row * 228 + column, so this is row 110, column 135: 110 * 228 + 135 = 25215.
constexpr int32_t PLACE_B = 110 * 228 + 135;
constexpr int32_t PLACE_C = 114 * 228 + 114;
constexpr int32_t PLACE_D = 140 * 228 + 90;
constexpr int32_t PLACE_ARMY = 90 * 228 + 140;

// Fixture for the list rules. Template categories are global data that tests overwrite, so they
// are copied in SetUp and restored in TearDown; the list and the drag flag are reset on both sides
// of a test.
class CityMessageList : public SimStateTest
{
  protected:
    void SetUp() override
    {
        SimStateTest::SetUp();
        view_fixture_new(MAP_CLASS_226, 0);
        std::memcpy(saved_templates_, message_templates, sizeof saved_templates_);
        city_message_clear_all();
        // A requested pop-up opens at once only from the city screen or an order mode, so tests
        // that want it queued must switch to another screen themselves.
        current_screen_id = SCREEN_ID_CITY;
        construction_in_progress = 0;
    }
    void TearDown() override
    {
        std::memcpy(message_templates, saved_templates_, sizeof saved_templates_);
        city_message_clear_all();
        construction_in_progress = 0;
        SimStateTest::TearDown();
    }
    // Where city_view_go_to leaves the camera for a place, from a fixed start; the view is the largest map's.
    static std::pair<int32_t, int32_t> camera_for(int32_t place)
    {
        // The fixed start makes results comparable between calls. The function really moves the
        // camera, so a position under test must be read before this is called.
        map_view_record.camera_x = CAMERA_START_X;
        map_view_record.camera_y = CAMERA_START_Y;
        city_view_go_to(place);
        return {map_view_record.camera_x, map_view_record.camera_y};
    }
    static constexpr int32_t CAMERA_START_X = 3;
    static constexpr int32_t CAMERA_START_Y = 4;
    static void camera_reset()
    {
        map_view_record.camera_x = CAMERA_START_X;
        map_view_record.camera_y = CAMERA_START_Y;
    }
    static std::pair<int32_t, int32_t> camera_now()
    {
        return {map_view_record.camera_x, map_view_record.camera_y};
    }
    // Writes straight into the global template table; the change lasts until TearDown copies the
    // saved table back.
    static void set_category(int32_t type, int16_t category)
    {
        message_templates[type].category = category;
    }
    static int32_t post_popup(int32_t type, int32_t p1 = 0, int32_t p2 = 0)
    {
        // The request covers a single post, which clears it whatever becomes of the message, so it
        // has to be set again before each one.
        city_message_popup_request = 1;
        return city_message_post(type, p1, p2, nullptr);
    }
    // The messages that opened in the message dialog, in order; each is closed again once seen, so that
    // the screen it opened over comes back.
    std::vector<int32_t> shown() const
    {
        return shown_;
    }
    std::vector<int32_t> shown_;
    void see_dialog()
    {
        // Does nothing unless the dialog is open, so it can be called after every frame or post
        // without adding false entries.
        if (current_screen_id != MESSAGE_DIALOG_SCREEN)
            return;
        shown_.push_back(message_dialog.message);
        message_close();
    }
    // Skips free records, so the result shows the order of the live messages but not where gaps
    // lie between them.
    std::vector<int32_t> types_in_order() const
    {
        std::vector<int32_t> out;
        for (const CityMessage &m : city_message_array)
            if (m.type != 0)
                out.push_back(m.type);
        return out;
    }
    // Closing the dialog within the same frame lets the following checks run on the underlying
    // screen, so the spacing between pop-ups comes from the cooldown and not from a dialog left
    // open.
    void run_popup_frames(int32_t frames)
    {
        for (int32_t f = 0; f < frames; f++) {
            city_message_popup_check();
            see_dialog();
        }
    }

  private:
    MessageTemplate saved_templates_[MESSAGE_TEMPLATE_COUNT];
};

TEST_F(CityMessageList, APostDatesAndNumbersItsRecord)
{
    uint8_t &flash = build_category_buttons[SIDE_PANEL_MESSAGES_BUTTON].flash_state;
    // Cleared before each post, so that a 1 afterwards can only come from that post.
    flash = 0;
    game_year = -2700;
    game_month = 7;
    // The return value is the index of the record filled: 0 for the first post into an empty list,
    // 1 for the next.
    EXPECT_EQ(city_message_post(101, 5, 6, nullptr), 0);
    EXPECT_EQ(flash, 1) << "a message that does not pop up makes the messages button flash";
    flash = 0;
    MessagePhraseRecord phrases{};
    phrases.body_phrase = 3;
    phrases.title_phrase = 4;
    phrases.amount = 250;
    game_month = 8;
    EXPECT_EQ(city_message_post(102, 7, 8, &phrases), 1);
    EXPECT_EQ(flash, 1);

    const CityMessage &first = city_message_array[0];
    EXPECT_EQ(first.type, 101);
    EXPECT_EQ(first.year, -2700);
    EXPECT_EQ(first.month, 7);
    EXPECT_EQ(first.param1, 5);
    EXPECT_EQ(first.param2, 6);
    EXPECT_EQ(first.sequence, 0);
    EXPECT_EQ(first.read, 0);
    // A post without phrases marks the phrase fields with -1 instead of leaving them at 0.
    EXPECT_EQ(first.phrases.body_phrase, -1);
    EXPECT_EQ(first.phrases.title_phrase, -1);
    EXPECT_EQ(first.phrases.spare_phrase, -1);
    const CityMessage &second = city_message_array[1];
    EXPECT_EQ(second.sequence, 1);
    EXPECT_EQ(second.month, 8);
    // Compares the whole structure, so fields not checked by name, such as the amount of 250, must
    // be carried over too.
    EXPECT_EQ(std::memcmp(&second.phrases, &phrases, sizeof phrases), 0);
    EXPECT_EQ(city_message_count, 2);
    EXPECT_EQ(city_message_sequence, 2);
    EXPECT_EQ(city_message_last_posted, 1);
    EXPECT_EQ(sprite_buttons_redraw_all, 1);
}

TEST_F(CityMessageList, AFullListDropsThePostUntilARecordIsFreed)
{
    // Types run from 100 to 149 and repeat, none of them 0, so every post takes up a record; the
    // returned index shows that they fill in order.
    for (int32_t i = 0; i < MAX_CITY_MESSAGES; i++)
        ASSERT_EQ(city_message_post(100 + i % 50, i, 0, nullptr), i);
    city_message_popup_request = 1;
    EXPECT_EQ(city_message_post(150, 0, 0, nullptr), -1);
    EXPECT_EQ(city_message_popup_request, 0) << "a dropped post still consumes the pop-up request";
    EXPECT_EQ(city_message_count, MAX_CITY_MESSAGES);
    // The failed post must not use up a sequence number or move the last-posted mark.
    EXPECT_EQ(city_message_sequence, MAX_CITY_MESSAGES);
    EXPECT_EQ(city_message_last_posted, MAX_CITY_MESSAGES - 1);
    EXPECT_TRUE(shown().empty());

    // Type 0 alone marks a record as free. With the rest of the list full, 400 is the only index
    // the search can return, and once it is refilled the search gives -1.
    city_message_array[400].type = 0;
    EXPECT_EQ(city_message_find_free(), 400);
    EXPECT_EQ(city_message_post(151, 0, 0, nullptr), 400);
    EXPECT_EQ(city_message_find_free(), -1);
}

TEST_F(CityMessageList, SortPutsTheNewestFirstAndFollowsTheShownMessage)
{
    for (int32_t i = 0; i < 11; i++)
        city_message_post(100 + i, 0, 0, nullptr);
    // Frees two records in the middle, so that a new message lands among older ones and array
    // order no longer matches age.
    city_message_array[2].type = 0;
    city_message_array[5].type = 0;
    city_message_post(200, 0, 0, nullptr); // into record 2
    city_message_current = 7;              // type 107
    city_message_list_sort();
    // The order follows the sequence number, not the position: type 200 sat in record 2 but was
    // posted last, so it comes first.
    EXPECT_EQ(types_in_order(), (std::vector<int32_t>{200, 110, 109, 108, 107, 106, 104, 103, 101, 100}));
    for (int32_t i = 0; i < 10; i++)
        EXPECT_NE(city_message_array[i].type, 0) << "free records go to the end";
    // The records were freed by writing type 0, which leaves the counter alone, so the right
    // figure needs a recount of live records: 11 - 2 + 1 = 10.
    EXPECT_EQ(city_message_count, 10);
    // The current message is kept as an index, so the sort has to move it along with its record:
    // type 107 goes from record 7 to record 4.
    EXPECT_EQ(city_message_array[city_message_current].type, 107);
    EXPECT_EQ(city_message_scroll_max, 0);

    // Set beyond the maximum of 1 that the next sort works out, to show that the sort does not
    // clamp it while the list still scrolls.
    city_message_scroll = 3;
    city_message_post(201, 0, 0, nullptr);
    city_message_list_sort();
    EXPECT_EQ(city_message_scroll_max, 1) << "11 messages scroll by one row";
    EXPECT_EQ(city_message_scroll, 3) << "the sort alone leaves the scroll of a long list";
    // Back to ten messages, which fit without scrolling, so the sort now resets the scroll
    // position to 0.
    city_message_array[0].type = 0;
    city_message_list_sort();
    EXPECT_EQ(city_message_scroll_max, 0);
    EXPECT_EQ(city_message_scroll, 0);
}

TEST_F(CityMessageList, PopUpRules)
{
    struct Case {
        const char *name;
        uint8_t screen;
        int32_t toggle;
        int32_t type;
        // At most one of this and the next flag is set. With both false the message just stays
        // unread in the list and flashes the button.
        bool now;
        bool queued;
        // The screen once any dialog has closed; for the order modes it is the city screen, not
        // the one the case started on.
        uint8_t screen_after;
        int32_t dragging = 0;
    };
    const Case cases[] = {
        {"city screen pops up at once", 1, 0, 150, true, false, 1},
        {"advisor screen queues", 3, 0, 150, false, true, 3},
        {"the message toggle keeps it in the list", 1, 1, 150, false, false, 1},
        {"the toggle lets type 132 through", 1, 1, 132, true, false, 1},
        {"a legion order mode returns to the city and pops up", 30, 0, 150, true, false, 1},
        {"a transport order mode returns to the city", 31, 0, 150, true, false, 1},
        {"a warship order mode returns to the city", 32, 0, 150, true, false, 1},
        {"the fourth order mode returns to the city", 73, 0, 150, true, false, 1},
        {"a construction drag under way queues", 1, 0, 150, false, true, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the list and the queue between cases, so that record 0 and queue slot 0 belong
        // to the post under test.
        city_message_clear_all();
        construction_in_progress = c.dragging;
        current_screen_id = c.screen;
        screen_redraw_request = 0;
        settings_record.message_flash_always = c.toggle;
        shown_.clear();
        build_category_buttons[SIDE_PANEL_MESSAGES_BUTTON].flash_state = 0;
        post_popup(c.type, 1, 2);
        // Has to be checked before see_dialog, which closes the dialog and brings back the screen
        // beneath it.
        EXPECT_EQ(current_screen_id, c.now ? MESSAGE_DIALOG_SCREEN : c.screen_after);
        EXPECT_EQ(screen_redraw_request, c.now ? 1 : 0)
            << "leaving an order mode asks for no redraw; the dialog opening does";
        see_dialog();
        EXPECT_EQ(current_screen_id, c.screen_after) << "the dialog closes back to the screen it opened over";
        EXPECT_EQ(shown(), c.now ? std::vector<int32_t>{c.type} : std::vector<int32_t>{});
        // Popping up counts as reading; a queued or merely listed message stays unread.
        EXPECT_EQ(city_message_array[0].read, c.now ? 1 : 0);
        EXPECT_EQ(city_message_popup_queue[0] != 0, c.queued);
        EXPECT_EQ(city_message_popup_request, 0);
        const bool flashed = build_category_buttons[SIDE_PANEL_MESSAGES_BUTTON].flash_state != 0;
        EXPECT_EQ(flashed, !c.now && !c.queued) << "only a message left in the list flashes the button";
        if (c.now) {
            EXPECT_EQ(message_dialog_context.message_type, c.type);
            EXPECT_EQ(message_dialog_context.param1, 1);
            EXPECT_EQ(message_dialog_context.param2, 2);
            EXPECT_EQ(city_message_popup_cooldown, CITY_MESSAGE_POPUP_COOLDOWN);
        }
    }
}

TEST_F(CityMessageList, QueuedPopUpsWaitForTheCityScreenAndComeFiveFramesApart)
{
    current_screen_id = 3;
    post_popup(120); // sequence 0: the first message of the game
    post_popup(121);
    post_popup(122);
    // Posted without a request, so it never enters the queue and must still be unread at the end.
    city_message_post(123, 0, 0, nullptr);
    run_popup_frames(3);
    EXPECT_TRUE(shown().empty()) << "nothing pops up over the advisor";

    // The third one is deleted meanwhile: its slot is dropped.
    city_message_array[2].type = 0;
    // The sort moves the queued messages, 120 from record 0 to record 2 for instance, so a queue
    // slot must identify its message by something other than the record index.
    city_message_list_sort();
    current_screen_id = SCREEN_ID_CITY;
    std::vector<int32_t> frame_shown;
    for (int32_t frame = 0; frame < 20; frame++) {
        // Comparing sizes around a single frame gives the frame number of each pop-up.
        const size_t before = shown().size();
        run_popup_frames(1);
        if (shown().size() != before)
            frame_shown.push_back(frame);
    }
    // Regression: sequence 0 was queued as 0, the empty-slot mark, and never popped up.
    EXPECT_EQ(shown(), (std::vector<int32_t>{120, 121}));
    // The first opens on the first city frame; five frames without a pop-up follow, 1 to 5, and
    // the second opens on frame 6.
    EXPECT_EQ(frame_shown, (std::vector<int32_t>{0, 6}));
    // The slot of the deleted message must be emptied as well, though it never opened a dialog.
    for (int32_t slot : city_message_popup_queue)
        EXPECT_EQ(slot, 0);
    for (const CityMessage &m : city_message_array) {
        if (m.type == 120 || m.type == 121) {
            EXPECT_EQ(m.read, 1);
        } else if (m.type == 123) {
            EXPECT_EQ(m.read, 0);
        }
    }
}

// A message queued over an advisor waits on the city screen while the player drags a road: opened in the
// drag, it took the release and the road was never laid. It opens once the button is let go.
TEST_F(CityMessageList, AQueuedPopUpWaitsForTheEndOfAConstructionDrag)
{
    current_screen_id = 3;
    post_popup(120);
    current_screen_id = SCREEN_ID_CITY;
    construction_in_progress = 1;
    run_popup_frames(10);
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(current_screen_id, SCREEN_ID_CITY);
    construction_in_progress = 0;
    // One frame is enough: no pop-up has opened before, so no cooldown is running, and the ten
    // frames of dragging kept the entry in the queue.
    run_popup_frames(1);
    EXPECT_EQ(shown(), std::vector<int32_t>{120});
}

TEST_F(CityMessageList, AFullQueueLeavesTheMessageUnreadInTheList)
{
    current_screen_id = 3;
    // One more post than the queue has slots; the last is still stored in the list but finds no
    // slot.
    for (int32_t i = 0; i < CITY_MESSAGE_POPUP_QUEUE_SIZE + 1; i++)
        post_popup(100 + i);
    EXPECT_EQ(city_message_count, CITY_MESSAGE_POPUP_QUEUE_SIZE + 1);
    current_screen_id = SCREEN_ID_CITY;
    // Each pop-up takes six frames, its own and five of waiting. Two extra rounds make sure that a
    // missing message was never queued, rather than just not reached yet.
    run_popup_frames(6 * (CITY_MESSAGE_POPUP_QUEUE_SIZE + 2));
    EXPECT_EQ(shown().size(), size_t(CITY_MESSAGE_POPUP_QUEUE_SIZE));
    // Nothing has sorted the list, so this index is still the last message posted, the one that
    // found the queue full.
    EXPECT_EQ(city_message_array[CITY_MESSAGE_POPUP_QUEUE_SIZE].read, 0);
}

TEST_F(CityMessageList, DeleteReadKeepsUnreadAndKeptMessages)
{
    set_category(140, MESSAGE_CATEGORY_KEPT);
    city_message_post(100, 0, 0, nullptr); // read
    city_message_post(140, 0, 0, nullptr); // read, kept
    city_message_post(101, 0, 0, nullptr); // unread
    city_message_post(140, 0, 0, nullptr); // unread, kept
    city_message_array[0].read = 1;
    city_message_array[1].read = 1;
    city_message_list_delete_read();
    // Only the read message of type 100 goes. The three left read the same from either end, so the
    // check holds whichever way the list is ordered.
    EXPECT_EQ(types_in_order(), (std::vector<int32_t>{140, 101, 140}));
    EXPECT_EQ(city_message_count, 3);
    EXPECT_EQ(screen_redraw_request, 1);
}

TEST_F(CityMessageList, NextProblemCyclesThroughRecentLocatedMessages)
{
    set_category(110, MESSAGE_CATEGORY_LOCATED);
    set_category(111, MESSAGE_CATEGORY_ARMY);
    set_category(112, MESSAGE_CATEGORY_ARMY);
    game_year = 10;
    city_message_post(110, 0, PLACE_A, nullptr); // two years back: out
    game_year = 11;
    city_message_post(110, 0, PLACE_B, nullptr);
    city_message_post(150, 0, PLACE_C, nullptr);  // not located
    // Carries PLACE_C as well as army key 42, so the expected camera shows that a found army's
    // position wins over the place stored in the message.
    city_message_post(111, 42, PLACE_C, nullptr); // the army is found: its anchor
    city_message_post(112, 43, 0, nullptr);       // no army, no place: out
    game_year = 12;
    city_message_post(110, 0, PLACE_D, nullptr);
    // The post only sets a mark that something is there; the real number, 3, is worked out when
    // the button is used.
    EXPECT_EQ(city_message_problem_count, 1) << "a located post lights the next-problem button";

    // The army is placed after its message was posted, so its position must be looked up at the
    // click.
    army_at(42, PLACE_ARMY);
    // Each place is told apart by where the view goes.
    const std::pair<int32_t, int32_t> start{CAMERA_START_X, CAMERA_START_Y};
    // Guards the test itself: if a place left the camera at the start, or two places gave the same
    // view, the comparison of clicks below could not tell them apart.
    for (int32_t place : {PLACE_B, PLACE_D, PLACE_ARMY})
        ASSERT_NE(camera_for(place), start) << place;
    ASSERT_NE(camera_for(PLACE_B), camera_for(PLACE_D));
    ASSERT_NE(camera_for(PLACE_B), camera_for(PLACE_ARMY));
    ASSERT_NE(camera_for(PLACE_D), camera_for(PLACE_ARMY));
    std::vector<std::pair<int32_t, int32_t>> places;
    for (int32_t click = 0; click < 4; click++) {
        // Starts each click away from the city, so the return to the city screen is tested every
        // time.
        current_screen_id = 17;
        camera_reset();
        city_message_next_problem();
        places.push_back(camera_now());
        EXPECT_EQ(current_screen_id, SCREEN_ID_CITY);
    }
    EXPECT_EQ(city_message_problem_count, 3);
    // Year 12 gives PLACE_D, then year 11 gives the army and PLACE_B. The fourth click wraps round
    // to PLACE_D.
    EXPECT_EQ(places, (std::vector<std::pair<int32_t, int32_t>>{camera_for(PLACE_D), camera_for(PLACE_ARMY),
                                                                camera_for(PLACE_B), camera_for(PLACE_D)}))
        << "newest first, then round again";

    city_message_list_delete_read();
    for (CityMessage &m : city_message_array)
        m.type = 0;
    // With no messages left, both the count and the cursor must fall back to 0 rather than keep
    // values from the earlier clicks.
    city_message_next_problem();
    EXPECT_EQ(city_message_problem_count, 0);
    EXPECT_EQ(city_message_problem_cursor, 0);
}

// The side panel's next-problem button goes on from where the last click left the cycle, but starts
// again from the newest problem when the last click lies more than 3 s back.
TEST_F(CityMessageList, NextProblemButtonRestartsAfterThreeSecondsWithoutAClick)
{
    set_category(110, MESSAGE_CATEGORY_LOCATED);
    game_year = 11;
    // Three problems let the cursor reach 3 without wrapping, so a return to 1 can only mean a
    // restart.
    for (int32_t place : {PLACE_B, PLACE_C, PLACE_D})
        city_message_post(110, 0, place, nullptr);
    button_param1 = 1;
    const struct {
        // The limit is tested on both sides: 24001 comes 3001 ms after 21000 and restarts at 1,
        // while 27001 comes exactly 3000 ms after 24001 and goes on to 2.
        int32_t time_ms, cursor;
    } clicks[] = {{20000, 1}, {21000, 2}, {24001, 1}, {27001, 2}, {28000, 3}};
    for (const auto &c : clicks) {
        SCOPED_TRACE(c.time_ms);
        frame_time_ms = c.time_ms;
        problem_next_button();
        EXPECT_EQ(city_message_problem_cursor, c.cursor);
    }
    // These globals are not reset by this fixture's own TearDown, so the test puts them back
    // itself.
    frame_time_ms = 0;
    button_param1 = 0;
}

TEST_F(CityMessageList, GoToPlaceCentresOnlyOnAPlaceOnTheMap)
{
    set_category(111, MESSAGE_CATEGORY_ARMY);
    const struct {
        int32_t type;
        int32_t p1;
        int32_t p2;
        int32_t army;
        // The grid has 228 * 228 = 51984 cells, so 51983 is the last valid offset and 51984 is
        // refused, as are 0 and negative values. An army decides the place only for the army
        // category: type 111 goes to PLACE_B, or to its stored place when no army is found, while
        // type 150 ignores the army.
        int32_t expected; // -1: the view stays
    } cases[] = {
        {150, 0, PLACE_A, 0, PLACE_A}, {150, 0, 0, 0, -1},
        {150, 0, 51983, 0, 51983},     {150, 0, 51984, 0, -1},
        {150, 0, -5, 0, -1},           {111, 9, PLACE_A, PLACE_B, PLACE_B},
        {111, 9, PLACE_A, 0, PLACE_A}, {150, 9, PLACE_A, PLACE_B, PLACE_A},
    };
    ASSERT_NE(camera_for(PLACE_A), camera_for(PLACE_B));
    ASSERT_NE(camera_for(PLACE_A), std::make_pair(CAMERA_START_X, CAMERA_START_Y));
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " p2 " << c.p2 << " army " << c.army);
        city_message_clear_all();
        // Called even with offset 0, which removes the army left by the previous case.
        army_at(9, c.army);
        current_screen_id = 5;
        city_message_post(c.type, c.p1, c.p2, nullptr);
        // Going to a place works on the message the dialog is showing, so the record must be
        // opened first.
        city_message_show_record(0);
        camera_reset();
        message_dialog_go_to_place();
        // Read before the comparison, because camera_for moves the same camera to compute the
        // expected position.
        const std::pair<int32_t, int32_t> went = camera_now();
        EXPECT_EQ(went,
                  c.expected < 0 ? std::make_pair(CAMERA_START_X, CAMERA_START_Y) : camera_for(c.expected));
        // Holds for refused places too: the player returns to the city even when the view stays
        // put.
        EXPECT_EQ(current_screen_id, SCREEN_ID_CITY);
        EXPECT_EQ(screen_redraw_request, 1);
    }
}

TEST_F(CityMessageList, AdvisorsTypeUpgradeAndMonthCoolDowns)
{
    const struct {
        int32_t type;
        int32_t advisor;
    } advisors[] = {{112, 0}, {113, 5}, {118, 5}, {119, 5}, {120, 0}, {122, 5}, {129, 5}, {130, 4}, {131, 0},
                    {132, 8}, {135, 1}, {136, 1}, {301, 6}, {303, 6}, {304, 0}, {309, 4}, {314, 4}, {0, 0}};
    // The advisor is both returned and stored for the dialog, and 0 means none; the stored value
    // must be overwritten with 0 as well, not left from the type before.
    for (const auto &a : advisors) {
        SCOPED_TRACE(a.type);
        EXPECT_EQ(city_message_advisor_for_type(a.type), a.advisor);
        EXPECT_EQ(message_dialog_advisor, a.advisor);
    }
    // Types 1 to 50 move up by 99, so 50 becomes 149, while 51 moves up by 199 to 250; the two
    // sides of the break are checked.
    EXPECT_EQ(city_message_type_upgrade(1), 100);
    EXPECT_EQ(city_message_type_upgrade(50), 149);
    EXPECT_EQ(city_message_type_upgrade(51), 250);

    city_message_throttle_months[0] = 2;
    city_message_throttle_months[1] = 0;
    city_message_throttle_months[2] = -1;
    city_message_throttle_count[0] = 4;
    // Three calls against a counter of 2: it goes to 1, then 0, and stays there. A counter already
    // at -1 is not touched either.
    city_message_throttle_month();
    city_message_throttle_month();
    city_message_throttle_month();
    EXPECT_EQ(city_message_throttle_months[0], 0);
    EXPECT_EQ(city_message_throttle_months[1], 0);
    EXPECT_EQ(city_message_throttle_months[2], -1);
    EXPECT_EQ(city_message_throttle_count[0], 4) << "the counts belong to the posting code";
    city_message_clear_all();
    EXPECT_EQ(city_message_throttle_count[0], 0);
    // The last-posted mark is -1 when nothing has been posted, since 0 is a valid record index.
    EXPECT_EQ(city_message_last_posted, -1);
    EXPECT_EQ(city_message_array[0].phrases.body_phrase, -1);
}

} // namespace
