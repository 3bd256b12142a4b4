/*
 * Turns a picture handed over to it into the guest's stored photo without appearing on the screen.
 * handOver() keeps the picture and sets Text1 to 1; the next timer tick, or the owner's closing if
 * that comes sooner, runs the three button handlers in order. Command3 works out the size,
 * Command2 scales and stamps the picture into the picture box, and Command1 writes the files. They
 * pass their results on through m_scaled and the picture box, so the order matters. Command1 ends
 * in finish(), which schedules the form's deletion, so one form handles one photo.
 */
#include "forms/imaging/frmPic.h"

#include "core/GuestFields.h"
#include "core/PhotoKey.h"
#include "core/PrivateFiles.h"
#include "forms/imaging/JpegWriters.h"
#include "forms/imaging/PhotoMessages.h"
#include "forms/imaging/PhotoProcessing.h"
#include "forms/imaging/PictureBox.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"
#include "ui/OleColor.h"
#include "ui/Twips.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QTimer>

namespace stayvex {

namespace {

// The saved photo's JPEG quality, for the key's file and the copy alike.
constexpr int kPhotoQuality = 80;
constexpr int kTickMs = 1000;
constexpr int kStampPointSize = 10;

using K = ControlKind;

// clang-format off
const ControlDef kControls[] = {
    {.name = "Image1", .kind = K::Image, .left = 60, .top = 3795, .width = 9960, .height = 7065},
    {.name = "Picture2", .kind = K::Panel, .left = 120, .top = 120, .width = 3435, .height = 2640},
    {.name = "Text2", .kind = K::TextBox, .left = 3720, .top = 120, .width = 2400, .height = 285},
    {.name = "Text1", .kind = K::TextBox, .caption = "0", .left = 3720, .top = 480, .width = 2400,
     .height = 285},
    {.name = "Text3", .kind = K::TextBox, .left = 3720, .top = 840, .width = 2400, .height = 285,
     .style = {.hidden = true}},
    {.name = "Command3", .kind = K::PlainButton, .caption = "Resize", .left = 3720, .top = 1320,
     .width = 1215, .height = 375},
    {.name = "Command2", .kind = K::PlainButton, .caption = "Get Picture", .left = 3720, .top = 1800,
     .width = 1215, .height = 375, .style = {.disabled = true}},
    {.name = "Command1", .kind = K::PlainButton, .caption = "Save", .left = 3720, .top = 2280,
     .width = 1215, .height = 375, .style = {.disabled = true}},
};
// clang-format on

} // namespace

frmPic::frmPic(const Services& services, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint), m_services(services)
{
    setObjectName(QStringLiteral("frmPic"));
    setWindowTitle(QStringLiteral("Pic"));
    setAttribute(Qt::WA_DontShowOnScreen);
    resize(twipsToPixels(10200), twipsToPixels(11000));
    m_controls = buildControls(this, kControls);

    // The working surface: a picture box in the frame, white, without border.
    m_picture1 = new PictureBox(m_controls.widget(QStringLiteral("Picture2")));
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    m_picture1->setBackColor(oleColor(ole::kWhite));
    m_picture1->setGeometry(twipsRect(75, 120, 3255, 2400));

    m_controls.onClick(QStringLiteral("Command3"), this, [this] { Command3_Click(); });
    m_controls.onClick(QStringLiteral("Command2"), this, [this] { Command2_Click(); });
    m_controls.onClick(QStringLiteral("Command1"), this, [this] { Command1_Click(); });

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(kTickMs);
    connect(m_timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    m_timer1->start();
    if (owner)
        owner->installEventFilter(this);
}

frmPic::~frmPic() = default;

// A photo handed over less than a second before the owner closes would still be waiting for its
// tick, so the close event runs it at once. With nothing waiting, Timer1_Timer() returns without
// effect; the event goes on to the owner either way.
bool frmPic::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Close)
        Timer1_Timer();
    return QWidget::eventFilter(watched, event);
}

void frmPic::handOver(const QImage& picture, const QString& key, const QString& pickedPicturePath)
{
    m_pickedPicturePath = pickedPicturePath;
    m_picture = picture;
    m_controls.get<QLabel>(QStringLiteral("Image1"))->setPixmap(QPixmap::fromImage(picture));
    m_controls.setText(QStringLiteral("Text2"), key);
    // Set after the picture and the key, since the 1 is what lets the run begin.
    m_controls.setText(QStringLiteral("Text1"), QStringLiteral("1"));
    // Starting a running timer begins its interval anew, so the run comes a full 1000 ms after the
    // hand-over.
    m_timer1->start();
}

void frmPic::Timer1_Timer()
{
    if (numberAtStart(text(QStringLiteral("Text1"))) != 1)
        return;
    // The messages of the run let window events through; the run is not to
    // start again meanwhile.
    m_timer1->stop();
    // Cleared before the steps, so that a close event of the owner arriving while a message is
    // open does not start a second run.
    m_controls.setText(QStringLiteral("Text1"), QStringLiteral("0"));
    Command3_Click();
    Command2_Click();
    Command1_Click();
}

void frmPic::Command3_Click()
{
    // A null picture gives an empty size; the next step then puts nothing into the picture box,
    // and Command1_Click() reports an empty picture instead of writing a file.
    m_scaled = scaledPhotoSize(m_picture.size());
    if (!m_scaled.isEmpty())
        m_controls.widget(QStringLiteral("Image1"))->resize(m_scaled);
    m_controls.widget(QStringLiteral("Command3"))->setEnabled(false);
    m_controls.widget(QStringLiteral("Command2"))->setEnabled(true);
}

void frmPic::Command2_Click()
{
    const QString stamp = photoStampText(m_services.clock->today());
    m_controls.setText(QStringLiteral("Text3"), stamp);
    if (!m_scaled.isEmpty()) {
        QFont stampFont = font();
        stampFont.setPointSize(kStampPointSize);
        // The box takes exactly the size of the stamped picture, because pixels() later copies the
        // whole box: a larger box would add white edges to the photo, a smaller one would cut it.
        m_picture1->resize(m_scaled);
        m_picture1->setPicture(stampedPhoto(m_picture, m_scaled, stamp, stampFont));
    }
    m_controls.widget(QStringLiteral("Command2"))->setEnabled(false);
    m_controls.widget(QStringLiteral("Command1"))->setEnabled(true);
}

void frmPic::Command1_Click()
{
    Dialogs& dialogs = *m_services.dialogs;
    const PhotoPath file = photoFilePath(m_services.folder->pic(), text(QStringLiteral("Text2")).trimmed());
    if (!file.ok()) {
        dialogs.message(file.refusal);
        finish();
        return;
    }
    if (!m_picture1->hasPicture()) {
        dialogs.message(photoNotSavedText(file.path, QStringLiteral("The picture is empty.")));
        finish();
        return;
    }
    makePrivateFolder(m_services.folder->pic());
    const QImage processed = m_picture1->pixels();
    if (const std::optional<JpegSaveError> error = SavePictureAsJpeg(processed, file.path, kPhotoQuality)) {
        // Nothing beside the picked file either: the operator still has the
        // original and can try again.
        dialogs.message(photoNotSavedText(file.path, error->description));
        finish();
        return;
    }
    const QString picked = m_pickedPicturePath;
    // The last four characters are taken as the ending: guest.bmp is cut to guest, and the copy
    // becomes guest.jpg in the same folder. An empty path, or one of up to four characters, gets
    // no copy.
    if (picked.size() > 4) {
        const bool copied = !SavePictureAsJpeg(
            processed, picked.left(picked.size() - 4) + QStringLiteral(".jpg"), kPhotoQuality);
        // A picked bitmap goes only once its JPEG copy is there.
        const QString ending = picked.right(4);
        if (copied && (ending == QLatin1String(".bmp") || ending == QLatin1String(".BMP")))
            QFile::remove(picked);
    }
    dialogs.message(QStringLiteral("Image saved as '") + QDir::toNativeSeparators(file.path));
    finish();
}

void frmPic::finish()
{
    m_pickedPicturePath.clear();
    m_timer1->stop();
    m_controls.widget(QStringLiteral("Command1"))->setEnabled(false);
    m_controls.widget(QStringLiteral("Command3"))->setEnabled(true);
    // Deletion waits for the event loop, because the click handler, and Timer1_Timer() or the
    // event filter above it, may still be running on this object.
    deleteLater();
}

} // namespace stayvex
