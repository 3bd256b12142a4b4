#pragma once

#include "captionbar/face/TitelBarFace.h"
#include "ui/ControlLibrary.h"

#include <QFont>
#include <QImage>
#include <QTimer>
#include <QWidget>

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
    Q_PROPERTY(bool AutoRedraw READ AutoRedraw WRITE setAutoRedraw)
    Q_PROPERTY(bool DashBack READ DashBack WRITE setDashBack)
    Q_PROPERTY(int Style READ Style WRITE setStyle)
    Q_PROPERTY(uint BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(float BackColorCover READ BackColorCover WRITE setBackColorCover)
    Q_PROPERTY(uint BackColorV2Begin READ BackColorV2Begin WRITE setBackColorV2Begin)
    Q_PROPERTY(uint BackColorV2End READ BackColorV2End WRITE setBackColorV2End)
    Q_PROPERTY(uint BackColorV1Begin READ BackColorV1Begin WRITE setBackColorV1Begin)
    Q_PROPERTY(uint BackColorV1End READ BackColorV1End WRITE setBackColorV1End)
    Q_PROPERTY(uint BorderColorHighLight READ BorderColorHighLight WRITE setBorderColorHighLight)
    Q_PROPERTY(uint BorderColorDarkLight READ BorderColorDarkLight WRITE setBorderColorDarkLight)
    Q_PROPERTY(uint ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(uint CaptionColorBack READ CaptionColorBack WRITE setCaptionColorBack)
    Q_PROPERTY(uint CaptionColor READ CaptionColor WRITE setCaptionColor)
    Q_PROPERTY(uint CaptionBorderColor READ CaptionBorderColor WRITE setCaptionBorderColor)
    Q_PROPERTY(uint CaptionShadowColor READ CaptionShadowColor WRITE setCaptionShadowColor)
    Q_PROPERTY(bool CaptionBorder READ CaptionBorder WRITE setCaptionBorder)
    Q_PROPERTY(int Caption3DWidth READ Caption3DWidth WRITE setCaption3DWidth)
    Q_PROPERTY(bool Caption3DTop READ Caption3DTop WRITE setCaption3DTop)
    Q_PROPERTY(bool Caption3DBottom READ Caption3DBottom WRITE setCaption3DBottom)
    Q_PROPERTY(bool Caption3DLeft READ Caption3DLeft WRITE setCaption3DLeft)
    Q_PROPERTY(bool Caption3DRight READ Caption3DRight WRITE setCaption3DRight)
    Q_PROPERTY(bool ShowClose READ ShowClose WRITE setShowClose)
    Q_PROPERTY(bool ShowMinimized READ ShowMinimized WRITE setShowMinimized)
    Q_PROPERTY(bool ShowMaximized READ ShowMaximized WRITE setShowMaximized)
    Q_PROPERTY(bool ShowCloseEnabled READ ShowCloseEnabled WRITE setShowCloseEnabled)
    Q_PROPERTY(bool ShowMinimizedEnabled READ ShowMinimizedEnabled WRITE setShowMinimizedEnabled)
    Q_PROPERTY(bool ShowMaximizedEnabled READ ShowMaximizedEnabled WRITE setShowMaximizedEnabled)
    Q_PROPERTY(QFont Font READ Font WRITE setFont)
    Q_PROPERTY(QString ToolTipText READ ToolTipText WRITE setToolTipText)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(int CaptionPosX READ CaptionPosX WRITE setCaptionPosX)
    Q_PROPERTY(int CaptionPosY READ CaptionPosY WRITE setCaptionPosY)
    Q_PROPERTY(int BorderNormal READ BorderNormal WRITE setBorderNormal)
    Q_PROPERTY(int IconStyle READ IconStyle WRITE setIconStyle)
    Q_PROPERTY(QImage Picture READ Picture WRITE setPicture)
    Q_PROPERTY(QImage PictureButton READ PictureButton WRITE setPictureButton)
    Q_PROPERTY(int PicturePosMode READ PicturePosMode WRITE setPicturePosMode)
    Q_PROPERTY(int PicturePosX READ PicturePosX WRITE setPicturePosX)
    Q_PROPERTY(int PicturePosY READ PicturePosY WRITE setPicturePosY)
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

    bool AutoRedraw() const { return get("AutoRedraw").value<bool>(); }
    void setAutoRedraw(bool value) { set("AutoRedraw", QVariant::fromValue(value)); }
    bool DashBack() const { return get("DashBack").value<bool>(); }
    void setDashBack(bool value) { set("DashBack", QVariant::fromValue(value)); }
    int Style() const { return get("Style").value<int>(); }
    void setStyle(int value) { set("Style", QVariant::fromValue(value)); }
    uint BackColor() const { return get("BackColor").value<uint>(); }
    void setBackColor(uint value) { set("BackColor", QVariant::fromValue(value)); }
    float BackColorCover() const { return get("BackColorCover").value<float>(); }
    void setBackColorCover(float value) { set("BackColorCover", QVariant::fromValue(value)); }
    uint BackColorV2Begin() const { return get("BackColorV2Begin").value<uint>(); }
    void setBackColorV2Begin(uint value) { set("BackColorV2Begin", QVariant::fromValue(value)); }
    uint BackColorV2End() const { return get("BackColorV2End").value<uint>(); }
    void setBackColorV2End(uint value) { set("BackColorV2End", QVariant::fromValue(value)); }
    uint BackColorV1Begin() const { return get("BackColorV1Begin").value<uint>(); }
    void setBackColorV1Begin(uint value) { set("BackColorV1Begin", QVariant::fromValue(value)); }
    uint BackColorV1End() const { return get("BackColorV1End").value<uint>(); }
    void setBackColorV1End(uint value) { set("BackColorV1End", QVariant::fromValue(value)); }
    uint BorderColorHighLight() const { return get("BorderColorHighLight").value<uint>(); }
    void setBorderColorHighLight(uint value) { set("BorderColorHighLight", QVariant::fromValue(value)); }
    uint BorderColorDarkLight() const { return get("BorderColorDarkLight").value<uint>(); }
    void setBorderColorDarkLight(uint value) { set("BorderColorDarkLight", QVariant::fromValue(value)); }
    uint ForeColor() const { return get("ForeColor").value<uint>(); }
    void setForeColor(uint value) { set("ForeColor", QVariant::fromValue(value)); }
    uint CaptionColorBack() const { return get("CaptionColorBack").value<uint>(); }
    void setCaptionColorBack(uint value) { set("CaptionColorBack", QVariant::fromValue(value)); }
    uint CaptionColor() const { return get("CaptionColor").value<uint>(); }
    void setCaptionColor(uint value) { set("CaptionColor", QVariant::fromValue(value)); }
    uint CaptionBorderColor() const { return get("CaptionBorderColor").value<uint>(); }
    void setCaptionBorderColor(uint value) { set("CaptionBorderColor", QVariant::fromValue(value)); }
    uint CaptionShadowColor() const { return get("CaptionShadowColor").value<uint>(); }
    void setCaptionShadowColor(uint value) { set("CaptionShadowColor", QVariant::fromValue(value)); }
    bool CaptionBorder() const { return get("CaptionBorder").value<bool>(); }
    void setCaptionBorder(bool value) { set("CaptionBorder", QVariant::fromValue(value)); }
    int Caption3DWidth() const { return get("Caption3DWidth").value<int>(); }
    void setCaption3DWidth(int value) { set("Caption3DWidth", QVariant::fromValue(value)); }
    bool Caption3DTop() const { return get("Caption3DTop").value<bool>(); }
    void setCaption3DTop(bool value) { set("Caption3DTop", QVariant::fromValue(value)); }
    bool Caption3DBottom() const { return get("Caption3DBottom").value<bool>(); }
    void setCaption3DBottom(bool value) { set("Caption3DBottom", QVariant::fromValue(value)); }
    bool Caption3DLeft() const { return get("Caption3DLeft").value<bool>(); }
    void setCaption3DLeft(bool value) { set("Caption3DLeft", QVariant::fromValue(value)); }
    bool Caption3DRight() const { return get("Caption3DRight").value<bool>(); }
    void setCaption3DRight(bool value) { set("Caption3DRight", QVariant::fromValue(value)); }
    bool ShowClose() const { return get("ShowClose").value<bool>(); }
    void setShowClose(bool value) { set("ShowClose", QVariant::fromValue(value)); }
    bool ShowMinimized() const { return get("ShowMinimized").value<bool>(); }
    void setShowMinimized(bool value) { set("ShowMinimized", QVariant::fromValue(value)); }
    bool ShowMaximized() const { return get("ShowMaximized").value<bool>(); }
    void setShowMaximized(bool value) { set("ShowMaximized", QVariant::fromValue(value)); }
    bool ShowCloseEnabled() const { return get("ShowCloseEnabled").value<bool>(); }
    void setShowCloseEnabled(bool value) { set("ShowCloseEnabled", QVariant::fromValue(value)); }
    bool ShowMinimizedEnabled() const { return get("ShowMinimizedEnabled").value<bool>(); }
    void setShowMinimizedEnabled(bool value) { set("ShowMinimizedEnabled", QVariant::fromValue(value)); }
    bool ShowMaximizedEnabled() const { return get("ShowMaximizedEnabled").value<bool>(); }
    void setShowMaximizedEnabled(bool value) { set("ShowMaximizedEnabled", QVariant::fromValue(value)); }
    QFont Font() const { return get("Font").value<QFont>(); }
    void setFont(const QFont& value) { set("Font", QVariant::fromValue(value)); }
    QString ToolTipText() const { return get("ToolTipText").value<QString>(); }
    void setToolTipText(const QString& value) { set("ToolTipText", QVariant::fromValue(value)); }
    QString Caption() const { return get("Caption").value<QString>(); }
    void setCaption(const QString& value) { set("Caption", QVariant::fromValue(value)); }
    int CaptionPosX() const { return get("CaptionPosX").value<int>(); }
    void setCaptionPosX(int value) { set("CaptionPosX", QVariant::fromValue(value)); }
    int CaptionPosY() const { return get("CaptionPosY").value<int>(); }
    void setCaptionPosY(int value) { set("CaptionPosY", QVariant::fromValue(value)); }
    int BorderNormal() const { return get("BorderNormal").value<int>(); }
    void setBorderNormal(int value) { set("BorderNormal", QVariant::fromValue(value)); }
    int IconStyle() const { return get("IconStyle").value<int>(); }
    void setIconStyle(int value) { set("IconStyle", QVariant::fromValue(value)); }
    QImage Picture() const { return get("Picture").value<QImage>(); }
    void setPicture(const QImage& value) { set("Picture", QVariant::fromValue(value)); }
    QImage PictureButton() const { return get("PictureButton").value<QImage>(); }
    void setPictureButton(const QImage& value) { set("PictureButton", QVariant::fromValue(value)); }
    int PicturePosMode() const { return get("PicturePosMode").value<int>(); }
    void setPicturePosMode(int value) { set("PicturePosMode", QVariant::fromValue(value)); }
    int PicturePosX() const { return get("PicturePosX").value<int>(); }
    void setPicturePosX(int value) { set("PicturePosX", QVariant::fromValue(value)); }
    int PicturePosY() const { return get("PicturePosY").value<int>(); }
    void setPicturePosY(int value) { set("PicturePosY", QVariant::fromValue(value)); }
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
    // lists them: each raises the event of the same name.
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
