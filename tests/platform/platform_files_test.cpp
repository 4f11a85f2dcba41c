// Paths of the program's form resolved on a case-sensitive tree, folders and folder listings.
#include "platform/platform.h"
#include "platform/platform_files.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each test works on a small mixed-case tree that SetUp builds in a fresh temporary folder, and
// compares what the platform calls return with the real names on disk. SetUp also saves the
// current folder, and TearDown goes back to it before removing the tree, so a test may change
// folder freely. The helpers turn the C-style calls, with their output buffer and callback, into
// strings and vectors. Files are empty, since just their names matter here. The checks need a file
// system where names differing only in case are different names.
class PlatformFiles : public testing::Test
{
  protected:
    void SetUp() override
    {
        // mkdtemp writes the unique name over the six X's in place, so the pattern must be a
        // writable string; afterwards it holds the name of the folder just made.
        std::string pattern = (fs::temp_directory_path() / "plat_files_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        fs::create_directories(root + "/Data/Maps");
        fs::create_directories(root + "/Save/Player One");
        fs::create_directories(root + "/Save/folder.sav"); // a folder, never listed as a file
        for (const char *name : {"Data/SprMain.KX3", "Data/Maps/Nile.MAP", "Save/Player One/Game.SAV",
                                 "Save/Player One/last.sav", "Save/Player One/b1.sav",
                                 "Save/Player One/notes.txt", "Save/Player One/Z.sav"})
            touch(root + "/" + name);
        ASSERT_TRUE(plat_current_folder(start, sizeof start));
    }
    void TearDown() override
    {
        // The current folder belongs to the whole process: leaving the tree first keeps later
        // tests from starting in a folder that no longer exists.
        EXPECT_TRUE(plat_change_folder(start));
        fs::remove_all(root);
    }
    // ASSERT macros return from the function they stand in, which must return void; a failure here
    // ends touch, not the test that called it.
    static void touch(const std::string &path)
    {
        FILE *f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr) << path;
        std::fclose(f);
    }
    std::string resolved(const std::string &path)
    {
        char out[1024];
        EXPECT_TRUE(plat_path_resolve(path.c_str(), out, sizeof out)) << path;
        return out;
    }
    // The listing's callback: user carries the vector given to plat_list_folder, and each name is
    // copied into it, so the result does not depend on how long the name pointer lives.
    static void collect(const char *name, void *user)
    {
        static_cast<std::vector<std::string> *>(user)->push_back(name);
    }
    // The returned count is handed out beside the names, so a test can check the call's own result
    // apart from what the callback collected.
    std::vector<std::string> list(const std::string &folder, const char *pattern, int *count)
    {
        std::vector<std::string> names;
        *count = plat_list_folder(folder.c_str(), pattern, collect, &names);
        return names;
    }
    std::string root;
    char start[1024] = {};
};

TEST_F(PlatformFiles, PathsMatchAnyCaseAndBackslashesBecomeSlashes)
{
    // Each given path is put after root, so the leading parts are resolved too. In the fourth case
    // the doubled backslash becomes one slash, while the closing one is kept as a slash.
    struct Case {
        const char *given;
        const char *expected;
    };
    // clang-format off
    const Case cases[] = {
        {"\\data\\sprmain.kx3",              "/Data/SprMain.KX3"},
        {"\\DATA\\MAPS\\nile.map",           "/Data/Maps/Nile.MAP"},
        {"/Save/player one/game.sav",        "/Save/Player One/Game.SAV"},
        {"\\save\\\\player one\\",           "/Save/Player One/"},
        {"\\data\\Missing\\sprmain.kx3",     "/Data/Missing/sprmain.kx3"}, // kept as given below a miss
        {"\\data\\new.kx3",                  "/Data/new.kx3"},
        {"\\Data\\.\\maps\\..\\sprmain.KX3", "/Data/./Maps/../SprMain.KX3"},
    };
    // clang-format on
    for (const Case &c : cases)
        EXPECT_EQ(resolved(root + c.given), root + c.expected) << c.given;
    // Relative paths resolve against the current folder and stay relative.
    ASSERT_TRUE(plat_change_folder(root.c_str()));
    EXPECT_EQ(resolved("data\\maps\\NILE.map"), "Data/Maps/Nile.MAP");
    // An empty path succeeds and stays empty; it is not turned into the current folder.
    EXPECT_EQ(resolved(""), "");
}

TEST_F(PlatformFiles, ResolveRefusesAnOutputTooSmall)
{
    // Filled beforehand so that the empty string after a refusal is seen to be written by the
    // call: the 16 characters given need 17 bytes, and no cut-off path may be left behind.
    char out[8] = "xxxxxxx";
    EXPECT_FALSE(plat_path_resolve("data\\sprmain.kx3", out, sizeof out));
    EXPECT_STREQ(out, "");
    EXPECT_TRUE(plat_path_resolve("abcdefg", out, sizeof out)) << "7 characters and the terminator fit";
    EXPECT_FALSE(plat_path_resolve("abcdefgh", out, sizeof out));
    EXPECT_FALSE(plat_path_resolve(nullptr, out, sizeof out));
    EXPECT_FALSE(plat_path_resolve("a", nullptr, 0));
}

TEST_F(PlatformFiles, FoldersAreMadeChangedAndReadInAnyCase)
{
    ASSERT_TRUE(plat_change_folder((root + "\\save").c_str()));
    char here[1024];
    ASSERT_TRUE(plat_current_folder(here, sizeof here));
    // canonical resolves links in the temporary folder's own path, which the system's current
    // folder does not show.
    EXPECT_EQ(fs::path(here), fs::canonical(root + "/Save"));
    EXPECT_TRUE(plat_make_folder("PLAYER ONE")) << "an existing folder in another case";
    // Looked up as a relative path in Save: success above must come from finding Player One, not
    // from making a second folder beside it.
    EXPECT_FALSE(fs::exists("PLAYER ONE"));
    EXPECT_TRUE(plat_make_folder("Player Two"));
    EXPECT_TRUE(fs::is_directory("Player Two"));
    EXPECT_FALSE(plat_make_folder("player one\\game.sav")) << "a file is in the way";
    EXPECT_FALSE(plat_change_folder("nowhere"));
    // Room for one character and the terminator, too little for the path of Save.
    char tiny[2];
    EXPECT_FALSE(plat_current_folder(tiny, sizeof tiny));
}

TEST_F(PlatformFiles, ListingMatchesThePatternInAnyCaseInNameOrder)
{
    int count = 0;
    std::vector<std::string> names = list(root + "\\save\\player one", "*.sav", &count);
    EXPECT_EQ(count, 4);
    // Order ignores case: plain byte order would put Game.SAV and Z.sav before b1.sav.
    EXPECT_EQ(names, (std::vector<std::string>{"b1.sav", "Game.SAV", "last.sav", "Z.sav"}));
    names = list(root + "/Save/Player One", "?1.SAV", &count);
    EXPECT_EQ(names, (std::vector<std::string>{"b1.sav"}));
    names = list(root + "/Save/Player One", "*.*", &count);
    EXPECT_EQ(count, 5);
    // Save holds just Player One and folder.sav, and both are folders, whatever the second one's
    // name suggests.
    names = list(root + "/Save", "*", &count);
    EXPECT_EQ(count, 0) << "folders are not listed";
    // Traced on SprMain.KX3: the first star takes "pr", the second "ain", and the question mark
    // the X.
    names = list(root + "/Data", "s*m*.k?3", &count);
    EXPECT_EQ(names, (std::vector<std::string>{"SprMain.KX3"}));
    // A missing folder gives -1, which a caller can tell from the 0 of a folder with no match.
    EXPECT_EQ(plat_list_folder((root + "/nowhere").c_str(), "*", collect, &names), -1);
    EXPECT_EQ(plat_list_folder((root + "/Data").c_str(), "*", nullptr, nullptr), 1) << "counting only";
}

// Parts marked exact are taken as given: a part that exists only in another case is a different name
// (the file layer marks a player's part so, for names that differ only in case belong to two players).
TEST_F(PlatformFiles, ExactPartsAreNeverMatchedInAnotherCase)
{
    ASSERT_TRUE(plat_change_folder(root.c_str()));
    char out[1024];
    // Bit n marks part n, counted from 0, so this marks the player's folder after "save". The
    // paths are relative to root to keep that count short.
    const PlatExactParts second = 1u << 1;
    ASSERT_TRUE(plat_path_resolve_exact("save\\player one\\game.sav", second, out, sizeof out));
    EXPECT_STREQ(out, "Save/player one/game.sav") << "kept as given below the part that is not there";
    ASSERT_TRUE(plat_path_resolve_exact("save\\Player One\\game.sav", second, out, sizeof out));
    EXPECT_STREQ(out, "Save/Player One/Game.SAV") << "the parts not marked still match in any case";
    EXPECT_FALSE(plat_make_folder_exact("save\\player one\\game.sav", second))
        << "its folder is not there in this case";
    EXPECT_TRUE(plat_make_folder_exact("save\\player one", second));
    EXPECT_TRUE(fs::is_directory(root + "/Save/player one"));
    // The folder just made is empty; a count of 3 or more would mean the listing had gone to
    // Player One instead.
    EXPECT_EQ(plat_list_folder_exact("save\\player one", "*.sav", nullptr, nullptr, second), 0);
    EXPECT_FALSE(plat_remove_file_exact("save\\PLAYER ONE\\last.sav", second));
    EXPECT_TRUE(plat_remove_folder_exact("save\\player one", second));
    EXPECT_TRUE(fs::exists(root + "/Save/Player One/last.sav"));
}

// Links in a folder lead out of it: a removal that followed one on the way would remove a file elsewhere,
// and one that followed the last part would leave the link and remove what it leads to.
TEST_F(PlatformFiles, RemovalsFollowNoLink)
{
    fs::create_directories(root + "/Outside/Inner");
    touch(root + "/Outside/kept.sav");
    fs::create_symlink(root + "/Outside", root + "/Save/Linked");
    fs::create_symlink(root + "/Outside/kept.sav", root + "/Save/link.sav");
    fs::create_symlink(root + "/Save", root + "/LinkedSave");
    EXPECT_FALSE(plat_remove_file((root + "/Save/Linked/kept.sav").c_str()));
    // Here the link stands higher up and leads to a folder inside the same tree; it is refused all
    // the same.
    EXPECT_FALSE(plat_remove_file((root + "/LinkedSave/Player One/last.sav").c_str()));
    EXPECT_FALSE(plat_remove_folder((root + "/Save/Linked/Inner").c_str()));
    // A link as the last part is itself what gets removed, for a file and, on the next line, for a
    // folder.
    EXPECT_TRUE(plat_remove_file((root + "/Save/link.sav").c_str()));
    EXPECT_TRUE(plat_remove_folder((root + "/Save/Linked").c_str()));
    // symlink_status looks at the link itself; a plain exists would follow it and could not tell a
    // removed link from a dangling one.
    EXPECT_FALSE(fs::exists(fs::symlink_status(root + "/Save/link.sav")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(root + "/Save/Linked")));
    EXPECT_TRUE(fs::exists(root + "/Outside/kept.sav"));
    EXPECT_TRUE(fs::is_directory(root + "/Outside/Inner"));
    EXPECT_TRUE(fs::exists(root + "/Save/Player One/last.sav"));
    // Real folders and files on the way are removed as before.
    EXPECT_TRUE(plat_remove_file((root + "/Save/Player One/last.sav").c_str()));
    EXPECT_FALSE(fs::exists(root + "/Save/Player One/last.sav"));
}

TEST(PlatformMemory, FreeMemoryIsReported)
{
    EXPECT_GT(plat_memory_available(), 0u);
}

} // namespace
