// The city message list: posting, pop-ups and their queue, sorting, the next-problem button and the
// message dialog's go-to and help buttons.
#include "sim/city_message.h"

#include "audio/sound.h"
#include "audio/video.h"
#include "cityview/view_hotkeys.h"
#include "core/file_io.h"
#include "gfx/text_lookup.h"
#include "map/construction_state.h"
#include "platform/platform.h"
#include "records/formation.h"
#include "records/settings_record.h"
#include "screens/message_dialog.h"
#include "screens/side_panel.h"
#include "screens/tooltip.h"
#include "shell/screen_dispatch.h"
#include "sim/game_clock.h"

#include <cstring>

// Keeps the player's messages in a fixed array where type 0 marks a free record. A post fills the
// first free record and then opens it as a dialog, queues it for later or just flashes the
// messages button, depending on city_message_popup_request, which the caller sets beforehand and
// the post uses up. city_message_popup_check later opens queued messages one at a time, with a
// cooldown between them. Sorting moves records, so the queue identifies them by sequence number
// while city_message_current, an index, is found again after each sort.
uint8_t city_message_popup_request;
int32_t city_message_count;
int32_t city_message_sequence;
// -1 means no message has been posted yet.
int32_t city_message_last_posted = -1;
int32_t city_message_current;
// A slot holds a key made by queue_key; 0 marks an empty slot.
int32_t city_message_popup_queue[CITY_MESSAGE_POPUP_QUEUE_SIZE];
int32_t city_message_popup_cooldown;
// A post sets this to 1 just to show that there is a problem; city_message_next_problem replaces
// it with the real count.
int32_t city_message_problem_count;
int32_t city_message_problem_cursor;
uint32_t city_message_problem_last_click_ms;
int32_t city_message_scroll;
int32_t city_message_scroll_max;
int32_t city_message_thumb_dragging;
int32_t city_message_thumb_offset;
int32_t city_message_throttle_count[CITY_MESSAGE_THROTTLE_KINDS];
int32_t city_message_throttle_months[CITY_MESSAGE_THROTTLE_KINDS];
uint8_t city_population_milestones_reached[CITY_POPULATION_MILESTONES];
int32_t message_dialog_advisor;

namespace
{

// Screens of the legion, transport and warship order modes; a post returns the city to screen 1.
constexpr uint8_t ORDER_MODE_SCREENS[] = {30, 31, 32, 73};
constexpr int32_t MESSAGE_POSTED_EFFECT = 9;
// Grid offsets of the 228 x 228 map lie in 0..51983; 0 is never a place.
constexpr int32_t GRID_OFFSET_LAST = 228 * 228 - 1;

bool on_city_screen()
{
    return current_screen_id == SCREEN_ID_CITY;
}

// A pop-up waits while the player drags a road, plots or a building over the city: opened then, it took
// the release and the drag was lost.
bool popup_may_open()
{
    return on_city_screen() && !construction_in_progress;
}

void go_to_city_screen()
{
    current_screen_id = SCREEN_ID_CITY;
    screen_redraw_request = 1;
}

bool has_phrases(const CityMessage &m)
{
    // A body phrase of -1 marks a message without phrases; 0 is a valid phrase.
    return m.phrases.body_phrase >= 0;
}

// Step 2 of a pop-up, shared with a row the player opens: the dialog takes the record's date and values.
void dialog_take_record(int32_t id)
{
    CityMessage &m = city_message_array[id];
    m.read = 1;
    message_dialog_context.year = m.year;
    message_dialog_context.month = m.month;
    message_dialog_context.param1 = m.param1;
    message_dialog_context.param2 = m.param2;
    // The dialog's go-to button later finds its message through this index.
    city_message_current = id;
    message_dialog_context.message_type = m.type;
}

void show_as_popup(int32_t id)
{
    // Every pop-up restarts the cooldown, including one opened straight from a post, so queued
    // messages wait after it too.
    city_message_popup_cooldown = CITY_MESSAGE_POPUP_COOLDOWN;
    dialog_take_record(id);
    tooltip_reset();
    const CityMessage &m = city_message_array[id];
    const char *video = message_video(m.type);
    if (video[0] && file_exists(video))
        video_request = 1;
    // The request is raised only around message_show and dropped right after, so it does not carry
    // over to a later dialog or post.
    city_message_popup_request = 1;
    message_show(m.type, 0, has_phrases(m) ? 1 : 0);
    city_message_popup_request = 0;
}

// The key of a stored sequence number in the pop-up queue: never 0, so that sequence 0 (the first
// message of a game) can wait in the queue like any other.
int32_t queue_key(int16_t sequence)
{
    // Going through the unsigned type keeps keys positive once the 16-bit sequence turns negative:
    // 0 gives 1, and -1 gives 65535 + 1 = 65536.
    return static_cast<int32_t>(static_cast<uint16_t>(sequence)) + 1;
}

void queue_popup(const CityMessage &m)
{
    // Takes the first empty slot. When the queue is full the message gets no pop-up but stays in
    // the list.
    for (int32_t &slot : city_message_popup_queue)
        if (slot == 0) {
            slot = queue_key(m.sequence);
            return;
        }
}

// The place of a located message: an army's anchor when the army still exists, else param2.
int32_t message_place(const CityMessage &m)
{
    if (city_message_category(m.type) == MESSAGE_CATEGORY_ARMY) {
        const int32_t army = formation_find_army_by_key(m.param1);
        if (army > 0)
            return army;
    }
    return m.param2;
}

bool is_open_problem(const CityMessage &m)
{
    // Only this year's and last year's messages count: in year 100, one from 99 still does and one
    // from 98 does not.
    if (m.type == 0 || m.year < game_year - 1)
        return false;
    const int16_t category = city_message_category(m.type);
    if (category == MESSAGE_CATEGORY_LOCATED)
        return true;
    // An army message stays open while its army can be found or it has a stored place to show
    // instead.
    if (category == MESSAGE_CATEGORY_ARMY)
        return formation_find_army_by_key(m.param1) > 0 || m.param2 > 0;
    return false;
}

} // namespace

int16_t city_message_category(int32_t type)
{
    return message_template_get(type)->category;
}

int32_t city_message_find_free()
{
    for (int32_t i = 0; i < MAX_CITY_MESSAGES; i++)
        if (city_message_array[i].type == 0)
            return i;
    return -1;
}

// Besides returning the advisor, this stores it for the dialog, so it must run before the dialog
// opens. Types not listed give 0, which also clears the advisor of an earlier message.
int32_t city_message_advisor_for_type(int32_t type)
{
    int32_t advisor = 0;
    if (type == 113 || type == 118 || type == 119 || (type >= 122 && type <= 129))
        advisor = 5;
    else if (type == 130 || type == 309 || type == 314)
        advisor = 4;
    else if (type == 132)
        advisor = 8;
    else if (type == 135 || type == 136)
        advisor = 1;
    else if (type >= 301 && type <= 303)
        advisor = 6;
    message_dialog_advisor = advisor;
    return advisor;
}

int32_t city_message_type_upgrade(int32_t type)
{
    // Type 50 becomes 149 and type 51 becomes 250.
    return type > 50 ? type + 199 : type + 99;
}

// Set city_message_popup_request before the call to ask for a pop-up; each way out of here clears
// it. The result is the record's index, good only until the next sort, or -1 when the list is
// full.
int32_t city_message_post(int32_t type, int32_t param1, int32_t param2, const MessagePhraseRecord *phrases)
{
    // With this setting, messages flash the button instead of opening, apart from the one type
    // that always pops up.
    if (settings_record.message_flash_always && type != MESSAGE_TYPE_ALWAYS_POPS_UP)
        city_message_popup_request = 0;
    // The screen changes before the list is searched, so even a post that finds no room ends the
    // order mode. It also lets the on_city_screen test below pass, so the message can pop up at
    // once.
    for (uint8_t screen : ORDER_MODE_SCREENS)
        if (current_screen_id == screen)
            current_screen_id = SCREEN_ID_CITY;
    const int32_t id = city_message_find_free();
    if (id < 0) {
        // The request belongs to this post: left set, it would make the next, unrelated post pop up.
        city_message_popup_request = 0;
        return -1;
    }
    sound_play_effect(MESSAGE_POSTED_EFFECT);
    if (!city_message_popup_request)
        side_panel_messages_button_flash();

    CityMessage &m = city_message_array[id];
    m.type = static_cast<int16_t>(type);
    m.read = 0;
    m.year = static_cast<int16_t>(game_year);
    m.month = static_cast<uint8_t>(game_month);
    m.param1 = param1;
    m.param2 = param2;
    // The record keeps the low 16 bits of the counter; the queue key is made from this stored
    // value, not from the wider counter.
    m.sequence = static_cast<int16_t>(city_message_sequence);
    city_message_sequence++;
    city_message_count++;
    city_message_last_posted = id;
    if (phrases) {
        m.phrases = *phrases;
    } else {
        m.phrases.body_phrase = -1;
        m.phrases.title_phrase = -1;
        m.phrases.spare_phrase = -1;
    }

    // Posted from another screen, the message leaves the stored advisor alone; it is worked out
    // again when the message is opened.
    if (on_city_screen())
        city_message_advisor_for_type(type);
    const int16_t category = city_message_category(type);
    if (category == MESSAGE_CATEGORY_LOCATED || category == MESSAGE_CATEGORY_ARMY) {
        city_message_problem_count = 1;
        screen_redraw_request = 1;
    }
    // A request that cannot be shown now, because of another screen or a construction drag, is
    // queued, not lost.
    if (city_message_popup_request) {
        if (popup_may_open())
            show_as_popup(id);
        else
            queue_popup(m);
    }
    city_message_popup_request = 0;
    sprite_buttons_redraw_all = 1;
    return id;
}

void city_message_popup_check()
{
    if (!popup_may_open())
        return;
    // The cooldown counts calls, and only those made while a pop-up could open, so time spent on
    // other screens does not shorten it.
    if (city_message_popup_cooldown > 0) {
        city_message_popup_cooldown--;
        return;
    }
    int32_t key = 0;
    // The slot is emptied before the record is looked up, so a key that matches no record is
    // dropped and cannot block the queue.
    for (int32_t &slot : city_message_popup_queue)
        if (slot != 0) {
            key = slot;
            slot = 0;
            break;
        }
    if (key <= 0)
        return;
    for (int32_t i = 0; i < MAX_CITY_MESSAGES && city_message_array[i].type != 0; i++) {
        // Matched by sequence because a sort may have moved the record since it was queued.
        if (queue_key(city_message_array[i].sequence) != key)
            continue;
        city_message_advisor_for_type(city_message_array[i].type);
        show_as_popup(i);
        sprite_buttons_redraw_all = 1;
        return;
    }
}

void city_message_show_record(int32_t id)
{
    if (id < 0 || id >= MAX_CITY_MESSAGES || city_message_array[id].type == 0)
        return;
    dialog_take_record(id);
    const CityMessage &m = city_message_array[id];
    city_message_advisor_for_type(m.type);
    // Opened by the player, so the dialog is shown without the pop-up request that show_as_popup
    // raises.
    city_message_popup_request = 0;
    message_show(m.type, 0, has_phrases(m) ? 1 : 0);
}

void city_message_problem_reset()
{
    city_message_problem_count = 0;
    city_message_problem_cursor = 0;
    // Puts the last click ten seconds back. Early in the run the unsigned value wraps around, but
    // subtracting it from the current time still gives 10000.
    city_message_problem_last_click_ms = plat_time_ms() - 10000;
}

void city_message_clear_all()
{
    for (CityMessage &m : city_message_array) {
        m = CityMessage{};
        // A zeroed record would hold body phrase 0 and pass has_phrases, so the marker is set by
        // hand.
        m.phrases.body_phrase = -1;
    }
    std::memset(city_message_popup_queue, 0, sizeof city_message_popup_queue);
    city_message_popup_cooldown = 0;
    std::memset(city_message_throttle_count, 0, sizeof city_message_throttle_count);
    std::memset(city_message_throttle_months, 0, sizeof city_message_throttle_months);
    std::memset(city_population_milestones_reached, 0, sizeof city_population_milestones_reached);
    city_message_sequence = 0;
    city_message_count = 0;
    city_message_last_posted = -1;
    city_message_current = 0;
    city_message_scroll = 0;
    city_message_scroll_max = 0;
    city_message_thumb_dragging = 0;
    city_message_thumb_offset = 0;
    city_message_problem_reset();
}

void city_message_throttle_month()
{
    for (int32_t &months : city_message_throttle_months)
        if (months > 0)
            months--;
}

// Puts the newest message first and free records at the end. Indexes held elsewhere, such as a
// post's result, may point at another message afterwards.
void city_message_list_sort()
{
    const bool keep_current = city_message_current >= 0 && city_message_current < MAX_CITY_MESSAGES;
    // The open message is remembered by sequence, since its index may change below.
    const int16_t current_sequence = keep_current ? city_message_array[city_message_current].sequence : 0;
    // Bubble passes until one makes no swap: the same order the full 1000 passes would reach.
    for (int32_t pass = 0; pass < MAX_CITY_MESSAGES; pass++) {
        bool swapped = false;
        for (int32_t i = 1; i < MAX_CITY_MESSAGES; i++) {
            CityMessage &newer = city_message_array[i];
            CityMessage &older = city_message_array[i - 1];
            // A free record gives way to any used one behind it, whatever their sequences, which
            // closes gaps in the list.
            if (newer.type != 0 && (older.type == 0 || older.sequence < newer.sequence)) {
                const CityMessage held = older;
                older = newer;
                newer = held;
                swapped = true;
            }
        }
        if (!swapped)
            break;
    }
    city_message_count = 0;
    for (const CityMessage &m : city_message_array)
        if (m.type != 0)
            city_message_count++;
    // The list shows ten rows, so 23 messages can scroll by 13, and ten or fewer not at all.
    if (city_message_count > 10) {
        city_message_scroll_max = city_message_count - 10;
    } else {
        city_message_scroll_max = 0;
        city_message_scroll = 0;
    }
    if (keep_current)
        for (int32_t i = 0; i < MAX_CITY_MESSAGES; i++)
            if (city_message_array[i].sequence == current_sequence) {
                city_message_current = i;
                break;
            }
}

void city_message_list_open()
{
    city_message_list_sort();
    current_screen_id = 17;
    screen_redraw_request = 1;
}

// Each call goes to the next open problem, newest first, and wraps around after the last.
void city_message_next_problem()
{
    city_message_list_sort();
    int32_t count = 0;
    for (const CityMessage &m : city_message_array)
        if (is_open_problem(m))
            count++;
    city_message_problem_count = count;
    if (count == 0) {
        city_message_problem_cursor = 0;
        return;
    }
    // The cursor may be past the end after the last problem was visited or when fewer remain open.
    if (city_message_problem_cursor >= count)
        city_message_problem_cursor = 0;
    int32_t seen = 0;
    for (const CityMessage &m : city_message_array) {
        if (!is_open_problem(m))
            continue;
        // Skips the problems already visited: with the cursor at 2 of 3, two are passed, the third
        // is shown and the cursor becomes 3, which the next call turns back to 0.
        if (seen++ < city_message_problem_cursor)
            continue;
        city_message_problem_cursor++;
        city_view_go_to(message_place(m));
        go_to_city_screen();
        return;
    }
}

void message_dialog_go_to_place()
{
    if (city_message_current >= 0 && city_message_current < MAX_CITY_MESSAGES) {
        const CityMessage &m = city_message_array[city_message_current];
        int32_t place = m.param2;
        // An army may have moved since the message was posted, so its present place is preferred
        // to the stored one.
        if (city_message_category(message_dialog_context.message_type) == MESSAGE_CATEGORY_ARMY) {
            const int32_t army = formation_find_army_by_key(m.param1);
            if (army > 0)
                place = army;
        }
        // A place outside the map leaves the view where it is; the button still returns to the
        // city screen.
        if (place >= 1 && place <= GRID_OFFSET_LAST)
            city_view_go_to(place);
    }
    go_to_city_screen();
}

void message_dialog_show_help()
{
    message_close();
    message_show(MESSAGE_DIALOG_HELP, 0, 0);
}
