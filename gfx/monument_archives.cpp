// The monument archives: the sphinx's stage archives, the scenario's extra monument archive and the
// plan of which sprite slot holds each monument's archives.
#include "gfx/sprite_archive.h"
#include "monument/monument_models.h"
#include "records/city_record.h"
#include "records/scenario_record.h"

namespace
{

// The first of the scenario's first two monument entries that is a small monument (family 2).
const MonumentModel *first_small_monument()
{
    for (int32_t i = 0; i < 2; i++) {
        const MonumentModel &m = monument_model_get(scenario_record.monuments[i]);
        if (m.family == 2)
            return &m;
    }
    return nullptr;
}

} // namespace

int32_t monument_small_kind()
{
    const MonumentModel *m = first_small_monument();
    return m ? m->kind : 1;
}

int32_t mausoleum_size_get()
{
    for (int32_t i = 0; i < 2; i++) {
        const MonumentModel &m = monument_model_get(scenario_record.monuments[i]);
        if (m.family == 2 && m.kind == 4)
            return m.size;
    }
    return 0;
}

void monument_archives_load_sphinx()
{
    monument_archives_load_sphinx_stage(g_city_records[CITY_PLAYER].sphinx_stage);
}

namespace
{

constexpr int32_t STAGE_SLOT = 6;       // the first start-up monument stage slot
constexpr int32_t STAGE_GROUP = 576;    // its group
constexpr int32_t EXTRA_SLOT = 10;      // the start-up extra monument slot
constexpr int32_t EXTRA_GROUP = 580;    // its group
constexpr int32_t SWAP_EXTRA_SLOT = 23; // + sub-kind 1..4: the swap slot of another kind's extra archive
constexpr int32_t STAGE_BLOCKS = 3;     // slots 6..9, swap slots 16..19 and 20..23
constexpr int32_t SPHINX = 1, OBELISK = 2, SUN_TEMPLE = 3, MAUSOLEUM = 4;

const MonumentModel &entry(int32_t monument_slot)
{
    return monument_model_get(scenario_record.monuments[monument_slot]);
}

// The start-up stage slots (bit p = slot 6 + p) the small monument in a monument slot loads into.
uint32_t stage_positions(int32_t monument_slot)
{
    const MonumentModel &m = entry(monument_slot);
    if (m.family != 2)
        return 0;
    switch (m.kind) {
    case OBELISK:
        return 1u << monument_slot;
    case SUN_TEMPLE:
        return 1u << (monument_slot == 1 || monument_slot == 2 ? monument_slot : 0);
    case SPHINX:
    case MAUSOLEUM:
        return 0xF;
    default:
        return 0;
    }
}

// The block of stage slots (0: 6..9, 1: 16..19, 2: 20..23) of a monument slot's stage archives: the
// list's monuments take the first block whose slots they need are free, in list order, after the
// city's sphinx, whose stage archives always fill 6..9.
int32_t stage_block(int32_t monument_slot)
{
    uint32_t taken[STAGE_BLOCKS] = {};
    for (int32_t i = 0; i < MONUMENT_SLOTS; i++)
        if (entry(i).family == 2 && entry(i).kind == SPHINX) {
            if (i == monument_slot)
                return 0;
            taken[0] = 0xF;
        }
    for (int32_t i = 0; i <= monument_slot; i++) {
        if (entry(i).family == 2 && entry(i).kind == SPHINX)
            continue;
        const uint32_t need = stage_positions(i);
        int32_t block = 0;
        while (block < STAGE_BLOCKS - 1 && (taken[block] & need))
            block++;
        if (i == monument_slot)
            return block;
        taken[block] |= need;
    }
    return 0;
}

} // namespace

MonumentArchivePlace monument_archive_place(int32_t monument_slot, int32_t archive)
{
    if (monument_slot < 0 || monument_slot >= MONUMENT_SLOTS)
        monument_slot = 0;
    if (archive == MONUMENT_ARCHIVE_EXTRA) {
        const MonumentModel &m = entry(monument_slot);
        if (m.family != 2 || m.kind < SPHINX || m.kind > MAUSOLEUM || m.kind == monument_small_kind())
            return {EXTRA_SLOT, EXTRA_GROUP};
        const int32_t slot = SWAP_EXTRA_SLOT + m.kind;
        return {slot, SPRITE_SWAP_FIRST_GROUP + slot - SPRITE_SLOT_COUNT};
    }
    const int32_t position = archive >= 0 && archive < 4 ? archive : 0;
    const int32_t block = stage_block(monument_slot);
    if (block == 0)
        return {STAGE_SLOT + position, STAGE_GROUP + position};
    const int32_t slot = SPRITE_SLOT_COUNT + 4 * (block - 1) + position;
    return {slot, SPRITE_SWAP_FIRST_GROUP + slot - SPRITE_SLOT_COUNT};
}

int32_t monument_archive_load_image(int32_t monument_slot, int32_t archive, const char *name)
{
    const MonumentArchivePlace place = monument_archive_place(monument_slot, archive);
    sprite_archive_load(name, place.slot);
    return sprite_group_first_image(place.group);
}

void monument_archive_load_extra()
{
    const int32_t kind = monument_small_kind();
    sprite_archive_load(monument_extra_archive_name(kind, kind == MAUSOLEUM ? mausoleum_size_get() : 0),
                        EXTRA_SLOT);
    // The extra archives of the city's other small monument kinds, into their swap slots.
    for (int32_t i = 0; i < MONUMENT_SLOTS; i++) {
        const MonumentModel &m = entry(i);
        const MonumentArchivePlace place = monument_archive_place(i, MONUMENT_ARCHIVE_EXTRA);
        if (m.family == 2 && place.slot != EXTRA_SLOT)
            sprite_archive_load(monument_extra_archive_name(m.kind, m.kind == MAUSOLEUM ? m.size : 0),
                                place.slot);
    }
}
