// Walker speech: the phrase each walker listed by the building information window says, chosen from its
// type, its action and the city's concerns, the voice files that speak it, and the mission narration.
#pragma once

#include <cstdint>

constexpr int32_t SPEECH_CONCERNS = 8;
constexpr int32_t SPEECH_FIRST_GROUP = 202; // text group of voice row 1
constexpr int32_t VOICE_ROWS = 51;          // rows 1..51
constexpr int32_t VOICE_ROW_ENTRIES = 20;
constexpr int32_t VOICE_NAME_SIZE = 25; // 24 characters and the zero
constexpr int32_t MOOD_PHRASE_NO_CONCERN = 8;
constexpr int32_t MOOD_PHRASE_ALL_CLEAR = 9;

// Weights of the eight concerns of the last mood choice: 0 does not apply, 1 no concern, 4, 6, 8 graver.
extern uint8_t speech_relevance[SPEECH_CONCERNS];
// By concern: the advisor its phrase points to.
extern const uint8_t mood_advisors[SPEECH_CONCERNS];
// By figure type: the text group of its phrases (202..252), -1 no speech, -2 the hunter's prey's group,
// -3 the group of its temple's god, -4 the group of the type in its subtype byte.
extern const int16_t figure_voice_groups[102];
// Row 1..51 (row = group - 201), entry p: the voice file of phrase p.
extern char walker_voice_table[VOICE_ROWS + 1][VOICE_ROW_ENTRIES][VOICE_NAME_SIZE];
// Fills walker_voice_table (once; later calls do nothing).
void walker_voice_table_build();

// Chooses the figure's phrase and the advisor it points to.
void figure_phrase_select(int32_t figure_id);
// The figure's text group with the special codes resolved, or -1.
int32_t figure_phrase_group(int32_t figure_id);
// The building information window's selected figure cries (animals) and speaks its phrase.
void figure_speech_play_selected();
// The next-phrase button: moves the selected figure on to the gravest concern not yet said.
void figure_next_phrase();
// Fills the weights, clears *all_clear when some concern weighs 4 or more; the sum of the weights.
int32_t speech_relevance_compute(uint8_t relevance[SPEECH_CONCERNS], int32_t *all_clear);
// 0..7 a concern, 8 a concern of no gravity drawn, 9 nothing to worry about.
int32_t figure_mood_phrase();
// Speaks entry phrase of the voice row: 0 for a row below 1 or above 51 or a phrase outside the row.
int32_t walker_voice_play_phrase(int32_t row, int32_t phrase);
// Plays "audio\voice\walker\" + name once on the speech channel; 0 when sound or speech is off.
int32_t walker_voice_play(const char *name);
// Plays "audio\voice\mission\" + name (or the same on the alternative data drive); 0 when sound or
// speech is off, -1 when the file is found nowhere.
int32_t mission_voice_play(const char *name);
