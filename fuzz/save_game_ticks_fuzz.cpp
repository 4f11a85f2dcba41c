// The saved-game loader with the game running after it. The input does not spell a file: it names one of
// a few sound games (the demo missions' starts, a town that lived two months, the same town on its year's
// last day) and a handful of changes to the values its chunks hold (a field of a building, figure or
// formation in use, or a word anywhere in the other chunks, set to a value of the input or to one of the
// edges where counts, dates and indices break). The game so changed is judged and loaded as a file's
// chunks are; when it loads, the whole game tick runs for two days. A value that the load lets through and
// that the game cannot live with is found by the sanitizers there; a game that loaded and ran must still
// be one the load accepts.
#include "app/game_tick.h"
#include "fuzz/demo_seeds.h"
#include "records/building.h"
#include "records/figure.h"
#include "records/formation.h"
#include "scenario/save_game.h"
#include "sim/game_clock.h"
#include "tests/support/valley_town.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <vector>

namespace
{

// One change: row (any chunk but the file's own description), a selector of the record in use and the
// field in it, or of the byte in the row; the width and the value's kind; the value.
constexpr size_t CHANGE_BYTES = 10;
constexpr size_t MAX_CHANGES = 16;

std::vector<std::unique_ptr<SaveGameImage>> games;

// The chunks of a saved game's bytes, as a load reads them; false when they do not read.
bool decoded(const std::vector<uint8_t> &bytes, SaveGameImage &image)
{
    FILE *f = fmemopen(const_cast<uint8_t *>(bytes.data()), bytes.size(), "rb");
    if (!f)
        return false;
    bool shown = false;
    const bool read = save_game_decode(f, image, "seed", &shown);
    std::fclose(f);
    return read;
}

void game_add(std::unique_ptr<SaveGameImage> image, const std::string &seed_name)
{
    games.push_back(std::move(image));
    // The game's number and changes that change nothing (a step of 0) in the chunks of the clock, the city,
    // the buildings, the figures, the formations and the flood, for the fuzzer to change.
    std::vector<uint8_t> seed = {static_cast<uint8_t>(games.size() - 1)};
    for (uint8_t row : {34, 35, 36, 37, 38, 28, 28, 32, 32, 21, 21, 24, 147, 75, 143, 113}) {
        const uint8_t change[CHANGE_BYTES] = {row, 0, 0, 0, 0, 4 | 2, 0, 0, 0, 0};
        seed.insert(seed.end(), std::begin(change), std::end(change));
    }
    fuzz_seed_write(seed_name, seed);
}

// The town of the longest demo run, laid out and lived two months: its people, walkers, carts and herds
// are out.
std::vector<uint8_t> valley_town()
{
    ValleyTown town;
    if (!town.start(2, 2))
        std::abort();
    for (int32_t tick = 0; tick < 2 * GAME_DAYS_PER_MONTH * GAME_TICKS_PER_DAY; tick++)
        game_tick();
    if (save_game_write("town.sav") != SAVE_GAME_OK)
        std::abort();
    return fuzz_file_read("town.sav");
}

// Values at the edges of what saved fields hold: counts and their ends, the clock's units, the grid and
// the record tables' sizes, the extremes of each width.
constexpr int32_t edges[] = {
    0,    1,    -1,   2,     -2,     7,     8,     11,    12,         15,        16,        29,  30,   49,
    50,   51,   99,   100,   101,    127,   128,   255,   256,        227,       228,       229, 1000, 1999,
    2000, 3999, 4000, 32767, -32768, 65535, 51983, 51984, 0x7f7f7f7f, INT32_MAX, INT32_MIN, 9792};

// The rows whose records have a state byte first: changes go to the records in use.
struct RecordRow {
    int32_t row;
    size_t size;
    int32_t count;
};
constexpr RecordRow record_rows[] = {
    {21, sizeof(Figure), MAX_FIGURES},
    {24, sizeof(Formation), MAX_FORMATIONS},
    {32, sizeof(Building), MAX_BUILDINGS},
};

uint32_t word_at(const uint8_t *p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

void change(SaveGameImage &image, const uint8_t *c)
{
    int32_t row = c[0] % SAVE_CHUNK_COUNT;
    if (row >= 4 && row <= 6)
        row = 28; // the version and the writer's table describe the file, not the game: the city instead
    std::vector<uint8_t> &bytes = image.rows[row];
    const uint32_t where = word_at(c + 1);
    const uint8_t kind = c[5];
    const uint32_t raw = word_at(c + 6);
    const size_t width = size_t{1} << std::min(kind & 3, 2);
    if (bytes.size() < width)
        return;
    size_t at = where % (bytes.size() - width + 1);
    for (const RecordRow &r : record_rows) {
        if (r.row != row)
            continue;
        std::vector<int32_t> in_use;
        for (int32_t id = 1; id < r.count; id++)
            if (bytes[static_cast<size_t>(id) * r.size] != 0)
                in_use.push_back(id);
        if (in_use.empty())
            return;
        const int32_t id = in_use[(where >> 16) % in_use.size()];
        at = static_cast<size_t>(id) * r.size + std::min((where & 0xffff) % r.size, r.size - width);
    }
    int32_t value = static_cast<int32_t>(raw);
    switch ((kind >> 2) & 3) {
    case 0:
        value = edges[raw % std::size(edges)];
        break;
    case 1: { // a step from the value there
        int32_t old = 0;
        std::memcpy(&old, bytes.data() + at, width);
        if (width == 1)
            old = static_cast<int8_t>(old);
        else if (width == 2)
            old = static_cast<int16_t>(old);
        value = static_cast<int32_t>(static_cast<uint32_t>(old) +
                                     static_cast<uint32_t>(static_cast<int8_t>(raw)));
        break;
    }
    default:
        break;
    }
    std::memcpy(bytes.data() + at, &value, width); // little-endian: the low bytes
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_demo_tree_enter();
    auto read = [](const std::vector<uint8_t> &bytes) {
        auto image = std::make_unique<SaveGameImage>();
        if (!decoded(bytes, *image))
            std::abort(); // a demo game that does not read tests nothing
        return image;
    };
    const std::vector<std::vector<uint8_t>> positions = fuzz_pack_positions();
    for (size_t i = 0; i < positions.size(); i++)
        game_add(read(positions[i]), "start_" + std::to_string(i));
    std::unique_ptr<SaveGameImage> town = read(valley_town());
    // The town again on the last day of its year: the two days cross a month's and a year's end.
    auto year_end = std::make_unique<SaveGameImage>(*town);
    for (const auto &[row, value] :
         {std::pair{34, 0}, {35, GAME_DAYS_PER_MONTH - 1}, {36, GAME_MONTHS_PER_YEAR - 1}})
        std::memcpy(year_end->rows[row].data(), &value, sizeof value);
    game_add(std::move(town), "town");
    game_add(std::move(year_end), "town_year_end");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    fuzz_input_begin();
    SaveGameImage image = *games[data[0] % games.size()];
    image.state.file_name = "changed game";
    for (size_t n = 0, at = 1; n < MAX_CHANGES && at + CHANGE_BYTES <= size; n++, at += CHANGE_BYTES)
        change(image, data + at);
    if (save_game_load_image(image) != SAVE_GAME_OK)
        return 0;
    for (int32_t tick = 0; tick < 2 * GAME_TICKS_PER_DAY; tick++)
        game_tick();
    // What the game made of a game it accepted is a game it accepts; but for the one edge the game crosses
    // itself: a city in the last year a city message can date may end that year.
    if (game_year > INT16_MAX)
        return 0;
    SaveGameImage after;
    save_game_snapshot(after);
    after.state.version = SAVE_FILE_VERSION;
    after.state.file_name = "changed game, two days on";
    if (!save_game_image_is_a_game(after))
        __builtin_trap();
    return 0;
}
