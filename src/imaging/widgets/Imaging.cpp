/*
 * Connects the imaging parts of one window and runs the path of a capture. The constructor creates
 * the parts and wires their signals; several other methods just pass calls on to them. A capture
 * takes a frame reference and reserves a file name on the calling thread, then converts, cuts and
 * writes on the worker. A follow-up back on this object's thread adds the picture to the list and
 * announces it. Frame size and region meet in updateGeometry(), which must run after either
 * changes.
 */
#include "Imaging.h"

#include "ControlLookup.h"

#include "CapturePlugin.h"
#include "BmpFile.h"
#include "GlobalHotKey.h"
#include "ImagingTexts.h"
#include "PictureFolder.h"
#include "PictureList.h"
#include "PictureViewer.h"
#include "PictureWorker.h"
#include "Thumbnail.h"
#include "ImagingLog.h"
#include "RegionBars.h"
#include "ReportCanvas.h"
#include "VideoArea.h"

#include <QEventLoop>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace imaging {
namespace {


// After F4 makes the diagnosis page current, it is drawn before the grab.
constexpr int kPageShowMs = 50;

// Names and hints are UTF-8 text; the constructor looks each name up in the window and passes over
// controls it does not find.
struct ControlHint {
    const char *name;
    const char *hint;
};
constexpr ControlHint kHints[] = {
    {"启动视频按钮", texts::kStartVideoHint},
    {"视频设备按钮", texts::kSourceHint},
    {"视频格式按钮", texts::kFormatHint},
    {"采集图像按钮", texts::kCaptureHint},
    {"采集区域按钮", texts::kRegionHint},
    {"诊断画板", texts::kCanvasHint},
    {"清空不删除按钮", texts::kClearKeepHint},
    {"清空且删除按钮", texts::kClearDeleteHint},
};

// The default chooser when the host supplies none. A cancelled dialog gives an empty string.
QString chooseProgramInDialog(QWidget *parent)
{
#ifdef Q_OS_WIN
    const QString filter = u"程序（*.exe） (*.exe)"_s;
    const QString start = qEnvironmentVariable("ProgramFiles");
#else
    // Programs here carry no ".exe"; they live in the system's program folder.
    const QString filter = u"程序 (*)"_s;
    const QString start = qEnvironmentVariable("ProgramFiles", QStringLiteral("/usr/bin"));
#endif
    return QFileDialog::getOpenFileName(parent, QString::fromUtf8(texts::kChooseProgram), start, filter);
}

} // namespace

// Missing host callbacks are filled in first, since the parts below copy or call them. Creation
// order matters too: the video area needs the worker, and the picture list needs the canvas as its
// drop target. A null `device` selects the plugin device.
Imaging::Imaging(ImagingHost host, QObject *parent, std::unique_ptr<CaptureDevice> device)
    : QObject(parent)
    , m_host(std::move(host))
{
    if (!m_host.inform) {
        m_host.inform = [](QWidget *parent, const QString &title, const QString &text) {
            QMessageBox::information(parent, title, text, QMessageBox::Ok);
        };
    }
    if (!m_host.chooseProgram)
        m_host.chooseProgram = chooseProgramInDialog;
    if (!m_host.now)
        m_host.now = [] { return QDateTime::currentDateTime(); };
    QWidget *window = m_host.window;

    m_worker = new PictureWorker(this);
    VideoArea::Setup video;
    video.window = window;
    video.modeMenu = m_host.captureModeMenu;
    video.captureCardAction = m_host.captureCardAction;
    video.videoBoxAction = m_host.videoBoxAction;
    video.settings = m_host.settings;
    video.tempBmpPath = m_host.tempBmpPath;
    video.worker = m_worker;
    m_video = new VideoArea(video, device ? std::move(device) : std::make_unique<PluginCaptureDevice>(), this);

    RegionBars::Setup bars;
    bars.window = window;
    bars.settings = m_host.settings;
    // Asked anew at each call, so the bars follow later starts and stops of the video.
    bars.videoRunning = [this] { return videoRunning(); };
    bars.inform = [this](const QString &title, const QString &text) { m_host.inform(m_host.window, title, text); };
    bars.showHint = m_host.showHint;
    m_bars = new RegionBars(std::move(bars), this);

    m_canvas = new ReportCanvas(window, this);

    PictureList::Setup list;
    list.window = window;
    list.dropTarget = m_canvas->canvas();
    list.paths = m_host.capturedPaths;
    list.showHint = m_host.showHint;
    list.chooseProgram = m_host.chooseProgram;
    m_pictures = new PictureList(std::move(list), this);

    m_viewer = new PictureViewer(window, this);
    m_hotKey = new GlobalHotKey(this);

    connect(m_video, &VideoArea::deviceFrameSizeChanged, this, &Imaging::updateGeometry);
    connect(m_bars, &RegionBars::regionChanged, this, [this] {
        updateGeometry();
    });
    connect(m_pictures, &PictureList::viewRequested, m_viewer, &PictureViewer::show);
    connect(m_pictures, &PictureList::droppedOnTarget, this, [this](const QString &path, QPoint at) {
        m_canvas->dropFile(path, at);
        resetSaveCaption();
    });
    connect(m_hotKey, &GlobalHotKey::pressed, this, &Imaging::captureHotKey);
    if (auto *capture = ui::find<QPushButton>(window, u"采集图像按钮"_s)) {
        connect(capture, &QPushButton::clicked, this, [this] {
            capturePicture();
            if (m_host.showHint)
                m_host.showHint(QString::fromUtf8(texts::kAfterCaptureHint));
        });
    }
    if (m_host.setHint) {
        for (const ControlHint &hint : kHints) {
            if (auto *control = ui::find<QWidget>(window, QString::fromUtf8(hint.name)))
                m_host.setHint(control, QString::fromUtf8(hint.hint));
        }
    }
    // The signals report later changes only; this call sets the sizes to start with.
    updateGeometry();
}

Imaging::~Imaging() = default;

CaptureDevice *Imaging::captureDevice() const
{
    return m_video->device();
}

bool Imaging::videoRunning() const
{
    return m_video->isRunning();
}

void Imaging::startVideo()
{
    m_video->start();
}

void Imaging::disconnectVideo()
{
    m_video->disconnectDevice();
}

CaptureRegion Imaging::region() const
{
    return m_bars->region();
}

void Imaging::setProgramChooser(std::function<QString(QWidget *)> choose)
{
    m_pictures->setProgramChooser(std::move(choose));
}

bool Imaging::systemHotKeyActive() const
{
    return m_hotKey->isActive();
}

QImage Imaging::reportPicture() const
{
    return m_canvas->picture().image();
}

void Imaging::updateGeometry()
{
    m_geometry = captureGeometry(m_video->deviceFrameSize(), m_bars->region());
    if (auto *cut = ui::find<QWidget>(m_host.window, u"截图画板"_s))
        cut->resize(m_geometry.cut);
    m_canvas->setGeometry(m_geometry);
}

bool Imaging::capturePicture()
{
    return capturePicture({});
}

// True means that the capture was queued, not that a file exists: conversion or writing may still
// fail on the worker, and then `stored` is not called and no signal is sent.
bool Imaging::capturePicture(std::function<void(const QImage &)> stored)
{
    if (!m_video->isRunning())
        return false;
    // Only a reference to the frame here: its conversion to a picture, like
    // everything after, happens on the worker.
    CaptureDevice::FrameGrab grab = m_video->takeCurrentFrame();
    // Size and region are copied now, so a job that runs late still cuts what was selected at the
    // press.
    const QSize frameSize = m_video->deviceFrameSize();
    const CaptureRegion region = m_bars->region();
    if (!grab || captureGeometry(frameSize, region).cut.isEmpty()) {
        qCWarning(lcCapture) << "no picture captured: no frame yet, or an empty capture region";
        return false;
    }
    const QString folder = ensurePictureFolder(m_host.desktopDir);
    if (folder.isEmpty()) {
        qCWarning(lcImaging).noquote() << "no picture captured: the picture folder cannot be made on"
                                       << m_host.desktopDir;
        return false;
    }
    // Names go by the second: a second capture within it, still unwritten
    // or already on disk, gets a numbered name instead of replacing it.
    const QString path = freePicturePath(folder, m_host.now(), m_pendingPaths);
    // Reserved before the job is posted, since the file does not exist until the worker has
    // written it. Two presses within one second thus get two paths.
    m_pendingPaths.insert(path);

    // The frame goes to the temporary file first, as every grab does; then
    // the cut to its own file. Neither waits on this thread.
    struct Stored {
        QImage cut;
        QImage thumbnail;
        bool written = false;
    };
    // Shared by both callbacks: the worker fills it in, and the follow-up reads it once the work
    // has ended, so it needs no lock.
    auto result = std::make_shared<Stored>();
    m_worker->post(
        [result, grab = std::move(grab), frameSize, region, path, temp = m_host.tempBmpPath] {
            const QImage frame = grab();
            QString why;
            if (frame.isNull()) {
                qCWarning(lcImaging).noquote() << "no picture captured: the frame could not be converted";
                return;
            }
            // A failed temporary file is only logged; the cut comes from the frame in memory and
            // does not depend on it.
            if (!writeBmpFile(frame, temp, &why))
                qCWarning(lcImaging).noquote() << "frame not written to" << temp << ":" << why;
            result->cut = cutPicture(frame, frameSize, region);
            result->written = writeBmpFile(result->cut, path, &why);
            if (!result->written)
                qCWarning(lcImaging).noquote() << "captured picture not written to" << path << ":" << why;
            if (result->written)
                result->thumbnail = thumbnailPicture(result->cut);
        },
        [this, result, path, stored = std::move(stored)] {
            // Released on success and failure alike, or the name would stay reserved after a
            // failed write.
            m_pendingPaths.remove(path);
            if (!result->written)
                return;
            // The list is told first, so `stored` and the signal's receivers run after the picture
            // was added.
            m_pictures->add(path, result->thumbnail);
            if (stored)
                stored(result->cut);
            emit pictureCaptured(path);
        });
    return true;
}

void Imaging::captureHotKey()
{
    // A host without diagnosisPageEnabled turns the key off altogether; without either of the
    // other two page callbacks it captures without changing the page.
    if (!m_video->isRunning() || !m_host.diagnosisPageEnabled || !m_host.diagnosisPageEnabled())
        return;
    if (m_host.diagnosisPageCurrent && !m_host.diagnosisPageCurrent() && m_host.showDiagnosisPage) {
        m_host.showDiagnosisPage();
        // The nested loop lets the window handle its paint events for 50 ms. Other events run too,
        // so the video may stop meanwhile; capturePicture() tests that again.
        QEventLoop shown;
        QTimer::singleShot(kPageShowMs, &shown, &QEventLoop::quit);
        shown.exec();
    }
    capturePicture();
}

QByteArray Imaging::reportPictureJpeg()
{
    return m_canvas->exportJpeg();
}

int Imaging::reportPictureRevision() const
{
    return m_canvas->revision();
}

void Imaging::clearReportPicture()
{
    m_canvas->clear();
}

void Imaging::newExaminationCapture()
{
    m_canvas->forgetPrevious();
    if (!m_video->isRunning())
        return;
    // setSingle() runs only after the new picture has been written, so a failed capture never puts
    // an unsaved picture on the canvas.
    capturePicture([this](const QImage &cut) { m_canvas->setSingle(cut); });
    if (m_host.showHint)
        m_host.showHint(QString::fromUtf8(texts::kAfterCaptureHint));
}

void Imaging::resetSaveCaption()
{
    auto *save = ui::find<QPushButton>(m_host.window, u"记录备案按钮"_s);
    // The text is compared first, so a button already showing the caption is left alone.
    if (save && save->text() != QString::fromUtf8(texts::kSaveCaption))
        save->setText(QString::fromUtf8(texts::kSaveCaption));
}

} // namespace imaging
