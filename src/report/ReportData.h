#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

namespace stayvex::report {

// What a layout is bound to when it is printed: the rows of its detail
// section, the run-time texts of its labels and its pictures.
struct ReportData
{
    QStringList columns = {};             // the rows' column names, by position
    QList<QStringList> rows = {};         // values by position
    QHash<QString, QString> texts = {};   // label texts set at print time, by item name
    QHash<QString, QImage> pictures = {}; // by picture name

    // The position of a column, the name in any case; -1 when absent.
    int column(const QString& name) const;
    // The value of a named column in a row; empty when either is absent.
    QString value(int row, const QString& column) const;
};

} // namespace stayvex::report
