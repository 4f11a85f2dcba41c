// The monument archives of the sprite slots 6 to 10: the sphinx's stage archives and the scenario's extra
// monument archive.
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

void monument_archive_load_extra()
{
    const int32_t kind = monument_small_kind();
    sprite_archive_load(monument_extra_archive_name(kind, kind == 4 ? mausoleum_size_get() : 0), 10);
}
