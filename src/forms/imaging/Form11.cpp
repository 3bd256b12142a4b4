/*
 * Shows the live camera picture and saves a frame of it as the guest's JPEG file. Start turns the
 * camera on and starts a timer; each tick puts a frame into m_frame, shows it and re-arms the
 * timer until StopWork sets m_stopped. lvButtons_H9_Click writes the latest frame through
 * Picture1, reads the file back, and passes the photo to the showPhoto callback, to an frmPic and
 * to the stored guest row before it closes the form.
 */
#include "forms/imaging/Form11.h"

#include "core/PhotoKey.h"
#include "core/PrivateFiles.h"
#include "data/GuestPhotoStore.h"
#include "forms/imaging/CaptureWindow.h"
#include "forms/imaging/JpegWriters.h"
#include "forms/imaging/PhotoMessages.h"
#include "forms/imaging/PictureBox.h"
#include "forms/imaging/frmPic.h"
#include "platform/Camera.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"
#include "ui/OleColor.h"
#include "ui/Twips.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScopedValueRollback>
#include <QTimer>

namespace stayvex {

namespace {

// Counted from the end of one tick to the next, so the preview runs at no more than about 10
// frames a second.
constexpr int kGrabIntervalMs = 100;
constexpr int kSnapshotQuality = 75;

// Colours, OLE values &H00BBGGRR.
constexpr quint32 kFormBack = 0x00400000;
// Red is the lowest byte of an OLE colour: 12632064 is &H00C0C000, blue and green 192 with no red,
// and 8421376 below is &H00808000, the same hue at 128.
constexpr quint32 kButtonBack = 12632064;
constexpr quint32 kSnapshotBack = 8421376;
constexpr quint32 kFrameGreen = 0x0000C000;
constexpr quint32 kLineGreen = 0x0000FF00;
constexpr quint32 kPictureBack = 0x000080FF;

// Sizes are in twips, 1440 to the inch: at 96 DPI the form is 310 by 248 pixels.
constexpr int kFormWidth = 4650;
constexpr int kFormHeight = 3720;
// Falls in the gap between the picture, which ends at 120 + 2895 = 3015, and the buttons, which
// begin at 3195.
constexpr int kLineTop = 3045;

using K = ControlKind;
using ole::kWhite;
using ole::kYellow;

// clang-format off
const ControlDef kControls[] = {
    {.name = "Image1", .kind = K::Image, .left = 105, .top = 120, .width = 4425, .height = 2895},
    {.name = "lvButtons_H1", .kind = K::Button, .caption = "Camera Properties", .left = 105, .top = 3195,
     .width = 1560, .height = 435,
     .style = {.fore = kYellow, .back = kButtonBack, .hoverFore = kWhite, .hoverBack = kButtonBack,
               .disabled = true}},
    {.name = "lvButtons_H9", .kind = K::Button, .caption = "Snapshot", .left = 1725, .top = 3195,
     .width = 1575, .height = 435,
     .style = {.fore = kYellow, .back = kSnapshotBack, .hoverFore = kWhite, .hoverBack = kSnapshotBack,
               .hidden = true}},
    {.name = "lvButtons_H7", .kind = K::Button, .caption = "Close", .left = 3360, .top = 3195, .width = 1170,
     .height = 435,
     .style = {.fore = kYellow, .back = kButtonBack, .hoverFore = kWhite, .hoverBack = kButtonBack}},
};
// clang-format on

} // namespace

Form11::Form11(const Services& services, PhotoHandOver handOver, QWidget* parent)
    : QWidget(parent), m_services(services), m_handOver(std::move(handOver))
{
    setObjectName(QStringLiteral("Form11"));
    setWindowTitle(QStringLiteral("Capture"));
    prepareCaptureWindow(this, kFormWidth, kFormHeight, kFormBack);
    QFont base(QStringLiteral("Arial"));
    base.setPointSizeF(8);
    setFont(base);
    m_controls = buildControls(this, kControls);
    m_controls.get<QLabel>(QStringLiteral("Image1"))->setFrameShape(QFrame::NoFrame);

    // The source of the saved file lies outside the visible area.
    m_picture1 = new PictureBox(this);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    m_picture1->setBackColor(oleColor(kPictureBack));
    m_picture1->setGeometry(twipsRect(kFormWidth + 600, 0, 1215, 975));

    m_inputs = new QMenu(this);
    m_inputs->setObjectName(QStringLiteral("mnuVideoInputs"));

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    // Single shot, so a slow frame delays the next tick instead of letting ticks pile up.
    m_timer1->setSingleShot(true);
    connect(m_timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });

    m_controls.onClick(QStringLiteral("lvButtons_H1"), this, [this] { lvButtons_H1_Click(); });
    m_controls.onClick(QStringLiteral("lvButtons_H9"), this, [this] { lvButtons_H9_Click(); });
    m_controls.onClick(QStringLiteral("lvButtons_H7"), this, [this] { close(); });

    // The camera starts during construction, before the form is shown; the destructor therefore
    // stops it even if the form was never closed.
    Start();
    m_controls.widget(QStringLiteral("lvButtons_H1"))->setEnabled(true);
}

Form11::~Form11()
{
    StopWork();
}

void Form11::Start()
{
    m_timer1->setInterval(kGrabIntervalMs);
    m_timer1->stop();
    if (Camera* camera = m_services.camera) {
        camera->start();
        m_capturing = true;
    }
    // Cleared before the timer starts, or the first tick would not re-arm it.
    m_stopped = false;
    m_timer1->start();
}

void Form11::StopWork()
{
    m_stopped = true;
    m_timer1->stop();
    // m_capturing lets StopWork run both on closing and in the destructor, yet stop the camera
    // once per start.
    if (m_capturing && m_services.camera)
        m_services.camera->stop();
    m_capturing = false;
}

void Form11::Timer1_Timer()
{
    m_timer1->stop();
    // Replaced on each tick even by a null image, so once the camera delivers nothing, a snapshot
    // reports a missing frame instead of saving an old one.
    m_frame = m_services.camera ? m_services.camera->currentFrame() : QImage();
    auto* live = m_controls.get<QLabel>(QStringLiteral("Image1"));
    if (m_frame.isNull())
        live->clear();
    else
        live->setPixmap(QPixmap::fromImage(m_frame));
    if (!m_stopped)
        m_timer1->start();
}

void Form11::lvButtons_H1_Click()
{
    Camera* camera = m_services.camera;
    if (!m_capturing || !camera || camera->videoInputs().isEmpty())
        return;
    // Rebuilt on each click, so the indexes bound to the actions below match the camera's current
    // list.
    m_inputs->clear();
    const QStringList names = camera->videoInputs();
    for (int i = 0; i < names.size(); ++i) {
        QAction* input = m_inputs->addAction(names.at(i));
        input->setCheckable(true);
        input->setChecked(i == camera->currentInput());
        connect(input, &QAction::triggered, this, [camera, i] { camera->selectInput(i); });
    }
    QWidget* button = m_controls.widget(QStringLiteral("lvButtons_H1"));
    // popup returns at once, so the preview goes on behind the open menu.
    m_inputs->popup(button->mapToGlobal(QPoint(0, button->height())));
}

void Form11::lvButtons_H9_Click()
{
    // The save lets window events through: a second click meanwhile would
    // save, store and post-process the photo once more.
    if (m_snapshotRunning)
        return;
    // Reset on every return, so a refused snapshot can be tried again.
    const QScopedValueRollback running(m_snapshotRunning, true);
    Dialogs& dialogs = *m_services.dialogs;
    const QString pic = m_services.folder->pic();
    makePrivateFolder(pic);
    // Without a frame there is nothing of the guest to save: a blank file
    // would pass check-in's photo test.
    const QImage frame = m_frame;
    if (frame.isNull()) {
        dialogs.message(noFrameText(m_services.camera));
        return;
    }
    const PhotoPath file = photoFilePath(pic, m_handOver.key.trimmed());
    if (!file.ok()) {
        dialogs.message(file.refusal);
        return;
    }
    // The local copy goes into the box, because ticks during the save go on replacing m_frame.
    m_picture1->setPicture(frame);
    if (!SavePictureBoxAsJpeg(file.path, kSnapshotQuality, *m_picture1, dialogs)) {
        dialogs.message(photoNotSavedText(file.path));
        return;
    }
    // Read back from disk, so the receivers below get the picture as the JPEG holds it, and a file
    // that cannot be decoded stops here before anything is handed on.
    const QImage saved(file.path);
    if (saved.isNull()) {
        dialogs.message(pictureNotLoadedText(file.path));
        return;
    }
    if (m_handOver.showPhoto)
        m_handOver.showPhoto(saved);
    // Given the owner instead of this form, which is deleted after closing and would take its
    // children with it.
    auto* worker = new frmPic(m_services, m_handOver.owner);
    worker->handOver(saved, m_handOver.key);

    // The guest's stored row takes the file as written now; post-processing
    // replaces the file on disk a second later.
    QFile photo(file.path);
    if (photo.open(QIODevice::ReadOnly))
        data::storePhotoOfIcardNo(m_handOver.key.trimmed(), photo.readAll());
    // Reached once the photo is saved and handed on; the refusals above leave the form open for
    // another attempt.
    close();
}

void Form11::closeEvent(QCloseEvent* event)
{
    // Stopped here as well, because without a camera m_capturing is false and StopWork is skipped
    // while the timer still runs.
    m_timer1->stop();
    if (m_capturing)
        StopWork();
    m_controls.widget(QStringLiteral("lvButtons_H1"))->setEnabled(false);
    QWidget::closeEvent(event);
}

void Form11::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter p(this);
    paintShapeBorder(p, QRect(0, 0, kFormWidth, kFormHeight), kFrameGreen, 1);
    p.setPen(oleColor(kLineGreen));
    // Spans the width of Image1, from 105 to 105 + 4425 = 4530.
    p.drawLine(twipsToPixels(105), twipsToPixels(kLineTop), twipsToPixels(4530), twipsToPixels(kLineTop));
}

} // namespace stayvex
