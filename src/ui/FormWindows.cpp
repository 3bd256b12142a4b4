#include "ui/FormWindows.h"

#include "ui/OleColor.h"

#include <QFrame>
#include <QGuiApplication>
#include <QScreen>

namespace stayvex {

void setFormBackground(QWidget* form, quint32 oleColour)
{
    QPalette pal = form->palette();
    pal.setColor(QPalette::Window, oleColor(oleColour));
    form->setPalette(pal);
    form->setAutoFillBackground(true);
}

void drawAsRectangle(QFrame* shape, quint32 oleColour)
{
    shape->setFrameShape(QFrame::Box);
    QPalette pal = shape->palette();
    pal.setColor(QPalette::WindowText, oleColor(oleColour));
    shape->setPalette(pal);
}

void showCentred(QWidget* form)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = form->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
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
