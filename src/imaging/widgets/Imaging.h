#pragma once
// Image acquisition on the main window: live video, the capture region,
// captured pictures with their list, the report picture and the picture
// viewer. This object ties the parts together and captures pictures; each
// part wires its own controls (found by object name).
#include "CaptureDevice.h"
#include "CaptureGeometry.h"
#include "RegionEdges.h"

#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QWidget;
namespace settings {
class Settings;
}

namespace imaging {

class GlobalHotKey;
class PictureList;
class PictureViewer;
class PictureWorker;
class RegionBars;
class ReportCanvas;
class VideoArea;

struct ImagingHost {
    QWidget *window = nullptr;            // the main window
    QMenu *captureModeMenu = nullptr;     // "采集方式右键"
    QAction *captureCardAction = nullptr; // its "通过采集卡取图"
    QAction *videoBoxAction = nullptr;    // its "通过视频框取图"
    settings::Settings *settings = nullptr; // capture mode, source and region
    QString desktopDir;                   // the picture folder goes here
    QString tempBmpPath;                  // "临时图片.bmp"
    QStringList *capturedPaths = nullptr; // the paths of the captured picture list, kept by the caller
    std::function<void(QWidget *, const QString &)> setHint;
    std::function<void(const QString &)> showHint;
    std::function<bool()> diagnosisPageEnabled;
    std::function<bool()> diagnosisPageCurrent;
    std::function<void()> showDiagnosisPage;
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    // Information box (OK only); the default is a QMessageBox.
    std::function<void(QWidget *, const QString &title, const QString &text)> inform;
    // "打开方式": the program chosen in a file dialog, or empty; the default is a QFileDialog.
    std::function<QString(QWidget *)> chooseProgram;
};

class Imaging : public QObject {
    Q_OBJECT
public:
    // Device: the capture device to use; null means the capture plugin's.
    explicit Imaging(ImagingHost host, QObject *parent = nullptr,
                     std::unique_ptr<CaptureDevice> device = nullptr);
    ~Imaging() override;

    // -- For saving and new examinations --

    // The whole report picture as JPEG bytes (quality 75), encoded in
    // memory; empty when there is nothing to encode.
    QByteArray reportPictureJpeg();
    // Counts the compositions of the report picture.
    int reportPictureRevision() const;
    // Current and previous picture empty, both canvases white.
    void clearReportPicture();
    // The previous picture is forgotten; with video running a picture is
    // captured and, as soon as it is written, becomes the report picture
    // alone; the hint line says how to change the capture region.
    void newExaminationCapture();
    // The device, for whoever must stop it.
    CaptureDevice *captureDevice() const;

    // -- The parts --

    bool videoRunning() const;
    void startVideo();          // first activation; 启动视频按钮
    void disconnectVideo();     // the main window is closing
    // Grabs the current frame; a worker cuts the capture region out of it
    // and writes both, then the picture is listed (pictureCaptured), so
    // the window never waits for the disk. False, and nothing will be
    // added, when video is not running or there is nowhere to write.
    bool capturePicture();
    // The same; `stored` gets the cut picture once it is written and listed.
    bool capturePicture(std::function<void(const QImage &cut)> stored);
    // F4: on an enabled diagnosis page, made current first when it is not.
    void captureHotKey();

    // The report picture as composed (the content of 模拟诊断画板).
    QImage reportPicture() const;
    CaptureGeometry geometry() const { return m_geometry; }
    CaptureRegion region() const;
    VideoArea *video() const { return m_video; }
    RegionBars *regionBars() const { return m_bars; }
    PictureList *pictures() const { return m_pictures; }
    ReportCanvas *canvas() const { return m_canvas; }
    PictureViewer *viewer() const { return m_viewer; }
    bool systemHotKeyActive() const;
    // Replaces the file dialog of "打开方式".
    void setProgramChooser(std::function<QString(QWidget *)> choose);

signals:
    // A captured picture was written and listed.
    void pictureCaptured(const QString &path);

private:
    void updateGeometry();
    void resetSaveCaption();

    ImagingHost m_host;
    VideoArea *m_video = nullptr;
    RegionBars *m_bars = nullptr;
    PictureList *m_pictures = nullptr;
    ReportCanvas *m_canvas = nullptr;
    PictureViewer *m_viewer = nullptr;
    GlobalHotKey *m_hotKey = nullptr;
    PictureWorker *m_worker = nullptr;
    CaptureGeometry m_geometry;
    QSet<QString> m_pendingPaths; // pictures posted to the worker, not yet written
};

} // namespace imaging
