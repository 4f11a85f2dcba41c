// The mission score, the shared high-score file, the profile's best results and the high-score screen.
#include "scenario/high_scores.h"

#include "core/file_io.h"
#include "gfx/font.h"
#include "gfx/panels.h"
#include "gfx/text_draw.h"
#include "gfx/text_lookup.h"
#include "monument/monument_slots.h"
#include "records/city_record.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "scenario/campaign.h"
#include "scenario/campaign_screens.h"
#include "scenario/mission_flow.h"
#include "scenario/mission_start.h"
#include "shell/display_state.h"
#include "shell/screen_dispatch.h"
#include "sim/city_ratings.h"
#include "sim/game_clock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <strings.h>

// Scores a won mission from the state of the current city and ranks it twice: against the shared
// table, which holds one record per mission number, and against the best result in the player's
// profile. Ranking reads the shared file first, leaves its verdict in high_score_result and writes
// back what was beaten. The screen reads the same file into the same table, counts the used
// records and scrolls over those, so rows have to be translated into table indexes before drawing.
HighScoreRecord high_score_table[HIGH_SCORE_RECORD_COUNT];
int32_t high_score_result;
// Filled when another player's record is beaten, before that record is overwritten.
char high_score_beaten_name[HIGH_SCORE_PLAYER_NAME_SIZE];
int32_t high_score_entry_count;
// Counts used records, not table slots: it is the position of the first visible row among them.
int32_t high_score_scroll;
SpriteButton highscore_sprite_buttons[2];

namespace
{

constexpr int32_t MONUMENT_SLOTS = 3;
constexpr int32_t HEADING_GROUP = 296;
constexpr int32_t DIFFICULTY_TEXT_GROUP = 153;
constexpr int32_t SCROLL_BAR_X1 = 568;
constexpr int32_t SCROLL_BAR_X2 = 600;
constexpr int32_t SCROLL_BAR_TOP = 128;
constexpr int32_t SCROLL_BAR_SPAN = 257;

void name_copy(char (&out)[HIGH_SCORE_PLAYER_NAME_SIZE], const char *name)
{
    // Zeroing the whole field first leaves no stray bytes behind the name when the record is
    // written to the file. A name that is too long is cut, and the last byte stays zero.
    std::memset(out, 0, sizeof out);
    std::snprintf(out, sizeof out, "%s", name);
}

HighScoreRecord record_of_city(int32_t mission, int32_t monuments, int32_t score, int32_t months)
{
    const CityRecord &city = city_current();
    HighScoreRecord r{};
    r.score = score;
    r.mission = mission;
    name_copy(r.player_name, settings_record.player_name);
    r.culture = city.culture_rating;
    r.prosperity = city.prosperity_rating;
    r.kingdom = city.kingdom_rating;
    r.population = city.population;
    r.treasury = city.treasury;
    r.months = months;
    r.difficulty = city.difficulty;
    r.monuments_completed = monuments;
    // Marks the slot as taken; readers of the shared table skip or replace records where this is
    // 0.
    r.used = 1;
    return r;
}

bool mission_index_valid(int32_t mission)
{
    // The mission number is used directly as the index into both the shared table and the
    // profile's best results, so it is checked before either is touched.
    return mission >= 0 && mission < HIGH_SCORE_RECORD_COUNT;
}

void scroll_up()
{
    highscore_scroll_step(-1);
}

void scroll_down()
{
    highscore_scroll_step(1);
}

} // namespace

int32_t mission_score_compute(int32_t months)
{
    const CityRecord &city = city_current();
    double b = 0;
    for (int32_t slot = 0; slot < MONUMENT_SLOTS; slot++)
        if (city_monument_slot_progress(slot) == 100)
            b += monument_model_rating_weight(city.monument_models[slot]);
    // A mission won in the month it started has taken no whole month: it counts as one, so the time
    // terms stay finite.
    const double m = std::max(1, months);
    const double ratings =
        static_cast<double>(city.culture_rating) + city.prosperity_rating + city.kingdom_rating;
    const double difficulty = static_cast<double>(city.difficulty) + 1;
    // Ratings of 150 and a population of 5000 give 1500; a treasury of 3000 after 30 months adds
    // about 3000; difficulty 2 multiplies by 3 / 3, so the total is about 4500. The monument term
    // grows with the square of the weight and falls with the square of the months: weight 1 after
    // 80 months gives 20, after 40 months 80.
    const double total = (ratings * (city.population * 0.002) + b / (m * m * 0.00015625) * (b * 20) +
                          city.treasury / (m * 0.03333333333333333)) *
                         (difficulty * 0.3333333333333333);
    constexpr double low = std::numeric_limits<int32_t>::min();
    constexpr double high = std::numeric_limits<int32_t>::max();
    // Clamped while still a double, because converting a value outside the integer's range is
    // undefined.
    const int64_t truncated = static_cast<int64_t>(std::clamp(std::trunc(total), low, high));
    const int64_t score = truncated - city.cheat_penalty;
    // Subtracting the penalty can leave the 32-bit range again, hence the 64-bit difference and
    // the second clamp.
    return static_cast<int32_t>(
        std::clamp<int64_t>(score, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int32_t mission_months_taken()
{
    // Whole years count as 12 months: from the year -2500 to month 4 of -2498 makes 4 + 24 = 28.
    return game_month + 12 * std::abs(scenario_record.start_year - game_year);
}

int32_t mission_monuments_completed()
{
    const CityRecord &city = city_current();
    int32_t count = 0;
    // A slot without a model is left out whatever progress is reported for it.
    for (int32_t slot = 0; slot < MONUMENT_SLOTS; slot++)
        if (city.monument_models[slot] != 0 && city_monument_slot_progress(slot) == 100)
            count++;
    return count;
}

bool high_score_file_read(HighScoreRecord *table, const char *path)
{
    // A file of any other size is refused outright. Reading goes into a local copy, so on false
    // the caller's table is unchanged.
    if (file_size(path) != HIGH_SCORE_FILE_SIZE)
        return false;
    HighScoreRecord read[HIGH_SCORE_RECORD_COUNT];
    if (!file_read_all(path, read, HIGH_SCORE_FILE_SIZE))
        return false;
    // The names are drawn and compared as C strings: a full 32-byte name from the file has no NUL.
    for (HighScoreRecord &r : read)
        r.player_name[HIGH_SCORE_PLAYER_NAME_SIZE - 1] = '\0';
    std::memcpy(table, read, sizeof read);
    return true;
}

bool high_score_file_write(const HighScoreRecord *table, const char *path)
{
    return file_write_all(path, table, HIGH_SCORE_FILE_SIZE) != 0;
}

void high_score_record_store(int32_t mission, int32_t monuments, int32_t score, int32_t months)
{
    if (!mission_index_valid(mission))
        return;
    // The whole table goes to the file, not just this record. Read the file beforehand, as
    // high_score_rank_mission does, or records from elsewhere are replaced by what memory holds.
    high_score_table[mission] = record_of_city(mission, monuments, score, months);
    high_score_file_write(high_score_table, HIGH_SCORE_FILE);
}

void campaign_best_score_store(int32_t mission, int32_t monuments, int32_t score, int32_t months)
{
    if (!mission_index_valid(mission))
        return;
    // Changes the profile in memory and then writes all of it to the player's profile file.
    campaign_record.best_results[mission] = record_of_city(mission, monuments, score, months);
    campaign_profile_write(campaign_record, player_profile_path());
}

void high_score_rank_mission()
{
    // Preset for the early returns: a mission number outside the table ends with this result as
    // well.
    high_score_result = HIGH_SCORE_CUSTOM_MAP;
    if (settings_record.custom_map_flag)
        return;
    const int32_t months = mission_months_taken();
    const int32_t score = mission_score_compute(months);
    const int32_t monuments = mission_monuments_completed();
    if (high_score_unranked) {
        // The flag holds for one ranking and is used up here.
        high_score_unranked = 0;
        high_score_result = HIGH_SCORE_UNRANKED;
        return;
    }
    high_score_file_read(high_score_table, HIGH_SCORE_FILE);
    const int32_t m = settings_record.campaign_mission;
    if (!mission_index_valid(m))
        return;
    // A reference into the table, not a copy: storing a new record changes what it shows.
    const HighScoreRecord &stored = high_score_table[m];
    if (!stored.used) {
        high_score_result = HIGH_SCORE_FIRST;
        high_score_record_store(m, monuments, score, months);
    } else if (strcasecmp(stored.player_name, settings_record.player_name) == 0) {
        // An equal score does not beat the old one, neither here nor against another player.
        high_score_result = stored.score >= score ? HIGH_SCORE_OWN_NOT_BEATEN : HIGH_SCORE_OWN_BEATEN;
        if (high_score_result == HIGH_SCORE_OWN_BEATEN)
            high_score_record_store(m, monuments, score, months);
    } else if (stored.score >= score) {
        high_score_result = HIGH_SCORE_OTHER_NOT_BEATEN;
    } else {
        high_score_result = HIGH_SCORE_OTHER_BEATEN;
        // Must come before the store, which overwrites the record that stored refers to.
        name_copy(high_score_beaten_name, stored.player_name);
        high_score_record_store(m, monuments, score, months);
    }
    // Only a higher score enters the profile: an unused record counts as a score of 0.
    if (campaign_record.best_results[m].score < score)
        campaign_best_score_store(m, monuments, score, months);
}

void highscore_scroll_step(int32_t delta)
{
    // With no more entries than visible rows this is 0, which pins the scroll to the top.
    const int32_t high = std::max(0, high_score_entry_count - HIGH_SCORE_VISIBLE_ROWS);
    high_score_scroll = std::clamp(high_score_scroll + delta, 0, high);
    screen_redraw_request = 1;
}

void highscore_screen_open()
{
    // When the file cannot be read the table keeps its contents, and the screen lists those.
    high_score_file_read(high_score_table, HIGH_SCORE_FILE);
    // The list scrolls over the used records of the table: the count is taken here, where it is read.
    high_score_entry_count = 0;
    for (const HighScoreRecord &r : high_score_table)
        if (r.used)
            high_score_entry_count++;
    high_score_scroll = 0;
    screen_change(SCREEN_HIGH_SCORES);
}

int32_t high_score_row_record(int32_t row)
{
    // Walks the table and counts the used slots. With slots 0, 2 and 5 used and a scroll of 1, row
    // 1 looks for the used record numbered 2 from zero and returns 5; past the last one the result
    // is -1.
    int32_t seen = 0;
    for (int32_t i = 0; i < HIGH_SCORE_RECORD_COUNT; i++) {
        if (!high_score_table[i].used)
            continue;
        if (seen == high_score_scroll + row)
            return i;
        seen++;
    }
    return -1;
}

void highscore_screen_draw()
{
    const int32_t ox = display_dialog_x();
    const int32_t oy = display_dialog_y();
    panel_draw(ox, oy, 40, 30);
    text_draw_group_centered(HEADING_GROUP, 0, ox + 16, oy + 24, 608, font_id(FONT_GROUP_TITLE), 0);
    inset_box_draw(ox + 32, oy + 96, 34, 22);
    const int32_t columns[4] = {80, 224, 368, 512};
    for (int32_t c = 0; c < 4; c++)
        text_draw_group(HEADING_GROUP, c + 1, ox + columns[c], oy + 80, font_id(FONT_GROUP_BODY), 0);
    if (high_score_entry_count == 0) {
        text_draw_group_centered(HEADING_GROUP, 6, ox + 32, oy + 200, 544, font_id(FONT_GROUP_BODY), 0);
    } else {
        for (int32_t row = 0; row < HIGH_SCORE_VISIBLE_ROWS; row++) {
            const int32_t i = high_score_row_record(row);
            // Fewer used records than rows: the remaining rows stay blank.
            if (i < 0)
                break;
            const HighScoreRecord &r = high_score_table[i];
            const int32_t y = oy + 104 + 16 * row;
            const int32_t font = font_id(FONT_GROUP_NEUTRAL);
            text_draw(campaign_mission_name(campaign_record, r.mission), ox + 48, y, font, 0);
            text_draw(text_get(HEADING_GROUP, 5), ox + 224, y, font, 0);
            // The name starts right after the label, whose width depends on the text and font in
            // use.
            const int32_t w = text_width(text_get(HEADING_GROUP, 5), font);
            text_draw(r.player_name, ox + 224 + w, y, font, 0);
            // The value comes from the file, so it is held to 0..4, which selects texts 1 to 5 of
            // the group.
            text_draw_group(DIFFICULTY_TEXT_GROUP, std::clamp(r.difficulty, 0, 4) + 1, ox + 368, y, font, 0);
            text_draw_number(r.score, '@', "", ox + 512, y, font, 0);
        }
        if (high_score_entry_count > HIGH_SCORE_VISIBLE_ROWS) {
            const int32_t high = high_score_entry_count - HIGH_SCORE_VISIBLE_ROWS;
            // high is at least 1 in this branch, so the division holds. A scroll of 1 out of 4
            // gives 25 percent and puts the handle 257 * 25 / 100 = 64 pixels down, at 194.
            const int32_t p = high_score_scroll * 100 / high;
            inset_box_draw(ox + SCROLL_BAR_X1, oy + SCROLL_BAR_TOP, 2, 17);
            button_border_draw(ox + SCROLL_BAR_X1 + 4, oy + 130 + SCROLL_BAR_SPAN * p / 100, 24, 16, 1);
        }
    }
    text_draw_group_centered(13, 1, ox, oy + 452, 640, font_id(FONT_GROUP_BODY), 0);
}

int32_t highscore_scrollbar_drag()
{
    // A return of 0 means the mouse was not on a usable bar; 1 means the drag was taken and the
    // list moved.
    if (high_score_entry_count <= HIGH_SCORE_VISIBLE_ROWS || !button_mouse_current().left_held)
        return 0;
    const int32_t ox = display_dialog_x();
    const int32_t oy = display_dialog_y();
    const int32_t x = button_mouse_x - ox;
    const int32_t y = button_mouse_y - oy;
    if (x < SCROLL_BAR_X1 || x >= SCROLL_BAR_X2 || y < SCROLL_BAR_TOP || y > 401)
        return 0;
    // The clickable area reaches 16 pixels beyond the span, the height of the handle, and
    // everything there counts as 100 percent. At y 256 the result is 128 * 100 / 257 = 49.
    const int32_t percent = std::min(SCROLL_BAR_SPAN, y - SCROLL_BAR_TOP) * 100 / SCROLL_BAR_SPAN;
    // Multiplied before dividing, so 100 percent reaches the last scroll position exactly; other
    // positions round down.
    high_score_scroll = (high_score_entry_count - HIGH_SCORE_VISIBLE_ROWS) * percent / 100;
    screen_redraw_request = 1;
    return 1;
}

namespace
{
// The constant exists so that its initialiser fills the button table during program start. It has
// to stay below the table's definition, since objects in one file are initialised in order.
[[maybe_unused]] const bool highscore_buttons_built = [] {
    // The arrows frame the track: the upper one covers 104 to 128, where the bar begins, and the
    // lower one starts at 404, just past the last draggable pixel at 401.
    highscore_sprite_buttons[0] = {
        SCROLL_BAR_X1, 104, 32, 24, SPRITE_MOMENTARY, 365, 8, scroll_up, button_none, 1, 0, 0, 0, 0, 0};
    highscore_sprite_buttons[1] = {
        SCROLL_BAR_X1, 404, 32, 24, SPRITE_MOMENTARY, 365, 12, scroll_down, button_none, 1, 0, 0, 0, 1, 0};
    return true;
}();
} // namespace
