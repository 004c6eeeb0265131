#pragma once
// Our own source dialog (视频设备): the capture devices present and the
// inputs of the chosen one. It only chooses; the caller remembers the
// choice and reconnects.
#include "CaptureSources.h"
#include "DeviceChoice.h"

#include <QDialog>

class QComboBox;

namespace imaging {

class CaptureSourceDialog : public QDialog {
    Q_OBJECT
public:
    CaptureSourceDialog(const QList<CaptureSource> &sources, const DeviceChoice &current, QWidget *parent);

    // `current` with the device and input chosen here.
    DeviceChoice choice() const;

private:
    void listInputs(int source);

    QList<CaptureSource> m_sources;
    DeviceChoice m_current;
    QComboBox *m_devices = nullptr;
    QComboBox *m_inputs = nullptr;
};

} // namespace imaging
