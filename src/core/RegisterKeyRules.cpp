/*
 * Turns one key code and the texts of the boxes into a decision, keeping no state and touching no
 * box. A KeyVerdict left at its defaults lets the key through, and the first rule that returns
 * settles the matter, so the order of the tests counts.
 */
#include "core/RegisterKeyRules.h"

#include "core/CharFilter.h"

namespace stayvex {

namespace {

bool isDigit(int code)
{
    return code >= '0' && code <= '9';
}

} // namespace

KeyVerdict guestFieldKey(int index, int code, const QString& boxText, const QString& idText)
{
    KeyVerdict v;
    if (code == '&') {
        v.drop = true;
        v.message = kCharacterNotAllowed;
        return v;
    }
    // Neither name nor address may begin with a blank, "-" or ".".
    if ((index == 1 || index == 2) && boxText.isEmpty() && (code == ' ' || code == '-' || code == '.')) {
        v.drop = true;
        v.message = kInvalidCharacter;
        return v;
    }
    // These two fields drop a key without a message. Backspace has to be listed, as it arrives as
    // a key code like the others.
    if (index == 5 || index == 6) {
        const bool passes =
            code == kKeyBackspace || code == '.' || code == '/' || code == ':' || isDigit(code);
        v.drop = !passes;
        return v;
    }
    // An empty box passes, so with a short ID the first character gets in and the next key brings
    // the message.
    if (index == 0 && !boxText.isEmpty() && idText.trimmed().size() < 2) {
        v.message = kSearchByIdFirst;
        v.emptyBox = true;
    }
    return v;
}

KeyVerdict searchBoxKey(int code, bool searchModeChosen)
{
    KeyVerdict v;
    if (!searchModeChosen) {
        v.message = kSelectOptionFirst;
        v.emptyBox = true;
        return v;
    }
    switch (code) {
    case '&':
    case '\\':
    case '/':
    case '|':
    case ':':
    case '"':
    case '<':
    case '>':
    case '?':
        v.drop = true;
        v.message = kNotAllowed;
        return v;
    case kKeyEnter:
        v.runAction = true;
        return v;
    default:
        return v;
    }
}

FindBoxAction findBoxKey(int code, const QString& boxText, const QString& maintenanceCode)
{
    if (code == kKeyEnter) {
        if (boxText.trimmed().toUpper() == QLatin1String("OUT"))
            return FindBoxAction::ToggleRowSearch;
        return FindBoxAction::FindInList;
    }
    // The code must already stand in the box before this key. Without the isEmpty test, an unset
    // code would match an empty box.
    if (!maintenanceCode.isEmpty() && boxText == maintenanceCode && (code == '5' || code == kKeyEscape))
        return FindBoxAction::MaintenanceReset;
    return FindBoxAction::None;
}

QString versionTail(const QString& versionCaption)
{
    return versionCaption.trimmed().right(5);
}

} // namespace stayvex
