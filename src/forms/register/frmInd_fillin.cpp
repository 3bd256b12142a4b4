// Filling the guest fields from a stored repeat visitor, with the stored photo
// shown and written out again as the guest's photo file.

#include "forms/register/frmInd.h"

#include "core/GuestFields.h"
#include "core/PhotoKey.h"
#include "core/PrivateFiles.h"
#include "data/GuestStore.h"
#include "forms/imaging/Form1.h"
#include "forms/imaging/JpegWriters.h"
#include "forms/imaging/PictureBox.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QTreeWidget>

#include <cmath>

namespace stayvex {

namespace {

// The photo re-exported from the store is written at this JPEG quality.
constexpr int kStoredPhotoQuality = 50;

} // namespace

void frmInd::ListView2_DblClick()
{
    auto* results = control<QTreeWidget>(QStringLiteral("ListView2"));
    if (results->topLevelItemCount() == 0) {
        message(QStringLiteral("List is Empty"));
        return;
    }
    makePrivateFolder(m_services.folder->pic());

    QTreeWidgetItem* picked = results->currentItem();
    if (!picked)
        return;
    const QString rowText = picked->text(0);
    const double id = numberAtStart(rowText.trimmed());
    if (id != std::floor(id))
        return; // no row has such an id
    const std::optional<data::StoredGuest> row = data::guestById(static_cast<qint64>(id));
    if (!row)
        return;

    registerModule().GuestStoredLocally = 1;
    setText(QStringLiteral("Text6"), rowText);
    setText(txt1(0), row->name);
    setText(txt1(1), row->fatherName);
    setText(txt1(2), row->address);
    setText(txt1(3), row->phone);
    setText(txt1(6), row->duration ? plainNumberText(*row->duration) : QString());
    setText(txt1(7), row->remarks);

    QComboBox* types = C1();
    int chosen = types->count() > 0 ? 0 : -1;
    for (int i = 0; i < types->count(); ++i) {
        if (types->itemText(i).trimmed() == row->idType.trimmed()) {
            chosen = i;
            break;
        }
    }
    types->setCurrentIndex(chosen);

    if (types->currentText() != kCorporateType) {
        setC1Locked(false);
        setText(txt1(4), row->icardNo);
    } else {
        setText(txt1(4), row->company);
    }
    setText(txt1(5), row->accompaniedBy);

    // The find box holding 3 keeps the photo as it stands.
    if (numberAtStart(text(QStringLiteral("Text2"))) == 3)
        return;
    showImage(row->photo);
    if (row->photoFlag == 1)
        writeStoredPhoto(row->photo);
}

void frmInd::showImage(const QByteArray& photo)
{
    auto* image = control<QLabel>(QStringLiteral("Image1"));
    QPixmap picture;
    if (photo.isEmpty() || !picture.loadFromData(photo))
        image->clear();
    else
        image->setPixmap(picture);
}

void frmInd::writeStoredPhoto(const QByteArray& photo)
{
    // A flag without a picture that can be read would write a blank box as
    // the guest's photo, which the check-in would then take for the real one.
    const QImage picture = QImage::fromData(photo);
    if (picture.isNull())
        return;
    const PhotoPath file =
        photoFilePath(m_services.folder->pic(), photoKey(C1()->currentText(), text(txt1(4)), text(txt1(0))));
    if (!file.ok()) {
        message(file.refusal);
        return;
    }
    Form1 host;
    host.Picture1()->setPicture(picture);
    SavePictureBoxAsJpeg(file.path, kStoredPhotoQuality, *host.Picture1(), *m_services.dialogs);
}

} // namespace stayvex
