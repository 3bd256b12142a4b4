#include "ui/KeyPressHook.h"

#include "core/CharFilter.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace stayvex {

namespace {

class KeyPressFilter final : public QObject
{
public:
    KeyPressFilter(QObject* parent, KeyPressHandler handler) : QObject(parent), m_handler(std::move(handler))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        int code = keyPressCode(*static_cast<QKeyEvent*>(event));
        if (code < 0)
            return false;
        m_handler(code);
        return code == 0;
    }

private:
    KeyPressHandler m_handler;
};

} // namespace

int keyPressCode(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return -1;
    default:
        break;
    }
    const QString text = event.text();
    if (text.isEmpty())
        return -1;
    return keyCodeOf(text.at(0));
}

void onKeyPress(QWidget* box, KeyPressHandler handler)
{
    if (box)
        box->installEventFilter(new KeyPressFilter(box, std::move(handler)));
}

} // namespace stayvex
