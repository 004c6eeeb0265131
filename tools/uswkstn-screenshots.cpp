// Pictures of the workstation for the README: the real window on the display
// it is given (scripts/run uses a virtual one), with a database of its own in
// the working folder "超声工作站示例" of the temporary folder (a fixed,
// readable name, as its path shows on the login page; made empty at the start
// and removed at the end), FFmpeg's test picture as the video source, and one
// examination with two captured pictures stored. Each picture is the window
// at its own size, pixel for pixel.
//
//   uswkstn-screenshots OUTDIR     writes diagnosis.png, records.png, settings.png
//   uswkstn-screenshots OUTDIR --help-pages
//                                  also login.png, diseases.png and search.png,
//                                  the pictures of the user's guide (docs/help)
//   uswkstn-screenshots OUTDIR --overview DB
//                                  only overview.png and overview-sex.png: the window
//                                  统计分析 over DB (a generated database; it is
//                                  opened as the workstation opens it, so give a copy)
#include "DiagnosisSelection.h"
#include "ExaminationSaving.h"
#include "GbkText.h"
#include "Imaging.h"
#include "LoginPage.h"
#include "MainWindow.h"
#include "PageTabs.h"
#include "RecordSchema.h"
#include "RecordsPage.h"
#include "SearchPanel.h"
#include "StatisticsWindow.h"
#include "ReportCanvas.h"
#include "Workstation.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QLockFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>

#include <cstdio>
#include <cstring>

#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Lets the window work until `done` holds, at most `ms` milliseconds.
bool waitFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

// The working folder of one run. Its path shows in the window, so it has a
// readable name of its own rather than a random temporary one; a lock beside
// it keeps two runs apart.
class WorkFolder {
public:
    WorkFolder()
        : m_path(QDir::tempPath() + u"/超声工作站示例"_s)
        , m_lock(m_path + u".lock"_s)
    {
    }
    ~WorkFolder()
    {
        if (m_made && !QDir(m_path).removeRecursively())
            std::fprintf(stderr, "could not remove %s\n", qPrintable(m_path));
    }
    // Makes the folder empty; false with the reason on standard error.
    bool make()
    {
        if (!m_lock.tryLock(0)) {
            std::fprintf(stderr, "%s is in use by another run (lock %s)\n", qPrintable(m_path),
                         qPrintable(m_lock.fileName()));
            return false;
        }
        const QFileInfo info(m_path);
        if (info.isSymLink() || (info.exists() && (!info.isDir() || info.ownerId() != ::getuid()))) {
            std::fprintf(stderr, "%s is not a folder of this user: remove it first\n", qPrintable(m_path));
            return false;
        }
        // Left behind by a run that was stopped.
        if (info.exists() && !QDir(m_path).removeRecursively()) {
            std::fprintf(stderr, "could not empty %s\n", qPrintable(m_path));
            return false;
        }
        if (!QDir().mkdir(m_path)) {
            std::fprintf(stderr, "could not make %s\n", qPrintable(m_path));
            return false;
        }
        m_made = true;
        return true;
    }
    QString filePath(const QString &name) const { return m_path + u'/' + name; }

private:
    QString m_path;
    QLockFile m_lock;
    bool m_made = false;
};

// The window at its own size, one pixel of the picture per pixel of the
// window (main() switches the screen's scaling off), so the guide shows it
// sharp; a picture of any other size is not written.
bool shoot(QWidget *window, const QString &path)
{
    QApplication::processEvents();
    const QImage picture = window->grab().toImage();
    if (picture.size() != window->size()) {
        std::fprintf(stderr, "%s not written: the picture is %dx%d, the window %dx%d\n", qPrintable(path),
                     picture.width(), picture.height(), window->width(), window->height());
        return false;
    }
    if (picture.save(path))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

void click(MainWindow *window, const char *name)
{
    if (auto *button = window->control<QAbstractButton>(name))
        button->click();
}

// A workstation's folders inside `root`, messages on standard error and
// every question answered Yes.
StartupEnvironment environmentIn(const WorkFolder &root)
{
    StartupEnvironment env = StartupEnvironment::forThisProcess();
    env.programDir = root.filePath(u"程序"_s);
    env.tempDir = root.filePath(u"tmp"_s);
    env.desktopDir = root.filePath(u"桌面"_s);
    env.executablePath = env.programDir + u"/uswkstn"_s;
    env.logPath.clear();
    for (const QString &d : {env.programDir, env.tempDir, env.desktopDir})
        QDir().mkpath(d);
    env.inform = [](QWidget *, const QString &) {};
    env.dialogs.inform = [](QWidget *, const QString &, const QString &text) {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    };
    env.dialogs.askYesNo = [](QWidget *, const QString &, const QString &) { return true; };
    return env;
}

// The overview window over a database of many examinations, as a doctor
// opens it from the records tab: by month, then by sex.
int overview(const QString &out, const QString &database)
{
    WorkFolder root;
    if (!root.make())
        return 1;
    StartupEnvironment env = environmentIn(root);
    Workstation workstation(env);
    if (!workstation.start())
        return 1;
    MainWindow *window = workstation.window();
    window->control<QLineEdit>("数据库编辑框")->setText(database);
    workstation.login()->logIn();
    window->tabs()->setCurrentIndex(MainWindow::RecordsPage);
    window->control<QDateTimeEdit>("时间段日期框1")->setDate(QDate(2023, 1, 1));
    window->control<QDateTimeEdit>("时间段日期框2")->setDate(QDate(2023, 12, 31));
    click(window, "统计分析按钮");
    auto *statistics = window->findChild<StatisticsWindow *>(u"统计分析"_s);
    if (!statistics || !waitFor([&] { return !statistics->counting(); }, 20000)) {
        std::fprintf(stderr, "the overview did not count\n");
        return 1;
    }
    waitFor([] { return false; }, 500); // the chart's animation-free layout settles
    if (!shoot(statistics, out + u"/overview.png"_s))
        return 1;
    auto *grouping = statistics->findChild<QComboBox *>(u"统计分组组合框"_s);
    grouping->setCurrentIndex(grouping->findText(u"按性别"_s));
    if (!waitFor([&] { return !statistics->counting(); }, 20000))
        return 1;
    waitFor([] { return false; }, 500);
    if (!shoot(statistics, out + u"/overview-sex.png"_s))
        return 1;
    std::printf("overview screenshots written to %s\n", qPrintable(out));
    window->setProperty("closeWithoutQuestions", true);
    window->close();
    workstation.shutdown();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // Pictures at the window's own size: no scaling for a high-density screen.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCALE_FACTOR");
    QApplication app(argc, argv);
    if (argc == 4 && std::strcmp(argv[2], "--overview") == 0) {
        const QString out = QString::fromLocal8Bit(argv[1]);
        QDir().mkpath(out);
        QFont font(u"Noto Sans CJK SC"_s);
        font.setPointSize(9);
        QApplication::setFont(font);
        return overview(out, QString::fromLocal8Bit(argv[3]));
    }
    const bool helpPages = argc == 3 && std::strcmp(argv[2], "--help-pages") == 0;
    if (argc != 2 && !helpPages) {
        std::fprintf(stderr, "usage: uswkstn-screenshots OUTDIR [--help-pages]\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    QFont font(u"Noto Sans CJK SC"_s);
    font.setPointSize(9);
    QApplication::setFont(font);

    WorkFolder root;
    if (!root.make())
        return 1;
    StartupEnvironment env = environmentIn(root);
    {
        QFile settings(env.programDir + u"/set.dll"_s);
        if (settings.open(QIODevice::WriteOnly))
            settings.write(gbk::encode(u"[set]\r\nspsb=lavfi:testsrc2=size=720x576:rate=25\r\n"
                                       "[jcys]\r\njcysxm=李医生§王医生§\r\n"
                                       "[sjks]\r\n内科=张医生§\r\n外科=\r\n妇产科=赵医生§\r\n"_s));
    }
    const QString database = root.filePath(u"超声检查.edb"_s);
    if (!RecordSchema::createDatabase(database)) {
        std::fprintf(stderr, "cannot create the database\n");
        return 1;
    }

    Workstation workstation(env);
    if (!workstation.start())
        return 1;
    MainWindow *window = workstation.window();
    window->activateWindow();
    window->control<QLineEdit>("数据库编辑框")->setText(database);
    if (helpPages && !shoot(window, out + u"/login.png"_s))
        return 1;
    workstation.login()->logIn();
    imaging::Imaging *imaging = workstation.imaging();
    imaging->startVideo();
    if (!waitFor([&] { return imaging->videoRunning(); }, 20000)) {
        std::fprintf(stderr, "no video\n");
        return 1;
    }
    waitFor([] { return false; }, 1500); // a few frames in the video area

    // Two pictures, side by side in the report picture.
    QStringList captured;
    QObject::connect(imaging, &imaging::Imaging::pictureCaptured, [&](const QString &path) { captured << path; });
    imaging->capturePicture();
    waitFor([&] { return captured.size() == 1; }, 10000);
    waitFor([] { return false; }, 700);
    imaging->capturePicture();
    if (!waitFor([&] { return captured.size() == 2; }, 10000)) {
        std::fprintf(stderr, "pictures not captured\n");
        return 1;
    }
    imaging->canvas()->dropFile(captured[0], false);
    imaging->canvas()->dropFile(captured[1], true);

    // The particulars and a composed report.
    window->control<QLineEdit>("姓名编辑框")->setText(u"张三"_s);
    window->control<QLineEdit>("性别编辑框")->setText(u"男"_s);
    window->control<QLineEdit>("年龄编辑框")->setText(u"45"_s);
    window->control<QLineEdit>("地址编辑框")->setText(u"门诊"_s);
    window->control<QComboBox>("送检科室组合框")->setEditText(u"内科"_s);
    window->control<QComboBox>("送检医师组合框")->setEditText(u"张医生"_s);
    window->control<QComboBox>("检查医师组合框")->setEditText(u"李医生"_s);
    for (const char *organ : {"肝脏选择框", "胆囊选择框", "胰腺选择框", "脾脏选择框", "右肾选择框", "左肾选择框"})
        window->control<QCheckBox>(organ)->click();
    click(window, "快速描述按钮");
    click(window, "快速结论按钮");
    workstation.saving()->save();
    if (!shoot(window, out + u"/diagnosis.png"_s))
        return 1;
    if (helpPages) {
        // The disease list of the liver, opened as a right click opens it.
        auto *liver = window->control<QCheckBox>("肝脏选择框");
        const QPointF at(liver->width() / 2, liver->height() / 2);
        QMouseEvent press(QEvent::MouseButtonPress, at, liver->mapToGlobal(at), Qt::RightButton, Qt::RightButton, {});
        QApplication::sendEvent(liver, &press);
        const bool shot = shoot(window, out + u"/diseases.png"_s);
        click(window, "确认并退出按钮");
        if (!shot)
            return 1;
    }

    window->tabs()->setCurrentIndex(MainWindow::RecordsPage);
    auto *tree = window->control<QTreeWidget>("树型框1");
    tree->expandAll();
    workstation.recordsPage()->select(2);
    if (!shoot(window, out + u"/records.png"_s))
        return 1;
    if (helpPages) {
        window->control<QLineEdit>("搜姓名编辑框")->setText(u"张三"_s);
        workstation.searchPanel()->startSearch();
        auto *results = window->control<QTreeWidget>("搜索结果超级列表框");
        if (!waitFor([&] { return results->topLevelItemCount() > 0; }, 10000)) {
            std::fprintf(stderr, "nothing found\n");
            return 1;
        }
        waitFor([] { return false; }, 500);
        if (!shoot(window, out + u"/search.png"_s))
            return 1;
    }

    window->tabs()->setCurrentIndex(MainWindow::SettingsPage);
    if (!shoot(window, out + u"/settings.png"_s))
        return 1;
    std::printf("screenshots written to %s\n", qPrintable(out));
    window->setProperty("closeWithoutQuestions", true);
    window->close();
    workstation.shutdown();
    return 0;
}
