// The photo buttons under the guest's photo box: "Webcam" opens one of the two
// capture forms, "Scanned Image" hands a picked picture to post-processing.
// Both save the photo under the key that check-in looks for.

#include "forms/register/frmInd.h"

#include "core/PhotoKey.h"
#include "core/PrivateFiles.h"
#include "forms/imaging/CaptureWindow.h"
#include "forms/imaging/Form11.h"
#include "forms/imaging/FrmVcx.h"
#include "forms/imaging/PhotoHandOver.h"
#include "forms/imaging/PhotoMessages.h"
#include "forms/imaging/PictureFile.h"
#include "forms/imaging/frmPic.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>

namespace stayvex {

namespace {

// The Open dialog's types for a scanned picture.
const QList<Dialogs::FileType> kScannedPictureTypes = {
    {QStringLiteral("Image Files [*.jpg"), QStringLiteral("*.jpg")},
    {QStringLiteral("Image Files [*.jpeg]"), QStringLiteral("*.jpeg")},
};

void showPicture(QLabel* box, const QImage& picture)
{
    if (picture.isNull())
        box->clear();
    else
        box->setPixmap(QPixmap::fromImage(picture));
}

} // namespace

void frmInd::connectPhotoHandlers()
{
    m_controls.onClick(QStringLiteral("lvButtons_H4"), this, [this] { lvButtons_H4_Click(); });
    m_controls.onClick(QStringLiteral("lvButtons_H6"), this, [this] { lvButtons_H6_Click(); });
}

std::optional<QString> frmInd::photoButtonKey()
{
    const QString search = text(QStringLiteral("Tsh")).trimmed();
    if (search.isEmpty()) {
        message(QStringLiteral("Enter ICard No"));
        return std::nullopt;
    }
    if (control<QAbstractButton>(QStringLiteral("Op2"))->isChecked()) {
        message(QStringLiteral("Search By ID Card No. / Company Name"));
        return std::nullopt;
    }
    const QString type = C1()->currentText();
    if (type == kCorporateType && text(txt1(0)).trimmed().isEmpty()) {
        message(QStringLiteral("Please Enter Name First"));
        return std::nullopt;
    }
    // The name check-in looks for once the guest's card number is on the
    // form; before that, the searched text. A corporate guest's key always
    // holds the name, the company in front of it still empty.
    const bool noCard = text(txt1(4)).trimmed().isEmpty();
    const QString key =
        noCard && type != kCorporateType ? search : photoKey(type, text(txt1(4)), text(txt1(0)));
    if (const PhotoPath file = photoFilePath(m_services.folder->pic(), key); !file.ok()) {
        message(file.refusal);
        return std::nullopt;
    }
    return key;
}

void frmInd::lvButtons_H4_Click()
{
    const std::optional<QString> key = photoButtonKey();
    if (!key)
        return;
    const QString photo = photoFilePath(m_services.folder->pic(), *key).path;
    makePrivateFolder(m_services.folder->pic());
    auto* image = control<QLabel>(QStringLiteral("Image1"));
    if (QFileInfo(photo).isFile()) {
        showPicture(image, QImage(photo));
        if (!m_services.dialogs->question(QStringLiteral("Photograph Already Taken,Do You Want To Modify?")))
            return;
    }
    const PhotoHandOver handOver{*key, this, [image](const QImage& picture) { showPicture(image, picture); }};
    if (text(QStringLiteral("Text2")).trimmed().toUpper() == QLatin1String("S")) {
        FrmVcx* form = FrmVcx::open(m_services, handOver, this);
        if (!form)
            return;
        form->setText(QStringLiteral("Text1"), QStringLiteral("I"));
        form->setText(QStringLiteral("Tsh"), *key);
        showCentredModal(form);
        return;
    }
    auto* form = new Form11(m_services, handOver, this);
    form->control(QStringLiteral("lvButtons_H9"))->setVisible(true);
    showCentredModal(form);
}

void frmInd::lvButtons_H6_Click()
{
    const std::optional<QString> key = photoButtonKey();
    if (!key)
        return;
    auto* image = control<QLabel>(QStringLiteral("Image1"));
    const QString picked = m_services.dialogs->openFile(kScannedPictureTypes);
    if (picked.isEmpty()) {
        image->clear();
        return;
    }
    const QImage picture = readPictureFile(picked);
    if (picture.isNull()) {
        message(pictureNotLoadedText(picked));
        return;
    }
    showPicture(image, picture);
    auto* worker = new frmPic(m_services, this);
    worker->handOver(picture, *key, picked);
}

} // namespace stayvex
