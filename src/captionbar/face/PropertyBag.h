#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace stayvex::captionbar {

// The stored settings of one control: named values in the order they were
// stored. Keys are matched without regard to case.
class PropertyBag
{
public:
    using Entries = QList<QPair<QString, QVariant>>;

    PropertyBag() = default;
    explicit PropertyBag(Entries entries) : m_entries(std::move(entries)) {}

    bool contains(const QString& key) const { return find(key) >= 0; }
    // The stored value, or the default when nothing is stored under the key.
    QVariant read(const QString& key, const QVariant& fallback) const;
    // Stores the value under the key, or nothing when it equals the default. A
    // key written again keeps its place and takes the new value.
    void write(const QString& key, const QVariant& value, const QVariant& fallback);

    const Entries& entries() const { return m_entries; }
    qsizetype size() const { return m_entries.size(); }

private:
    qsizetype find(const QString& key) const;
    Entries m_entries;
};

// Whether two stored values are the same value: numbers by their value, fonts
// by their face, size and style, pictures by their pixels, texts exactly.
bool sameStoredValue(const QVariant& a, const QVariant& b);

} // namespace stayvex::captionbar
