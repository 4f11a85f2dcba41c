// The two city records: every aggregate of a city (money, people, labour, finance lines, ratings, gods,
// monuments, army counts, goods held). Saved byte for byte, so every offset below is a file layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr int CITY_RECORD_COUNT = 2;
// Record 1 is the player's city; record 0 exists in files but is never the player's.
constexpr int CITY_PLAYER = 1;
constexpr int CITY_LABOR_CATEGORIES = 10;
constexpr int CITY_RESOURCE_SLOTS = 36;

// One labour category of the city (20 bytes).
struct LaborCategory {
    int32_t needed;         // workers needed by the counted buildings
    int32_t allocated;      // workers given to the category
    int32_t houses_reached; // sum of the counted buildings' acc
    int32_t buildings;      // counted buildings
    int32_t priority;       // 0 none, 1..9 set by the player (1 served first)
};
static_assert(sizeof(LaborCategory) == 20);

// One entry of the largest road networks list (8 bytes); (0, 0) when unused.
struct RoadNetworkEntry {
    int32_t network_id;
    int32_t tile_count;
};
static_assert(sizeof(RoadNetworkEntry) == 8);

// Field names follow their owners; where two owners name the same bytes an anonymous union gives both
// names (the bytes are one value, read and written through either). reserved_0xNNNN arrays are bytes no
// code names; they are kept so that files round-trip unchanged. The need counters run from 0x4304 to
// 0x435C with the sphinx stage at 0x433A inside that range: clear the counters one by one, never the range.
struct CityRecord {
    uint8_t reserved_0x0000[2];
    uint8_t player_city;   // 0x0002 set to 1 in the player's city at mission start
    uint8_t player_city_2; // 0x0003 second player-city byte, set with the first
    uint8_t reserved_0x0004[4];
    int32_t tax_rate;           // 0x0008 percent, 0..25
    int32_t treasury;           // 0x000C
    int32_t sentiment;          // 0x0010 city sentiment 0..100
    int32_t city_health_target; // 0x0014
    int32_t city_health;        // 0x0018 0..100
    uint8_t reserved_0x001c[8];
    int32_t population;               // 0x0024 sum of population_by_age
    int32_t population_last_year;     // 0x0028
    int32_t people_aged_0_to_13;      // 0x002C
    int32_t people_aged_14_to_20;     // 0x0030
    int32_t housing_capacity;         // 0x0034
    int32_t housing_vacancies;        // 0x0038
    int32_t population_history[2400]; // 0x003C ring of month-end populations
    int32_t population_history_index; // 0x25BC next ring slot 0..2399
    int32_t population_history_count; // 0x25C0 months recorded
    int16_t population_by_age[100];   // 0x25C4 people aged 0..99 years
    int32_t population_by_level[20];  // 0x268C by house level, filled by the monthly tax pass
    int32_t births_this_year;         // 0x26DC
    int32_t deaths_this_year;         // 0x26E0
    int32_t people_lost;              // 0x26E4 lost with destroyed houses since the year end
    int32_t immigrants_wanted;        // 0x26E8
    int32_t emigrants_wanted;         // 0x26EC
    int32_t emigrants_carry;          // 0x26F0
    int32_t immigrants_carry;         // 0x26F4
    int32_t homeless;                 // 0x26F8
    int32_t population_change;        // 0x26FC
    int32_t population_average;       // 0x2700
    int32_t population_sum_years;     // 0x2704
    int32_t pop_level_upto_3;         // 0x2708
    int32_t pop_level_from_14;        // 0x270C
    int32_t population_years;         // 0x2710
    int32_t ageing_due;               // 0x2714
    int32_t birth_cursor;             // 0x2718 building id of the last birth
    int16_t death_cursor;             // 0x271C building id of the last death
    uint8_t reserved_0x271e[2];
    int32_t immigrants_today;   // 0x2720
    int32_t emigrants_today;    // 0x2724
    int32_t immigrants_refused; // 0x2728
    int32_t migration_rate;     // 0x272C -50..100
    uint8_t reserved_0x2730[4];
    int32_t emigration_delay;  // 0x2734 days
    int32_t immigration_delay; // 0x2738 days
    int32_t migration_month;   // 0x273C immigrants of this month
    int32_t migration_state;   // 0x2740
    uint8_t reserved_0x2744[14];
    int16_t storage_take_cursor; // 0x2752 yard id where the last take-in-turn stopped
    uint8_t reserved_0x2754[36];
    int16_t entry_x;      // 0x2778
    int16_t entry_y;      // 0x277A
    int32_t entry_offset; // 0x277C grid offset of the entry tile
    int16_t exit_x;       // 0x2780
    int16_t exit_y;       // 0x2782
    int32_t exit_offset;  // 0x2784 grid offset of the exit tile
    // The palace record, filled by the first palace set up while it is empty. No offsets are known for the
    // position and the flag; they take the reserved bytes around the id, laid out as the entry and exit.
    int16_t palace_x;                // 0x2788
    int16_t palace_y;                // 0x278A
    int32_t palace_offset;           // 0x278C grid offset; 0 while the record is empty
    int32_t palace_id;               // 0x2790 building id
    int16_t has_palace;              // 0x2794
    int16_t legacy_storage_room[30]; // 0x2796 files before version 123: storage room by resource
    // The palace level the build menu reads: the village palace is offered only while it is 0..5. No
    // offset is known for it and nothing in the game writes it, so a new city holds 0; a loaded game keeps
    // what its file holds.
    int16_t palace_level; // 0x27D2
    uint8_t reserved_0x27d4[10];
    int16_t legacy_goods_stock[30]; // 0x27DE files before version 123: goods stock by resource
    uint8_t reserved_0x281a[156];
    union { // 0x28B6 non-zero: the player switched production of that resource off
        int16_t resource_mothballed[36];
        int16_t industry_mothballed[36];
    };
    uint8_t reserved_0x28fe[2];
    int32_t legacy_granary_food[7];     // 0x2900 files before version 122: granary food counters
    int16_t input_stock[20];            // 0x291C by input code
    int16_t input_wanted[20];           // 0x2944 by input code
    int32_t food_total;                 // 0x296C
    int32_t food_kinds;                 // 0x2970
    int32_t house_food_kinds_eaten_max; // 0x2974
    uint8_t reserved_0x2978[16];
    int32_t sphinx_completion_mark; // 0x2988 set once the completion message was posted
    int32_t v150_i32_0x298c;        // 0x298C zeroed for files before version 150
    int32_t v150_i32_0x2990;        // 0x2990 zeroed for files before version 150
    uint8_t v150_u8_0x2994;         // 0x2994 zeroed for files before version 150
    uint8_t v150_u8_0x2995[36];     // 0x2995 zeroed for files before version 150
    uint8_t reserved_0x29b9[207];
    int32_t goods_stockpiled[36]; // 0x2A88 by resource
    int32_t food_months;          // 0x2B18
    int32_t granaries_working;    // 0x2B1C
    int32_t commoner_percent;     // 0x2B20
    int32_t working_age_share;    // 0x2B24
    int32_t labor_force;          // 0x2B28
    LaborCategory labor[10];      // 0x2B2C by labour category 0..9
    int32_t workers_employed;     // 0x2BF4
    int32_t workers_unemployed;   // 0x2BF8
    int32_t unemployment_percent; // 0x2BFC
    int32_t unemployment_shown;   // 0x2C00
    int32_t labor_shortfall;      // 0x2C04
    int32_t wage_rate;            // 0x2C08
    int32_t kingdom_wage_rate;    // 0x2C0C
    uint8_t reserved_0x2c10[4];
    int32_t wages_this_year;        // 0x2C14
    int32_t wages_projected;        // 0x2C18
    int32_t wages_last_year;        // 0x2C1C
    int32_t taxed_lower;            // 0x2C20 people taxed this month
    int32_t taxed_upper;            // 0x2C24
    int32_t untaxed_lower;          // 0x2C28 people untaxed this month
    int32_t untaxed_upper;          // 0x2C2C
    int32_t percent_taxed_lower;    // 0x2C30
    int32_t percent_taxed_upper;    // 0x2C34
    int32_t percent_taxed_all;      // 0x2C38
    int32_t taxes_collected_lower;  // 0x2C3C this year
    int32_t taxes_collected_upper;  // 0x2C40
    int32_t taxes_missed_lower;     // 0x2C44 this year
    int32_t taxes_missed_upper;     // 0x2C48
    int32_t taxes_this_year;        // 0x2C4C
    int32_t taxes_last_year;        // 0x2C50
    int32_t tax_base_taxed_lower;   // 0x2C54 occupants x house tax multiplier, this month
    int32_t tax_base_untaxed_lower; // 0x2C58
    int32_t tax_base_taxed_upper;   // 0x2C5C
    int32_t tax_base_untaxed_upper; // 0x2C60
    int32_t exports_this_year;      // 0x2C64
    int32_t exports_last_year;      // 0x2C68
    int32_t imports_this_year;      // 0x2C6C
    int32_t imports_last_year;      // 0x2C70
    int32_t interest_this_year;     // 0x2C74
    int32_t interest_last_year;     // 0x2C78
    int32_t interest_shown;         // 0x2C7C
    int32_t funds_lost_last_year;   // 0x2C80 destroyed palaces and thefts
    union { // 0x2C84 the losses finance line of this year (destroyed palaces, robbed carts)
        int32_t funds_lost_this_year;
        int32_t losses_this_year;
    };
    int32_t construction_last_year; // 0x2C88
    int32_t construction_this_year; // 0x2C8C
    int32_t salary_last_year;       // 0x2C90
    int32_t salary_shown;           // 0x2C94
    int32_t salary;                 // 0x2C98 the governor's salary per month
    int32_t salary_level;           // 0x2C9C salary rank 0..10
    int32_t salary_this_year;       // 0x2CA0
    int32_t income_last_year;       // 0x2CA4
    int32_t income_this_year;       // 0x2CA8
    int32_t expenses_last_year;     // 0x2CAC
    int32_t expenses_this_year;     // 0x2CB0
    int32_t net_last_year;          // 0x2CB4
    int32_t net_this_year;          // 0x2CB8
    int32_t treasury_year_start;    // 0x2CBC
    int32_t treasury_projected;     // 0x2CC0 at the year end
    int16_t trade_state[36]; // 0x2CC4 by resource: 0 none, 1/3 import, 2/4 export (3, 4 to the auto target)
    int16_t trade_level[36]; // 0x2D0C by resource: the player's stock level, in loads
    int32_t difficulty;      // 0x2D54 the mission's difficulty, for the score
    uint8_t reserved_0x2d58[5484];
    int32_t import_cursor;   // 0x42C4 resource 1..30 of the next purchase
    int32_t import_cursor_2; // 0x42C8
    union {                  // 0x42CC culture, prosperity, monument, kingdom; 0..100
        struct {
            int32_t culture_rating;
            int32_t prosperity_rating;
            int32_t monument_rating;
            int32_t kingdom_rating;
        };
        int32_t ratings[4];
    };
    uint8_t reserved_0x42dc[8];
    int32_t prosperity_trend; // 0x42E4 0 rising, 1 falling, 2 steady
    uint8_t reserved_0x42e8[28];
    int32_t houses_lacking_piped_water;    // 0x4304
    int32_t houses_lacking_well;           // 0x4308
    int32_t houses_short_of_entertainment; // 0x430C
    int32_t houses_short_of_education;     // 0x4310
    int32_t houses_lacking_education;      // 0x4314
    int32_t houses_with_education;         // 0x4318
    int32_t houses_with_education_2;       // 0x431C
    uint8_t reserved_0x4320[4];
    int32_t houses_lacking_dentist;     // 0x4324
    int32_t houses_short_of_magistrate; // 0x4328
    int32_t houses_lacking_food_types;  // 0x432C
    uint8_t reserved_0x4330[10];
    union { // 0x433A 0 no sphinx, 1..15 building, 16 complete; sits among the need counters
        int16_t sphinx_stage;
        int16_t has_sphinx; // set (stage 1) when a sphinx is placed, 0 when it is removed
    };
    int32_t houses_lacking_health_1;      // 0x433C
    int32_t houses_lacking_health_2;      // 0x4340
    int32_t houses_with_dentist;          // 0x4344
    int32_t houses_with_magistrate;       // 0x4348
    int32_t houses_with_health;           // 0x434C
    int32_t houses_lacking_religion_1;    // 0x4350
    int32_t houses_lacking_religion_2;    // 0x4354
    int32_t houses_lacking_religion_3;    // 0x4358
    int32_t houses_with_religion;         // 0x435C
    int32_t shows_playing_a;              // 0x4360 juggler shows
    int32_t shows_missing_a;              // 0x4364
    int32_t shows_playing_b;              // 0x4368 musician shows
    int32_t shows_missing_b;              // 0x436C
    int32_t shows_playing_c;              // 0x4370 dancer shows
    int32_t shows_missing_c;              // 0x4374
    int32_t shows_playing_d;              // 0x4378 senet houses with a game
    int32_t shows_missing_d;              // 0x437C
    int32_t show_most_missing;            // 0x4380 1..4, 0 none
    int32_t avg_entertainment;            // 0x4384
    int32_t houses_lacking_entertainment; // 0x4388
    int32_t months_since_festival;        // 0x438C
    int8_t god_target_mood[5];            // 0x4390 by god 0..4
    uint8_t reserved_0x4395[5];
    union { // 0x439A 0..100 by god
        int8_t god_mood[5];
        int8_t god_moods[5];
    };
    uint8_t reserved_0x439f[5];
    int8_t god_curse_points[5]; // 0x43A4 0..50 by god (the anger the warnings read)
    uint8_t reserved_0x43a9[5];
    // God effects, each a month counter (-1 idle, active above 0).
    int16_t god_trade_favour;    // 0x43AE Ra's minor blessing: trade quotas one step up
    int16_t god_trade_disfavour; // 0x43B0 Ra's major curse: two steps down
    int16_t god_trade_wrath;     // 0x43B2 Ra's minor curse: one step down
    uint8_t reserved_0x43b4[4];
    uint8_t god_spare_a[5]; // 0x43B8 by god; only the reset clears them
    uint8_t reserved_0x43bd[5];
    uint8_t god_spare_b[5]; // 0x43C2
    uint8_t reserved_0x43c7[5];
    uint8_t god_spare_c[5]; // 0x43CC
    uint8_t reserved_0x43d1[15];
    int32_t god_months_since_festival[5]; // 0x43E0 by god; the religion advisor shows them
    int32_t god_export_bonus;             // 0x43F4 month counter: exports earn half as much again
    int32_t god_trade_embargo;            // 0x43F8 month counter: the monthly traders stay away
    int32_t god_enemy_bane;               // 0x43FC the next arriving enemies that die, 0 none
    int32_t god_army_shield;              // 0x4400 non-zero: the next distant battle is won without loss
    int32_t farm_double_harvest;          // 0x4404 non-zero: floodplain harvests double
    int32_t god_to_warn_about;            // 0x4408 god + 1, 0 none; the god to warn about
    int32_t farm_flood_destroys;          // 0x440C 1: the next flood destroys the farms it reaches; 2 it did
    int32_t advice_sentiment;             // 0x4410 also the migration reason code
    uint8_t reserved_0x4414[8];
    int32_t advice_services;      // 0x441C the health advice code
    int32_t advice_religion;      // 0x4420
    int32_t advice_education;     // 0x4424
    int32_t advice_entertainment; // 0x4428
    uint8_t reserved_0x442c[4];
    int32_t ratings_selected;  // 0x4430 0..4, the ratings advisor page
    int32_t culture_advice;    // 0x4434
    int32_t prosperity_reason; // 0x4438
    int32_t monument_advice;   // 0x443C
    int32_t kingdom_advice;    // 0x4440
    uint8_t reserved_0x4444[8];
    int32_t rank;                // 0x444C governor's rank 0..10
    int32_t personal_savings;    // 0x4450
    int32_t donations_last_year; // 0x4454
    int32_t donations_this_year; // 0x4458
    int32_t donation_amount;     // 0x445C
    int16_t dock_slots[10];      // 0x4460 building ids of the first ten docks
    uint8_t reserved_0x4474[4];
    int16_t has_temple_complex;   // 0x4478
    int16_t temple_complex_state; // 0x447A 2 once the complex is built
    uint8_t reserved_0x447c[12];
    int16_t wharves_staffed; // 0x4488 staffed fishing wharves
    uint8_t reserved_0x448a[2];
    union { // 0x448C palaces lost, robbed palaces and robbed carts this year
        int16_t palaces_lost_this_year;
        int16_t loss_count_this_year;
    };
    int16_t palaces_lost_last_year; // 0x448E
    uint8_t reserved_0x4490[16];
    int32_t cheat_penalty; // 0x44A0 commands used; subtracted from the mission score
    // The barracks record, filled by the first barracks set up while it is empty; then the distribution
    // centre's flag and record and the mansion and academy flags. No offsets are known for these fields;
    // they take the reserved bytes around the barracks id.
    int16_t barracks_x;           // 0x44A4
    int16_t barracks_y;           // 0x44A6
    int32_t barracks_offset;      // 0x44A8 grid offset; 0 while the record is empty
    int32_t barracks_id;          // 0x44AC
    int32_t has_dist_centre;      // 0x44B0
    int16_t dist_centre_x;        // 0x44B4
    int16_t dist_centre_y;        // 0x44B6
    int32_t dist_centre_offset;   // 0x44B8 grid offset; 0 while the record is empty
    int32_t dist_centre_id;       // 0x44BC
    int32_t has_mansion;          // 0x44C0
    int32_t has_military_academy; // 0x44C4
    uint8_t reserved_0x44c8[8];
    int32_t continue_goal_active;    // 0x44D0
    int32_t continue_months_left;    // 0x44D4
    int32_t continue_months_granted; // 0x44D8
    int32_t wage_rate_sum_this_year; // 0x44DC
    int32_t tribute_shown;           // 0x44E0
    int32_t tribute_charged;         // 0x44E4 at the last year end
    int32_t tribute_unpaid;          // 0x44E8
    int32_t tribute_years_unpaid;    // 0x44EC
    int32_t festival_chosen_god;     // 0x44F0
    int32_t festival_chosen_size;    // 0x44F4 1 after a reset
    int32_t festival_planned_size;   // 0x44F8 0..3
    int32_t festival_months_left;    // 0x44FC
    int32_t festival_god;            // 0x4500
    int32_t festival_cost_small;     // 0x4504
    int32_t festival_cost_large;     // 0x4508
    int32_t festival_cost_grand;     // 0x450C
    int32_t festival_beer_needed;    // 0x4510 beer for a grand festival
    int32_t festival_grand_blocked;  // 0x4514
    int32_t avg_religion;            // 0x4518
    int32_t avg_education;           // 0x451C
    int32_t avg_health;              // 0x4520
    uint8_t reserved_0x4524[4];
    int32_t festival_repeat_a; // 0x4528
    int32_t festival_repeat_b; // 0x452C
    uint8_t reserved_0x4530[4];
    int32_t unemployment_seen; // 0x4534
    int32_t sentiment_last;    // 0x4538
    uint8_t reserved_0x453c[4];
    int32_t sentiment_complaint; // 0x4540 0 none, 1 food, 2 jobs, 3 taxes, 4 wages, 5 housing
    uint8_t reserved_0x4544[20];
    int32_t gift_size_chosen;  // 0x4558 0 modest, 1 generous, 2 lavish
    int32_t months_since_gift; // 0x455C
    int32_t gifts_lately;      // 0x4560 0..4
    uint8_t reserved_0x4564[4];
    int32_t gifts_by_size[3]; // 0x4568 gifts made of each size 0..3; the gift description index
    union {                   // 0x4574 gift costs from the personal savings
        struct {
            int32_t gift_size_modest;
            int32_t gift_size_generous;
            int32_t gift_size_lavish;
        };
        int32_t gift_costs[3];
    };
    int32_t salary_excess;           // 0x4580
    int32_t missed_milestone;        // 0x4584
    int32_t failed_request_penalty;  // 0x4588
    int32_t kingdom_rating_previous; // 0x458C
    int32_t kingdom_trend;           // 0x4590 0 falling, 1 steady, 2 rising
    uint8_t reserved_0x4594[8];
    int32_t native_mission_flag; // 0x459C
    uint8_t reserved_0x45a0[8];
    int32_t wage_rate_sum_last_year;          // 0x45A8
    int32_t food_consumption;                 // 0x45AC monthly
    int32_t granaries_understaffed;           // 0x45B0
    int32_t granaries_half_staffed;           // 0x45B4
    int32_t granaries_half_staffed_with_food; // 0x45B8
    uint8_t reserved_0x45bc[32];
    int32_t food_eaten_month;     // 0x45DC
    int32_t food_delivered_last;  // 0x45E0
    int32_t food_delivered_month; // 0x45E4
    uint8_t reserved_0x45e8[4];
    int32_t taxes_projected; // 0x45EC
    uint8_t foods_seen[36];  // 0x45F0 by resource (foods 1..8): once listed, always listed
    uint8_t reserved_0x4614[28];
    int32_t wharves_boatless;     // 0x4630 staffed fishing wharves without a boat
    int32_t enemy_soldiers;       // 0x4634 counted each tick
    int32_t wage_rate_seen;       // 0x4638
    int32_t pop_level_upto_1;     // 0x463C
    int32_t pop_level_from_10;    // 0x4640
    int32_t enemy_heavy_soldiers; // 0x4644 counted each tick
    // Figure counts of the city, cleared each tick by the figure loop and counted up by the handlers
    // (rioters, barbarians, animals); the criminal alarm falls by 1 a tick; the plague walkers are counted
    // by the health code and lowered by their deletion, never below 0.
    int32_t rioters;        // 0x4648 counted each tick
    int32_t barbarians;     // 0x464C counted each tick
    int32_t criminal_alarm; // 0x4650 ticks left
    int32_t plague_walkers; // 0x4654
    int16_t animals;        // 0x4658 counted each tick
    int16_t native_chief_x; // 0x465A the first chief's hut of the map's native village
    int16_t native_chief_y; // 0x465C
    uint8_t reserved_0x465e[26];
    int32_t own_soldiers; // 0x4678 counted each tick
    uint8_t reserved_0x467c[15];
    uint8_t housing_term_toggle; // 0x468B
    uint8_t reserved_0x468c[16];
    int32_t population_highest;   // 0x469C
    int32_t wages_projected_year; // 0x46A0
    uint8_t reserved_0x46a4[4];
    int32_t prosperity_cap;                // 0x46A8
    RoadNetworkEntry road_network_top[10]; // 0x46AC largest road networks first
    uint8_t reserved_0x46fc[24];
    int32_t loss_shown; // 0x4714
    int32_t win_shown;  // 0x4718
    uint8_t reserved_0x471c[4];
    int32_t tutorial_shown_1; // 0x4720
    int32_t tutorial_shown_2; // 0x4724
    uint8_t reserved_0x4728[4];
    int32_t temple_complex_id;         // 0x472C
    int32_t monument_models[3];        // 0x4730 by monument slot; 0 free
    int32_t monument_buildings[3];     // 0x473C main building by monument slot
    int32_t houses_with_magistrate_2;  // 0x4748
    int32_t houses_lacking_magistrate; // 0x474C
    union { // 0x4750 malaria outbreaks this month; the health advisor reads them as houses struck
        int32_t houses_disease_struck_month;
        int32_t malaria_outbreaks_month;
    };
    int32_t extra_expense_last_year; // 0x4754
    int32_t extra_expense_this_year; // 0x4758
    union { // 0x475C immigrants of last month; the festival advisor reads the same word
        int32_t migration_last_month;
        int32_t festival_expenses_year;
    };
    union { // 0x4760 funds stolen this month (the thief code counts thefts here); 0 at month end
        int32_t funds_stolen_month;
        int32_t thefts;
    };
    union { // 0x4764 funds lost this month (money the thieves took); 0 at month end
        int32_t funds_lost_month;
        int32_t robbed_funds;
    };
    int32_t robberies; // 0x4768 palaces, mansions and carts robbed
    uint8_t reserved_0x476c[8];
    int32_t game_shipped;           // 0x4774
    int32_t fires_today;            // 0x4778 buildings that caught fire at the last fire update
    int32_t collapses_today;        // 0x477C buildings that collapsed at the last fire update
    int32_t fish_shipped;           // 0x4780
    int32_t savings_lost_this_year; // 0x4784 cleared at the year end
    uint8_t reserved_0x4788[24];
    int32_t festival_square_x; // 0x47A0 -1 none
    int32_t festival_square_y; // 0x47A4 -1 none
    uint8_t reserved_0x47a8[4];
    int32_t extra_income_last_year; // 0x47AC
    int32_t extra_income_this_year; // 0x47B0
    // Trade. No offsets are known for these fields; they take the reserved run after the extra income.
    int16_t sea_routes_today;        // 0x47B4 sea partners the trader pass counted today
    int16_t land_routes_today;       // 0x47B6 land partners
    int16_t sea_trade_stoppage;      // 0x47B8 days left of stormy seas
    int16_t land_trade_stoppage;     // 0x47BA days left of a sandstorm
    int32_t luxury_variety;          // 0x47BC kinds of luxury goods the city can have
    int32_t docker_import_cursor;    // 0x47C0 resource 1..30 of the dockers' last import search
    int32_t docker_export_cursor;    // 0x47C4 resource 1..30 of the dockers' last export search
    int32_t trade_advisor_first_row; // 0x47C8 first visible row of the goods list, 1-based
    int32_t trade_detail_visited;    // 0x47CC 1 once the good's detail page was drawn
    // 0x47D0 foods 8 and 7: working producers last month, their amount last month and this month.
    int32_t food_producers_last_month[2];
    int32_t food_amount_last_month[2]; // 0x47D8
    int32_t food_amount_this_month[2]; // 0x47E0
    uint8_t trade_price_view;          // 0x47E8 the trade advisor shows prices
    uint8_t reserved_0x47e9[3];
    // Monuments and gold. No offsets are known for these fields either; they follow the trade fields.
    int32_t obelisk_goods_delivered;  // 0x47EC goods units delivered to an obelisk
    int32_t temple_goods_delivered;   // 0x47F0 goods units delivered to the sun temple or mausoleum
    int32_t monument_complete_flag;   // 0x47F4 read for the finished pyramid and mausoleum texts
    int32_t monument_complete_months; // 0x47F8
    int32_t delivery_resource;        // 0x47FC the monument delivery dialog's resource
    int32_t delivery_saved;           // 0x4800 the resource's delivered amount when the dialog opened
    int32_t delivery_amount;          // 0x4804 the amount chosen, in goal units
    int32_t gold_delivered[2];        // 0x4808 gold brought to the palace, two counters
    uint8_t reserved_0x4810[4];
    int16_t has_festival_square; // 0x4814
    union { // 0x4816 0..50 by god: the blessings gathered, the advisor's second anger value
        int8_t god_blessing_points[5];
        uint8_t god_anger_2[5];
    };
    uint8_t reserved_0x481b[9];
    int32_t debt_relief_granted; // 0x4824 the one relief of a mission was paid
    int32_t debt_warning_given;  // 0x4828 once per period of debt
    int32_t months_in_debt;      // 0x482C
    int32_t years_in_debt;       // 0x4830
    uint8_t reserved_0x4834[8];
    int32_t granary_food[9];  // 0x483C working granaries: 0 free space, 1..8 food by kind
    int32_t storage_room[36]; // 0x4860 by resource; 0: room of empty spaces
    int32_t goods_stock[36];  // 0x48F0 by resource, in units
    uint8_t reserved_0x4980[16];
    int32_t temple_complex_bast_flag; // 0x4990 10 while Bast's complex stands; alternate-day toggle
    uint8_t reserved_0x4994[8];
    int32_t salary_rank_set; // 0x499C
    int32_t enemy_ships;     // 0x49A0
    uint8_t goods_seen[36];  // 0x49A4 by resource: once listed by the trade advisor, always listed
    // Legion counts written by the formation recount and census. No offsets are known for these fields;
    // they take the reserved run at the end of the record.
    uint8_t legions;                   // 0x49C8 legions in use
    uint8_t legions_aboard;            // 0x49C9 with a member aboard a ship
    uint8_t legions_ashore;            // 0x49CA without one
    uint8_t legions_in_service;        // 0x49CB in the kingdom's service, with members
    uint8_t legions_in_service_aboard; // 0x49CC
    uint8_t legions_in_service_ashore; // 0x49CD
    uint8_t legion_soldiers;           // 0x49CE members of all legions, at most 255
    uint8_t reserved_0x49cf;
    int32_t heavy_legions; // 0x49D0 legions of heavy infantry in use
    uint8_t reserved_0x49d4[4];
};

// A failure here means a field moved and saved games no longer load: fix the field, not the assert.
static_assert(sizeof(CityRecord) == 18904);
static_assert(std::is_trivially_copyable_v<CityRecord>);
static_assert(std::is_standard_layout_v<CityRecord>);
static_assert(offsetof(CityRecord, player_city) == 0x0002);
static_assert(offsetof(CityRecord, legions) == 0x49C8);
static_assert(offsetof(CityRecord, heavy_legions) == 0x49D0);
static_assert(offsetof(CityRecord, player_city_2) == 0x0003);
static_assert(offsetof(CityRecord, tax_rate) == 0x0008);
static_assert(offsetof(CityRecord, treasury) == 0x000C);
static_assert(offsetof(CityRecord, sentiment) == 0x0010);
static_assert(offsetof(CityRecord, city_health_target) == 0x0014);
static_assert(offsetof(CityRecord, city_health) == 0x0018);
static_assert(offsetof(CityRecord, population) == 0x0024);
static_assert(offsetof(CityRecord, population_last_year) == 0x0028);
static_assert(offsetof(CityRecord, people_aged_0_to_13) == 0x002C);
static_assert(offsetof(CityRecord, people_aged_14_to_20) == 0x0030);
static_assert(offsetof(CityRecord, housing_capacity) == 0x0034);
static_assert(offsetof(CityRecord, housing_vacancies) == 0x0038);
static_assert(offsetof(CityRecord, population_history) == 0x003C);
static_assert(offsetof(CityRecord, population_history_index) == 0x25BC);
static_assert(offsetof(CityRecord, population_history_count) == 0x25C0);
static_assert(offsetof(CityRecord, population_by_age) == 0x25C4);
static_assert(offsetof(CityRecord, population_by_level) == 0x268C);
static_assert(offsetof(CityRecord, births_this_year) == 0x26DC);
static_assert(offsetof(CityRecord, deaths_this_year) == 0x26E0);
static_assert(offsetof(CityRecord, people_lost) == 0x26E4);
static_assert(offsetof(CityRecord, immigrants_wanted) == 0x26E8);
static_assert(offsetof(CityRecord, emigrants_wanted) == 0x26EC);
static_assert(offsetof(CityRecord, emigrants_carry) == 0x26F0);
static_assert(offsetof(CityRecord, immigrants_carry) == 0x26F4);
static_assert(offsetof(CityRecord, homeless) == 0x26F8);
static_assert(offsetof(CityRecord, population_change) == 0x26FC);
static_assert(offsetof(CityRecord, population_average) == 0x2700);
static_assert(offsetof(CityRecord, population_sum_years) == 0x2704);
static_assert(offsetof(CityRecord, pop_level_upto_3) == 0x2708);
static_assert(offsetof(CityRecord, pop_level_from_14) == 0x270C);
static_assert(offsetof(CityRecord, population_years) == 0x2710);
static_assert(offsetof(CityRecord, ageing_due) == 0x2714);
static_assert(offsetof(CityRecord, birth_cursor) == 0x2718);
static_assert(offsetof(CityRecord, death_cursor) == 0x271C);
static_assert(offsetof(CityRecord, immigrants_today) == 0x2720);
static_assert(offsetof(CityRecord, emigrants_today) == 0x2724);
static_assert(offsetof(CityRecord, immigrants_refused) == 0x2728);
static_assert(offsetof(CityRecord, migration_rate) == 0x272C);
static_assert(offsetof(CityRecord, emigration_delay) == 0x2734);
static_assert(offsetof(CityRecord, immigration_delay) == 0x2738);
static_assert(offsetof(CityRecord, migration_month) == 0x273C);
static_assert(offsetof(CityRecord, migration_state) == 0x2740);
static_assert(offsetof(CityRecord, storage_take_cursor) == 0x2752);
static_assert(offsetof(CityRecord, entry_x) == 0x2778);
static_assert(offsetof(CityRecord, entry_y) == 0x277A);
static_assert(offsetof(CityRecord, entry_offset) == 0x277C);
static_assert(offsetof(CityRecord, exit_x) == 0x2780);
static_assert(offsetof(CityRecord, exit_y) == 0x2782);
static_assert(offsetof(CityRecord, exit_offset) == 0x2784);
static_assert(offsetof(CityRecord, palace_x) == 0x2788);
static_assert(offsetof(CityRecord, palace_y) == 0x278A);
static_assert(offsetof(CityRecord, palace_offset) == 0x278C);
static_assert(offsetof(CityRecord, palace_id) == 0x2790);
static_assert(offsetof(CityRecord, has_palace) == 0x2794);
static_assert(offsetof(CityRecord, legacy_storage_room) == 0x2796);
static_assert(offsetof(CityRecord, palace_level) == 0x27D2);
static_assert(offsetof(CityRecord, legacy_goods_stock) == 0x27DE);
static_assert(offsetof(CityRecord, resource_mothballed) == 0x28B6);
static_assert(offsetof(CityRecord, industry_mothballed) == 0x28B6);
static_assert(offsetof(CityRecord, legacy_granary_food) == 0x2900);
static_assert(offsetof(CityRecord, input_stock) == 0x291C);
static_assert(offsetof(CityRecord, input_wanted) == 0x2944);
static_assert(offsetof(CityRecord, food_total) == 0x296C);
static_assert(offsetof(CityRecord, food_kinds) == 0x2970);
static_assert(offsetof(CityRecord, house_food_kinds_eaten_max) == 0x2974);
static_assert(offsetof(CityRecord, sphinx_completion_mark) == 0x2988);
static_assert(offsetof(CityRecord, v150_i32_0x298c) == 0x298C);
static_assert(offsetof(CityRecord, v150_i32_0x2990) == 0x2990);
static_assert(offsetof(CityRecord, v150_u8_0x2994) == 0x2994);
static_assert(offsetof(CityRecord, v150_u8_0x2995) == 0x2995);
static_assert(offsetof(CityRecord, goods_stockpiled) == 0x2A88);
static_assert(offsetof(CityRecord, food_months) == 0x2B18);
static_assert(offsetof(CityRecord, granaries_working) == 0x2B1C);
static_assert(offsetof(CityRecord, commoner_percent) == 0x2B20);
static_assert(offsetof(CityRecord, working_age_share) == 0x2B24);
static_assert(offsetof(CityRecord, labor_force) == 0x2B28);
static_assert(offsetof(CityRecord, labor) == 0x2B2C);
static_assert(offsetof(CityRecord, workers_employed) == 0x2BF4);
static_assert(offsetof(CityRecord, workers_unemployed) == 0x2BF8);
static_assert(offsetof(CityRecord, unemployment_percent) == 0x2BFC);
static_assert(offsetof(CityRecord, unemployment_shown) == 0x2C00);
static_assert(offsetof(CityRecord, labor_shortfall) == 0x2C04);
static_assert(offsetof(CityRecord, wage_rate) == 0x2C08);
static_assert(offsetof(CityRecord, kingdom_wage_rate) == 0x2C0C);
static_assert(offsetof(CityRecord, wages_this_year) == 0x2C14);
static_assert(offsetof(CityRecord, wages_projected) == 0x2C18);
static_assert(offsetof(CityRecord, wages_last_year) == 0x2C1C);
static_assert(offsetof(CityRecord, taxed_lower) == 0x2C20);
static_assert(offsetof(CityRecord, taxed_upper) == 0x2C24);
static_assert(offsetof(CityRecord, untaxed_lower) == 0x2C28);
static_assert(offsetof(CityRecord, untaxed_upper) == 0x2C2C);
static_assert(offsetof(CityRecord, percent_taxed_lower) == 0x2C30);
static_assert(offsetof(CityRecord, percent_taxed_upper) == 0x2C34);
static_assert(offsetof(CityRecord, percent_taxed_all) == 0x2C38);
static_assert(offsetof(CityRecord, taxes_collected_lower) == 0x2C3C);
static_assert(offsetof(CityRecord, taxes_collected_upper) == 0x2C40);
static_assert(offsetof(CityRecord, taxes_missed_lower) == 0x2C44);
static_assert(offsetof(CityRecord, taxes_missed_upper) == 0x2C48);
static_assert(offsetof(CityRecord, taxes_this_year) == 0x2C4C);
static_assert(offsetof(CityRecord, taxes_last_year) == 0x2C50);
static_assert(offsetof(CityRecord, tax_base_taxed_lower) == 0x2C54);
static_assert(offsetof(CityRecord, tax_base_untaxed_lower) == 0x2C58);
static_assert(offsetof(CityRecord, tax_base_taxed_upper) == 0x2C5C);
static_assert(offsetof(CityRecord, tax_base_untaxed_upper) == 0x2C60);
static_assert(offsetof(CityRecord, exports_this_year) == 0x2C64);
static_assert(offsetof(CityRecord, exports_last_year) == 0x2C68);
static_assert(offsetof(CityRecord, imports_this_year) == 0x2C6C);
static_assert(offsetof(CityRecord, imports_last_year) == 0x2C70);
static_assert(offsetof(CityRecord, interest_this_year) == 0x2C74);
static_assert(offsetof(CityRecord, interest_last_year) == 0x2C78);
static_assert(offsetof(CityRecord, interest_shown) == 0x2C7C);
static_assert(offsetof(CityRecord, funds_lost_last_year) == 0x2C80);
static_assert(offsetof(CityRecord, funds_lost_this_year) == 0x2C84);
static_assert(offsetof(CityRecord, losses_this_year) == 0x2C84);
static_assert(offsetof(CityRecord, construction_last_year) == 0x2C88);
static_assert(offsetof(CityRecord, construction_this_year) == 0x2C8C);
static_assert(offsetof(CityRecord, salary_last_year) == 0x2C90);
static_assert(offsetof(CityRecord, salary_shown) == 0x2C94);
static_assert(offsetof(CityRecord, salary) == 0x2C98);
static_assert(offsetof(CityRecord, salary_level) == 0x2C9C);
static_assert(offsetof(CityRecord, salary_this_year) == 0x2CA0);
static_assert(offsetof(CityRecord, income_last_year) == 0x2CA4);
static_assert(offsetof(CityRecord, income_this_year) == 0x2CA8);
static_assert(offsetof(CityRecord, expenses_last_year) == 0x2CAC);
static_assert(offsetof(CityRecord, expenses_this_year) == 0x2CB0);
static_assert(offsetof(CityRecord, net_last_year) == 0x2CB4);
static_assert(offsetof(CityRecord, net_this_year) == 0x2CB8);
static_assert(offsetof(CityRecord, treasury_year_start) == 0x2CBC);
static_assert(offsetof(CityRecord, treasury_projected) == 0x2CC0);
static_assert(offsetof(CityRecord, trade_state) == 0x2CC4);
static_assert(offsetof(CityRecord, trade_level) == 0x2D0C);
static_assert(offsetof(CityRecord, difficulty) == 0x2D54);
static_assert(offsetof(CityRecord, import_cursor) == 0x42C4);
static_assert(offsetof(CityRecord, import_cursor_2) == 0x42C8);
static_assert(offsetof(CityRecord, culture_rating) == 0x42CC);
static_assert(offsetof(CityRecord, prosperity_rating) == 0x42D0);
static_assert(offsetof(CityRecord, monument_rating) == 0x42D4);
static_assert(offsetof(CityRecord, kingdom_rating) == 0x42D8);
static_assert(offsetof(CityRecord, ratings) == 0x42CC);
static_assert(offsetof(CityRecord, prosperity_trend) == 0x42E4);
static_assert(offsetof(CityRecord, houses_lacking_piped_water) == 0x4304);
static_assert(offsetof(CityRecord, houses_lacking_well) == 0x4308);
static_assert(offsetof(CityRecord, houses_short_of_entertainment) == 0x430C);
static_assert(offsetof(CityRecord, houses_short_of_education) == 0x4310);
static_assert(offsetof(CityRecord, houses_lacking_education) == 0x4314);
static_assert(offsetof(CityRecord, houses_with_education) == 0x4318);
static_assert(offsetof(CityRecord, houses_with_education_2) == 0x431C);
static_assert(offsetof(CityRecord, houses_lacking_dentist) == 0x4324);
static_assert(offsetof(CityRecord, houses_short_of_magistrate) == 0x4328);
static_assert(offsetof(CityRecord, houses_lacking_food_types) == 0x432C);
static_assert(offsetof(CityRecord, sphinx_stage) == 0x433A);
static_assert(offsetof(CityRecord, has_sphinx) == 0x433A);
static_assert(offsetof(CityRecord, houses_lacking_health_1) == 0x433C);
static_assert(offsetof(CityRecord, houses_lacking_health_2) == 0x4340);
static_assert(offsetof(CityRecord, houses_with_dentist) == 0x4344);
static_assert(offsetof(CityRecord, houses_with_magistrate) == 0x4348);
static_assert(offsetof(CityRecord, houses_with_health) == 0x434C);
static_assert(offsetof(CityRecord, houses_lacking_religion_1) == 0x4350);
static_assert(offsetof(CityRecord, houses_lacking_religion_2) == 0x4354);
static_assert(offsetof(CityRecord, houses_lacking_religion_3) == 0x4358);
static_assert(offsetof(CityRecord, houses_with_religion) == 0x435C);
static_assert(offsetof(CityRecord, shows_playing_a) == 0x4360);
static_assert(offsetof(CityRecord, shows_missing_a) == 0x4364);
static_assert(offsetof(CityRecord, shows_playing_b) == 0x4368);
static_assert(offsetof(CityRecord, shows_missing_b) == 0x436C);
static_assert(offsetof(CityRecord, shows_playing_c) == 0x4370);
static_assert(offsetof(CityRecord, shows_missing_c) == 0x4374);
static_assert(offsetof(CityRecord, shows_playing_d) == 0x4378);
static_assert(offsetof(CityRecord, shows_missing_d) == 0x437C);
static_assert(offsetof(CityRecord, show_most_missing) == 0x4380);
static_assert(offsetof(CityRecord, avg_entertainment) == 0x4384);
static_assert(offsetof(CityRecord, houses_lacking_entertainment) == 0x4388);
static_assert(offsetof(CityRecord, months_since_festival) == 0x438C);
static_assert(offsetof(CityRecord, god_target_mood) == 0x4390);
static_assert(offsetof(CityRecord, god_mood) == 0x439A);
static_assert(offsetof(CityRecord, god_moods) == 0x439A);
static_assert(offsetof(CityRecord, god_curse_points) == 0x43A4);
static_assert(offsetof(CityRecord, god_trade_favour) == 0x43AE);
static_assert(offsetof(CityRecord, god_trade_disfavour) == 0x43B0);
static_assert(offsetof(CityRecord, god_trade_wrath) == 0x43B2);
static_assert(offsetof(CityRecord, god_spare_a) == 0x43B8);
static_assert(offsetof(CityRecord, god_spare_b) == 0x43C2);
static_assert(offsetof(CityRecord, god_spare_c) == 0x43CC);
static_assert(offsetof(CityRecord, god_months_since_festival) == 0x43E0);
static_assert(offsetof(CityRecord, god_export_bonus) == 0x43F4);
static_assert(offsetof(CityRecord, god_trade_embargo) == 0x43F8);
static_assert(offsetof(CityRecord, god_enemy_bane) == 0x43FC);
static_assert(offsetof(CityRecord, god_army_shield) == 0x4400);
static_assert(offsetof(CityRecord, farm_double_harvest) == 0x4404);
static_assert(offsetof(CityRecord, god_to_warn_about) == 0x4408);
static_assert(offsetof(CityRecord, farm_flood_destroys) == 0x440C);
static_assert(offsetof(CityRecord, advice_sentiment) == 0x4410);
static_assert(offsetof(CityRecord, advice_services) == 0x441C);
static_assert(offsetof(CityRecord, advice_religion) == 0x4420);
static_assert(offsetof(CityRecord, advice_education) == 0x4424);
static_assert(offsetof(CityRecord, advice_entertainment) == 0x4428);
static_assert(offsetof(CityRecord, ratings_selected) == 0x4430);
static_assert(offsetof(CityRecord, culture_advice) == 0x4434);
static_assert(offsetof(CityRecord, prosperity_reason) == 0x4438);
static_assert(offsetof(CityRecord, monument_advice) == 0x443C);
static_assert(offsetof(CityRecord, kingdom_advice) == 0x4440);
static_assert(offsetof(CityRecord, rank) == 0x444C);
static_assert(offsetof(CityRecord, personal_savings) == 0x4450);
static_assert(offsetof(CityRecord, donations_last_year) == 0x4454);
static_assert(offsetof(CityRecord, donations_this_year) == 0x4458);
static_assert(offsetof(CityRecord, donation_amount) == 0x445C);
static_assert(offsetof(CityRecord, dock_slots) == 0x4460);
static_assert(offsetof(CityRecord, has_temple_complex) == 0x4478);
static_assert(offsetof(CityRecord, temple_complex_state) == 0x447A);
static_assert(offsetof(CityRecord, wharves_staffed) == 0x4488);
static_assert(offsetof(CityRecord, palaces_lost_this_year) == 0x448C);
static_assert(offsetof(CityRecord, loss_count_this_year) == 0x448C);
static_assert(offsetof(CityRecord, palaces_lost_last_year) == 0x448E);
static_assert(offsetof(CityRecord, cheat_penalty) == 0x44A0);
static_assert(offsetof(CityRecord, barracks_x) == 0x44A4);
static_assert(offsetof(CityRecord, barracks_offset) == 0x44A8);
static_assert(offsetof(CityRecord, barracks_id) == 0x44AC);
static_assert(offsetof(CityRecord, has_dist_centre) == 0x44B0);
static_assert(offsetof(CityRecord, dist_centre_x) == 0x44B4);
static_assert(offsetof(CityRecord, dist_centre_offset) == 0x44B8);
static_assert(offsetof(CityRecord, dist_centre_id) == 0x44BC);
static_assert(offsetof(CityRecord, has_mansion) == 0x44C0);
static_assert(offsetof(CityRecord, has_military_academy) == 0x44C4);
static_assert(offsetof(CityRecord, continue_goal_active) == 0x44D0);
static_assert(offsetof(CityRecord, continue_months_left) == 0x44D4);
static_assert(offsetof(CityRecord, continue_months_granted) == 0x44D8);
static_assert(offsetof(CityRecord, wage_rate_sum_this_year) == 0x44DC);
static_assert(offsetof(CityRecord, tribute_shown) == 0x44E0);
static_assert(offsetof(CityRecord, tribute_charged) == 0x44E4);
static_assert(offsetof(CityRecord, tribute_unpaid) == 0x44E8);
static_assert(offsetof(CityRecord, tribute_years_unpaid) == 0x44EC);
static_assert(offsetof(CityRecord, festival_chosen_god) == 0x44F0);
static_assert(offsetof(CityRecord, festival_chosen_size) == 0x44F4);
static_assert(offsetof(CityRecord, festival_planned_size) == 0x44F8);
static_assert(offsetof(CityRecord, festival_months_left) == 0x44FC);
static_assert(offsetof(CityRecord, festival_god) == 0x4500);
static_assert(offsetof(CityRecord, festival_cost_small) == 0x4504);
static_assert(offsetof(CityRecord, festival_cost_large) == 0x4508);
static_assert(offsetof(CityRecord, festival_cost_grand) == 0x450C);
static_assert(offsetof(CityRecord, festival_beer_needed) == 0x4510);
static_assert(offsetof(CityRecord, festival_grand_blocked) == 0x4514);
static_assert(offsetof(CityRecord, avg_religion) == 0x4518);
static_assert(offsetof(CityRecord, avg_education) == 0x451C);
static_assert(offsetof(CityRecord, avg_health) == 0x4520);
static_assert(offsetof(CityRecord, festival_repeat_a) == 0x4528);
static_assert(offsetof(CityRecord, festival_repeat_b) == 0x452C);
static_assert(offsetof(CityRecord, unemployment_seen) == 0x4534);
static_assert(offsetof(CityRecord, sentiment_last) == 0x4538);
static_assert(offsetof(CityRecord, sentiment_complaint) == 0x4540);
static_assert(offsetof(CityRecord, gift_size_chosen) == 0x4558);
static_assert(offsetof(CityRecord, months_since_gift) == 0x455C);
static_assert(offsetof(CityRecord, gifts_lately) == 0x4560);
static_assert(offsetof(CityRecord, gifts_by_size) == 0x4568);
static_assert(offsetof(CityRecord, gift_size_modest) == 0x4574);
static_assert(offsetof(CityRecord, gift_size_generous) == 0x4578);
static_assert(offsetof(CityRecord, gift_size_lavish) == 0x457C);
static_assert(offsetof(CityRecord, gift_costs) == 0x4574);
static_assert(offsetof(CityRecord, salary_excess) == 0x4580);
static_assert(offsetof(CityRecord, missed_milestone) == 0x4584);
static_assert(offsetof(CityRecord, failed_request_penalty) == 0x4588);
static_assert(offsetof(CityRecord, kingdom_rating_previous) == 0x458C);
static_assert(offsetof(CityRecord, kingdom_trend) == 0x4590);
static_assert(offsetof(CityRecord, native_mission_flag) == 0x459C);
static_assert(offsetof(CityRecord, wage_rate_sum_last_year) == 0x45A8);
static_assert(offsetof(CityRecord, food_consumption) == 0x45AC);
static_assert(offsetof(CityRecord, granaries_understaffed) == 0x45B0);
static_assert(offsetof(CityRecord, granaries_half_staffed) == 0x45B4);
static_assert(offsetof(CityRecord, granaries_half_staffed_with_food) == 0x45B8);
static_assert(offsetof(CityRecord, food_eaten_month) == 0x45DC);
static_assert(offsetof(CityRecord, food_delivered_last) == 0x45E0);
static_assert(offsetof(CityRecord, food_delivered_month) == 0x45E4);
static_assert(offsetof(CityRecord, taxes_projected) == 0x45EC);
static_assert(offsetof(CityRecord, wharves_boatless) == 0x4630);
static_assert(offsetof(CityRecord, enemy_soldiers) == 0x4634);
static_assert(offsetof(CityRecord, wage_rate_seen) == 0x4638);
static_assert(offsetof(CityRecord, pop_level_upto_1) == 0x463C);
static_assert(offsetof(CityRecord, pop_level_from_10) == 0x4640);
static_assert(offsetof(CityRecord, enemy_heavy_soldiers) == 0x4644);
static_assert(offsetof(CityRecord, rioters) == 0x4648);
static_assert(offsetof(CityRecord, barbarians) == 0x464C);
static_assert(offsetof(CityRecord, criminal_alarm) == 0x4650);
static_assert(offsetof(CityRecord, plague_walkers) == 0x4654);
static_assert(offsetof(CityRecord, animals) == 0x4658);
static_assert(offsetof(CityRecord, native_chief_x) == 0x465A);
static_assert(offsetof(CityRecord, native_chief_y) == 0x465C);
static_assert(offsetof(CityRecord, own_soldiers) == 0x4678);
static_assert(offsetof(CityRecord, housing_term_toggle) == 0x468B);
static_assert(offsetof(CityRecord, population_highest) == 0x469C);
static_assert(offsetof(CityRecord, wages_projected_year) == 0x46A0);
static_assert(offsetof(CityRecord, prosperity_cap) == 0x46A8);
static_assert(offsetof(CityRecord, road_network_top) == 0x46AC);
static_assert(offsetof(CityRecord, loss_shown) == 0x4714);
static_assert(offsetof(CityRecord, win_shown) == 0x4718);
static_assert(offsetof(CityRecord, tutorial_shown_1) == 0x4720);
static_assert(offsetof(CityRecord, tutorial_shown_2) == 0x4724);
static_assert(offsetof(CityRecord, temple_complex_id) == 0x472C);
static_assert(offsetof(CityRecord, monument_models) == 0x4730);
static_assert(offsetof(CityRecord, monument_buildings) == 0x473C);
static_assert(offsetof(CityRecord, houses_with_magistrate_2) == 0x4748);
static_assert(offsetof(CityRecord, houses_lacking_magistrate) == 0x474C);
static_assert(offsetof(CityRecord, houses_disease_struck_month) == 0x4750);
static_assert(offsetof(CityRecord, malaria_outbreaks_month) == 0x4750);
static_assert(offsetof(CityRecord, extra_expense_last_year) == 0x4754);
static_assert(offsetof(CityRecord, extra_expense_this_year) == 0x4758);
static_assert(offsetof(CityRecord, migration_last_month) == 0x475C);
static_assert(offsetof(CityRecord, festival_expenses_year) == 0x475C);
static_assert(offsetof(CityRecord, funds_stolen_month) == 0x4760);
static_assert(offsetof(CityRecord, thefts) == 0x4760);
static_assert(offsetof(CityRecord, funds_lost_month) == 0x4764);
static_assert(offsetof(CityRecord, robbed_funds) == 0x4764);
static_assert(offsetof(CityRecord, robberies) == 0x4768);
static_assert(offsetof(CityRecord, game_shipped) == 0x4774);
static_assert(offsetof(CityRecord, fires_today) == 0x4778);
static_assert(offsetof(CityRecord, collapses_today) == 0x477C);
static_assert(offsetof(CityRecord, fish_shipped) == 0x4780);
static_assert(offsetof(CityRecord, savings_lost_this_year) == 0x4784);
static_assert(offsetof(CityRecord, festival_square_x) == 0x47A0);
static_assert(offsetof(CityRecord, festival_square_y) == 0x47A4);
static_assert(offsetof(CityRecord, extra_income_last_year) == 0x47AC);
static_assert(offsetof(CityRecord, extra_income_this_year) == 0x47B0);
static_assert(offsetof(CityRecord, has_festival_square) == 0x4814);
static_assert(offsetof(CityRecord, god_anger_2) == 0x4816);
static_assert(offsetof(CityRecord, god_blessing_points) == 0x4816);
static_assert(offsetof(CityRecord, debt_relief_granted) == 0x4824);
static_assert(offsetof(CityRecord, debt_warning_given) == 0x4828);
static_assert(offsetof(CityRecord, months_in_debt) == 0x482C);
static_assert(offsetof(CityRecord, years_in_debt) == 0x4830);
static_assert(offsetof(CityRecord, granary_food) == 0x483C);
static_assert(offsetof(CityRecord, storage_room) == 0x4860);
static_assert(offsetof(CityRecord, goods_stock) == 0x48F0);
static_assert(offsetof(CityRecord, temple_complex_bast_flag) == 0x4990);
static_assert(offsetof(CityRecord, salary_rank_set) == 0x499C);
static_assert(offsetof(CityRecord, enemy_ships) == 0x49A0);
static_assert(offsetof(CityRecord, foods_seen) == 0x45F0);
static_assert(offsetof(CityRecord, sea_routes_today) == 0x47B4);
static_assert(offsetof(CityRecord, luxury_variety) == 0x47BC);
static_assert(offsetof(CityRecord, docker_export_cursor) == 0x47C4);
static_assert(offsetof(CityRecord, food_producers_last_month) == 0x47D0);
static_assert(offsetof(CityRecord, food_amount_this_month) == 0x47E0);
static_assert(offsetof(CityRecord, trade_price_view) == 0x47E8);
static_assert(offsetof(CityRecord, obelisk_goods_delivered) == 0x47EC);
static_assert(offsetof(CityRecord, temple_goods_delivered) == 0x47F0);
static_assert(offsetof(CityRecord, monument_complete_flag) == 0x47F4);
static_assert(offsetof(CityRecord, monument_complete_months) == 0x47F8);
static_assert(offsetof(CityRecord, delivery_resource) == 0x47FC);
static_assert(offsetof(CityRecord, delivery_saved) == 0x4800);
static_assert(offsetof(CityRecord, delivery_amount) == 0x4804);
static_assert(offsetof(CityRecord, gold_delivered) == 0x4808);
static_assert(offsetof(CityRecord, goods_seen) == 0x49A4);

// Both records, one after the other, for the life of the process (saved as one chunk of 37808 bytes).
extern CityRecord g_city_records[CITY_RECORD_COUNT];
// The record the simulation works on; 1 during play. Saved with a game.
extern int32_t current_city_index;

// The record named by index, or the player's record for an index outside 0..1 (the index may come from a
// file). Inline: the simulation asks for the current record in its innermost loops.
inline CityRecord &city_record_get(int32_t index)
{
    if (index < 0 || index >= CITY_RECORD_COUNT)
        return g_city_records[CITY_PLAYER];
    return g_city_records[index];
}
// The current record (`current_city_index`, range-checked as above).
inline CityRecord &city_current()
{
    return city_record_get(current_city_index);
}
