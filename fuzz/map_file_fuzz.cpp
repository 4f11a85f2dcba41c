// The map file reader with the whole load: the input as "maps\fuzz.map". A map that loads must write and
// load again.
#include "fuzz/demo_seeds.h"
#include "scenario/map_file.h"
#include "tools/demo_maps.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_demo_tree_enter();
    for (const DemoMap &map : demo_maps)
        fuzz_seed_write(std::string(map.name) + ".map",
                        fuzz_file_read(std::string("maps/") + map.name + ".map"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_input_begin();
    fuzz_file_write("maps/fuzz.map", data, size);
    if (map_file_load("maps\\fuzz.map", 1) != MAP_FILE_LOADED)
        return 0;
    if (map_file_write("maps\\again.map") != 0 || map_file_load("maps\\again.map", 1) != MAP_FILE_LOADED)
        __builtin_trap(); // a map that loaded must write and load again
    return 0;
}
