/*
 * Makes a form a frameless tool window, shows it centred and modal, and draws borders measured in
 * twips. Call prepareCaptureWindow before showCentredModal, since setWindowFlags hides a widget
 * that is already visible.
 */
#include "forms/imaging/CaptureWindow.h"

#include "ui/Twips.h"
#include "ui/WidgetColours.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace stayvex {

void prepareCaptureWindow(QWidget* form)
{
    form->setWindowFlags(Qt::Window | Qt::Tool | Qt::FramelessWindowHint);
    form->setAttribute(Qt::WA_DeleteOnClose);
}

void showCentredModal(QWidget* form)
{
    const QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    if (screen)
        form->move(screen->availableGeometry().center() - form->rect().center());
    form->setWindowModality(Qt::ApplicationModal);
    form->show();
}

void paintShapeBorder(QPainter& painter, const QRect& twips, quint32 colourOle, int penWidth)
{
    QPen pen(oleColour(colourOle));
    pen.setWidth(penWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The pen lies inside the shape's rectangle, as a drawn border does.
    const QRect r = twipsRect(twips.x(), twips.y(), twips.width(), twips.height());
    // drawRect reaches one pixel past its rectangle's width. With r 100 pixels wide and a pen of
    // 3, the rectangle starts at 1 and is 97 wide, so the strokes cover 0 to 2 and 97 to 99.
    const int in = penWidth / 2;
    painter.drawRect(r.adjusted(in, in, -in - 1, -in - 1));
}

} // namespace stayvex
