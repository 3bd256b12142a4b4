#include "ui/IncompleteRows.h"

#include <QTreeWidgetItem>

namespace stayvex {

void markIncompleteRow(QTreeWidgetItem* row, int firstColumn, int lastColumn)
{
    static const QColor darkRed(192, 0, 0);
    for (int column = firstColumn; column <= lastColumn; ++column) {
        QFont font = row->font(column);
        font.setBold(true);
        row->setFont(column, font);
        row->setForeground(column, darkRed);
    }
}

} // namespace stayvex
