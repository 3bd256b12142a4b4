#pragma once

#include "forms/imaging/PhotoHandOver.h"
#include "ui/ControlTable.h"

#include <QImage>
#include <QWidget>

class QMenu;
class QTimer;

namespace stayvex {

class PictureBox;
struct Services;

// "Capture": the webcam form whose Snapshot saves the shown frame as the
// guest's photo file (JPEG quality 75), shows it in the register, stores it
// in the guest's stored row and hands it to photo post-processing. While it
// is open it grabs a frame every 100 ms. Creating it starts the capture; the
// register makes Snapshot visible and shows it modally.
class Form11 final : public QWidget
{
    Q_OBJECT
public:
    Form11(const Services& services, PhotoHandOver handOver, QWidget* parent = nullptr);
    ~Form11() override;

    void Start();    // the camera and the grab timer
    void StopWork(); // the grab and the camera stop

    void Timer1_Timer();
    void lvButtons_H1_Click(); // Camera Properties: the video inputs to choose from
    void lvButtons_H9_Click(); // Snapshot

    const ControlSet& controls() const { return m_controls; }
    QWidget* control(const QString& name) const { return m_controls.widget(name); }
    QTimer* Timer1() const { return m_timer1; }
    QMenu* videoInputsMenu() const { return m_inputs; }
    // The picture of the live box: the last frame grabbed, at its own size.
    const QImage& liveFrame() const { return m_frame; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    const Services& m_services;
    PhotoHandOver m_handOver;
    ControlSet m_controls;
    PictureBox* m_picture1 = nullptr;
    QTimer* m_timer1 = nullptr;
    QMenu* m_inputs = nullptr;
    QImage m_frame;
    bool m_capturing = false;
    bool m_stopped = true;
    bool m_snapshotRunning = false;
};

} // namespace stayvex
