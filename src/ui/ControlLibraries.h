#pragma once

#include "ui/ControlLibrary.h"

#include <QString>

class QWidget;

namespace stayvex {

// The folder searched for control libraries: the program's own folder, where
// the library files are installed beside it, unless one was set.
QString controlLibraryFolder();
void setControlLibraryFolder(const QString& folder);

// A control of the class, made by the library of the folder that declares it;
// nullptr when no library there declares the class or it cannot be loaded.
QWidget* createLibraryControl(const QString& className, const StoredProperties& stored, QWidget* parent);

} // namespace stayvex
