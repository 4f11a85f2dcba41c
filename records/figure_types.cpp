// The table of figure type names, indexed by type.
#include "records/figure_types.h"

#include <cstddef>

namespace
{

// Builds the list of figure type names at compile time and hands it out by number.
// make_figure_type_names fills one row per constant and counts its writes, and the static_assert
// refuses to compile a table with a gap. The checked rows are then copied into figure_type_names,
// which other files can index directly, while figure_type_name adds a range check for numbers that
// may be out of bounds.
struct FigureTypeNames {
    std::array<const char *, FIG_TYPE_COUNT> names{};
    // Counts writes, not distinct rows, so two writes to the same row count twice.
    int rows_written = 0;
};

// Each type writes its own row from its constant, so a name cannot drift from its number.
constexpr FigureTypeNames make_figure_type_names()
{
    FigureTypeNames t;
    // The array starts with null pointers. Empty strings let every_row_named read name[0] of a row
    // that was never written.
    for (const char *&name : t.names)
        name = "";
// #type turns the argument's spelling into the string, so ROW(FIG_CART) stores "FIG_CART" in row 4
// and adds one to the count. A constant of 102 or more would index past the array, which is an
// error during constant evaluation.
#define ROW(type) (t.names[type] = #type, ++t.rows_written)
    ROW(FIG_NULL);
    ROW(FIG_IMMIGRANT);
    ROW(FIG_EMMIGRANT);
    ROW(FIG_VAGRANT);
    ROW(FIG_CART);
    ROW(FIG_GHOST);
    ROW(FIG_EXPLOSION);
    ROW(FIG_TAXMAN);
    ROW(FIG_ENGINEER);
    ROW(FIG_WAREHOUSEMAN);
    ROW(FIG_FIREMAN);
    ROW(FIG_LEG_MISS);
    ROW(FIG_LEG_AUX);
    ROW(FIG_LEG_HEAVY);
    ROW(FIG_STANDARD);
    ROW(FIG_JUGGLER);
    ROW(FIG_MUSICIAN);
    ROW(FIG_DANCER);
    ROW(FIG_BULLFIGHTER);
    ROW(FIG_CARAVAN);
    ROW(FIG_JUNK);
    ROW(FIG_VAN_FOLLOWER);
    ROW(FIG_SIMPLE_CRIME);
    ROW(FIG_THIEF);
    ROW(FIG_RIOTER_TORCH);
    ROW(FIG_FISHING_BOAT);
    ROW(FIG_MARKET_GIRL);
    ROW(FIG_PRIEST);
    ROW(FIG_BUBBLES);
    ROW(FIG_TEACHER);
    ROW(FIG_LIBRARIAN);
    ROW(FIG_DENTIST);
    ROW(FIG_PHYSICIAN);
    ROW(FIG_APOTHECARY);
    ROW(FIG_EMBALMER);
    ROW(FIG_WORKER);
    ROW(FIG_MAP_FLAG);
    ROW(FIG_FLOTSAM);
    ROW(FIG_DOCKER);
    ROW(FIG_BUYER);
    ROW(FIG_PATRICIAN);
    ROW(FIG_BARBARIAN);
    ROW(FIG_WALLGUY);
    ROW(FIG_ENEMY_MISS);
    ROW(FIG_ENEMY_AUX);
    ROW(FIG_ENEMY_HEAVY);
    ROW(FIG_ENEMY_CAMEL);
    ROW(FIG_ENEMY_ELEPHANT);
    ROW(FIG_BARB_CHARIOT);
    ROW(FIG_BARB_LIGHT);
    ROW(FIG_BARB_HEAVY);
    ROW(FIG_BARB_MISS);
    ROW(FIG_BARB_HORSE);
    ROW(FIG_BARB_HEAVY2);
    ROW(FIG_EGYPT_AUX);
    ROW(FIG_EGYPT_MISS);
    ROW(FIG_EGYPT_HEAVY);
    ROW(FIG_ENEMY_LEG_HEAVY);
    ROW(FIG_BARB_DONKEY);
    ROW(FIG_ARROW);
    ROW(FIG_PLAYER_MISSILE);
    ROW(FIG_BOLT);
    ROW(FIG_BALLISTA);
    ROW(FIG_CREATURE);
    ROW(FIG_MISSIONARY);
    ROW(FIG_SEAGULLS);
    ROW(FIG_GRANARY_BOY);
    ROW(FIG_SHIPWRECK);
    ROW(FIG_BIRDS);
    ROW(FIG_OSTRICH);
    ROW(FIG_ANTELOPE);
    ROW(FIG_ENEMY_MISSILE);
    ROW(FIG_CHARIOT_RACERS);
    ROW(FIG_HUNTER);
    ROW(FIG_HUNTER_SPEAR);
    ROW(FIG_LUMBERJACK);
    ROW(FIG_FERRY_BOAT);
    ROW(FIG_TRANSPORT);
    ROW(FIG_WARSHIP);
    ROW(FIG_CARPENTER);
    ROW(FIG_BRICK_LAYER);
    ROW(FIG_STONE_MASON);
    ROW(FIG_CROC);
    ROW(FIG_HYENA);
    ROW(FIG_HIPPO);
    ROW(FIG_LABORER);
    ROW(FIG_PULLED_STONE);
    ROW(FIG_WATER_CARRIER);
    ROW(FIG_POLICEMAN);
    ROW(FIG_MAGISTRATE);
    ROW(FIG_REED_CUTTER);
    ROW(FIG_FESTIVAL_PRIEST);
    ROW(FIG_ENEMY_TRANSPORT);
    ROW(FIG_ENEMY_WARSHIP);
    ROW(FIG_FUNERAL_WALKER);
    ROW(FIG_JUMPING_FISH);
    ROW(FIG_STONE_PULLER);
    ROW(FIG_SHOWMAN);
    ROW(FIG_PLAGUE_DUDE);
    ROW(FIG_BEDOUIN);
    ROW(FIG_EGYPT_WARSHIP);
    ROW(FIG_EGYPT_TRANSPORT);
#undef ROW
    return t;
}

constexpr FigureTypeNames figure_names = make_figure_type_names();

// Complements the row count. If two constants shared a number and another number went unused, the
// count would still be 102 but one row would stay empty. An extra ROW for a filled number leaves
// no empty row, and there the count gives it away.
constexpr bool every_row_named()
{
    for (const char *name : figure_names.names)
        if (name[0] == '\0')
            return false;
    return true;
}

// Every type 0..101 has a name: a missing or doubled constant leaves an empty row.
static_assert(figure_names.rows_written == FIG_TYPE_COUNT && every_row_named(),
              "figure type names have a gap");

} // namespace

// constinit guarantees that the table is ready before any dynamic initialisation, so static
// constructors in other files can read it.
constinit const std::array<const char *, FIG_TYPE_COUNT> figure_type_names = figure_names.names;

const char *figure_type_name(int type)
{
    // The check has to come before the cast, because -1 converted to size_t becomes a huge index.
    // Callers get a string literal in either case, never null, and must not free it.
    if (!figure_type_is_valid(type))
        return "";
    return figure_type_names[static_cast<std::size_t>(type)];
}
