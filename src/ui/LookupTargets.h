#pragma once

#include "net/LookupTarget.h"

#include <QHash>
#include <QList>
#include <QPointer>

#include <functional>
#include <initializer_list>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace stayvex {

// A lookup into a list view (a QTreeWidget in report view): the list is
// emptied before the request, field 1 adds a row with that text, field k sets
// column k - 1 of that row. onRowAdded runs for every new row. The rows are
// held back and join the list together when the parse finishes (or the
// target ends), so that the list lays itself out once, not once per row. A
// list that is destroyed while the request waits receives nothing.
class ListLookupTarget final : public LookupTarget
{
public:
    explicit ListLookupTarget(QTreeWidget* list, std::function<void(QTreeWidgetItem*)> onRowAdded = {});
    ~ListLookupTarget() override;
    ListLookupTarget(const ListLookupTarget&) = delete;
    ListLookupTarget& operator=(const ListLookupTarget&) = delete;

    // Runs for every row once all its fields are in, before it joins the
    // list: a row changed here costs the list nothing.
    void beforeListing(std::function<void(QTreeWidgetItem*)> onRowFilled)
    {
        m_onRowFilled = std::move(onRowFilled);
    }

    void emptyBeforeRequest() override;
    void storeField(int fieldNumber, const QString& value) override;
    void finish() override;

private:
    QPointer<QTreeWidget> m_list;
    std::function<void(QTreeWidgetItem*)> m_onRowAdded;
    std::function<void(QTreeWidgetItem*)> m_onRowFilled;
    QList<QTreeWidgetItem*> m_pending;
    QTreeWidgetItem* m_row = nullptr;
};

// A lookup into text boxes (QLineEdit, QPlainTextEdit or QLabel): boxes
// emptied before the request, a box per field, and fields that empty boxes
// when they arrive. Every line overwrites the boxes it reaches, so the last
// line wins. Boxes destroyed while the request waits are left out.
class TextBoxLookupTarget final : public LookupTarget
{
public:
    TextBoxLookupTarget& emptiesFirst(std::initializer_list<QWidget*> boxes);
    TextBoxLookupTarget& field(int fieldNumber, QWidget* box);
    TextBoxLookupTarget& fieldEmpties(int fieldNumber, std::initializer_list<QWidget*> boxes);

    void emptyBeforeRequest() override;
    void storeField(int fieldNumber, const QString& value) override;

private:
    QList<QPointer<QWidget>> m_emptiedFirst;
    QHash<int, QPointer<QWidget>> m_fields;
    QHash<int, QList<QPointer<QWidget>>> m_fieldEmpties;
};

} // namespace stayvex
