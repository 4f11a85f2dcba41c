// Sets, before any test runs, what every test process expects of its environment unless the caller set it:
// SDL's dummy drivers (no window, no sound device) and the demo data tree the build wrote, which the tests
// copy instead of each writing one of its own (tests/support/demo_tree_cache.h). Done here rather than
// through CTest's ENVIRONMENT property, whose list of variables test discovery keeps only the first of.
// The hooks through which the game's lower floors reach the program are filled as app_main fills them, so
// that a test driving a part of the game on its own sees the same display, window procedure and passes.
// Every nearest-tile search the terrain index answers is checked against the full walk, so that a change
// of water or reeds some code makes without telling the index fails the test that makes it.
#include "app/app_main.h"
#include "figure/map_spiral.h"

#include <cstdlib>

#ifndef MERVASK_BUILT_DEMO_TREE
#define MERVASK_BUILT_DEMO_TREE ""
#endif

namespace {

const bool environment_set = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (*MERVASK_BUILT_DEMO_TREE)
        setenv("MERVASK_DEMO_TREE", MERVASK_BUILT_DEMO_TREE, 0);
    app_hooks_install();
    map_spiral_index_checked = true;
    return true;
}();

} // namespace
