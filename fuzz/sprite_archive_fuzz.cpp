// The sprite archive reader: the input cut into an index and a pixel file (fuzz_pair_split) and loaded
// as the extra sphinx archive into its slot; every image the archive then holds has its pixels read from
// the first to the last byte its record claims.
#include "fuzz/demo_seeds.h"
#include "gfx/sprite_archive.h"

namespace
{
constexpr int32_t SLOT = 10;
const char *archive_name()
{
    return sprite_startup_archive_names[SLOT];
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_demo_tree_enter();
    const std::string base = std::string("data/") + archive_name();
    fuzz_seed_write("sphinx_extra.bin",
                    fuzz_pair_join(fuzz_file_read(base + ".kx3"), fuzz_file_read(base + ".555")));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_input_begin();
    const FuzzPair pair = fuzz_pair_split(data, size);
    const std::string base = std::string("data/") + archive_name();
    fuzz_file_write(base + ".kx3", pair.first, pair.first_size);
    fuzz_file_write(base + ".555", pair.second, pair.second_size);
    sprite_manager_reset();
    if (!sprite_archive_load(archive_name(), SLOT))
        return 0;
    volatile uint8_t sum = 0;
    for (int32_t id = 1; id < sprite_image_count; id++) {
        const ImageRecord *record = sprite_image_record(id);
        int32_t width = 0, height = 0;
        image_get_size(id, &width, &height);
        if (const uint8_t *pixels = sprite_image_pixels(record); pixels && record->length > 0)
            sum = static_cast<uint8_t>(sum + pixels[0] + pixels[record->length - 1]);
    }
    return 0;
}
