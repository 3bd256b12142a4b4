#include "forms/imaging/Form1.h"

#include "forms/imaging/PictureBox.h"
#include "ui/Twips.h"
#include "ui/WidgetColours.h"

namespace stayvex {

Form1::Form1(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Form1"));
    setAttribute(Qt::WA_DontShowOnScreen);
    // The one control of the form; a picture box is not a kind of the shared
    // control table, so it is placed here directly.
    m_picture1 = new PictureBox(this);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    m_picture1->setBackColor(oleColour(ole::kOrange));
    m_picture1->setGeometry(twipsRect(0, 0, 855, 375));
}

} // namespace stayvex
