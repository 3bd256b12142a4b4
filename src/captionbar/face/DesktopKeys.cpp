/*
 * Translates Qt keys into virtual-key codes and a modifier sum by table lookup, keeping no state
 * between calls. virtualKeyCode searches one constant table through codeIn, first among the keypad
 * entries when the keypad modifier is set, then among the plain ones. shiftState adds up the
 * modifiers, and shiftStateOfKey corrects that sum for the key whose own press or release is being
 * reported.
 */
#include "captionbar/face/DesktopKeys.h"

#include <array>
#include <optional>

namespace stayvex::captionbar {

namespace {

// Qt keys first to last have the codes code, code + 1, and so on. The
// punctuation keys are those of the US layout, each key under both its
// characters, as the desktop names the key and not what it types.
struct KeyRange
{
    // Both ends belong to the range, and the Qt keys between them must be consecutive, since a
    // code comes from the distance to first.
    int first;
    int last;
    qint16 code;
    bool keypad = false; // only with the keypad modifier
};

constexpr KeyRange single(int key, qint16 code, bool keypad = false)
{
    return {key, key, code, keypad};
}

// Among entries with the same keypad flag the first match wins, so a new range must not overlap an
// earlier one. Qt names a key by the character typed: Shift+1 on a US layout arrives as Key_Exclam
// and needs its own entry to give 49, as Key_1 does.
constexpr auto kKeys = std::to_array<KeyRange>({
    single(Qt::Key_Cancel, 3),
    single(Qt::Key_Backspace, 8),
    single(Qt::Key_Tab, 9),
    single(Qt::Key_Backtab, 9),
    single(Qt::Key_Clear, 12),
    single(Qt::Key_Return, 13),
    single(Qt::Key_Enter, 13),
    single(Qt::Key_Shift, 16),
    single(Qt::Key_Control, 17),
    single(Qt::Key_Alt, 18),
    single(Qt::Key_AltGr, 18),
    single(Qt::Key_Pause, 19),
    single(Qt::Key_CapsLock, 20),
    single(Qt::Key_Escape, 27),
    single(Qt::Key_Space, 32),
    single(Qt::Key_PageUp, 33),
    single(Qt::Key_PageDown, 34),
    single(Qt::Key_End, 35),
    single(Qt::Key_Home, 36),
    {Qt::Key_Left, Qt::Key_Down, 37}, // left, up, right, down
    single(Qt::Key_Select, 41),
    single(Qt::Key_Printer, 42),
    single(Qt::Key_Execute, 43),
    single(Qt::Key_Print, 44),
    single(Qt::Key_SysReq, 44),
    single(Qt::Key_Insert, 45),
    single(Qt::Key_Delete, 46),
    single(Qt::Key_Help, 47),
    {Qt::Key_0, Qt::Key_9, 48},
    {Qt::Key_A, Qt::Key_Z, 65},
    single(Qt::Key_Meta, 91),
    single(Qt::Key_Super_L, 91),
    single(Qt::Key_Super_R, 92),
    single(Qt::Key_Menu, 93),
    single(Qt::Key_Sleep, 95),
    {Qt::Key_0, Qt::Key_9, 96, true},
    single(Qt::Key_Asterisk, 106, true),
    single(Qt::Key_Plus, 107, true),
    single(Qt::Key_Minus, 109, true),
    single(Qt::Key_Period, 110, true),
    single(Qt::Key_Comma, 110, true), // the decimal key where the locale types a comma
    single(Qt::Key_Slash, 111, true),
    {Qt::Key_F1, Qt::Key_F24, 112},
    single(Qt::Key_NumLock, 144),
    single(Qt::Key_ScrollLock, 145),
    single(Qt::Key_Back, 166),
    single(Qt::Key_Forward, 167),
    single(Qt::Key_Refresh, 168),
    single(Qt::Key_Stop, 169),
    single(Qt::Key_Search, 170),
    single(Qt::Key_Favorites, 171),
    single(Qt::Key_HomePage, 172),
    single(Qt::Key_VolumeMute, 173),
    single(Qt::Key_VolumeDown, 174),
    single(Qt::Key_VolumeUp, 175),
    single(Qt::Key_MediaNext, 176),
    single(Qt::Key_MediaPrevious, 177),
    single(Qt::Key_MediaStop, 178),
    single(Qt::Key_MediaTogglePlayPause, 179),
    single(Qt::Key_MediaPlay, 179),
    single(Qt::Key_LaunchMail, 180),
    single(Qt::Key_LaunchMedia, 181),
    single(Qt::Key_Launch0, 182),
    single(Qt::Key_Launch1, 183),
    // The digits' shifted characters.
    single(Qt::Key_ParenRight, 48),
    single(Qt::Key_Exclam, 49),
    single(Qt::Key_At, 50),
    single(Qt::Key_NumberSign, 51),
    single(Qt::Key_Dollar, 52),
    single(Qt::Key_Percent, 53),
    single(Qt::Key_AsciiCircum, 54),
    single(Qt::Key_Ampersand, 55),
    single(Qt::Key_Asterisk, 56),
    single(Qt::Key_ParenLeft, 57),
    single(Qt::Key_Semicolon, 186),
    single(Qt::Key_Colon, 186),
    single(Qt::Key_Equal, 187),
    single(Qt::Key_Plus, 187),
    single(Qt::Key_Comma, 188),
    single(Qt::Key_Less, 188),
    single(Qt::Key_Minus, 189),
    single(Qt::Key_Underscore, 189),
    single(Qt::Key_Period, 190),
    single(Qt::Key_Greater, 190),
    single(Qt::Key_Slash, 191),
    single(Qt::Key_Question, 191),
    single(Qt::Key_QuoteLeft, 192),
    single(Qt::Key_AsciiTilde, 192),
    single(Qt::Key_BracketLeft, 219),
    single(Qt::Key_BraceLeft, 219),
    single(Qt::Key_Backslash, 220),
    single(Qt::Key_Bar, 220),
    single(Qt::Key_BracketRight, 221),
    single(Qt::Key_BraceRight, 221),
    single(Qt::Key_Apostrophe, 222),
    single(Qt::Key_QuoteDbl, 222),
});

std::optional<qint16> codeIn(int qtKey, bool keypad)
{
    for (const KeyRange& range : kKeys) {
        // The flag must match exactly: Key_5 gives 96 + 5 = 101 in the keypad search and 48 + 5 =
        // 53 in the plain one. Without this test the plain digits, listed earlier, would win both
        // times.
        if (range.keypad == keypad && qtKey >= range.first && qtKey <= range.last)
            return static_cast<qint16>(range.code + (qtKey - range.first));
    }
    return std::nullopt;
}

// Keys other than these three give 0, AltGr and Meta included, so they leave the sum unchanged.
qint16 shiftBitOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Shift:
        return 1;
    case Qt::Key_Control:
        return 2;
    case Qt::Key_Alt:
        return 4;
    default:
        return 0;
    }
}

} // namespace

qint16 virtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers)
{
    // The keypad's arrows, Home, Enter and so on are the keys they stand for.
    if (modifiers & Qt::KeypadModifier) {
        // A keypad key without an entry of its own falls through to the plain search, so keypad
        // Enter still becomes 13.
        if (const std::optional<qint16> code = codeIn(qtKey, true))
            return *code;
    }
    return codeIn(qtKey, false).value_or(0);
}

qint16 shiftState(Qt::KeyboardModifiers modifiers)
{
    // Each conditional needs its parentheses, because | binds tighter than ?:. Other modifiers are
    // ignored, which keeps the result within 0 to 7.
    return static_cast<qint16>((modifiers & Qt::ShiftModifier ? 1 : 0) |
                               (modifiers & Qt::ControlModifier ? 2 : 0) |
                               (modifiers & Qt::AltModifier ? 4 : 0));
}

qint16 shiftStateOfKey(int qtKey, Qt::KeyboardModifiers modifiers, bool down)
{
    // The key's own bit is forced on or off, so the result is the same whether or not modifiers
    // already counts it. With Ctrl held, Shift going down gives 2 | 1 = 3; Shift coming up with 3
    // reported gives 3 & ~1 = 2.
    const qint16 own = shiftBitOf(qtKey);
    const qint16 held = shiftState(modifiers);
    return static_cast<qint16>(down ? held | own : held & ~own);
}

} // namespace stayvex::captionbar
