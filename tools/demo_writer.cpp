// The registry of demo data-tree writers and the file helper they share.
#include "tools/demo_writer.h"

#include "core/file_guard.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

// Collects writer functions as their registration objects are constructed, then runs them in
// ascending order number. A failing writer is reported and counted, but the rest still run.
// Writers can save through demo_write_file, which goes through a file replacement that is
// committed only after a full write.
struct DemoWriter {
    const char *name;
    int order;
    DemoWriterFn fn;
};

std::vector<DemoWriter> &demo_writers()
{
    // Built on first use, so registrations from static objects in other source files work whatever
    // their initialisation order.
    static std::vector<DemoWriter> writers;
    return writers;
}

} // namespace

DemoWriterRegistration::DemoWriterRegistration(const char *name, int order, DemoWriterFn fn)
{
    demo_writers().push_back({name, order, fn});
}

int demo_write_all(const std::string &root)
{
    std::vector<DemoWriter> writers = demo_writers();
    std::stable_sort(writers.begin(), writers.end(),
                     [](const DemoWriter &a, const DemoWriter &b) { return a.order < b.order; });
    int failed = 0;
    for (const DemoWriter &w : writers) {
        if (w.fn(root) != 0) {
            std::fprintf(stderr, "make_demo_data: writer %s failed\n", w.name);
            failed++;
        }
    }
    return failed;
}

bool demo_write_file(const std::string &root, const std::string &relative, const void *data, size_t size)
{
    std::filesystem::path path = std::filesystem::path(root) / relative;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    FileReplacement replacement;
    if (!file_replacement_open_host(path.c_str(), replacement))
        return false;
    // With size 0 nothing is written, so data may be null and an empty file is committed.
    if (size > 0 && std::fwrite(data, 1, size, replacement.file) != size) {
        file_replacement_abandon(replacement);
        return false;
    }
    return file_replacement_commit(replacement);
}
