// Start-up, settings and page rules, driven through the real main window.
#include "AppState.h"
#include "GbkText.h"
#include "MainWindow.h"
#include "PageTabs.h"
#include "Workstation.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// A workstation in folders of its own, with a clock and message box the test controls.
struct Bench {
    // The folder and everything in it is deleted when the Bench goes, so a Bench is declared
    // before the workstations that run in it and so outlives them.
    QTemporaryDir root;
    QString programDir, tempDir, desktopDir;
    // Read through the clock in env(), so a test moves the time by assigning here before it starts
    // a workstation.
    QDateTime now = QDateTime(QDate(2026, 12, 13), QTime(12, 0));
    // Texts passed to inform, oldest first; nothing clears the list between the workstations of
    // one Bench.
    QStringList messages;

    // The folders must exist before writeSettings() or a start uses them. Two of the names are
    // Chinese, so paths outside ASCII are exercised by each test.
    Bench()
    {
        programDir = root.filePath(u"程序"_s);
        tempDir = root.filePath(QStringLiteral("tmp"));
        desktopDir = root.filePath(u"桌面"_s);
        for (const QString &d : {programDir, tempDir, desktopDir})
            QDir().mkpath(d);
    }

    // Each call gives a fresh copy aimed at the same folders, which lets one test run several
    // workstations over the same files. The two lambdas hold this Bench's address: it must not be
    // moved or destroyed while a workstation can still call them.
    StartupEnvironment env()
    {
        StartupEnvironment e;
        e.programDir = programDir;
        e.executablePath = programDir + QStringLiteral("/uswkstn");
        e.tempDir = tempDir;
        e.desktopDir = desktopDir;
        e.now = [this] { return now; };
        e.inform = [this](QWidget *, const QString &text) { messages << text; };
        return e;
    }

    // Replaces the whole settings file, in GBK as the program stores it. Call it before start(),
    // since the tests expect the values to be in the controls once start() returns.
    void writeSettings(const QString &text)
    {
        QFile f(programDir + QStringLiteral("/set.dll"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(gbk::encode(text));
    }

    // The names are UTF-8 literals, many of them Chinese, hence fromUtf8 and not a Latin-1
    // conversion.
    QString program(const char *name) const { return programDir + QLatin1Char('/') + QString::fromUtf8(name); }
};

// Looks a control up through the window by its name. A wrong name or type gives a warning that
// names the control and then null, so the log tells which lookup failed when the caller goes on to
// use the pointer.
template <typename T> T *find(Workstation &w, const char *name)
{
    T *c = w.window()->control<T>(name);
    if (!c)
        qWarning("missing control %s", name);
    return c;
}

// Sends a real click to the middle of the tab, so the rules for locked pages apply as they do for
// a user. Calling setCurrentIndex() would not show whether a click is refused.
void clickTab(PageTabs *tabs, int index)
{
    QTabBar *bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

} // namespace

// Qt Test runs each private slot as a test of its own, and the slot ending in _data feeds rows to
// its namesake. Each slot makes its own Bench, so no files carry over from one test to another.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void emptySettingsStartWithDefaults();
    void storedSettingsReachTheControls();
    void addressLayoutFollowsCaptionLength_data();
    void addressLayoutFollowsCaptionLength();
    void pagesLockAndUnlock();
    void hintLineAndTemplateButtonFollowTheMouse();
    void filesOfStartUpAndShutdown();
    void loginPageFirstThenTheRest();
    void desktopLauncherOnlyWhenNoneAimsAtProgram();
    void pictureFolderAdviceBeforeTen();
    void secondStartCallsTheWindowForward();
};

void MainWindowTest::emptySettingsStartWithDefaults()
{
    Bench b;
    // The file exists but holds no key, so each value checked below is a default.
    b.writeSettings(QString());
    Workstation w(b.env());
    QVERIFY(w.start());
    MainWindow *win = w.window();

    QCOMPARE(win->windowTitle(), u"澄川超声工作站 V3.5"_s);
    QCOMPARE(win->height(), 687);
    QCOMPARE(win->tabs()->geometry(), QRect(4, 4, 988, 679));
    QCOMPARE(win->tabs()->currentIndex(), 0);
    QCOMPARE(win->hintLine()->geometry(), QRect(368, 4, 620, 20));

    QCOMPARE(find<QComboBox>(w, "报告单纸张组合框")->currentText(), u"16开纸"_s);
    QCOMPARE(find<QComboBox>(w, "报告类型组合框")->currentText(), u"彩超报告"_s);
    QVERIFY(find<QRadioButton>(w, "采集卡取图单选框")->isChecked());
    QVERIFY(!find<QRadioButton>(w, "视频框取图单选框")->isChecked());
    QVERIFY(win->captureCardAction()->isChecked());
    QVERIFY(!win->videoBoxAction()->isChecked());
    QCOMPARE(find<QComboBox>(w, "字体大小组合框")->currentText(), u"默认 10磅"_s);
    QCOMPARE(find<QPlainTextEdit>(w, "超声所见编辑框")->font().pointSize(), 10);
    QCOMPARE(find<QLineEdit>(w, "报告单标题编辑框")->text(), u"XX医院超声影像报告单"_s);
    QCOMPARE(find<QLabel>(w, "地址标签")->text(), u"地址"_s);
    // Hidden is the default for the template button; xsanniu=显示 in the next test brings it up and
    // ticks the box.
    QVERIFY(find<QWidget>(w, "个人模板按钮")->isHidden());
    QVERIFY(!find<QCheckBox>(w, "显示个人模板按钮选择框")->isChecked());
    QCOMPARE(w.state().logo.size(), QSize(106, 106));
    QCOMPARE(find<QLineEdit>(w, "数据库编辑框")->text(), u"数据库未指定"_s);
    QVERIFY(!find<QLabel>(w, "首次使用提示标签")->isHidden());
    // With no password stored, the field shows a notice in readable text, hence the Normal echo
    // mode. A stored dlmm value empties the field and turns it to Password.
    QCOMPARE(find<QLineEdit>(w, "登陆码编辑框")->text(), u"未设密码可直接登录"_s);
    QCOMPARE(find<QLineEdit>(w, "登陆码编辑框")->echoMode(), QLineEdit::Normal);
    const CaptureRegion r = w.settings().values().region;
    QCOMPARE(QList<int>({r.left, r.width, r.top, r.height}), QList<int>({0, 458, 0, 343}));
    // The four markers sit at fixed distances from the capture region: left + 6, left + width +
    // 11, top + 37 and top + height + 42. Here 0 + 458 + 11 = 469 and 0 + 343 + 42 = 385.
    QCOMPARE(find<QWidget>(w, "左标签")->x(), 6);
    QCOMPARE(find<QWidget>(w, "右标签")->x(), 469);
    QCOMPARE(find<QWidget>(w, "上标签")->y(), 37);
    QCOMPARE(find<QWidget>(w, "下标签")->y(), 385);
}

void MainWindowTest::storedSettingsReachTheControls()
{
    Bench b;
    // Covers the less obvious forms: a department with an empty value (外科=) still counts, the §
    // after the last doctor adds no third name, and the width of 600 is more than the region
    // allows.
    b.writeSettings(QStringLiteral(
        "[sjks]\r\n内科=张三§\r\n外科=\r\n"
        "[jcys]\r\njcysxm=王医生§李医生§\r\ndlmm=$argon2id$stored\r\n"
        "[set]\r\nztdx=13\r\nbgdzz=1\r\nbgdlx=1\r\ncjfs=1\r\nbgdbt=城南医院\r\nxsanniu=显示\r\n"
        "jtqzb=20\r\njtqkd=600\r\njtqdb=10\r\njtqgd=100\r\n"
        "[sjk]\r\nsjkdz=/data/超声库\r\n[BZTP]\r\nbztp=不显\r\n"));
    Workstation w(b.env());
    QVERIFY(w.start());

    const QStringList departments{u"内科"_s, u"外科"_s};
    for (const char *name : {"送检科室组合框", "送检科室设置组合框", "送检医师所在科组合框", "导出科组合框"}) {
        auto *box = find<QComboBox>(w, name);
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        // Only the last two entries are compared, so a box may list entries of its own ahead of
        // the stored departments.
        QVERIFY2(items.mid(items.size() - 2) == departments, name);
    }
    for (const char *name : {"检查医师组合框", "检查医师设置组合框"}) {
        auto *box = find<QComboBox>(w, name);
        QCOMPARE(box->count(), 2);
        QCOMPARE(box->itemText(1), u"李医生"_s);
    }
    QCOMPARE(find<QLineEdit>(w, "登陆码编辑框")->echoMode(), QLineEdit::Password);
    QVERIFY(find<QLineEdit>(w, "登陆码编辑框")->text().isEmpty());
    // The box shows the path with .edb added, while the file keeps it without, as checked at the
    // end.
    QCOMPARE(find<QLineEdit>(w, "数据库编辑框")->text(), u"/data/超声库.edb"_s);
    QVERIFY(find<QLabel>(w, "首次使用提示标签")->isHidden());
    // A size the list does not offer still applies to the boxes.
    QCOMPARE(find<QComboBox>(w, "字体大小组合框")->currentIndex(), -1);
    for (const char *name : {"超声所见编辑框", "超声提示编辑框", "备注编辑框"})
        QCOMPARE(find<QWidget>(w, name)->font().pointSize(), 13);
    QCOMPARE(find<QLineEdit>(w, "报告单标题编辑框")->text(), u"城南医院"_s);
    // The leading space belongs to the entry's text; a comparison without it fails.
    QCOMPARE(find<QComboBox>(w, "报告单纸张组合框")->currentText(), u" A4纸"_s);
    QCOMPARE(find<QComboBox>(w, "报告类型组合框")->currentText(), u"B超报告"_s);
    QVERIFY(!w.settings().values().colourReport);
    QVERIFY(find<QRadioButton>(w, "视频框取图单选框")->isChecked());
    QVERIFY(!find<QRadioButton>(w, "采集卡取图单选框")->isChecked());
    QVERIFY(w.window()->videoBoxAction()->isChecked());
    QCOMPARE(find<QWidget>(w, "设备原始图片画板")->size(), find<QWidget>(w, "视频标签")->size());
    QVERIFY(!find<QWidget>(w, "个人模板按钮")->isHidden());
    QVERIFY(find<QCheckBox>(w, "显示个人模板按钮选择框")->isChecked());
    // bztp=不显 leaves no logo at all, where the default is a picture of 106 by 106.
    QVERIFY(w.state().logo.isNull());
    QCOMPARE(find<QWidget>(w, "左标签")->x(), 26);
    // The stored 600 was cut to 458, so the right marker is at 489 and not at 631.
    QCOMPARE(find<QWidget>(w, "右标签")->x(), 20 + 458 + 11);
    QCOMPARE(find<QWidget>(w, "上标签")->y(), 47);
    QCOMPARE(find<QWidget>(w, "下标签")->y(), 10 + 100 + 42);

    // The stored path keeps its form; only the clamped width was written back.
    QFile f(b.program("set.dll"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString text = gbk::decode(f.readAll());
    QVERIFY(text.contains(u"sjkdz=/data/超声库\r\n"_s));
    QVERIFY(text.contains(QStringLiteral("jtqkd=458\r\n")));
}

// The three-character captions widen the label by 10, and what follows moves right by 10. The
// combo box gives up the same 10 in width, so its right edge stays put: 404 + 82 = 486 and 414 +
// 72 = 486.
void MainWindowTest::addressLayoutFollowsCaptionLength_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QList<int>>("places"); // label width, edit left, 科室 left, combo left, combo width
    QTest::newRow("0") << "0" << "地址" << QList<int>{26, 282, 378, 404, 82};
    QTest::newRow("1") << "1" << "住院号" << QList<int>{36, 292, 388, 414, 72};
    QTest::newRow("2") << "2" << "门诊号" << QList<int>{36, 292, 388, 414, 72};
    QTest::newRow("3") << "3" << "床号" << QList<int>{26, 282, 378, 404, 82};
    QTest::newRow("4") << "4" << "部位" << QList<int>{26, 282, 378, 404, 82};
}

void MainWindowTest::addressLayoutFollowsCaptionLength()
{
    QFETCH(QString, kind);
    QFETCH(QString, caption);
    QFETCH(QList<int>, places);
    Bench b;
    b.writeSettings(QStringLiteral("[dz]\r\ndzh=") + kind + QStringLiteral("\r\n"));
    Workstation w(b.env());
    QVERIFY(w.start());
    QCOMPARE(find<QLabel>(w, "地址标签")->text(), caption);
    // Same order as the places column, since the two lists are compared entry by entry.
    const QList<int> actual{find<QWidget>(w, "地址标签")->width(), find<QWidget>(w, "地址编辑框")->x(),
                            find<QWidget>(w, "科室标签")->x(), find<QWidget>(w, "送检科室组合框")->x(),
                            find<QWidget>(w, "送检科室组合框")->width()};
    QCOMPARE(actual, places);
}

void MainWindowTest::pagesLockAndUnlock()
{
    // No settings file is written here, so this also covers a start without one.
    Bench b;
    Workstation w(b.env());
    QVERIFY(w.start());
    MainWindow *win = w.window();
    // QApplication::focusWidget() is null unless a window of the program is active, and the focus
    // check further down depends on it.
    QApplication::setActiveWindow(win);
    PageTabs *tabs = win->tabs();

    auto enabled = [tabs] {
        QList<bool> e;
        for (int i = 0; i < 6; ++i)
            e << tabs->isPageEnabled(i);
        return e;
    };
    // Only the login page (0) and the help page (5) are open while locked.
    const QList<bool> lockedPattern{true, false, false, false, false, true};
    QCOMPARE(enabled(), lockedPattern);

    // Before login a click on a working page does nothing; help can be read.
    clickTab(tabs, 2);
    QCOMPARE(tabs->currentIndex(), 0);
    win->showHint(u"旧提示"_s);
    clickTab(tabs, 5);
    QCOMPARE(tabs->currentIndex(), 5);
    QVERIFY(win->hintLine()->text().isEmpty());
    clickTab(tabs, 0);

    // Logged in: every page usable, diagnosis page shown.
    w.state().records.loggedIn = true;
    // The test sets the login flag itself and calls unlock() directly, so no password is involved.
    win->unlock();
    QCOMPARE(tabs->currentIndex(), 1);
    QCOMPARE(enabled(), QList<bool>(6, true));
    auto *findings = find<QPlainTextEdit>(w, "超声所见编辑框");
    findings->setPlainText(u"肝脏形态大小正常"_s);

    // The settings page shows the paper chosen elsewhere.
    w.settings().setA4Paper(true);
    clickTab(tabs, 3);
    QCOMPARE(find<QComboBox>(w, "报告单纸张组合框")->currentText(), u" A4纸"_s);

    // Back to the login page locks at once; help stays usable.
    clickTab(tabs, 0);
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(enabled(), lockedPattern);
    // Focus may arrive only after events are handled, so this waits where a plain compare could
    // run too early.
    QTRY_COMPARE(QApplication::focusWidget(), find<QWidget>(w, "登陆码编辑框"));
    clickTab(tabs, 1);
    QCOMPARE(tabs->currentIndex(), 0);
    clickTab(tabs, 5);
    QCOMPARE(tabs->currentIndex(), 5);

    // Unlocking again keeps what the pages held.
    win->unlock();
    QCOMPARE(tabs->currentIndex(), 1);
    QCOMPARE(findings->toPlainText(), u"肝脏形态大小正常"_s);
}

void MainWindowTest::hintLineAndTemplateButtonFollowTheMouse()
{
    // The same moves are made in both modes; only the last check, on the template button, differs
    // between them.
    for (const QString &mode : {u"默认"_s, u"显示"_s}) {
        Bench b;
        b.writeSettings(QStringLiteral("[set]\r\nxsanniu=") + mode + QStringLiteral("\r\n"));
        Workstation w(b.env());
        QVERIFY(w.start());
        MainWindow *win = w.window();
        w.state().records.loggedIn = true;
        win->unlock();
        auto *button = find<QWidget>(w, "个人模板按钮");
        // Shown by hand in both modes, so that a hidden button at the end can only come from the
        // mouse move.
        button->show();

        auto *save = find<QWidget>(w, "记录备案按钮");
        win->setHint(save, u"保存本次检查"_s);
        QTest::mouseMove(save, save->rect().center());
        QCOMPARE(win->hintLine()->text(), u"保存本次检查"_s);
        // The hint stays until something else writes or clears the line.
        QTest::mouseMove(find<QWidget>(w, "诊断分组框"), QPoint(491, 300)); // a bare strip of the group
        QVERIFY(win->hintLine()->text().isEmpty());

        // Moving over the tab control hides the template button in the automatic mode only.
        QTest::mouseMove(win->tabs(), QPoint(340, 12)); // right of the tab strip
        QCOMPARE(button->isHidden(), mode == u"默认"_s);
    }
}

// The login page shows first; the other pages and their wiring follow after
// the first paint, or before whatever needs them.
void MainWindowTest::loginPageFirstThenTheRest()
{
    Bench b;
    b.writeSettings(QString());
    // A copy kept in a variable, so that the dialog can be replaced before the three workstations
    // below are made from it.
    StartupEnvironment env = b.env();
    int databaseDialogs = 0;
    // Counts the calls and returns an empty path, so no database is chosen and no real dialog
    // blocks the test.
    env.dialogs.chooseDatabase = [&](QWidget *, const QString &, bool) {
        ++databaseDialogs;
        return QString();
    };
    {
        Workstation w(env);
        QVERIFY(w.start());
        MainWindow *win = w.window();
        // No events have run since start(), so nothing has been painted yet. This test looks
        // widgets up with findChild, which searches only those that already exist.
        QVERIFY(!win->restBuilt());
        auto *newDatabase = win->findChild<QPushButton *>(u"新建数据库按钮"_s);
        QVERIFY(newDatabase);
        QVERIFY(!win->findChild<QWidget *>(u"视频分组框"_s));
        // A button pressed before the rest is built is handled.
        QTest::mouseClick(newDatabase, Qt::LeftButton);
        // Both must hold after one click: the rest was built, and the click still reached its
        // handler exactly once.
        QVERIFY(win->restBuilt());
        QCOMPARE(databaseDialogs, 1);
    }
    {
        Workstation w(env);
        QVERIFY(w.start());
        MainWindow *win = w.window();
        auto *database = win->findChild<QLineEdit *>(u"数据库编辑框"_s);
        QCOMPARE(database->text(), u"数据库未指定"_s);
        // Stands for text entered before the other pages exist; building them must not set the
        // field back to its default.
        database->setText(u"/数据/超声库.edb"_s);
        QVERIFY(!win->restBuilt());
        win->activateWindow();
        QTRY_VERIFY(win->restBuilt()); // the first paint
        QCOMPARE(database->text(), u"/数据/超声库.edb"_s);
        // The password is what the doctor types first, before and after.
        QTRY_COMPARE(QApplication::focusWidget(), win->findChild<QLineEdit *>(u"登陆码编辑框"_s));
        QVERIFY(win->findChild<QComboBox *>(u"送检科室组合框"_s)->isEditable());
    }
    {
        Workstation w(env);
        QVERIFY(w.start());
        MainWindow *win = w.window();
        // Changing the page is enough to build the rest at once, with no paint and no click.
        win->tabs()->setCurrentIndex(MainWindow::HelpPage);
        QVERIFY(win->restBuilt());
        QVERIFY(win->findChild<QWidget *>(u"帮助超文本浏览框"_s)->isVisible());
        QVERIFY(!win->findChild<QWidget *>(u"视频分组框"_s)->isVisible());
    }
}

void MainWindowTest::filesOfStartUpAndShutdown()
{
    Bench b;
    {
        Workstation w(b.env());
        QVERIFY(w.start());
        QVERIFY(QFile::exists(b.program("临时库.edb")));
        QFile templ(b.program("个人模板.txt"));
        // The size in bytes of the template file a start creates when there is none. It is
        // compared again below, once the file has been deleted.
        QCOMPARE(templ.size(), qint64(742));
        // The upgrade's working file is removed at shutdown too.
        QFile sortFile(b.program("排序库.edb"));
        // Made by hand, as nothing in this test runs an upgrade that would leave one.
        QVERIFY(sortFile.open(QIODevice::WriteOnly));
        sortFile.close();
        // Called outright so that the removals can be checked while the workstation object still
        // exists.
        w.shutdown();
        QVERIFY(!QFile::exists(b.program("临时库.edb")));
        QVERIFY(!QFile::exists(b.program("排序库.edb")));
    }
    // An edited template file survives the next start; a deleted one comes back.
    {
        QFile templ(b.program("个人模板.txt"));
        QVERIFY(templ.open(QIODevice::WriteOnly));
        templ.write(gbk::encode(u"[甲状腺]\r\n正常=自编★◎◆\r\n"_s));
    }
    {
        Workstation w(b.env());
        QVERIFY(w.start());
        QFile templ(b.program("个人模板.txt"));
        QVERIFY(templ.open(QIODevice::ReadOnly));
        QCOMPARE(gbk::decode(templ.readAll()), u"[甲状腺]\r\n正常=自编★◎◆\r\n"_s);
    }
    QVERIFY(QFile::remove(b.program("个人模板.txt")));
    {
        Workstation w(b.env());
        QVERIFY(w.start());
        QCOMPARE(QFile(b.program("个人模板.txt")).size(), qint64(742));
    }
}

void MainWindowTest::desktopLauncherOnlyWhenNoneAimsAtProgram()
{
    Bench b;
    const QString ours = b.desktopDir + u"/澄川超声工作站.desktop"_s;
    auto writeLauncher = [&](const QString &file, const QString &exec) {
        QFile f(b.desktopDir + QLatin1Char('/') + file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[Desktop Entry]\nType=Application\nName=x\nExec=%1\n").arg(exec).toUtf8());
    };
    // A launcher for another program must not count, so the first start still adds its own.
    writeLauncher(u"别的.desktop"_s, QStringLiteral("/usr/bin/other"));
    {
        Workstation w(b.env());
        QVERIFY(w.start());
        QVERIFY(QFile::exists(ours));
    }
    QVERIFY(QFile::remove(ours));
    // This one has another file name and its path in quotes, yet it aims at the program. The match
    // therefore goes by the Exec line, quotes aside, and not by the launcher's name.
    writeLauncher(u"改名的.desktop"_s, QLatin1Char('"') + b.programDir + QStringLiteral("/uswkstn\""));
    {
        Workstation w(b.env());
        QVERIFY(w.start());
        QVERIFY(!QFile::exists(ours));
    }
}

void MainWindowTest::pictureFolderAdviceBeforeTen()
{
    Bench b;
    const QString folder = b.desktopDir + u"/超声检查图片/2026"_s;
    QVERIFY(QDir().mkpath(folder));
    {
        // A sparse file: 150 MB of size without 150 MB of disk.
        QFile big(folder + QStringLiteral("/a.bmp"));
        QVERIFY(big.open(QIODevice::WriteOnly));
        QVERIFY(big.resize(150LL * 1048576));
    }
    // The limit is exact: at 10:00 the start says nothing, at 9:59 it advises.
    b.now = QDateTime(QDate(2026, 12, 13), QTime(10, 0));
    {
        Workstation w(b.env());
        QVERIFY(w.start());
        QVERIFY(b.messages.isEmpty());
    }
    b.now = QDateTime(QDate(2026, 12, 13), QTime(9, 59));
    {
        Workstation w(b.env());
        QVERIFY(w.start());
        // Compares the whole list, so the advice must come once and nothing else may be said. The
        // earlier start left the list empty.
        QCOMPARE(b.messages, QStringList{QStringLiteral(
                                 "电脑桌面“超声检查图片”文件夹中图片过多，建议闲暇时手动清理。\r\n"
                                 "删除此文件夹中的图片不影响数据库已记录的报告单图片。")});
    }
    // The program only advises; the picture keeps its full size.
    QCOMPARE(QFileInfo(folder + QStringLiteral("/a.bmp")).size(), 150LL * 1048576);
}

void MainWindowTest::secondStartCallsTheWindowForward()
{
    Bench b;
    // Must stay alive to the end: the second start shares its temp folder and has to find it
    // running.
    Workstation first(b.env());
    QVERIFY(first.start());
    MainWindow *win = first.window();
    // The user has minimised the workstation and works in another window.
    QWidget elsewhere;
    elsewhere.show();
    win->showMinimized();
    elsewhere.activateWindow();
    // Waits until the other window is really active; otherwise the later check could pass without
    // the workstation having come forward.
    QTRY_VERIFY(elsewhere.isActiveWindow());
    QVERIFY(win->isMinimized());

    Workstation second(b.env());
    QVERIFY(!second.start());
    // The second start ends without having made a window of its own.
    QVERIFY(!second.window());
    // Both workstations live in this one process, so the first can act on the request only when
    // events run, which the waiting check allows.
    QTRY_VERIFY(win->isActiveWindow());
    QVERIFY(!win->isMinimized());
    QVERIFY(win->isVisible());
}

// Supplies main() with a QApplication, which the widgets need before any of them is made.
QTEST_MAIN(MainWindowTest)
#include "mainwindow_test.moc"
