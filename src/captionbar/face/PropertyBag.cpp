/*
 * Keeps a control's settings as a list searched from the front, and leaves out values equal to
 * their default. write asks sameStoredValue first, so that comparison decides what is stored, and
 * read hands back the fallback for a key that was left out.
 */
#include "captionbar/face/PropertyBag.h"

#include "captionbar/face/StoredValues.h"

#include <QFont>
#include <QImage>

namespace stayvex::captionbar {

namespace {

double numberOf(const QVariant& v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? -1.0 : 0.0; // an automation True is -1
    return v.toDouble();
}

} // namespace

qsizetype PropertyBag::find(const QString& key) const
{
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).first.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant PropertyBag::read(const QString& key, const QVariant& fallback) const
{
    const qsizetype i = find(key);
    return i < 0 ? fallback : m_entries.at(i).second;
}

void PropertyBag::write(const QString& key, const QVariant& value, const QVariant& fallback)
{
    if (sameStoredValue(value, fallback))
        return;
    const qsizetype i = find(key);
    if (i >= 0)
        m_entries[i].second = value;
    else
        m_entries.append({key, value});
}

bool sameStoredValue(const QVariant& a, const QVariant& b)
{
    // Two invalid values are equal, so an absent picture matches an absent default; one invalid
    // value differs from whatever the other holds.
    if (!a.isValid() || !b.isValid())
        return a.isValid() == b.isValid();
    // The held types may differ: int 5 equals double 5.0, and True equals -1.
    if (isNumberValue(a) && isNumberValue(b))
        return numberOf(a) == numberOf(b);
    if (a.typeId() == QMetaType::QFont && b.typeId() == QMetaType::QFont) {
        const QFont fa = a.value<QFont>();
        const QFont fb = b.value<QFont>();
        return fa.family() == fb.family() && fa.pointSizeF() == fb.pointSizeF() && fa.bold() == fb.bold() &&
               fa.italic() == fb.italic() && fa.underline() == fb.underline() &&
               fa.strikeOut() == fb.strikeOut();
    }
    if (a.typeId() == QMetaType::QImage && b.typeId() == QMetaType::QImage)
        return a.value<QImage>() == b.value<QImage>();
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
        return a.toString() == b.toString();
    // Values of different kinds differ, so the text "5" is stored although the default is the
    // number 5.
    return false;
}

} // namespace stayvex::captionbar
