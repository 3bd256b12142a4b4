/*
 * Turns command-line options into the folder and table rows of an installation request. One pass
 * from left to right adds rows as each option is met; values with several fields are split at |
 * and paired with column names by position. The first bad option ends the pass with a message, and
 * the request may by then hold the rows of the options before it, so it must be used only when
 * parsing returned true.
 */
#include "InstallationOptions.h"

#include "core/PasswordForms.h"

namespace stayvex::tools {

namespace {

// The column list sets the length: value() yields a null string past the end, and surplus values
// are dropped. For a hotel given as "Hill|H1", name_of_hotels is "Hill", code is "H1" and the
// other six columns are null strings.
QVariantMap zipColumns(const QStringList& columns, const QStringList& values)
{
    QVariantMap row;
    for (qsizetype i = 0; i < columns.size(); ++i)
        row.insert(columns.at(i), values.value(i));
    return row;
}

} // namespace

QString installationUsage()
{
    return QStringLiteral(
        "usage: new-installation --folder DIR [options]\n"
        "  --hotel \"NAME|CODE|ADDRESS|PHONE|MOBILE|EMAIL|POLICE STATION|OWNER\"   a hotel (repeatable)\n"
        "  --hosts \"MENU|SERVER|SEARCH\"      the portal hosts (CHK row)\n"
        "  --backup-hosts \"MENU|SERVER|SEARCH\"  the backup hosts (bCHK row)\n"
        "  --user NAME:PASSWORD              an operator account, stored hashed (repeatable)\n"
        "  --admin PASSWORD                  the administrator account, stored hashed\n"
        "  --id-type TYPE                    an identity-card type (repeatable, in order)\n"
        "  --nation NAME                     a nationality (repeatable)\n"
        "  --chkind                          allow the guest register (one CHKIND row)\n"
        "  --verchk N                        N rows in verchk\n");
}

bool parseInstallationOptions(const QStringList& args, InstallationRequest& request, QString& message)
{
    auto& rows = request.rows;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString option = args.at(i);
        // Handled ahead of the check for a value because this option takes none; as the last
        // argument it would otherwise be refused.
        if (option == QLatin1String("--chkind")) {
            rows.add("CHKIND", {{"code", "IND"}});
            continue;
        }
        if (i + 1 >= args.size()) {
            message = QStringLiteral("%1 needs a value").arg(option);
            return false;
        }
        // Steps onto the value, so that the loop's own increment lands on the next option.
        const QString value = args.at(++i);
        const QStringList parts = value.split(QLatin1Char('|'));
        if (option == QLatin1String("--folder")) {
            request.folder = value;
        } else if (option == QLatin1String("--hotel")) {
            rows.add("hotelName", zipColumns({"name_of_hotels", "code", "Hotel_Address", "Phone_No",
                                              "Mobile_No", "Email", "Police_Station", "Owner"},
                                             parts));
        } else if (option == QLatin1String("--hosts") || option == QLatin1String("--backup-hosts")) {
            // A hotel may leave out trailing fields, but here the count must match. Empty pieces
            // count too, so "a||c" passes with an empty ServerHost.
            if (parts.size() != 3) {
                message = QStringLiteral("%1 takes three hosts separated by |").arg(option);
                return false;
            }
            rows.add(option == QLatin1String("--hosts") ? "CHK" : "bCHK",
                     zipColumns({"MenuServerHost", "ServerHost", "SearchServerHost"}, parts));
        } else if (option == QLatin1String("--user")) {
            const qsizetype colon = value.indexOf(QLatin1Char(':'));
            // Refuses both a missing colon (-1) and an empty name (0). The first colon divides the
            // value, so a password may hold more of them: "ann:x:y" gives the name ANN and the
            // password "x:y".
            if (colon <= 0) {
                message = QStringLiteral("--user takes NAME:PASSWORD");
                return false;
            }
            rows.add("Users", {{"username", value.left(colon).toUpper()},
                               {"Password", hashPassword(value.mid(colon + 1))}});
        } else if (option == QLatin1String("--admin")) {
            rows.add("admin", {{"username", "ADMIN"}, {"Password", hashPassword(value)}});
        } else if (option == QLatin1String("--id-type")) {
            rows.add("INDID", {{"ID_Type", value}});
        } else if (option == QLatin1String("--nation")) {
            rows.add("Nation", {{"Nation", value}});
        } else if (option == QLatin1String("--verchk")) {
            bool ok = false;
            const int n = value.toInt(&ok);
            if (!ok || n < 0) {
                message = QStringLiteral("--verchk takes a number");
                return false;
            }
            // Codes count from 1: a value of 3 adds rows with "1", "2" and "3", and 0 adds none.
            for (int k = 0; k < n; ++k)
                rows.add("verchk", {{"code", QString::number(k + 1)}});
        } else {
            message = QStringLiteral("unknown option %1").arg(option);
            return false;
        }
    }
    // Checked after the loop since --folder may stand anywhere among the options; when it is
    // repeated, the last one counts.
    if (request.folder.isEmpty()) {
        message = QStringLiteral("--folder is required");
        return false;
    }
    return true;
}

} // namespace stayvex::tools
