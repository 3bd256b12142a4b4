#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

namespace stayvex {

class Shell;

// Ends every process of this user with a given program name, never this one:
// first asks them to end, then, after a short wait, ends those still there
// without asking. It runs on the event loop and tells the outcome by `done`.
class ProgramEnder : public QObject
{
    Q_OBJECT

public:
    explicit ProgramEnder(Shell& shell, QObject* parent = nullptr, int askWaitMs = 3000,
                          int killWaitMs = 2000);

    void end(const QString& programName);

signals:
    // True when no process of that name is left.
    void done(bool noneLeft);

private:
    void check();

    Shell& m_shell;
    const int m_askWaitMs;
    const int m_killWaitMs;
    QString m_name;
    QTimer m_poll;
    QElapsedTimer m_since;
    bool m_killed = false;
};

} // namespace stayvex
