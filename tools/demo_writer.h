// Registry of the demo data-tree writers: each writer file registers one function that writes its
// files into the tree, so the generator and the tests find every writer without a central list.
#pragma once

#include <string>

// Writes this writer's files under root (a host folder); returns 0 or a small error code.
using DemoWriterFn = int (*)(const std::string &root);

struct DemoWriterRegistration {
    DemoWriterRegistration(const char *name, int order, DemoWriterFn fn);
};

// Runs every registered writer in order; returns the number that failed.
int demo_write_all(const std::string &root);

// Writes bytes to root/relative (relative uses '/'), creating folders; returns true on success.
bool demo_write_file(const std::string &root, const std::string &relative, const void *data, size_t size);
