// The message queue: system events turned into window messages with Windows key codes, posted
// messages, key and mouse state.
#include "platform/platform.h"
#include "platform/platform_internal.h"

#include <cstring>
#include <iterator>

namespace
{

// Windows keeps up to 10000 messages; a frame drains the queue, so this only bounds a stalled program.
constexpr int QUEUE_CAPACITY = 1024;
// A wait for the next message looks for a close signal at least this often (milliseconds).
constexpr int SIGNAL_CHECK_MS = 50;
PlatMessage queue[QUEUE_CAPACITY];
int queue_head = 0;
int queue_count = 0;

bool key_down[256]; // by virtual-key code; Shift, Ctrl and Alt by side (VK_LSHIFT to VK_RMENU)
int mouse_x = 0;    // window pixels, as of the last mouse event taken from the system
int mouse_y = 0;
int mouse_buttons = 0; // bit 0 left, bit 1 right
bool window_minimised = false;

bool desktop_known = false;
SDL_DisplayMode desktop_last{};

// Keys whose Windows code does not follow from the character they type. Letters follow the layout
// (the key that types 'a' is 'A'); the number row is '0'..'9' on every layout, like Windows' codes.
struct KeyCode {
    SDL_Scancode scancode;
    int32_t virtual_key;
};
// clang-format off
constexpr KeyCode key_table[] = {
    {SDL_SCANCODE_RETURN, VK_RETURN},       {SDL_SCANCODE_ESCAPE, VK_ESCAPE},
    {SDL_SCANCODE_BACKSPACE, VK_BACK},      {SDL_SCANCODE_TAB, VK_TAB},
    {SDL_SCANCODE_SPACE, VK_SPACE},         {SDL_SCANCODE_MINUS, VK_OEM_MINUS},
    {SDL_SCANCODE_EQUALS, VK_OEM_PLUS},     {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4},
    {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6},  {SDL_SCANCODE_BACKSLASH, VK_OEM_5},
    {SDL_SCANCODE_NONUSHASH, VK_OEM_5},     {SDL_SCANCODE_SEMICOLON, VK_OEM_1},
    {SDL_SCANCODE_APOSTROPHE, VK_OEM_7},    {SDL_SCANCODE_GRAVE, VK_OEM_3},
    {SDL_SCANCODE_COMMA, VK_OEM_COMMA},     {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD},
    {SDL_SCANCODE_SLASH, VK_OEM_2},         {SDL_SCANCODE_CAPSLOCK, VK_CAPITAL},
    {SDL_SCANCODE_F1, VK_F1},               {SDL_SCANCODE_F2, VK_F2},
    {SDL_SCANCODE_F3, VK_F3},               {SDL_SCANCODE_F4, VK_F4},
    {SDL_SCANCODE_F5, VK_F5},               {SDL_SCANCODE_F6, VK_F6},
    {SDL_SCANCODE_F7, VK_F7},               {SDL_SCANCODE_F8, VK_F8},
    {SDL_SCANCODE_F9, VK_F9},               {SDL_SCANCODE_F10, VK_F10},
    {SDL_SCANCODE_F11, VK_F11},             {SDL_SCANCODE_F12, VK_F12},
    {SDL_SCANCODE_F13, VK_F12 + 1},         {SDL_SCANCODE_F14, VK_F12 + 2},
    {SDL_SCANCODE_F15, VK_F12 + 3},         {SDL_SCANCODE_F16, VK_F12 + 4},
    {SDL_SCANCODE_F17, VK_F12 + 5},         {SDL_SCANCODE_F18, VK_F12 + 6},
    {SDL_SCANCODE_F19, VK_F12 + 7},         {SDL_SCANCODE_F20, VK_F12 + 8},
    {SDL_SCANCODE_F21, VK_F12 + 9},         {SDL_SCANCODE_F22, VK_F12 + 10},
    {SDL_SCANCODE_F23, VK_F12 + 11},        {SDL_SCANCODE_F24, VK_F12 + 12},
    {SDL_SCANCODE_PRINTSCREEN, VK_SNAPSHOT}, {SDL_SCANCODE_SCROLLLOCK, VK_SCROLL},
    {SDL_SCANCODE_PAUSE, VK_PAUSE},         {SDL_SCANCODE_INSERT, VK_INSERT},
    {SDL_SCANCODE_HOME, VK_HOME},           {SDL_SCANCODE_PAGEUP, VK_PRIOR},
    {SDL_SCANCODE_DELETE, VK_DELETE},       {SDL_SCANCODE_END, VK_END},
    {SDL_SCANCODE_PAGEDOWN, VK_NEXT},       {SDL_SCANCODE_RIGHT, VK_RIGHT},
    {SDL_SCANCODE_LEFT, VK_LEFT},           {SDL_SCANCODE_DOWN, VK_DOWN},
    {SDL_SCANCODE_UP, VK_UP},               {SDL_SCANCODE_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE},    {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY},
    {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT},   {SDL_SCANCODE_KP_PLUS, VK_ADD},
    {SDL_SCANCODE_KP_ENTER, VK_RETURN},     {SDL_SCANCODE_KP_1, VK_NUMPAD0 + 1},
    {SDL_SCANCODE_KP_2, VK_NUMPAD0 + 2},    {SDL_SCANCODE_KP_3, VK_NUMPAD0 + 3},
    {SDL_SCANCODE_KP_4, VK_NUMPAD0 + 4},    {SDL_SCANCODE_KP_5, VK_NUMPAD0 + 5},
    {SDL_SCANCODE_KP_6, VK_NUMPAD0 + 6},    {SDL_SCANCODE_KP_7, VK_NUMPAD0 + 7},
    {SDL_SCANCODE_KP_8, VK_NUMPAD0 + 8},    {SDL_SCANCODE_KP_9, VK_NUMPAD0 + 9},
    {SDL_SCANCODE_KP_0, VK_NUMPAD0},        {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL},
    {SDL_SCANCODE_KP_COMMA, VK_SEPARATOR},  {SDL_SCANCODE_CLEAR, VK_CLEAR},
    {SDL_SCANCODE_NONUSBACKSLASH, VK_OEM_102}, {SDL_SCANCODE_APPLICATION, VK_APPS},
    {SDL_SCANCODE_LCTRL, VK_CONTROL},       {SDL_SCANCODE_RCTRL, VK_CONTROL},
    {SDL_SCANCODE_LSHIFT, VK_SHIFT},        {SDL_SCANCODE_RSHIFT, VK_SHIFT},
    {SDL_SCANCODE_LALT, VK_MENU},           {SDL_SCANCODE_RALT, VK_MENU},
    {SDL_SCANCODE_LGUI, VK_LWIN},           {SDL_SCANCODE_RGUI, VK_RWIN},
};
// clang-format on

// 0 when the key has no Windows code the program could see.
int32_t virtual_key_of(SDL_Scancode scancode, SDL_Keycode sym)
{
    for (const KeyCode &k : key_table)
        if (k.scancode == scancode)
            return k.virtual_key;
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return '1' + (scancode - SDL_SCANCODE_1);
    if (scancode == SDL_SCANCODE_0)
        return '0';
    if (sym >= 'a' && sym <= 'z')
        return static_cast<int32_t>('A' + (sym - 'a'));
    // A layout whose letters are not Latin: the key's place on a US keyboard.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return 'A' + (scancode - SDL_SCANCODE_A);
    return 0;
}

// Shift, Ctrl and Alt are kept by side so that releasing one of two held keys leaves the other held.
int32_t held_slot_of(SDL_Scancode scancode, int32_t virtual_key)
{
    switch (scancode) {
    case SDL_SCANCODE_LSHIFT:
        return VK_LSHIFT;
    case SDL_SCANCODE_RSHIFT:
        return VK_RSHIFT;
    case SDL_SCANCODE_LCTRL:
        return VK_LCONTROL;
    case SDL_SCANCODE_RCTRL:
        return VK_RCONTROL;
    case SDL_SCANCODE_LALT:
        return VK_LMENU;
    case SDL_SCANCODE_RALT:
        return VK_RMENU;
    default:
        return virtual_key;
    }
}

bool held(int32_t virtual_key)
{
    return virtual_key >= 0 && virtual_key < 256 && key_down[virtual_key];
}

void enqueue(const PlatMessage &message)
{
    if (message.type == PLAT_MSG_MOUSEMOVE && queue_count > 0) {
        // Like the system's own mouse-move message: only the latest position waits.
        PlatMessage &last = queue[(queue_head + queue_count - 1) % QUEUE_CAPACITY];
        if (last.type == PLAT_MSG_MOUSEMOVE) {
            last = message;
            return;
        }
    }
    if (queue_count == QUEUE_CAPACITY) {
        // A stalled program loses input, never the request to close.
        if (message.type != PLAT_MSG_CLOSE && message.type != PLAT_MSG_QUIT)
            return;
        queue_head = (queue_head + 1) % QUEUE_CAPACITY;
        queue_count--;
    }
    queue[(queue_head + queue_count) % QUEUE_CAPACITY] = message;
    queue_count++;
}

void post(int32_t type, int32_t wparam, int32_t lparam)
{
    enqueue(PlatMessage{type, wparam, lparam, 0, 0});
}

void post_mouse(int32_t type)
{
    int32_t lparam = static_cast<int32_t>((static_cast<uint32_t>(mouse_y & 0xFFFF) << 16) |
                                          static_cast<uint32_t>(mouse_x & 0xFFFF));
    enqueue(PlatMessage{type, mouse_buttons, lparam, mouse_x, mouse_y});
}

void release_all_keys()
{
    std::memset(key_down, 0, sizeof key_down);
}

void translate_key(const SDL_KeyboardEvent &key)
{
    int32_t vk = virtual_key_of(key.keysym.scancode, key.keysym.sym);
    if (vk == 0)
        return;
    int32_t slot = held_slot_of(key.keysym.scancode, vk);
    bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    bool ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
    if (key.type == SDL_KEYUP) {
        key_down[slot] = false;
        // Key-up: repeat count 1, previous state and transition bits set.
        post(PLAT_MSG_KEYUP, vk, static_cast<int32_t>(0xC0000001u));
        return;
    }
    key_down[slot] = true;
    // Windows sends the system variant for Alt itself, F10 and any key with Alt but not Ctrl held
    // (Ctrl+Alt is AltGr on many keyboards and types characters).
    bool system = vk == VK_MENU || vk == VK_F10 || (alt && !ctrl);
    uint32_t lparam = 1u; // repeat count
    if (alt)
        lparam |= 1u << 29; // context code: Alt held
    if (key.repeat)
        lparam |= 1u << 30; // the key was already down
    post(system ? PLAT_MSG_SYSKEYDOWN : PLAT_MSG_KEYDOWN, vk, static_cast<int32_t>(lparam));
    // The control characters the system's key translation makes from these keys.
    if (!system && (vk == VK_BACK || vk == VK_TAB || vk == VK_RETURN || vk == VK_ESCAPE))
        post(PLAT_MSG_CHAR, vk == VK_BACK ? 8 : vk == VK_TAB ? 9 : vk == VK_RETURN ? 13 : 27, 1);
}

// One character message per code point of the text that fits in Latin-1; malformed bytes are skipped.
void translate_text(const char *text)
{
    // Alt+key gives a system character on Windows, which the program ignores.
    if ((held(VK_LMENU) || held(VK_RMENU)) && !(held(VK_LCONTROL) || held(VK_RCONTROL)))
        return;
    const auto *p = reinterpret_cast<const unsigned char *>(text);
    while (*p) {
        uint32_t code;
        int extra;
        if (*p < 0x80) {
            code = *p;
            extra = 0;
        } else if ((*p & 0xE0) == 0xC0) {
            code = *p & 0x1Fu;
            extra = 1;
        } else if ((*p & 0xF0) == 0xE0) {
            code = *p & 0x0Fu;
            extra = 2;
        } else if ((*p & 0xF8) == 0xF0) {
            code = *p & 0x07u;
            extra = 3;
        } else {
            p++;
            continue;
        }
        p++;
        bool ok = true;
        for (int i = 0; i < extra; i++) {
            if ((*p & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            code = (code << 6) | (*p & 0x3Fu);
            p++;
        }
        if (ok && code >= 0x20 && code <= 0xFF && code != 0x7F)
            post(PLAT_MSG_CHAR, static_cast<int32_t>(code), 1);
    }
}

void translate_window(const SDL_WindowEvent &w)
{
    switch (w.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        plat_window_note_focus(true);
        post(PLAT_MSG_ACTIVATE, 1, 0);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // Key-ups that happen elsewhere never arrive: nothing may stay held.
        release_all_keys();
        mouse_buttons = 0;
        plat_window_note_focus(false);
        post(PLAT_MSG_ACTIVATE, 0, 0);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        window_minimised = true;
        plat_window_note_minimised(true);
        post(PLAT_MSG_MINIMIZE, 1, 0);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        plat_display_forget_shown();
        if (window_minimised) {
            window_minimised = false;
            plat_window_note_minimised(false);
            post(PLAT_MSG_MINIMIZE, 0, 0);
        }
        break;
    case SDL_WINDOWEVENT_CLOSE:
        post(PLAT_MSG_CLOSE, 0, 0);
        break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        plat_display_forget_shown();
        break;
    default:
        break;
    }
}

void check_display_mode()
{
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0)
        return;
    if (desktop_known &&
        (mode.w != desktop_last.w || mode.h != desktop_last.h || mode.format != desktop_last.format)) {
        int32_t lparam = static_cast<int32_t>((static_cast<uint32_t>(mode.h & 0xFFFF) << 16) |
                                              static_cast<uint32_t>(mode.w & 0xFFFF));
        post(PLAT_MSG_DISPLAYCHANGE, static_cast<int32_t>(SDL_BITSPERPIXEL(mode.format)), lparam);
    }
    desktop_last = mode;
    desktop_known = true;
}

void translate(const SDL_Event &e)
{
    switch (e.type) {
    case SDL_QUIT:
        post(PLAT_MSG_CLOSE, 0, 0);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        translate_key(e.key);
        break;
    case SDL_TEXTINPUT:
        translate_text(e.text.text);
        break;
    case SDL_MOUSEMOTION:
        mouse_x = e.motion.x;
        mouse_y = e.motion.y;
        post_mouse(PLAT_MSG_MOUSEMOVE);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        int bit = e.button.button == SDL_BUTTON_LEFT ? 1 : e.button.button == SDL_BUTTON_RIGHT ? 2 : 0;
        if (bit == 0)
            break;
        mouse_x = e.button.x;
        mouse_y = e.button.y;
        mouse_buttons = down ? (mouse_buttons | bit) : (mouse_buttons & ~bit);
        if (bit == 1)
            post_mouse(down ? PLAT_MSG_LBUTTONDOWN : PLAT_MSG_LBUTTONUP);
        else
            post_mouse(down ? PLAT_MSG_RBUTTONDOWN : PLAT_MSG_RBUTTONUP);
        break;
    }
    case SDL_WINDOWEVENT:
        translate_window(e.window);
        break;
    case SDL_DISPLAYEVENT:
        check_display_mode();
        break;
    case SDL_RENDER_DEVICE_RESET:
        plat_display_mark_lost(true);
        break;
    case SDL_RENDER_TARGETS_RESET:
        plat_display_forget_shown();
        break;
    default:
        break;
    }
}

void pump()
{
    if (!plat_is_initialised())
        return;
    if (plat_close_signal_take())
        post(PLAT_MSG_CLOSE, 0, 0);
    SDL_Event e;
    while (SDL_PollEvent(&e))
        translate(e);
    check_display_mode();
}

} // namespace

void plat_events_reset()
{
    queue_head = 0;
    queue_count = 0;
    release_all_keys();
    mouse_x = 0;
    mouse_y = 0;
    mouse_buttons = 0;
    window_minimised = false;
    desktop_known = false;
}

bool plat_peek_message(PlatMessage *out, bool remove)
{
    pump();
    if (queue_count == 0) {
        if (out)
            *out = PlatMessage{PLAT_MSG_NONE, 0, 0, 0, 0};
        return false;
    }
    if (out)
        *out = queue[queue_head];
    if (remove) {
        queue_head = (queue_head + 1) % QUEUE_CAPACITY;
        queue_count--;
    }
    return true;
}

bool plat_wait_message(uint32_t timeout_ms)
{
    pump();
    if (queue_count > 0)
        return true;
    // A clock driven by hand moves on by the timeout at once, as plat_sleep_ms does.
    if (timeout_ms > 0 && plat_clock_is_manual()) {
        plat_clock_advance(timeout_ms);
        return false;
    }
    if (!plat_is_initialised()) {
        if (timeout_ms > 0)
            SDL_Delay(timeout_ms);
        return false;
    }
    const bool headless = plat_driver_is_headless();
    // A window that loses its picture meanwhile (exposed, resized) ends the wait too, though it makes no
    // message: the picture is presented again.
    const bool shown = plat_display_shown();
    uint64_t start = SDL_GetTicks64();
    for (;;) {
        // Events that make no message (an unmapped key, a wheel turn) are taken and the wait goes on.
        // The wait is cut into slices: a signal does not wake the system's wait, the next slice sees it.
        int slice = SIGNAL_CHECK_MS;
        if (timeout_ms != 0) {
            uint64_t spent = SDL_GetTicks64() - start;
            if (spent >= timeout_ms)
                return false;
            if (timeout_ms - spent < static_cast<uint64_t>(slice))
                slice = static_cast<int>(timeout_ms - spent);
        }
        // The headless drivers have no wait of their own, and SDL would poll them every millisecond (a
        // thousand wake-ups a second on an idle title). Nothing reaches them from outside the process, so
        // the slice is slept whole.
        if (headless)
            SDL_Delay(static_cast<uint32_t>(slice));
        else
            SDL_WaitEventTimeout(nullptr, slice);
        pump();
        if (queue_count > 0)
            return true;
        if (shown && !plat_display_shown())
            return false;
    }
}

bool plat_close_requested()
{
    pump();
    if (plat_close_signal_pending())
        return true;
    for (int i = 0; i < queue_count; i++) {
        int32_t type = queue[(queue_head + i) % QUEUE_CAPACITY].type;
        if (type == PLAT_MSG_CLOSE || type == PLAT_MSG_QUIT)
            return true;
    }
    return false;
}

void plat_post_message(const PlatMessage &message)
{
    // What happened before the post is queued before it.
    pump();
    enqueue(message);
}

bool plat_key_held(int32_t virtual_key)
{
    switch (virtual_key) {
    case VK_SHIFT:
        return held(VK_LSHIFT) || held(VK_RSHIFT);
    case VK_CONTROL:
        return held(VK_LCONTROL) || held(VK_RCONTROL);
    case VK_MENU:
        return held(VK_LMENU) || held(VK_RMENU);
    case VK_LBUTTON:
        return (mouse_buttons & 1) != 0;
    case VK_RBUTTON:
        return (mouse_buttons & 2) != 0;
    default:
        return held(virtual_key);
    }
}

void plat_mouse_state(int *x, int *y, int *buttons)
{
    if (x)
        *x = mouse_x;
    if (y)
        *y = mouse_y;
    if (buttons)
        *buttons = mouse_buttons;
}

void plat_mouse_desktop_position(int *x, int *y)
{
    int gx = mouse_x;
    int gy = mouse_y;
    if (plat_is_initialised()) {
        SDL_GetGlobalMouseState(&gx, &gy);
    }
    if (x)
        *x = gx;
    if (y)
        *y = gy;
}

bool plat_test_inject(const PlatTestInput &input)
{
    if (!plat_is_initialised())
        return false;
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    SDL_Window *window = plat_sdl_window();
    Uint32 window_id = window ? SDL_GetWindowID(window) : 0;
    switch (input.type) {
    case PLAT_TEST_KEY_DOWN:
    case PLAT_TEST_KEY_UP: {
        if (input.code <= SDL_SCANCODE_UNKNOWN || input.code >= SDL_NUM_SCANCODES)
            return false;
        bool down = input.type == PLAT_TEST_KEY_DOWN;
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = window_id;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = input.repeat ? 1 : 0;
        e.key.keysym.scancode = static_cast<SDL_Scancode>(input.code);
        e.key.keysym.sym = SDL_GetKeyFromScancode(e.key.keysym.scancode);
        e.key.keysym.mod = static_cast<Uint16>((input.alt ? KMOD_LALT : 0) | (input.ctrl ? KMOD_LCTRL : 0));
        break;
    }
    case PLAT_TEST_TEXT:
        if (!input.text || std::strlen(input.text) >= sizeof e.text.text)
            return false;
        e.type = SDL_TEXTINPUT;
        e.text.windowID = window_id;
        std::strcpy(e.text.text, input.text);
        break;
    case PLAT_TEST_MOUSE_MOVE:
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = window_id;
        e.motion.x = input.x;
        e.motion.y = input.y;
        break;
    case PLAT_TEST_MOUSE_DOWN:
    case PLAT_TEST_MOUSE_UP:
        e.type = input.type == PLAT_TEST_MOUSE_DOWN ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = window_id;
        e.button.button = static_cast<Uint8>(input.code);
        e.button.state = input.type == PLAT_TEST_MOUSE_DOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = input.x;
        e.button.y = input.y;
        break;
    case PLAT_TEST_FOCUS_GAINED:
    case PLAT_TEST_FOCUS_LOST:
    case PLAT_TEST_MINIMISED:
    case PLAT_TEST_RESTORED:
    case PLAT_TEST_WINDOW_CLOSE: {
        // clang-format off
        static constexpr SDL_WindowEventID window_events[] = {
            SDL_WINDOWEVENT_FOCUS_GAINED, // PLAT_TEST_FOCUS_GAINED
            SDL_WINDOWEVENT_FOCUS_LOST,   // PLAT_TEST_FOCUS_LOST
            SDL_WINDOWEVENT_MINIMIZED,    // PLAT_TEST_MINIMISED
            SDL_WINDOWEVENT_RESTORED,     // PLAT_TEST_RESTORED
            SDL_WINDOWEVENT_CLOSE,        // PLAT_TEST_WINDOW_CLOSE
        };
        // clang-format on
        static_assert(std::size(window_events) == PLAT_TEST_WINDOW_CLOSE - PLAT_TEST_FOCUS_GAINED + 1);
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = window_id;
        e.window.event = static_cast<Uint8>(window_events[input.type - PLAT_TEST_FOCUS_GAINED]);
        break;
    }
    case PLAT_TEST_QUIT:
        e.type = SDL_QUIT;
        break;
    default:
        return false;
    }
    return SDL_PushEvent(&e) == 1;
}
