#pragma once

#include <QEvent>

#include <functional>

class QObject;

namespace stayvex {

// Runs the handler on every event of the given type that reaches the watched
// object, before the object sees it. The handler returns true to swallow the
// event. The hook lives as long as the owner (the watched object by default).
using EventHandler = std::function<bool(QEvent* event)>;
void onEvent(QObject* watched, QEvent::Type type, EventHandler handler, QObject* owner = nullptr);

} // namespace stayvex
