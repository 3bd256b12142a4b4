#pragma once

#include "ui/ControlTable.h"

#include <QString>

#include <span>

class QWidget;

namespace stayvex {

// What a form's constructor sets before anything else: the form's name, its
// title, its colours, its size and the base font of its controls.
struct FormOpening
{
    QString name = {}; // objectName; empty leaves it to whoever shows the form
    QString title = {};
    int width = 0; // twips
    int height = 0;
    bool fixedSize = true; // otherwise the size it opens at
    quint32 back = kNoColour;
    quint32 fore = kNoColour; // the form's own text colour
    const char* font = nullptr;
    double pointSize = 0;
};

// Sets up the form as the opening says, then builds the controls of its table.
ControlSet openForm(QWidget* form, const FormOpening& opening, std::span<const ControlDef> controls,
                    const PagePaneFactory& makePagePane = {});

} // namespace stayvex
