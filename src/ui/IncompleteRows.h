#pragma once

#include <QTreeWidgetItem>

namespace stayvex {

// Marks a list row whose portal record has no room number yet: its cells from
// firstColumn to lastColumn are drawn bold in dark red (OLE colour 192).
void markIncompleteRow(QTreeWidgetItem* row, int firstColumn, int lastColumn);

// A row of a list filled from the portal. Marked, it answers for its marked
// cells with the one bold font and dark red brush that all marked rows share,
// and holds no font or brush of its own: a refresh of thousands of rows
// stores nothing per marked cell.
class ListedRow final : public QTreeWidgetItem
{
public:
    ListedRow() = default;

    void markCells(int firstColumn, int lastColumn);
    QVariant data(int column, int role) const override;

private:
    int m_markedFirst = -1;
    int m_markedLast = -2;
};

} // namespace stayvex
