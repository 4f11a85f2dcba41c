// Sound start-up and the sample tables, user-interface effects, walker sounds, random ambience and the
// ambient loop, and the stream fades.
#include "audio/sound.h"

#include "cityview/city_view.h"
#include "cityview/view_geometry.h"
#include "core/file_io.h"
#include "platform/platform.h"
#include "records/building.h"
#include "records/figure.h"
#include "records/map_grid.h"
#include "records/settings_record.h"
#include "screens/city_chrome.h"
#include "shell/display_state.h"
#include "shell/frame.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

// Loads the sample tables at start-up and turns game events into requests to the sound engine.
// sound_startup brings the engine up and fills tables that map effects, figure actions, building
// types and terrain categories to sample indices, with -1 for silence. One-shot sounds look up an
// index, work out volume and pan, and play through the engine's single shared request. The ambient
// loop is driven by counts: ambient_counts_reset, then ambient_count_tile for the tiles, then
// ambient_loop_update, which picks the largest entry and starts or fades in its stream.
// ambient_channels_update takes the requested fade-out steps and stops the loop when ambience is
// off.
int32_t ui_effect_sounds[UI_EFFECT_TABLE_SIZE];
int32_t figure_action_sounds[FIGURE_SOUND_KINDS][FIGURE_SOUND_ACTIONS];
AmbientSoundRow building_ambient_sounds[BUILDING_SOUND_TYPES];
AmbientSoundRow terrain_ambient_sounds[TERRAIN_SOUND_CATEGORIES];
// Entries 1, 2 and 4 count building tiles by category; entries 6 to 11 count tiles without a
// building by their ground. The switch in ambient_loop_update maps these same numbers to files, so
// the two must change together.
int32_t ambient_area_counts[AMBIENT_AREA_ENTRIES];
int32_t ambient_tiles_counted;
int32_t ambient_current = -1;
int32_t stream_fade_request[SOUND_CHANNEL_COUNT];
int32_t ambient_channel_counter;

namespace
{

// Includes the terminating zero. The folder prefix and the .wav ending take 15 characters, so a
// stem may have up to 48 before register_wav would cut the path short.
constexpr int32_t SOUND_PATH_SIZE = 64;
constexpr int32_t BUILDING_TYPE_FORT = 57;

// The names the table refers to stay here for the program's life.
char registered_paths[SOUND_NAME_CAPACITY][SOUND_PATH_SIZE];
// Slots below this count are in use. Names are added at the end and none is removed until
// sound_startup sets the count back to 0.
int32_t registered_path_count;

// clang-format off
const char *const ui_effect_names[UI_EFFECT_LAST + 1] = {
    "button", "no", "dig", "fire", "crash", "splash", "menu", "build", "build", "fanfare1", "fanfare2",
    "ship_collision_beam", "ship_collision_fore_quarter", "ship_collision_aft_quarter", "ship_collision_bow",
    "ship_collision_stern", "ship_order_top_speed", "crash", "fire",
};

// By kind: the file of each action (cry, roam, attack, die, run), null for none.
const char *const figure_action_names[FIGURE_SOUND_KINDS][FIGURE_SOUND_ACTIONS] = {
    {"hyena_r", "hyenaroam", "hyenaatk", "hyenadie", nullptr},
    {"ostrich_r", "ostrichroam", nullptr, "ostrichdie", "ostrichrun"},
    {"antelop_r", "anteloproam", nullptr, "antelopdie", "anteloprun"},
    {"hippo_r", nullptr, "hippoatk", "hippodie", nullptr},
    {"croc_r", nullptr, "crocatk", "crocdie", nullptr},
    {"bird_r", "birdroam", nullptr, "birddie", nullptr},
    {nullptr, nullptr, "sentry_atk", nullptr, nullptr},
    {nullptr, nullptr, "police_atk", nullptr, nullptr},
    {nullptr, nullptr, "arch_atk", nullptr, nullptr},
    {nullptr, nullptr, "spear_atk", nullptr, nullptr},
    {nullptr, nullptr, "chariot_atk", "chariot_die", nullptr},
    {nullptr, nullptr, "hunt_ant_atk", nullptr, nullptr},
    {nullptr, nullptr, "hunt_ost_atk", nullptr, nullptr},
    {nullptr, nullptr, "hunt_bird_atk", nullptr, nullptr},
    {nullptr, nullptr, "ship_arrow", "ship_die", nullptr},
    {nullptr, nullptr, "arch_atk", nullptr, nullptr},
    {nullptr, nullptr, "sword_atk", nullptr, nullptr},
    {nullptr, nullptr, "spear_atk", nullptr, nullptr},
    {nullptr, nullptr, nullptr, "die1", nullptr},
    {nullptr, nullptr, nullptr, "die2", nullptr},
    {nullptr, nullptr, nullptr, "die3", nullptr},
    {nullptr, nullptr, nullptr, "die4", nullptr},
    {nullptr, nullptr, nullptr, "die5", nullptr},
    {nullptr, nullptr, nullptr, "die6", nullptr},
    {nullptr, nullptr, nullptr, "die7", nullptr},
    {nullptr, nullptr, nullptr, "die8", nullptr},
    {nullptr, nullptr, nullptr, "dieg1", nullptr},
    {nullptr, nullptr, nullptr, "dieg2", nullptr},
    {nullptr, nullptr, nullptr, "dieg3", nullptr},
    {nullptr, nullptr, nullptr, "dieg4", nullptr},
};

// The order matters: ambient_terrain_sound_category returns indices into this list, for example 2
// for rock. Numbers 1 to 7 are appended to each stem, giving names such as rock1.
const char *const terrain_category_stems[TERRAIN_SOUND_CATEGORIES] = {
    "desert", "water", "rock", "farm", "flood", "forest",
};
constexpr int32_t TERRAIN_FILES_PER_CATEGORY = 7;

// Building types first..last share the files (up to 4 listed; a row keeps at most 3).
struct BuildingSoundRow {
    // Both ends are inclusive, and last must stay below BUILDING_SOUND_TYPES because tables_fill
    // uses the type as an index without checking it.
    int16_t first;
    int16_t last;
    // Names are packed from the front: the entries not given are null, and tables_fill stops at
    // the first null it meets.
    const char *names[4];
};
// Forts have no row of their own; ambient_building_sound_row sends them to rows 40, 44 and 45. A
// type that is not listed keeps an empty row and is silent.
const BuildingSoundRow building_sound_rows[] = {
    {6, 6, {"wall1"}},          {10, 29, {"housing"}},       {30, 30, {"music"}},
    {31, 31, {"juggler"}},      {32, 32, {"bullfight"}},     {33, 33, {"dance"}},
    {34, 34, {"music_school"}}, {35, 35, {"dance_school"}},  {36, 36, {"juggler"}},
    {37, 37, {"bullfight_school"}}, {38, 38, {"plaza1"}},    {39, 39, {"park1", "park2", "park3"}},
    {40, 40, {"f_chariot"}},    {41, 41, {"statue1"}},       {42, 42, {"statue2"}},
    {43, 43, {"statue3"}},      {44, 44, {"f_archer"}},      {45, 45, {"f_infantry"}},
    {46, 46, {"apothecary"}},   {47, 47, {"embalm"}},        {49, 49, {"dentist"}},
    {51, 51, {"school_scribe"}}, {53, 53, {"school_scholar"}}, {55, 55, {"police"}},
    {58, 58, {"gate1"}},        {59, 59, {"tower1"}},        {60, 60, {"tem_osiris_s"}},
    {61, 61, {"tem_ra_s"}},     {62, 62, {"tem_ptah_s"}},    {63, 63, {"tem_seth_s"}},
    {64, 64, {"tem_bast_s"}},   {65, 65, {"tem_osirus_l"}},  {66, 66, {"tem_ra_l"}},
    {67, 67, {"tem_ptah_l"}},   {68, 68, {"tem_seth_l"}},    {69, 69, {"tem_bast_l"}},
    {70, 70, {"market1"}},      {71, 71, {"granary1"}},      {72, 72, {"warehouse1"}},
    {73, 73, {"storage"}},      {74, 74, {"shipyrd"}},       {75, 75, {"dock1"}},
    {76, 76, {"fishwharf"}},    {77, 77, {"gov_man1"}},      {78, 78, {"gov_man2"}},
    {79, 79, {"gov_man3"}},     {81, 81, {"eng"}},           {86, 87, {"taxfarm"}},
    {90, 90, {"waterwheel"}},   {92, 92, {"well"}},          {94, 94, {"academy1"}},
    {95, 95, {"barrack"}},      {100, 100, {"barleyfarm"}},  {101, 101, {"flaxfarm"}},
    {102, 102, {"wheatfarm"}},  {103, 103, {"lettucefarm"}}, {104, 104, {"pomfarm"}},
    {105, 105, {"chickfarm"}},  {106, 106, {"stone"}},       {107, 107, {"marble"}},
    {108, 108, {"lumber"}},     {109, 109, {"clay", "clay"}}, {110, 110, {"brewery"}},
    {111, 111, {"weaver"}},     {112, 112, {"weapon"}},      {113, 113, {"jewelry"}},
    {114, 114, {"pottery"}},    {115, 115, {"lo_hunt"}},     {135, 135, {"irrigation"}},
    {136, 136, {"ferry_land"}}, {140, 140, {"shr_osiris"}},  {141, 141, {"shr_ra"}},
    {142, 142, {"shr_ptah"}},   {143, 143, {"shr_seth"}},    {144, 144, {"shr_bast"}},
    {161, 161, {"gold"}},       {162, 162, {"gem"}},         {167, 167, {"fireman"}},
    {168, 168, {"wall2"}},      {169, 169, {"wall3"}},       {170, 171, {"gate1"}},
    {172, 172, {"tower3"}},     {173, 173, {"tower2"}},      {177, 177, {"lo_carpenter"}},
    {178, 178, {"lo_brick"}},   {179, 179, {"lo_stone"}},    {180, 180, {"well"}},
    {181, 181, {"transwharf"}}, {182, 182, {"warwharf"}},    {184, 184, {"court"}},
    {187, 187, {"palace1"}},    {188, 188, {"palace2"}},     {189, 189, {"palace3"}},
    {190, 190, {"market2"}},    {194, 194, {"cowfarm"}},     {195, 195, {"reedfarm"}},
    {196, 196, {"figfarm"}},    {199, 199, {"peasant"}},     {203, 203, {"paper"}},
    {204, 204, {"brick"}},      {205, 205, {"chariot"}},     {206, 206, {"doctor"}},
    {216, 216, {"granite"}},    {217, 217, {"gold"}},        {221, 221, {"stone"}},
};
// clang-format on

// Figure types heard at a quarter volume while off screen: soldiers and boats.
bool heard_off_screen(int32_t type)
{
    return (type >= 11 && type <= 13) || (type >= 43 && type <= 45) || (type >= 54 && type <= 56) ||
           type == 77 || type == 78 || type == 92 || type == 93 || (type >= 99 && type <= 101);
}

// Gives -1 when the file opens in neither place, so a missing sample becomes a silent table entry
// and start-up goes on.
int32_t register_wav(const char *stem)
{
    char path[SOUND_PATH_SIZE];
    std::snprintf(path, sizeof path, "audio\\wavs\\%s.wav", stem);
    return sound_register_file(path);
}

// Drops failed registrations and anything past the limit. The samples therefore stay packed in the
// first count places with no -1 among them, which pick relies on.
void table_add(AmbientSoundRow &row, int32_t limit, int32_t sample)
{
    if (sample >= 0 && row.count < limit)
        row.samples[row.count++] = sample;
}

void tables_fill()
{
    // Everything is set to -1 first, because the steps below write only the entries that have a
    // name. Effect numbers above UI_EFFECT_LAST keep this value.
    for (int32_t &s : ui_effect_sounds)
        s = -1;
    for (auto &row : figure_action_sounds)
        for (int32_t &s : row)
            s = -1;
    // The counts go back to 0 as well; otherwise a second start-up would append to the rows of the
    // first.
    for (AmbientSoundRow *table : {building_ambient_sounds, terrain_ambient_sounds}) {
        // The list holds bare pointers, which carry no array length, so the row count is found by
        // comparing addresses.
        const int32_t rows =
            table == building_ambient_sounds ? BUILDING_SOUND_TYPES : TERRAIN_SOUND_CATEGORIES;
        for (int32_t r = 0; r < rows; r++) {
            for (int32_t &s : table[r].samples)
                s = -1;
            table[r].count = 0;
        }
    }
    for (int32_t n = 0; n <= UI_EFFECT_LAST; n++)
        ui_effect_sounds[n] = register_wav(ui_effect_names[n]);
    for (int32_t kind = 0; kind < FIGURE_SOUND_KINDS; kind++)
        for (int32_t action = 0; action < FIGURE_SOUND_ACTIONS; action++)
            if (figure_action_names[kind][action])
                figure_action_sounds[kind][action] = register_wav(figure_action_names[kind][action]);
    for (const BuildingSoundRow &row : building_sound_rows) {
        for (const char *name : row.names) {
            if (!name)
                break;
            // Each name is registered once and its index shared by the whole range: the housing
            // sample goes into the 20 rows from 10 to 29.
            const int32_t sample = register_wav(name);
            for (int32_t type = row.first; type <= row.last; type++)
                table_add(building_ambient_sounds[type], BUILDING_SOUNDS_MAX, sample);
        }
    }
    for (int32_t c = 0; c < TERRAIN_SOUND_CATEGORIES; c++) {
        for (int32_t i = 1; i <= TERRAIN_FILES_PER_CATEGORY; i++) {
            char stem[32];
            std::snprintf(stem, sizeof stem, "%s%d", terrain_category_stems[c], i);
            table_add(terrain_ambient_sounds[c], TERRAIN_SOUNDS_MAX, register_wav(stem));
        }
    }
}

// The setting is the ceiling for stream_fade_in_step. A channel without a case here gets 0, so a
// fade-in would hold it silent.
int32_t settings_volume(int32_t channel)
{
    switch (channel) {
    case SOUND_CHANNEL_MUSIC:
        return settings_record.music_volume;
    case SOUND_CHANNEL_SPEECH:
        return settings_record.speech_volume;
    case SOUND_CHANNEL_AMBIENT:
        return settings_record.ambient_volume;
    default:
        return 0;
    }
}

// Maps the view's width onto 0 to 128: in a view 800 wide, x = 200 gives 32 and x = 400 gives 64.
// The width must not be 0, which the callers check first.
int32_t pan_of(int32_t x, int32_t view_width)
{
    return static_cast<int32_t>(std::lround(128.0 / view_width * x));
}

int32_t pick(const AmbientSoundRow &row)
{
    if (row.count <= 0)
        return -1;
    // Scales a draw below 32768 to an index: with 3 samples a draw of 20000 gives 60000 / 32768 =
    // 1. The test on the next line turns a result outside the row into silence.
    const int32_t i = plat_rand() * row.count / 32768;
    return i >= 0 && i < row.count ? row.samples[i] : -1;
}

} // namespace

// Walks the name tables rather than the filled ones, so it needs no start-up and also lists files
// that failed to open.
void sound_sample_files_list(void (*each)(const char *path, void *user), void *user)
{
    // One buffer is reused for every name, so the callback must copy a path it wants to keep after
    // it returns.
    char path[SOUND_PATH_SIZE];
    auto emit = [&](const char *stem) {
        std::snprintf(path, sizeof path, "audio\\wavs\\%s.wav", stem);
        each(path, user);
    };
    for (const char *name : ui_effect_names)
        emit(name);
    for (const auto &row : figure_action_names)
        for (const char *name : row)
            if (name)
                emit(name);
    for (const BuildingSoundRow &row : building_sound_rows)
        for (const char *name : row.names)
            if (name)
                emit(name);
    for (const char *stem : terrain_category_stems) {
        for (int32_t i = 1; i <= TERRAIN_FILES_PER_CATEGORY; i++) {
            char numbered[32];
            std::snprintf(numbered, sizeof numbered, "%s%d", stem, i);
            emit(numbered);
        }
    }
}

// A panel position of 0 or less falls back to the full display width. The result can still be 0 if
// the display width is, so callers test it before dividing.
int32_t sound_view_width()
{
    const int32_t width = side_panel_collapsed ? side_panel_collapsed_x : side_panel_x;
    return width > 0 ? width : display_state.width;
}

int32_t sound_register_file(const char *path)
{
    if (!path)
        return -1;
    // Opened only to learn whether the file exists; the engine is given the name, not the handle.
    if (FILE *f = file_open(path, "rb")) {
        // A path already held is passed on from its old slot, so a name used by several table
        // entries, such as crash, takes only one.
        std::fclose(f);
        // The engine refers to the name; it is kept here for the program's life.
        for (int32_t i = 0; i < registered_path_count; i++)
            if (std::strcmp(registered_paths[i], path) == 0)
                return sound_engine.register_sample(registered_paths[i], 0);
        // With the store full or the path too long to keep, the caller's own string is passed,
        // marked by 1 as the second argument. Held names are passed with 0.
        if (registered_path_count >= SOUND_NAME_CAPACITY ||
            std::strlen(path) >= static_cast<size_t>(SOUND_PATH_SIZE))
            return sound_engine.register_sample(path, 1);
        char *kept = registered_paths[registered_path_count++];
        std::snprintf(kept, SOUND_PATH_SIZE, "%s", path);
        return sound_engine.register_sample(kept, 0);
    }
    // The drive prefix adds three characters, and the extra four leave room for it on any path
    // that fits SOUND_PATH_SIZE. A result that would be cut short is refused below instead of
    // opening some other name.
    char alternative[SOUND_PATH_SIZE + 4];
    const int n = std::snprintf(alternative, sizeof alternative, "%c:\\%s", settings_record.data_drive, path);
    if (n < 0 || n >= static_cast<int>(sizeof alternative))
        return -1;
    FILE *f = file_open(alternative, "rb");
    if (!f)
        return -1;
    std::fclose(f);
    // This name lives in a local buffer that is gone after the return, hence the 1.
    return sound_engine.register_sample(alternative, 1);
}

bool sound_startup()
{
    // The result is kept but not acted on here: the tables and the music sets are still loaded
    // when no output opened.
    sound_engine_up = sound_engine.startup();
    sound_engine.set_sample_capacity(SOUND_NAME_CAPACITY);
    // A stream started before the music player's first turn (the battle track) plays at the player's
    // volumes, not at whatever the engine held before.
    sound_engine.set_music_volume(settings_record.music_volume);
    sound_engine.set_speech_volume(settings_record.speech_volume);
    sound_engine.set_ambient_volume(settings_record.ambient_volume);
    // Must come before tables_fill, whose registrations fill the store again from its first slot.
    registered_path_count = 0;
    // The sets have to be read before select_range can choose among their tracks.
    music_player.load();
    music_player.select_range(1);
    ambient_current = -1;
    tables_fill();
    return sound_engine_up != 0;
}

void sound_shutdown()
{
    sound_engine.shutdown();
    // The play functions, the ambient loop and the fade-in test this flag and return early from
    // now on. The fade-out and stop functions go to the engine without testing it, apart from
    // ambient_channels_update.
    sound_engine_up = 0;
}

// The range test comes before the table is read, and an effect whose file was not found (-1) is
// passed over quietly.
void sound_play_effect(int32_t n)
{
    if (!sound_engine_up || n < 0 || n > UI_EFFECT_LAST || !settings_record.effects_enabled ||
        ui_effect_sounds[n] < 0)
        return;
    sound_engine.request =
        SoundRequest{-1, ui_effect_sounds[n], settings_record.effects_volume, SOUND_PAN_CENTRE, 1};
    sound_engine.play_sample(sound_engine.request);
}

void sound_play_figure_action(int32_t figure_id, int32_t kind, int32_t action)
{
    if (!sound_engine_up || kind < 0 || kind >= FIGURE_SOUND_KINDS || action < 0 ||
        action >= FIGURE_SOUND_ACTIONS || !settings_record.effects_enabled)
        return;
    // Figure 0 is refused along with ids outside the array, before the record is read.
    if (figure_id <= 0 || figure_id >= MAX_FIGURES)
        return;
    const Figure &f = figure_array[figure_id];
    int32_t x = 0;
    int32_t y = 0;
    city_view_tile_to_screen(f.tile_x, f.tile_y, &x, &y);
    const int32_t view_width = sound_view_width();
    int32_t volume = settings_record.effects_volume;
    // Points exactly on the edges still count as on screen. Off screen, only the types
    // heard_off_screen accepts go on, at a quarter volume in whole numbers: 90 becomes 22.
    if (x < 0 || y < 0 || x > view_width || y > display_state.height) {
        if (!heard_off_screen(f.type))
            return;
        volume /= 4;
    }
    const int32_t sample = figure_action_sounds[kind][action];
    // The width test protects the division in pan_of.
    if (sample < 0 || view_width <= 0)
        return;
    sound_engine.request = SoundRequest{-1, sample, volume, pan_of(x, view_width), 1};
    sound_engine.play_sample(sound_engine.request);
}

int32_t ambient_building_sound_row(int32_t type, int32_t sub_type)
{
    if (type != BUILDING_TYPE_FORT)
        return type;
    // Only the low byte counts: a sub-type of 269 is 13 in its low byte and gives row 40.
    switch (static_cast<uint8_t>(sub_type)) {
    case 13:
        return 40;
    case 11:
        return 44;
    default:
        return 45;
    }
}

// The first match wins, and the order differs from ambient_count_tile: a tile with trees and water
// sounds as forest (5) here but is counted as water (entry 10) there. Water flagged TERRAIN_OFFMAP
// is not taken as water and falls through to the later tests.
int32_t ambient_terrain_sound_category(uint32_t terrain)
{
    if (terrain & TERRAIN_TREES)
        return 5;
    if (terrain & TERRAIN_ROCK)
        return 2;
    if ((terrain & TERRAIN_WATER) && !(terrain & TERRAIN_OFFMAP))
        return 1;
    if (terrain & TERRAIN_MEADOW)
        return 3;
    if (terrain & TERRAIN_FLOODPLAIN)
        return 4;
    return -1;
}

void sound_random_ambience()
{
    if (!sound_engine_up || !settings_record.ambient_enabled)
        return;
    const int32_t view_width = sound_view_width();
    if (view_width <= 0)
        return;
    // Picks a point on screen, not an object, so what covers more of the view is heard more often.
    // A draw of 16384 in a view 800 wide gives x = 400.
    const int32_t x = plat_rand() * view_width / 32768;
    const int32_t y = plat_rand() * display_state.height / 32768;
    const int32_t tile = city_view_tile_at(x, y);
    if (tile <= 0 || tile >= MAP_GRID_CELLS)
        return;
    int32_t sample = -1;
    if (const int32_t id = building_grid[tile]; id > 0) {
        const Building &b = building_get(id);
        const int32_t row = ambient_building_sound_row(b.type, b.sub_type);
        if (row < 0 || row >= BUILDING_SOUND_TYPES)
            return;
        // A building with no samples yields -1 and stays silent; the terrain beneath it is not
        // tried instead.
        sample = pick(building_ambient_sounds[row]);
    } else {
        const int32_t category = ambient_terrain_sound_category(terrain_grid[tile]);
        if (category < 0)
            return;
        sample = pick(terrain_ambient_sounds[category]);
    }
    if (sample < 0)
        return;
    sound_engine.request = SoundRequest{-1, sample, settings_record.ambient_volume, pan_of(x, view_width), 1};
    sound_engine.play_sample(sound_engine.request);
}

void city_ambient_effect_random()
{
    sound_random_ambience();
}

// The tests run in order and the first match decides. Types that match none give 0, which
// ambient_count_tile adds to no entry.
int32_t ambient_category_of_building(int32_t type)
{
    // clang-format off
    static const int16_t housing_like[] = {6, 47, 49, 51, 53, 55, 58, 59, 70, 81, 90, 92, 94, 95, 135, 184, 206};
    static const int16_t industry_like[] = {136, 161, 162, 181, 182, 204, 205, 217, 221};
    // clang-format on
    if ((type >= 10 && type <= 45) || (type >= 77 && type <= 79) || (type >= 140 && type <= 145) ||
        (type >= 151 && type <= 160) || (type >= 167 && type <= 173))
        return 1;
    for (int16_t t : housing_like)
        if (type == t)
            return 1;
    if ((type >= 71 && type <= 76) || (type >= 106 && type <= 115) || (type >= 177 && type <= 179))
        return 2;
    for (int16_t t : industry_like)
        if (type == t)
            return 2;
    if (type == 86 || type == 87 || (type >= 101 && type <= 104))
        return 3;
    if (type == 183 || type == 210)
        return 4;
    return 0;
}

void ambient_counts_reset()
{
    std::memset(ambient_area_counts, 0, sizeof ambient_area_counts);
    ambient_tiles_counted = 0;
}

void ambient_count_tile(int32_t grid_offset)
{
    if (grid_offset < 0 || grid_offset >= MAP_GRID_CELLS)
        return;
    // Counts each tile inside the grid, even one that adds to no entry below.
    ambient_tiles_counted++;
    if (const int32_t id = building_grid[grid_offset]; id > 0) {
        const int32_t c = ambient_category_of_building(building_get(id).type);
        if (c == 1 || c == 2 || c == 4)
            ambient_area_counts[c]++;
        // A building tile ends here whatever its category, so the ground flags under it do not
        // count.
        return;
    }
    const uint32_t t = terrain_grid[grid_offset];
    // Ground with none of the flags below counts as entry 6, the desert loop. Groundwater is
    // tested last, so it turns only otherwise plain ground into meadow (7).
    int32_t entry = 6;
    if ((t & TERRAIN_WATER) && !(t & TERRAIN_OFFMAP))
        entry = 10;
    else if (t & TERRAIN_ROCK)
        entry = 9;
    else if (t & TERRAIN_MEADOW)
        entry = 7;
    else if (t & (TERRAIN_FLOODPLAIN | TERRAIN_REEDS))
        entry = 8;
    else if (t & (TERRAIN_TREES | TERRAIN_FROM_FILE_10))
        entry = 11;
    else if (t & TERRAIN_GROUNDWATER)
        entry = 7;
    ambient_area_counts[entry]++;
}

void ambient_loop_update()
{
    if (!sound_engine_up || !settings_record.ambient_enabled)
        return;
    int32_t c = -1;
    int32_t best = 0;
    for (int32_t i = 0; i < AMBIENT_AREA_ENTRIES; i++) {
        // The strict comparison leaves a tie with the lower entry: 40 tiles each in 6 and 10
        // choose 6. With all counts at 0, c stays -1 and no loop is chosen.
        if (ambient_area_counts[i] > best) {
            best = ambient_area_counts[i];
            c = i;
        }
    }
    // Both conditions are needed: a loop that has ended is started again even though its category
    // is unchanged, and one still playing is only faded in, not restarted.
    if (c == ambient_current && sound_engine.stream_playing(SOUND_CHANNEL_AMBIENT)) {
        if (sound_engine.stream_volume(SOUND_CHANNEL_AMBIENT) < 100)
            stream_fade_in_step(SOUND_CHANNEL_AMBIENT);
        return;
    }
    ambient_current = c;
    const char *loop = nullptr;
    switch (c) {
    case 1:
    case 2:
        loop = "audio\\ambient\\housing1.mp3";
        break;
    case 3:
    case 7:
    case 11:
        loop = "audio\\ambient\\meadow.mp3";
        break;
    case 6:
    case 9:
        loop = "audio\\ambient\\desert.mp3";
        break;
    case 8:
    case 10:
        loop = "audio\\ambient\\water.mp3";
        break;
    // Covers -1 and entries without a file, such as 4; loop stays null and the stream is stopped
    // below.
    default:
        break;
    }
    if (loop) {
        sound_engine.play_stream(loop, SOUND_CHANNEL_AMBIENT, 0);
    } else {
        sound_engine.stop_stream(SOUND_CHANNEL_AMBIENT);
    }
    // The loop starts silent and fades in.
    sound_engine.set_stream_volume(SOUND_CHANNEL_AMBIENT, 0);
}

void stream_fade_in_step(int32_t channel)
{
    if (!sound_engine_up || !sound_engine.stream_playing(channel))
        return;
    // Steps up by 5 and is cut at the setting: from 62 with a setting of 70 it goes to 67, then
    // 70. If the setting was lowered below the current volume, the next step drops straight to it.
    int32_t v = sound_engine.stream_volume(channel) + STREAM_FADE_STEP;
    const int32_t top = settings_volume(channel);
    if (v > top)
        v = top;
    sound_engine.set_stream_volume(channel, v);
    // Asks for another frame only while the fade is unfinished, so a finished one does not keep
    // waking the frame loop.
    if (v < top)
        frame_wake_after(FRAME_PACE_MS);
}

void stream_fade_out_step(int32_t channel)
{
    if (channel < 0 || channel >= SOUND_CHANNEL_COUNT)
        return;
    if (sound_engine.stream_playing(channel)) {
        const int32_t v = sound_engine.stream_volume(channel) - STREAM_FADE_STEP;
        // Volume 0 does not stop the stream yet: from 10 the steps give 5, then 0, and the third
        // call stops it.
        if (v < 0)
            sound_engine.stop_stream(channel);
        else
            sound_engine.set_stream_volume(channel, v);
    }
    // Playing is asked again after the step, so the call that stops the stream can also clear the
    // request. A request on a channel that was already silent is cleared here too.
    if (!sound_engine.stream_playing(channel))
        stream_fade_request[channel] = 0;
    // A fade moves a step a frame: the next frame comes at the idle pace while it lasts.
    if (stream_fade_request[channel])
        frame_wake_after(FRAME_PACE_MS);
}

void sound_stream_fade_step(int32_t channel)
{
    stream_fade_out_step(channel);
}

// Runs the whole fade within one call, without waiting for frames: from 12 it sets 12, 7 and 2,
// then 0, and stops. It leaves stream_fade_request as it was.
void stream_fade_out_stop(int32_t channel)
{
    if (channel < 0 || channel >= SOUND_CHANNEL_COUNT)
        return;
    for (int32_t v = sound_engine.stream_volume(channel); v > 0; v -= STREAM_FADE_STEP)
        sound_engine.set_stream_volume(channel, v);
    sound_engine.set_stream_volume(channel, 0);
    sound_engine.stop_stream(channel);
}

void sound_streams_stop()
{
    sound_engine.stop_stream(SOUND_CHANNEL_MUSIC);
    sound_engine.stop_stream(SOUND_CHANNEL_AMBIENT);
    sound_engine.stop_stream(SOUND_CHANNEL_SPEECH);
}

void ambient_channels_init()
{
    // The loop is chosen afresh from what the new city's view shows.
    ambient_current = -1;
    // Old counts would otherwise let the next loop update choose by the previous view.
    ambient_counts_reset();
    stream_fade_request[SOUND_CHANNEL_AMBIENT] = 0;
    ambient_channel_counter = 0;
}

void ambient_channels_reset()
{
    // The last city's loop does not carry into the next one; the loop update starts the next one silent.
    sound_engine.stop_stream(SOUND_CHANNEL_AMBIENT);
}

void ambient_channels_update()
{
    // With nothing playing, a pending fade request has no work left; dropping it keeps it from
    // fading out the next loop.
    if (!sound_engine.stream_playing(SOUND_CHANNEL_AMBIENT)) {
        stream_fade_request[SOUND_CHANNEL_AMBIENT] = 0;
        return;
    }
    // Ambience switched off, or no sound: the loop the switch no longer allows stops at once.
    if (!sound_engine_up || !settings_record.ambient_enabled) {
        sound_engine.stop_stream(SOUND_CHANNEL_AMBIENT);
        // Keeps the rule that -1 means no loop is playing, so ambient_loop_update chooses afresh
        // once ambience is on again.
        ambient_current = -1;
        stream_fade_request[SOUND_CHANNEL_AMBIENT] = 0;
        return;
    }
    if (stream_fade_request[SOUND_CHANNEL_AMBIENT])
        sound_stream_fade_step(SOUND_CHANNEL_AMBIENT);
}
