#pragma once

#include <QLatin1String>
#include <QString>

namespace stayvex {

// The guest register's own key rules, applied after the common filter
// (chckchar) has run on the key code. They only decide; the form applies the
// verdict to its box.

inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyEscape = 27;

inline constexpr QLatin1String kSelectOptionFirst("Select Option First");
inline constexpr QLatin1String kNotAllowed("Not Allowed");
inline constexpr QLatin1String kInvalidCharacter("Invalid Character");
inline constexpr QLatin1String kEnterIcardNo("Enter ICard No.");
inline constexpr QLatin1String kRecordNotFound("Record Not Found");
inline constexpr QLatin1String
    kSearchByIdFirst("Select Search by ID Card No. \r\nEnter Proper ID Above The Search\r\n"
                     "and Click on Search First");

struct KeyVerdict
{
    bool drop = false;      // the key does not reach the box
    QString message;        // shown first; empty for none
    bool emptyBox = false;  // the box is emptied (a key that is not dropped then lands in the empty box)
    bool runAction = false; // the box's Enter action runs (the search for Tsh)
};

// The guest fields txt1(0) to txt1(8): index is the field, boxText its text
// before the key, idText the text of the identity-card box txt1(4).
KeyVerdict guestFieldKey(int index, int code, const QString& boxText, const QString& idText);

// The search box Tsh.
KeyVerdict searchBoxKey(int code, bool searchModeChosen);

// What a key in the find box Text2 does besides reaching the box.
enum class FindBoxAction
{
    None,
    ToggleRowSearch,  // Enter on "OUT": empty Tespe and flip its visibility
    FindInList,       // Enter: look the typed number up in the checked-in list
    MaintenanceReset, // the maintenance code and "5" or Esc: lift a forced update
};
FindBoxAction findBoxKey(int code, const QString& boxText, const QString& maintenanceCode);

// The last five characters of the trimmed version caption: what the portal's
// version text is compared with.
QString versionTail(const QString& versionCaption);

} // namespace stayvex
