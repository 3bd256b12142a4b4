#include "captionbar/BarLibrary.h"

#include "captionbar/TitelBar.h"

#include <QApplication>

namespace stayvex::captionbar {

QWidget* BarLibrary::createControl(const QString& className, const StoredProperties& stored, QWidget* parent)
{
    if (className.compare(QLatin1String("Bar.TitelBar"), Qt::CaseInsensitive) != 0)
        return nullptr;
    auto* bar = new TitelBar(parent);
    bar->setAmbientFont(parent ? parent->font() : QApplication::font());
    bar->UserControl_ReadProperties(stored);
    return bar;
}

} // namespace stayvex::captionbar
