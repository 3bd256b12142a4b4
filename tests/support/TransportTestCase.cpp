/*
 * Puts the shared transport and session back to a known state before each test and detaches the
 * test from them afterwards.
 */
#include "support/TransportTestCase.h"

#include "core/SessionState.h"

namespace stayvex::test {

PortalTransport& transport()
{
    return PortalTransport::instance();
}

LoopbackHttpServer::Answer plainAnswer(const QByteArray& text)
{
    LoopbackHttpServer::Answer answer;
    answer.contentType = "text/plain";
    answer.body = text;
    return answer;
}

void TransportTestCase::init()
{
    session().reset();
    m_messages.clear();
    transport().setTimeoutSeconds(30);
    transport().setMaxAnswerBytes(PortalTransport::kDefaultMaxAnswerBytes);
    transport().clearCheckInReceiver();
    transport().setMessageSink([this](const QString& text) { m_messages << text; });
}

void TransportTestCase::cleanup()
{
    // The sink set in init() captures this object, so it must not stay in the shared transport
    // after the test.
    transport().setMessageSink({});
    transport().clearCheckInReceiver();
    session().reset();
}

} // namespace stayvex::test
