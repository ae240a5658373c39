// Key reading with code folding, typematic set-up and the yes/no question.
#include "services.h"

namespace vintrel::screen {

namespace {
std::uint8_t low(KeyCode k) {
    return k & 0xFF;
}
std::uint8_t high(KeyCode k) {
    return k >> 8;
}

// What the older BIOS read (function 00h) makes of the enhanced keyboard's extra codes.
KeyCode standard_read(KeyCode k) {
    // Codes with E0h as high byte become Enter (for E00Dh) or 35h plus the low byte, so E02Fh
    // gives 352Fh. Codes with E0h as low byte lose it, so 48E0h gives 4800h.
    if (high(k) == 0xE0)
        return k == bios::KeypadEnter ? bios::Enter : static_cast<KeyCode>(0x3500 | low(k));
    if (low(k) == 0xE0 && high(k) != 0)
        return static_cast<KeyCode>(k & 0xFF00);
    return k;
}
} // namespace

// Extended and grey-key codes stay raw. Space becomes key::Space and both Backspace codes stay
// raw. Codes from 372Ah upward keep their scan code, so keypad keys stay apart from typed
// characters. Everything else collapses to its character: 1E61h gives 61h.
KeyCode fold_read(KeyCode k) {
    if (low(k) == 0x00 || low(k) == 0xE0 || high(k) == 0xE0)
        return k;
    if (k == bios::Space)
        return key::Space;
    if (k == bios::Backspace || k == bios::CtrlBackspace)
        return k;
    if (static_cast<std::int16_t>(k) >= 0x372A)
        return k;
    return low(k);
}

// One-byte values pass unchanged and grey keys drop their E0h low byte. Any code carrying a
// character keeps only that character, so 4E2Bh gives 2Bh. Extended codes with a 00h low byte pass
// unchanged.
KeyCode fold_plain(KeyCode k) {
    if (high(k) == 0)
        return k;
    if (low(k) == 0xE0)
        return static_cast<KeyCode>(k & 0xFF00);
    if (low(k) != 0)
        return low(k);
    return k;
}

void Services::kbd_init() {
    if (!backend_.enhanced_keyboard())
        return;
    kbd_enhanced = 1;
    if (setting_word(setting::EnhancedKbSpeedup) != 0)
        backend_.set_typematic(0, 0); // 250 ms delay, 30 characters a second
}

KeyCode Services::kbd_read() {
    KeyCode k = backend_.read_key(video_);
    if (kbd_enhanced == 0)
        k = standard_read(k);
    return fold_read(k);
}

KeyCode Services::kbd_read_plain() {
    return fold_plain(hooks.help_aware_read ? hooks.help_aware_read() : kbd_read());
}

// default_answer is squeezed to 0 or 1 so it can index kAnswer. Reads repeat until Esc/N, Y or
// Enter arrives, with a beep for any other key. The cursor is hidden again only if it was hidden
// on entry.
int Services::kbd_yes_no(Pos at, Attr attr, int default_answer) {
    static constexpr std::string_view kAnswer[] = {"No ", "Yes"};
    const int was_shown = scr_cursor_shown;
    default_answer = default_answer != 0 ? 1 : 0;
    scr_puts(at, attr, kAnswer[default_answer]);
    scr_goto(pos_row(at), pos_col(at));
    scr_cursor_on();
    int answer = -1;
    while (answer < 0) {
        switch (kbd_read()) {
        case key::Esc:
        case 'N':
        case 'n':
            answer = 0;
            break;
        case 'Y':
        case 'y':
            answer = 1;
            break;
        case key::Enter:
        case key::KeypadEnter:
            answer = default_answer;
            break;
        default:
            error_beep();
            break;
        }
    }
    scr_puts(at, attr, kAnswer[answer]);
    if (was_shown == 0)
        scr_cursor_off();
    return answer;
}

void Services::error_beep() {
    if (hooks.error_beep)
        hooks.error_beep();
    else
        default_error_beep();
}

void Services::default_error_beep() {
    // Silent when no parameter block is attached, since setting_word then reads 0.
    if (setting_word(setting::AlarmSound) != 0)
        snd_tone(220, 20);
}

} // namespace vintrel::screen
