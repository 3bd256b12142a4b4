#include "captionbar/face/TitelBarFace.h"

#include "captionbar/face/Background.h"
#include "captionbar/face/CaptionText.h"
#include "captionbar/face/StoredValues.h"
#include "core/RoundHalfEven.h"

#include <QFontMetrics>
#include <QPainter>

namespace stayvex::captionbar {

QFont designFont()
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(14.25);
    return font;
}

namespace {

template <typename T> QVariant stored(T value)
{
    return QVariant::fromValue(value);
}

// A colour as the bag stores it: a signed 32-bit number.
QVariant storedColour(OleColour colour)
{
    return QVariant(static_cast<qint32>(colour));
}

template <typename T, typename Convert>
T readOr(const PropertyBag& bag, const char* key, T fallback, Convert convert)
{
    // A value that does not convert counts as missing.
    return convert(bag.read(QString::fromLatin1(key), QVariant())).value_or(fallback);
}

} // namespace

TitelBarFace::TitelBarFace()
{
    m_face.font = designFont();
    m_ambientFont = m_face.font;
}

OleColour TitelBarFace::rgb(OleColour colour) const
{
    return static_cast<OleColour>(realColour(colour, m_system));
}

qint32 TitelBarFace::GetRealColor(OleColour colour) const
{
    return realColour(colour, m_system);
}

const QStringList& TitelBarFace::propertyNames()
{
    static const QStringList names = {
        "AutoRedraw",
        "DashBack",
        "Style",
        "BackColor",
        "BackColorCover",
        "BackColorV2Begin",
        "BackColorV2End",
        "BackColorV1Begin",
        "BackColorV1End",
        "BorderColorHighLight",
        "BorderColorDarkLight",
        "ForeColor",
        "CaptionColorBack",
        "CaptionColor",
        "CaptionBorderColor",
        "CaptionShadowColor",
        "CaptionBorder",
        "Caption3DWidth",
        "Caption3DTop",
        "Caption3DBottom",
        "Caption3DLeft",
        "Caption3DRight",
        "ShowClose",
        "ShowMinimized",
        "ShowMaximized",
        "ShowCloseEnabled",
        "ShowMinimizedEnabled",
        "ShowMaximizedEnabled",
        "Font",
        "ToolTipText",
        "Caption",
        "CaptionPosX",
        "CaptionPosY",
        "BorderNormal",
        "IconStyle",
        "Picture",
        "PictureButton",
        "PicturePosMode",
        "PicturePosX",
        "PicturePosY",
    };
    return names;
}

QVariant TitelBarFace::value(const QString& name) const
{
    const TitelBarMembers& m = m_members;
    const auto is = [&](const char* n) { return name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
    if (is("AutoRedraw"))
        return m.AutoRedraw;
    if (is("DashBack"))
        return m.DashBack;
    if (is("Style"))
        return static_cast<int>(m.Style);
    if (is("BackColor"))
        return m_face.backColor;
    if (is("BackColorCover"))
        return m.BackColorCover;
    if (is("BackColorV2Begin"))
        return m.BackColorV2Begin;
    if (is("BackColorV2End"))
        return m.BackColorV2End;
    if (is("BackColorV1Begin"))
        return m.BackColorV1Begin;
    if (is("BackColorV1End"))
        return m.BackColorV1End;
    if (is("BorderColorHighLight"))
        return m.BorderColorHighLight;
    if (is("BorderColorDarkLight"))
        return m.BorderColorDarkLight;
    if (is("ForeColor"))
        return m_face.textColor;
    if (is("CaptionColorBack"))
        return m.CaptionColorBack;
    if (is("CaptionColor"))
        return m.CaptionColor;
    if (is("CaptionBorderColor"))
        return m.CaptionBorderColor;
    if (is("CaptionShadowColor"))
        return m.CaptionShadowColor;
    if (is("CaptionBorder"))
        return m.CaptionBorder;
    if (is("Caption3DWidth"))
        return static_cast<int>(m.Caption3DWidth);
    if (is("Caption3DTop"))
        return m.Caption3DTop;
    if (is("Caption3DBottom"))
        return m.Caption3DBottom;
    if (is("Caption3DLeft"))
        return m.Caption3DLeft;
    if (is("Caption3DRight"))
        return m.Caption3DRight;
    if (is("ShowClose"))
        return m.ShowClose;
    if (is("ShowMinimized"))
        return m.ShowMinimized;
    if (is("ShowMaximized"))
        return m.ShowMaximized;
    if (is("ShowCloseEnabled"))
        return m.ShowCloseEnabled;
    if (is("ShowMinimizedEnabled"))
        return m.ShowMinimizedEnabled;
    if (is("ShowMaximizedEnabled"))
        return m.ShowMaximizedEnabled;
    if (is("Font"))
        return m_face.font;
    if (is("ToolTipText"))
        return m.ToolTipText;
    if (is("Caption"))
        return m.Caption;
    if (is("CaptionPosX"))
        return m.CaptionPosX;
    if (is("CaptionPosY"))
        return m.CaptionPosY;
    if (is("BorderNormal"))
        return static_cast<int>(m.BorderNormal);
    if (is("IconStyle"))
        return static_cast<int>(m.IconStyle);
    if (is("Picture"))
        return m_face.picture;
    if (is("PictureButton"))
        return m.PictureButton;
    if (is("PicturePosMode"))
        return m.PicturePosMode;
    if (is("PicturePosX"))
        return static_cast<int>(m.PicturePosX);
    if (is("PicturePosY"))
        return static_cast<int>(m.PicturePosY);
    return {};
}

bool TitelBarFace::take(const QString& name, const QVariant& v, FollowUp& followUp)
{
    TitelBarMembers& m = m_members;
    const auto is = [&](const char* n) { return name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
    const auto put = [&](auto& member, const auto& converted, FollowUp follow) {
        if (!converted)
            return false;
        member = *converted;
        followUp = follow;
        return true;
    };
    constexpr FollowUp repaint = FollowUp::Refresh;
    if (is("AutoRedraw"))
        return put(m.AutoRedraw, toBoolean(v), FollowUp::None);
    if (is("DashBack"))
        return put(m.DashBack, toBoolean(v), repaint);
    if (is("Style"))
        return put(m.Style, toInt16(v), repaint); // outside 16 bits: an overflow, nothing stored
    if (is("BackColor"))
        return put(m_face.backColor, toColour(v), repaint);
    if (is("BackColorCover")) {
        std::optional<float> cover = toSingle(v);
        if (cover)
            cover = *cover >= 10 ? 10.0f : (*cover <= 0 ? 1.0f : *cover);
        return put(m.BackColorCover, cover, repaint);
    }
    if (is("BackColorV2Begin"))
        return put(m.BackColorV2Begin, toColour(v), repaint);
    if (is("BackColorV2End"))
        return put(m.BackColorV2End, toColour(v), repaint);
    if (is("BackColorV1Begin"))
        return put(m.BackColorV1Begin, toColour(v), repaint);
    if (is("BackColorV1End"))
        return put(m.BackColorV1End, toColour(v), repaint);
    if (is("BorderColorHighLight"))
        return put(m.BorderColorHighLight, toColour(v), repaint);
    if (is("BorderColorDarkLight"))
        return put(m.BorderColorDarkLight, toColour(v), repaint);
    if (is("ForeColor"))
        return put(m_face.textColor, toColour(v), repaint);
    if (is("CaptionColorBack"))
        return put(m.CaptionColorBack, toColour(v), repaint);
    if (is("CaptionColor")) {
        const std::optional<OleColour> colour = toColour(v);
        if (colour)
            m_face.textColor = *colour;
        return put(m.CaptionColor, colour, repaint);
    }
    if (is("CaptionBorderColor"))
        return put(m.CaptionBorderColor, toColour(v), repaint);
    if (is("CaptionShadowColor"))
        return put(m.CaptionShadowColor, toColour(v), repaint);
    if (is("CaptionBorder"))
        return put(m.CaptionBorder, toBoolean(v), repaint);
    if (is("Caption3DWidth"))
        return put(m.Caption3DWidth, toByte(v), repaint);
    if (is("Caption3DTop"))
        return put(m.Caption3DTop, toBoolean(v), repaint);
    if (is("Caption3DBottom"))
        return put(m.Caption3DBottom, toBoolean(v), repaint);
    if (is("Caption3DLeft"))
        return put(m.Caption3DLeft, toBoolean(v), repaint);
    if (is("Caption3DRight"))
        return put(m.Caption3DRight, toBoolean(v), repaint);
    if (is("ShowClose"))
        return put(m.ShowClose, toBoolean(v), FollowUp::Buttons);
    if (is("ShowMinimized"))
        return put(m.ShowMinimized, toBoolean(v), FollowUp::Buttons);
    if (is("ShowMaximized"))
        return put(m.ShowMaximized, toBoolean(v), FollowUp::Buttons);
    if (is("ShowCloseEnabled"))
        return put(m.ShowCloseEnabled, toBoolean(v), FollowUp::Buttons);
    if (is("ShowMinimizedEnabled"))
        return put(m.ShowMinimizedEnabled, toBoolean(v), FollowUp::Buttons);
    if (is("ShowMaximizedEnabled"))
        return put(m.ShowMaximizedEnabled, toBoolean(v), FollowUp::Buttons);
    if (is("Font"))
        return put(m_face.font, toFont(v), repaint);
    if (is("ToolTipText"))
        return put(m.ToolTipText, toText(v), FollowUp::None);
    if (is("Caption"))
        return put(m.Caption, toText(v), repaint);
    if (is("CaptionPosX"))
        return put(m.CaptionPosX, toInt32(v), repaint);
    if (is("CaptionPosY"))
        return put(m.CaptionPosY, toInt32(v), repaint);
    if (is("BorderNormal"))
        return put(m.BorderNormal, toByte(v), repaint);
    if (is("IconStyle")) {
        std::optional<quint8> icons = toByte(v);
        if (icons && *icons > 1)
            icons = 2;
        return put(m.IconStyle, icons, repaint);
    }
    if (is("Picture"))
        return put(m_face.picture, toPicture(v), FollowUp::SmallPicture);
    if (is("PictureButton"))
        return put(m.PictureButton, toPicture(v), repaint);
    if (is("PicturePosMode"))
        return put(m.PicturePosMode, toInt32(v), repaint);
    if (is("PicturePosX"))
        return put(m.PicturePosX, toInt16(v), repaint);
    if (is("PicturePosY"))
        return put(m.PicturePosY, toInt16(v), repaint);
    return false;
}

bool TitelBarFace::assign(const QString& name, const QVariant& value)
{
    FollowUp followUp = FollowUp::None;
    if (!take(name, value, followUp))
        return false;
    if (m_changed) {
        const qsizetype i = propertyNames().indexOf(name, Qt::CaseInsensitive);
        m_changed(i >= 0 ? propertyNames().at(i) : name);
    }
    switch (followUp) {
    case FollowUp::Refresh:
        Refresh();
        break;
    case FollowUp::Buttons:
        SetTBX_();
        break;
    case FollowUp::SmallPicture:
        SetImageI();
        break;
    case FollowUp::None:
        break;
    }
    return true;
}

void TitelBarFace::setFaceSize(int width, int height)
{
    m_face.width = std::max(0, width);
    m_face.height = std::max(0, height);
}

void TitelBarFace::Cls()
{
    m_image.reset(m_face.width, m_face.height, rgb(m_face.backColor));
    if (!m_face.picture.isNull() && !m_image.image().isNull()) {
        QPainter painter(&m_image.image());
        painter.drawImage(0, 0, m_face.picture);
    }
}

void TitelBarFace::Refresh()
{
    m_face.persistent = true;
    Cls();
    m_face.textColor = m_members.CaptionColor;
    SetTBX_();
    SetVerlauf(m_members.BackColorV1Begin, m_members.BackColorV1End, m_members.BackColorV2Begin,
               m_members.BackColorV2End);
    SetImageI();
    Shadow();
    BSetBorder(m_members.BorderNormal);
    m_face.persistent = false;
}

void TitelBarFace::SetTBX_()
{
    layoutButtons(m_buttons, m_members, static_cast<float>(m_face.width), static_cast<float>(m_face.height));
}

void TitelBarFace::SetVerlauf(OleColour begin, OleColour end, OleColour begin2, OleColour end2)
{
    BackgroundInput in;
    in.faceWidth = static_cast<float>(m_face.width);
    in.faceHeight = static_cast<float>(m_face.height);
    in.begin = begin;
    in.end = end;
    in.begin2 = begin2;
    in.end2 = end2;
    in.buttons = &m_buttons;
    in.system = &m_system;
    if (m_members.DashBack)
        in.captionWidth = QFontMetrics(facePixelFont(m_face.font)).horizontalAdvance(m_members.Caption);
    paintBackground(m_image, m_members, in);
}

void TitelBarFace::SetImageI()
{
    m_image1 = m_members.PictureButton;
    if (m_image1.isNull())
        return;
    const int w = m_image1.width();
    const int h = m_image1.height();
    const auto centred = [](int face, int size) {
        return static_cast<qint16>(roundHalfEven((static_cast<double>(face) - size) / 2.0));
    };
    const qint32 mode = m_members.PicturePosMode;
    if (mode == pCenterX || mode == pCenterXY)
        m_members.PicturePosX = centred(m_face.width, w);
    if (mode == pCenterY || mode == pCenterXY)
        m_members.PicturePosY = centred(m_face.height, h);
    // Outside a repaint the picture would go straight to the window, where
    // nothing keeps it; the next repaint draws it into the image.
    if (!m_face.persistent || m_image.image().isNull())
        return;
    QPainter painter(&m_image.image());
    // An icon is drawn through its mask, a bitmap opaque.
    painter.setCompositionMode(m_image1.hasAlphaChannel() ? QPainter::CompositionMode_SourceOver
                                                          : QPainter::CompositionMode_Source);
    painter.drawImage(m_members.PicturePosX, m_members.PicturePosY, m_image1);
}

void TitelBarFace::Shadow()
{
    const bool wasPersistent = m_face.persistent;
    m_face.persistent = true;
    CaptionInput in;
    in.faceWidth = static_cast<float>(m_face.width);
    in.faceHeight = static_cast<float>(m_face.height);
    in.textColor = m_face.textColor;
    in.pictureWidth = m_image1.isNull() ? -1 : m_image1.width();
    in.system = &m_system;
    paintCaption(m_image, m_members, m_face.font, in);
    m_face.persistent = wasPersistent;
}

void TitelBarFace::BSetBorder(quint8 borderWidth)
{
    if (borderWidth == 0)
        return;
    paintFrame(m_image, static_cast<float>(m_face.width), static_cast<float>(m_face.height),
               rgb(m_members.BorderColorHighLight), rgb(m_members.BorderColorDarkLight));
}

void TitelBarFace::UserControl_InitProperties()
{
    TitelBarMembers& m = m_members;
    m.Caption = faceName();
    m.PicturePosMode = pManual;
    m.PicturePosX = 6;
    m.PicturePosY = 4;
    m.CaptionPosX = tbbsAuto;
    m.CaptionPosY = tbbsMiddle;
    m.BackColorV1Begin = fixed::kV1Begin;
    m.BackColorV1End = fixed::kV1End;
    m.CaptionColor = fixed::kCaption;
    m.BackColorV2Begin = fixed::kV2Begin;
    m.CaptionColorBack = fixed::kCaptionBack;
    m.BackColorV2End = fixed::kV2End;
    m_face.backColor = fixed::kV2End;
    m_face.textColor = fixed::kCaption;
    m.BorderNormal = 2;
    m.BorderColorDarkLight = fixed::kDarkLight;
    m.BackColorCover = 3;
    m.BorderColorHighLight = fixed::kHighLight;
    m.Caption3DWidth = 2;
    m.Caption3DTop = false;
    m.Caption3DLeft = false;
    m.Caption3DRight = true;
    m.Caption3DBottom = true;
    m.CaptionBorder = false;
    m.CaptionBorderColor = 0;
    m.CaptionShadowColor = fixed::kShadow;
    m.ShowClose = true;
    m.ShowMinimized = true;
    m.ShowMaximized = false;
    m.ShowCloseEnabled = true;
    m.ShowMinimizedEnabled = true;
    m.ShowMaximizedEnabled = true;
    m.Style = RightStripesRidge;
    m.IconStyle = 0;
    m.PictureButton = QImage();
    m_mouse = FaceMouse(); // idle
    Refresh();
}

void TitelBarFace::UserControl_ReadProperties(const PropertyBag& bag)
{
    TitelBarMembers& m = m_members;
    const auto colour = [&](const char* key, OleColour fallback) {
        return readOr(bag, key, fallback, toColour);
    };
    const auto flag = [&](const char* key, bool fallback) { return readOr(bag, key, fallback, toBoolean); };
    const auto byte = [&](const char* key, quint8 fallback) { return readOr(bag, key, fallback, toByte); };
    const auto int16 = [&](const char* key, qint16 fallback) { return readOr(bag, key, fallback, toInt16); };
    const auto int32 = [&](const char* key, qint32 fallback) { return readOr(bag, key, fallback, toInt32); };

    m_face.backColor = colour("BackColor", fixed::kV1Begin);
    m.AutoRedraw = flag("AutoRedraw", false);
    m.DashBack = flag("DashBack", false);
    m.Style = int16("Style", RightStripesRidge);
    m.BackColorCover = readOr(bag, "BackColorCover", 0.0f, toSingle);
    m.BackColorV2Begin = colour("BackColorV2Begin", fixed::kV2Begin);
    m.BackColorV2End = colour("BackColorV2End", fixed::kV2End);
    m.BackColorV1Begin = colour("BackColorV1Begin", fixed::kV1Begin);
    m.BackColorV1End = colour("BackColorV1End", fixed::kV1End);
    m_face.textColor = colour("ForeColor", kSystemButtonText);
    m.CaptionColorBack = colour("CaptionColorBack", fixed::kCaptionBack);
    m.CaptionColor = colour("CaptionColor", fixed::kCaption);
    m.ShowClose = flag("ShowClose", true);
    m.ShowMinimized = flag("ShowMinimized", true);
    m.ShowMaximized = flag("ShowMaximized", false);
    m.ShowCloseEnabled = flag("ShowCloseEnabled", true);
    m.ShowMinimizedEnabled = flag("ShowMinimizedEnabled", true);
    m.ShowMaximizedEnabled = flag("ShowMaximizedEnabled", false);
    m_face.font = readOr(bag, "Font", m_ambientFont, toFont);
    // The background picture goes through its property: the container hears
    // of it and the small picture is placed at once (none is read yet).
    assign(QStringLiteral("Picture"), readOr(bag, "Picture", QImage(), toPicture));
    m_face.persistent = flag("AutoRedraw", false);
    m.ToolTipText = readOr(bag, "ToolTipText", QString(), toText);
    m.Caption = readOr(bag, "Caption", faceName(), toText);
    m.PicturePosMode = int32("PicturePosMode", pManual);
    m.PicturePosX = int16("PicturePosX", 6);
    m.PicturePosY = int16("PicturePosY", 4);
    m.CaptionPosX = int32("CaptionPosX", tbbsAuto);
    m.CaptionPosY = int32("CaptionPosY", tbbsMiddle);
    m.BorderNormal = byte("BorderNormal", 0);
    m.IconStyle = byte("IconStyle", 0); // as stored; the layout uses a value above 2 as 2
    m.BorderColorHighLight = colour("BorderColorHighLight", fixed::kHighLight);
    m.BorderColorDarkLight = colour("BorderColorDarkLight", fixed::kDarkLight);
    m.Caption3DWidth = byte("Caption3DWidth", 2);
    m.Caption3DTop = flag("Caption3DTop", false);
    m.Caption3DLeft = flag("Caption3DLeft", false);
    m.Caption3DRight = flag("Caption3DRight", true);
    m.Caption3DBottom = flag("Caption3DBottom", true);
    m.CaptionBorder = flag("CaptionBorder", false);
    m.CaptionBorderColor = colour("CaptionBorderColor", 0);
    m.CaptionShadowColor = colour("CaptionShadowColor", fixed::kShadow);
    m.PictureButton = readOr(bag, "PictureButton", QImage(), toPicture);
    Refresh();
}

void TitelBarFace::UserControl_WriteProperties(PropertyBag& bag) const
{
    const TitelBarMembers& m = m_members;
    const auto colour = [&](const char* key, OleColour value, OleColour fallback) {
        bag.write(QString::fromLatin1(key), storedColour(value), storedColour(fallback));
    };
    const auto flag = [&](const char* key, bool value, bool fallback) {
        bag.write(QString::fromLatin1(key), value, fallback);
    };
    const auto number = [&](const char* key, auto value, auto fallback) {
        bag.write(QString::fromLatin1(key), stored(value), stored(fallback));
    };

    colour("BackColor", m_face.backColor, kSystemFace);
    flag("AutoRedraw", m.AutoRedraw, false);
    flag("DashBack", m.DashBack, false);
    number("Style", m.Style, qint16(RightStripesRidge));
    number("BackColorCover", m.BackColorCover, 0.0f);
    colour("BackColorV2Begin", m.BackColorV2Begin, fixed::kV2Begin);
    colour("BackColorV2End", m.BackColorV2End, fixed::kV2End);
    colour("BackColorV1Begin", m.BackColorV1Begin, fixed::kV1Begin);
    colour("BackColorV1End", m.BackColorV1End, fixed::kV1End);
    colour("ForeColor", m_face.textColor, kSystemButtonText);
    colour("CaptionColorBack", m.CaptionColorBack, fixed::kCaptionBack);
    colour("CaptionColor", m.CaptionColor, fixed::kCaption);
    flag("ShowClose", m.ShowClose, true);
    flag("ShowMinimized", m.ShowMinimized, true);
    flag("ShowMaximized", m.ShowMaximized, false);
    flag("ShowCloseEnabled", m.ShowCloseEnabled, true);
    flag("ShowMinimizedEnabled", m.ShowMinimizedEnabled, true);
    flag("ShowMaximizedEnabled", m.ShowMaximizedEnabled, false);
    bag.write(QStringLiteral("Font"), m_face.font, m_ambientFont);
    bag.write(QStringLiteral("Picture"), m_face.picture.isNull() ? QVariant() : QVariant(m_face.picture),
              QVariant());
    flag("AutoRedraw", m_face.persistent, false);
    bag.write(QStringLiteral("ToolTipText"), m.ToolTipText, QString());
    bag.write(QStringLiteral("Caption"), m.Caption, faceName());
    number("PicturePosMode", m.PicturePosMode, qint32(pManual));
    number("PicturePosX", m.PicturePosX, qint16(6));
    number("PicturePosY", m.PicturePosY, qint16(4));
    number("CaptionPosX", m.CaptionPosX, qint32(tbbsAuto));
    number("CaptionPosY", m.CaptionPosY, qint32(tbbsMiddle));
    bag.write(QStringLiteral("PictureButton"),
              m.PictureButton.isNull() ? QVariant() : QVariant(m.PictureButton), QVariant());
    number("BorderNormal", static_cast<int>(m.BorderNormal), 0);
    number("IconStyle", static_cast<int>(m.IconStyle), 0);
    colour("BorderColorHighLight", m.BorderColorHighLight, fixed::kHighLight);
    colour("BorderColorDarkLight", m.BorderColorDarkLight, fixed::kDarkLight);
    number("Caption3DWidth", static_cast<int>(m.Caption3DWidth), 2);
    flag("Caption3DTop", m.Caption3DTop, false);
    flag("Caption3DLeft", m.Caption3DLeft, false);
    flag("Caption3DRight", m.Caption3DRight, true);
    flag("Caption3DBottom", m.Caption3DBottom, true);
    flag("CaptionBorder", m.CaptionBorder, false);
    colour("CaptionBorderColor", m.CaptionBorderColor, 0);
    colour("CaptionShadowColor", m.CaptionShadowColor, fixed::kShadow);
}

void TitelBarFace::restoreNormalPictures()
{
    for (FaceButton b : {FaceButton::Close, FaceButton::Maximise, FaceButton::Minimise}) {
        if (buttonEnabled(m_members, b))
            setButtonPicture(m_buttons[b], pictureIndex(m_members.IconStyle, NormalPicture));
    }
}

MouseEffects TitelBarFace::moveOnFace(float x, float y, int buttons, bool inside, bool parentMaximised)
{
    const MouseEffects e =
        m_mouse.moveOnFace(buttonAt(m_buttons, x, y).has_value(), buttons, inside, parentMaximised);
    if (e.restoreNormalPictures)
        restoreNormalPictures();
    return e;
}

MouseEffects TitelBarFace::moveOnButton(FaceButton button)
{
    const MouseEffects e = m_mouse.moveOnButton(buttonEnabled(m_members, button));
    if (e.showHoverPicture)
        setButtonPicture(m_buttons[button], pictureIndex(m_members.IconStyle, HoverPicture));
    return e;
}

} // namespace stayvex::captionbar
