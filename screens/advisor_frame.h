// The advisor screen's frame: opening and closing it, which advisors may be opened, the button row, the
// page dispatch and the refresh of the city figures the pages show; helpers the pages share.
#pragma once

#include <cstdint>
#include <string>

enum AdvisorNumber : int32_t {
    ADVISOR_LABOUR = 1,
    ADVISOR_MILITARY = 2,
    ADVISOR_FLEET = 3,
    ADVISOR_KINGDOM = 4,
    ADVISOR_RATINGS = 5,
    ADVISOR_TRADE = 6,
    ADVISOR_POPULATION = 7,
    ADVISOR_HEALTH = 8,
    ADVISOR_EDUCATION = 9,
    ADVISOR_ENTERTAINMENT = 10,
    ADVISOR_RELIGION = 11,
    ADVISOR_FINANCE = 12,
    ADVISOR_CHIEF = 13,
    ADVISOR_MONUMENTS = 14,
};

constexpr int32_t ADVISOR_SCREEN = 7;
constexpr int32_t ADVISOR_CITY_SCREEN = 1;
constexpr int32_t ADVISOR_MESSAGE_SCREEN = 5;
// City warning shown when an advisor that is not available is asked for.
constexpr int32_t ADVISOR_WARNING_NOT_AVAILABLE = 13;

// Sprite groups of the frame and of pictures several pages use.
constexpr int32_t ADVISOR_BACKGROUND_GROUP = 11; // the full-screen picture behind every page
constexpr int32_t ADVISOR_PORTRAIT_GROUP = 397;  // portrait k is image k
constexpr int32_t ADVISOR_HELP_GROUP = 403;      // help button (images 0..3) and close button (4..7)
constexpr int32_t ADVISOR_ROW_GROUP = 428;       // button b: images 4b (normal, lit, pressed, disabled)
constexpr int32_t ADVISOR_ROW_BAR_GROUP = 429;   // the bar under the button row
constexpr int32_t ADVISOR_BULLET_GROUP = 427;    // a bullet before a line of the population and chief pages
// The arrows of the wage and tax image buttons: global image ids of the first archive (the image before
// each is its pressed picture).
constexpr int16_t ADVISOR_ARROW_UP_IMAGE = 16;
constexpr int16_t ADVISOR_ARROW_DOWN_IMAGE = 18;

// The page is drawn only from stage 5 on; opening the advisors sets 6, 0 until the first opening.
extern int32_t advisor_panel_stage;

// The advisor may be opened: the custom-mission flag or its availability flag (1..14; others never).
bool advisor_is_available(int32_t advisor);
// Index 0..13 of the row button that shows the advisor pressed (advisor 3 shares the military button).
int32_t advisor_row_button_index(int32_t advisor);
// The help message of the advisor (1..14), 0 for any other number.
int32_t advisor_help_message(int32_t advisor);
// Text group of the advisor's texts and its panel height in 16-pixel rows (1..14; 0 for others).
int32_t advisor_text_group(int32_t advisor);
int32_t advisor_panel_height(int32_t advisor);

// Callbacks: advisor_open and advisor_select read the advisor in button_param1.
void advisor_open();
void advisor_select();
void advisor_help_open();
// Recomputes every figure the pages show, in the order the pages depend on.
void advisors_refresh();

// Stores the advisor's panel (dialog origin, its height); when the stage allows drawing, draws the
// panel, the portrait and the title and returns true.
bool advisor_page_begin(int32_t advisor);

// Texts and numbers placed one after another on a line: each starts where the one before ended (the text
// routines leave one blank after a text). Texts go through the layout overrides keyed by the dialog origin.
struct AdvisorTextRun {
    int32_t x;
    int32_t y;
    int32_t font; // font id
    uint16_t colour = 0;

    AdvisorTextRun(int32_t x_, int32_t y_, int32_t font_group);
    void text(int32_t group, int32_t n);
    void string(const std::string &s);
    void number(int32_t value, const char *suffix = "");
    // The number, then the singular text n (for 1) or the plural n + 1.
    void amount(int32_t value, int32_t group, int32_t n);
    void skip(int32_t pixels);
};

// The number followed by the suffix, centred in the width.
void advisor_number_centered(int32_t value, const char *suffix, int32_t x, int32_t y, int32_t width,
                             int32_t font_group);

// The dialog origin every advisor page is laid out from.
int32_t advisor_dialog_x();
int32_t advisor_dialog_y();
// The first image of a sprite group (0 when the group is not loaded).
int32_t advisor_group_image(int32_t group, int32_t offset = 0);
