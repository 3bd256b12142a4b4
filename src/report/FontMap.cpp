/*
 * Turns a layout's font description into a QFont: reportFont settles name and size, and
 * machineFamily maps the name, ignoring case and outer spaces.
 */
#include "report/FontMap.h"

#include <cmath>

namespace stayvex::report {

namespace {
constexpr double kTwipsPerPoint = 20.0;
}

QString machineFamily(const QString& designName)
{
    const QString name = designName.trimmed().toLower();
    if (name == QLatin1String("times new roman") || name == QLatin1String("ms serif"))
        return QStringLiteral("Liberation Serif");
    if (name == QLatin1String("courier new") || name == QLatin1String("courier"))
        return QStringLiteral("Liberation Mono");
    // Any other name lands here, Arial and Verdana included.
    return QStringLiteral("Liberation Sans");
}

QFont reportFont(const ReportFont& own, const ReportFont& reportDefault)
{
    const QString name = own.name.isEmpty() ? reportDefault.name : own.name;
    const double points = own.points > 0 ? own.points : reportDefault.points;
    QFont font(machineFamily(name));
    // For example, 8.25 points gives 165. The floor of 1 is there because Qt refuses a pixel size
    // of zero.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * kTwipsPerPoint))));
    // Weight and underline never fall back to the report's default.
    font.setBold(own.bold);
    font.setUnderline(own.underline);
    // Outlines at their true size: the painter scales twips to the device.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::ForceOutline);
    return font;
}

} // namespace stayvex::report
