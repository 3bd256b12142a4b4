#pragma once

#include "captionbar/face/OleColour.h"

#include <QFont>
#include <QImage>
#include <QString>

namespace stayvex::captionbar {

// Values of the enumerations.
enum TbarStyles : qint16
{
    None = 0,
    LeftSimple = 1,
    LeftStripes = 2,
    LeftRidge = 3,
    LeftStripesRidge = 4,
    RightSimple = 5,
    RightStripes = 6,
    RightRidge = 7,
    RightStripesRidge = 8,
    Sweep = 9,
    SweepRidgeSmall = 10,
    SweepRidgeMiddle = 11,
    SweepRidgeBig = 12,
    ModernRight = 13,
    Vista = 14,
};
enum TCPositionsX : qint32
{
    tbbsAuto = 0,
    tbbsLeft = 1,
    tbbsCenter = 2,
    tbbsRight = 3,
};
enum TCPositionsY : qint32
{
    tbsAuto = 0,
    tbbsTop = 1,
    tbbsMiddle = 2,
    tbbsBottom = 3,
};
enum TCPosMode : qint32
{
    pManual = 0,
    pCenterX = 1,
    pCenterY = 2,
    pCenterXY = 3,
};

// The fixed colours that the defaults are taken from.
namespace fixed {
inline constexpr OleColour kV2Begin = 9203290;     // RGB(90, 110, 140)
inline constexpr OleColour kV2End = 5189670;       // RGB(38, 48, 79)
inline constexpr OleColour kV1Begin = 15132390;    // RGB(230, 230, 230)
inline constexpr OleColour kV1End = 9203290;       // RGB(90, 110, 140)
inline constexpr OleColour kCaption = 16777215;    // RGB(255, 255, 255)
inline constexpr OleColour kCaptionBack = 3947580; // RGB(60, 60, 60)
inline constexpr OleColour kShadow = 3947580;      // RGB(60, 60, 60)
inline constexpr OleColour kHighLight = 16777215;  // RGB(255, 255, 255)
inline constexpr OleColour kDarkLight = 0;         // RGB(0, 0, 0)
} // namespace fixed

// What the control holds itself. A control just created holds zeros, empty
// texts and an idle mouse, until its settings are made new or read.
struct TitelBarMembers
{
    bool AutoRedraw = false;
    bool DashBack = false;
    qint16 Style = None;
    float BackColorCover = 0;
    OleColour BackColorV1Begin = 0;
    OleColour BackColorV1End = 0;
    OleColour BackColorV2Begin = 0;
    OleColour BackColorV2End = 0;
    OleColour BorderColorHighLight = 0;
    OleColour BorderColorDarkLight = 0;
    OleColour CaptionColor = 0;
    OleColour CaptionColorBack = 0;
    OleColour CaptionShadowColor = 0;
    OleColour CaptionBorderColor = 0;
    bool CaptionBorder = false;
    quint8 Caption3DWidth = 0;
    bool Caption3DTop = false;
    bool Caption3DBottom = false;
    bool Caption3DLeft = false;
    bool Caption3DRight = false;
    bool ShowClose = false;
    bool ShowMinimized = false;
    bool ShowMaximized = false;
    bool ShowCloseEnabled = false;
    bool ShowMinimizedEnabled = false;
    bool ShowMaximizedEnabled = false;
    QString ToolTipText;
    QString Caption;
    qint32 CaptionPosX = tbbsAuto;
    qint32 CaptionPosY = tbsAuto;
    quint8 BorderNormal = 0;
    quint8 IconStyle = 0;
    QImage PictureButton; // null: none
    qint32 PicturePosMode = pManual;
    qint16 PicturePosX = 0;
    qint16 PicturePosY = 0;
    // HoverState is the state of the face's mouse tracking (FaceMouse).
};

// What the face holds of the control: colours, font and background picture,
// its size in pixels and whether drawing goes to the off-screen image.
struct FaceSettings
{
    OleColour backColour = fixed::kV2End;
    OleColour textColour = fixed::kCaption;
    QFont font;
    QImage picture;
    int width = 556; // the design size, 8340 x 4740 twips
    int height = 316;
    bool persistent = false;
};

// The face's own name, which a caption takes when none is given.
inline QString faceName()
{
    return QStringLiteral("TitelBar");
}

// The design font of a new face: Tahoma 14.25 pt, regular, character set 0.
QFont designFont();

} // namespace stayvex::captionbar
