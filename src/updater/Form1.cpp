#include "updater/Form1.h"

#include "core/PackageSignature.h"
#include "core/PageUrl.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/ProgramSettings.h"
#include "platform/Shell.h"
#include "updater/FileDownloader.h"
#include "updater/InstalledVersion.h"
#include "updater/ProgramEnder.h"
#include "updater/UpdateTexts.h"
#include "updater/UrlFileName.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>

namespace stayvex::updater {

namespace {

enum class Kind
{
    Frame,
    ProgressBar,
    Label,
    TextBox,
    Button
};

// The window's controls, in twips inside their parent (15 to a pixel). The
// client area is 5055 x 1005; what lies below it is never seen.
struct Control
{
    const char* name;
    Kind kind;
    const char* caption;
    int left, top, width, height; // width 0: sized to the text
    const char* parent = nullptr;
    bool hidden = false;
    const char* spokenName = nullptr; // for screen readers, when the control shows no caption of its own
};

constexpr int kTwipsPerPixel = 15;
constexpr int kClientWidth = 5055;
constexpr int kClientHeight = 1005;

// clang-format off
constexpr Control kControls[] = {
    {"Frame", Kind::Frame, "Progress", 90, 45, 4875, 615},
    {"ProgressBar", Kind::ProgressBar, "", 60, 270, 4755, 240, "Frame", false, "Progress"},
    {"Label1", Kind::Label, "Auto-Updating Files. Program will Restart when Download completes.", 120, 720, 0, 0},
    {"Label", Kind::Label, "File URL:", 135, 1770, 735, 255},
    {"Text", Kind::TextBox, "", 975, 1725, 4575, 285, nullptr, false, "File URL:"},
    {"Command", Kind::Button, "Download", 1740, 2100, 1320, 435, nullptr, true},
};
// clang-format on

const QString kPackagePath = QStringLiteral("/autoupvane/ruvoup.exe");

int px(int twips)
{
    return twips / kTwipsPerPixel;
}

QWidget* make(const Control& c, QWidget* parent)
{
    const QString caption = QString::fromLatin1(c.caption);
    switch (c.kind) {
    case Kind::Frame:
        return new QGroupBox(caption, parent);
    case Kind::ProgressBar: {
        auto* bar = new QProgressBar(parent);
        bar->setRange(0, 100);
        bar->setValue(0);
        bar->setTextVisible(false);
        return bar;
    }
    case Kind::Label:
        return new QLabel(caption, parent); // no background of its own: it shows the window's
    case Kind::TextBox:
        return new QLineEdit(caption, parent);
    case Kind::Button:
        return new QPushButton(caption, parent);
    }
    return nullptr;
}

// A downward arrow into a tray: the updater's own icon.
QIcon updaterIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1f, 0x6f, 0xc5));
    p.drawRect(12, 2, 8, 14);
    p.drawPolygon(QPolygon({QPoint(5, 15), QPoint(27, 15), QPoint(16, 26)}));
    p.setBrush(QColor(0x40, 0x40, 0x40));
    p.drawRect(3, 27, 26, 3);
    return QIcon(pixmap);
}

QString forDisplay(QString text)
{
    // The texts break their lines with CR alone; a Qt box breaks at LF.
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

} // namespace

Form1::Form1(const Services& services, QString mainProgramName, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_services(services), m_mainProgramName(std::move(mainProgramName)),
      m_downloader(new FileDownloader(*services.volumes, this)),
      m_ender(new ProgramEnder(*services.shell, this)), m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("Form1"));
    setFixedSize(px(kClientWidth), px(kClientHeight));
    setWindowIcon(updaterIcon());
    buildControls();
    m_downloader->setObjectName(QStringLiteral("FileDownloader"));

    // Load: top-left corner, above all normal windows, caption, address.
    move(0, 0);
    setWindowTitle(QStringLiteral("RUVO Auto Update"));
    qobject_cast<QLineEdit*>(control(QStringLiteral("Text")))->setText(packageUrl());

    connect(qobject_cast<QPushButton*>(control(QStringLiteral("Command"))), &QPushButton::clicked, this,
            &Form1::startAction);
    connect(m_downloader, &FileDownloader::DownloadProgress, this, &Form1::onDownloadProgress);
    connect(m_downloader, &FileDownloader::DownloadErrors, this, &Form1::onDownloadErrors);
    connect(m_downloader, &FileDownloader::DowloadComplete, this, &Form1::onDowloadComplete);
    connect(m_ender, &ProgramEnder::done, this, &Form1::onProgramEnded);

    // The start timer fires once: its tick stops it, so a download that takes
    // longer than a second is never started again.
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_timer->stop();
        startAction();
    });
    m_timer->start();
}

Form1::~Form1() = default;

void Form1::buildControls()
{
    // The window's small sans-serif; the label's line must fit the window
    // whatever the fonts of the machine, so it steps down until it does.
    setFont(QFont(QStringLiteral("Arial"), 8));
    for (const Control& c : kControls) {
        QWidget* parent = c.parent ? m_controls.value(QString::fromLatin1(c.parent)) : this;
        QWidget* w = make(c, parent);
        w->setObjectName(QString::fromLatin1(c.name));
        w->move(px(c.left), px(c.top));
        if (c.width > 0)
            w->resize(px(c.width), px(c.height));
        else
            w->adjustSize();
        w->setAccessibleName(QString::fromLatin1(c.spokenName ? c.spokenName : c.caption));
        w->setVisible(!c.hidden);
        m_controls.insert(w->objectName(), w);
    }
    QLabel* label = qobject_cast<QLabel*>(control(QStringLiteral("Label1")));
    const int room = width() - label->x() - 2;
    QFont font = label->font();
    while (QFontMetrics(font).horizontalAdvance(label->text()) > room && font.pointSizeF() > 6.0)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    label->setFont(font);
    label->adjustSize();
}

QString Form1::packageUrl() const
{
    return pageUrl(m_services.settings->VendorWebHost(), kPackagePath);
}

QString Form1::packagePath() const
{
    return m_services.folder->file(UrlFileName(packageUrl()));
}

void Form1::startAction()
{
    const QString url = qobject_cast<QLineEdit*>(control(QStringLiteral("Text")))->text();
    if (url.trimmed().isEmpty())
        return;
    control(QStringLiteral("Label"))->setEnabled(false);
    control(QStringLiteral("Text"))->setEnabled(false);
    control(QStringLiteral("Command"))->hide();
    qobject_cast<QProgressBar*>(control(QStringLiteral("ProgressBar")))->setValue(0);

    // Nothing is fetched that could not be checked.
    const QByteArray signer =
        keyFromHex(m_services.settings->UpdateSignerKey(), package_signature::kPublicKeySize);
    if (signer.isEmpty())
        return showError(update::kNoSigner);
    m_downloader->setAcceptance([this, signer](QFile& partial) {
        const QString refused =
            update::refusal(verifyAndStripPackage(partial, signer, update::installedVersion()));
        if (!refused.isEmpty())
            return refused;
        return m_verified.hold(partial.handle()) ? QString() : update::refusal(PackageCheck::Unreadable);
    });
    m_package = m_services.folder->file(UrlFileName(url));
    m_downloader->DownloadFile(url, m_package);
}

void Form1::onDownloadProgress(const QString& intPercent)
{
    qobject_cast<QProgressBar*>(control(QStringLiteral("ProgressBar")))
        ->setValue(std::clamp(intPercent.toInt(), 0, 100));
}

void Form1::onDownloadErrors(const QString& strError)
{
    showError(strError);
}

void Form1::onDowloadComplete()
{
    // The package is complete and carries the signer's signature. Whatever
    // can keep it from running is told while the main program still runs:
    // once that is asked to end, only the start is left.
    if (!m_verified.isAt(m_package))
        return showError(update::kPackageChanged);
    if (!m_verified.isStartable(QFileInfo(m_package).absolutePath())) {
        QFile::remove(m_package);
        return showError(update::kNotAProgram);
    }
    m_ending = true;
    m_ender->end(m_mainProgramName);
}

void Form1::onProgramEnded(bool noneLeft)
{
    if (!noneLeft)
        return showError(update::kProgramStillRunning);
    // The name must still lead to what was verified: whatever took its place
    // while the main program was ending is not started.
    if (!m_verified.isAt(m_package))
        return showError(update::kPackageChanged);
    if (!m_services.shell->startProgram(m_package, {}))
        return showError(update::kCannotStart);
    end();
}

void Form1::showError(const QString& text)
{
    if (m_ended)
        return;
    m_services.dialogs->message(forDisplay(text), update::kErrorTitle, Dialogs::Icon::Critical);
    end();
}

void Form1::end()
{
    if (m_ended)
        return;
    m_ended = true;
    m_timer->stop();
    m_downloader->Cancel();
    m_verified.release();
    hide();
    emit ended();
}

void Form1::closeEvent(QCloseEvent* event)
{
    // Once the main program has been asked to end, the package must still
    // run, so the window stays until it has started. Before that, closing the
    // window gives the update up; a partly fetched package is removed.
    if (m_ending && !m_ended)
        return event->ignore();
    end();
    event->accept();
}

} // namespace stayvex::updater
