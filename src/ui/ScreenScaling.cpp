/*
 * Scales a form and its controls in two stages that share one static state: InitResolution fits
 * them to the screen, and RescaleOnResize follows later size changes. Both hand a pair of ratios
 * to ScaleControls and then store the form's size as the base of the next ratio. InitResolution
 * must run first, because with no stored size RescaleOnResize returns before scaling.
 */
#include "ui/ScreenScaling.h"

#include "core/LayoutMath.h"
#include "core/RoundHalfEven.h"
#include "ui/FormControls.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QList>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <limits>

namespace stayvex {

namespace {

ScalingState& state()
{
    static ScalingState s;
    return s;
}

// A scaled value in twips as the control keeps it: whole pixels.
int toPixels(float twips)
{
    // 100 twips are 6.67 pixels and become 7.
    return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}

qint16 toInt16(double v)
{
    // Clamping before the cast keeps a large value at the limit: 40000 gives 32767 and does not
    // wrap to a negative number.
    return static_cast<qint16>(std::clamp<double>(roundHalfEven(v), std::numeric_limits<qint16>::min(),
                                                  std::numeric_limits<qint16>::max()));
}

void storeSize(QWidget* form)
{
    // The size is read back from the form, so the next ratio starts from what the window really
    // took, not from what was asked.
    state().lastHeight = roundToInt32(pixelsToTwips(form->height()));
    state().lastWidth = roundToInt32(pixelsToTwips(form->width()));
}

void ScaleControls(float rx, float ry, QWidget* form)
{
    const float mean = fontFactor(rx, ry);
    const QList<QWidget*> controls = formControls(form);

    // Fonts are read before any is changed: a container's new font would
    // otherwise reach the controls inside it that inherit theirs, and they
    // would be scaled twice.
    QList<QFont> fonts;
    fonts.reserve(controls.size());
    for (QWidget* control : controls)
        fonts << control->font();

    for (qsizetype i = 0; i < controls.size(); ++i) {
        QWidget* control = controls.at(i);
        const float left = static_cast<float>(pixelsToTwips(control->x()));
        const float top = static_cast<float>(pixelsToTwips(control->y()));
        const float width = static_cast<float>(pixelsToTwips(control->width()));
        const float height = static_cast<float>(pixelsToTwips(control->height()));
        if (qobject_cast<QComboBox*>(control)) {
            // A combo box's height follows its font; only its place and width scale.
            control->setGeometry(toPixels(rx * left), toPixels(ry * top), toPixels(rx * width),
                                 control->height());
        } else {
            // Position is relative to the parent widget, so a control inside a container scales
            // within that container's own coordinates.
            control->setGeometry(toPixels(rx * left), toPixels(ry * top), toPixels(rx * width),
                                 toPixels(ry * height));
        }

        QFont font = fonts.at(i);
        // A QFont is sized in points or in pixels and reports -1 for the other unit, so the unit
        // in use is the one scaled. Pixel sizes stay at 1 or more, since Qt does not accept 0.
        if (font.pointSizeF() > 0) {
            font.setPointSizeF(static_cast<double>(mean) * font.pointSizeF());
            control->setFont(font);
        } else if (font.pixelSize() > 0) {
            font.setPixelSize(std::max(1, static_cast<int>(std::lround(mean * font.pixelSize()))));
            control->setFont(font);
        }
    }

    // Only the initial scaling changes the form itself. On a later resize the form already has its
    // new size, and scaling it again would apply the ratio twice.
    if (state().moveForm) {
        const float left = static_cast<float>(pixelsToTwips(form->x()));
        const float top = static_cast<float>(pixelsToTwips(form->y()));
        const float width = static_cast<float>(pixelsToTwips(form->width()));
        const float height = static_cast<float>(pixelsToTwips(form->height()));
        form->move(toPixels(rx * left), toPixels(ry * top));
        form->resize(toPixels(rx * width), toPixels(ry * height));
    }
}

} // namespace

const ScalingState& scalingState()
{
    return state();
}

void InitResolution(QWidget* form)
{
    if (!form)
        return;
    ScalingState& s = state();
    // The state is shared by all forms, so sizes and flags left by another form must go first.
    s = ScalingState{};
    s.moveForm = true;
    s.resizeSeen = false;

    QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    const QSize pixels = screen ? screen->size() : QSize(kDesignWidth, kDesignHeight);
    s.twipsPerPixelX = kTwipsPerPixel;
    s.twipsPerPixelY = kTwipsPerPixel;
    // The way through twips cancels out: 1080 pixels are 16200 twips, and divided by 15 they are
    // 1080 again.
    s.screenHeight = toInt16(static_cast<float>(pixelsToTwips(pixels.height())) / s.twipsPerPixelY);
    s.screenWidth = toInt16(static_cast<float>(pixelsToTwips(pixels.width())) / s.twipsPerPixelX);

    const ScaleRatios ratios = screenRatios(s.screenWidth, s.screenHeight);
    s.ratioX = ratios.horizontal;
    s.ratioY = ratios.vertical;
    ScaleControls(s.ratioX, s.ratioY, form);
    storeSize(form);
}

void RescaleOnResize(QWidget* form)
{
    if (!form)
        return;
    ScalingState& s = state();
    if (!s.resizeSeen) {
        s.resizeSeen = true;
        return;
    }
    s.moveForm = false;
    // Scaling to a size of 0 would shrink the controls to nothing, and no later ratio could bring
    // them back. Returning before storeSize keeps the last real size as the base.
    if (form->width() <= 0 || form->height() <= 0 || s.lastWidth <= 0 || s.lastHeight <= 0)
        return;
    // If the stored width is 15000 twips (1000 pixels) and the form is now 1200 pixels wide, the
    // ratio is 1.2 and a control at x = 100 moves to 120.
    const ScaleRatios ratios =
        resizeRatios(s.lastWidth, s.lastHeight, pixelsToTwips(form->width()), pixelsToTwips(form->height()));
    ScaleControls(ratios.horizontal, ratios.vertical, form);
    storeSize(form);
}

} // namespace stayvex
