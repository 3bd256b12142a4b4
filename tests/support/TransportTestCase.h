#pragma once

#include "net/PortalTransport.h"
#include "support/LoopbackHttpServer.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>

namespace stayvex::test {

PortalTransport& transport();

// A plain-text answer of these bytes.
LoopbackHttpServer::Answer plainAnswer(const QByteArray& text);

// The common ground of the transport's tests: every test starts from a fresh
// session and the transport's own limits, with no register waiting for a
// check-in answer, and the messages the transport shows collected in
// m_messages rather than on screen.
class TransportTestCase : public QObject
{
    Q_OBJECT

protected slots:
    void init();
    void cleanup();

protected:
    QStringList m_messages;
};

} // namespace stayvex::test
