// carry-over OLD_FOLDER NEW_FOLDER: writes a new installation's four database
// files from those of an existing installation and tells, table by table, how
// many rows it carried.

#include "data/CarryOver.h"

#include <QCoreApplication>
#include <QTextStream>

// The exit status is 2 for a wrong number of arguments, 1 when carryOver reports a failure and 0
// otherwise. Errors go to stderr and the report to stdout, so the report can be redirected by
// itself.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments();
    // The program's own name is the first argument, so two folders make a list of three.
    if (args.size() != 3) {
        err << "usage: carry-over OLD_FOLDER NEW_FOLDER\n"
               "  OLD_FOLDER holds lodge.dll, svrchk.mdb, winsyst.dll and offlinedata.mdb of the existing\n"
               "  installation; NEW_FOLDER must not hold any of them yet.\n";
        return 2;
    }
    const stayvex::data::CarryOverOutcome outcome = stayvex::data::carryOver(args.at(1), args.at(2));
    if (!outcome.ok) {
        err << "carry-over: " << outcome.error << "\n";
        return 1;
    }
    // Reached only after success, so a failed run lists no tables. One row in table T of file F
    // gives "F T: 1 row", with the remarks in brackets added behind it on the same line.
    for (const auto& t : outcome.tables) {
        out << t.file << " " << t.table << ": " << t.rows << (t.rows == 1 ? " row" : " rows");
        if (!t.inOldFile)
            out << " (not in the old file; created empty)";
        if (!t.droppedColumns.isEmpty())
            out << " (columns not carried: " << t.droppedColumns.join(QStringLiteral(", ")) << ")";
        out << "\n";
    }
    for (const QString& t : outcome.notCarried)
        out << t << ": not carried (no such table in this system)\n";
    return 0;
}
