#pragma once

#include "platform/Services.h"
#include "updater/VerifiedFile.h"

#include <QHash>
#include <QString>
#include <QTimer>
#include <QWidget>

namespace stayvex {
class FileDownloader;
class ProgramEnder;
} // namespace stayvex

namespace stayvex::updater {

// The updater's window: a small always-on-top tool window in the screen's
// top-left corner with the progress of the download. One second after it
// loads it downloads the release package from the maker's web host into the
// program folder; the package is kept only when it carries the configured
// signer's signature over it and a version above the installed one. While
// the main program still runs, the package must still be the very file that
// was verified and a program this computer can start; only then is every
// running copy of the main program ended and the package started, once more
// only when it is still that file. Any failure is one
// "Download Error" box, after which the updater ends and the main program runs
// on. Once the main program has been asked to end, the window stays until the
// package is started.
class Form1 : public QWidget
{
    Q_OBJECT

public:
    // `mainProgramName`: the process name of the main program to end.
    Form1(const Services& services, QString mainProgramName, QWidget* parent = nullptr);
    ~Form1() override;

    // "http://" + VendorWebHost + "/autoupvane/ruvoup.exe"
    QString packageUrl() const;
    QString packagePath() const;

    QWidget* control(const QString& name) const { return m_controls.value(name); }
    FileDownloader& fileDownloader() const { return *m_downloader; }

signals:
    // The updater has done its work or given up: the program ends.
    void ended();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void startAction();
    void onDownloadProgress(const QString& intPercent);
    void onDownloadErrors(const QString& strError);
    void onDowloadComplete();
    void onProgramEnded(bool noneLeft);
    void showError(const QString& text);
    void end();

    const Services& m_services;
    const QString m_mainProgramName;
    QHash<QString, QWidget*> m_controls;
    FileDownloader* m_downloader;
    ProgramEnder* m_ender;
    QTimer* m_timer;
    QString m_package; // where the package is written
    VerifiedFile m_verified;
    bool m_ending = false; // the main program has been asked to end
    bool m_ended = false;
};

} // namespace stayvex::updater
