#pragma once

#include <QWidget>

namespace stayvex {

class PictureBox;

// The hidden picture host: a form that is only ever loaded, never shown,
// holding the picture box Picture1 through which a stored photo is written
// out again as a JPEG file. Its user creates it, puts the picture into
// Picture1, saves the box and deletes the form.
class Form1 final : public QWidget
{
    Q_OBJECT
public:
    explicit Form1(QWidget* parent = nullptr);

    PictureBox* Picture1() const { return m_picture1; }

private:
    PictureBox* m_picture1 = nullptr;
};

} // namespace stayvex
