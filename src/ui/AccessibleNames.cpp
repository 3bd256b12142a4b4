#include "ui/AccessibleNames.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>

namespace stayvex {

namespace {

// The shown text of the label that names the widget, when one does.
QString buddyText(const QWidget* widget)
{
    const QWidget* parent = widget->parentWidget();
    if (!parent)
        return {};
    for (const QObject* child : parent->children()) {
        const auto* label = qobject_cast<const QLabel*>(child);
        if (label && label->buddy() == widget)
            return withoutAccessKeys(label->text()).trimmed();
    }
    return {};
}

// A drop-down list. Qt's own interface on this platform reports a list's
// entry as its name; a screen reader then says "AADHAR CARD" where the
// operator needs to hear "Type of ID Card". This one reports the label's
// text as the name and the entry as the value, and otherwise does what the
// platform's does: the pop-up list is its child, showing it its action.
class DropDownListAccessible final : public QAccessibleWidget
{
public:
    explicit DropDownListAccessible(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        const QComboBox* list = combo();
        if (t == QAccessible::Value)
            return list->currentText();
        if (t == QAccessible::Name) {
            if (!list->accessibleName().isEmpty())
                return list->accessibleName();
            if (const QString named = buddyText(list); !named.isEmpty())
                return named;
            return list->currentText();
        }
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return combo()->view() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 && combo()->view() ? QAccessible::queryAccessibleInterface(combo()->view())
                                             : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child->object() == combo()->view() ? 0 : -1;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        if (action == showMenuAction() || action == pressAction())
            combo()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    QComboBox* combo() const { return static_cast<QComboBox*>(object()); }
};

QAccessibleInterface* dropDownListFactory(const QString& className, QObject* object)
{
    auto* list = qobject_cast<QComboBox*>(object);
    if (className == QLatin1String("QComboBox") && list && !list->isEditable())
        return new DropDownListAccessible(list);
    return nullptr;
}

void installDropDownListFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(&dropDownListFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

QString withoutAccessKeys(const QString& caption)
{
    QString heard;
    heard.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size()) {
            ++i; // "&x" is heard as "x", "&&" as "&"
        }
        heard += caption.at(i);
    }
    return heard;
}

void nameForScreenReaders(QWidget* control, QLabel* namedBy, bool heardByItsText, const QString& fallback)
{
    installDropDownListFactory();
    if (namedBy) {
        namedBy->setBuddy(control);
        // The platform finds a label beside its box at each query; a list
        // view asks only for a name of its own, and a label elsewhere is not
        // found: those keep the label's caption.
        const bool found =
            namedBy->parentWidget() == control->parentWidget() && !qobject_cast<QAbstractItemView*>(control);
        control->setAccessibleName(found ? QString() : withoutAccessKeys(namedBy->text()).trimmed());
        return;
    }
    if (!heardByItsText)
        control->setAccessibleName(fallback);
}

} // namespace stayvex
