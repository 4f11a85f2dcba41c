// The daily announcement of a finished monument: the first finished monument not yet announced gets its
// city message and its completion mark.
#include "monument/mausoleum.h"
#include "monument/monument_models.h"
#include "monument/pyramid_site.h"
#include "monument/sun_temple.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "sim/building_lifecycle.h"
#include "sim/city_message.h"

namespace
{

// Walks the building records in id order and posts one city message for the first finished
// monument without a completion mark. It sets that mark and returns at once, so a second finished
// monument waits for the next call. The mark is kept in the building's own record, except for the
// sphinx, whose mark and stage are in the city record. The phrase number handed to announce
// selects the title, and the number after it selects the text.
constexpr int32_t MESSAGE_MONUMENT_COMPLETE = 146;
constexpr int32_t SPHINX_COMPLETE = 16;

// The pair's first phrase is its "_congratulations_title" key, the second its "_congratulations" text.
void announce(int32_t phrase)
{
    MessagePhraseRecord phrases{};
    phrases.title_phrase = static_cast<int16_t>(phrase);
    phrases.body_phrase = static_cast<int16_t>(phrase + 1);
    phrases.spare_phrase = -1;
    phrases.reason_phrase = -1;
    city_message_post(MESSAGE_MONUMENT_COMPLETE, 0, 0, &phrases);
}

// The phrase pair of a finished pyramid-family monument, by the mission's pyramid kind.
int32_t pyramid_phrase()
{
    static const int16_t by_kind[6] = {550, 554, 556, 552, 550, 558};
    // A kind outside 1..5 uses entry 4: kind 3 gives 552, while kinds 0 and 9 both give 550.
    return by_kind[pyramid_kind >= 1 && pyramid_kind <= 5 ? pyramid_kind : 4];
}

} // namespace

void monument_completion_check()
{
    CityRecord &city = g_city_records[CITY_PLAYER];
    for (int32_t id = 1; id < MAX_BUILDINGS; id++) {
        Building &b = g_buildings[id];
        if (b.state != BUILDING_STATE_IN_USE)
            continue;
        switch (b.type) {
        case BUILD_PYRAMID:
            if (b.prev_part != 0 || b.sub_type != 0)
                break;
            if (b.house_entertainment == 0 && pyramid_is_complete(id)) {
                announce(pyramid_phrase());
                b.house_entertainment = 1;
                return;
            }
            // Skips the pyramid's other parts, which relies on their ids being consecutive: with
            // 10 parts, id 20 becomes 29 and the loop moves on to 30. An unfinished or already
            // announced pyramid is skipped the same way.
            id += pyramid_part_count(pyramid_kind, b.pyramid.size_index) - 1;
            break;
        case BUILD_OBELISK3x3:
        case BUILD_OBELISK5x5:
            if (b.house_entertainment == 0 && b.obelisk.progress == 100) {
                announce(562);
                b.house_entertainment = 1;
                return;
            }
            break;
        case BUILD_SPHINX:
            // The mark belongs to the city, so one announcement covers every sphinx record.
            if (b.prev_part == 0 && city.sphinx_completion_mark == 0 &&
                city.sphinx_stage >= SPHINX_COMPLETE) {
                announce(560);
                city.sphinx_completion_mark = 1;
                return;
            }
            break;
        case BUILD_SUN_TEMPLE:
            if (b.monument_site.main_flag != 1)
                break;
            if (!(b.monument_site.completion_flags & SUN_FLAG_ANNOUNCED) && sun_temple_progress(id) >= 100) {
                announce(564);
                // Sets one bit and keeps the other completion flags.
                b.monument_site.completion_flags |= SUN_FLAG_ANNOUNCED;
                return;
            }
            id += SUN_TEMPLE_PARTS - 1;
            break;
        case BUILD_MAUSOLEUM:
            if (b.monument_site.main_flag != 1)
                break;
            if (b.monument_site.mausoleum_mark == 0 && mausoleum_progress(id) > 99) {
                announce(566);
                b.monument_site.mausoleum_mark = 1;
                return;
            }
            id += MAUSOLEUM_PARTS - 1;
            break;
        default:
            break;
        }
    }
}
