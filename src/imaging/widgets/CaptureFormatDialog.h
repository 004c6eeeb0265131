#pragma once
// Our own format dialog (视频格式): the pixel formats and frame sizes the
// current device offers, or the device's own format. It only chooses; the
// caller remembers the choice and reconnects.
#include "CaptureSources.h"
#include "DeviceChoice.h"

#include <QDialog>

class QListWidget;

namespace imaging {

class CaptureFormatDialog : public QDialog {
    Q_OBJECT
public:
    CaptureFormatDialog(const QList<CaptureFormat> &formats, const DeviceChoice &current, QWidget *parent);

    // `current` with the format chosen here.
    DeviceChoice choice() const;

private:
    QList<CaptureFormat> m_formats;
    DeviceChoice m_current;
    QListWidget *m_list = nullptr;
};

} // namespace imaging
