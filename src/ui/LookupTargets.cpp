/*
 * Receives a lookup's reply field by field and puts it into widgets, as rows of a list or as text
 * in boxes. The list target owns its rows in m_pending until finish() hands them over, and m_row
 * points at the one being filled. The box target writes at once. Both hold their widgets through
 * QPointer, so a destroyed one reads as null and is skipped.
 */
#include "ui/LookupTargets.h"

#include "ui/IncompleteRows.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>

namespace stayvex {

namespace {

// A null box fails each cast, so nothing is written.
void setBoxText(QWidget* box, const QString& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
        plain->setPlainText(text);
    else if (auto* label = qobject_cast<QLabel*>(box))
        label->setText(text);
}

} // namespace

ListLookupTarget::ListLookupTarget(QTreeWidget* list, std::function<void(QTreeWidgetItem*)> onRowAdded)
    : m_list(list), m_onRowAdded(std::move(onRowAdded))
{
}

ListLookupTarget::~ListLookupTarget()
{
    // After an earlier finish() nothing is pending and this adds no rows; without one, the rows
    // received so far are still listed.
    finish();
}

void ListLookupTarget::emptyBeforeRequest()
{
    qDeleteAll(m_pending);
    m_pending.clear();
    m_row = nullptr;
    if (m_list)
        m_list->clear();
}

void ListLookupTarget::storeField(int fieldNumber, const QString& value)
{
    if (!m_list)
        return;
    if (fieldNumber == 1) {
        m_row = new ListedRow;
        m_pending.append(m_row);
        m_row->setText(0, value);
        // The callback sees only column 0 filled, as the other fields come later.
        if (m_onRowAdded)
            m_onRowAdded(m_row);
    } else if (m_row) {
        // Field 3 goes to column 2; a field that comes before the first field 1 has no row and is
        // dropped.
        m_row->setText(fieldNumber - 1, value);
    }
}

void ListLookupTarget::finish()
{
    if (m_list && m_onRowFilled) {
        for (QTreeWidgetItem* row : std::as_const(m_pending))
            m_onRowFilled(row);
    }
    // The list takes ownership of the rows here; without a list they must be deleted.
    if (m_list)
        m_list->addTopLevelItems(m_pending);
    else
        qDeleteAll(m_pending);
    m_pending.clear();
    m_row = nullptr;
}

TextBoxLookupTarget& TextBoxLookupTarget::emptiesFirst(std::initializer_list<QWidget*> boxes)
{
    for (QWidget* box : boxes)
        m_emptiedFirst.append(box);
    return *this;
}

TextBoxLookupTarget& TextBoxLookupTarget::field(int fieldNumber, QWidget* box)
{
    m_fields.insert(fieldNumber, box);
    return *this;
}

TextBoxLookupTarget& TextBoxLookupTarget::fieldEmpties(int fieldNumber, std::initializer_list<QWidget*> boxes)
{
    for (QWidget* box : boxes)
        m_fieldEmpties[fieldNumber].append(box);
    return *this;
}

void TextBoxLookupTarget::emptyBeforeRequest()
{
    for (const QPointer<QWidget>& box : std::as_const(m_emptiedFirst))
        setBoxText(box, QString());
}

void TextBoxLookupTarget::storeField(int fieldNumber, const QString& value)
{
    // Emptying comes first, so a box that this field both empties and fills ends up with the
    // value.
    for (const QPointer<QWidget>& box : m_fieldEmpties.value(fieldNumber))
        setBoxText(box, QString());
    if (QWidget* box = m_fields.value(fieldNumber))
        setBoxText(box, value);
}

} // namespace stayvex
