// The behaviour handler of each figure type. Each works on current_figure_id (figure/figure_action.h);
// the figure loop calls them through figure_type_handlers, one row per type.
#pragma once

#include <cstdint>

// Migrants.
void figure_immigrant_action(); // FIG_IMMIGRANT
void figure_emigrant_action();  // FIG_EMMIGRANT
void figure_vagrant_action();   // FIG_VAGRANT

// Goods cart.
void figure_cart_action(); // FIG_CART

// Roaming service walkers: ghost, market girl, priest, teacher .. embalmer, labour seeker.
void figure_roaming_service_action(); // FIG_GHOST .. FIG_WORKER

// Explosions and bubbles.
void figure_explosion_action(); // FIG_EXPLOSION
void figure_bubbles_action();   // FIG_BUBBLES

// Service walkers that leave through their building.
void taxman_action();        // FIG_TAXMAN
void engineer_action();      // FIG_ENGINEER
void fireman_action();       // FIG_FIREMAN
void policeman_action();     // FIG_POLICEMAN
void magistrate_action();    // FIG_MAGISTRATE
void plague_walker_action(); // FIG_PLAGUE_DUDE

// Storage carts.
void storage_cart_action(); // FIG_WAREHOUSEMAN

// Legion soldiers and their standard.
void figure_legion_soldier_action(); // FIG_LEG_MISS, FIG_LEG_AUX, FIG_LEG_HEAVY
void figure_standard_action();       // FIG_STANDARD

// Entertainers.
void figure_entertainer_action(); // FIG_JUGGLER .. FIG_BULLFIGHTER

// Traders and dockers.
void caravan_action();    // FIG_CARAVAN
void trade_ship_action(); // FIG_JUNK
void docker_action();     // FIG_DOCKER

// Followers, petty crime, thieves and rioters.
void figure_van_follower_action(); // FIG_VAN_FOLLOWER
void figure_simple_crime_action(); // FIG_SIMPLE_CRIME
void figure_thief_action();        // FIG_THIEF
void figure_rioter_action();       // FIG_RIOTER_TORCH

// Fishing boat.
void fishing_boat_action(); // FIG_FISHING_BOAT

// Ambient figures.
void map_flag_action();     // FIG_MAP_FLAG
void flotsam_action();      // FIG_FLOTSAM
void creature_action();     // FIG_CREATURE
void seagulls_action();     // FIG_SEAGULLS
void shipwreck_action();    // FIG_SHIPWRECK
void jumping_fish_action(); // FIG_JUMPING_FISH

// Market buyer and its porters.
void market_buyer_action(); // FIG_BUYER
void porter_action();       // FIG_GRANARY_BOY

// Roamers of the shared roam action, festival walkers, the showman.
void patrician_action();       // FIG_PATRICIAN
void missionary_action();      // FIG_MISSIONARY
void water_carrier_action();   // FIG_WATER_CARRIER
void festival_walker_action(); // FIG_FESTIVAL_PRIEST
void showman_action();         // FIG_SHOWMAN

// Natives, their trade donkeys and bedouins.
void figure_barbarian_action();   // FIG_BARBARIAN
void figure_barb_donkey_action(); // FIG_BARB_DONKEY
void figure_bedouin_action();     // FIG_BEDOUIN

// Wall sentries.
void figure_wallguy_action(); // FIG_WALLGUY

// Enemy and allied soldiers.
void enemy_soldier_action(); // FIG_ENEMY_MISS .. FIG_ENEMY_LEG_HEAVY

// Missiles and the tower ballista.
void figure_arrow_action();          // FIG_ARROW
void figure_player_missile_action(); // FIG_PLAYER_MISSILE
void figure_bolt_action();           // FIG_BOLT
void figure_ballista_action();       // FIG_BALLISTA
void figure_enemy_missile_action();  // FIG_ENEMY_MISSILE

// Wild animals.
void birds_action();    // FIG_BIRDS
void ostrich_action();  // FIG_OSTRICH
void antelope_action(); // FIG_ANTELOPE
void croc_action();     // FIG_CROC
void hyena_action();    // FIG_HYENA
void hippo_action();    // FIG_HIPPO

// Hunters and gatherers.
void hunter_action();       // FIG_HUNTER
void hunter_spear_action(); // FIG_HUNTER_SPEAR
void lumberjack_action();   // FIG_LUMBERJACK
void reed_cutter_action();  // FIG_REED_CUTTER

// Ferry boat.
void ferry_boat_action(); // FIG_FERRY_BOAT

// The player's ships.
void transport_action(); // FIG_TRANSPORT
void warship_action();   // FIG_WARSHIP

// Monument builders.
void carpenter_action();   // FIG_CARPENTER
void brick_layer_action(); // FIG_BRICK_LAYER
void stone_mason_action(); // FIG_STONE_MASON

// Laborers and the block teams.
void laborer_action();      // FIG_LABORER
void pulled_stone_action(); // FIG_PULLED_STONE
void stone_puller_action(); // FIG_STONE_PULLER

// Enemy and Egyptian ships.
void enemy_transport_action(); // FIG_ENEMY_TRANSPORT
void enemy_warship_action();   // FIG_ENEMY_WARSHIP
void egypt_warship_action();   // FIG_EGYPT_WARSHIP
void egypt_transport_action(); // FIG_EGYPT_TRANSPORT

// Of a docker's dock the figure heads for: 2 when one of its dockers is in action 10, 12, 13 or 16; 1
// when one is in 9, 11, 14 or 15; else 0.
int32_t figure_dest_dock_activity(int32_t figure_id);
// The herd animal's figure type of the scenario's climate (the first value of its climate row).
int32_t climate_animal_figure_type();
