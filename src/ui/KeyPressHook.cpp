/*
 * Translates Qt key events into integer codes and lets a handler swallow a key by zeroing its
 * code.
 */
#include "ui/KeyPressHook.h"

#include "core/CharFilter.h"
#include "ui/EventHook.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace stayvex {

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
    // Tab and Delete can carry a control character as text, which would otherwise reach the
    // handler as a typed character.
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
    if (!box)
        return;
    onEvent(box, QEvent::KeyPress, [handler = std::move(handler)](QEvent* event) {
        int code = keyPressCode(*static_cast<QKeyEvent*>(event));
        if (code < 0)
            return false;
        handler(code);
        // Only a change to 0 counts; with another new value the box still handles the original
        // key.
        return code == 0;
    });
}

} // namespace stayvex
