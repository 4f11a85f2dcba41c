// The game random generator.
#include "core/random.h"

#include "core/log.h"

RandomState random_state = {RANDOM_SEED_A, RANDOM_SEED_B, 0, 0, 0, 0, 0, 0, {}, 0};

namespace
{
// 31 steps of the shift register: at each step the feedback bit (bit 0 XOR bit 4) enters at bit 30 as
// the register moves down one bit. After 31 steps every bit is a feedback bit: bit j is old bit j XOR old
// bit j + 4, where for j >= 27 the second is the feedback bit that entered at step j - 27 (new bit
// j - 27). So the 31 steps take a few operations on the whole word.
uint32_t register_step31(uint32_t r)
{
    const uint32_t low = (r ^ (r >> 4)) & 0x07FFFFFFu; // bits 0..26
    const uint32_t high = ((r >> 27) ^ low) & 0xFu;    // bits 27..30
    return low | high << 27;
}

void outputs_update()
{
    random_state.random_a_15 = static_cast<int32_t>(random_state.reg_a & 0x7FFF);
    random_state.random_a_7 = static_cast<int32_t>(random_state.reg_a & 0x7F);
    random_state.random_a_3 = static_cast<int32_t>(random_state.reg_a & 7);
    random_state.random_b_15 = static_cast<int32_t>(random_state.reg_b & 0x7FFF);
    random_state.random_b_7 = static_cast<int32_t>(random_state.reg_b & 0x7F);
    random_state.random_b_3 = static_cast<int32_t>(random_state.reg_b & 7);
}

void registers_step()
{
    random_state.reg_a = register_step31(random_state.reg_a);
    random_state.reg_b = register_step31(random_state.reg_b);
    outputs_update();
}

} // namespace

void random_seed()
{
    random_state = RandomState{};
    random_state.reg_a = RANDOM_SEED_A;
    random_state.reg_b = RANDOM_SEED_B;
}

void random_generate()
{
    int32_t index = random_state.random_history_index;
    if (index < 0 || index >= RANDOM_HISTORY_SIZE)
        index = 0;
    random_state.random_history[index] = random_state.random_a_7;
    random_state.random_history_index = index + 1 == RANDOM_HISTORY_SIZE ? 0 : index + 1;
    registers_step();
}

void random_fill_history()
{
    for (int32_t i = 0; i < RANDOM_HISTORY_SIZE; i++) {
        random_state.random_history[i] = random_state.random_a_7;
        registers_step();
    }
    random_state.random_history_index = 0;
}

void random_registers_get(uint32_t *reg_a, uint32_t *reg_b)
{
    *reg_a = random_state.reg_a;
    *reg_b = random_state.reg_b;
}

bool random_registers_set(uint32_t reg_a, uint32_t reg_b)
{
    bool sound = true;
    reg_a &= RANDOM_REGISTER_MASK;
    reg_b &= RANDOM_REGISTER_MASK;
    if (reg_a == 0) {
        log_write("ERR:Random register A is zero, seeded again", nullptr, 0);
        reg_a = RANDOM_SEED_A;
        sound = false;
    }
    if (reg_b == 0) {
        log_write("ERR:Random register B is zero, seeded again", nullptr, 0);
        reg_b = RANDOM_SEED_B;
        sound = false;
    }
    random_state.reg_a = reg_a;
    random_state.reg_b = reg_b;
    return sound;
}
