/*
 * Holds the caption bar's settings and paints them into an off-screen image. A property table says
 * where a setting lives, in the members or on the face, and the templates here use it to read,
 * assign, load and store values of different types through one path. An assigned value is
 * converted, adjusted, stored, announced and then redrawn as its table entry asks. Refresh is the
 * full repaint, layering background, picture, caption and frame in that order. Mouse moves go
 * through FaceMouse; button pictures are changed here and the effects returned to the caller.
 */
#include "captionbar/face/TitelBarFace.h"

#include "captionbar/face/Background.h"
#include "captionbar/face/CaptionText.h"
#include "captionbar/face/StoredValues.h"
#include "captionbar/face/TitelBarProperties.h"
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

// Takes the class out of a pointer-to-member type, so onPlace can tell at compile time which
// object the pointer belongs to.
template <typename> struct PlaceOf;
template <typename Owner, typename T> struct PlaceOf<T Owner::*>
{
    using owner = Owner;
};

// Runs fn on the value a property names, in the control's members or on its face.
template <typename Members, typename Face, typename Fn>
void onPlace(const PropertyDef& p, Members& members, Face& face, Fn&& fn)
{
    // The choice has to be if constexpr: a pointer into one class does not compile against the
    // other. Const objects give fn a const reference, which is how the const methods share this
    // helper.
    std::visit(
        [&](auto place) {
            if constexpr (std::is_same_v<typename PlaceOf<decltype(place)>::owner, TitelBarMembers>)
                fn(members.*place);
            else
                fn(face.*place);
        },
        p.place);
}

template <typename T> std::optional<T> convertTo(const QVariant& v)
{
    // A type not named in this chain ends in toPicture, so a new property type needs its own
    // branch here.
    if constexpr (std::is_same_v<T, bool>)
        return toBoolean(v);
    else if constexpr (std::is_same_v<T, qint16>)
        return toInt16(v);
    else if constexpr (std::is_same_v<T, qint32>)
        return toInt32(v);
    else if constexpr (std::is_same_v<T, quint8>)
        return toByte(v);
    else if constexpr (std::is_same_v<T, float>)
        return toSingle(v);
    else if constexpr (std::is_same_v<T, OleColour>)
        return toColour(v);
    else if constexpr (std::is_same_v<T, QString>)
        return toText(v);
    else if constexpr (std::is_same_v<T, QFont>)
        return toFont(v);
    else
        return toPicture(v);
}

// A value as the bag stores it: a colour as a signed 32-bit number, an 8-bit
// number as an int, no picture as nothing.
template <typename T> QVariant storedForm(const T& value)
{
    // 0x8000000F is stored as -2147483633, which toColour turns back into the same colour.
    if constexpr (std::is_same_v<T, OleColour>)
        return QVariant(static_cast<qint32>(value));
    else if constexpr (std::is_same_v<T, quint8>)
        return QVariant(static_cast<int>(value));
    else if constexpr (std::is_same_v<T, QImage>)
        return value.isNull() ? QVariant() : QVariant::fromValue(value);
    else
        return QVariant::fromValue(value);
}

// A value as a read of its property answers: the 8- and 16-bit numbers as ints.
template <typename T> QVariant answered(const T& value)
{
    if constexpr (std::is_same_v<T, qint16> || std::is_same_v<T, quint8>)
        return static_cast<int>(value);
    else
        return QVariant::fromValue(value);
}

// Inside the onPlace lambdas decltype(held) is a reference, possibly const; the conversions are
// chosen by the bare type.
template <typename T> using ValueOf = std::remove_cvref_t<T>;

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
    // The list is built on the first call and shared afterwards, so the table is read once.
    static const QStringList names = [] {
        QStringList out;
        for (const PropertyDef& p : titelBarProperties()) {
            if (!p.storedOnly)
                out << QString::fromLatin1(p.name);
        }
        return out;
    }();
    return names;
}

template <typename T> T TitelBarFace::defaultValue(const QVariant& stated) const
{
    // A font property ignores the default stated in the table and takes the ambient font. For
    // other types a stated value that does not convert gives the type's empty value.
    if constexpr (std::is_same_v<T, QFont>)
        return m_ambientFont;
    else
        return convertTo<T>(stated).value_or(T{});
}

QVariant TitelBarFace::value(const QString& name) const
{
    const PropertyDef* p = findProperty(name);
    // An unknown name leaves this invalid, which is the answer the caller gets.
    QVariant out;
    if (p)
        onPlace(*p, m_members, m_face, [&](const auto& held) { out = answered(held); });
    return out;
}

bool TitelBarFace::take(const PropertyDef& p, const QVariant& v)
{
    bool taken = false;
    onPlace(p, m_members, m_face, [&](auto& held) {
        using T = ValueOf<decltype(held)>;
        std::optional<T> converted = convertTo<T>(v); // out of the type's range: nothing stored
        if (!converted)
            return;
        // These adjustments sit under if constexpr because the lambda is compiled for each
        // property type, and assigning a float to, say, an optional font would not compile.
        if constexpr (std::is_same_v<T, float>) {
            // 12 becomes 10, 0 and -3 become 1, and 0.5 stays as it is.
            if (p.take == Take::CoverRange)
                converted = *converted >= 10 ? 10.0f : (*converted <= 0 ? 1.0f : *converted);
        }
        if constexpr (std::is_same_v<T, quint8>) {
            // 0 and 1 are kept; 2 to 255 all end as 2.
            if (p.take == Take::IconSet && *converted > 1)
                converted = 2;
        }
        if constexpr (std::is_same_v<T, OleColour>) {
            // Shadow draws with the face's text colour, not with the member, so both have to
            // change together.
            if (p.take == Take::AlsoFaceText)
                m_face.textColour = *converted;
        }
        held = *converted;
        taken = true;
    });
    return taken;
}

bool TitelBarFace::assign(const QString& name, const QVariant& value)
{
    const PropertyDef* p = findProperty(name);
    // An unknown name or a refused value stops here, with no notice and no redraw.
    if (!p || !take(*p, value))
        return false;
    // The notice goes out after the value is stored but before the redraw, so a listener reads the
    // new value while the image may still show the old one.
    if (m_changed)
        m_changed(QString::fromLatin1(p->name));
    switch (p->redraw) {
    case Redraw::Refresh:
        Refresh();
        break;
    case Redraw::Buttons:
        SetTBX_();
        break;
    case Redraw::SmallPicture:
        SetImageI();
        break;
    case Redraw::None:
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
    m_image.reset(m_face.width, m_face.height, rgb(m_face.backColour));
    // A face with no width or height leaves a null image, on which a QPainter cannot be opened.
    if (!m_face.picture.isNull() && !m_image.image().isNull()) {
        QPainter painter(&m_image.image());
        painter.drawImage(0, 0, m_face.picture);
    }
}

void TitelBarFace::Refresh()
{
    // SetImageI draws into the image only while this flag is set, so it must be on before the
    // steps below. Their order matters too: the buttons are laid out before SetVerlauf, which
    // hands them to the background painter, and SetImageI runs before Shadow, which reads the
    // width of m_image1.
    m_face.persistent = true;
    Cls();
    m_face.textColour = m_members.CaptionColor;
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
    // The caption is measured only for DashBack; otherwise captionWidth keeps its initial value.
    if (m_members.DashBack)
        in.captionWidth = QFontMetrics(facePixelFont(m_face.font)).horizontalAdvance(m_members.Caption);
    paintBackground(m_image, m_members, in);
}

void TitelBarFace::SetImageI()
{
    // This copy is refreshed even when nothing is drawn below, because Shadow takes the picture
    // width from it.
    m_image1 = m_members.PictureButton;
    if (m_image1.isNull())
        return;
    const int w = m_image1.width();
    const int h = m_image1.height();
    // Face 101 and picture 16 give 42.5, rounded to 42; a picture larger than the face gets a
    // negative position, such as -3 for 10 and 16.
    const auto centred = [](int face, int size) {
        return static_cast<qint16>(roundHalfEven((static_cast<double>(face) - size) / 2.0));
    };
    const qint32 mode = m_members.PicturePosMode;
    // The centred position overwrites the property itself, so a later read or store sees the
    // computed number. An axis that the mode does not centre keeps its assigned position.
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
    // The old flag is put back at the end, so a call from within Refresh does not switch off
    // persistence for the steps after it.
    const bool wasPersistent = m_face.persistent;
    m_face.persistent = true;
    CaptionInput in;
    in.faceWidth = static_cast<float>(m_face.width);
    in.faceHeight = static_cast<float>(m_face.height);
    in.textColour = m_face.textColour;
    // -1 tells the caption painter that there is no picture.
    in.pictureWidth = m_image1.isNull() ? -1 : m_image1.width();
    in.system = &m_system;
    paintCaption(m_image, m_members, m_face.font, in);
    m_face.persistent = wasPersistent;
}

void TitelBarFace::BSetBorder(quint8 borderWidth)
{
    // The width acts as a switch: 0 leaves the frame out, and other values draw the same frame,
    // since paintFrame is not given the width.
    if (borderWidth == 0)
        return;
    paintFrame(m_image, static_cast<float>(m_face.width), static_cast<float>(m_face.height),
               rgb(m_members.BorderColorHighLight), rgb(m_members.BorderColorDarkLight));
}

void TitelBarFace::UserControl_InitProperties()
{
    // Straight into the members and onto the face: no clamp, no notice.
    for (const PropertyDef& p : titelBarProperties()) {
        // A property without a fresh value keeps what it already holds.
        if (!p.fresh.isValid())
            continue;
        onPlace(p, m_members, m_face,
                [&](auto& held) { held = defaultValue<ValueOf<decltype(held)>>(p.fresh); });
    }
    // The flags are dropped without producing effects, so no timer stop or capture release is
    // asked for here.
    m_mouse = FaceMouse(); // idle
    Refresh();
}

void TitelBarFace::readProperty(const PropertyBag& bag, const PropertyDef& p)
{
    // The bag is read with an invalid fallback so that a missing key fails to convert and
    // readDefault applies. For a picture the invalid value does convert, to no picture, so
    // readDefault is not used there.
    const QString key = QString::fromLatin1(p.name);
    onPlace(p, m_members, m_face, [&](auto& held) {
        using T = ValueOf<decltype(held)>;
        // A value that does not convert counts as missing.
        const T read = convertTo<T>(bag.read(key, QVariant())).value_or(defaultValue<T>(p.readDefault));
        // Going through assign applies the adjustments of take, the change notice and the redraw
        // during loading; the direct path has none of them.
        if (p.load == Load::ThroughProperty)
            assign(key, QVariant::fromValue(read));
        else
            held = read;
    });
}

void TitelBarFace::UserControl_ReadProperties(const PropertyBag& bag)
{
    // Entries marked Last wait for the second loop, so they are applied once the other settings
    // are in place.
    for (const PropertyDef& p : titelBarProperties()) {
        if (p.load != Load::Last)
            readProperty(bag, p);
    }
    for (const PropertyDef& p : titelBarProperties()) {
        if (p.load == Load::Last)
            readProperty(bag, p);
    }
    // Values written directly have not been drawn yet, so the load ends with a full repaint.
    Refresh();
}

void TitelBarFace::UserControl_WriteProperties(PropertyBag& bag) const
{
    for (const PropertyDef& p : titelBarProperties()) {
        onPlace(p, m_members, m_face, [&](const auto& held) {
            using T = ValueOf<decltype(held)>;
            // Value and default go through the same storedForm, so they are compared in like form
            // and a setting at its default is left out of the bag.
            bag.write(QString::fromLatin1(p.name), storedForm(held),
                      storedForm(defaultValue<T>(p.writeDefault)));
        });
    }
}

void TitelBarFace::restoreNormalPictures()
{
    for (FaceButton b : {FaceButton::Close, FaceButton::Maximise, FaceButton::Minimise}) {
        // A disabled button is passed over and keeps the picture it has.
        if (buttonEnabled(m_members, b))
            setButtonPicture(m_buttons[b], pictureIndex(m_members.IconStyle, NormalPicture));
    }
}

MouseEffects TitelBarFace::moveOnFace(float x, float y, int buttons, bool inside, bool parentMaximised)
{
    // The tracker only needs to know whether the point lies on a button, not which one.
    const MouseEffects e =
        m_mouse.moveOnFace(buttonAt(m_buttons, x, y).has_value(), buttons, inside, parentMaximised);
    if (e.restoreNormalPictures)
        restoreNormalPictures();
    return e;
}

MouseEffects TitelBarFace::moveOnButton(FaceButton button)
{
    // Tracking ends even over a disabled button; being enabled decides only whether the hover
    // picture is shown.
    const MouseEffects e = m_mouse.moveOnButton(buttonEnabled(m_members, button));
    if (e.showHoverPicture)
        setButtonPicture(m_buttons[button], pictureIndex(m_members.IconStyle, HoverPicture));
    return e;
}

} // namespace stayvex::captionbar
