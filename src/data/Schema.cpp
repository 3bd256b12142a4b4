/*
 * Describes the database files, their tables and columns, and answers lookups by file id or table
 * name. makeFiles builds the whole description, databaseFiles keeps it in a static made on first
 * use, and databaseFile and DatabaseFileDef::table return references and pointers into it rather
 * than copies. The static is const, so those stay valid for the rest of the run. TableDef turns
 * one layout into column names or a CREATE TABLE statement, both in list order.
 */
#include "data/Schema.h"

#include <stdexcept>

namespace stayvex::data {

namespace {

// Jet compared text without regard to case; the columns that statements search
// on keep that behaviour.
const QString kKey = QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
const QString kText = QStringLiteral("TEXT");
// NOCASE folds the 26 ASCII letters only: "Smith" equals "SMITH", but "é" and "É" stay different.
// The collation belongs to the column, so comparisons pick it up without naming it.
const QString kSearched = QStringLiteral("TEXT COLLATE NOCASE");
// Year first and zero-padded, so plain text comparison gives date order: "2020-09-30" sorts before
// "2020-12-25". The type alone does not mark a date; storedValue looks at isDate, so such a column
// sets that as well.
const QString kDate = QStringLiteral("TEXT"); // ISO yyyy-MM-dd
const QString kInt = QStringLiteral("INTEGER");
const QString kDouble = QStringLiteral("REAL");
const QString kBlob = QStringLiteral("BLOB");

// One layout for CHK and bCHK, so a change here alters both tables alike.
TableDef hostsTable(const QString& name)
{
    return {name,
            {{"id", kKey}, {"MenuServerHost", kText}, {"ServerHost", kText}, {"SearchServerHost", kText}}};
}

// A column entry is name, type and, for a date, true; where the third part is left out, isDate
// stays false.
std::vector<DatabaseFileDef> makeFiles()
{
    std::vector<DatabaseFileDef> files;

    // admin and Users have no id, so username is at position 0 there, while in hotelName and
    // visitor position 0 is the id.
    files.push_back({DatabaseId::Lodge,
                     "lodge.dll",
                     "LodgeConnection",
                     {
                         {"hotelName",
                          {{"id", kKey},
                           {"name_of_hotels", kText},
                           {"code", kSearched},
                           {"Hotel_Address", kText},
                           {"Phone_No", kText},
                           {"Mobile_No", kText},
                           {"Email", kText},
                           {"Police_Station", kText},
                           {"Owner", kText}}},
                         {"admin", {{"username", kSearched}, {"Password", kText}}},
                         {"Users", {{"username", kSearched}, {"Password", kText}}},
                         {"visitor",
                          {{"id", kKey},
                           {"Visitor_Name", kSearched},
                           {"Nationality", kText},
                           {"Passport_No", kSearched},
                           {"Arrival_Date", kDate, true}}},
                     }});

    // repo has no id column, but SQLite still numbers its rows by an implicit rowid, which
    // readScratchTable sorts on; in detrepo and bill the id is that rowid. The date columns of
    // repo and detrepo are plain text without the date flag.
    files.push_back({DatabaseId::Svrchk,
                     "svrchk.mdb",
                     "SvrchkConnection",
                     {
                         hostsTable("CHK"),
                         {"verchk", {{"id", kKey}, {"code", kText}}},
                         {"INDID", {{"id", kKey}, {"ID_Type", kSearched}}},
                         {"repo",
                          {{"Visitor_Name", kText},
                           {"ID_Type", kText},
                           {"ID_Card_No", kText},
                           {"Arrival_Date", kText},
                           {"Arrival_Time", kText},
                           {"Spare_Field", kText},
                           {"Room_No", kText}}},
                         hostsTable("bCHK"),
                         {"Nation", {{"id", kKey}, {"Nation", kSearched}}},
                         {"detrepo",
                          {{"id", kKey},
                           {"Visitor_Name", kText},
                           {"Phone_No", kText},
                           {"ID_Type", kText},
                           {"ID_Card_No", kText},
                           {"Arrival_Date", kText},
                           {"Arrival_Time", kText},
                           {"Room_No", kText},
                           {"Accompanied_By", kText},
                           {"Departure_Date", kText},
                           {"Departure_Time", kText},
                           {"Hotel_Code", kText}}},
                         {"bill",
                          {{"id", kKey},
                           {"Due_Months", kText},
                           {"Amount", kText},
                           {"Service_Tax", kText},
                           {"Net_Amount", kText},
                           {"Amount_In_Words", kText},
                           {"MN", kText}}},
                     }});

    // OldGuestTransfer copies columns 1 to 13 of info by position, which here are name to company,
    // with the id at 0. A column inserted before Duration would shift that range.
    files.push_back({DatabaseId::Winsyst,
                     "winsyst.dll",
                     "WinsystConnection",
                     {
                         {"CHKIND", {{"id", kKey}, {"code", kText}}},
                         {"info",
                          {{"id", kKey},
                           {"name", kSearched},
                           {"Spare_Field", kText},
                           {"Father_Name", kText},
                           {"Address", kText},
                           {"Phone_Mobile_No", kSearched},
                           {"ID_Type", kSearched},
                           {"Icard_No", kSearched},
                           {"Check_In_Date", kDate, true},
                           {"Check_In_Time", kText},
                           {"Photo_Flag", kInt},
                           {"Accompanied_By", kText},
                           {"Visit_Count", kInt},
                           {"company", kSearched},
                           {"Duration", kDouble},
                           {"Remarks", kText},
                           {"photo", kBlob}}},
                     }});

    // No id here either: ppnoorid is at position 0.
    files.push_back({DatabaseId::Offlinedata,
                     "offlinedata.mdb",
                     "OfflinedataConnection",
                     {
                         {"offline",
                          {{"ppnoorid", kSearched},
                           {"name", kSearched},
                           {"nationality", kSearched},
                           {"hcode", kSearched}}},
                     }});
    return files;
}

} // namespace

// A name's index in the list is the column's position in the table, so it also fits the rows of a
// "select *".
QStringList TableDef::columnNames() const
{
    QStringList names;
    for (const auto& c : columns)
        names << c.name;
    return names;
}

// CHKIND, for example, gives CREATE TABLE "CHKIND" ("id" INTEGER PRIMARY KEY AUTOINCREMENT, "code"
// TEXT). The statement has no IF NOT EXISTS, so it fails on a table that is already there. Names
// go between the quotes unchanged and must not contain a quote themselves.
QString TableDef::createSql() const
{
    QStringList defs;
    for (const auto& c : columns)
        defs << QStringLiteral("\"%1\" %2").arg(c.name, c.type);
    return QStringLiteral("CREATE TABLE \"%1\" (%2)").arg(name, defs.join(QStringLiteral(", ")));
}

// Ignores case as SQLite does for table names, so "INFO" finds info. The pointer leads into this
// object's own tables and is null for an unknown name.
const TableDef* DatabaseFileDef::table(const QString& name) const
{
    for (const auto& t : tables) {
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    }
    return nullptr;
}

const std::vector<DatabaseFileDef>& databaseFiles()
{
    static const std::vector<DatabaseFileDef> files = makeFiles();
    return files;
}

// A new DatabaseId needs its entry in makeFiles, or the lookup throws here instead of returning
// some other file.
const DatabaseFileDef& databaseFile(DatabaseId id)
{
    for (const auto& f : databaseFiles()) {
        if (f.id == id)
            return f;
    }
    throw std::logic_error("unknown database file");
}

} // namespace stayvex::data
