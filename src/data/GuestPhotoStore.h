#pragma once

#include "data/GuestStore.h"

#include <QByteArray>
#include <QString>

namespace stayvex::data {

// A webcam snapshot stored with the guest it was taken for: photo := the
// bytes, Photo_Flag := 1 in the first row (by id) whose Icard_No equals the
// key. ok with id 0 when no row has that number; the value is bound.
StoreOutcome storePhotoOfIcardNo(const QString& key, const QByteArray& photo);

} // namespace stayvex::data
