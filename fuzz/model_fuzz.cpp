// The model file readers: the input's first byte picks the building, figure, tax sentiment or trade
// recommendation model, the rest is that file (of the settings' difficulty). Rows the file lacks or
// miscounts are answered "go on"; the tax table is then looked up whole.
#include "fuzz/demo_seeds.h"
#include "sim/model_files.h"

#include <string>

namespace
{
struct ModelReader {
    const char *(*file_name)(int32_t difficulty);
    int (*load)();
};

const char *trade_file_name(int32_t)
{
    return TRADE_RECOMMENDS_FILE_NAME;
}

constexpr ModelReader readers[] = {
    {building_model_file_name, building_model_load},
    {figure_model_file_name, figure_model_load},
    {tax_sentiment_model_file_name, tax_sentiment_model_load},
    {trade_file_name, trade_recommendations_load},
};
constexpr size_t READER_COUNT = sizeof readers / sizeof readers[0];
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_demo_tree_enter();
    for (size_t r = 0; r < READER_COUNT; r++) {
        std::vector<uint8_t> seed{static_cast<uint8_t>(r)};
        const std::vector<uint8_t> file = fuzz_file_read(readers[r].file_name(settings_record.difficulty));
        seed.insert(seed.end(), file.begin(), file.end());
        fuzz_seed_write("model_" + std::to_string(r) + ".txt", seed);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_input_begin();
    if (size < 1)
        return 0;
    const ModelReader &reader = readers[data[0] % READER_COUNT];
    fuzz_file_write(reader.file_name(settings_record.difficulty), data + 1, size - 1);
    if (!reader.load())
        return 0;
    volatile uint32_t sum = 0;
    for (int32_t rate = -1; rate <= 26; rate++)
        for (int32_t column = -1; column <= 11; column++)
            sum = sum + static_cast<uint32_t>(tax_sentiment_get(rate, column));
    return 0;
}
