// The option dialogs over the city: display, sound and speed (screens 10, 11, 12), the difficulty
// dialog (69) and the question whether to keep a new display mode (62). Each edits fields of the settings
// record; the sound and speed dialogs keep backups that their cancel buttons restore.
#include "audio/sound_engine.h"
#include "cityview/city_view.h"
#include "figure/figure_queries.h"
#include "gfx/button_params.h"
#include "gfx/font.h"
#include "gfx/panels.h"
#include "gfx/text_draw.h"
#include "gfx/text_lookup.h"
#include "map/construction_state.h"
#include "platform/platform.h"
#include "records/city_record.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "screens/city_chrome.h"
#include "screens/dialogs.h"
#include "screens/display_options.h"
#include "screens/numeric_entry.h"
#include "shell/display.h"
#include "shell/display_state.h"
#include "shell/frame.h"
#include "shell/screen_dispatch.h"
#include "sim/model_files.h"

#include <algorithm>

// Draws the option dialogs, handles their buttons and writes the choices straight into
// settings_record. Closing therefore has nothing to commit, while the sound and speed cancel
// buttons must copy back the values saved when those dialogs opened. Buttons carry their meaning
// in button_param1, and the step and toggle functions read it there, so one function serves
// several buttons. Display changes are posted as key presses instead of being carried out here,
// and a risky mode leads to a timed question that ends in display_mode_keep or
// display_mode_revert. Difficulty changes also reload the model data.
const int32_t difficulty_funds_percent[5] = {200, 100, 100, 100, 75};

int32_t display_options_opened;
int32_t sound_options_opened;
int32_t speed_options_opened;
int32_t display_mode_switch_time;
int32_t display_mode_return_screen = SCREEN_ID_CITY;

namespace
{

constexpr uint16_t TEXT_HIGHLIGHT = 0xFAC1;
constexpr uint16_t TEXT_PLAIN = 0x02BF;
// Stored in a dialog's opened variable once its draw function has run; open_dialog puts 0 there
// first, so 0 means opened but not yet drawn.
constexpr int32_t OPENED_DRAWN = 50;
constexpr int16_t ARROW_UP_IMAGE = 16;
constexpr int16_t ARROW_DOWN_IMAGE = 18;
// While this screen is current, difficulty_step also recomputes the treasury. On the difficulty
// dialog's own screen it leaves the treasury alone.
constexpr uint8_t SCREEN_BRIEFING = 53;

// The sound settings as they stood when the dialog opened. The fields are filled by position in
// sound_options_open, so their order here must match the initialiser there.
struct SoundBackup {
    uint8_t music_enabled, speech_enabled, effects_enabled, ambient_enabled;
    int32_t music_volume, speech_volume, effects_volume, ambient_volume;
};
SoundBackup sound_backup;
int32_t game_speed_backup;
int32_t scroll_speed_backup;

// Left edge of a 640 x 480 layout centred in the display. At 1024 x 768, ox() is 192 and oy() is
// 144; at 640 x 480 both are 0. The drawing helpers below add this origin themselves, so their
// callers pass dialog coordinates.
int32_t ox()
{
    return (display_state.width - 640) / 2;
}

int32_t oy()
{
    return (display_state.height - 480) / 2;
}

int32_t title_font()
{
    return font_id(FONT_GROUP_TITLE);
}

int32_t body_font()
{
    return font_id(FONT_GROUP_BODY);
}

// Button numbers count from 1 in the order of the button table, so a row drawn with loop index i
// passes i + 1.
uint16_t row_colour(int32_t button)
{
    return hovered_button_index == button ? TEXT_HIGHLIGHT : TEXT_PLAIN;
}

void strip(int32_t x, int32_t y, int32_t pieces, int32_t style)
{
    layout_strip_draw(0, ox() + x, oy() + y, pieces, 1, style, ox(), oy());
}

void centred(int32_t group, int32_t n, int32_t x, int32_t y, int32_t width, int32_t font, uint16_t colour)
{
    layout_text_draw_centered(group, n, ox() + x, oy() + y, width, font, colour, ox(), oy());
}

void text_at(int32_t group, int32_t n, int32_t x, int32_t y)
{
    layout_text_draw(group, n, ox() + x, oy() + y, body_font(), 0, ox(), oy());
}

void percent_at(int32_t value, int32_t x, int32_t y)
{
    layout_number_draw(value, '@', "%", ox() + x, oy() + y, body_font(), 0, ox(), oy());
}

// Queues a key-down message, so a dialog button takes the same route as the player pressing that
// key.
void post_key(int32_t key)
{
    PlatMessage m{};
    m.type = PLAT_MSG_KEYDOWN;
    m.wparam = key;
    plat_post_message(m);
}

// A button_param1 of 1 lowers the value and anything else raises it. The result is clamped, so a
// step past an end stops there: 95 raised by 10 with a high of 100 gives 100.
int32_t step_value(int32_t value, int32_t step, int32_t low, int32_t high)
{
    const int32_t v = button_param1 == 1 ? value - step : value + step;
    return std::clamp(v, low, high);
}

void apply_stream_volume(int32_t channel, int32_t volume)
{
    sound_engine.set_stream_volume(channel, volume);
}

// The variable is reset before the screen changes, so it stays 0 until the dialog's draw function
// marks it.
void open_dialog(int32_t screen, int32_t *opened)
{
    *opened = 0;
    screen_change(screen);
}

} // namespace

// clang-format off
GenericButton display_options_buttons[5] = {
    {144, 136, 336, 156, display_window_toggle, button_none, GENERIC_PRESS_EITHER, 0, 0},
    {144, 160, 336, 180, display_resolution_choose, button_none, GENERIC_PRESS_EITHER, 1, 0},
    {144, 184, 336, 204, display_resolution_choose, button_none, GENERIC_PRESS_EITHER, 2, 0},
    {144, 208, 336, 228, display_resolution_choose, button_none, GENERIC_PRESS_EITHER, 3, 0},
    {144, 232, 336, 252, option_dialog_close, button_none, GENERIC_PRESS_EITHER, 0, 0},
};
// The order fixes the hover numbers used in sound_options_draw: 1 to 4 are the sound rows, 5
// closes and 6 cancels. The rectangles repeat the strip positions drawn there, so move both
// together.
GenericButton sound_options_buttons[6] = {
    {64, 162, 288, 182, sound_toggle, button_none, GENERIC_PRESS_EITHER, 1, 0},
    {64, 192, 288, 212, sound_toggle, button_none, GENERIC_PRESS_EITHER, 2, 0},
    {64, 222, 288, 242, sound_toggle, button_none, GENERIC_PRESS_EITHER, 3, 0},
    {64, 252, 288, 272, sound_toggle, button_none, GENERIC_PRESS_EITHER, 4, 0},
    {144, 296, 336, 316, option_dialog_close, button_none, GENERIC_PRESS_EITHER, 0, 0},
    {144, 326, 336, 346, sound_options_cancel, button_none, GENERIC_PRESS_EITHER, 0, 0},
};
// One down and up pair per sound row, 30 pixels apart like the rows. The next to last value
// becomes button_param1: 1 lowers, 0 raises, as step_value expects.
ImageButton sound_options_image_buttons[8] = {
    {112, 100, ARROW_DOWN_IMAGE, 24, music_volume_step, 0, 0, IMAGE_BUTTON_REPEAT, 1, 0},
    {136, 100, ARROW_UP_IMAGE, 24, music_volume_step, 0, 0, IMAGE_BUTTON_REPEAT, 0, 0},
    {112, 130, ARROW_DOWN_IMAGE, 24, speech_volume_step, 0, 0, IMAGE_BUTTON_REPEAT, 1, 0},
    {136, 130, ARROW_UP_IMAGE, 24, speech_volume_step, 0, 0, IMAGE_BUTTON_REPEAT, 0, 0},
    {112, 160, ARROW_DOWN_IMAGE, 24, effects_volume_step, 0, 0, IMAGE_BUTTON_REPEAT, 1, 0},
    {136, 160, ARROW_UP_IMAGE, 24, effects_volume_step, 0, 0, IMAGE_BUTTON_REPEAT, 0, 0},
    {112, 190, ARROW_DOWN_IMAGE, 24, ambient_volume_step, 0, 0, IMAGE_BUTTON_REPEAT, 1, 0},
    {136, 190, ARROW_UP_IMAGE, 24, ambient_volume_step, 0, 0, IMAGE_BUTTON_REPEAT, 0, 0},
};
// Both buttons leave the dialog: the first keeps the speeds already written to the settings, the
// second puts the saved ones back.
GenericButton speed_options_buttons[2] = {
    {144, 232, 336, 252, option_dialog_close, button_none, GENERIC_PRESS_EITHER, 0, 0},
    {144, 262, 336, 282, speed_options_cancel, button_none, GENERIC_PRESS_EITHER, 0, 0},
};
ImageButton speed_options_image_buttons[4] = {
    {112, 100, ARROW_DOWN_IMAGE, 24, game_speed_step, 0, 0, IMAGE_BUTTON_REPEAT, 1, 0},
    {136, 100, ARROW_UP_IMAGE, 24, game_speed_step, 0, 0, IMAGE_BUTTON_REPEAT, 0, 0},
    {112, 136, ARROW_DOWN_IMAGE, 24, scroll_speed_step, 0, 0, IMAGE_BUTTON_REPEAT, 1, 0},
    {136, 136, ARROW_UP_IMAGE, 24, scroll_speed_step, 0, 0, IMAGE_BUTTON_REPEAT, 0, 0},
};
// The parameter has to be 0 for up and 1 for down, because difficulty_step raises on 0 and lowers
// on any other value.
ImageButton difficulty_image_buttons[2] = {
    {0, 54, ARROW_UP_IMAGE, 24, difficulty_step, 0, 0, IMAGE_BUTTON_REPEAT, 0, 0},
    {24, 54, ARROW_DOWN_IMAGE, 24, difficulty_step, 0, 0, IMAGE_BUTTON_REPEAT, 1, 0},
};
// A right click was the only way out of the dialog, and nothing on it said so.
GenericButton difficulty_buttons[1] = {
    {144, 208, 336, 228, difficulty_dialog_close, button_none, GENERIC_PRESS_EITHER, 0, 0},
};
// Relative to the dialog origin + (80, 64): the button frame at (240, 176) of the dialog.
GenericButton keep_display_mode_buttons[1] = {
    {160, 112, 320, 144, display_mode_keep, button_none, GENERIC_PRESS_EITHER, 0, 0},
};
// clang-format on

void option_dialog_draw_background()
{
    city_screen_draw_background();
    city_view_draw();
}

void option_dialog_close()
{
    screen_change(SCREEN_ID_CITY);
}

// ---- display ----------------------------------------------------------------------------------------

void display_options_open()
{
    open_dialog(SCREEN_DISPLAY_OPTIONS, &display_options_opened);
}

void display_options_draw()
{
    panel_draw(ox() + 96, oy() + 80, 18, 12);
    for (int32_t i = 0; i < 5; i++)
        strip(128, 136 + 24 * i, 14, 2);
    centred(42, 0, 128, 94, 224, title_font(), 0);
    // The first row names the current window state, text 2 in full screen and 1 otherwise. The
    // loop below draws texts 3 to 6 on the remaining rows, with hover numbers 2 to 5.
    centred(42, settings_record.full_screen ? 2 : 1, 128, 140, 224, body_font(), row_colour(1));
    for (int32_t i = 1; i < 5; i++)
        centred(42, 2 + i, 128, 140 + 24 * i, 224, body_font(), row_colour(i + 1));
    display_options_opened = OPENED_DRAWN;
}

void display_window_toggle()
{
    post_key(VK_F6);
    screen_change(SCREEN_ID_CITY);
}

void display_resolution_choose()
{
    // The parameter is added to a key code below, so the range check keeps other values from
    // posting an unrelated key. Parameters 1, 2 and 3 give F7, F8 and F9.
    if (button_param1 < 1 || button_param1 > 3)
        return;
    post_key(VK_F7 + button_param1 - 1);
    screen_change(SCREEN_ID_CITY);
}

// ---- keep the new display mode ----------------------------------------------------------------------

void display_mode_confirm_open()
{
    // Asks just for a mode above the highest one settled so far, and not for mode 1 or lower. With
    // mode 2 confirmed, switching to 3 asks, while going back to 2 or 1 does not.
    const int32_t mode = settings_record.resolution_mode;
    if (mode <= settings_record.confirmed_resolution_mode || mode <= 1)
        return;
    // The timeout counts from here, so another switch that gets this far while the question is
    // open restarts the wait.
    display_mode_switch_time = frame_time_ms;
    // A switch while the question is open keeps the screen it was asked over.
    if (current_screen_id != SCREEN_KEEP_DISPLAY_MODE)
        display_mode_return_screen = current_screen_id;
    screen_change(SCREEN_KEEP_DISPLAY_MODE);
}

void keep_display_mode_draw()
{
    // This question is drawn on a cleared buffer, not over the city as the other dialogs are.
    backbuffer_clear();
    panel_draw(ox() + 80, oy() + 64, 30, 10);
    layout_text_draw_wrapped(146, 0, ox() + 112, oy() + 94, 416, body_font(), 0, ox(), oy());
}

void keep_display_mode_button_draw()
{
    const bool hovered = hovered_button_index == 1;
    // The frame covers the click area in keep_display_mode_buttons: its corner (160, 112) plus the
    // table's origin (80, 64) gives (240, 176), and both are 160 by 32.
    layout_button_frame_draw(ox() + 240, oy() + 176, 160, 32, hovered ? 1 : 0, ox(), oy());
    centred(18, 3, 240, 187, 160, body_font(), hovered ? TEXT_HIGHLIGHT : TEXT_PLAIN);
}

// Reverts once the wait is strictly longer than the limit. The subtraction is done in 64 bits so
// that the difference cannot overflow.
void display_mode_timeout_check()
{
    const int64_t waited = static_cast<int64_t>(frame_time_ms) - display_mode_switch_time;
    if (waited > DISPLAY_MODE_CONFIRM_MS)
        display_mode_revert();
}

void display_mode_keep()
{
    // Remembering the mode as confirmed stops display_mode_confirm_open from asking about it, or
    // about a lower one, again.
    settings_record.confirmed_resolution_mode = settings_record.resolution_mode;
    screen_change(display_mode_return_screen);
}

// An unanswered question goes back to 640 x 480, the mode every display takes, whatever mode was in use.
void display_mode_revert()
{
    // F7 is the key that display_resolution_choose posts for its first choice. The confirmed mode
    // is left as it was, so choosing the rejected mode again brings the question back.
    post_key(VK_F7);
    screen_change(display_mode_return_screen);
}

// ---- sound ------------------------------------------------------------------------------------------

void sound_options_open()
{
    const SettingsRecord &s = settings_record;
    // The backup must be taken before any button can act, since toggles and volume steps change
    // the settings at once. Each opening replaces the previous backup.
    sound_backup = {s.music_enabled, s.speech_enabled, s.effects_enabled, s.ambient_enabled,
                    s.music_volume,  s.speech_volume,  s.effects_volume,  s.ambient_volume};
    open_dialog(SCREEN_SOUND_OPTIONS, &sound_options_opened);
}

void sound_options_draw()
{
    const SettingsRecord &s = settings_record;
    panel_draw(ox() + 48, oy() + 80, 24, 18);
    for (int32_t i = 0; i < 4; i++)
        strip(64, 162 + 30 * i, 14, 3);
    strip(144, 296, 12, 3);
    strip(144, 326, 12, 3);
    centred(46, 0, 96, 92, 288, title_font(), 0);
    centred(46, 12, 128, 300, 224, body_font(), row_colour(5));
    centred(46, 9, 128, 330, 224, body_font(), row_colour(6));
    text_at(46, 10, 112, 142);
    text_at(46, 11, 336, 142);
    const uint8_t enabled[4] = {s.music_enabled, s.speech_enabled, s.effects_enabled, s.ambient_enabled};
    const int32_t volume[4] = {s.music_volume, s.speech_volume, s.effects_volume, s.ambient_volume};
    for (int32_t i = 0; i < 4; i++) {
        const int32_t y = 166 + 30 * i;
        // Each sound has two neighbouring texts, off then on: row 0 uses 1 or 2, row 3 uses 7 or
        // 8. The order of the two arrays above must follow the button table.
        centred(46, 2 * i + (enabled[i] ? 2 : 1), 64, y, 224, body_font(), row_colour(i + 1));
        percent_at(volume[i], 370, y);
    }
    sound_options_opened = OPENED_DRAWN;
}

// Switching music, speech or ambient sound off also stops its stream, as the flag alone would not
// silence what is already playing. Effects change just their flag. An unknown parameter returns
// without a redraw.
void sound_toggle()
{
    SettingsRecord &s = settings_record;
    switch (button_param1) {
    case 1:
        s.music_enabled = s.music_enabled ? 0 : 1;
        if (!s.music_enabled)
            sound_engine.stop_stream(SOUND_CHANNEL_MUSIC);
        break;
    case 2:
        s.speech_enabled = s.speech_enabled ? 0 : 1;
        if (!s.speech_enabled)
            sound_engine.stop_stream(SOUND_CHANNEL_SPEECH);
        break;
    case 3:
        s.effects_enabled = s.effects_enabled ? 0 : 1;
        break;
    case 4:
        s.ambient_enabled = s.ambient_enabled ? 0 : 1;
        if (!s.ambient_enabled)
            sound_engine.stop_stream(SOUND_CHANNEL_AMBIENT);
        break;
    default:
        return;
    }
    screen_redraw_request = 1;
}

void music_volume_step()
{
    // The stored value is clamped to 0 to 100 first, and the engine is then given that result, so
    // setting and sound agree at both ends.
    settings_record.music_volume = step_value(settings_record.music_volume, 1, 0, 100);
    apply_stream_volume(SOUND_CHANNEL_MUSIC, settings_record.music_volume);
    sound_engine.set_music_volume(settings_record.music_volume);
    screen_redraw_request = 1;
}

void speech_volume_step()
{
    settings_record.speech_volume = step_value(settings_record.speech_volume, 1, 0, 100);
    apply_stream_volume(SOUND_CHANNEL_SPEECH, settings_record.speech_volume);
    sound_engine.set_speech_volume(settings_record.speech_volume);
    screen_redraw_request = 1;
}

void effects_volume_step()
{
    settings_record.effects_volume = step_value(settings_record.effects_volume, 1, 0, 100);
    screen_redraw_request = 1;
}

void ambient_volume_step()
{
    settings_record.ambient_volume = step_value(settings_record.ambient_volume, 1, 0, 100);
    sound_engine.set_ambient_volume(settings_record.ambient_volume);
    screen_redraw_request = 1;
}

// Relies on sound_options_open having filled the backup; without it every setting would be
// overwritten with zero.
void sound_options_cancel()
{
    SettingsRecord &s = settings_record;
    const SoundBackup &b = sound_backup;
    s.music_enabled = b.music_enabled;
    s.speech_enabled = b.speech_enabled;
    s.effects_enabled = b.effects_enabled;
    s.ambient_enabled = b.ambient_enabled;
    s.music_volume = b.music_volume;
    s.speech_volume = b.speech_volume;
    s.effects_volume = b.effects_volume;
    s.ambient_volume = b.ambient_volume;
    // The settings are restored before the engine is updated, because these calls read them. Music
    // switched on inside the dialog is stopped here if it was off before.
    if (!s.music_enabled)
        sound_engine.stop_stream(SOUND_CHANNEL_MUSIC);
    apply_stream_volume(SOUND_CHANNEL_MUSIC, s.music_volume);
    sound_engine.set_music_volume(s.music_volume);
    apply_stream_volume(SOUND_CHANNEL_AMBIENT, s.ambient_volume);
    sound_engine.set_ambient_volume(s.ambient_volume);
    apply_stream_volume(SOUND_CHANNEL_SPEECH, s.speech_volume);
    sound_engine.set_speech_volume(s.speech_volume);
    screen_change(SCREEN_ID_CITY);
}

// ---- speed ------------------------------------------------------------------------------------------

void speed_options_open()
{
    // Saved before the dialog opens, because the arrows write the new speeds directly into the
    // settings.
    game_speed_backup = settings_record.game_speed;
    scroll_speed_backup = settings_record.scroll_speed;
    open_dialog(SCREEN_SPEED_OPTIONS, &speed_options_opened);
}

void speed_options_draw()
{
    panel_draw(ox() + 96, oy() + 80, 18, 14);
    strip(144, 232, 12, 4);
    strip(144, 262, 12, 4);
    centred(45, 0, 128, 92, 224, title_font(), 0);
    centred(45, 4, 128, 236, 224, body_font(), row_colour(1));
    centred(45, 1, 128, 266, 224, body_font(), row_colour(2));
    text_at(45, 2, 144, 146);
    percent_at(settings_record.game_speed, 296, 146);
    text_at(45, 3, 144, 182);
    percent_at(settings_record.scroll_speed, 296, 182);
    speed_options_opened = OPENED_DRAWN;
}

// Game speed stops at 10 and so cannot be stepped down to zero, unlike scroll speed, whose range
// starts at 0. In the editor the arrows do nothing.
void game_speed_step()
{
    if (editor_mode)
        return;
    settings_record.game_speed = step_value(settings_record.game_speed, 10, 10, 100);
    screen_redraw_request = 1;
}

void scroll_speed_step()
{
    settings_record.scroll_speed = step_value(settings_record.scroll_speed, 10, 0, 100);
    screen_redraw_request = 1;
}

void speed_options_cancel()
{
    settings_record.game_speed = game_speed_backup;
    settings_record.scroll_speed = scroll_speed_backup;
    screen_change(SCREEN_ID_CITY);
}

// ---- difficulty -------------------------------------------------------------------------------------

void difficulty_options_open()
{
    screen_change(SCREEN_DIFFICULTY);
}

void difficulty_dialog_draw()
{
    panel_draw(ox() + 48, oy() + 80, 24, 12);
    centred(153, 0, 48, 94, 384, title_font(), 0);
    // Difficulty 0 to 4 selects texts 1 to 5. The clamp keeps a stored value outside that range
    // from picking an unrelated text.
    centred(153, std::clamp(settings_record.difficulty, 0, 4) + 1, 80, 174, 224, body_font(), 0);
    image_buttons_draw(ox() + 288, oy() + 112, difficulty_image_buttons, 2);
    // The OK button as the speed dialog draws its own: a strip with the speed dialog's word for OK.
    strip(144, 208, 12, 4);
    centred(45, 4, 128, 212, 224, body_font(), row_colour(1));
    centred(153, 8, 48, 246, 384, body_font(), 0);
}

void difficulty_dialog_close()
{
    screen_change(SCREEN_ID_CITY);
    // The limit is applied on closing, with the final choice, so levels merely stepped through in
    // the dialog do not lower the city's recorded difficulty.
    city_mission_difficulty_limit(settings_record.difficulty);
}

void difficulty_step()
{
    // Clamped before the step as well as after, so a stored value of 9 counts as 4 and one step
    // down gives 3. The result is also a valid index into difficulty_funds_percent.
    const int32_t d = std::clamp(settings_record.difficulty, 0, 4);
    settings_record.difficulty = std::clamp(button_param1 == 0 ? d + 1 : d - 1, 0, 4);
    building_model_load();
    figure_model_load();
    tax_sentiment_model_load();
    enemy_nation_load();
    if (current_screen_id == SCREEN_BRIEFING) {
        // Starts from the scenario's funds, not the current treasury, so stepping back and forth
        // does not compound. Funds of 5000 become 10000 at difficulty 0 and 3750 at difficulty 4.
        // The product is formed in 64 bits because doubling large funds could exceed 32 bits, and
        // the result is clamped before narrowing.
        const int64_t funds = static_cast<int64_t>(scenario_record.funds) *
                              difficulty_funds_percent[settings_record.difficulty] / 100;
        city_current().treasury = static_cast<int32_t>(std::clamp<int64_t>(funds, INT32_MIN, INT32_MAX));
    }
    screen_redraw_request = 1;
}

// Can lower the city's difficulty but not raise it, so the lowest level passed in sticks: a city
// at 3 given 1 becomes 1, and stays 1 when later given 4.
void city_mission_difficulty_limit(int32_t difficulty)
{
    CityRecord &city = city_current();
    if (city.difficulty > difficulty)
        city.difficulty = difficulty;
}
