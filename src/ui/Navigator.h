#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace stayvex {

struct Services;

// Opens the program's forms by name and ends the program. Forms reach one
// another only through it, so each form can be tested alone and start-up
// decides which forms exist.
class Navigator
{
public:
    // Builds a form and runs its load work. Returns the form, already shown
    // the way it shows itself, or nullptr when the form closed itself while
    // loading (for example without a portal host).
    using Factory = std::function<QWidget*(Navigator&)>;

    explicit Navigator(const Services& services);
    ~Navigator();
    Navigator(const Navigator&) = delete;
    Navigator& operator=(const Navigator&) = delete;

    const Services& services() const { return m_services; }

    void define(const QString& formName, Factory factory);

    // Brings the form to the front when it is open; otherwise loads it afresh.
    QWidget* show(const QString& formName);
    // The open instance of the form, or nullptr.
    QWidget* find(const QString& formName) const;
    template <typename T> T* find(const QString& formName) const { return qobject_cast<T*>(find(formName)); }

    // Ends the program: closes every open form, then runs the exit hook.
    void endProgram();
    void setExitHook(std::function<void()> hook) { m_exitHook = std::move(hook); }
    bool programEnded() const { return m_ended; }

private:
    const Services& m_services;
    QHash<QString, Factory> m_factories;
    QHash<QString, QPointer<QWidget>> m_open;
    std::function<void()> m_exitHook;
    bool m_ended = false;
};

} // namespace stayvex
