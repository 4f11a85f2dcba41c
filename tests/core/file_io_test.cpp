// The file layer: fallback chain with the alternative data root, case-insensitive names, writes that
// replace files whole, and the extension routines.
#include "app/settings.h"
#include "audio/music.h"
#include "cityview/map_atlas.h"
#include "core/bmp.h"
#include "core/file_guard.h"
#include "core/file_io.h"
#include "core/scratch_buffer.h"
#include "core/text_files.h"
#include "gfx/layout_overrides.h"
#include "gfx/message_box.h"
#include "gfx/sprite_archive.h"
#include "platform/platform.h"
#include "records/settings_record.h"
#include "scenario/campaign.h"
#include "scenario/empire_objects.h"
#include "scenario/high_scores.h"
#include "scenario/load_rebuild.h"
#include "scenario/map_file.h"
#include "scenario/message_phrases.h"
#include "scenario/reason_phrases.h"
#include "scenario/save_game.h"
#include "sim/model_files.h"
#include "tests/support/demo_tree_cache.h"
#include "tests/support/fifo_guard.h"
#include "tests/support/temp_folder.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>

namespace
{

using FileIoTest = TempFolderTest;

std::string read_at(const char *name, int32_t count, int32_t offset)
{
    std::vector<char> buffer(static_cast<size_t>(count) + 1, '\0');
    int32_t got = file_read_at(name, buffer.data(), count, offset);
    return std::string(buffer.data(), static_cast<size_t>(got));
}

bool in_folder(const std::filesystem::path &folder)
{
    return std::filesystem::equivalent(std::filesystem::current_path(), folder);
}

TEST_F(FileIoTest, NamesResolveWithoutRegardToCase)
{
    put("Data/Sub/File.TXT", "content");
    EXPECT_EQ(read_at("data\\SUB\\file.txt", 7, 0), "content");
    EXPECT_EQ(file_size("DATA\\sub\\FILE.txt"), 7);
    EXPECT_TRUE(file_exists("data/sub/file.txt"));
    EXPECT_FALSE(file_exists("data\\sub\\other.txt"));
    // A new file in an existing folder of another case goes into that folder.
    EXPECT_EQ(file_write_all("DATA\\SUB\\new.bin", "ab", 2), 1);
    EXPECT_EQ(read("Data/Sub/new.bin"), "ab");
}

TEST_F(FileIoTest, PixelFileMissingHereIsReadFromThe555Folder)
{
    put("555/Pic.555", "pixels");
    put("555/Arch.kx3", "archive");
    EXPECT_EQ(read_at("pic.555", 6, 0), "pixels");
    EXPECT_EQ(read_at("PIC.555", 3, 3), "els");
    // Only ".555" names are looked for in that folder.
    EXPECT_EQ(read_at("arch.kx3", 7, 0), "");
    // A name found in the working folder is read from there first.
    put("pic.555", "local!");
    EXPECT_EQ(read_at("pic.555", 6, 0), "local!");
    // A read past the end of the local copy falls through to the next place that has bytes there.
    put("555/Pic.555", "pixels and more");
    EXPECT_EQ(read_at("pic.555", 4, 11), "more");
    EXPECT_TRUE(in_folder(folder_));
}

TEST_F(FileIoTest, AlternativeRootIsTheFolderNamedForTheDrive)
{
    put("cd/Data/Main.KX3", "0123456789");
    put("cd/Smk/Intro.smk", "video");
    put("cd/Wav/Voice.wav", "voice");

    // Unmapped: the alternative root does not exist and every fallback fails.
    EXPECT_EQ(read_at("data\\main.kx3", 10, 0), "");
    EXPECT_EQ(file_size_from_offset("data\\main.kx3", 0), 0);
    EXPECT_FALSE(file_exists("smk\\intro.smk"));
    EXPECT_EQ(data_dir_enter_alternate("smk\\intro.smk"), 0);
    EXPECT_TRUE(in_folder(folder_));

    setenv("MERVASK_DRIVE_D", (folder_ / "cd").c_str(), 1);
    EXPECT_EQ(read_at("data\\main.kx3", 4, 6), "6789");
    EXPECT_EQ(file_size_from_offset("data\\main.kx3", 3), 7);
    EXPECT_EQ(file_size_from_offset("data\\main.kx3", 11), 0);
    char buffer[16] = {};
    EXPECT_EQ(file_read_from_offset("data\\main.kx3", buffer, sizeof(buffer), 2), 1);
    EXPECT_STREQ(buffer, "23456789");
    // The rest of the file must fit the buffer.
    EXPECT_EQ(file_read_from_offset("data\\main.kx3", buffer, 4, 2), 0);
    EXPECT_EQ(read_at("D:\\wav\\voice.wav", 5, 0), "voice");

    // file_exists looks in the alternative data folder only for the kinds of file kept there, and always
    // comes back to the start folder.
    EXPECT_TRUE(file_exists("smk\\intro.smk"));
    EXPECT_TRUE(file_exists("WAV\\VOICE.WAV"));
    EXPECT_FALSE(file_exists("data\\main.kx3"));
    EXPECT_TRUE(in_folder(folder_));

    EXPECT_EQ(data_dir_enter_alternate("smk\\Intro.Smk"), 1);
    EXPECT_STREQ(remembered_extension, "SMK");
    EXPECT_TRUE(in_folder(folder_ / "cd"));
    data_dir_restore();
    EXPECT_TRUE(in_folder(folder_));

    // The drive letter is a setting: another letter names another variable.
    alt_root_set_drive('e');
    EXPECT_STREQ(alt_root_prefix, "E:\\");
    EXPECT_EQ(read_at("data\\main.kx3", 4, 0), "");
    setenv("MERVASK_DRIVE_E", (folder_ / "cd").c_str(), 1);
    EXPECT_EQ(read_at("data\\main.kx3", 4, 0), "0123");
    unsetenv("MERVASK_DRIVE_E");
}

// A view is the file's bytes from the offset on, found as file_read_from_offset finds the file; none
// for a missing file or an offset at or past its end.
TEST_F(FileIoTest, ViewsHoldTheBytesFromTheOffsetOn)
{
    put("Data/Main.KX3", "0123456789");
    put("cd/Data/Other.555", "abcdef");
    const auto viewed = [](const char *name, int32_t offset) {
        FileView v = file_view_from_offset(name, offset);
        std::string bytes =
            v.data ? std::string(reinterpret_cast<const char *>(v.data), static_cast<size_t>(v.size))
                   : std::string("(none)");
        file_view_release(v);
        EXPECT_EQ(v.data, nullptr);
        return bytes;
    };
    EXPECT_EQ(viewed("data\\main.kx3", 0), "0123456789");
    EXPECT_EQ(viewed("DATA\\MAIN.kx3", 7), "789");
    EXPECT_EQ(viewed("data\\main.kx3", 10), "(none)");
    EXPECT_EQ(viewed("data\\main.kx3", -1), "(none)");
    EXPECT_EQ(viewed("data\\missing.kx3", 0), "(none)");
    EXPECT_EQ(viewed("data\\other.555", 0), "(none)");
    setenv("MERVASK_DRIVE_D", (folder_ / "cd").c_str(), 1);
    EXPECT_EQ(viewed("data\\other.555", 2), "cdef");
    put("data/empty.kx3", "");
    EXPECT_EQ(viewed("data\\empty.kx3", 0), "(none)");
}

// An open of a name where something other than a plain file stands: fopen of a FIFO with no writer waited
// for one, and the game with it, for ever; a folder and a link to a device opened, file_exists said they
// were there and the reads took them for an empty or an endless file. Every reader of the file layer
// opens only a plain file and never waits: whatever else stands at the name, each answers as it does when
// the name is missing (and so falls back to the alternative root as then); a link to a plain file reads.
TEST_F(FileIoTest, EveryReadOpensOnlyAPlainFileAndNeverWaits)
{
    namespace fs = std::filesystem;
    using Reader = std::function<std::string(const char *)>;
    const auto bytes = [](const void *data, int32_t count) {
        return std::string(static_cast<const char *>(data), static_cast<size_t>(std::max(count, 0)));
    };
    const std::pair<const char *, Reader> readers[] = {
        {"file_open",
         [](const char *name) {
             FILE *f = file_open(name, "rb");
             if (f)
                 std::fclose(f);
             return std::string(f ? "opened" : "not opened");
         }},
        {"file_exists", [](const char *name) { return std::to_string(file_exists(name)); }},
        {"file_exists_local", [](const char *name) { return std::to_string(file_exists_local(name)); }},
        {"file_size", [](const char *name) { return std::to_string(file_size(name)); }},
        {"file_size_from_offset",
         [](const char *name) { return std::to_string(file_size_from_offset(name, 2)); }},
        {"file_read_all",
         [&](const char *name) {
             char buffer[32] = {};
             const int read = file_read_all(name, buffer, sizeof buffer);
             return std::to_string(read) + bytes(buffer, read ? 10 : 0);
         }},
        {"file_read_from_offset",
         [&](const char *name) {
             char buffer[32] = {};
             const int read = file_read_from_offset(name, buffer, sizeof buffer, 3);
             return std::to_string(read) + bytes(buffer, read ? 7 : 0);
         }},
        {"file_read_at",
         [&](const char *name) {
             char buffer[32] = {};
             return bytes(buffer, file_read_at(name, buffer, 8, 1));
         }},
        {"file_view_from_offset",
         [&](const char *name) {
             FileView view = file_view_from_offset(name, 1);
             const std::string seen = view.data ? bytes(view.data, view.size) : "(none)";
             file_view_release(view);
             return seen;
         }},
    };
    // The working folder's name and, for the readers that fall back there, the alternative root's file.
    put("cd/Data/Main.555", "alternative");
    setenv("MERVASK_DRIVE_D", (folder_ / "cd").c_str(), 1);
    fs::create_directories("data");
    const char *name = "data\\main.555";
    const fs::path here = folder_ / "data/Main.555";
    for (const auto &[reader, read_with] : readers) {
        SCOPED_TRACE(reader);
        fs::remove_all(here);
        const std::string missing = read_with(name);
        for (NotAFile kind : NOT_A_FILE_KINDS) {
            SCOPED_TRACE(not_a_file_name(kind));
            NotAFileGuard guard;
            ASSERT_TRUE(guard.plant(kind, here));
            std::string seen;
            EXPECT_TRUE(guard.returns_without_waiting([&] { seen = read_with(name); }))
                << "the open waited for a writer";
            EXPECT_EQ(seen, missing);
            EXPECT_TRUE(in_folder(folder_));
        }
        // A link to a plain file is read as the file.
        fs::remove_all(here);
        put("data/Plain.555", "0123456789");
        const std::string plain = [&] {
            fs::rename("data/Plain.555", here);
            const std::string got = read_with(name);
            fs::rename(here, "data/Plain.555");
            return got;
        }();
        fs::create_symlink("Plain.555", here);
        EXPECT_EQ(read_with(name), plain);
        fs::remove_all(here);
        fs::remove("data/Plain.555");
    }
}

int32_t boxes_counted;

int32_t count_each_box(const char *, const char *, int32_t)
{
    boxes_counted++;
    return 0;
}

// Every reader of the game's data, of the players' files and of the files the dialogs name, with a FIFO (no
// writer), a folder, a socket, a link to a device or a link to a FIFO at its file: each waited for a writer
// at a FIFO (at start the settings, the ini file, the text files, the campaign and the sprite archives held
// the game before its window was usable), and took the others for files. Each answers as it does for the
// file missing: the same result, the same log lines, the same boxes, and no wait.
TEST_F(FileIoTest, EveryReaderOfTheGameTakesWhatIsNoFileForAMissingOne)
{
    namespace fs = std::filesystem;
    ASSERT_EQ(demo_tree_copy_to(folder_), 0);
    const bool own_scratch = scratch_buffer == nullptr;
    ASSERT_TRUE(!own_scratch || scratch_buffer_allocate(0, 0));
    fs::create_directories("save/Nebet");
    fs::copy_file("data/SprMain.kx3", "data/Probe.kx3");
    fs::copy_file("data/SprMain.555", "data/Probe.555");
    const auto archive = [] {
        const bool loaded = sprite_archive_load("Probe", 6);
        sprite_manager_reset();
        return std::to_string(loaded);
    };
    struct Reader {
        const char *file; // as it lies in the data folder
        std::function<std::string()> read;
    };
    const Reader readers[] = {
        {"Mervask.inf",
         [] {
             settings_load(1024);
             return std::string(settings_record.player_name) + "/" +
                    std::to_string(settings_record.difficulty);
         }},
        {"Mervask.ini", [] { return std::to_string(ini_read()); }},
        {"Mervaskmap.inf", [] { return std::to_string(map_view_record_read()); }},
        {"Mervask_Text.eng",
         [] { return std::to_string(text_files_load("Mervask_Text.eng", "Mervask_MM.eng")); }},
        {"Mervask_MM.eng",
         [] { return std::to_string(text_files_load("Mervask_Text.eng", "Mervask_MM.eng")); }},
        {"campaign.txt",
         [] {
             CampaignRecord record{};
             return std::to_string(campaign_load(record, "campaign.txt"));
         }},
        {"save/Nebet.dat",
         [] {
             CampaignRecord record{};
             return std::to_string(campaign_profile_read(record, "save\\Nebet.dat"));
         }},
        {"save/Nebet/city.sav", [] { return std::to_string(save_game_load("save\\Nebet\\city.sav")); }},
        {"save/highscore.vqm",
         [] {
             HighScoreRecord table[HIGH_SCORE_RECORD_COUNT] = {};
             return std::to_string(high_score_file_read(table, HIGH_SCORE_FILE));
         }},
        {"mission1.pak", [] { return std::to_string(mission_pack_load(0, 0)); }},
        {EMPIRE_FILE_NAME, [] { return std::to_string(empire_load()); }},
        {"maps/Probe.map", [] { return std::to_string(map_file_load("maps\\Probe.map", 0)); }},
        {"Mervask_Model_Normal.txt", [] { return std::to_string(building_model_load()); }},
        {"Figure_model_Normal.txt", [] { return std::to_string(figure_model_load()); }},
        {"Tax_Sentiment_Model_Normal.txt", [] { return std::to_string(tax_sentiment_model_load()); }},
        {"trade_recommends.txt", [] { return std::to_string(trade_recommendations_load()); }},
        {REASON_TABLE_FILE, [] { return std::to_string(reason_table_load()); }},
        {"EVENTMSG.TXT", [] { return std::to_string(phrase_store_load_eventmsg()); }},
        {LAYOUT_FILE_NAME,
         [] {
             layout_overrides_load();
             return std::string();
         }},
        {MAP_ATLAS_FILE, [] { return std::to_string(map_atlas_read_region(0)); }},
        {"music.txt",
         [] {
             music_player.load();
             return std::to_string(music_player.sets[0].track_count);
         }},
        {"data/Probe.kx3", archive},
        {"data/Probe.555", archive},
    };
    message_box_set_answer_hook(count_each_box);
    settings_record_defaults(settings_record);
    // Every line compared below is one that follows the log's first.
    log_write("OK :Readers", nullptr, 0);
    for (const Reader &reader : readers) {
        SCOPED_TRACE(reader.file);
        const fs::path path = folder_ / reader.file;
        const std::string kept = path.string() + ".kept";
        if (fs::exists(path))
            fs::rename(path, kept);
        // What the reader answers, logs and shows.
        const auto outcome = [&] {
            const size_t logged = read("status.txt").size();
            boxes_counted = 0;
            std::string answer = reader.read();
            return answer + "|" + read("status.txt").substr(logged) + "|" + std::to_string(boxes_counted);
        };
        const std::string missing = outcome();
        for (NotAFile kind : NOT_A_FILE_KINDS) {
            SCOPED_TRACE(not_a_file_name(kind));
            NotAFileGuard guard;
            ASSERT_TRUE(guard.plant(kind, path));
            std::string seen;
            EXPECT_TRUE(guard.returns_without_waiting([&] { seen = outcome(); }))
                << "the open waited for a writer";
            EXPECT_EQ(seen, missing);
            EXPECT_TRUE(in_folder(folder_));
            fs::remove_all(path);
            fs::remove_all(path.string() + ".fifo");
        }
        if (fs::exists(kept))
            fs::rename(kept, path);
    }
    message_box_set_answer_hook(nullptr);
    if (own_scratch)
        scratch_buffer_free();
}

TEST_F(FileIoTest, FailedReturnToStartFolderIsLogged)
{
    std::filesystem::create_directory(folder_ / "elsewhere");
    std::strcpy(start_folder, (folder_ / "gone").c_str());
    std::filesystem::current_path(folder_ / "elsewhere");
    data_dir_restore();
    EXPECT_TRUE(in_folder(folder_ / "elsewhere"));
    std::string log = read("elsewhere/status.txt");
    EXPECT_EQ(log.rfind("ERR:CHD  not reserted is now", 0), 0u) << log;

    // file_exists_local goes back to the start folder first.
    std::strcpy(start_folder, folder_.c_str());
    put("here.txt", "x");
    EXPECT_TRUE(file_exists_local("here.txt"));
    EXPECT_TRUE(in_folder(folder_));
    EXPECT_FALSE(file_exists_local("elsewhere.txt"));
}

TEST_F(FileIoTest, WholeFileReadsRespectTheBuffer)
{
    put("ten.bin", "0123456789");
    char buffer[10];
    EXPECT_EQ(file_read_all("ten.bin", buffer, 9), 0);
    EXPECT_EQ(file_read_all("ten.bin", buffer, 10), 1);
    EXPECT_EQ(std::string(buffer, 10), "0123456789");
    EXPECT_EQ(file_read_all("missing.bin", buffer, 10), 0);
    EXPECT_EQ(file_size("missing.bin"), 0);
    EXPECT_EQ(file_read_at("ten.bin", buffer, 5, -1), 0);
    EXPECT_EQ(file_read_at("ten.bin", buffer, 0, 0), 0);
    // A short read returns its length.
    EXPECT_EQ(file_read_at("ten.bin", buffer, 10, 7), 3);
}

TEST_F(FileIoTest, WritesReplaceOrExtendTheFile)
{
    EXPECT_EQ(file_write_at("save.bin", "xy", 2, 4), 2);
    EXPECT_EQ(read("save.bin"), std::string("\0\0\0\0xy", 6));
    EXPECT_EQ(file_write_at("save.bin", "AB", 2, 1), 2);
    EXPECT_EQ(read("save.bin"), std::string("\0AB\0xy", 6));
    EXPECT_EQ(file_append("save.bin", "++", 2), 2);
    EXPECT_EQ(read("save.bin"), std::string("\0AB\0xy++", 8));
    EXPECT_EQ(file_write_all("save.bin", "new", 3), 1);
    EXPECT_EQ(read("save.bin"), "new");
    EXPECT_EQ(file_write_all("empty.bin", nullptr, 0), 1);
    EXPECT_TRUE(exists("empty.bin"));
    EXPECT_EQ(file_write_at("save.bin", "x", 1, -1), 0);
    EXPECT_EQ(file_write_at("save.bin", "x", 1, INT32_MAX), 0);
    EXPECT_EQ(file_write_all("nofolder\\x.bin", "x", 1), 0);
    EXPECT_FALSE(exists("save.bin.tmp"));
    EXPECT_FALSE(exists("nofolder/x.bin.tmp"));
}

// A link planted at the name a temporary file would have, leading to a file elsewhere: a writer that
// opened that name would overwrite the file it leads to and rename the link into the written file's place.
// Every writer that replaces a file (settings, profiles, screenshots, saves) goes through one of these.
TEST_F(FileIoTest, AWriteNeverGoesThroughALinkPlantedAtATemporaryName)
{
    put("elsewhere/kept.txt", "kept");
    put("Save/Nebet.dat", "old profile");
    put("Mervask.inf", "old settings");
    const std::pair<const char *, std::function<bool(const char *)>> writers[] = {
        {"whole", [](const char *name) { return file_write_all(name, "new", 3) == 1; }},
        {"at an offset", [](const char *name) { return file_write_at(name, "new", 3, 0) == 3; }},
        {"replacement",
         [](const char *name) {
             FileReplacement replacement;
             return file_replacement_open(name, replacement) &&
                    std::fwrite("new", 1, 3, replacement.file) == 3 && file_replacement_commit(replacement);
         }},
    };
    const std::pair<const char *, const char *> targets[] = {
        {"Mervask.inf", "Mervask.inf"},
        {"save\\Nebet.dat", "Save/Nebet.dat"},
    };
    for (const auto &[writer, write] : writers)
        for (const auto &[name, host] : targets) {
            SCOPED_TRACE(std::string(writer) + " " + name);
            const std::filesystem::path planted = folder_ / (std::string(host) + ".tmp");
            std::filesystem::create_symlink(folder_ / "elsewhere/kept.txt", planted);
            EXPECT_TRUE(write(name));
            EXPECT_EQ(read("elsewhere/kept.txt"), "kept");
            EXPECT_FALSE(std::filesystem::is_symlink(folder_ / host));
            EXPECT_EQ(read(host).substr(0, 3), "new");
            std::filesystem::remove(planted);
        }
    // Nothing is left beside the files but what was there.
    int32_t in_save = 0;
    for (const auto &entry : std::filesystem::directory_iterator(folder_ / "Save"))
        in_save += entry.path().filename() != "Nebet.dat";
    EXPECT_EQ(in_save, 0);
}

// Links lead out of the data folder: a write that followed one, at the file or at a folder on the way,
// would write (or make) a file wherever it leads. No writer of the file layer goes through one, in any of
// these shapes: the outside file keeps its bytes, nothing new appears outside, and a refusal is logged
// with its reason.
TEST_F(FileIoTest, NoWriteOrAppendGoesThroughALink)
{
    namespace fs = std::filesystem;
    struct Shape {
        const char *name;
        std::function<void(const fs::path &outside)> plant;
        // The writers that may stand a new file in the link's own place, which leaves what it leads to
        // alone; every other refuses.
        std::vector<std::string> replacing;
    };
    const Shape shapes[] = {
        {"a link at the file, to a file outside",
         [](const fs::path &outside) { fs::create_symlink(outside / "kept.txt", "logs/status.txt"); },
         {"whole"}},
        {"a link at the file, to no file yet",
         [](const fs::path &outside) { fs::create_symlink(outside / "made.txt", "logs/status.txt"); },
         {"whole"}},
        {"a second hard link to a file outside",
         [](const fs::path &outside) { fs::create_hard_link(outside / "kept.txt", "logs/status.txt"); },
         {"whole", "at an offset"}},
        {"a link in the place of a folder on the way",
         [](const fs::path &outside) {
             fs::remove("logs");
             fs::create_directory_symlink(outside, "logs");
         },
         {}},
        {"a link in the place of the folder above that",
         [](const fs::path &outside) {
             fs::create_directories(outside / "deeper/logs");
             fs::remove_all("save");
             fs::create_directory_symlink(outside / "deeper", "save");
         },
         {}},
    };
    using Writer = std::function<bool(const char *)>;
    const std::pair<const char *, Writer> writers[] = {
        {"append", [](const char *name) { return file_append(name, "line\n", 5) == 5; }},
        {"whole", [](const char *name) { return file_write_all(name, "new", 3) == 1; }},
        {"at an offset", [](const char *name) { return file_write_at(name, "new", 3, 2) == 3; }},
    };
    for (const Shape &shape : shapes)
        for (const auto &[writer, write] : writers) {
            SCOPED_TRACE(std::string(shape.name) + ", " + writer);
            fs::remove_all("logs");
            fs::remove_all("save");
            fs::remove_all("outside");
            fs::remove("status.txt");
            fs::create_directories("logs");
            fs::create_directories("save/logs");
            put("outside/kept.txt", "kept");
            shape.plant(folder_ / "outside");
            const char *name = std::string(shape.name).find("folder above") != std::string::npos
                                   ? "save\\logs\\status.txt"
                                   : "logs\\status.txt";
            const bool written = write(name);
            EXPECT_EQ(read("outside/kept.txt"), "kept");
            EXPECT_FALSE(exists("outside/made.txt"));
            EXPECT_FALSE(exists("outside/status.txt"));
            EXPECT_FALSE(exists("outside/deeper/logs/status.txt"));
            if (!written) {
                EXPECT_NE(read("status.txt").find("could not be written"), std::string::npos);
                EXPECT_NE(file_write_last_failure().fault, PLAT_WRITE_DONE);
            }
            EXPECT_EQ(written, std::find(shape.replacing.begin(), shape.replacing.end(), writer) !=
                                   shape.replacing.end());
            for (const auto &entry : fs::recursive_directory_iterator(folder_))
                EXPECT_NE(entry.path().extension(), ".tmp") << "a temporary file is left";
        }
}

int32_t boxes_shown;

int32_t count_box(const char *, const char *, int32_t)
{
    boxes_shown++;
    return 0;
}

// Every writer of the game, each with a link where it writes: at its file, or in the place of its folder.
// None writes through it: what the link leads to keeps its bytes and nothing appears beside it; a writer
// whose folder is a link is refused, with its line (and the map's save with its box), and one whose file
// is a link stands a new file in the link's place.
TEST_F(FileIoTest, EveryWriterOfTheGameKeepsToTheRule)
{
    namespace fs = std::filesystem;
    static const uint16_t pixels[4 * 4] = {};
    struct Writer {
        const char *name;
        const char *linked; // the file or folder replaced by a link to the folder or file outside
        bool folder;        // the link stands for a folder
        std::function<bool()> write;
    };
    const Writer writers[] = {
        {"the settings", "Mervask.inf", false, [] { return settings_files_write() == 1; }},
        {"a player's profile", "save", true,
         [] { return campaign_profile_write(campaign_record, "save\\Nebet.dat"); }},
        {"the high scores", "save", true,
         [] { return high_score_file_write(high_score_table, HIGH_SCORE_FILE); }},
        {"a screenshot", "shot1.bmp", false,
         [] { return screenshot_write_bmp_from("shot1.bmp", pixels, 4, 4, 8, PLAT_PIXEL_555) == 1; }},
        {"the editor's map", "maps", true, [] { return map_file_write("maps\\Delta.map") == 0; }},
        // It reports nothing; a refusal shows in the log.
        {"the empire library", EMPIRE_FILE_NAME, false,
         [] {
             empire_save();
             return false;
         }},
    };
    message_box_set_answer_hook(count_box);
    for (const Writer &writer : writers) {
        SCOPED_TRACE(writer.name);
        fs::remove_all("outside");
        fs::create_directories("outside");
        put("outside/kept", "kept");
        fs::remove_all(folder_ / writer.linked);
        if (writer.folder)
            fs::create_directory_symlink(folder_ / "outside", folder_ / writer.linked);
        else
            fs::create_symlink(folder_ / "outside/kept", folder_ / writer.linked);
        boxes_shown = 0;
        const bool written = writer.write();
        EXPECT_EQ(read("outside/kept"), "kept");
        EXPECT_EQ(std::distance(fs::directory_iterator("outside"), fs::directory_iterator()), 1);
        if (!written) {
            EXPECT_NE(read("status.txt").find(std::string(writer.linked) + " is a link"), std::string::npos);
        }
        EXPECT_FALSE(writer.folder && written);
        EXPECT_FALSE(fs::is_symlink(folder_ / writer.linked) && written);
        EXPECT_EQ(boxes_shown, std::string(writer.linked) == "maps" ? 1 : 0);
        fs::remove_all(folder_ / writer.linked);
    }
    message_box_set_answer_hook(nullptr);
}

// Two players whose names differ only in letter case each have their own profile and folder: the part of
// a name below the save folder is matched only in its own case, or one player's name would reach the
// other's files. The save folder itself, the names inside a player's folder and the game's own files are
// still found in any case.
TEST_F(FileIoTest, APlayersPartOfANameIsMatchedInItsOwnCaseOnly)
{
    put("Save/Nebet.dat", "Nebet");
    put("Save/Nebet/g.sav", "Nebet's game");
    const std::pair<const char *, bool> names[] = {
        {"save\\Nebet.dat", true},  {"SAVE\\Nebet\\G.SAV", true},  {"save\\nebet.dat", false},
        {"save\\NEBET.dat", false}, {"save\\nebet\\g.sav", false}, {"Save/NEBET/g.sav", false},
    };
    for (const auto &[name, found] : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(file_exists(name), found);
    }
    EXPECT_EQ(file_write_all("save\\nebet.dat", "nebet", 5), 1);
    EXPECT_TRUE(file_folder_make("save\\nebet"));
    EXPECT_EQ(file_write_all("save\\nebet\\g.sav", "nebet's game", 12), 1);
    EXPECT_EQ(read("Save/Nebet.dat"), "Nebet");
    EXPECT_EQ(read("Save/Nebet/g.sav"), "Nebet's game");
    EXPECT_EQ(read("Save/nebet.dat"), "nebet");
    EXPECT_EQ(read("Save/nebet/g.sav"), "nebet's game");
    EXPECT_TRUE(file_remove("save\\nebet\\g.sav"));
    EXPECT_FALSE(file_remove("save\\NEBET\\g.sav"));
    EXPECT_TRUE(exists("Save/Nebet/g.sav"));
    EXPECT_EQ(file_folder_list("save\\nebet", "*.sav", nullptr, nullptr), 0);
    EXPECT_EQ(file_folder_list("save\\NEBET", "*.sav", nullptr, nullptr), -1);
}

TEST(FileIoExtension, RememberReplaceSetAppendStrip)
{
    struct Case {
        const char *path;
        const char *remembered;
    };
    const Case remember[] = {
        {"city.sav", "sav"},        {"a.b", "b"}, {"noext", ""}, {"x.tar.gz", "tar"},
        {"maps\\x.mapfile", "map"}, {"dot.", ""},
    };
    for (const Case &c : remember) {
        SCOPED_TRACE(c.path);
        std::strcpy(remembered_extension, "old");
        path_remember_extension(c.path);
        EXPECT_STREQ(remembered_extension, c.remembered);
    }

    char path[16];
    std::strcpy(remembered_extension, "map");
    std::strcpy(path, "city.savegame");
    path_replace_extension(path, sizeof(path));
    EXPECT_STREQ(path, "city.map");
    std::strcpy(path, "city");
    path_replace_extension(path, sizeof(path));
    EXPECT_STREQ(path, "city");
    // "abc." in a 6-byte buffer has no room for three letters and the NUL.
    std::strcpy(path, "abc.");
    path_replace_extension(path, 6);
    EXPECT_STREQ(path, "abc.");

    std::strcpy(path, "foo.bar");
    path_set_extension(path, sizeof(path), "555");
    EXPECT_STREQ(path, "foo.555");
    EXPECT_STREQ(remembered_extension, "555");

    std::strcpy(path, "foo");
    path_append_extension(path, sizeof(path));
    EXPECT_STREQ(path, "foo.555");
    std::strcpy(path, "0123456789ab");
    path_append_extension(path, sizeof(path));
    EXPECT_STREQ(path, "0123456789ab");

    std::strcpy(path, "foo.sav");
    EXPECT_EQ(path_strip_extension(path), '.');
    EXPECT_STREQ(path, "foo");
    EXPECT_EQ(path_strip_extension(path), 0);
    EXPECT_STREQ(path, "foo");
}

TEST(FileIoExtension, AlternativeFolderOnlyForWavSmkAnd555)
{
    unsetenv("MERVASK_DRIVE_D");
    const char *refused[] = {"x.kx3", "x.map", "noext", "x.wa"};
    for (const char *name : refused) {
        SCOPED_TRACE(name);
        std::strcpy(remembered_extension, "WAV");
        EXPECT_EQ(data_dir_enter_alternate(name), 0);
        EXPECT_STRNE(remembered_extension, "WAV");
    }
}

} // namespace
