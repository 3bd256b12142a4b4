#include "captionbar/TitelBar.h"

#include "captionbar/ButtonPictures.h"
#include "captionbar/face/DesktopKeys.h"
#include "captionbar/face/FaceMouse.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace stayvex::captionbar {

namespace {

int buttonsOf(Qt::MouseButtons buttons)
{
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
           (buttons & Qt::MiddleButton ? 4 : 0);
}

OleColour oleOf(const QColor& c)
{
    return joinColour(c.red(), c.green(), c.blue());
}

} // namespace

// One button image: shows its picture through its mask and hands presses and
// moves to the bar.
class ButtonImageWidget final : public QWidget
{
public:
    ButtonImageWidget(TitelBar* bar, FaceButton button) : QWidget(bar), m_bar(bar), m_button(button)
    {
        setMouseTracking(true);
        setAttribute(Qt::WA_TranslucentBackground);
    }

    void mirror(const ButtonImage& image)
    {
        const QImage& picture = buttonPicture(m_button, image.picture);
        if (m_picture.cacheKey() != picture.cacheKey()) {
            m_picture = picture;
            update();
        }
        setGeometry(image.left, image.top, image.width, image.height);
        setVisible(image.visible);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, m_picture); }
    void mousePressEvent(QMouseEvent*) override { m_bar->pressOnButton(m_button); }
    void mouseMoveEvent(QMouseEvent*) override { m_bar->moveOnButton(m_button); }

private:
    TitelBar* m_bar;
    FaceButton m_button;
    QImage m_picture;
};

TitelBar::TitelBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TitelBar"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    resize(m_face.face().width, m_face.face().height);
    m_timer.setInterval(25);
    connect(&m_timer, &QTimer::timeout, this, &TitelBar::tick);
    m_close = new ButtonImageWidget(this, FaceButton::Close);
    m_close->setObjectName(QStringLiteral("TBARX"));
    m_maximise = new ButtonImageWidget(this, FaceButton::Maximise);
    m_maximise->setObjectName(QStringLiteral("TBARMax"));
    m_minimise = new ButtonImageWidget(this, FaceButton::Minimise);
    m_minimise->setObjectName(QStringLiteral("TBAR_"));
    m_face.setChangeListener([this](const QString& name) { emit propertyChanged(name); });
    UserControl_Initialize();
}

TitelBar::~TitelBar()
{
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
}

void TitelBar::UserControl_Initialize()
{
    // Idle: a host that runs it on a tracking bar leaves no poll and no capture.
    endTracking();
    readSystemColours();
    m_face.setFaceSize(width(), height());
    showFace();
}

void TitelBar::readSystemColours()
{
    // The desktop's colours for the system colour indexes, from the palette.
    const QPalette pal = palette();
    SystemColours colours;
    const auto role = [&](int index, QPalette::ColorRole r, QPalette::ColorGroup g = QPalette::Active) {
        colours.set(index, oleOf(pal.color(g, r)));
    };
    role(0, QPalette::Mid);                             // scroll bar
    role(1, QPalette::Dark);                            // desktop
    role(2, QPalette::Highlight);                       // active caption
    role(3, QPalette::Mid);                             // inactive caption
    role(4, QPalette::Window);                          // menu
    role(5, QPalette::Base);                            // window
    role(6, QPalette::Shadow);                          // window frame
    role(7, QPalette::WindowText);                      // menu text
    role(8, QPalette::Text);                            // window text
    role(9, QPalette::HighlightedText);                 // caption text
    role(10, QPalette::Window);                         // active border
    role(11, QPalette::Window);                         // inactive border
    role(12, QPalette::Dark);                           // application workspace
    role(13, QPalette::Highlight);                      // highlight
    role(14, QPalette::HighlightedText);                // highlighted text
    role(15, QPalette::Button);                         // 3-D face
    role(16, QPalette::Dark);                           // 3-D shadow
    role(17, QPalette::Text, QPalette::Disabled);       // grey text
    role(18, QPalette::ButtonText);                     // button text
    role(19, QPalette::WindowText, QPalette::Inactive); // inactive caption text
    role(20, QPalette::Light);                          // 3-D highlight
    role(21, QPalette::Shadow);                         // 3-D dark shadow
    role(22, QPalette::Midlight);                       // 3-D light
    role(23, QPalette::ToolTipText);                    // tip text
    role(24, QPalette::ToolTipBase);                    // tip background
    role(26, QPalette::Link);                           // hot-tracked item
    role(27, QPalette::Highlight);                      // gradient of the active caption
    role(28, QPalette::Mid);                            // gradient of the inactive caption
    role(29, QPalette::Highlight);                      // menu highlight
    role(30, QPalette::Window);                         // menu bar
    m_face.setSystemColours(colours);
}

void TitelBar::set(const char* name, const QVariant& value)
{
    if (m_face.assign(QString::fromLatin1(name), value))
        showFace();
}

void TitelBar::showFace()
{
    const FaceButtons& b = m_face.buttons();
    m_close->mirror(b.close);
    m_maximise->mirror(b.maximise);
    m_minimise->mirror(b.minimise);
    update();
}

void TitelBar::Cls()
{
    m_face.Cls();
    update();
}

void TitelBar::Refresh()
{
    m_face.Refresh();
    showFace();
}

void TitelBar::SetImageI()
{
    m_face.SetImageI();
    update();
}

void TitelBar::SetTBX_()
{
    m_face.SetTBX_();
    showFace();
}

void TitelBar::SetVerlauf(uint begColor, uint endColor, uint begColor2, uint endColor2)
{
    m_face.SetVerlauf(begColor, endColor, begColor2, endColor2);
    update();
}

void TitelBar::BSetBorder(int borderWidth)
{
    m_face.BSetBorder(static_cast<quint8>(borderWidth));
    update();
}

void TitelBar::Shadow()
{
    m_face.Shadow();
    update();
}

void TitelBar::UserControl_InitProperties()
{
    // The container aligns a new bar to its top edge, 31 twips (2 pixels) high.
    if (QWidget* container = parentWidget())
        setGeometry(0, 0, container->width(), 2);
    else
        resize(width(), 2);
    m_face.UserControl_InitProperties();
    showFace();
}

void TitelBar::UserControl_ReadProperties(const stayvex::StoredProperties& stored)
{
    m_face.UserControl_ReadProperties(PropertyBag(stored));
    showFace();
}

stayvex::StoredProperties TitelBar::UserControl_WriteProperties() const
{
    PropertyBag bag;
    m_face.UserControl_WriteProperties(bag);
    return bag.entries();
}

void TitelBar::UserControl_Resize()
{
    emit Resize();
    Refresh();
}

void TitelBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QImage& image = m_face.image().image();
    if (image.size() != size())
        painter.fillRect(rect(), QColor::fromRgb(oleToPixel(
                                     static_cast<OleColour>(m_face.GetRealColor(m_face.face().backColour)))));
    painter.drawImage(0, 0, image);
}

void TitelBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_face.setFaceSize(width(), height());
    UserControl_Resize();
}

void TitelBar::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        readSystemColours();
}

bool TitelBar::cursorIsInside() const
{
    const QPoint p = mapFromGlobal(QCursor::pos());
    return cursorInside(p.x(), p.y(), width(), height());
}

bool TitelBar::parentIsMaximised() const
{
    return window()->isMaximized();
}

void TitelBar::carryOut(const MouseEffects& e, int button, int shift, float x, float y)
{
    if (e.restoreNormalPictures || e.showHoverPicture)
        showFace();
    if (e.takeCapture && QWidget::mouseGrabber() != this)
        grabMouse();
    if (e.startTimer)
        m_timer.start();
    if (e.stopTimer)
        m_timer.stop();
    if (e.releaseCapture && QWidget::mouseGrabber() == this)
        releaseMouse();
    if (e.drag && parentWidget()) {
        // The window system moves the form as if its title bar had been grabbed.
        if (QWindow* handle = window()->windowHandle())
            handle->startSystemMove();
    }
    if (e.raiseMouseDown)
        emit MouseDown(button, shift, x, y);
    if (e.raiseMouseMove)
        emit MouseMove(button, shift, x, y);
    if (e.raiseMouseUp)
        emit MouseUp(button, shift, x, y);
}

void TitelBar::mousePressEvent(QMouseEvent* event)
{
    m_afterDoubleClick = false;
    m_face.mouse().setCaptureHeld(QWidget::mouseGrabber() == this);
    const QPointF p = event->position();
    carryOut(m_face.mouse().pressOnFace(), buttonsOf(event->button()), shiftState(event->modifiers()),
             static_cast<float>(p.x()), static_cast<float>(p.y()));
}

void TitelBar::mouseMoveEvent(QMouseEvent* event)
{
    m_face.mouse().setCaptureHeld(QWidget::mouseGrabber() == this);
    const QPointF p = event->position();
    const float x = static_cast<float>(p.x());
    const float y = static_cast<float>(p.y());
    const int buttons = buttonsOf(event->buttons());
    carryOut(m_face.moveOnFace(x, y, buttons, cursorIsInside(), parentIsMaximised()), buttons,
             shiftState(event->modifiers()), x, y);
}

void TitelBar::mouseReleaseEvent(QMouseEvent* event)
{
    m_face.mouse().setCaptureHeld(QWidget::mouseGrabber() == this);
    const QPointF p = event->position();
    const bool click = !m_afterDoubleClick && rect().contains(p.toPoint());
    m_afterDoubleClick = false;
    carryOut(m_face.mouse().releaseOnFace(), buttonsOf(event->button()), shiftState(event->modifiers()),
             static_cast<float>(p.x()), static_cast<float>(p.y()));
    if (click)
        emit Click();
}

void TitelBar::mouseDoubleClickEvent(QMouseEvent*)
{
    m_afterDoubleClick = true;
    emit DblClick();
}

void TitelBar::keyPressEvent(QKeyEvent* event)
{
    // A host compares the key with the desktop's codes, not with Qt's.
    emit KeyDown(virtualKeyCode(event->key(), event->modifiers()),
                 shiftStateOfKey(event->key(), event->modifiers(), true));
    const QString text = event->text();
    if (text.size() == 1 && text.at(0).unicode() < 256)
        emit KeyPress(text.at(0).unicode());
}

void TitelBar::keyReleaseEvent(QKeyEvent* event)
{
    emit KeyUp(virtualKeyCode(event->key(), event->modifiers()),
               shiftStateOfKey(event->key(), event->modifiers(), false));
}

void TitelBar::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Nothing tracks a face that is not shown: the capture goes back.
    endTracking();
}

void TitelBar::endTracking()
{
    m_face.mouse().setCaptureHeld(QWidget::mouseGrabber() == this);
    carryOut(m_face.mouse().endTracking(), 0, 0, 0, 0);
}

void TitelBar::tick()
{
    m_face.mouse().setCaptureHeld(QWidget::mouseGrabber() == this);
    carryOut(m_face.mouse().tick(cursorIsInside()), 0, 0, 0, 0);
}

void TitelBar::moveOnButton(FaceButton button)
{
    m_face.mouse().setCaptureHeld(QWidget::mouseGrabber() == this);
    carryOut(m_face.moveOnButton(button), 0, 0, 0, 0);
}

void TitelBar::pressOnButton(FaceButton button)
{
    m_face.mouse().setCaptureHeld(QWidget::mouseGrabber() == this);
    carryOut(m_face.mouse().pressOnButton(), 0, 0, 0, 0);
    QWidget* form = parentWidget() ? window() : nullptr;
    if (!form)
        return; // no form holds the bar: nothing to act on
    switch (button) {
    case FaceButton::Minimise:
        form->showMinimized();
        break;
    case FaceButton::Maximise: {
        const int state = form->isMinimized() ? 1 : form->isMaximized() ? 2 : 0;
        if (maximisedState(state) == 2)
            form->showMaximized();
        else
            form->showNormal();
        break;
    }
    case FaceButton::Close:
        // The form may delete itself and this bar with it: nothing runs after.
        form->close();
        return;
    }
    // The form's new state shows before the press returns.
    QCoreApplication::processEvents();
}

void TitelBar::TBAR__MouseDown(int, int, float, float)
{
    pressOnButton(FaceButton::Minimise);
}

void TitelBar::TBARX_MouseDown(int, int, float, float)
{
    pressOnButton(FaceButton::Close);
}

} // namespace stayvex::captionbar
