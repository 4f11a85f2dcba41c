// The demo text file with its placeholders marked: every entry that still holds its placeholder
// ("group.number") replaced by a mark that draws differently from any placeholder. A surface drawn once with
// the demo text file and once with the marked one comes out different exactly when it shows a placeholder.
// Also the message file's placeholders of a template that has no words.
#pragma once

#include "tools/demo_text_files.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

using DemoTextGroups = std::vector<std::vector<std::string>>;

struct DemoTextEntry {
    int group;
    int n;
};

// Every entry of the groups that still holds its placeholder.
inline std::vector<DemoTextEntry> placeholder_entries(const DemoTextGroups &groups)
{
    std::vector<DemoTextEntry> out;
    for (size_t g = 0; g < groups.size(); g++)
        for (size_t n = 0; n < groups[g].size(); n++)
            if (groups[g][n] == demo_text_placeholder(int(g), int(n)))
                out.push_back({int(g), int(n)});
    return out;
}

// The groups with the given entries replaced by a mark that draws differently from any placeholder.
inline DemoTextGroups marked(const DemoTextGroups &groups, const std::vector<DemoTextEntry> &entries)
{
    DemoTextGroups out = groups;
    for (const DemoTextEntry &e : entries)
        out[e.group][e.n].assign(1, '#');
    return out;
}

inline void write_text_file(const char *name, const DemoTextGroups &groups)
{
    std::vector<uint8_t> bytes = demo_text_file_build(groups);
    std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char *>(bytes.data()), bytes.size());
}

// The message file's placeholder of a template: its title and its body.
inline std::string message_placeholder_title(int32_t id)
{
    return "Message " + std::to_string(id);
}

inline std::string message_placeholder_body(int32_t id)
{
    return "Text of message " + std::to_string(id) + ".";
}
