/*
 * Marks cells of a list row along two paths. A ListedRow only remembers the column range and
 * answers with font and brush when data() is asked, while another kind of item gets them stored
 * cell by cell. Both paths share one brush and one bold font, built at first use.
 */
#include "ui/IncompleteRows.h"

#include <QBrush>
#include <QFont>

namespace stayvex {

namespace {

const QBrush& darkRed()
{
    static const QBrush brush(QColor(192, 0, 0));
    return brush;
}

QFont bolded(QFont font)
{
    font.setBold(true);
    return font;
}

const QFont& bold()
{
    static const QFont font = bolded(QFont());
    return font;
}

} // namespace

void markIncompleteRow(QTreeWidgetItem* row, int firstColumn, int lastColumn)
{
    if (auto* listed = dynamic_cast<ListedRow*>(row)) {
        listed->markCells(firstColumn, lastColumn);
        return;
    }
    for (int column = firstColumn; column <= lastColumn; ++column) {
        const QFont own = row->font(column);
        // A cell with a font of its own keeps its family and size and only turns bold.
        row->setFont(column, own == QFont() ? bold() : bolded(own));
        row->setForeground(column, darkRed());
    }
}

void ListedRow::markCells(int firstColumn, int lastColumn)
{
    m_markedFirst = firstColumn;
    m_markedLast = lastColumn;
    if (treeWidget())
        emitDataChanged();
}

QVariant ListedRow::data(int column, int role) const
{
    // An unmarked row has the empty range -1 to -2, so every real column takes this way out.
    if (column < m_markedFirst || column > m_markedLast)
        return QTreeWidgetItem::data(column, role);
    if (role == Qt::ForegroundRole)
        return darkRed();
    if (role == Qt::FontRole) {
        const QVariant own = QTreeWidgetItem::data(column, role);
        return own.isValid() ? QVariant(bolded(qvariant_cast<QFont>(own))) : QVariant(bold());
    }
    return QTreeWidgetItem::data(column, role);
}

} // namespace stayvex
