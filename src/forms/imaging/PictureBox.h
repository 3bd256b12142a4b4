#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

namespace stayvex {

// A box that holds a picture and paints it at its own pixel size from the
// top-left corner over the box's background colour. With automatic sizing
// the box takes the picture's size; without a picture it keeps its own.
class PictureBox : public QWidget
{
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    void setPicture(const QImage& picture);
    const QImage& picture() const { return m_picture; }
    bool hasPicture() const { return !m_picture.isNull(); }

    void setBackColor(const QColor& colour);
    QColor backColor() const { return m_back; }

    void setAutoSize(bool on);
    bool autoSize() const { return m_autoSize; }

    // The box's image at its size in pixels: what a copy of its drawing
    // surface holds.
    QImage pixels() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void fitToPicture();

    QImage m_picture;
    QColor m_back{Qt::lightGray};
    bool m_autoSize = false;
};

} // namespace stayvex
