#pragma once

#include "captionbar/face/ButtonLayout.h"
#include "captionbar/face/FaceImage.h"
#include "captionbar/face/FaceMouse.h"
#include "captionbar/face/PropertyBag.h"
#include "captionbar/face/TitelBarMembers.h"

#include <QStringList>
#include <QVariant>

#include <functional>

namespace stayvex::captionbar {

struct PropertyDef;

// The caption bar without its window: the members and the face, their
// persistence, the repaint into the off-screen image, the button layout and
// the mouse tracking. The control widget shows the image, mirrors the button
// images and carries out what the mouse handling asks of the window system.
class TitelBarFace
{
public:
    // A control just created: the fixed colours, an idle mouse, nothing drawn.
    TitelBarFace();

    const TitelBarMembers& members() const { return m_members; }
    const FaceSettings& face() const { return m_face; }
    const FaceButtons& buttons() const { return m_buttons; }
    const FaceImage& image() const { return m_image; }
    const FaceMouse& mouse() const { return m_mouse; }

    // The desktop's colours for the system colour indexes.
    void setSystemColours(const SystemColours& colours) { m_system = colours; }
    // The font of the container, which a bag without "Font" gives.
    void setAmbientFont(const QFont& font) { m_ambientFont = font; }
    // Told of every property assignment, by the property's name.
    void setChangeListener(std::function<void(const QString&)> listener) { m_changed = std::move(listener); }

    // The properties by name, as an assignment sees them.
    static const QStringList& propertyNames();
    QVariant value(const QString& name) const;
    // Takes the value over (converted, clamped), tells the listener and runs
    // the property's follow-up. False when the name is unknown or the value
    // does not fit the property's type; nothing is changed then.
    bool assign(const QString& name, const QVariant& value);

    // The face's size in pixels; the caller raises Resize and repaints.
    void setFaceSize(int width, int height);

    // The methods of the control's interface.
    qint32 GetRealColor(OleColour colour) const;
    void Cls();
    void Refresh();
    void SetTBX_();
    void SetImageI();
    void SetVerlauf(OleColour begin, OleColour end, OleColour begin2, OleColour end2);
    void Shadow();
    void BSetBorder(quint8 borderWidth);
    void UserControl_InitProperties(); // from the caption on; the container aligns and sizes
    void UserControl_ReadProperties(const PropertyBag& bag);
    void UserControl_WriteProperties(PropertyBag& bag) const;

    // The mouse tracking; its state is the control's HoverState.
    FaceMouse& mouse() { return m_mouse; }
    // A move on the face and on a button: the face's part of the mouse handling
    // with the picture changes made here; the rest is for the window to carry out.
    MouseEffects moveOnFace(float x, float y, int buttons, bool cursorInside, bool parentMaximised);
    MouseEffects moveOnButton(FaceButton button);

private:
    // Takes the value over (converted, clamped) without notice or repaint;
    // false when it does not fit.
    bool take(const PropertyDef& property, const QVariant& value);
    void readProperty(const PropertyBag& bag, const PropertyDef& property);
    // A default of the table as the value's type; the font's is the container's.
    template <typename T> T defaultValue(const QVariant& stated) const;
    void restoreNormalPictures();
    OleColour rgb(OleColour colour) const;

    TitelBarMembers m_members;
    FaceSettings m_face;
    FaceButtons m_buttons;
    FaceImage m_image;
    FaceMouse m_mouse;
    QImage m_image1;
    SystemColours m_system;
    QFont m_ambientFont;
    std::function<void(const QString&)> m_changed;
};

} // namespace stayvex::captionbar
