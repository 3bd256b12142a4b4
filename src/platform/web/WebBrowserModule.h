#pragma once

#include "platform/BrowserModule.h"

#include <QObject>

namespace stayvex {

// The browser module: web views on the browser engine. The only code of the
// program that links the engine.
class WebBrowserModule final : public QObject, public BrowserModule
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID StayvexBrowserModule_iid)
    Q_INTERFACES(stayvex::BrowserModule)
public:
    BrowserView* createView(QWidget* parent) override;
};

} // namespace stayvex
