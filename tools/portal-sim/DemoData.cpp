/*
 * Builds the SQL text that fills a new database, and the version text stored in it. schemaSql()
 * creates the tables and demoDataSql() inserts rows into them, so they must run in that order, on
 * a connection that already knows the collation PORTALDATE. Neither opens a transaction:
 * PortalDatabase::ensureCreated() puts both between BEGIN and COMMIT. The guests' dates are worked
 * out when the text is built, so they are recent when the database is created and age from then
 * on.
 */
#include "DemoData.h"

#include "PortalDates.h"
#include "core/ProgramVersion.h"

#include <chrono>
#include <ctime>

namespace portalsim {

namespace {

// Shifts the system clock by 24-hour steps and takes the local calendar day of the result, so -1
// gives yesterday.
std::string dateText(int daysFromToday)
{
    const std::time_t when = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now() +
                                                                  std::chrono::hours(24 * daysFromToday));
    std::tm local{};
    localtime_r(&when, &local);
    // std::tm counts years from 1900 and months from 0, while portalDateText() wants 1..12: 124
    // and 2 become 2024 and 3, written "Mar".
    return portalDateText(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

} // namespace

// Version 2.3.1 gives "2.3.1", but a longer one loses its front: 2.3.14 gives ".3.14".
std::string portalVersionText()
{
    // The register compares the last five characters of its caption
    // "Ver. " + major.minor.revision with the portal's text.
    return (QStringLiteral("Ver. ") + stayvex::programVersionText()).right(5).toStdString();
}

std::string schemaSql()
{
    // Text columns default to '' so that an insert which leaves one out stores an empty text, not
    // NULL. Only the two date columns of gdata carry PORTALDATE; SQLite refuses to create or
    // compare them on a connection where that collation is not registered.
    return R"(
CREATE TABLE Hotel_Name (
  id INTEGER PRIMARY KEY, code TEXT DEFAULT '', name_of_hotels TEXT DEFAULT '', Hotel_Address TEXT DEFAULT '',
  Phone_No TEXT DEFAULT '', Mobile_No TEXT DEFAULT '', Email TEXT DEFAULT '', Police_Station TEXT DEFAULT '',
  Owner TEXT DEFAULT '', no TEXT DEFAULT '', sameas TEXT DEFAULT '');
CREATE TABLE inDID (ID INTEGER PRIMARY KEY, ID_Type TEXT DEFAULT '');
CREATE TABLE vers (id INTEGER PRIMARY KEY, version TEXT DEFAULT '');
CREATE TABLE gdata (
  id INTEGER PRIMARY KEY,
  name TEXT DEFAULT '', ID_Type TEXT DEFAULT '', ICard_No TEXT DEFAULT '',
  Check_In_Date TEXT DEFAULT '' COLLATE PORTALDATE, Check_In_Time TEXT DEFAULT '',
  Room_No TEXT DEFAULT '', Duration TEXT DEFAULT '', Entered_By TEXT DEFAULT '',
  hcode TEXT DEFAULT '', status TEXT DEFAULT 'IN', hname TEXT DEFAULT '',
  Father_Name TEXT DEFAULT '', Address TEXT DEFAULT '', Phone_Mobile_No TEXT DEFAULT '',
  Accompanied_By TEXT DEFAULT '', Remarks TEXT DEFAULT '',
  Check_Out_Date TEXT DEFAULT '' COLLATE PORTALDATE, Check_Out_Time TEXT DEFAULT '',
  Check_Out_Remarks TEXT DEFAULT '', Checked_Out_By TEXT DEFAULT '');
CREATE TABLE PAYST (
  id INTEGER PRIMARY KEY, code TEXT DEFAULT '', status TEXT DEFAULT '', Last_Payment TEXT DEFAULT '',
  Due_Months TEXT DEFAULT '', Amount TEXT DEFAULT '', Service_Tax TEXT DEFAULT '', MN TEXT DEFAULT '');
)";
}

std::string demoDataSql()
{
    const std::string today = dateText(0);
    const std::string yesterday = dateText(-1);
    // Hotel_Name is filled without a column list, so its eleven values must follow the column
    // order in schemaSql(). Two hotels share the code SAGRV, which gives a lookup by code more
    // than one row. The due payment covers six months instead of three, hence 1180 for 2 x 590,
    // and the tax is 18 percent of each amount: 106.20 and 212.40.
    std::string sql = R"(
INSERT INTO Hotel_Name VALUES
  (1, 'HS01', 'HOTEL SAGAR', '12 MARINE ROAD', '0471 2222', '9800000000', 'sagar@example.in', 'CENTRAL',
   'R MENON', '1', 'HS01'),
  (2, 'SAGRV', 'HOTEL SAGAR RESIDENCY', '14 MARINE ROAD', '0471 2233', '9800000011', 'residency@example.in',
   'CENTRAL', 'R MENON', '2', 'SAGRV'),
  (3, 'SAGRV', 'HOTEL SAGAR RESIDENCY ANNEXE', '16 MARINE ROAD', '0471 2244', '9800000022', '', 'CENTRAL',
   'R MENON', '3', 'SAGRV');
INSERT INTO inDID (ID, ID_Type) VALUES
  (1, 'AADHAR CARD'), (2, 'DRIVING LICENCE'), (3, 'VOTER ID'), (4, 'PASSPORT'), (5, 'PAN CARD'), (6, 'CORPORATE');
INSERT INTO PAYST (id, code, status, Last_Payment, Due_Months, Amount, Service_Tax, MN) VALUES
  (1, 'HS01', 'ok', 'Rs. 590 paid on 05/Mar/2024 by cheque', 'Apr-2024 to Jun-2024', '590', '106.20', 'x'),
  (2, 'SAGRV', 'due', 'Rs. 590 paid on 05/Dec/2023 by cheque', 'Jan-2024 to Jun-2024', '1180', '212.40', 'x');
)";
    sql += "INSERT INTO vers (id, version) VALUES (1, '" + portalVersionText() + "');\n";
    // One INSERT takes all the guests: each row ends with a comma and the last with a semicolon,
    // which matters when a row is added at the end.
    sql +=
        "INSERT INTO gdata (id, name, ID_Type, ICard_No, Check_In_Date, Check_In_Time, Room_No, Duration, "
        "Entered_By, hcode, status, hname, Father_Name, Address, Phone_Mobile_No, Accompanied_By, Remarks, "
        "Check_Out_Date, Check_Out_Time, Check_Out_Remarks, Checked_Out_By) VALUES\n";
    sql += "  (1, 'ANIL KUMAR', 'AADHAR CARD', '123412341234', '" + today +
           "', '10:15:00', '101', '2', 'RECEPTION', 'HS01', 'IN', 'HOTEL SAGAR', 'RAMAN KUMAR', "
           "'5 LAKE VIEW KOCHI', '9847000001', '1', '', '', '', '', ''),\n";
    sql += "  (2, 'MEERA NAIR', 'VOTER ID', 'KLV0123456', '" + today +
           "', '11:40:00', '', '1', 'RECEPTION', 'HS01', 'IN', 'HOTEL SAGAR', 'GOPAL NAIR', "
           "'22 TEMPLE STREET THRISSUR', '9847000002', '0', '', '', '', '', ''),\n";
    // The one guest who has left: in yesterday, out today, with status OUT and the check-out
    // columns filled. The others leave those columns empty.
    sql += "  (3, 'JOHN MATHEW', 'DRIVING LICENCE', 'KL0720190001234', '" + yesterday +
           "', '09:05:00', '204', '3', 'RECEPTION', 'HS01', 'OUT', 'HOTEL SAGAR', 'MATHEW JOHN', "
           "'3 CHURCH ROAD KOTTAYAM', '9847000003', '2', '', '" +
           today + "', '08:30:00', '', 'RECEPTION'),\n";
    sql +=
        "  (4, 'SURESH PILLAI', 'AADHAR CARD', '567856785678', '" + today +
        "', '12:00:00', '12', '1', 'FRONT DESK', 'SAGRV', 'IN', 'HOTEL SAGAR RESIDENCY', 'KRISHNA PILLAI', "
        "'9 BEACH ROAD KOLLAM', '9847000004', '0', '', '', '', '', '');\n";
    return sql;
}

} // namespace portalsim
