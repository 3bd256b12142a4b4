/*
 * Runs the form that shows the camera live and turns one frame into the guest's photo file. open()
 * builds the form, and load() starts the camera and the timer, whose ticks put the camera's
 * current frame into the VCX box. A snapshot takes one frame, gets the path from snapshotFile(),
 * writes the JPEG and only then stops the camera and swaps the live box for the still one. Text1
 * decides whether the picture also goes to the register and the form closes.
 */
#include "forms/imaging/FrmVcx.h"

#include "forms/imaging/CaptureWindow.h"
#include "forms/imaging/JpegWriters.h"
#include "forms/imaging/PhotoMessages.h"
#include "forms/imaging/SnapshotFile.h"
#include "platform/Camera.h"
#include "platform/Dialogs.h"
#include "platform/Services.h"
#include "ui/FormOpening.h"
#include "ui/WidgetColours.h"

#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QTimer>

namespace stayvex {

namespace {

constexpr int kSnapshotQuality = 50;
// How often the live box shows the camera's latest frame.
constexpr int kLiveIntervalMs = 40;

constexpr quint32 kFormBack = 0x00FFC0C0;
constexpr quint32 kButtonBack = ole::kMaroon;
constexpr quint32 kShapeGreen = ole::kLime;
constexpr int kShapeWidth = 5;

using K = ControlKind;
using ole::kWhite;
using ole::kYellow;

// clang-format off
const ControlDef kControls[] = {
    {.name = "Image1", .kind = K::Image, .left = 420, .top = 165, .width = 3960, .height = 2760},
    {.name = "VCX", .kind = K::Image, .left = 420, .top = 165, .width = 3960, .height = 2760,
     .style = {.back = ole::kBlack}},
    {.name = "Tsh", .kind = K::TextBox, .left = 1065, .top = 2970, .width = 2340, .height = 315,
     .style = {.font = "MS Sans Serif", .pointSize = 9.75, .bold = true, .align = Qt::AlignCenter,
               .readOnly = true}},
    {.name = "Text1", .kind = K::TextBox, .width = 900, .height = 285, .style = {.hidden = true}},
    {.name = "cmdsnap", .kind = K::Button, .caption = "Snapshot", .left = 705, .top = 3375, .width = 1650,
     .height = 420,
     .style = {.fore = kYellow, .back = kButtonBack, .hoverFore = kWhite, .hoverBack = kButtonBack,
               .font = "Microsoft Sans Serif", .pointSize = 9.75}},
    {.name = "lvButtons_H1", .kind = K::Button, .caption = "Close", .left = 2385, .top = 3375, .width = 1650,
     .height = 420,
     .style = {.fore = kYellow, .back = kButtonBack, .hoverFore = kWhite, .hoverBack = kButtonBack,
               .font = "Microsoft Sans Serif", .pointSize = 9.75}},
};
// clang-format on

} // namespace

FrmVcx::FrmVcx(const Services& services, PhotoHandOver handOver, QWidget* parent)
    : QWidget(parent), m_services(services), m_handOver(std::move(handOver)), m_live(services.camera)
{
    prepareCaptureWindow(this);
    m_controls = openForm(this,
                          {.name = QStringLiteral("FrmVcx"),
                           .title = QStringLiteral("Take Picture"),
                           .width = 4830,
                           .height = 4005,
                           .back = kFormBack},
                          kControls);
    m_controls.get<QLabel>(QStringLiteral("VCX"))->setFrameShape(QFrame::NoFrame);

    m_timer = new QTimer(this);
    m_timer->setInterval(kLiveIntervalMs);
    connect(m_timer, &QTimer::timeout, this, [this] { showLiveFrame(); });

    m_controls.onClick(QStringLiteral("cmdsnap"), this, [this] { cmdsnap_Click(); });
    m_controls.onClick(QStringLiteral("lvButtons_H1"), this, [this] { close(); });
}

FrmVcx::~FrmVcx()
{
    stopCamera();
}

FrmVcx* FrmVcx::open(const Services& services, PhotoHandOver handOver, QWidget* parent)
{
    auto* form = new FrmVcx(services, std::move(handOver), parent);
    if (!form->load()) {
        delete form;
        return nullptr;
    }
    return form;
}

bool FrmVcx::load()
{
    m_controls.widget(QStringLiteral("cmdsnap"))->show();
    m_controls.widget(QStringLiteral("VCX"))->show();
    Camera* camera = m_services.camera;
    if (!camera || !camera->isPresent()) {
        m_services.dialogs->message(noCameraText(camera));
        return false;
    }
    // The test above rules out a null camera, the one case in which start() returns false, so its
    // result is not looked at.
    m_live.start();
    m_controls.get<QLabel>(QStringLiteral("Image1"))->clear();
    m_timer->start();
    return true;
}

void FrmVcx::showLiveFrame()
{
    m_live.showFrame(m_controls.get<QLabel>(QStringLiteral("VCX")));
}

// Runs after a snapshot, on closing and again in the destructor, so it has to bear repeats:
// stopping a stopped timer does nothing, and LiveCamera stops the camera only once per start.
void FrmVcx::stopCamera()
{
    m_timer->stop();
    m_live.stop();
}

void FrmVcx::cmdsnap_Click()
{
    Dialogs& dialogs = *m_services.dialogs;
    // One frame serves the file, the still box and the register alike; asking the camera again
    // later could give a different picture from the one saved.
    const QImage frame = m_live.frame();
    // The box holds the key.
    const std::optional<QString> file = snapshotFile(m_services, frame, text(QStringLiteral("Tsh")));
    if (!file)
        return;
    // A failed write returns with the camera and the timer still running, so the live picture goes
    // on and the operator can take another snapshot.
    if (const std::optional<JpegSaveError> error = SavePictureAsJpeg(frame, *file, kSnapshotQuality)) {
        dialogs.message(photoNotSavedText(*file, error->description));
        return;
    }
    auto* frozen = m_controls.get<QLabel>(QStringLiteral("Image1"));
    frozen->setPixmap(QPixmap::fromImage(frame));
    stopCamera();
    // Image1 and VCX have the same position and size, so the live box makes way for the frozen
    // picture.
    m_controls.widget(QStringLiteral("VCX"))->hide();
    frozen->show();
    dialogs.message(QStringLiteral("Picture Saved"));
    // With any other text the form stays open on the frozen picture. The hand-over may carry no
    // showPhoto, and calling an empty std::function throws, hence the inner test.
    if (text(QStringLiteral("Text1")) == QLatin1String("I")) {
        if (m_handOver.showPhoto)
            m_handOver.showPhoto(frame);
        close();
    }
}

void FrmVcx::closeEvent(QCloseEvent* event)
{
    stopCamera();
    QWidget::closeEvent(event);
}

void FrmVcx::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter p(this);
    // Drawn after the base class has painted. The rectangle is a fixed one, just inside the form's
    // 4830 by 4005, so a new form size needs new numbers here too.
    paintShapeBorder(p, QRect(0, 0, 4815, 3975), kShapeGreen, kShapeWidth);
}

} // namespace stayvex
