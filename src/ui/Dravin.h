#pragma once

#include "core/GradientRows.h"

#include <QImage>
#include <QTimer>
#include <QVariantMap>
#include <QWidget>

namespace stayvex {

// The gradient background of a form: a vertical blend from ColourTop to
// ColourBottom, rendered into a cached picture slightly larger than the
// form's client area and drawn as the form's background. The picture is made
// again only when the client area outgrows it or shrinks well below it, with
// a larger margin while the window is being sized, so that dragging the
// frame does not render on every step.
//
// The control itself is an invisible 50 x 50 pixel child of the form; it
// does nothing until load() finds it to be the only one on its form.
class Dravin : public QWidget
{
    Q_OBJECT
public:
    explicit Dravin(QWidget* form);

    // Takes the colours saved with the form (keys "ColourTop" and
    // "ColourBottom", compared without regard to case; a missing one gives
    // black) and starts watching the form, when this is the form's only
    // gradient background. Otherwise the control stays inactive.
    void load(const QVariantMap& saved);

    quint32 colourTop() const { return m_colourTop; }
    quint32 colourBottom() const { return m_colourBottom; }
    // A new colour shows at the next rendering; the current picture stays.
    void setColourTop(quint32 colour);
    void setColourBottom(quint32 colour);

    bool isActive() const { return m_active; }
    float margin() const { return m_margin; }
    // The size of the cached picture; 0 x 0 before the first rendering.
    GradientSize backgroundSize() const { return m_background; }
    const QImage& picture() const { return m_picture; }
    int renderCount() const { return m_renders; }

    // The form's window is being moved or sized by the user, and is no more.
    // Sizing is recognised as a burst of resize events; these are public so
    // that a platform that reports the drag itself can say so.
    void beginSizeMove();
    void endSizeMove();

    // Renders the picture again when the form's client area calls for it.
    void refreshIfNeeded();

    // How long after the last resize of a burst the sizing counts as ended.
    static constexpr int kSizingSettleMs = 250;

signals:
    void propertyChanged(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool claimSingleInstance();
    GradientSize clientSize() const;
    void renderBackground();

    QWidget* m_form = nullptr;
    quint32 m_colourTop = 0;
    quint32 m_colourBottom = 0;
    bool m_active = false;
    bool m_sizing = false;
    float m_margin = kMarginAtStart;
    GradientSize m_background;
    QImage m_picture;
    int m_renders = 0;
    QTimer m_settle;
};

// The rows of a gradient picture of the given size. The blend is worked out
// over one row more than the picture has, starting one row above it, so the
// first visible row is one step below the top colour.
QImage renderGradient(const GradientSize& size, quint32 topColour, quint32 bottomColour);

} // namespace stayvex
