#pragma once

#include <QString>

class QObject;

namespace stayvex {

// The root object of a plugin file beside the program (the browser, camera
// and print preview modules), loaded at most once per run and never
// unloaded: objects made from it may live until the program ends. Null when
// the file could not be loaded; error then says why.
QObject* loadModuleRoot(const QString& file, QString* error);

// A module's file beside the program.
QString moduleBesideProgram(const QString& fileName);

} // namespace stayvex
