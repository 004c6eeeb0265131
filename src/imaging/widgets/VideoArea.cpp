/*
 * Ties a capture device to the controls of a window. Buttons and dialogs lead to start() or
 * stop(), and the device answers through signals that switch the title, labels, buttons and
 * preview. The capture mode decides where the frame size comes from: the device's frame for the
 * capture card, a fixed video area for the video box. Controls are found by name and may be
 * absent, but the device, the settings and the worker are used unchecked and must be supplied.
 */
#include "VideoArea.h"

#include "ControlLookup.h"

#include "CaptureDevice.h"
#include "CaptureFormatDialog.h"
#include "RegionEdges.h"
#include "CaptureSourceDialog.h"
#include "CaptureSources.h"
#include "ImagingTexts.h"
#include "ImagingLog.h"
#include "Settings.h"
#include "BmpFile.h"
#include "PictureWorker.h"

#include <QAction>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::Literals::StringLiterals;

namespace imaging {
namespace {


// Shown only while the device is connected.
constexpr const char *kDeviceButtons[] = {"视频设备按钮", "视频格式按钮", "采集图像按钮", "采集区域按钮"};

template <typename T> T *child(QWidget *window, const char *name)
{
    return ui::find<T>(window, QString::fromUtf8(name));
}

} // namespace

VideoArea::VideoArea(const Setup &setup, std::unique_ptr<CaptureDevice> device, QObject *parent)
    : QObject(parent)
    , m_setup(setup)
    , m_device(std::move(device))
{
    QWidget *w = m_setup.window;
    m_group = child<QGroupBox>(w, "视频分组框");
    m_video = child<QLabel>(w, "视频标签");
    m_startButton = child<QPushButton>(w, "启动视频按钮");
    m_captureButton = child<QPushButton>(w, "采集图像按钮");
    m_cardRadio = child<QRadioButton>(w, "采集卡取图单选框");
    m_boxRadio = child<QRadioButton>(w, "视频框取图单选框");
    m_frameCanvas = child<QWidget>(w, "设备原始图片画板");
    // The causes are read from the top of their area.
    if (auto *causes = child<QLabel>(w, "无法连接原因标签"))
        causes->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // start() gets no result back from open(), so success and failure reach the controls only
    // through these signals.
    connect(m_device.get(), &CaptureDevice::opened, this, &VideoArea::onOpened);
    connect(m_device.get(), &CaptureDevice::failed, this, &VideoArea::onFailed);
    connect(m_device.get(), &CaptureDevice::frameReady, this, [this](const QImage &preview) {
        if (m_video)
            m_video->setPixmap(QPixmap::fromImage(preview));
    });

    // The button has two uses: a click starts the video, while a right-button release, seen by the
    // event filter, stops it.
    if (m_startButton) {
        connect(m_startButton, &QPushButton::clicked, this, &VideoArea::start);
        m_startButton->installEventFilter(this);
    }
    if (auto *source = child<QPushButton>(w, "视频设备按钮"))
        connect(source, &QPushButton::clicked, this, &VideoArea::openSourceDialog);
    if (auto *format = child<QPushButton>(w, "视频格式按钮"))
        connect(format, &QPushButton::clicked, this, &VideoArea::openFormatDialog);
    if (m_captureButton)
        m_captureButton->installEventFilter(this);

    // triggered(), and clicked() on the radio buttons below, are not emitted by setChecked().
    // showMode() can therefore set all four controls without running chooseMode() again.
    if (m_setup.captureCardAction)
        connect(m_setup.captureCardAction, &QAction::triggered, this, [this] { chooseMode(CaptureMode::CaptureCard); });
    if (m_setup.videoBoxAction)
        connect(m_setup.videoBoxAction, &QAction::triggered, this, [this] { chooseMode(CaptureMode::VideoBox); });
    // A radio button hands the keyboard back to the tab control.
    auto focusTabs = [w] {
        // Looked up at each click, so no pointer to the tab control has to be kept valid.
        if (auto *tabs = child<QWidget>(w, "高级选择夹1"))
            tabs->setFocus();
    };
    if (m_cardRadio)
        connect(m_cardRadio, &QRadioButton::clicked, this, [this, focusTabs] {
            chooseMode(CaptureMode::CaptureCard);
            focusTabs();
        });
    if (m_boxRadio)
        connect(m_boxRadio, &QRadioButton::clicked, this, [this, focusTabs] {
            chooseMode(CaptureMode::VideoBox);
            focusTabs();
        });

    // The stored mode; the frame size starts as the video area until a
    // device frame tells otherwise.
    m_mode = m_setup.settings->stored(settings::Key::CaptureMode).isEmpty() ? CaptureMode::CaptureCard
                                                                            : CaptureMode::VideoBox;
    // An empty stored value has selected the capture card, anything else the video box. Only the
    // controls are set here; chooseMode() would also write the setting back and might read the
    // temporary file.
    showMode();
    // Assigned directly instead of through setFrameSize(), as nothing can be connected to this
    // object's signal during construction.
    m_frameSize = QSize(kVideoWidth, kVideoHeight);
    if (m_frameCanvas)
        m_frameCanvas->resize(m_frameSize);
}

VideoArea::~VideoArea()
{
    // Closed in the destructor's body, while the members that the device's slots use still exist.
    m_device->close();
}

bool VideoArea::isRunning() const
{
    return m_device->isRunning();
}

void VideoArea::start()
{
    // The choice is read from the settings at every start, which is why the dialogs must call
    // remember() before start().
    const DeviceChoice choice = readDeviceChoice(*m_setup.settings);
    m_device->open(choice.device, choice.options());
}

void VideoArea::stop()
{
    // When nothing is running the controls stay as they are, so a right click after a failed
    // connection doesn't replace the "not started" title with the "stopped" one.
    if (!m_device->isRunning())
        return;
    m_device->close();
    if (m_group)
        m_group->setTitle(QString::fromUtf8(texts::kVideoStopped));
    for (const char *name : kDeviceButtons) {
        if (auto *button = child<QWidget>(m_setup.window, name))
            button->hide();
    }
}

void VideoArea::disconnectDevice()
{
    m_device->close();
}

void VideoArea::onOpened()
{
    showConnected(true);
    // Only the capture card takes its size from the device; in video-box mode the fixed size stays
    // valid.
    if (m_mode == CaptureMode::CaptureCard)
        refreshFrameSize();
}

void VideoArea::onFailed(const QString &reason)
{
    qCWarning(lcCapture).noquote() << "video device failed:" << reason;
    // Other failures leave the text of the causes label as it is.
    if (m_device->backendMissing()) {
        if (auto *causes = child<QLabel>(m_setup.window, "无法连接原因标签"))
            causes->setText(QString::fromUtf8(texts::kCaptureComponentMissing));
    }
    showConnected(false);
}

// Both outcomes of a connection pass through here, so the cannot-connect labels are always the
// opposite of the preview and the device buttons. stop() doesn't use it, because that would hide
// the last picture and bring up the labels.
void VideoArea::showConnected(bool connected)
{
    if (m_group)
        m_group->setTitle(QString::fromUtf8(connected ? texts::kVideoCaption : texts::kVideoNotStarted));
    for (const char *name : {"无法连接标签", "无法连接原因标签"}) {
        if (auto *label = child<QWidget>(m_setup.window, name))
            label->setVisible(!connected);
    }
    if (m_video)
        m_video->setVisible(connected);
    for (const char *name : kDeviceButtons) {
        if (auto *button = child<QWidget>(m_setup.window, name))
            button->setVisible(connected);
    }
}

// Capture card: the frame size is that of the current frame, saved as the
// temporary file; without one, of whatever frame the temporary file holds.
void VideoArea::refreshFrameSize()
{
    const QImage frame = m_device->latestFrame();
    QSize size = frame.size();
    if (!frame.isNull()) {
        // The job holds its own reference to the image and a copy of the path, so it depends on
        // neither this call nor this object. The size is already known from memory and needn't
        // wait for the file.
        m_setup.worker->post([frame, path = m_setup.tempBmpPath] { writeBmpFile(frame, path); });
    } else {
        // Writes still queued must finish first, or the size could be that of an older frame. The
        // reader is asked only for the size, without decoding the picture.
        m_setup.worker->waitUntilIdle();
        size = QImageReader(m_setup.tempBmpPath).size();
    }
    // With no frame and no readable file the size is invalid; the previous one is then kept and no
    // signal goes out.
    if (size.isValid() && !size.isEmpty())
        setFrameSize(size);
}

// Emits even when the size is unchanged, so receivers must cope with repeats.
void VideoArea::setFrameSize(QSize size)
{
    m_frameSize = size;
    if (m_frameCanvas)
        m_frameCanvas->resize(size);
    emit deviceFrameSizeChanged(size);
}

// Choosing the current mode again isn't skipped: it measures the frame anew. The mode is set
// before showMode(), which reads m_mode.
void VideoArea::chooseMode(CaptureMode mode)
{
    m_mode = mode;
    m_setup.settings->setVideoBoxCapture(mode == CaptureMode::VideoBox);
    showMode();
    if (mode == CaptureMode::CaptureCard)
        refreshFrameSize();
    else
        setFrameSize(QSize(kVideoWidth, kVideoHeight));
}

void VideoArea::showMode()
{
    const bool card = m_mode == CaptureMode::CaptureCard;
    if (m_setup.captureCardAction)
        m_setup.captureCardAction->setChecked(card);
    if (m_setup.videoBoxAction)
        m_setup.videoBoxAction->setChecked(!card);
    // The two buttons are exclusive: checking one clears the other.
    if (QRadioButton *radio = card ? m_cardRadio : m_boxRadio)
        radio->setChecked(true);
}

CaptureDevice::FrameGrab VideoArea::takeCurrentFrame() const
{
    if (m_mode == CaptureMode::CaptureCard)
        return m_device->takeLatestFrame();
    // The preview is fetched now and held by the returned function, so a later call yields the
    // picture of this moment, not the one then on screen.
    QImage preview = m_device->latestPreview();
    // Without a preview the returned function is empty, so a caller must test it before calling
    // it.
    if (preview.isNull())
        return {};
    return [preview] { return preview; };
}

void VideoArea::remember(const DeviceChoice &choice)
{
    writeDeviceChoice(*m_setup.settings, choice);
}

void VideoArea::openSourceDialog()
{
    const DeviceChoice current = readDeviceChoice(*m_setup.settings);
    auto *dialog = new CaptureSourceDialog(listCaptureSources(current.device), current, m_setup.window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // With `this` as context the handler isn't called once the area is gone. Delete-on-close uses
    // deleteLater(), so the dialog still exists while its choice is read.
    connect(dialog, &QDialog::finished, this, [this, dialog](int result) {
        if (result == QDialog::Accepted) {
            remember(dialog->choice());
            start(); // the frame size follows when the device answers
        } else if (m_mode == CaptureMode::CaptureCard) {
            // After a cancel the device isn't reopened and onOpened() won't follow, so the size is
            // measured here.
            refreshFrameSize();
        }
    });
    dialog->open();
}

void VideoArea::openFormatDialog()
{
    const DeviceChoice current = readDeviceChoice(*m_setup.settings);
    auto *dialog = new CaptureFormatDialog(listCaptureFormats(current.device), current, m_setup.window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Takes the same path as the source dialog: save the choice, then reconnect, since the options
    // are handed over only in open().
    connect(dialog, &QDialog::finished, this, [this, dialog](int result) {
        if (result == QDialog::Accepted) {
            remember(dialog->choice());
            start();
        } else if (m_mode == CaptureMode::CaptureCard) {
            refreshFrameSize();
        }
    });
    // open() returns at once; the outcome arrives through finished().
    dialog->open();
}

bool VideoArea::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        // The cast holds because the filter is installed on the two push buttons only.
        auto *button = static_cast<QWidget *>(watched);
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // A release outside the button does nothing, so the user can back out by dragging away, as
        // with an ordinary click.
        const bool over = button->rect().contains(mouse->position().toPoint());
        if (mouse->button() == Qt::RightButton && over) {
            if (watched == m_startButton)
                stop();
            else if (watched == m_captureButton && m_setup.modeMenu)
                m_setup.modeMenu->popup(mouse->globalPosition().toPoint());
        }
    }
    // The event is passed on even after a right click was handled, so the button's own release
    // handling, on which clicked() depends, keeps working.
    return QObject::eventFilter(watched, event);
}

} // namespace imaging
