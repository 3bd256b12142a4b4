/*
 * Small helpers that colour forms and frames through their palettes and show forms centred or
 * maximised on the primary screen.
 */
#include "ui/FormWindows.h"

#include "ui/WidgetColours.h"

#include <QFrame>
#include <QGuiApplication>
#include <QScreen>

namespace stayvex {

void setFormBackground(QWidget* form, quint32 ole)
{
    QPalette pal = form->palette();
    pal.setColor(QPalette::Window, oleColour(ole));
    form->setPalette(pal);
    // A child widget does not paint its Window colour unless this is on.
    form->setAutoFillBackground(true);
}

void drawAsRectangle(QFrame* shape, quint32 ole)
{
    shape->setFrameShape(QFrame::Box);
    QPalette pal = shape->palette();
    // A plain box frame is drawn in the WindowText colour.
    pal.setColor(QPalette::WindowText, oleColour(ole));
    shape->setPalette(pal);
}

void showCentred(QWidget* form)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = form->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        // move() places the outer frame, hence frameGeometry() above.
        form->move(frame.topLeft());
    }
    form->show();
}

void showFillingScreen(QWidget* form)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        form->setGeometry(screen->availableGeometry());
    form->showMaximized();
}

} // namespace stayvex
