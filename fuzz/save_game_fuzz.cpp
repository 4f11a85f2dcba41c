// The saved-game reader with the whole load: the input as a saved game. A game that loads must save and
// load again.
#include "fuzz/demo_seeds.h"
#include "scenario/save_game.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_demo_tree_enter();
    const std::vector<std::vector<uint8_t>> positions = fuzz_pack_positions();
    for (size_t i = 0; i < positions.size(); i++)
        fuzz_seed_write("start_" + std::to_string(i) + ".sav", positions[i]);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_input_begin();
    fuzz_file_write("fuzz.sav", data, size);
    if (save_game_load("fuzz.sav") != SAVE_GAME_OK)
        return 0;
    if (save_game_write("again.sav") != SAVE_GAME_OK || save_game_load("again.sav") != SAVE_GAME_OK)
        __builtin_trap(); // a game that loaded must save and load again
    return 0;
}
