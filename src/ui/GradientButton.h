#pragma once

#include <QColor>
#include <QPushButton>

namespace stayvex {

// The gradient push button nearly every form uses: a caption on a shaded
// face, with a second pair of colours while the pointer is over it. Its
// clicked() signal starts the action.
class GradientButton : public QPushButton
{
    Q_OBJECT
public:
    explicit GradientButton(const QString& caption = {}, QWidget* parent = nullptr);

    void setColours(const QColor& fore, const QColor& back);
    void setHoverColours(const QColor& fore, const QColor& back);

    QColor foreColor() const { return m_fore; }
    QColor backColor() const { return m_back; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QColor m_fore{Qt::yellow};
    QColor m_back{0, 0, 128};
    QColor m_hoverFore{Qt::white};
    QColor m_hoverBack{Qt::red};
    bool m_hover = false;
};

} // namespace stayvex
