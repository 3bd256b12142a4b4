#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace stayvex {

// Where a lookup stores the fields of its reply table: a list (field 1 adds a
// row, the others fill its columns) or a set of text boxes. Every value
// arrives with its one trailing blank.
class LookupTarget
{
public:
    virtual ~LookupTarget() = default;

    // Before the request: empty what the lookup empties first.
    virtual void emptyBeforeRequest() = 0;
    // Field fieldNumber (1-based) of the current line.
    virtual void storeField(int fieldNumber, const QString& valueWithTrailingBlank) = 0;
    // After the last field of the parse, also one that a short line ended.
    virtual void finish() {}
};

// A target that keeps the rows in memory: field 1 begins a row. For callers
// without controls, and for measuring.
class LookupRows final : public LookupTarget
{
public:
    void emptyBeforeRequest() override { rows.clear(); }
    void storeField(int fieldNumber, const QString& value) override
    {
        if (fieldNumber == 1 || rows.isEmpty())
            rows.append(QStringList());
        rows.last().append(value);
    }

    QList<QStringList> rows;
};

} // namespace stayvex
