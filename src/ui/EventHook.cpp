/*
 * Turns a callable into a Qt event filter for one event type, owned through QObject parenting.
 */
#include "ui/EventHook.h"

#include <QObject>

namespace stayvex {

namespace {

class EventFilter final : public QObject
{
public:
    EventFilter(QObject* owner, QEvent::Type type, EventHandler handler)
        : QObject(owner), m_type(type), m_handler(std::move(handler))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == m_type && m_handler(event))
            return true;
        return QObject::eventFilter(watched, event);
    }

private:
    QEvent::Type m_type;
    EventHandler m_handler;
};

} // namespace

void onEvent(QObject* watched, QEvent::Type type, EventHandler handler, QObject* owner)
{
    // Qt runs the filter installed last first, so a later hook that swallows an event hides it
    // from earlier ones.
    watched->installEventFilter(new EventFilter(owner ? owner : watched, type, std::move(handler)));
}

} // namespace stayvex
