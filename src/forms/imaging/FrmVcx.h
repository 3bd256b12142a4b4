#pragma once

#include "forms/imaging/LiveCamera.h"
#include "forms/imaging/PhotoHandOver.h"
#include "ui/ControlTable.h"

#include <QWidget>

class QTimer;

namespace stayvex {

struct Services;

// "Take Picture": the webcam form whose Snapshot freezes the current frame,
// writes it as the guest's photo file at JPEG quality 50, puts it into the
// register and closes. Its file is named by its Tsh box, which the register
// fills; Text1 "I" sends the picture back to the register.
class FrmVcx final : public QWidget
{
    Q_OBJECT
public:
    // Builds the form and runs its load. Without a camera the operator is
    // told "No Camera Detected" and nullptr comes back: no form stays open.
    static FrmVcx* open(const Services& services, PhotoHandOver handOver, QWidget* parent = nullptr);
    ~FrmVcx() override;

    void cmdsnap_Click(); // Snapshot

    const ControlSet& controls() const { return m_controls; }
    QWidget* control(const QString& name) const { return m_controls.widget(name); }
    QString text(const QString& name) const { return m_controls.text(name); }
    void setText(const QString& name, const QString& value) { m_controls.setText(name, value); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    FrmVcx(const Services& services, PhotoHandOver handOver, QWidget* parent);
    bool load();
    void showLiveFrame();
    void stopCamera();

    const Services& m_services;
    PhotoHandOver m_handOver;
    ControlSet m_controls;
    LiveCamera m_live;
    QTimer* m_timer = nullptr;
};

} // namespace stayvex
