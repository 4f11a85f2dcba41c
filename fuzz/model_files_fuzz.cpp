// The model text file readers: the input stands as each of the four files of the chosen difficulty (a
// building model given to the figure reader exercises its refusals as much as a figure model does), each
// reader runs over it, and the tables are read back through their range-checked getters.
#include "core/scratch_buffer.h"
#include "fuzz/fuzz_support.h"
#include "records/settings_record.h"
#include "sim/model_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_input_begin();
    if (!scratch_buffer && !scratch_buffer_allocate(0, 0))
        std::abort();
    settings_record.difficulty = 2;
    fuzz_file_write(building_model_file_name(2), data, size);
    fuzz_file_write(figure_model_file_name(2), data, size);
    fuzz_file_write(tax_sentiment_model_file_name(2), data, size);
    fuzz_file_write(TRADE_RECOMMENDS_FILE_NAME, data, size);
    building_model_load();
    figure_model_load();
    tax_sentiment_model_load();
    trade_recommendations_load();
    // Kept in a volatile so that the reads are made.
    volatile uint32_t sum = 0;
    for (int32_t i = -1; i <= 120; i++) {
        sum = sum + static_cast<uint32_t>(house_model_get(i).max_people) +
              static_cast<uint32_t>(figure_type_properties_get(i).max_damage) +
              static_cast<uint32_t>(enemy_type_properties_get(i).max_damage);
        for (int32_t column = -1; column <= 11; column++)
            sum = sum + static_cast<uint32_t>(tax_sentiment_get(i, column));
    }
    return 0;
}
