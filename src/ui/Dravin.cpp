/*
 * Draws a vertical colour blend behind a form's contents from a cached picture. A successful
 * load() installs an event filter on the form; from then on a paint event first checks the cache,
 * renders if needed and draws the picture before the form paints itself. Once a picture has been
 * rendered, resize events switch to the sizing margin, and a single-shot timer leads back through
 * endSizeMove(). Until load() succeeds, refreshes and size moves do nothing.
 */
#include "ui/Dravin.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>

namespace stayvex {

namespace {

quint32 savedColour(const QVariantMap& saved, const QString& key)
{
    // Map keys are sorted, so of several spellings that match, the first in key order wins. The
    // cast from 64 bits wraps negative numbers: -1 becomes 0xFFFFFFFF.
    for (auto it = saved.cbegin(); it != saved.cend(); ++it) {
        if (it.key().compare(key, Qt::CaseInsensitive) == 0)
            return static_cast<quint32>(it.value().toLongLong());
    }
    return 0;
}

} // namespace

QImage renderGradient(const GradientSize& size, quint32 topColour, quint32 bottomColour)
{
    if (size.width < 1 || size.height < 1)
        return {};
    QImage image(size.width, size.height, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    // The painted area starts one row above the picture: h = height + 1
    // steps, and visible row y shows step y + 1.
    const std::vector<quint32> rows = gradientRowColours(topColour, bottomColour, size.height + 1);
    for (int y = 0; y < size.height; ++y) {
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        // Format_RGB32 expects 0xFF in the top byte. For a height of 3, four steps are asked for
        // and rows 0 to 2 take steps 1 to 3.
        std::fill(line, line + size.width, 0xFF000000u | rows[static_cast<std::size_t>(y) + 1]);
    }
    return image;
}

Dravin::Dravin(QWidget* form) : QWidget(form), m_form(form)
{
    setObjectName(QStringLiteral("Dravin1"));
    setFixedSize(50, 50);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // It paints nothing on its own face at run time.
    hide();
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSizingSettleMs);
    connect(&m_settle, &QTimer::timeout, this, &Dravin::endSizeMove);
}

bool Dravin::claimSingleInstance()
{
    if (!m_form)
        return false;
    // The list includes this control itself, so a size of 1 means it has no rival.
    const QList<Dravin*> all = m_form->findChildren<Dravin*>(Qt::FindDirectChildrenOnly);
    if (all.size() > 1)
        return false;
    m_active = true;
    return true;
}

void Dravin::load(const QVariantMap& saved)
{
    if (!claimSingleInstance())
        return;
    m_form->installEventFilter(this);
    // Both colours start at 0, so loading black emits no propertyChanged.
    setColourTop(savedColour(saved, QStringLiteral("ColourTop")));
    setColourBottom(savedColour(saved, QStringLiteral("ColourBottom")));
}

void Dravin::setColourTop(quint32 colour)
{
    if (colour == m_colourTop)
        return;
    m_colourTop = colour;
    emit propertyChanged(QStringLiteral("ColourTop"));
}

void Dravin::setColourBottom(quint32 colour)
{
    if (colour == m_colourBottom)
        return;
    m_colourBottom = colour;
    emit propertyChanged(QStringLiteral("ColourBottom"));
}

void Dravin::beginSizeMove()
{
    if (!m_active)
        return;
    m_sizing = true;
    m_margin = kMarginWhileSizing;
}

void Dravin::endSizeMove()
{
    if (!m_active)
        return;
    m_sizing = false;
    m_settle.stop();
    // The margin must change before the refresh, which reads it both to decide on a rendering and
    // to size the picture.
    m_margin = kMarginAfterSizing;
    refreshIfNeeded();
}

GradientSize Dravin::clientSize() const
{
    return {m_form->width(), m_form->height()};
}

void Dravin::refreshIfNeeded()
{
    if (m_active && backgroundNeedsRedraw(clientSize(), m_background, m_margin))
        renderBackground();
}

void Dravin::renderBackground()
{
    const GradientSize size = backgroundSizeFor(clientSize(), m_margin);
    QImage picture = renderGradient(size, m_colourTop, m_colourBottom);
    if (picture.isNull())
        return; // the form keeps the picture it has
    // Size, picture and count change together, and only after a rendering succeeded, so they keep
    // describing the same picture.
    m_background = size;
    m_picture = std::move(picture);
    ++m_renders;
    m_form->update();
}

bool Dravin::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_form || !m_active)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Resize:
        // Resizes before the first rendering belong to the window being set
        // up; later ones are the user sizing it.
        if (m_renders > 0) {
            if (!m_sizing)
                beginSizeMove();
            // Each resize restarts the wait: with resizes at 0, 100 and 200 ms, sizing ends at
            // about 450 ms.
            m_settle.start();
        }
        break;
    case QEvent::Paint: {
        // Like a frame repaint: check the cache before the form draws.
        refreshIfNeeded();
        if (!m_picture.isNull()) {
            QPainter painter(m_form);
            painter.drawImage(0, 0, m_picture);
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace stayvex
