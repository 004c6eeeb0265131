// Image acquisition through the real main window and the real capture
// back-end, fed by FFmpeg's virtual input (lavfi testsrc2).
#include "AppState.h"
#include "CaptureDevice.h"
#include "CapturePlugin.h"
#include "CaptureGeometry.h"
#include "Imaging.h"
#include "ImagingTexts.h"
#include "IniFile.h"
#include "MainWindow.h"
#include "PageTabs.h"
#include "PictureFolder.h"
#include "PictureList.h"
#include "PictureViewer.h"
#include "RegionBars.h"
#include "Settings.h"
#include "ReportCanvas.h"
#include "VideoArea.h"
#include "BmpFile.h"
#include "StartedWorkstation.h"
#include "Workstation.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDropEvent>
#include <QGroupBox>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

using namespace Qt::Literals::StringLiterals;

using namespace imaging;

// Drives image acquisition from the user's side and checks what reaches the controls, the picture
// folder, the settings file and the report canvas. Most tests build a Started, which writes the
// source into "set.dll" before the workstation starts, then wait for video before they capture,
// since connecting and writing pictures finish later in the event loop. Captures take their file
// names from the fixture's clock, which moves on at each reading by a step shared by the whole
// program. The last test sends real X events and is skipped on other platforms.
class ImagingWindowTest : public QObject {
    Q_OBJECT
private slots:
    void videoStartsAndACaptureIsStoredAndListed();
    void cutFollowsTheRegionAndTheFrameSize();
    void hotKeyCapturesOnAnEnabledDiagnosisPage();
    void stoppedVideoCapturesNothing();
    void sourcesThatCannotConnectShowTheLabels();
    void missingCapturePluginIsSaidInTheVideoArea();
    void captureModeByRadioButtonMenuAndRestart();
    void regionBarsDragWithLimitsAndWriteBack();
    void reportPictureFromListDragsAndFileDrops();
    void newExaminationCaptureMakesTheSinglePicture();
    void listMenuClearButtonsAndOpenWith();
    void capturesWithinOneSecondKeepEveryPicture();
    void listShowsTheNewestCaptureWithItsCaption();
    void viewerIsOneWindowSizedToThePicture();
    void sourceAndFormatDialogsRememberTheChoice();
    void realKeyAndPointerOnX11();
};

namespace {

constexpr int kWaitMs = 20000; // arrival only, never a measure of speed

// Expected sizes in the tests are worked out from this 720 x 576 frame, for example the 1477 x 576
// report picture and its 735 wide halves, so another size here means new numbers there. The
// pattern moves, which lets frames taken at different moments differ.
const char *const kPal = "lavfi:testsrc2=size=720x576:rate=25";

// How far the fixture's clock moves at each reading (0: time stands still).
int g_clockStep = 1;


// A started workstation whose capture source is set in "set.dll" before
// start, logged in, on the diagnosis page, with its video running.
struct Started : StartedWorkstation {
    // Creates the clock and hands it on to the constructor below, which needs it twice: for the
    // options and for the member. The one-digit month, day, hour, minute and second show up
    // unpadded in picture names.
    explicit Started(const char *device = kPal, const QList<QPair<const char *, QString>> &settings = {})
        : Started(device, settings, std::make_shared<QDateTime>(QDate(2021, 6, 6), QTime(9, 5, 3)))
    {
    }
    // The clock exists before the workstation starts, which reads it at once.
    Started(const char *device, const QList<QPair<const char *, QString>> &settings, std::shared_ptr<QDateTime> time)
        : StartedWorkstation(options(device, settings, time))
        , time(time)
    {
    }
    // Shared with the lambda in options(). The base class is destroyed after this member, so a
    // reading made that late still finds a clock.
    std::shared_ptr<QDateTime> time;
    // Has to stay below `time`, because members are initialised in the order of declaration and
    // this reference is bound to what `time` points at. Assigning to it sets the moment from which
    // the next reading steps on.
    QDateTime &clock = *time;

    // Static because its result is an argument of the base class constructor, at which point no
    // member of Started exists yet. Further settings follow the source, so a test can start with a
    // given region or capture mode.
    static Options options(const char *device, const QList<QPair<const char *, QString>> &settings,
                           std::shared_ptr<QDateTime> clock)
    {
        Options o;
        o.setKeys << qMakePair(QStringLiteral("spsb"), QString::fromUtf8(device));
        for (const auto &[key, value] : settings)
            o.setKeys << qMakePair(QString::fromUtf8(key), value);
        o.loggedIn = true;
        // Every picture a second later than the one before: distinct names.
        o.now = [clock] {
            *clock = clock->addSecs(g_clockStep);
            // The step comes before the return, so the clock holds the time last handed out. Set
            // to 9:05:02, it gives 9:05:03 at the next reading.
            return *clock;
        };
        return o;
    }
    QString setting(const char *key) const { return StartedWorkstation::setting("set", key); }
    // The folder comes into being with the first picture; stoppedVideoCapturesNothing relies on
    // its absence until then.
    QString folder() const { return env.desktopDir + u"/超声检查图片"_s; }
    // These accessors go through `w` at each call and so still work after a test has destroyed and
    // restarted the workstation. Pointers fetched from them before that do not.
    MainWindow *win() const { return w->window(); }
    Imaging *img() const { return w->imaging(); }
    template <typename T> T *c(const char *name) const { return win()->control<T>(name); }
    QListWidget *list() const { return c<QListWidget>("截图超级列表框"); }

    bool waitForVideo() const
    {
        // qWaitFor runs the event loop while it polls; a plain sleep would keep the window from
        // being activated and the device's signals from arriving.
        return QTest::qWaitFor([this] { return img()->videoRunning(); }, kWaitMs);
    }
    // Captures one picture and waits until it is written and listed.
    bool capture() const
    {
        // wait() counts only signals that arrive while it runs, so this relies on pictureCaptured
        // coming from the event loop after capturePicture has returned. A refused capture gives
        // false at once, without spending the waiting time.
        QSignalSpy captured(img(), &Imaging::pictureCaptured);
        return img()->capturePicture() && captured.wait(kWaitMs);
    }
    // Connects again with another source and waits for its first frame.
    bool switchSource(const QString &device)
    {
        // The source is changed in the file alone, so the click on the start button has to read
        // "set.dll" again for the new one to take effect.
        IniFile(settingsPath()).writeValue(QStringLiteral("set"), QStringLiteral("spsb"), device);
        QSignalSpy opened(img()->captureDevice(), &CaptureDevice::opened);
        QTest::mouseClick(c<QPushButton>("启动视频按钮"), Qt::LeftButton);
        return opened.wait(kWaitMs) && img()->videoRunning();
    }
};

// Sends both halves of a right-click, for the start button and the capture button. The button for
// a new examination is tested with the press alone.
void rightRelease(QWidget *w)
{
    QTest::mousePress(w, Qt::RightButton);
    QTest::mouseRelease(w, Qt::RightButton);
}

// QImage's == is false for images of different formats, even with equal pixels, so both sides of a
// comparison are brought to one format first.
QImage rgb(const QImage &image) { return image.convertToFormat(QImage::Format_RGB32); }

// Drags entry `row` of the list and lets go at `global`.
void dragEntry(QListWidget *list, int row, QPoint global)
{
    QWidget *viewport = list->viewport();
    // visualItemRect is in the viewport's coordinates, and so are the mouse events below. The
    // entry has to exist and be scrolled into view.
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QTest::mousePress(viewport, Qt::LeftButton, {}, at);
    QTest::mouseMove(viewport, at + QPoint(10, 0));
    // The grab sends the release to the list wherever it happens.
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, viewport->mapFromGlobal(global));
}

// The canvas shows a picture 472 x 184, so y = 90 is about half its height, and x = 100 and x =
// 400 lie on either side of the middle at 236.
QPoint canvasPoint(QWidget *canvas, int x) { return canvas->mapToGlobal(QPoint(x, 90)); }

// Plays a drop from the file manager. The enter event goes first because QApplication hands a drop
// to the widget that accepted the enter.
void dropFiles(QWidget *canvas, const QStringList &paths, int x)
{
    // Both events keep just a pointer to this object. sendEvent delivers before it returns, so a
    // local lives long enough.
    QMimeData data;
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(x, 90), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(canvas, &enter);
    QDropEvent drop(QPointF(x, 90), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(canvas, &drop);
}

// The release at the end completes the click as a real mouse would, so the canvas is not left with
// a button held down.
void doubleClick(QWidget *w, int x)
{
    QTest::mouseDClick(w, Qt::LeftButton, {}, QPoint(x, 90));
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(x, 90));
}

// qRgb gives alpha 255, whereas a pixel may carry another value there. Setting it on the pixel too
// makes the comparison one of colour alone.
QRgb opaque(QRgb pixel) { return pixel | 0xff000000; }

} // namespace

void ImagingWindowTest::videoStartsAndACaptureIsStoredAndListed()
{
    Started s;
    QVERIFY(s.waitForVideo()); // started by the first activation of the window
    QCOMPARE(s.c<QGroupBox>("视频分组框")->title(), u"视频"_s);
    QTRY_VERIFY_WITH_TIMEOUT(!s.c<QLabel>("视频标签")->pixmap().isNull(), kWaitMs);
    QCOMPARE(s.c<QLabel>("视频标签")->pixmap().size(), QSize(458, 343));
    for (const char *name : {"视频标签", "采集图像按钮", "采集区域按钮", "视频设备按钮", "视频格式按钮"})
        QVERIFY2(s.c<QWidget>(name)->isVisibleTo(s.win()), name);
    QVERIFY(!s.c<QWidget>("无法连接标签")->isVisibleTo(s.win()));
    // Capture card: the device's own frame size.
    QCOMPARE(s.img()->video()->deviceFrameSize(), QSize(720, 576));
    QCOMPARE(s.c<QWidget>("设备原始图片画板")->size(), QSize(720, 576));

    s.clock = QDateTime(QDate(2021, 6, 6), QTime(9, 5, 2)); // the next picture is taken at 9:05:03
    QTest::mouseClick(s.c<QPushButton>("采集图像按钮"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(s.list()->count(), 1, kWaitMs);
    // Date and time are written without leading zeros and joined by a space, which later marks
    // where the caption begins.
    const QString path = s.folder() + QStringLiteral("/2021-6-6 9-5-3.bmp");
    QCOMPARE(s.w->state().capturedPictures, QStringList{path});
    QCOMPARE(QImageReader(path).format(), QByteArray("bmp"));
    QCOMPARE(QImageReader(path).size(), QSize(720, 576));
    QVERIFY(QFile::exists(s.folder() + u"/说明.txt"_s));
    QCOMPARE(s.list()->count(), 1);
    // The caption is the file name from the space before the time, without its suffix: "2021-6-6
    // 9-5-3.bmp" becomes " 9-5-3", space included.
    QCOMPARE(s.list()->item(0)->text(), u" 9-5-3"_s);
    QVERIFY(!s.list()->item(0)->icon().isNull());
    QCOMPARE(s.win()->hintLine()->text(), u"如果对所采集的图像位置不满意，可点击<采集区域>按钮重新设置。"_s);
    // The grab itself went through the temporary file.
    QCOMPARE(QImageReader(s.w->state().tempBmpPath).size(), QSize(720, 576));

    // Hints of the video controls, once a key has ended the message.
    QTest::keyClick(s.c<QWidget>("采集图像按钮"), Qt::Key_Shift);
    const struct {
        const char *control;
        const char *hint;
    } hints[] = {
        {"采集图像按钮", "单击<采集图像>按钮将当前图象保存到桌面<超声检查图片>文件夹，显示在图片列表框中。右击可选择采集方式。"},
        {"启动视频按钮", "鼠标左键单击<启动/停止>按钮可启动视频采集卡，鼠标右键单击<启动/停止>按钮可关闭视频采集卡。"},
        {"诊断画板", "诊断图片为一幅时双击可清除，诊断图片为两幅时，其中一幅图片被双击，可将其清除。"},
    };
    for (const auto &h : hints) {
        QWidget *control = s.c<QWidget>(h.control);
        // A move with no button held, made by hand and sent straight to the control, so the hint
        // does not depend on where the pointer of the test machine happens to be.
        QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), control->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(control, &move);
        QCOMPARE(s.win()->hintLine()->text(), QString::fromUtf8(h.hint));
    }

    // Closing the window lets the device go.
    s.win()->close();
    // Checked without waiting: the video has to be stopped by the time close() returns.
    QVERIFY(!s.img()->videoRunning());
}

// Each case starts a workstation of its own, because region and capture mode are given through the
// settings file that is read at the start. The stored picture is then compared with the same
// rectangle of the temporary file holding the whole frame.
void ImagingWindowTest::cutFollowsTheRegionAndTheFrameSize()
{
    struct Case {
        const char *source;
        bool videoBox;
        CaptureRegion region;
        QSize cut;
        QPoint origin;
    };
    // Positions and sizes are scaled from 458 x 343 to the frame and rounded down. Region
    // 100,200,50,250 on 720 x 576 gives 100 * 720 / 458 = 157.2 and 50 * 576 / 343 = 83.97, so
    // origin 157,83, and likewise the cut 314 x 419. In the video box the frame is itself 458 x
    // 343, so the region is used as it stands.
    const Case cases[] = {
        {kPal, false, {0, 458, 0, 343}, {720, 576}, {0, 0}},
        {kPal, false, {100, 200, 50, 250}, {314, 419}, {157, 83}},
        {"lavfi:testsrc2=size=1920x1080:rate=25", false, {0, 458, 0, 343}, {1920, 1080}, {0, 0}},
        {"lavfi:testsrc2=size=1920x1080:rate=25", false, {37, 300, 12, 280}, {1257, 881}, {155, 37}},
        {"lavfi:testsrc2=size=640x480:rate=25", false, {20, 400, 0, 343}, {558, 480}, {27, 0}},
        {"lavfi:testsrc2=size=1920x1080:rate=25", true, {100, 200, 50, 250}, {200, 250}, {100, 50}},
    };
    for (const Case &c : cases) {
        const QString what = QStringLiteral("%1 %2 %3,%4,%5,%6")
                                 .arg(QString::fromUtf8(c.source), c.videoBox ? u"video box"_s : u"card"_s)
                                 .arg(c.region.left).arg(c.region.width).arg(c.region.top).arg(c.region.height);
        // Left, width, top and height go into jtqzb, jtqkd, jtqdb and jtqgd. For the capture mode,
        // "1" in cjfs means video box and an empty value means card.
        Started s(c.source, {{"jtqzb", QString::number(c.region.left)}, {"jtqkd", QString::number(c.region.width)},
                             {"jtqdb", QString::number(c.region.top)}, {"jtqgd", QString::number(c.region.height)},
                             {"cjfs", c.videoBox ? u"1"_s : QString()}});
        QVERIFY2(s.waitForVideo(), qPrintable(what));
        QVERIFY2(s.capture(), qPrintable(what));
        // value(0) gives an empty path if nothing was listed, so the size check below fails
        // instead of the program stopping here.
        const QString path = s.w->state().capturedPictures.value(0);
        const QImage cut = rgb(QImage(path, "BMP"));
        QCOMPARE(cut.size(), c.cut);
        QCOMPARE(s.img()->geometry(), captureGeometry(s.img()->video()->deviceFrameSize(), c.region));
        QCOMPARE(s.c<QWidget>("截图画板")->size(), c.cut);
        // The cut is that rectangle of the grabbed frame, pixel for pixel.
        const QImage frame = rgb(QImage(s.w->state().tempBmpPath, "BMP"));
        // The temporary file holds the frame before cutting. With the video box that is the 458 x
        // 343 preview, whatever size the source sends.
        QCOMPARE(frame.size(), c.videoBox ? QSize(458, 343) : s.img()->video()->deviceFrameSize());
        // BMP loses nothing, so exact equality can be asked for. An origin wrong by a single pixel
        // would show here, though the size check would still pass.
        QVERIFY2(cut == frame.copy(QRect(c.origin, c.cut)), qPrintable(what));
    }
}

void ImagingWindowTest::hotKeyCapturesOnAnEnabledDiagnosisPage()
{
    Started s;
    QVERIFY(s.waitForVideo());
    PageTabs *tabs = s.win()->tabs();
    QCOMPARE(tabs->currentIndex(), int(MainWindow::DiagnosisPage));
    QTest::keyClick(s.win(), Qt::Key_F4);
    QTRY_COMPARE_WITH_TIMEOUT(s.list()->count(), 1, kWaitMs);

    // From another page F4 turns to the diagnosis page first.
    tabs->setCurrentIndex(MainWindow::RecordsPage);
    // The key goes to the window, not to a page, so it has to work whichever page is current.
    QTest::keyClick(s.win(), Qt::Key_F4);
    QCOMPARE(tabs->currentIndex(), int(MainWindow::DiagnosisPage));
    QTRY_COMPARE_WITH_TIMEOUT(s.list()->count(), 2, kWaitMs);

    // Locked: the diagnosis page is disabled and F4 does nothing.
    tabs->setCurrentIndex(MainWindow::LoginPage);
    s.win()->lock();
    QTest::keyClick(s.win(), Qt::Key_F4);
    QCOMPARE(tabs->currentIndex(), int(MainWindow::LoginPage));
    // Pictures are listed in the order taken: one taken now comes third.
    QVERIFY(s.capture());
    // The count stands in for a pause: had F4 taken a picture while locked, it would have been
    // listed ahead of this one and made four.
    QCOMPARE(s.list()->count(), 3);
    QCOMPARE(QDir(s.folder()).entryList({QStringLiteral("*.bmp")}).size(), 3);
}

// With the video stopped, the ways to capture are tried in turn: direct call, button, F4 and new
// examination. The empty list and the folder that was never created show that none of them got as
// far as writing.
void ImagingWindowTest::stoppedVideoCapturesNothing()
{
    Started s;
    QVERIFY(s.waitForVideo());
    auto *group = s.c<QGroupBox>("视频分组框");
    rightRelease(s.c<QPushButton>("启动视频按钮"));
    QVERIFY(!s.img()->videoRunning());
    QCOMPARE(group->title(), u"视频已停止"_s);
    for (const char *name : {"采集图像按钮", "采集区域按钮", "视频设备按钮", "视频格式按钮"})
        QVERIFY2(!s.c<QWidget>(name)->isVisibleTo(s.win()), name);
    QVERIFY(s.c<QWidget>("视频标签")->isVisibleTo(s.win())); // the last picture stays
    QVERIFY(!s.c<QWidget>("无法连接标签")->isVisibleTo(s.win()));

    QVERIFY(!s.img()->capturePicture());
    // The button is hidden now, so click() triggers it directly instead of through a mouse event
    // at a place on the screen.
    s.c<QPushButton>("采集图像按钮")->click();
    QTest::keyClick(s.win(), Qt::Key_F4);
    s.img()->newExaminationCapture();
    QCOMPARE(s.list()->count(), 0);
    QVERIFY(!QDir(s.folder()).exists());

    // Stopping again changes nothing.
    group->setTitle(u"视频"_s);
    // The title was just set by hand to the running one. If this second stop did its work again,
    // it would write the stopped title over it.
    rightRelease(s.c<QPushButton>("启动视频按钮"));
    QCOMPARE(group->title(), u"视频"_s);

    // The capture region needs video.
    s.c<QPushButton>("采集区域按钮")->click();
    // A message is recorded as title and text with "|" between them. Comparing the whole list also
    // shows that the refused captures above raised none.
    QCOMPARE(s.messages, QStringList{u"提示：|显示视频后才能设置采集区域"_s});
    QVERIFY(!s.c<QWidget>("左标签")->isVisibleTo(s.win()));
    QCOMPARE(s.c<QPushButton>("采集区域按钮")->text(), u"采集区域"_s);

    // A left click starts it again.
    QVERIFY(s.switchSource(QString::fromUtf8(kPal)));
    QCOMPARE(group->title(), u"视频"_s);
    QVERIFY(s.c<QWidget>("采集图像按钮")->isVisibleTo(s.win()));
}

void ImagingWindowTest::sourcesThatCannotConnectShowTheLabels()
{
    // Three ways to fail: no such device, a source that cannot be opened, and one that ends after
    // half a second. They have to end in the same labels, so the loop body makes no difference
    // between them.
    for (const char *device : {"/dev/video99", "lavfi:nosuchfilter", "lavfi:testsrc2=size=720x576:rate=25:duration=0.5"}) {
        Started s(device);
        auto *group = s.c<QGroupBox>("视频分组框");
        // The last one connects, then disappears mid-session.
        QTRY_COMPARE_WITH_TIMEOUT(group->title(), u"视频未启动"_s, kWaitMs);
        QVERIFY(!s.img()->videoRunning());
        QVERIFY(s.c<QWidget>("无法连接标签")->isVisibleTo(s.win()));
        QVERIFY(s.c<QWidget>("无法连接原因标签")->isVisibleTo(s.win()));
        for (const char *name : {"视频标签", "采集图像按钮", "采集区域按钮", "视频设备按钮", "视频格式按钮"})
            QVERIFY2(!s.c<QWidget>(name)->isVisibleTo(s.win()), name);
        // The start button stays in view, since it is the way to try again; the retry below uses
        // it.
        QVERIFY(s.c<QWidget>("启动视频按钮")->isVisibleTo(s.win()));
        QVERIFY(!s.img()->capturePicture());
        // The failure is told by the labels alone. A message here would interrupt a user who is
        // working without a camera.
        QVERIFY(s.messages.isEmpty());
    }
    // A retry with a working source brings the video back.
    Started s("/dev/video99");
    QTRY_COMPARE_WITH_TIMEOUT(s.c<QGroupBox>("视频分组框")->title(), u"视频未启动"_s, kWaitMs);
    QVERIFY(s.switchSource(QString::fromUtf8(kPal)));
    QVERIFY(s.c<QWidget>("视频标签")->isVisibleTo(s.win()));
    QVERIFY(!s.c<QWidget>("无法连接标签")->isVisibleTo(s.win()));
}

// Puts window and Imaging together by hand, since the loader of the capture plugin has to be
// replaced before the device is first used. The loader searches one empty folder and so finds
// nothing.
void ImagingWindowTest::missingCapturePluginIsSaidInTheVideoArea()
{
    QTemporaryDir folder;
    AppState state;
    state.programDir = folder.path();
    settings::Settings settings(folder.filePath(u"set.dll"_s));
    settings.load();
    // Order matters: the window uses `state` and `settings`, and `imaging` below uses the window
    // through `host`. Locals are destroyed in reverse, so each goes before what it refers to.
    MainWindow window(state, settings);
    window.completeStart(); // every page built, as at the end of a workstation's start
    ImagingHost host;
    host.window = &window;
    host.settings = &settings;
    host.desktopDir = folder.path();
    host.tempBmpPath = folder.filePath(u"临时图片.bmp"_s);
    // A program folder without the plugin.
    const QString noPlugin = folder.path();
    Imaging imaging(host, nullptr, std::make_unique<PluginCaptureDevice>(nullptr, [noPlugin](QString *error) {
                        return loadCapturePlugin({noPlugin}, error);
                    }));
    imaging.startVideo();
    QTRY_COMPARE_WITH_TIMEOUT(window.control<QGroupBox>("视频分组框")->title(), u"视频未启动"_s, kWaitMs);
    // Tells this case from a source that cannot connect, which has the same title but would leave
    // a different text in the label below.
    QVERIFY(imaging.captureDevice()->backendMissing());
    auto *causes = window.control<QLabel>("无法连接原因标签");
    QCOMPARE(causes->text(), QString::fromUtf8(texts::kCaptureComponentMissing));
    // Shown on the diagnosis page (not the current one here).
    QVERIFY(!causes->isHidden());
    // isHidden looks at the label's own state alone. It can therefore be asked here, where the
    // window is never shown and another page is current.
    QVERIFY(!window.control<QWidget>("无法连接标签")->isHidden());
    QVERIFY(window.control<QWidget>("视频标签")->isHidden());
    QVERIFY(!imaging.capturePicture());
}

// The mode can be set by radio button or by menu action, and both have to show the same state
// whichever was used. "set.dll" keeps it as "1" for the video box and as an empty value for the
// card.
void ImagingWindowTest::captureModeByRadioButtonMenuAndRestart()
{
    auto s = std::make_unique<Started>();
    QVERIFY(s->waitForVideo());
    auto *card = s->c<QRadioButton>("采集卡取图单选框");
    auto *box = s->c<QRadioButton>("视频框取图单选框");
    QVERIFY(card->isChecked());

    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(s->setting("cjfs"), u"1"_s);
    QVERIFY(box->isChecked() && !card->isChecked());
    QVERIFY(s->win()->videoBoxAction()->isChecked() && !s->win()->captureCardAction()->isChecked());
    // The switch takes effect without connecting again: the same source now counts as 458 x 343,
    // and the report picture follows with 918 x 358.
    QCOMPARE(s->img()->video()->deviceFrameSize(), QSize(458, 343));
    QCOMPARE(s->img()->geometry().report, QSize(918, 358));
    // The focus may be on the tabs or on something inside them; staying on the radio button is
    // what must not happen.
    QVERIFY(s->win()->tabs()->hasFocus() || s->win()->tabs()->isAncestorOf(QApplication::focusWidget()));
    QVERIFY(s->capture());
    QCOMPARE(QImageReader(s->w->state().capturedPictures.last()).size(), QSize(458, 343));

    // The menu on the capture button.
    rightRelease(s->c<QPushButton>("采集图像按钮"));
    QMenu *menu = s->win()->captureModeMenu();
    QTRY_VERIFY(menu->isVisible());
    s->win()->captureCardAction()->trigger();
    // trigger() runs the action but does not close the popup as a click on it would, so the menu
    // is closed here before it can get in the way of later events.
    menu->hide();
    QCOMPARE(s->setting("cjfs"), QString());
    QVERIFY(card->isChecked() && !box->isChecked());
    QVERIFY(s->win()->captureCardAction()->isChecked() && !s->win()->videoBoxAction()->isChecked());
    QCOMPARE(s->img()->video()->deviceFrameSize(), QSize(720, 576));

    // The mode survives a restart.
    s->win()->videoBoxAction()->trigger();
    const QString programDir = s->env.programDir;
    // The old workstation has to be gone before the new one starts on the same folders. From here
    // on `card` and `box` point to destroyed buttons, which is why the checks below look them up
    // again.
    s->w.reset();
    s->startWorkstation();
    QVERIFY(s->c<QRadioButton>("视频框取图单选框")->isChecked());
    QVERIFY(s->win()->videoBoxAction()->isChecked());
    QCOMPARE(s->img()->video()->mode(), CaptureMode::VideoBox);
    QCOMPARE(s->img()->video()->deviceFrameSize(), QSize(458, 343));
}

// Follows a drag through its results: the bar's place, the region, the values in memory, the file
// and the sizes derived from them. The drags build on one another, so a change to one shifts the
// numbers after it.
void ImagingWindowTest::regionBarsDragWithLimitsAndWriteBack()
{
    Started s;
    QVERIFY(s.waitForVideo());
    auto *button = s.c<QPushButton>("采集区域按钮");
    QWidget *left = s.c<QWidget>("左标签");
    QWidget *right = s.c<QWidget>("右标签");
    QWidget *bottom = s.c<QWidget>("下标签");
    QCOMPARE(left->x(), 6);
    QCOMPARE(right->x(), 469);
    QCOMPARE(s.c<QWidget>("上标签")->y(), 37);
    QCOMPARE(bottom->y(), 385);

    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(button->text(), u"确认设置"_s);
    QVERIFY(left->isVisibleTo(s.win()) && bottom->isVisibleTo(s.win()));
    QCOMPARE(s.win()->hintLine()->text(),
             u"拖动蓝条可设置采集区域（即4根蓝条包围的区域），设置完毕点击<确认设置>按钮将蓝条隐藏。"_s);

    // The mouse moves on the screen while the bar follows it.
    auto drag = [](QWidget *bar, QPoint by) {
        const QPoint press = bar->mapToGlobal(QPoint(2, 2));
        QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(2, 2));
        // The local position is worked out anew for each move because the bar itself has moved.
        // With a drag of 100, once the bar has followed the first 50, the final point is at local
        // x = 52, not 102.
        QTest::mouseMove(bar, bar->mapFromGlobal(press + by / 2));
        QTest::mouseMove(bar, bar->mapFromGlobal(press + by));
        QTest::mouseRelease(bar, Qt::LeftButton, {}, bar->mapFromGlobal(press + by));
    };
    // Left bar 100 pixels right.
    drag(left, QPoint(100, 0));
    // The bar stands 6 to the right of the region's left edge: 100 + 6. The right edge stays at
    // 458, so the width shrinks to 358.
    QCOMPARE(left->x(), 106);
    QCOMPARE(s.img()->region(), (CaptureRegion{100, 358, 0, 343}));
    QCOMPARE(s.setting("jtqzb"), u"100"_s);
    QCOMPARE(s.setting("jtqkd"), u"358"_s);
    QCOMPARE(s.w->settings().values().region.left, 100);
    QCOMPARE(s.w->settings().values().region.width, 358);
    QCOMPARE(s.img()->geometry(), captureGeometry({720, 576}, {100, 358, 0, 343}));

    // Right bar far to the left: a region 15 pixels wide.
    drag(right, QPoint(-1000, 0));
    // The width stops at 15 and the bar at 100 + 15 + 11 = 126, held by the left edge, which this
    // drag does not move.
    QCOMPARE(right->x(), 126);
    QCOMPARE(s.img()->region(), (CaptureRegion{100, 15, 0, 343}));
    QCOMPARE(s.setting("jtqkd"), u"15"_s);
    // Bottom bar up by 43.
    drag(bottom, QPoint(0, -43));
    QCOMPARE(s.img()->region(), (CaptureRegion{100, 15, 0, 300}));
    QCOMPARE(s.setting("jtqgd"), u"300"_s);
    // A drag writes the sides it changes and leaves the others unset; jtqdb would otherwise hold
    // "0" by now.
    QCOMPARE(s.setting("jtqdb"), QString()); // the top bar never moved

    QVERIFY(s.capture());
    // The cut comes from the region as dragged: 15 * 720 / 458 and 300 * 576 / 343, rounded down,
    // make 23 x 503.
    QCOMPARE(QImageReader(s.w->state().capturedPictures.last()).size(), captureGeometry({720, 576}, s.img()->region()).cut);

    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(button->text(), u"采集区域"_s);
    QVERIFY(!left->isVisibleTo(s.win()));
    QVERIFY(s.win()->hintLine()->text().isEmpty());
}

// Follows the report picture through its arrangements. It holds at most two pictures, the current
// one and the previous one, and the half on which the current one is dropped decides the sides.
// Each step starts from the picture the step before it left.
void ImagingWindowTest::reportPictureFromListDragsAndFileDrops()
{
    Started s;
    QVERIFY(s.waitForVideo());
    QVERIFY(s.capture());
    QVERIFY(s.capture());
    auto *canvas = s.c<QLabel>("诊断画板");
    auto *full = s.c<QLabel>("模拟诊断画板");
    auto *save = s.c<QPushButton>("记录备案按钮");
    const CaptureGeometry g = s.img()->geometry(); // 720 x 576 cut: report 1477 x 576, half 735
    QCOMPARE(full->size(), g.report);
    QCOMPARE(s.c<QWidget>("合并图片画板")->size(), g.half);
    QVERIFY(canvas->pixmap().isNull());

    // Released outside the canvas: nothing.
    dragEntry(s.list(), 0, s.c<QWidget>("视频标签")->mapToGlobal(QPoint(200, 200)));
    QVERIFY(s.img()->canvas()->picture().isEmpty());

    // First drag: a single picture, and the save caption comes back.
    save->setText(u"记录成功！"_s);
    s.list()->setCurrentRow(0);
    dragEntry(s.list(), 0, canvasPoint(canvas, 400));
    QCOMPARE(save->text(), u"记录备案"_s);
    QCOMPARE(s.img()->canvas()->picture().arrangement(), Arrangement::Single);
    QCOMPARE(s.img()->reportPicture().size(), g.report);
    // The canvas shows the report picture reduced in proportion: 472 * 576 / 1477 is 184.
    QCOMPARE(canvas->pixmap().size(), QSize(472, 184));
    QCOMPARE(full->pixmap().size(), g.report);

    // Second onto the left half: it goes left, the first right.
    dragEntry(s.list(), 1, canvasPoint(canvas, 100));
    QCOMPARE(s.img()->canvas()->picture().arrangement(), Arrangement::CurrentLeft);
    const QImage two = s.img()->reportPicture();
    // The strip between the halves has to stay white. With 735 and 1477 this looks at columns 735
    // to 742, at half the height.
    for (int x = g.half.width(); x < g.report.width() - g.half.width() + 1; ++x)
        QCOMPARE(opaque(two.pixel(x, g.report.height() / 2)), qRgb(255, 255, 255));

    // The exported JPEG decodes to the report picture size.
    const QByteArray jpeg = s.img()->reportPictureJpeg();
    // These two bytes open a JPEG file, so this fails for an empty result or another format before
    // any decoding is tried.
    QVERIFY(jpeg.startsWith("\xff\xd8"));
    QCOMPARE(QImage::fromData(jpeg, "JPEG").size(), g.report);
    // Encoded in memory: the same bytes as the picture written to a BMP file,
    // read back and written as JPEG of quality 75, and no file left behind.
    QTemporaryDir scratch;
    const QString bmpPath = scratch.filePath(QStringLiteral("r.bmp"));
    const QString jpegPath = scratch.filePath(QStringLiteral("r.jpg"));
    QVERIFY(writeBmpFile(s.img()->reportPicture(), bmpPath));
    QImageWriter writer(jpegPath, "JPEG");
    writer.setQuality(75);
    QVERIFY(writer.write(QImage(bmpPath, "BMP")));
    QFile roundTrip(jpegPath);
    QVERIFY(roundTrip.open(QIODevice::ReadOnly));
    // Equal bytes ask for the same pixels, quality and encoder settings, which is stricter than
    // comparing decoded pictures. A change to the export's quality has to be made in this test
    // too.
    QCOMPARE(jpeg, roundTrip.readAll());
    QVERIFY(!QFile::exists(s.w->state().programFile(u"临时图片.jpg"_s)));

    // Double-click on the right half (the older picture): the newer stays alone.
    doubleClick(canvas, 400);
    // Dropped on the left, the newer picture is the current one and the older lies on the right.
    // Clearing that half leaves the newer with the whole report picture.
    QCOMPARE(s.img()->canvas()->picture().arrangement(), Arrangement::Single);
    QVERIFY(!s.img()->canvas()->picture().previous().present);

    // Files from the file manager: each a drop, in order; an unreadable one is an empty half.
    QTemporaryDir outside;
    QImage blue(300, 200, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    const QString bluePath = outside.filePath(QStringLiteral("blue.png"));
    QVERIFY(blue.save(bluePath));
    const QString broken = outside.filePath(QStringLiteral("broken.bmp"));
    QFile brokenFile(broken);
    QVERIFY(brokenFile.open(QIODevice::WriteOnly));
    // Starts with the two letters of a BMP file but has no header after them, so a look at the
    // first bytes is not enough to turn it down.
    brokenFile.write("BM but nothing more");
    brokenFile.close();
    // Two drops follow one another here. The second file pushes out the picture that was there
    // before; x = 300 is right of the middle, so the broken file, being current, takes the right
    // half and the blue one the left.
    dropFiles(canvas, {bluePath, broken}, 300);
    QCOMPARE(s.img()->canvas()->picture().arrangement(), Arrangement::CurrentRight);
    const QImage withBroken = s.img()->reportPicture();
    QCOMPARE(opaque(withBroken.pixel(g.half.width() / 2, g.report.height() / 2)), qRgb(0, 0, 255));
    QCOMPARE(opaque(withBroken.pixel(g.report.width() - g.half.width() / 2, g.report.height() / 2)),
             qRgb(255, 255, 255));

    // "清空图片" from the canvas menu.
    QTest::mousePress(canvas, Qt::RightButton, {}, QPoint(10, 10));
    QMenu *menu = s.win()->findChild<QMenu *>(u"图片框右键"_s);
    QVERIFY(menu);
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->actions().value(0)->text(), u"清空图片"_s);
    // trigger() acts on the entry whose text was just checked, so a changed menu order shows up as
    // a wrong text and not as a puzzling result further down.
    menu->actions().value(0)->trigger();
    menu->hide();
    QVERIFY(s.img()->canvas()->picture().isEmpty());
    QVERIFY(canvas->pixmap().isNull());
    QVERIFY(full->pixmap().isNull());
    // An empty report picture exports as white.
    const QImage white = QImage::fromData(s.img()->reportPictureJpeg(), "JPEG");
    QCOMPARE(white.size(), g.report);
    // JPEG is lossy, so near white is accepted instead of exactly 255.
    QVERIFY(qRed(white.pixel(100, 100)) > 250 && qBlue(white.pixel(100, 100)) > 250);
}

// The two ways of starting a new examination differ: a right press also captures a picture and
// puts it on the canvas, a left click leaves the canvas empty. Two pictures are placed first, so a
// leftover previous one would be noticed.
void ImagingWindowTest::newExaminationCaptureMakesTheSinglePicture()
{
    Started s;
    QVERIFY(s.waitForVideo());
    QVERIFY(s.capture());
    QVERIFY(s.capture());
    auto *canvas = s.c<QLabel>("诊断画板");
    dragEntry(s.list(), 0, canvasPoint(canvas, 100));
    dragEntry(s.list(), 1, canvasPoint(canvas, 400));
    QCOMPARE(s.img()->canvas()->picture().arrangement(), Arrangement::CurrentRight);

    // Clears the hint left by the captures above; otherwise the check of the hint further down
    // would pass without a new one being shown.
    s.win()->showHint({});
    s.c<QLineEdit>("姓名编辑框")->setText(u"张三"_s);
    // Unsaved both times (a name, then the captured picture): discarded when asked.
    s.choices = {Dialogs::Answer::No, Dialogs::Answer::No};
    QTest::mousePress(s.c<QPushButton>("新建按钮"), Qt::RightButton);
    QVERIFY(s.c<QLineEdit>("姓名编辑框")->text().isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(s.list()->count(), 3, kWaitMs);
    // A reference to the canvas's own picture, so the check after the left click sees the state at
    // that time and not a copy from here.
    const ReportPicture &picture = s.img()->canvas()->picture();
    QCOMPARE(picture.arrangement(), Arrangement::Single);
    QVERIFY(!picture.previous().present);
    // The picture on the canvas has to be the very cut that was stored, pixel for pixel, not a
    // second grab of a later frame.
    QCOMPARE(picture.current().image, rgb(QImage(s.w->state().capturedPictures.last(), "BMP")));
    QCOMPARE(s.win()->hintLine()->text(), u"如果对所采集的图像位置不满意，可点击<采集区域>按钮重新设置。"_s);

    QTest::mouseClick(s.c<QPushButton>("新建按钮"), Qt::LeftButton);
    QVERIFY(picture.isEmpty());
    QVERIFY(canvas->pixmap().isNull());
}

void ImagingWindowTest::capturesWithinOneSecondKeepEveryPicture()
{
    Started s;
    QVERIFY(s.waitForVideo());
    g_clockStep = 0;
    // A failed QVERIFY leaves the function at once. The guard sets the step back even then, so the
    // tests that follow still get a name of its own for each picture.
    const auto restore = qScopeGuard([] { g_clockStep = 1; });
    // Each click on a frame of its own; two still being written when the
    // next comes, three more once those are on disk.
    auto clickOnANewFrame = [&s] {
        // A fresh spy for each click waits for the next frame to arrive. Two clicks on one frame
        // would store equal pictures and spoil the count of different contents below.
        QSignalSpy frame(s.img()->captureDevice(), &CaptureDevice::frameReady);
        QVERIFY(frame.wait(kWaitMs));
        QTest::mouseClick(s.c<QPushButton>("采集图像按钮"), Qt::LeftButton);
    };
    // No wait between these two clicks: the second name has to avoid a file that may not be on
    // disk yet. The three clicks further down meet names already there, so looking in the folder
    // alone would not cover both cases.
    for (int i = 0; i < 2; ++i)
        clickOnANewFrame();
    QTRY_COMPARE_WITH_TIMEOUT(s.list()->count(), 2, kWaitMs);
    for (int i = 0; i < 3; ++i)
        clickOnANewFrame();
    QTRY_COMPARE_WITH_TIMEOUT(s.list()->count(), 5, kWaitMs);

    const QString second = imaging::pictureFileName(s.clock).chopped(4); // the name without ".bmp"
    const QStringList names{second + u".bmp"_s, second + u" (2).bmp"_s, second + u" (3).bmp"_s,
                            second + u" (4).bmp"_s, second + u" (5).bmp"_s};
    QStringList listed;
    for (const QString &path : s.w->state().capturedPictures)
        listed << QFileInfo(path).fileName();
    QCOMPARE(listed, names);
    QDir folder(s.folder());
    const QStringList files = folder.entryList({u"*.bmp"_s}, QDir::Files);
    QCOMPARE(files.size(), 5);
    // Compared as sets because the folder is read in sorted order, while the list above already
    // proves the order of capture.
    QCOMPARE(QSet<QString>(files.begin(), files.end()), QSet<QString>(names.begin(), names.end()));
    QSet<QByteArray> contents;
    for (const QString &name : names) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        contents.insert(file.readAll());
    }
    // Five different contents show that no picture was written over another or stored twice under
    // a second name.
    QCOMPARE(contents.size(), 5);
    // The number belongs to the caption, giving for example " 9-5-3 (2)". The caption therefore
    // begins at the space before the time, not at the last space in the name.
    QCOMPARE(s.list()->item(1)->text(), second.mid(second.lastIndexOf(u' ')) + u" (2)"_s);
}

void ImagingWindowTest::listShowsTheNewestCaptureWithItsCaption()
{
    Started s;
    QVERIFY(s.waitForVideo());
    QListWidget *list = s.list();
    QCOMPARE(list->size(), QSize(342, 82));
    // More captures than the list's width shows: each new one is in view,
    // thumbnail and caption above the scroll bar.
    for (int i = 1; i <= 8; ++i) {
        QVERIFY(s.capture());
        QCOMPARE(list->count(), i);
        // Both this rectangle and visualItemRect are in the viewport's coordinates, so they can be
        // compared directly. The scroll bar's top below is mapped to the list, which is what the
        // viewport's geometry refers to.
        const QRect viewport = list->viewport()->rect();
        QVERIFY(list->horizontalScrollBar()->isVisible());
        const int barTop = list->horizontalScrollBar()->mapTo(list, QPoint(0, 0)).y();
        QVERIFY(list->viewport()->geometry().bottom() < barTop);
        const QRect newest = list->visualItemRect(list->item(i - 1));
        QVERIFY2(viewport.contains(newest), qPrintable(u"capture %1"_s.arg(i)));
        // Room for the thumbnail and one line of text under it; a lower entry would lie in view
        // and still have its caption cut off.
        QVERIFY(newest.height() >= list->iconSize().height() + list->fontMetrics().height());
        QVERIFY(list->iconSize().height() >= 32);
    }
    QVERIFY(list->horizontalScrollBar()->value() > 0); // the first ones were scrolled away
    QVERIFY(!list->viewport()->rect().intersects(list->visualItemRect(list->item(0))));
}

// The menu actions work on the current row, and rows move up as entries are removed. The path
// expected at each step follows from the removals before it, so the steps cannot be reordered
// freely.
void ImagingWindowTest::listMenuClearButtonsAndOpenWith()
{
    Started s;
    QVERIFY(s.waitForVideo());
    for (int i = 0; i < 5; ++i)
        QVERIFY(s.capture());
    const QStringList paths = s.w->state().capturedPictures;
    QCOMPARE(paths.size(), 5);

    // The menu comes with a right-click on a selected entry.
    QListWidget *list = s.list();
    list->setCurrentRow(2);
    QCOMPARE(s.win()->hintLine()->text(),
             u"图片列表中的图片可以直接拖放到诊断图片框中。双击图片列表框中某图片，可展开浏览该图片。"_s);
    const QPoint at = list->visualItemRect(list->item(2)).center();
    // Sent to the viewport, where the entries live, with the position given both locally and on
    // the screen; the first finds the entry and the second places the menu.
    QContextMenuEvent context(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &context);
    QMenu *menu = s.img()->pictures()->menu();
    QTRY_VERIFY(menu->isVisible());
    QStringList items;
    for (QAction *a : menu->actions())
        items << (a->isSeparator() ? u"-"_s : a->text());
    // Later steps and the viewer test pick actions by their index here, the separator counting as
    // 2. A new entry shifts those numbers.
    QCOMPARE(items, (QStringList{u"查看图片"_s, u"打开方式"_s, u"-"_s, u"删此项不删文件"_s, u"删此项且删文件"_s}));
    menu->actions()[3]->trigger(); // 删此项不删文件
    menu->hide();
    QVERIFY(QFile::exists(paths[2]));
    QCOMPARE(s.w->state().capturedPictures, (QStringList{paths[0], paths[1], paths[3], paths[4]}));
    QCOMPARE(list->count(), 4);
    for (int i = 0; i < 4; ++i) {
        const QString path = s.w->state().capturedPictures[i];
        // Six characters make up a caption as long as the seconds have one digit, as in " 9-5-9".
        // At 9-5-10 the last one would be cut off, so no more clock readings may be added before
        // these captures.
        QCOMPARE(list->item(i)->text(), path.mid(path.lastIndexOf(QLatin1Char(' ')), 6));
    }
    // The thumbnails moved with their entries.
    const QImage thumbnailOfFourth = list->item(2)->icon().pixmap(64, 64).toImage();
    QVERIFY(!thumbnailOfFourth.isNull());

    // "删此项且删文件".
    list->setCurrentRow(0);
    menu->actions()[4]->trigger();
    QVERIFY(!QFile::exists(paths[0]));
    QCOMPARE(s.w->state().capturedPictures, (QStringList{paths[1], paths[3], paths[4]}));

    // "打开方式": the chosen program gets the picture as its one argument.
    const QString program = s.root.filePath(QStringLiteral("show picture"));
    const QString out = s.root.filePath(QStringLiteral("argument.txt"));
    QFile script(program);
    QVERIFY(script.open(QIODevice::WriteOnly));
    // The script writes the number of its arguments and the first of them to a file, so the test
    // can see exactly how it was called.
    script.write(QStringLiteral("#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '%1'\n").arg(out).toUtf8());
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    QString dialogTitle;
    s.img()->setProgramChooser([&](QWidget *) { return program; });
    // Pictures 0 and 2 are gone from the list by now, so row 1 is paths[3].
    list->setCurrentRow(1);
    menu->actions()[1]->trigger();
    // The shell creates the file before printf fills it, so its existence alone would let the test
    // read it empty.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out) && QFileInfo(out).size() > 0, kWaitMs);
    QFile written(out);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(written.readAll()), u"1|"_s + paths[3]);

    // The two clear buttons.
    QTest::mouseClick(s.c<QPushButton>("清空不删除按钮"), Qt::LeftButton);
    QCOMPARE(list->count(), 0);
    QVERIFY(s.w->state().capturedPictures.isEmpty());
    QVERIFY(QFile::exists(paths[1]) && QFile::exists(paths[3]) && QFile::exists(paths[4]));
    QVERIFY(s.capture());
    const QString last = s.w->state().capturedPictures.last();
    QFile::remove(paths[4]); // already gone: no complaint
    QTest::mouseClick(s.c<QPushButton>("清空且删除按钮"), Qt::LeftButton);
    QCOMPARE(list->count(), 0);
    QVERIFY(!QFile::exists(last));
    QVERIFY(QFile::exists(paths[1])); // no longer listed, so not deleted
}

// The window is the picture plus a strip of 31 above it, and its close button keeps 26 from the
// right: 576 + 31 = 607 and 720 - 26 = 694. The same sums give 271 and 294 for the picture of 320
// x 240.
void ImagingWindowTest::viewerIsOneWindowSizedToThePicture()
{
    Started s;
    QVERIFY(s.waitForVideo());
    QVERIFY(s.capture()); // 720 x 576
    QVERIFY(s.switchSource(u"lavfi:testsrc2=size=320x240:rate=25"_s));
    QVERIFY(s.capture()); // 320 x 240
    QListWidget *list = s.list();

    // Double-click on the first entry.
    const QPoint at = list->visualItemRect(list->item(0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
    PictureViewer *viewer = s.img()->viewer();
    QVERIFY(viewer->isOpen());
    QWidget *window = viewer->window();
    QCOMPARE(window->windowTitle(), u"图片"_s);
    QCOMPARE(window->size(), QSize(720, 607));
    QCOMPARE(window->findChild<QWidget *>(u"图形按钮1"_s)->pos(), QPoint(694, 5));
    QCOMPARE(window->findChild<QLabel *>(u"查看图片框"_s)->size(), QSize(720, 576));
    QCOMPARE(window->findChild<QLabel *>(u"标签1"_s)->text(), u"查看图片"_s);
    QCOMPARE(viewer->viewedPath(), s.w->state().capturedPictures[0]);

    // The second picture in the same window, where it was.
    window->move(30, 40);
    // Read back after the move instead of assuming 30,40, since a window manager may place the
    // window elsewhere.
    const QPoint place = window->pos();
    list->setCurrentRow(1);
    s.img()->pictures()->menu()->actions()[0]->trigger(); // 查看图片
    QCOMPARE(viewer->window(), window);
    QCOMPARE(window->size(), QSize(320, 271));
    QCOMPARE(window->pos(), place);
    QCOMPARE(window->findChild<QWidget *>(u"图形按钮1"_s)->x(), 294);

    // A picture deleted after capture: an empty window of the strip alone.
    QVERIFY(QFile::remove(s.w->state().capturedPictures[0]));
    list->setCurrentRow(0);
    s.img()->pictures()->menu()->actions()[0]->trigger();
    QCOMPARE(window->findChild<QLabel *>(u"查看图片框"_s)->size(), QSize(0, 0));
    // Nothing is left but the strip. A missing file has to make the viewer let go of the picture
    // it showed before.
    QCOMPARE(window->height(), 31);

    // Larger than the screen: the window stays within it and the picture scrolls.
    QImage large(3000, 2500, QImage::Format_RGB32);
    large.fill(Qt::gray);
    const QString largePath = s.root.filePath(QStringLiteral("large.png"));
    QVERIFY(large.save(largePath));
    viewer->show(largePath);
    const QSize screen = window->screen()->availableSize();
    // A condition of the test itself: on a screen as large as the picture there would be nothing
    // to limit and the checks below would prove nothing.
    QVERIFY(screen.width() < 3000 && screen.height() < 2531);
    // boundedTo takes the smaller width and the smaller height separately, so the window may lose
    // the picture's proportions while the label inside keeps its full size.
    QCOMPARE(window->size(), QSize(3000, 2531).boundedTo(screen));
    QCOMPARE(window->findChild<QLabel *>(u"查看图片框"_s)->size(), QSize(3000, 2500));
    auto *scroll = window->findChild<QScrollArea *>();
    QVERIFY(scroll->horizontalScrollBar()->maximum() > 0 && scroll->verticalScrollBar()->maximum() > 0);

    // The close button ends it; the next view opens a new one.
    QTest::mouseClick(window->findChild<QPushButton *>(u"图形按钮1"_s), Qt::LeftButton);
    QTRY_VERIFY(!viewer->isOpen());
    QVERIFY(viewer->viewedPath().isEmpty());
    list->setCurrentRow(1);
    s.img()->pictures()->menu()->actions()[0]->trigger();
    QVERIFY(viewer->isOpen());
    // A new window starts in the corner; the place 30,40 belonged to the one that was closed.
    QCOMPARE(viewer->window()->pos(), QPoint(0, 0));

    // Escape closes it as well.
    QVERIFY(QTest::qWaitForWindowActive(viewer->window()));
    QTest::keyClick(viewer->window(), Qt::Key_Escape);
    QTRY_VERIFY(!viewer->isOpen());
    QVERIFY(viewer->viewedPath().isEmpty());
}

// The dialogs have to open without blocking: the click returns while the dialog is up, and the
// test then finds it by its object name and accepts it.
void ImagingWindowTest::sourceAndFormatDialogsRememberTheChoice()
{
    Started s;
    QVERIFY(s.waitForVideo());
    QTest::mouseClick(s.c<QPushButton>("视频设备按钮"), Qt::LeftButton);
    auto *source = s.win()->findChild<QDialog *>(u"视频设备对话框"_s);
    QVERIFY(source);
    QTRY_VERIFY(source->isVisible());
    auto *devices = source->findChild<QComboBox *>(u"设备组合框"_s);
    // A machine with real capture devices lists more than one, so the count has a lower bound and
    // the current source is expected in first place.
    QVERIFY(devices->count() >= 1);
    QCOMPARE(devices->itemText(0), QString::fromUtf8(kPal));
    QCOMPARE(source->findChild<QComboBox *>(u"端口组合框"_s)->currentText(), u"设备默认端口"_s);
    // Serves both dialogs, since wait() looks for a signal that arrives during the call and is not
    // misled by the earlier one.
    QSignalSpy opened(s.img()->captureDevice(), &CaptureDevice::opened);
    source->accept();
    QVERIFY(opened.wait(kWaitMs)); // connected again with the choice
    QCOMPARE(s.setting("spsb"), QString::fromUtf8(kPal));
    // The default port is stored as an empty value, which is read back as "keep what the device
    // does".
    QCOMPARE(s.setting("spdk"), QString());

    QTest::mouseClick(s.c<QPushButton>("视频格式按钮"), Qt::LeftButton);
    auto *format = s.win()->findChild<QDialog *>(u"视频格式对话框"_s);
    QVERIFY(format);
    auto *formats = format->findChild<QListWidget *>(u"格式列表框"_s);
    // The device's default comes first, followed by the one size this source offers.
    QCOMPARE(formats->count(), 2);
    QCOMPARE(formats->item(0)->text(), u"设备默认格式"_s);
    QVERIFY(formats->item(1)->text().contains(u"720 x 576"_s));
    formats->setCurrentRow(1);
    format->accept();
    QVERIFY(opened.wait(kWaitMs));
    QCOMPARE(s.setting("spfbl"), u"720x576"_s);
    // The pixel format's name depends on the source, so the test asks just that one was stored.
    QVERIFY(!s.setting("spgs").isEmpty());
    QCOMPARE(s.img()->video()->deviceFrameSize(), QSize(720, 576));
}

// On a real X display: F4 from another connection (a foot switch) and a
// drag of a list entry and of an edge bar with the real pointer, which
// goes through the mouse grabs.
void ImagingWindowTest::realKeyAndPointerOnX11()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display");
    Started s;
    QVERIFY(s.waitForVideo());
    // Checked first, because without the system-wide grab the key could still arrive through the
    // window's own shortcut and hide the failure.
    QVERIFY(s.img()->systemHotKeyActive());
    Display *x = XOpenDisplay(nullptr);
    QVERIFY(x);
    auto flush = [x] {
        XFlush(x);
        // XSync returns once the server has dealt with the requests. The window reads its events
        // in the loop that qWait runs, so both steps are needed.
        XSync(x, False);
        QTest::qWait(50); // let the window take the events in
    };
    const KeyCode f4 = XKeysymToKeycode(x, XK_F4);
    XTestFakeKeyEvent(x, f4, True, CurrentTime);
    XTestFakeKeyEvent(x, f4, False, CurrentTime);
    flush();
    QTRY_COMPARE_WITH_TIMEOUT(s.list()->count(), 1, kWaitMs);
    // Taken once, not by both the grab and the window's own shortcut: a
    // picture taken now is listed second.
    QVERIFY(s.capture());
    QCOMPARE(s.list()->count(), 2);

    auto pointerDrag = [&](QPoint from, QPoint to) {
        XTestFakeMotionEvent(x, -1, from.x(), from.y(), CurrentTime);
        flush();
        XTestFakeButtonEvent(x, 1, True, CurrentTime);
        flush();
        // A stop halfway gives the drag a move before it reaches its target, as a hand would. The
        // flush after each step keeps moves and button changes apart, and -1 stands for the screen
        // the pointer is on.
        XTestFakeMotionEvent(x, -1, from.x() + (to.x() - from.x()) / 2, from.y() + (to.y() - from.y()) / 2, CurrentTime);
        flush();
        XTestFakeMotionEvent(x, -1, to.x(), to.y(), CurrentTime);
        flush();
        XTestFakeButtonEvent(x, 1, False, CurrentTime);
        flush();
    };
    QListWidget *list = s.list();
    const QPoint entry = list->viewport()->mapToGlobal(list->visualItemRect(list->item(0)).center());
    auto *canvas = s.c<QLabel>("诊断画板");
    pointerDrag(entry, canvasPoint(canvas, 100));
    QTRY_VERIFY_WITH_TIMEOUT(!s.img()->canvas()->picture().isEmpty(), kWaitMs);
    // Released outside the canvas: nothing more.
    pointerDrag(entry, s.c<QWidget>("视频标签")->mapToGlobal(QPoint(100, 100)));
    // The drag released outside must add nothing. A second picture would have turned the first one
    // into the previous.
    QCOMPARE(s.img()->canvas()->picture().previous().present, false);

    QTest::mouseClick(s.c<QPushButton>("采集区域按钮"), Qt::LeftButton);
    QWidget *right = s.c<QWidget>("右标签");
    const QPoint bar = right->mapToGlobal(QPoint(2, 100));
    // From 458 wide, 58 to the left leaves 400, well clear of both limits, so the result shows the
    // distance itself.
    pointerDrag(bar, bar - QPoint(58, 0));
    QTRY_COMPARE_WITH_TIMEOUT(s.img()->region(), (CaptureRegion{0, 400, 0, 343}), kWaitMs);
    QCOMPARE(s.setting("jtqkd"), u"400"_s);
    XCloseDisplay(x);
}

// Runs the private slots in the order of their declaration. The include below brings in the
// meta-object code, which a Q_OBJECT class defined in a .cpp file needs.
QTEST_MAIN(ImagingWindowTest)
#include "imaging_window_test.moc"
