#pragma once
// Window wiring of the video area on the diagnosis page: connecting and
// disconnecting the capture device, the live preview in 视频标签, the
// cannot-connect labels, the source and format dialogs, the capture mode
// (menu "采集方式右键" and the two radio buttons) and the device frame size.
#include "CaptureDevice.h"
#include "DeviceChoice.h"

#include <QObject>
#include <QSize>

#include <memory>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QWidget;

namespace settings {
class Settings;
}

namespace imaging {

class PictureWorker;

enum class CaptureMode { CaptureCard, VideoBox };

class VideoArea : public QObject {
    Q_OBJECT
public:
    struct Setup {
        QWidget *window = nullptr; // holds the controls, found by object name
        QMenu *modeMenu = nullptr; // "采集方式右键" with its two items
        QAction *captureCardAction = nullptr;
        QAction *videoBoxAction = nullptr;
        settings::Settings *settings = nullptr; // capture mode and source
        QString tempBmpPath;       // every grab lands here
        PictureWorker *worker = nullptr; // writes it
    };

    VideoArea(const Setup &setup, std::unique_ptr<CaptureDevice> device, QObject *parent);
    ~VideoArea() override;

    CaptureDevice *device() const { return m_device.get(); }
    bool isRunning() const;

    // Connects with the remembered source; the outcome shows in the video
    // area when it arrives (connected, or the cannot-connect labels).
    void start();
    // Disconnects while running: "视频已停止", the buttons go, the picture stays.
    void stop();
    // Disconnects whatever the state (the main window is closing).
    void disconnectDevice();

    CaptureMode mode() const { return m_mode; }
    void chooseMode(CaptureMode mode);

    // The frame size captured pictures are cut from: the device's frame in
    // capture-card mode, the video area in video-box mode.
    QSize deviceFrameSize() const { return m_frameSize; }

    // The current frame (capture card) or video picture (video box), made
    // into a picture when the grab is called (on any thread); empty while
    // video is not running.
    CaptureDevice::FrameGrab takeCurrentFrame() const;

    // The dialogs open without blocking; a choice reconnects.
    void openSourceDialog();
    void openFormatDialog();

signals:
    void deviceFrameSizeChanged(QSize size);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onOpened();
    void onFailed(const QString &reason);
    void showConnected(bool connected);
    void refreshFrameSize();
    void setFrameSize(QSize size);
    void remember(const DeviceChoice &choice);
    void showMode();

    Setup m_setup;
    std::unique_ptr<CaptureDevice> m_device;
    CaptureMode m_mode = CaptureMode::CaptureCard;
    QSize m_frameSize;
    QGroupBox *m_group = nullptr;
    QLabel *m_video = nullptr;
    QPushButton *m_startButton = nullptr;
    QPushButton *m_captureButton = nullptr;
    QRadioButton *m_cardRadio = nullptr;
    QRadioButton *m_boxRadio = nullptr;
    QWidget *m_frameCanvas = nullptr; // 设备原始图片画板
};

} // namespace imaging
