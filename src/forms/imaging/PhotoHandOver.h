#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>

namespace stayvex {

// What a capture form is given by the guest register: the photo key that
// names the guest's file, the register (which owns the forms and the
// post-processing that outlives them) and the register's photo box.
struct PhotoHandOver
{
    QString key; // the trimmed PhotoKey
    QWidget* owner = nullptr;
    std::function<void(const QImage&)> showPhoto;
};

} // namespace stayvex
