#pragma once

#include "ui/ControlLibrary.h"

#include <QObject>

namespace stayvex::captionbar {

// The library "Bar": it holds the one class "Bar.TitelBar".
class BarLibrary final : public QObject, public ControlLibrary
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID StayvexControlLibrary_iid FILE "Bar.json")
    Q_INTERFACES(stayvex::ControlLibrary)
public:
    // A caption bar read from its stored settings, as a form creates it.
    QWidget* createControl(const QString& className, const StoredProperties& stored,
                           QWidget* parent) override;
};

} // namespace stayvex::captionbar
