/*
 * Paints a push button entirely by itself. The colour setters and the enter and leave handlers
 * only store state and ask for a repaint, and paintEvent turns that state into pixels. Hover is
 * kept in m_hover, while disabled, pressed and focused are asked of the base class at paint time.
 */
#include "ui/GradientButton.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace stayvex {

GradientButton::GradientButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

void GradientButton::setColours(const QColor& fore, const QColor& back)
{
    m_fore = fore;
    m_back = back;
    update();
}

void GradientButton::setHoverColours(const QColor& fore, const QColor& back)
{
    m_hoverFore = fore;
    m_hoverBack = back;
    update();
}

void GradientButton::enterEvent(QEnterEvent* event)
{
    m_hover = true;
    update();
    QPushButton::enterEvent(event);
}

void GradientButton::leaveEvent(QEvent* event)
{
    m_hover = false;
    update();
    QPushButton::leaveEvent(event);
}

void GradientButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Disabled wins over hover: a button disabled under the pointer shows its normal back colour
    // darkened.
    const QColor base = !isEnabled() ? m_back.darker(140) : (m_hover ? m_hoverBack : m_back);
    const QColor ink = !isEnabled() ? QColor(Qt::gray) : (m_hover ? m_hoverFore : m_fore);
    // Half a pixel inwards centres the 1-pixel outline on the outermost pixels, so it is neither
    // blurred nor clipped.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);

    QLinearGradient shade(r.topLeft(), r.bottomLeft());
    // Pressing weakens the top highlight and deepens the bottom shadow, so the face looks sunk.
    shade.setColorAt(0.0, base.lighter(isDown() ? 110 : 165));
    shade.setColorAt(0.5, base);
    shade.setColorAt(1.0, base.darker(isDown() ? 150 : 125));
    QPainterPath face;
    face.addRoundedRect(r, 4, 4);
    p.fillPath(face, shade);
    p.setPen(QPen(base.darker(180), 1));
    p.drawPath(face);
    if (hasFocus()) {
        p.setPen(QPen(ink, 1, Qt::DotLine));
        p.drawRoundedRect(r.adjusted(3, 3, -3, -3), 3, 3);
    }
    p.setPen(ink);
    p.setFont(font());
    p.drawText(rect().adjusted(4, 0, -4, 0), Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic,
               text());
}

} // namespace stayvex
