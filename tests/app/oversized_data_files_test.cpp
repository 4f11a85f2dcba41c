// A file of 4 GB at the name of a data file the game reads whole: each reader measures it against what its
// format holds and refuses it for its size, with a line that says so, before a byte of it is read. The
// file layer's sizes said 0 for a file past 2 GB, and the readers took such a file for a missing one (or
// said nothing). The files are sparse: they take no disk.
#include "core/file_io.h"
#include "core/scratch_buffer.h"
#include "core/text_files.h"
#include "gfx/layout_overrides.h"
#include "records/settings_record.h"
#include "scenario/message_phrases.h"
#include "scenario/reason_phrases.h"
#include "sim/model_files.h"
#include "tests/support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace
{

constexpr uintmax_t FOUR_GB = uintmax_t{4} << 30;

std::string log_text()
{
    std::ifstream in("status.txt", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

using OversizedDataFiles = TempFolderTest;

TEST_F(OversizedDataFiles, TheFileLayerGivesTheSizeOfAFilePast2GBAsItsLargestCount)
{
    std::ofstream("big.bin").put('x');
    std::filesystem::resize_file("big.bin", FOUR_GB);
    EXPECT_EQ(file_size("big.bin"), INT32_MAX);
    EXPECT_EQ(file_size_from_offset("big.bin", 1000), INT32_MAX);
    FileView view = file_view_from_offset("big.bin", 0, 1 << 20);
    EXPECT_EQ(view.status, FILE_VIEW_TOO_LARGE);
    EXPECT_EQ(view.found_size, static_cast<int64_t>(FOUR_GB));
    EXPECT_EQ(view.data, nullptr);
    file_view_release(view);
}

TEST_F(OversizedDataFiles, EachReaderRefusesAFileOf4GBForItsSize)
{
    ASSERT_TRUE(scratch_buffer_allocate(0, 0));
    settings_record_defaults(settings_record);
    struct Reader {
        const char *file;
        std::function<bool()> refused; // reads the file: true when the reader refused it
        const char *line;              // a word of its log line
    };
    const Reader readers[] = {
        {EVENT_PHRASE_FILE, [] { return phrase_store_load_eventmsg() == PHRASE_LOAD_REFUSED; }, "at most"},
        {LAYOUT_FILE_NAME,
         [] {
             layout_overrides_load();
             return true;
         },
         "too large"},
        {building_model_file_name(settings_record.difficulty), [] { return building_model_load() == 0; },
         "larger than"},
        {REASON_TABLE_FILE, [] { return reason_table_load() == 0; }, "bytes, more than"},
        {"Mervask_Text.eng", [] { return text_files_load("Mervask_Text.eng", "Mervask_MM.eng") == 0; },
         "too large"},
    };
    for (const Reader &r : readers) {
        SCOPED_TRACE(r.file);
        std::filesystem::remove("status.txt");
        log_started = 0;
        std::ofstream(r.file).put('x');
        std::filesystem::resize_file(r.file, FOUR_GB);
        EXPECT_TRUE(r.refused());
        EXPECT_NE(log_text().find(r.line), std::string::npos) << log_text();
        std::filesystem::remove(r.file);
    }
    phrase_store_destroy();
    scratch_buffer_free();
}

} // namespace
