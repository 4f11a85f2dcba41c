// The demo balance tables. The aim is a small demo city that works at Normal: a few houses evolve to the
// middle levels when water, a temple, a market and entertainment reach them; farms, gatherers and
// workshops staff up with the people a dozen houses give; soldiers beat a small raiding party.
//
// Reasoning behind the numbers:
// - Costs: a 1x1 service costs about as much as a month of a small city's taxes (30-60), a workshop
//   40-80, large buildings 150-500, monuments are paid mostly in goods. Houses cost only the plot (10).
// - Labour: 4-6 workers for small services, 10-20 for industries, 20-40 for large buildings. A level-5
//   house holds 15 people, so 12 houses staff about five buildings.
// - Fire and collapse risk: the counters fire or collapse at 1000; daily rises of 1-6 make a neglected
//   workshop burn after a few months while a fireman's round every few weeks keeps it safe.
// - Desirability: industries push it down close by (-4, fading by 1 per ring over 4 rings), temples,
//   gardens, plazas and statues raise it; houses' evolve thresholds climb by 4 per level so the top
//   levels need those.
// - Difficulty scales costs (60 % .. 160 %), risks (50 % .. 150 %), enemy strength (60 % .. 150 %), the
//   desirability a house needs (-10 .. +10) and the mood the taxes cause.
#include "tools/demo_balance.h"

#include "records/building_types.h"
#include "records/figure_types.h"

#include <cstring>

namespace
{

const int32_t cost_percent[DIFFICULTY_COUNT] = {60, 80, 100, 125, 160};
const int32_t risk_percent[DIFFICULTY_COUNT] = {50, 75, 100, 125, 150};
const int32_t enemy_percent[DIFFICULTY_COUNT] = {60, 80, 100, 120, 150};
const int32_t soldier_percent[DIFFICULTY_COUNT] = {130, 115, 100, 90, 80};
const int32_t desirability_shift[DIFFICULTY_COUNT] = {-10, -5, 0, 5, 10};

int32_t difficulty_row(int32_t difficulty)
{
    return difficulty >= 0 && difficulty < DIFFICULTY_COUNT ? difficulty : 2;
}

int32_t scaled(int32_t value, int32_t percent)
{
    return value * percent / 100;
}

struct BuildingRow {
    int32_t type;
    BuildingModel model; // at Normal
};

// clang-format off
// {type, {cost, desirability value, step, step size, range, laborers, fire, damage, walker goods, visit}}
const BuildingRow building_rows[] = {
    {5,                          {4,    0,  0, 0, 0,  0, 0, 0, 0, 0}},   // road
    {6,                          {12,   0,  0, 0, 0,  0, 0, 0, 0, 0}},   // wall piece
    {7,                          {20,   0,  0, 0, 0,  0, 0, 0, 0, 0}},   // water structure
    {8,                          {8,    0,  0, 0, 0,  0, 0, 0, 0, 0}},   // canal tile
    {BUILD_DIG,                  {2,    0,  0, 0, 0,  0, 0, 0, 0, 0}},
    {BUILD_HOUSE1,               {10,  -2,  1, 1, 2,  0, 2, 0, 0, 0}},
    {BUILD_MUSICIAN,             {40,   2, -1, 1, 2,  6, 3, 2, 0, 0}},
    {BUILD_JUGGLER,              {30,   2, -1, 1, 2,  5, 3, 2, 0, 0}},
    {BUILD_SENET_HOUSE,          {150,  4, -1, 1, 4, 20, 3, 2, 1, 0}},
    {BUILD_DANCER,               {60,   3, -1, 1, 3,  8, 3, 2, 0, 0}},
    {BUILD_MUSICIAN_TRAIN,       {50,  -2,  1, 1, 2,  8, 3, 2, 0, 0}},
    {BUILD_DANCER_TRAIN,         {80,  -2,  1, 1, 2, 10, 3, 2, 0, 0}},
    {BUILD_JUGGLING_TRAIN,       {40,  -2,  1, 1, 2,  6, 3, 2, 0, 0}},
    {BUILD_PLAZA,                {6,    4, -1, 2, 4,  0, 0, 0, 0, 0}},
    {BUILD_SMALL_PARK,           {12,   3, -1, 1, 3,  0, 0, 0, 0, 0}},
    {41,                         {20,   3, -1, 1, 3,  0, 0, 0, 0, 0}},   // small statue
    {42,                         {60,   6, -1, 1, 6,  0, 0, 0, 0, 0}},   // medium statue
    {43,                         {150, 10, -2, 1, 5,  0, 0, 0, 0, 0}},   // large statue
    {46,                         {40,   0,  0, 0, 0,  5, 2, 2, 0, 50}},  // apothecary
    {BUILD_MORTUARY,             {70,  -3,  1, 1, 3,  8, 2, 2, 1, 0}},
    {49,                         {40,   0,  0, 0, 0,  5, 2, 2, 0, 0}},   // dentist
    {BUILD_DIST_CENTRE,          {100,  0,  0, 0, 0, 10, 2, 2, 0, 0}},
    {BUILD_SCHOOL,               {60,   2, -1, 1, 2, 10, 2, 2, 1, 0}},
    {BUILD_LIBRARY,              {120,  4, -1, 1, 4, 20, 3, 2, 1, 0}},
    {BUILD_TRAINING_GROUND,      {100, -3,  1, 1, 3,  0, 0, 1, 0, 0}},
    {BUILD_PREFECTURE,           {40,   0,  0, 0, 0,  6, 1, 1, 0, 100}},
    {BUILD_ARCH,                 {80,   4, -1, 1, 4,  0, 0, 0, 0, 0}},
    {BUILD_FORT,                 {500, -6,  2, 1, 3,  0, 0, 1, 0, 0}},
    {40,                         {500, -6,  2, 1, 3,  0, 0, 1, 0, 0}},   // fort of charioteers
    {44,                         {500, -6,  2, 1, 3,  0, 0, 1, 0, 0}},   // fort of archers
    {45,                         {500, -6,  2, 1, 3,  0, 0, 1, 0, 0}},   // fort of infantry
    {58,                         {60,  -2,  1, 1, 2,  5, 0, 1, 0, 0}},   // gatehouse
    {59,                         {80,  -2,  1, 1, 2,  6, 0, 1, 0, 0}},   // tower
    {BUILD_TEMP_OSIRIS_SMALL,    {80,   4, -1, 1, 4,  8, 2, 1, 0, 0}},
    {BUILD_TEMP_RA_SMALL,        {80,   4, -1, 1, 4,  8, 2, 1, 0, 0}},
    {BUILD_TEMP_PTAH_SMALL,      {80,   4, -1, 1, 4,  8, 2, 1, 0, 0}},
    {BUILD_TEMP_SETH_SMALL,      {80,   4, -1, 1, 4,  8, 2, 1, 0, 0}},
    {BUILD_TEMP_BAST_SMALL,      {80,   4, -1, 1, 4,  8, 2, 1, 0, 0}},
    {BUILD_TEMP_OSIRIS_LARGE,    {400,  8, -1, 2, 6, 30, 2, 1, 0, 0}},
    {BUILD_TEMP_RA_LARGE,        {400,  8, -1, 2, 6, 30, 2, 1, 0, 40}},
    {BUILD_TEMP_PTAH_LARGE,      {400,  8, -1, 2, 6, 30, 2, 1, 1, 0}},
    {BUILD_TEMP_SETH_LARGE,      {400,  8, -1, 2, 6, 30, 2, 1, 1, 40}},
    {BUILD_TEMP_BAST_LARGE,      {400,  8, -1, 2, 6, 30, 2, 1, 0, 0}},
    {BUILD_MARKET,               {40,  -2,  1, 1, 3,  5, 3, 2, 0, 0}},
    {BUILD_GRANARY,              {120, -4,  1, 1, 4, 12, 3, 2, 0, 0}},
    {BUILD_WAREHOUSE,            {60,  -4,  1, 1, 4,  6, 4, 2, 0, 0}},
    {BUILD_SHIPYARD,             {100, -6,  2, 1, 3, 10, 4, 2, 0, 0}},
    {BUILD_DOCK,                 {100, -6,  2, 1, 3, 12, 3, 2, 0, 0}},
    {BUILD_FISHING_WHARF,        {60,  -4,  1, 1, 4,  6, 3, 2, 0, 0}},
    {77,                         {150,  6, -1, 1, 6,  0, 1, 1, 0, 0}},   // personal mansion
    {78,                         {300,  8, -1, 1, 6,  0, 1, 1, 0, 0}},   // family mansion
    {79,                         {500, 10, -2, 1, 5,  0, 1, 1, 0, 0}},   // dynasty mansion
    {BUILD_MISSION,              {100,  0,  0, 0, 0,  0, 0, 0, 0, 0}},
    {BUILD_ENG_POST,             {30,   0,  0, 0, 0,  5, 1, 1, 0, 100}},
    {82,                         {20,   0,  0, 0, 0,  0, 0, 0, 0, 0}},   // low bridge
    {83,                         {40,   0,  0, 0, 0,  0, 0, 0, 0, 0}},   // ship bridge
    {85,                         {400,  6, -1, 2, 6, 25, 2, 1, 0, 0}},   // courthouse
    {86,                         {100,  2, -1, 1, 2, 10, 2, 1, 0, 0}},   // tax office
    {BUILD_NATIVE_HUT,           {0,    0,  0, 0, 0,  0, 0, 0, 0, 0}},
    {BUILD_WATERLIFT,            {60,  -2,  1, 1, 2,  5, 0, 1, 0, 0}},
    {BUILD_WELL,                 {5,    1, -1, 1, 1,  0, 0, 0, 0, 0}},
    {BUILD_MILITARY_ACADEMY,     {300, -3,  1, 1, 3, 20, 2, 1, 0, 0}},
    {BUILD_BARRACKS,             {150, -5,  1, 1, 5, 10, 3, 2, 1, 0}},
    {BUILD_BARLEY_FARM,          {40,  -2,  1, 1, 2, 10, 1, 0, 0, 0}},
    {BUILD_FLAX_FARM,            {40,  -2,  1, 1, 2, 10, 1, 0, 0, 0}},
    {BUILD_WHEAT_FARM,           {40,  -2,  1, 1, 2, 10, 1, 0, 0, 0}},
    {BUILD_LETTUCE_FARM,         {40,  -2,  1, 1, 2, 10, 1, 0, 0, 0}},
    {BUILD_POM_FARM,             {40,  -2,  1, 1, 2, 10, 1, 0, 0, 0}},
    {BUILD_CHICPEAS_FARM,        {40,  -2,  1, 1, 2, 10, 1, 0, 0, 0}},
    {BUILD_QUARRY,               {60,  -6,  1, 1, 6, 12, 0, 3, 0, 0}},
    {BUILD_SPECIAL_QUARRY,       {60,  -6,  1, 1, 6, 12, 0, 3, 0, 0}},
    {BUILD_LUMBER_MILL,          {40,  -4,  1, 1, 4, 10, 5, 1, 0, 0}},
    {BUILD_CLAY_PIT,             {40,  -3,  1, 1, 3, 10, 0, 2, 0, 0}},
    {BUILD_BREWERY,              {60,  -4,  1, 1, 4, 12, 5, 2, 0, 0}},
    {BUILD_LINEN_WORKSHOP,       {60,  -4,  1, 1, 4, 12, 5, 2, 0, 0}},
    {BUILD_WEAPONS_WORKSHOP,     {80,  -5,  1, 1, 5, 12, 6, 2, 0, 0}},
    {BUILD_LUX_GOODS_WORKSHOP,   {80,  -4,  1, 1, 4, 12, 5, 2, 0, 0}},
    {BUILD_POTTERY_WORKSHOP,     {50,  -4,  1, 1, 4, 12, 6, 2, 0, 0}},
    {BUILD_HUNTING_LODGE,        {30,  -4,  1, 1, 4,  6, 3, 1, 0, 0}},
    {BUILD_FERRY,                {80,  -2,  1, 1, 2,  5, 0, 1, 0, 0}},
    {BUILD_SHRINE_GOD0,          {15,   2, -1, 1, 2,  0, 0, 0, 0, 0}},
    {BUILD_SHRINE_GOD1,          {15,   2, -1, 1, 2,  0, 0, 0, 0, 0}},
    {BUILD_SHRINE_GOD2,          {15,   2, -1, 1, 2,  0, 0, 0, 0, 0}},
    {BUILD_SHRINE_GOD3,          {15,   2, -1, 1, 2,  0, 0, 0, 0, 0}},
    {BUILD_SHRINE_GOD4,          {15,   2, -1, 1, 2,  0, 0, 0, 0, 0}},
    {BUILD_GOLD_MINE,            {120, -6,  1, 1, 6, 12, 0, 4, 0, 0}},
    {BUILD_GEM_MINE,             {120, -6,  1, 1, 6, 12, 0, 4, 0, 0}},
    {BUILD_FIREHOUSE,            {30,   0,  0, 0, 0,  6, 0, 1, 0, 100}},
    {BUILD_NO_ACCESS,            {10,   0,  0, 0, 0,  0, 0, 0, 0, 0}},   // roadblock
    {168,                        {20,   0,  0, 0, 0,  0, 0, 0, 0, 0}},   // brick wall piece
    {169,                        {30,   0,  0, 0, 0,  0, 0, 0, 0, 0}},   // stone wall piece
    {170,                        {80,  -2,  1, 1, 2,  0, 0, 1, 0, 0}},   // mud gatehouse
    {BUILD_STONE_GATEHOUSE,      {120, -2,  1, 1, 2,  0, 0, 1, 0, 0}},
    {172,                        {100, -2,  1, 1, 2,  6, 0, 1, 0, 0}},   // brick tower
    {BUILD_STONE_TOWER,          {140, -2,  1, 1, 2,  6, 0, 1, 0, 0}},
    {BUILD_CARPENTER_LODGE,      {50,  -2,  1, 1, 2, 10, 3, 1, 0, 0}},
    {BUILD_BRICKLAYER_LODGE,     {50,  -2,  1, 1, 2, 10, 2, 1, 0, 0}},
    {BUILD_STONEMASON_LODGE,     {50,  -2,  1, 1, 2, 10, 2, 1, 0, 0}},
    {BUILD_LARGE_WELL,           {40,   2, -1, 1, 2,  4, 0, 1, 0, 0}},
    {BUILD_TRANSPORT_WHARF,      {120, -3,  1, 1, 3, 10, 3, 1, 0, 0}},
    {BUILD_WARSHIP_WHARF,        {200, -3,  1, 1, 3, 14, 3, 1, 0, 0}},
    {BUILD_PEASANT_HOUSE,        {50,  -3,  1, 1, 3, 10, 2, 1, 0, 0}},   // work camp: its laborers staff the flood plain farms
    {BUILD_PYRAMID,              {20,  10, -1, 2, 6,  0, 0, 0, 0, 0}},
    {184,                        {300,  4, -1, 1, 4, 20, 2, 1, 0, 60}},  // palace office
    {BUILD_MILITARY_ACADEMY2,    {300, -3,  1, 1, 3, 20, 2, 1, 0, 0}},
    {BUILD_MILITARY_ACADEMY3,    {300, -3,  1, 1, 3, 20, 2, 1, 0, 0}},
    {BUILD_PALACE1,              {400,  8, -1, 2, 6, 20, 2, 1, 1, 0}},
    {BUILD_PALACE2,              {700, 10, -2, 2, 5, 25, 2, 1, 1, 0}},
    {BUILD_PALACE3,              {1000, 12, -2, 2, 6, 30, 2, 1, 1, 0}},
    {190,                        {80,  -2,  1, 1, 3,  8, 3, 2, 0, 0}},   // bazaar
    {BUILD_GRANARY2,             {120, -4,  1, 1, 4, 12, 3, 2, 0, 0}},
    {192,                        {100, -4,  1, 1, 4, 10, 3, 2, 0, 0}},   // trade dock
    {BUILD_WAREHOUSE2,           {60,  -4,  1, 1, 4,  6, 4, 2, 0, 0}},
    {BUILD_MEAT_FARM,            {60,  -3,  1, 1, 3, 10, 2, 1, 0, 0}},
    {BUILD_REED_FARM,            {30,  -2,  1, 1, 2,  6, 3, 0, 0, 0}},
    {BUILD_FIGS_FARM,            {40,  -2,  1, 1, 2, 10, 1, 0, 0, 0}},
    {200,                        {80,  -2,  1, 1, 2,  6, 0, 1, 0, 0}},   // mud tower
    {201,                        {80,  -2,  1, 1, 2,  6, 0, 1, 0, 0}},   // gate tower
    {BUILD_LARGE_STONE_GATEHOUSE, {200, -2, 1, 1, 2,  8, 0, 1, 0, 0}},
    {BUILD_PAPYRUS_WORKSHOP,     {60,  -4,  1, 1, 4, 12, 5, 2, 0, 0}},
    {BUILD_BRICK_MAKER,          {60,  -4,  1, 1, 4, 12, 4, 2, 0, 0}},
    {BUILD_CHARIOT_BUILDER,      {150, -5,  1, 1, 5, 16, 5, 2, 0, 0}},
    {206,                        {60,   2, -1, 1, 2,  6, 2, 1, 0, 60}},  // physician
    {BUILD_OBELISK3x3,           {50,  10, -2, 1, 5,  0, 0, 0, 0, 0}},
    {BUILD_OBELISK5x5,           {80,  12, -2, 1, 6,  0, 0, 0, 0, 0}},
    {BUILD_FESTIVAL,             {200,  6, -1, 1, 6, 15, 1, 1, 0, 0}},
    {BUILD_SPHINX,               {300, 12, -2, 1, 6,  0, 0, 0, 0, 0}},
    {BUILD_SUN_TEMPLE,           {300, 10, -2, 1, 5,  0, 0, 0, 0, 0}},
    {BUILD_GRANITE_QUARRY,       {80,  -6,  1, 1, 6, 12, 0, 3, 0, 0}},
    {BUILD_COPPER_MINE,          {100, -6,  1, 1, 6, 12, 0, 4, 0, 0}},
    {BUILD_MORTUARY_TEMPLE,      {100,  6, -1, 1, 6,  0, 0, 0, 0, 0}},
    {BUILD_CAUSEWAY,             {50,   2, -1, 1, 2,  0, 0, 0, 0, 0}},
    {BUILD_VALLEY_TEMPLE,        {100,  6, -1, 1, 6,  0, 0, 0, 0, 0}},
    {BUILD_SANDSTONE_QUARRY,     {80,  -6,  1, 1, 6, 12, 0, 3, 0, 0}},
    {BUILD_MAUSOLEUM,            {400, 10, -2, 1, 5,  0, 0, 0, 0, 0}},
};

// {devolve, evolve, entertainment, water, religion, education, -, dentist, magistrate, health, food types,
//  pottery, linen, luxury, beer, crime increment, crime floor, prosperity, people, tax, health base,
//  disease risk} by level, at Normal. Levels 10..13 stand on 2x2, 14..17 on 3x3, 18 and 19 on 4x4.
const HouseModel house_rows[HOUSE_MODEL_ROWS] = {
    {-99, -10,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 60,   5,   5,  1, 40, 12},
    {-12,  -5,  0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 55,  10,   7,  1, 38, 12},
    { -7,   0,  0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 3, 50,  15,   9,  1, 36, 11},
    { -2,   4,  0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 3, 45,  20,  11,  2, 34, 11},
    {  2,   8, 10, 1, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 3, 40,  25,  13,  2, 32, 10},
    {  6,  12, 10, 1, 1, 1, 0, 0, 0, 0, 1, 2, 0, 0, 0, 3, 35,  30,  15,  2, 30, 10},
    { 10,  16, 15, 2, 1, 1, 0, 0, 0, 1, 1, 2, 0, 0, 0, 2, 30,  35,  16,  3, 28,  9},
    { 14,  20, 20, 2, 1, 1, 0, 0, 0, 1, 2, 2, 0, 0, 0, 2, 25,  40,  17,  3, 26,  9},
    { 18,  24, 25, 2, 2, 1, 0, 0, 0, 1, 2, 2, 0, 0, 2, 2, 20,  45,  18,  3, 24,  8},
    { 22,  28, 30, 2, 2, 1, 0, 0, 1, 1, 2, 2, 2, 0, 2, 2, 15,  50,  19,  4, 22,  8},
    { 26,  32, 35, 2, 2, 2, 0, 0, 1, 1, 2, 2, 2, 0, 2, 2, 12,  55,  80,  4, 20,  7},
    { 30,  36, 40, 2, 2, 2, 0, 1, 1, 1, 2, 2, 2, 0, 2, 1, 10,  60,  86,  5, 18,  7},
    { 34,  40, 45, 2, 3, 2, 0, 1, 1, 2, 2, 2, 2, 2, 2, 1,  8,  65,  92,  5, 16,  6},
    { 38,  44, 50, 2, 3, 2, 0, 1, 1, 2, 3, 2, 2, 2, 2, 1,  6,  70,  98,  6, 14,  6},
    { 42,  48, 55, 2, 3, 2, 0, 1, 1, 2, 3, 2, 2, 2, 2, 1,  5,  75, 160,  7, 12,  5},
    { 46,  52, 60, 2, 3, 3, 0, 1, 1, 2, 3, 2, 2, 2, 2, 1,  4,  80, 170,  8, 10,  5},
    { 50,  56, 65, 2, 3, 3, 0, 1, 1, 2, 3, 2, 2, 2, 2, 1,  3,  85, 180,  9,  8,  4},
    { 54,  60, 70, 2, 3, 3, 0, 1, 1, 2, 3, 3, 3, 2, 3, 1,  2,  90, 190, 10,  6,  4},
    { 58,  64, 75, 2, 3, 3, 0, 1, 1, 2, 3, 3, 3, 3, 3, 0,  1,  95, 320, 12,  4,  3},
    { 62, 100, 80, 2, 3, 3, 0, 1, 1, 2, 3, 3, 3, 3, 3, 0,  0, 100, 360, 14,  2,  3},
};

struct FigureRow {
    int32_t type;
    FigureTypeProperties props; // at Normal
};

// {combat category, max damage, attack, defence, missile defence, missile attack, range, reload, speed
//  class, army share %, straight run, rowing endurance, warship a, warship b}. Speed class 6 walks a tile
// in 15 ticks; walkers use it, carts are a little slower, chariots and missiles fast.
const FigureRow figure_rows[] = {
    {FIG_IMMIGRANT,       {0,  10,  0, 0, 0,  0, 0,  0,  6,  0,  0,   0, 0, 0}},
    {FIG_EMMIGRANT,       {0,  10,  0, 0, 0,  0, 0,  0,  6,  0,  0,   0, 0, 0}},
    {FIG_VAGRANT,         {0,  10,  0, 0, 0,  0, 0,  0,  6,  0,  0,   0, 0, 0}},
    {FIG_CART,            {0,  10,  0, 0, 0,  0, 0,  0,  5,  0,  0,   0, 0, 0}},
    {FIG_GHOST,           {0,   1,  0, 0, 0,  0, 0,  0,  6,  0,  0,   0, 0, 0}},
    {FIG_TAXMAN,          {0,  10,  0, 0, 0,  0, 0,  0,  6,  0,  0,   0, 0, 0}},
    {FIG_ENGINEER,        {0,  10,  0, 0, 0,  0, 0,  0,  6,  0,  0,   0, 0, 0}},
    {FIG_WAREHOUSEMAN,    {0,  10,  0, 0, 0,  0, 0,  0,  5,  0,  0,   0, 0, 0}},
    {FIG_FIREMAN,         {0,  10,  0, 0, 0,  0, 0,  0,  6,  0,  0,   0, 0, 0}},
    {FIG_LEG_MISS,        {3,  50,  4, 2, 4,  6, 8, 50,  6,  0,  0,   0, 0, 0}},
    {FIG_LEG_AUX,         {3,  80,  8, 4, 2,  0, 0,  0,  7,  0,  0,   0, 0, 0}},
    {FIG_LEG_HEAVY,       {3, 120, 10, 8, 6,  0, 0,  0,  6,  0,  0,   0, 0, 0}},
    {FIG_STANDARD,        {0, 100,  0, 0, 0,  0, 0,  0,  6,  0,  0,   0, 0, 0}},
    {FIG_JUGGLER,         {0,  10,  0, 0, 0,  0, 0,  0,  6,  0,  0,   0, 0, 0}},
    {FIG_MUSICIAN,        {0,  10,  0, 0, 0,  0, 0,  0,  6,  0,  0,   0, 0, 0}},
    {FIG_DANCER,          {0,  10,  0, 0, 0,  0, 0,  0,  6,  0,  0,   0, 0, 0}},
    {FIG_BULLFIGHTER,     {0,  10,  0, 0, 0,  0, 0,  0,  6,  0,  0,   0, 0, 0}},
    {FIG_CARAVAN,         {0,  20,  0, 0, 0,  0, 0,  0,  5,  0,  0,   0, 0, 0}},
    {FIG_VAN_FOLLOWER,    {0,  20,  0, 0, 0,  0, 0,  0,  5,  0,  0,   0, 0, 0}},
    {FIG_THIEF,           {0,  10,  0, 0, 0,  0, 0,  0,  7,  0,  0,   0, 0, 0}},
    {FIG_RIOTER_TORCH,    {1,  10,  2, 0, 0,  0, 0,  0,  7,  0,  0,   0, 0, 0}},
    {FIG_FISHING_BOAT,    {0,  40,  0, 0, 0,  0, 0,  0,  6,  0,  0, 200, 0, 0}},
    {FIG_JUNK,            {0,  80,  0, 0, 0,  0, 0,  0,  6,  0,  0,   0, 0, 0}},
    {FIG_MARKET_GIRL,     {0,  10,  0, 0, 0,  0, 0,  0,  6,  0,  0,   0, 0, 0}},
    {FIG_PRIEST,          {0,  10,  0, 0, 0,  0, 0,  0,  6,  0,  0,   0, 0, 0}},
    {FIG_TEACHER,         {0,  10,  0, 0, 0,  0, 0,  0,  6,  0,  0,   0, 0, 0}},
    {FIG_LIBRARIAN,       {0,  10,  0, 0, 0,  0, 0,  0,  6,  0,  0,   0, 0, 0}},
    {FIG_DENTIST,         {0,  10,  0, 0, 0,  0, 0,  0,  6,  0,  0,   0, 0, 0}},
    {FIG_PHYSICIAN,       {0,  10,  0, 0, 0,  0, 0,  0,  6,  0,  0,   0, 0, 0}},
    {FIG_APOTHECARY,      {0,  10,  0, 0, 0,  0, 0,  0,  6,  0,  0,   0, 0, 0}},
    {FIG_EMBALMER,        {0,  10,  0, 0, 0,  0, 0,  0,  6,  0,  0,   0, 0, 0}},
    {FIG_WORKER,          {0,  10,  0, 0, 0,  0, 0,  0,  6,  0,  0,   0, 0, 0}},
    {FIG_DOCKER,          {0,  10,  0, 0, 0,  0, 0,  0,  5,  0,  0,   0, 0, 0}},
    {FIG_BUYER,           {0,  10,  0, 0, 0,  0, 0,  0,  6,  0,  0,   0, 0, 0}},
    {FIG_PATRICIAN,       {0,  10,  0, 0, 0,  0, 0,  0,  6,  0,  0,   0, 0, 0}},
    {FIG_BARBARIAN,       {1,  60,  6, 2, 0,  0, 0,  0,  6, 40,  0,   0, 0, 0}},
    {FIG_WALLGUY,         {3,  50,  4, 4, 6,  6, 9, 40,  6,  0,  0,   0, 0, 0}},
    {FIG_ENEMY_MISS,      {7,  50,  4, 2, 3,  5, 8, 50,  6, 30,  0,   0, 0, 0}},
    {FIG_ENEMY_AUX,       {7,  70,  7, 3, 2,  0, 0,  0,  7, 40,  0,   0, 0, 0}},
    {FIG_ENEMY_HEAVY,     {7, 100,  9, 6, 4,  0, 0,  0,  6, 30,  0,   0, 0, 0}},
    {FIG_ENEMY_CAMEL,     {7,  90,  8, 4, 2,  0, 0,  0,  8, 20,  0,   0, 0, 0}},
    {FIG_ENEMY_ELEPHANT,  {7, 200, 12, 8, 6,  0, 0,  0,  5, 10,  0,   0, 0, 0}},
    {FIG_BARB_CHARIOT,    {7, 100, 10, 4, 2,  0, 0,  0, 12, 20,  0,   0, 0, 0}},
    {FIG_BARB_LIGHT,      {7,  60,  6, 2, 1,  0, 0,  0,  7, 40,  0,   0, 0, 0}},
    {FIG_BARB_HEAVY,      {7, 100,  9, 6, 3,  0, 0,  0,  6, 30,  0,   0, 0, 0}},
    {FIG_BARB_MISS,       {7,  50,  4, 2, 3,  5, 8, 50,  6, 30,  0,   0, 0, 0}},
    {FIG_BARB_HORSE,      {7,  80,  8, 3, 2,  0, 0,  0, 10, 20,  0,   0, 0, 0}},
    {FIG_BARB_HEAVY2,     {7, 110, 10, 7, 4,  0, 0,  0,  6, 20,  0,   0, 0, 0}},
    {FIG_EGYPT_AUX,       {7,  70,  7, 3, 2,  0, 0,  0,  7, 40,  0,   0, 0, 0}},
    {FIG_EGYPT_MISS,      {7,  50,  4, 2, 3,  5, 8, 50,  6, 30,  0,   0, 0, 0}},
    {FIG_EGYPT_HEAVY,     {7, 100,  9, 6, 4,  0, 0,  0,  6, 30,  0,   0, 0, 0}},
    {FIG_ENEMY_LEG_HEAVY, {7, 110, 10, 7, 4,  0, 0,  0,  6, 30,  0,   0, 0, 0}},
    {FIG_BARB_DONKEY,     {0,  30,  0, 0, 0,  0, 0,  0,  5,  0,  0,   0, 0, 0}},
    {FIG_ARROW,           {0,   1,  0, 0, 0,  0, 0,  0, 12,  0,  0,   0, 0, 0}},
    {FIG_PLAYER_MISSILE,  {0,   1,  0, 0, 0,  0, 0,  0, 12,  0,  0,   0, 0, 0}},
    {FIG_BOLT,            {0,   1,  0, 0, 0,  0, 0,  0, 12,  0,  0,   0, 0, 0}},
    {FIG_BALLISTA,        {2,  80,  0, 4, 8, 12, 12, 80, 0,  0,  0,   0, 0, 0}},
    {FIG_MISSIONARY,      {0,  10,  0, 0, 0,  0, 0,  0,  6,  0,  0,   0, 0, 0}},
    {FIG_GRANARY_BOY,     {0,  10,  0, 0, 0,  0, 0,  0,  6,  0,  0,   0, 0, 0}},
    {FIG_OSTRICH,         {0,  20,  0, 0, 0,  0, 0,  0,  8,  0,  6,   0, 0, 0}},
    {FIG_ANTELOPE,        {0,  20,  0, 0, 0,  0, 0,  0,  9,  0,  6,   0, 0, 0}},
    {FIG_BIRDS,           {0,  10,  0, 0, 0,  0, 0,  0, 10,  0,  0,   0, 0, 0}},
    {FIG_FLOTSAM,         {0,   1,  0, 0, 0,  0, 0,  0,  4,  0,  0,   0, 0, 0}},
    {FIG_ENEMY_MISSILE,   {0,   1,  0, 0, 0,  0, 0,  0, 12,  0,  0,   0, 0, 0}},
    {FIG_HUNTER,          {0,  10,  0, 0, 0,  0, 0,  0,  6,  0,  0,   0, 0, 0}},
    {FIG_HUNTER_SPEAR,    {0,   1,  0, 0, 0,  0, 0,  0, 12,  0,  0,   0, 0, 0}},
    {FIG_LUMBERJACK,      {0,  10,  0, 0, 0,  0, 0,  0,  6,  0,  0,   0, 0, 0}},
    {FIG_FERRY_BOAT,      {0,  40,  0, 0, 0,  0, 0,  0,  6,  0,  0, 200, 0, 0}},
    {FIG_TRANSPORT,       {3, 100,  0, 4, 4,  0, 0,  0,  7,  0,  0, 300, 4, 0}},
    {FIG_WARSHIP,         {3, 150,  8, 6, 6,  6, 6, 60,  8,  0,  0, 300, 8, 6}},
    {FIG_CARPENTER,       {0,  10,  0, 0, 0,  0, 0,  0,  6,  0,  0,   0, 0, 0}},
    {FIG_BRICK_LAYER,     {0,  10,  0, 0, 0,  0, 0,  0,  6,  0,  0,   0, 0, 0}},
    {FIG_STONE_MASON,     {0,  10,  0, 0, 0,  0, 0,  0,  6,  0,  0,   0, 0, 0}},
    {FIG_CROC,            {1,  80,  8, 4, 0,  0, 0,  0,  5,  0,  4,   0, 0, 0}},
    {FIG_HYENA,           {1,  40,  5, 2, 0,  0, 0,  0,  9,  0,  4,   0, 0, 0}},
    {FIG_HIPPO,           {1, 120, 10, 6, 0,  0, 0,  0,  5,  0,  4,   0, 0, 0}},
    {FIG_LABORER,         {0,  10,  0, 0, 0,  0, 0,  0,  6,  0,  0,   0, 0, 0}},
    {FIG_WATER_CARRIER,   {0,  10,  0, 0, 0,  0, 0,  0,  6,  0,  0,   0, 0, 0}},
    {FIG_POLICEMAN,       {1,  40,  5, 2, 0,  0, 0,  0,  6,  0,  0,   0, 0, 0}},
    {FIG_MAGISTRATE,      {0,  10,  0, 0, 0,  0, 0,  0,  6,  0,  0,   0, 0, 0}},
    {FIG_REED_CUTTER,     {0,  10,  0, 0, 0,  0, 0,  0,  6,  0,  0,   0, 0, 0}},
    {FIG_FESTIVAL_PRIEST, {0,  10,  0, 0, 0,  0, 0,  0,  6,  0,  0,   0, 0, 0}},
    {FIG_ENEMY_TRANSPORT, {3, 100,  0, 4, 4,  0, 0,  0,  7,  0,  0, 300, 4, 0}},
    {FIG_ENEMY_WARSHIP,   {3, 140,  7, 5, 5,  6, 6, 60,  8,  0,  0, 300, 8, 6}},
    {FIG_FUNERAL_WALKER,  {0,  10,  0, 0, 0,  0, 0,  0,  6,  0,  0,   0, 0, 0}},
    {FIG_STONE_PULLER,    {0,  10,  0, 0, 0,  0, 0,  0,  4,  0,  0,   0, 0, 0}},
    {FIG_SHOWMAN,         {0,  10,  0, 0, 0,  0, 0,  0,  6,  0,  0,   0, 0, 0}},
    {FIG_PLAGUE_DUDE,     {0,  10,  0, 0, 0,  0, 0,  0,  6,  0,  0,   0, 0, 0}},
    {FIG_BEDOUIN,         {1,  60,  6, 3, 1,  0, 0,  0,  8, 30,  0,   0, 0, 0}},
    {FIG_EGYPT_WARSHIP,   {3, 150,  8, 6, 6,  6, 6, 60,  8,  0,  0, 300, 8, 6}},
    {FIG_EGYPT_TRANSPORT, {3, 100,  0, 4, 4,  0, 0,  0,  7,  0,  0, 300, 4, 0}},
};

// The five enemy kinds of a nation, copied at mission start over figure types 44, 43, 45, 93, 92:
// infantry, archers, heavy infantry, warship, transport.
const FigureTypeProperties enemy_kinds[5] = {
    {1,  70, 7, 3, 2, 0, 0,  0, 7, 40, 0,   0, 0, 0},
    {2,  50, 4, 2, 3, 5, 8, 50, 6, 30, 0,   0, 0, 0},
    {1, 100, 9, 6, 4, 0, 0,  0, 6, 30, 0,   0, 0, 0},
    {3, 140, 7, 5, 5, 6, 6, 60, 8,  0, 0, 300, 8, 6},
    {3, 100, 0, 4, 4, 0, 0,  0, 7,  0, 0, 300, 4, 0},
};
// Strength of the eight nations in percent of the kinds above: raiders first, great powers last.
const int32_t nation_percent[8] = {70, 80, 90, 100, 100, 110, 120, 130};
// clang-format on

bool is_player_soldier(int32_t type)
{
    return type == FIG_LEG_MISS || type == FIG_LEG_AUX || type == FIG_LEG_HEAVY || type == FIG_WARSHIP ||
           type == FIG_EGYPT_WARSHIP;
}

bool is_hostile(int32_t type)
{
    return (type >= FIG_BARBARIAN && type <= FIG_ENEMY_LEG_HEAVY && type != FIG_WALLGUY &&
            type != FIG_EGYPT_AUX && type != FIG_EGYPT_MISS && type != FIG_EGYPT_HEAVY) ||
           type == FIG_ENEMY_WARSHIP || type == FIG_BEDOUIN;
}

void scale_combat(FigureTypeProperties &p, int32_t percent)
{
    p.max_damage = scaled(p.max_damage, percent);
    p.attack = scaled(p.attack, percent);
    p.defence = scaled(p.defence, percent);
    p.missile_attack = scaled(p.missile_attack, percent);
}

} // namespace

void demo_balance_buildings(int32_t difficulty, BuildingModel out[BUILDING_MODEL_ROWS])
{
    int32_t d = difficulty_row(difficulty);
    std::memset(out, 0, sizeof(BuildingModel) * BUILDING_MODEL_ROWS);
    for (const BuildingRow &row : building_rows) {
        BuildingModel m = row.model;
        m.cost = scaled(m.cost, cost_percent[d]);
        m.fire_risk = scaled(m.fire_risk, risk_percent[d]);
        m.damage_risk = scaled(m.damage_risk, risk_percent[d]);
        out[row.type] = m;
    }
    // Houses above the plot are never placed directly; they share the plot's desirability and risks.
    for (int32_t type = BUILD_HOUSE2; type <= BUILD_HOUSE20; type++) {
        out[type] = out[BUILD_HOUSE1];
        out[type].cost = 0;
        int32_t level = type - BUILD_HOUSE1;
        int32_t value = level < 6 ? -2 : (level < 12 ? 0 : 2);
        out[type].desirability_value = value;
        out[type].desirability_step = value < 0 ? 1 : (value > 0 ? -1 : 0);
        out[type].desirability_range = value == 0 ? 0 : 2;
        out[type].damage_risk = level < 2 ? 0 : scaled(1, risk_percent[d]);
    }
}

void demo_balance_houses(int32_t difficulty, HouseModel out[HOUSE_MODEL_ROWS])
{
    int32_t d = difficulty_row(difficulty);
    for (int32_t level = 0; level < HOUSE_MODEL_ROWS; level++) {
        HouseModel h = house_rows[level];
        if (level > 0)
            h.devolve_desirability += desirability_shift[d];
        if (level < HOUSE_MODEL_ROWS - 1)
            h.evolve_desirability += desirability_shift[d];
        h.crime_increment = scaled(h.crime_increment, risk_percent[d]);
        out[level] = h;
    }
}

void demo_balance_figures(int32_t difficulty, FigureTypeProperties out[FIGURE_MODEL_ROWS])
{
    int32_t d = difficulty_row(difficulty);
    std::memset(out, 0, sizeof(FigureTypeProperties) * FIGURE_MODEL_ROWS);
    for (const FigureRow &row : figure_rows) {
        FigureTypeProperties p = row.props;
        if (is_player_soldier(row.type))
            scale_combat(p, soldier_percent[d]);
        else if (is_hostile(row.type))
            scale_combat(p, enemy_percent[d]);
        out[row.type] = p;
    }
}

void demo_balance_enemies(int32_t difficulty, FigureTypeProperties out[ENEMY_MODEL_ROWS])
{
    int32_t d = difficulty_row(difficulty);
    for (int32_t nation = 0; nation < 8; nation++) {
        for (int32_t kind = 0; kind < 5; kind++) {
            FigureTypeProperties p = enemy_kinds[kind];
            scale_combat(p, nation_percent[nation] * enemy_percent[d] / 100);
            out[nation * 5 + kind] = p;
        }
    }
}

void demo_balance_tax_sentiment(int32_t difficulty, int32_t out[TAX_SENTIMENT_ROWS][TAX_SENTIMENT_COLUMNS])
{
    // Rates up to about 8 % please the people, above it they grumble; the more people the collectors
    // reach (the column), the stronger the effect. Harder levels take the neutral rate down.
    // People no collector reaches (column 0) are glad of it: at Normal enough to outweigh the worst
    // shortage of jobs, so a young town that has no tax collectors yet (the first missions have no labour
    // advisor to show the jobs) holds its people while they are fed; on the hard levels idleness still
    // drives them away.
    int32_t neutral = 10 - difficulty_row(difficulty);
    const int32_t untaxed = neutral - 5;
    for (int32_t rate = 0; rate < TAX_SENTIMENT_ROWS; rate++) {
        for (int32_t column = 0; column < TAX_SENTIMENT_COLUMNS; column++) {
            int32_t value = column == 0 ? untaxed : (neutral - rate) * (column + 2) / 6;
            out[rate][column] = value < -20 ? -20 : (value > 10 ? 10 : value);
        }
    }
}

void demo_balance_trade_recommends(int32_t out[TRADE_RECOMMEND_ROWS][TRADE_RECOMMEND_COLUMNS])
{
    // clang-format off
    // food, pottery, beer, linen, papyrus, luxury goods: stock targets by population band.
    static const int32_t rows[TRADE_RECOMMEND_ROWS][TRADE_RECOMMEND_COLUMNS] = {
        { 800,  200,   0,   0,   0,   0}, // up to 999 people
        {1600,  400, 200, 200,   0, 100}, // up to 2499
        {2400,  800, 400, 400, 200, 200}, // up to 4999
        {3200, 1200, 800, 800, 400, 400}, // more
    };
    // clang-format on
    std::memcpy(out, rows, sizeof rows);
}
