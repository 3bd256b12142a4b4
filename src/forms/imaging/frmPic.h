#pragma once

#include "ui/ControlTable.h"

#include <QImage>
#include <QString>
#include <QWidget>

class QTimer;

namespace stayvex {

class PictureBox;
struct Services;

// Photo post-processing, a form that is never shown. Its caller creates it
// under the register, hands it a picture and a key, and on the next tick of
// Timer1 the form scales the picture so that its longer side is 2400 twips,
// stamps today's date in red, saves it as the key's photo file in Pic at JPEG
// quality 80 (and as a copy beside a picked picture file), says where it
// saved it and deletes itself. When the register closes before that tick
// (Back, Exit), the run is done first, so that the photo is never lost.
class frmPic final : public QWidget
{
    Q_OBJECT
public:
    frmPic(const Services& services, QWidget* owner);
    ~frmPic() override;

    // The hand-over: Image1 := the picture, Text2 := the key (trimmed when it
    // is used), Text1 := "1", Timer1 started. A picked file's path belongs to
    // this run alone; the webcam's run has none.
    void handOver(const QImage& picture, const QString& key, const QString& pickedPicturePath = {});

    // One tick: idle unless Text1 holds 1; else the whole run.
    void Timer1_Timer();
    void Command3_Click(); // Resize
    void Command2_Click(); // Get Picture: paint and stamp
    void Command1_Click(); // Save

    const ControlSet& controls() const { return m_controls; }
    QString text(const QString& name) const { return m_controls.text(name); }
    PictureBox* Picture1() const { return m_picture1; }
    QTimer* Timer1() const { return m_timer1; }
    const QString& PickedPicturePath() const { return m_pickedPicturePath; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void finish();

    const Services& m_services;
    ControlSet m_controls;
    PictureBox* m_picture1 = nullptr;
    QTimer* m_timer1 = nullptr;
    QImage m_picture; // Image1's picture
    QSize m_scaled;   // Image1's size after Resize, in pixels
    QString m_pickedPicturePath;
};

} // namespace stayvex
