/*
 * Keeps form factories and the forms they built in two tables keyed by name. show() reuses a form
 * that is still alive and otherwise runs its factory.
 */
#include "ui/Navigator.h"

namespace stayvex {

Navigator::Navigator(const Services& services) : m_services(services) {}

Navigator::~Navigator()
{
    for (const auto& form : std::as_const(m_open)) {
        if (form)
            delete form.data();
    }
}

void Navigator::define(const QString& formName, Factory factory)
{
    m_factories.insert(formName, std::move(factory));
}

QWidget* Navigator::find(const QString& formName) const
{
    const QPointer<QWidget> form = m_open.value(formName);
    return form ? form.data() : nullptr;
}

QWidget* Navigator::show(const QString& formName)
{
    if (m_ended)
        return nullptr;
    if (QWidget* open = find(formName)) {
        if (open->isHidden())
            open->show();
        open->raise();
        open->activateWindow();
        return open;
    }
    const auto factory = m_factories.constFind(formName);
    if (factory == m_factories.constEnd())
        return nullptr;
    QWidget* form = (*factory)(*this);
    if (!form)
        return nullptr;
    form->setObjectName(formName);
    // Closing deletes the form, which nulls its QPointer in m_open, so the next show() builds a
    // new one.
    form->setAttribute(Qt::WA_DeleteOnClose);
    m_open.insert(formName, form);
    return form;
}

void Navigator::endProgram()
{
    if (m_ended)
        return;
    // Set before the forms close, so that a close handler calling endProgram() or show() is turned
    // away and the exit hook runs once.
    m_ended = true;
    for (const auto& form : std::as_const(m_open)) {
        if (form)
            form->close();
    }
    if (m_exitHook)
        m_exitHook();
}

} // namespace stayvex
