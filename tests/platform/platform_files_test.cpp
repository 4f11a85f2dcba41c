// Paths of the program's form resolved on a case-sensitive tree, folders and folder listings.
#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class PlatformFiles : public testing::Test
{
  protected:
    void SetUp() override
    {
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
        EXPECT_TRUE(plat_change_folder(start));
        fs::remove_all(root);
    }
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
    static void collect(const char *name, void *user)
    {
        static_cast<std::vector<std::string> *>(user)->push_back(name);
    }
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
    EXPECT_EQ(resolved(""), "");
}

TEST_F(PlatformFiles, ResolveRefusesAnOutputTooSmall)
{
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
    EXPECT_EQ(fs::path(here), fs::canonical(root + "/Save"));
    EXPECT_TRUE(plat_make_folder("PLAYER ONE")) << "an existing folder in another case";
    EXPECT_FALSE(fs::exists("PLAYER ONE"));
    EXPECT_TRUE(plat_make_folder("Player Two"));
    EXPECT_TRUE(fs::is_directory("Player Two"));
    EXPECT_FALSE(plat_make_folder("player one\\game.sav")) << "a file is in the way";
    EXPECT_FALSE(plat_change_folder("nowhere"));
    char tiny[2];
    EXPECT_FALSE(plat_current_folder(tiny, sizeof tiny));
}

TEST_F(PlatformFiles, ListingMatchesThePatternInAnyCaseInNameOrder)
{
    int count = 0;
    std::vector<std::string> names = list(root + "\\save\\player one", "*.sav", &count);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(names, (std::vector<std::string>{"b1.sav", "Game.SAV", "last.sav", "Z.sav"}));
    names = list(root + "/Save/Player One", "?1.SAV", &count);
    EXPECT_EQ(names, (std::vector<std::string>{"b1.sav"}));
    names = list(root + "/Save/Player One", "*.*", &count);
    EXPECT_EQ(count, 5);
    names = list(root + "/Save", "*", &count);
    EXPECT_EQ(count, 0) << "folders are not listed";
    names = list(root + "/Data", "s*m*.k?3", &count);
    EXPECT_EQ(names, (std::vector<std::string>{"SprMain.KX3"}));
    EXPECT_EQ(plat_list_folder((root + "/nowhere").c_str(), "*", collect, &names), -1);
    EXPECT_EQ(plat_list_folder((root + "/Data").c_str(), "*", nullptr, nullptr), 1) << "counting only";
}

TEST(PlatformMemory, FreeMemoryIsReported)
{
    EXPECT_GT(plat_memory_available(), 0u);
}

} // namespace
