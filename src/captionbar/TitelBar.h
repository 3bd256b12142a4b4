#pragma once

#include "captionbar/face/TitelBarFace.h"
#include "ui/ControlLibrary.h"

#include <QFont>
#include <QImage>
#include <QTimer>
#include <QWidget>

// One read-write property of the control: moc's declaration, its getter and
// its setter, all going through the face's property table by name.
#define TITELBAR_PROPERTY(Type, Name)                                                                        \
    Q_PROPERTY(Type Name READ Name WRITE set##Name)                                                          \
public:                                                                                                      \
    Type Name() const                                                                                        \
    {                                                                                                        \
        return get(#Name).value<Type>();                                                                     \
    }                                                                                                        \
    void set##Name(const Type& value)                                                                        \
    {                                                                                                        \
        set(#Name, QVariant::fromValue(value));                                                              \
    }                                                                                                        \
                                                                                                             \
private:

namespace stayvex::captionbar {

class ButtonImageWidget;

// The caption bar control "Bar.TitelBar": a bar that a form shows along its
// top edge in place of a window title, with a background of two gradients, a
// 3-D caption, up to three window buttons that act on the form and a drag of
// the form by the bar. The face and its arithmetic are TitelBarFace; this
// widget shows the face's image, holds the three button images, tracks the
// mouse with the capture and a 25 ms poll, and acts on its window.
//
// Properties, methods and events keep the names of the control's interface;
// colours are OLE colours. Events are signals, raised from the face only.
class TitelBar final : public QWidget
{
    Q_OBJECT
    // The properties of the control's interface, in its order; the face's
    // property table says what each holds, defaults to and redraws.
    TITELBAR_PROPERTY(bool, AutoRedraw)
    TITELBAR_PROPERTY(bool, DashBack)
    TITELBAR_PROPERTY(int, Style)
    TITELBAR_PROPERTY(uint, BackColor)
    TITELBAR_PROPERTY(float, BackColorCover)
    TITELBAR_PROPERTY(uint, BackColorV2Begin)
    TITELBAR_PROPERTY(uint, BackColorV2End)
    TITELBAR_PROPERTY(uint, BackColorV1Begin)
    TITELBAR_PROPERTY(uint, BackColorV1End)
    TITELBAR_PROPERTY(uint, BorderColorHighLight)
    TITELBAR_PROPERTY(uint, BorderColorDarkLight)
    TITELBAR_PROPERTY(uint, ForeColor)
    TITELBAR_PROPERTY(uint, CaptionColorBack)
    TITELBAR_PROPERTY(uint, CaptionColor)
    TITELBAR_PROPERTY(uint, CaptionBorderColor)
    TITELBAR_PROPERTY(uint, CaptionShadowColor)
    TITELBAR_PROPERTY(bool, CaptionBorder)
    TITELBAR_PROPERTY(int, Caption3DWidth)
    TITELBAR_PROPERTY(bool, Caption3DTop)
    TITELBAR_PROPERTY(bool, Caption3DBottom)
    TITELBAR_PROPERTY(bool, Caption3DLeft)
    TITELBAR_PROPERTY(bool, Caption3DRight)
    TITELBAR_PROPERTY(bool, ShowClose)
    TITELBAR_PROPERTY(bool, ShowMinimized)
    TITELBAR_PROPERTY(bool, ShowMaximized)
    TITELBAR_PROPERTY(bool, ShowCloseEnabled)
    TITELBAR_PROPERTY(bool, ShowMinimizedEnabled)
    TITELBAR_PROPERTY(bool, ShowMaximizedEnabled)
    TITELBAR_PROPERTY(QFont, Font)
    TITELBAR_PROPERTY(QString, ToolTipText)
    TITELBAR_PROPERTY(QString, Caption)
    TITELBAR_PROPERTY(int, CaptionPosX)
    TITELBAR_PROPERTY(int, CaptionPosY)
    TITELBAR_PROPERTY(int, BorderNormal)
    TITELBAR_PROPERTY(int, IconStyle)
    TITELBAR_PROPERTY(QImage, Picture)
    TITELBAR_PROPERTY(QImage, PictureButton)
    TITELBAR_PROPERTY(int, PicturePosMode)
    TITELBAR_PROPERTY(int, PicturePosX)
    TITELBAR_PROPERTY(int, PicturePosY)
    Q_PROPERTY(qint32 hwnd READ hwnd)
    Q_PROPERTY(qint32 hdc READ hdc)
    Q_PROPERTY(bool HasDC READ HasDC)
    Q_PROPERTY(QObject* ActiveControl READ ActiveControl)

public:
    // UserControl_Initialize: the fixed colours, an idle mouse, nothing drawn.
    explicit TitelBar(QWidget* parent = nullptr);
    ~TitelBar() override;

    const TitelBarFace& face() const { return m_face; }
    // The face's off-screen image as the last repaint left it.
    Q_INVOKABLE QImage faceImage() const { return m_face.image().image(); }
    // The container's font, which settings without "Font" give.
    void setAmbientFont(const QFont& font) { m_face.setAmbientFont(font); }

    qint32 hwnd() const { return static_cast<qint32>(internalWinId()); }
    qint32 hdc() const { return 0; } // the face draws into its image, not into a device context
    bool HasDC() const { return false; }
    QObject* ActiveControl() const { return nullptr; } // no element takes the focus

    Q_INVOKABLE qint32 GetRealColor(uint color) const { return m_face.GetRealColor(color); }
    Q_INVOKABLE void Cls();
    Q_INVOKABLE void Refresh();
    Q_INVOKABLE void SetImageI();
    Q_INVOKABLE void SetTBX_();
    Q_INVOKABLE void SetVerlauf(uint begColor, uint endColor, uint begColor2, uint endColor2);
    Q_INVOKABLE void BSetBorder(int borderWidth);
    Q_INVOKABLE void Shadow();
    // A press on the minimise and the close button; the arguments are not read.
    Q_INVOKABLE void TBAR__MouseDown(int button = 1, int shift = 0, float x = 0, float y = 0);
    Q_INVOKABLE void TBARX_MouseDown(int button = 1, int shift = 0, float x = 0, float y = 0);
    Q_INVOKABLE void UserControl_Resize();
    // The face's own handlers, public for hosts as the control's interface
    // lists them: each raises the event of the same name, with the codes as
    // the host gives them (already the desktop's).
    Q_INVOKABLE void UserControl_Click() { emit Click(); }
    Q_INVOKABLE void UserControl_DblClick() { emit DblClick(); }
    Q_INVOKABLE void UserControl_KeyDown(int keyCode, int shift) { emit KeyDown(keyCode, shift); }
    Q_INVOKABLE void UserControl_KeyPress(int keyAscii) { emit KeyPress(keyAscii); }
    Q_INVOKABLE void UserControl_KeyUp(int keyCode, int shift) { emit KeyUp(keyCode, shift); }
    // A new instance: aligned to the top of its container, 31 twips high.
    Q_INVOKABLE void UserControl_InitProperties();
    Q_INVOKABLE void UserControl_Initialize();
    Q_INVOKABLE void UserControl_ReadProperties(const stayvex::StoredProperties& stored);
    Q_INVOKABLE stayvex::StoredProperties UserControl_WriteProperties() const;

signals:
    void Click();
    void DblClick();
    // The desktop's virtual-key code and Shift state (DesktopKeys.h); KeyPress
    // the typed character's code.
    void KeyDown(int keyCode, int shift);
    void KeyPress(int keyAscii);
    void KeyUp(int keyCode, int shift);
    void MouseDown(int button, int shift, float x, float y);
    void MouseMove(int button, int shift, float x, float y);
    void MouseUp(int button, int shift, float x, float y);
    void Resize();
    // The container's notice that a property changed, by its name.
    void propertyChanged(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class ButtonImageWidget;
    QVariant get(const char* name) const { return m_face.value(QString::fromLatin1(name)); }
    void set(const char* name, const QVariant& value);
    // Mirrors the face's image and button images on the screen.
    void showFace();
    void carryOut(const MouseEffects& effects, int button, int shift, float x, float y);
    // The mouse idle: no poll, and the capture given back if held.
    void endTracking();
    void moveOnButton(FaceButton button);
    void pressOnButton(FaceButton button);
    void tick();
    bool cursorIsInside() const;
    bool parentIsMaximised() const;
    void readSystemColours();

    TitelBarFace m_face;
    QTimer m_timer; // Timer1: polls the cursor while the face tracks it
    ButtonImageWidget* m_close = nullptr;
    ButtonImageWidget* m_maximise = nullptr;
    ButtonImageWidget* m_minimise = nullptr;
    bool m_afterDoubleClick = false;
};

} // namespace stayvex::captionbar
