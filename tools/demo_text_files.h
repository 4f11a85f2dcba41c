// Builders of the text file and the message file, used by the demo tree writer and by tests.
#pragma once

#include "core/text_files.h"

#include <cstdint>
#include <string>
#include <vector>

// A text file whose group g holds groups[g] (at most 1000 groups; the others start at the block's end).
// Sets text n of a group, padding the group with "group.index" placeholders up to it; a group or number
// outside the table is ignored.
void demo_text_set(std::vector<std::vector<std::string>> &groups, int group, int n, const char *text);
std::vector<uint8_t> demo_text_file_build(const std::vector<std::vector<std::string>> &groups);

struct DemoMessage {
    MessageTemplate layout; // the text offsets are filled in by the builder
    std::string video;      // empty = none
    std::string title;
    std::string subtitle;
    std::string body;
};
// A message file holding the given templates (at most 1000) with their strings; the block starts with a
// NUL so offset 0 names an empty string.
std::vector<uint8_t> demo_message_file_build(const std::vector<DemoMessage> &messages);

// Writes "Mervask_Text.eng" and "Mervask_MM.eng" into root: placeholder texts "g.n" and messages.
int demo_text_files_write(const std::string &root);
// The groups of the demo text file: every text the built screens show has words of its own, every other
// one is its placeholder.
std::vector<std::vector<std::string>> demo_text_groups();
// The placeholder of text n of a group: "group.n", which names the entry a screen lacks.
std::string demo_text_placeholder(int group, int n);
