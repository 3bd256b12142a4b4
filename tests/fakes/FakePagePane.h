#pragma once

#include "platform/PagePane.h"

#include <QStringList>

namespace stayvex::test {

// A pane that records the addresses it was sent to.
class FakePagePane final : public PagePane
{
    Q_OBJECT
public:
    using PagePane::PagePane;

    void navigate(const QString& url) override
    {
        urls << url;
        emit loadFinished(true);
    }
    void setSilent(bool silent) override { m_silent = silent; }
    bool isSilent() const override { return m_silent; }
    QString currentUrl() const override { return urls.isEmpty() ? QString() : urls.last(); }

    QStringList urls;

private:
    bool m_silent = false;
};

} // namespace stayvex::test
