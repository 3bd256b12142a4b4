#pragma once

class QTreeWidgetItem;

namespace stayvex {

// Marks a list row whose portal record has no room number yet: its cells from
// firstColumn to lastColumn are drawn bold in dark red (OLE colour 192).
void markIncompleteRow(QTreeWidgetItem* row, int firstColumn, int lastColumn);

} // namespace stayvex
