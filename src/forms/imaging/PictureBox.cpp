/*
 * Paints the box on the screen and into the copy from pixels() by the same steps, so that both
 * show the same picture over the same background.
 */
#include "forms/imaging/PictureBox.h"

#include <QPainter>

namespace stayvex {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

void PictureBox::setPicture(const QImage& picture)
{
    m_picture = picture;
    fitToPicture();
    update();
}

void PictureBox::setBackColor(const QColor& colour)
{
    m_back = colour;
    update();
}

void PictureBox::setAutoSize(bool on)
{
    m_autoSize = on;
    fitToPicture();
}

void PictureBox::fitToPicture()
{
    if (m_autoSize && hasPicture())
        resize(m_picture.size());
}

QImage PictureBox::pixels() const
{
    // The copy has the box's size: a larger picture is cut off, a smaller one leaves background to
    // its right and below.
    QImage image(size(), QImage::Format_RGB32);
    image.fill(m_back);
    if (hasPicture()) {
        QPainter p(&image);
        p.drawImage(0, 0, m_picture);
    }
    return image;
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_back);
    if (hasPicture())
        p.drawImage(0, 0, m_picture);
}

} // namespace stayvex
