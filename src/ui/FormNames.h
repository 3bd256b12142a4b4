#pragma once

#include <QString>

namespace stayvex::forms {

// The forms of the program, by the names the navigator opens them with.
inline const QString kLogin = QStringLiteral("frmLogin");
inline const QString kMainMenu = QStringLiteral("MainForm");
inline const QString kUserAdmin = QStringLiteral("frmUm");
inline const QString kBackup = QStringLiteral("frmBackup");
inline const QString kGuestRegister = QStringLiteral("frmInd");
inline const QString kReports = QStringLiteral("frmrepo");
inline const QString kPayment = QStringLiteral("FRMPAY");
inline const QString kOfflineData = QStringLiteral("frmoffline");

} // namespace stayvex::forms
