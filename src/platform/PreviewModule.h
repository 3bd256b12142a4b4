#pragma once

#include "platform/ReportPreview.h"

#include <QObject>

// Qt PrintSupport lives in a module of its own ("printpreview.so" beside the
// program), loaded when a form first shows a print preview: the module's
// root object is a ReportPreview.
#define StayvexPreviewModule_iid "in.stayvex.PreviewModule/1.0"
Q_DECLARE_INTERFACE(stayvex::ReportPreview, StayvexPreviewModule_iid)
