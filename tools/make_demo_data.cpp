// make_demo_data FOLDER: writes the demo data tree, in the game's own formats, into FOLDER.
#include "tools/demo_writer.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_demo_data FOLDER\n");
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(argv[1], ec);
    if (ec) {
        std::fprintf(stderr, "make_demo_data: cannot create %s: %s\n", argv[1], ec.message().c_str());
        return 1;
    }
    int failed = demo_write_all(argv[1]);
    if (failed != 0)
        return 1;
    std::printf("make_demo_data: wrote %s\n", argv[1]);
    return 0;
}
