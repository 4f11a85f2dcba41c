// The empire library reader: the input as "Mervask2.emp", loaded, then an empire chosen from it by the
// input's first byte, its city pictures set and its trade cities built.
#include "fuzz/demo_seeds.h"
#include "records/empire.h"
#include "scenario/empire_objects.h"
#include "scenario/trade_routes.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_demo_tree_enter();
    fuzz_seed_write("Mervask2.emp", fuzz_file_read(EMPIRE_FILE_NAME));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_input_begin();
    fuzz_file_write(EMPIRE_FILE_NAME, data, size);
    current_empire = 0;
    empire_load();
    empire_select(size > 0 ? data[0] % EMPIRE_COUNT : 0);
    empire_objects_set_images();
    empire_city_icons_set();
    trade_city_table_build();
    return 0;
}
