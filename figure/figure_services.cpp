// The service each walker type gives at a tile centre, its credit to the home building and the visit mark.
#include "figure/figure_services.h"

#include "map/service_visits.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/god_types.h"
#include "sim/building_model.h"
#include "sim/gods.h"
#include "sim/health.h"
#include "sim/temple_complex.h"

namespace
{

// A priest of Bast under its complex with both add-ons clears the disease mark of the houses it passes;
// the add-on test asks for an add-on number no placement writes, which only both add-ons (byte 3) answer.
constexpr int32_t BAST_PRIEST_ADDON = 10;
// The shown risk of engineers and apothecaries falls by this much a tile when nothing worse is met.
constexpr int32_t RISK_SEEN_FALL = 10;

int32_t visit_reduction(int32_t building_type)
{
    return building_model_get(building_type).visit_reduction;
}

uint8_t low_byte(int32_t value)
{
    return static_cast<uint8_t>(value & 0xff);
}

// The shown risk follows a higher value at once and otherwise falls by 10 a tile, not below 0.
void follow_risk(Figure &f, int32_t met)
{
    if (met > f.risk_seen)
        f.risk_seen = low_byte(met);
    else
        f.risk_seen = static_cast<uint8_t>(f.risk_seen > RISK_SEEN_FALL ? f.risk_seen - RISK_SEEN_FALL : 0);
}

// The powers a temple complex gives the priests of its own god.
void temple_complex_powers(Figure &f, int32_t god, int32_t x, int32_t y)
{
    const CityRecord &city = city_current();
    if (!city.has_temple_complex || building_temple_god(city.temple_complex_id) != god)
        return;
    const int32_t complex = city.temple_complex_id;
    if (god == GOD_RA && temple_complex_has_addon(complex, 1)) {
        service_police_visit(x, y, visit_reduction(BUILD_TEMP_RA_LARGE));
        f.risk_seen = low_byte(service_max_crime_seen);
    } else if (god == GOD_SETH && temple_complex_has_addon(complex, 2)) {
        service_police_visit(x, y, visit_reduction(BUILD_TEMP_SETH_LARGE));
        f.risk_seen = low_byte(service_max_crime_seen);
    } else if (god == GOD_BAST && temple_complex_has_addon(complex, BAST_PRIEST_ADDON)) {
        service_priest_clear_flag(x, y);
    }
}

int32_t priest_visit(Figure &f, int32_t x, int32_t y)
{
    const int32_t god = building_type_temple_god(building_get(f.home_building).type);
    if (god < 0)
        return 0;
    const int32_t houses = service_priest_visit(x, y, god);
    temple_complex_powers(f, god, x, y);
    return houses;
}

int32_t visit_by_type(Figure &f)
{
    const int32_t x = f.tile_x;
    const int32_t y = f.tile_y;
    int32_t houses = 0;
    switch (f.type) {
    case FIG_GHOST:
        return service_ghost_count_houses(x, y);
    case FIG_TAXMAN:
        houses = service_taxman_visit(x, y);
        f.risk_seen = low_byte(service_max_tax_multiplier_seen);
        return houses;
    case FIG_ENGINEER:
        houses = service_engineer_visit(x, y);
        follow_risk(f, service_max_damage_seen);
        return houses;
    case FIG_FIREMAN:
        houses = service_fireman_visit(x, y);
        f.risk_seen = low_byte(houses);
        return houses;
    case FIG_JUGGLER:
        return service_juggler_visit(x, y);
    case FIG_MUSICIAN:
        return service_musician_visit(x, y);
    case FIG_DANCER:
        return service_dancer_visit(x, y);
    case FIG_BULLFIGHTER:
        return service_bullfighter_visit(x, y);
    case FIG_MARKET_GIRL:
        return service_market_girl_visit(f.home_building, x, y);
    case FIG_PRIEST:
        return priest_visit(f, x, y);
    case FIG_TEACHER:
        return service_teacher_visit(x, y);
    case FIG_LIBRARIAN:
        return service_librarian_visit(x, y);
    case FIG_DENTIST:
        return service_dentist_visit(x, y);
    case FIG_PHYSICIAN:
        houses = service_physician_visit(x, y);
        service_physician_clear_risk(x, y, visit_reduction(BUILD_PHYSICIAN));
        return houses;
    case FIG_APOTHECARY:
        houses = service_apothecary_visit(x, y);
        follow_risk(f, service_apothecary_clear_risk(x, y, visit_reduction(BUILD_APOTHECARY)));
        return houses;
    case FIG_EMBALMER:
        return service_embalmer_visit(x, y);
    case FIG_MISSIONARY:
        return service_missionary_visit(x, y);
    case FIG_WATER_CARRIER:
        return service_water_carrier_visit(x, y);
    case FIG_POLICEMAN:
        service_police_visit(x, y, visit_reduction(BUILD_PREFECTURE));
        f.risk_seen = low_byte(service_max_crime_seen);
        return 0;
    case FIG_MAGISTRATE:
        service_police_visit(x, y, visit_reduction(BUILD_COURTHOUSE));
        service_magistrate_visit(x, y);
        f.risk_seen = low_byte(service_max_crime_seen);
        return 0;
    case FIG_PLAGUE_DUDE:
        disease_strike_houses_in_area(x, y);
        return 0;
    default:
        return 0;
    }
}

} // namespace

int32_t figure_provide_services(int32_t id)
{
    Figure &f = *figure_get(id);
    // The patrician walks for show: no service, no visit mark, no credit.
    if (f.type == FIG_PATRICIAN)
        return 0;
    const int32_t houses = visit_by_type(f);
    if (building_id_valid(f.home_building)) {
        Building &home = g_buildings[f.home_building];
        const int32_t reached = home.houses_in_reach + houses;
        home.houses_in_reach =
            static_cast<int16_t>(reached > HOUSES_IN_REACH_MAX ? HOUSES_IN_REACH_MAX : reached);
    }
    service_visits_add(service_kind_of_figure_type(f.type), f.grid_offset);
    return 0;
}
