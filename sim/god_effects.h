// What the gods do to the city's buildings when they bless or curse it: Ptah's storage and industry,
// Seth's forts and Bast's houses and markets.
#pragma once

#include <cstdint>

// Fills the emptiest storage yard that holds some gems, clay, pottery, flax, linen or luxury goods: its
// scarcest of those up to the yard's accept limit. True when such a yard was found.
bool god_ptah_fill_storage();
// Every shipyard, linen or luxury goods workshop of one kind drawn at random gets its input topped up
// to 200.
void god_ptah_supply_workshops();
// Every building of one industry drawn at random burns down. True when the city had a candidate.
bool god_ptah_destroy_industry();
// The fullest storage yard burns down.
void god_ptah_destroy_storage();
// The best trained legion loses its soldiers and its fort burns. True when there was a legion.
bool god_seth_destroy_fort();
// Houses' and markets' stocks are filled.
void god_bast_fill_houses();
// The twenty houses of the highest levels burn down.
void god_bast_destroy_houses();
// The candidate among count counted candidates that a draw of value picks: value mod count.
int32_t god_pick(int32_t value, int32_t count);
