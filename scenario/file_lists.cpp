// File name lists gathered from folder patterns, and the new-game window's scenario list.

#include "scenario/file_lists.h"

#include "core/file_guard.h"
#include "core/log.h"
#include "platform/platform.h"
#include "scenario/campaign.h"
#include "scenario/campaign_screens.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

// Gathers file names into one growing text buffer and an array of offsets saying where each name
// starts. A fill runs a pass over the folder that both stores and measures; when the buffers prove
// too small it drops the partial pass, grows them and reads the folder again. Sorting and
// filtering rearrange offsets and leave the text where it is. The new-game list adds a parallel
// array of mission numbers, and the functions at the end turn an entry index into its mission,
// kind or shown name, depending on new_game_campaign_mode.
FileList file_list;
FileList player_profile_list;
ScenarioList new_game_scenario_list;

namespace
{

// Offsets and sizes are i32; a folder whose names need more than this is refused, not wrapped.
constexpr int64_t FILE_LIST_MAX_BYTES = INT32_MAX;

// Travels through file_folder_list as the user pointer. needed and found also count names that did
// not fit, so fill can size the buffers from a pass that failed.
struct ScanState {
    FileList *list;
    int64_t needed;
    int64_t found;
    bool all_stored;
};

void scan_one(const char *name, void *user)
{
    ScanState &state = *static_cast<ScanState *>(user);
    FileList &list = *state.list;
    const int64_t n = static_cast<int64_t>(std::strlen(name));
    state.found += 1;
    state.needed += n + 1;
    // The zero counts as well: with text_used 10, a name of 5 characters needs a text_capacity of
    // 16. A shorter name after a refused one may still be stored, so a failed pass can leave gaps.
    if (list.count < list.offset_capacity && list.text &&
        static_cast<int64_t>(list.text_used) + n + 1 <= list.text_capacity) {
        list.offsets[list.count] = list.text_used;
        std::memcpy(list.text + list.text_used, name, static_cast<size_t>(n) + 1);
        list.count += 1;
        list.text_used += static_cast<int32_t>(n + 1);
    } else {
        state.all_stored = false;
    }
}

// Splits "maps\\*.map" into the folder "maps" and the pattern "*.map"; a bare pattern is in ".".
void split_pattern(const char *pattern, std::string &folder, std::string &wildcard)
{
    // The last separator of either kind wins: "a/b\\*.sav" gives the folder "a/b" and the pattern
    // "*.sav".
    const char *last = nullptr;
    for (const char *p = pattern; *p; ++p)
        if (*p == '\\' || *p == '/')
            last = p;
    if (!last) {
        folder = ".";
        wildcard = pattern;
        return;
    }
    folder.assign(pattern, static_cast<size_t>(last - pattern));
    // A character, not a one-letter string: GCC 12 at -O3 warns wrongly (-Wrestrict) on that assignment.
    if (folder.empty())
        folder.assign(1, '\\');
    wildcard = last + 1;
}

// Replaces *buffer by one of new_count elements keeping the first keep; false when allocation fails (the
// old buffer is then untouched).
template <typename T> bool regrow(T *&buffer, int64_t new_count, int32_t keep)
{
    if (new_count <= 0 || new_count > FILE_LIST_MAX_BYTES)
        return false;
    T *fresh = static_cast<T *>(std::malloc(static_cast<size_t>(new_count) * sizeof(T)));
    if (!fresh)
        return false;
    // The elements are copied as raw bytes, which suits the plain integers and characters kept
    // here. Growing frees the old block, so pointers into it end here.
    if (buffer && keep > 0)
        std::memcpy(fresh, buffer, static_cast<size_t>(keep) * sizeof(T));
    std::free(buffer);
    buffer = fresh;
    return true;
}

} // namespace

FileList::~FileList()
{
    std::free(offsets);
    std::free(text);
}

void FileList::clear()
{
    // Both capacities stay, so the next fill can store names in its first pass.
    count = 0;
    text_used = 0;
}

void FileList::keep_if(bool (*keep)(const char *name))
{
    // kept does not run ahead of i, so the offsets are compacted in place. The text of a refused
    // name keeps its bytes until the list is cleared.
    int32_t kept = 0;
    for (int32_t i = 0; i < count; i++)
        if (keep(text + offsets[i]))
            offsets[kept++] = offsets[i];
    count = kept;
}

const char *FileList::name(int32_t i) const
{
    if (i < 0 || i >= count || !text || !offsets)
        return nullptr;
    // The pointer leads into the text buffer and lasts until that buffer grows or is written over
    // after a clear.
    return text + offsets[i];
}

bool FileList::scan(const char *pattern, int64_t &needed, int64_t &found)
{
    needed = 0;
    found = 0;
    if (!pattern)
        return false;
    std::string folder;
    std::string wildcard;
    split_pattern(pattern, folder, wildcard);
    // Names are added behind those already held. Resetting count and text_used after a failed pass
    // is left to the caller, as fill does.
    ScanState state{this, 0, 0, true};
    // On a negative result needed and found are still 0, which makes fill stop instead of growing.
    if (file_folder_list(folder.c_str(), wildcard.c_str(), scan_one, &state) < 0) {
        log_writef("File list: cannot read the folder of %s", pattern);
        return false;
    }
    needed = state.needed;
    found = state.found;
    return found > 0 && state.all_stored;
}

bool FileList::fill(const char *pattern, bool append)
{
    if (!append)
        clear();
    // Taken after the optional clear, so without append both are 0.
    const int32_t kept_count = count;
    const int32_t kept_used = text_used;
    // Two passes normally do. For an empty list and 10 names of 120 bytes in all, the first stores
    // nothing, text grows to 120 + 0 + 1000 = 1120 and offsets to 10 + 0 + 100 = 110, and the
    // second stores everything. More are needed when the folder gains names in between.
    for (int32_t pass = 0; pass < FILE_LIST_MAX_PASSES; ++pass) {
        int64_t needed = 0;
        int64_t found = 0;
        if (scan(pattern, needed, found))
            return true;
        // The partial pass is dropped.
        count = kept_count;
        text_used = kept_used;
        if (found == 0)
            return false;
        // Measured against what the list already holds, so an append that runs out of room grows
        // instead of reporting that nothing matched.
        const bool text_short = text_capacity < kept_used + needed;
        const bool offsets_short = offset_capacity < kept_count + found;
        if (!text_short && !offsets_short)
            return false;
        if (text_short) {
            // Without append nothing is kept, so the old capacity is not carried over.
            const int64_t size = needed + (append ? text_capacity : 0) + FILE_LIST_TEXT_SLACK;
            // regrow refuses sizes above FILE_LIST_MAX_BYTES, which keeps the narrowing of size
            // below within 32 bits. The capacity changes after success, so it matches the buffer.
            if (kept_used + needed > FILE_LIST_MAX_BYTES || !regrow(text, size, kept_used)) {
                log_writef("File list: no room for %lld bytes of names of %s", static_cast<long long>(needed),
                           pattern);
                return false;
            }
            text_capacity = static_cast<int32_t>(size);
        }
        if (offsets_short) {
            const int64_t size = found + (append ? offset_capacity : 0) + FILE_LIST_OFFSET_SLACK;
            if (!regrow(offsets, size, kept_count)) {
                log_writef("File list: no room for %lld names of %s", static_cast<long long>(found), pattern);
                return false;
            }
            offset_capacity = static_cast<int32_t>(size);
        }
    }
    log_writef("File list: the folder of %s kept changing while it was read", pattern);
    return false;
}

bool FileList::append(const char *name)
{
    // name must not point into this list's own text: growing frees that buffer before the name is
    // copied.
    const int64_t n = static_cast<int64_t>(std::strlen(name));
    if (count >= offset_capacity) {
        const int64_t size = static_cast<int64_t>(offset_capacity) + FILE_LIST_OFFSET_SLACK;
        if (!regrow(offsets, size, count))
            return false;
        offset_capacity = static_cast<int32_t>(size);
    }
    if (static_cast<int64_t>(text_used) + n + 1 > text_capacity) {
        // With text_used 990, capacity 1000 and a name of 20 characters, 1011 bytes are needed and
        // the buffer grows to 2011.
        const int64_t size = static_cast<int64_t>(text_used) + n + 1 + FILE_LIST_TEXT_SLACK;
        if (!regrow(text, size, text_used))
            return false;
        text_capacity = static_cast<int32_t>(size);
    }
    offsets[count++] = text_used;
    std::memcpy(text + text_used, name, static_cast<size_t>(n) + 1);
    text_used += static_cast<int32_t>(n + 1);
    return true;
}

int file_list_compare(const char *base, int (*compare)(const char *, const char *), int32_t a, int32_t b)
{
    return compare(base + a, base + b);
}

void FileList::sort(int (*compare)(const char *, const char *))
{
    if (!text || !offsets || count < 2 || !compare)
        return;
    // The comparison gets offsets, which mean nothing without the start of the text. Names that
    // compare equal keep their previous order.
    const char *base = text;
    // A merge sort stays inside the array even when compare is not a consistent order.
    std::stable_sort(offsets, offsets + count, [base, compare](int32_t a, int32_t b) {
        return file_list_compare(base, compare, a, b) < 0;
    });
}

ScenarioList::~ScenarioList()
{
    // The base destructor runs afterwards and frees the offsets and the text.
    std::free(mission_ids);
}

void ScenarioList::clear()
{
    // FileList::clear is not virtual, and fill calls that one. Call this clear first when the old
    // mission numbers must go.
    FileList::clear();
    // Runs over the whole capacity, not count, because numbers may remain beyond the present end.
    for (int32_t k = 0; k < mission_capacity && mission_ids; k++)
        mission_ids[k] = -1;
}

bool ScenarioList::set_mission(int32_t i, int32_t mission)
{
    if (i < 0 || i >= count)
        return false;
    if (i >= mission_capacity) {
        // Taking offset_capacity makes room for i, since i is below count and count does not
        // exceed offset_capacity. The new entries start at -1, meaning no mission.
        const int64_t size = static_cast<int64_t>(offset_capacity);
        const int32_t keep = mission_capacity;
        if (!regrow(mission_ids, size, keep))
            return false;
        for (int64_t k = keep; k < size; ++k)
            mission_ids[k] = -1;
        mission_capacity = static_cast<int32_t>(size);
    }
    mission_ids[i] = mission;
    return true;
}

int scenario_list_mission(int32_t i)
{
    const ScenarioList &list = new_game_scenario_list;
    // An entry whose number was not set may lie beyond mission_capacity, as that array grows in
    // set_mission and not with the names.
    if (i < 0 || i >= list.count || i >= list.mission_capacity || !list.mission_ids)
        return -1;
    return list.mission_ids[i];
}

int scenario_list_kind(int32_t i)
{
    if (i < 0 || i >= new_game_scenario_list.count)
        return SCENARIO_LIST_KIND_NONE;
    return new_game_campaign_mode ? SCENARIO_LIST_KIND_CAMPAIGN : SCENARIO_LIST_KIND_MAP;
}

const char *scenario_list_name(int32_t i)
{
    if (i < 0 || i >= new_game_scenario_list.count)
        return nullptr;
    // In campaign mode the stored file name is passed over, and the mission number alone selects
    // the text.
    if (new_game_campaign_mode)
        return campaign_mission_name(campaign_record, scenario_list_mission(i));
    return new_game_scenario_list.name(i);
}
