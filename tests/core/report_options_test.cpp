// The report options of the settings tab: the title printed, the paper, the
// report type, and the medical logo with its window.
#include "FileSizeLimit.h"
#include "AppState.h"
#include "BuiltinLogo.h"
#include "IniFile.h"
#include "LogoSettings.h"
#include "MainWindow.h"
#include "PageTabs.h"
#include "ReportLogo.h"
#include "ReportOptions.h"
#include "Settings.h"
#include "StartedWorkstation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using settings::Key;

namespace {

const QString kOwnLogo = QString::fromUtf8(printing::kOwnLogoFileName);

// A missing file gives an empty array, so comparing with QByteArray() also checks that a file is
// absent or empty.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A write that takes fewer bytes than given counts as a failure. The file is closed on return, so
// the caller can read it at once.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A small square PNG, not the size of the built-in logo.
QByteArray pngBytes(QColor colour)
{
    // PNG is lossless, so the fill colour survives encoding and tests can compare single pixels
    // exactly.
    QImage image(30, 30, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// An own logo chosen in an earlier run.
void writeOwnLogoSettings(const QString &programDir, const QByteArray &logo)
{
    // The picture and the settings belong together: the keys below say that an own logo is chosen,
    // and this is the file they refer to.
    writeFile(programDir + u'/' + kOwnLogo, logo);
    IniFile ini(programDir + u'/' + settings::fileName());
    // All three keys hold the same value, and their section and name come from the settings table,
    // so the test repeats neither.
    for (Key key : {Key::LogoChoice, Key::LogoRemembered, Key::LogoOwnFlag})
        ini.writeValue(QString::fromUtf8(settings::spec(key).section), QString::fromUtf8(settings::spec(key).name),
                       settings::logoOwn());
}

// A running, logged-in workstation whose message list starts empty, so a test can compare the
// whole list with what its own clicks caused.
struct Started : StartedWorkstation {
    // On the settings tab, where the options are.
    explicit Started(Options options = {}) : StartedWorkstation(withLogin(std::move(options)))
    {
        win()->tabs()->setCurrentIndex(MainWindow::SettingsPage);
        messages.clear(); // only what the options say
    }
    // Static because it runs while the base class is still waiting to be constructed: the login
    // flag must be in the options before start-up uses them.
    static Options withLogin(Options o)
    {
        o.loggedIn = true;
        return o;
    }
    QString stored(Key key) const { return w->settings().stored(key); }
    QString programFile(const QString &name) const { return env.programDir + u'/' + name; }
    QCheckBox *logoBox() const { return c<QCheckBox>("显示标志选择框"); }
    // Looked up by object name on every call, so it gives null when the main window has no such
    // child.
    QDialog *logoWindow() const { return win()->findChild<QDialog *>(u"选择医疗标志窗口"_s); }
    // Gives null both when the window is missing and when it holds no such widget of type T, so a
    // wrong name shows up as a null pointer and not as a failed comparison.
    template <typename T> T *inLogoWindow(const char *name) const
    {
        return logoWindow() ? logoWindow()->findChild<T *>(QString::fromUtf8(name)) : nullptr;
    }
};

} // namespace

// titleChanges and logoActions call the logic directly without a window, and the other tests go
// through the widgets of a Started workstation. A slot ending in _data fills the rows for the slot
// of the same name, which then runs once per row.
class ReportOptionsTest : public QObject {
    Q_OBJECT
private slots:
    void titleChanges_data();
    void titleChanges();
    void logoActions_data();
    void logoActions();
    void titleButtonStoresAndHoldsTheTitle_data();
    void titleButtonStoresAndHoldsTheTitle();
    void paperAndReportTypeFollowTheChosenItem();
    void ownLogoBeforeAnyWasChosenKeepsTheBuiltInOne();
    void pngChosenAsOwnLogoIsStoredByteForByte();
    void fileThatIsNoPictureIsRefused();
    void ownLogoOnAFullDiskKeepsTheOldOne();
    void untickedBoxShowsNoLogoAndTickingRestoresTheRememberedOne();
};

// The stored title and the title in force differ once nothing is left after removing spaces: the
// stored one is empty while a default title is in force.
void ReportOptionsTest::titleChanges_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("inForce");
    QTest::addColumn<QString>("message");
    // Both the ordinary space and the full-width one are removed, inside the title as well as at
    // its ends.
    QTest::newRow("half- and full-width spaces") << u" 澄川　市 人民医院　超声报告单 "_s << u"澄川市人民医院超声报告单"_s
                                                 << u"澄川市人民医院超声报告单"_s << u"报告单标题设置成功"_s;
    // The trailing space of the message is part of the expected text.
    QTest::newRow("spaces only") << u" 　 　"_s << QString() << u"超声影像报告单"_s
                                 << u"报告单标题：超声影像报告单 "_s;
    QTest::newRow("empty") << QString() << QString() << u"超声影像报告单"_s << u"报告单标题：超声影像报告单 "_s;
}

void ReportOptionsTest::titleChanges()
{
    QFETCH(QString, typed);
    const options::TitleChange change = options::titleChange(typed);
    // QTEST compares with the named column of the current row.
    QTEST(change.stored, "stored");
    QTEST(change.inForce, "inForce");
    QTEST(change.message, "message");
}

// Choice is what applies now, remembered is what a later opening goes back to. They part only in
// the hide row, where the choice becomes 不显 and 自选 stays remembered.
void ReportOptionsTest::logoActions_data()
{
    QTest::addColumn<bool>("ownBefore");  // an own logo was chosen in an earlier run
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<QString>("image");   // "builtin", "own" or "none"
    QTest::newRow("open, nothing chosen") << false << u"open"_s << u"默认"_s << u"默认"_s << u"builtin"_s;
    QTest::newRow("open, own remembered") << true << u"open"_s << u"自选"_s << u"自选"_s << u"own"_s;
    // Asking for the own logo when there is none falls back to the default in both values.
    QTest::newRow("own, none chosen yet") << false << u"own"_s << u"默认"_s << u"默认"_s << u"builtin"_s;
    QTest::newRow("own") << true << u"own"_s << u"自选"_s << u"自选"_s << u"own"_s;
    QTest::newRow("default") << true << u"default"_s << u"默认"_s << u"默认"_s << u"builtin"_s;
    QTest::newRow("hide") << true << u"hide"_s << u"不显"_s << u"自选"_s << u"none"_s;
}

// The logo's settings without any window.
void ReportOptionsTest::logoActions()
{
    QFETCH(bool, ownBefore);
    QFETCH(QString, action);
    QTemporaryDir dir;
    AppState state;
    // LogoSettings finds the picture through this directory and leaves the resulting image in the
    // same state object, which is checked below.
    state.programDir = dir.path();
    const QByteArray own = pngBytes(Qt::red);
    // Must come before load(), which is what brings the earlier run's keys into the settings
    // object.
    if (ownBefore)
        writeOwnLogoSettings(dir.path(), own);
    settings::Settings stored(state.programFile(settings::fileName()));
    stored.load();
    LogoSettings logo(stored, state);
    if (action == u"open"_s)
        logo.open();
    else if (action == u"own"_s)
        logo.useOwn();
    else if (action == u"default"_s)
        logo.useDefault();
    else
        logo.hide();
    // The same column is checked twice, against the logo object and against the settings, because
    // the two must agree after each action.
    QTEST(logo.choice(), "choice");
    QTEST(stored.stored(Key::LogoChoice), "choice");
    QTEST(logo.remembered(), "remembered");
    QTEST(stored.stored(Key::LogoRemembered), "remembered");
    QFETCH(QString, image);
    if (image == u"none"_s) {
        QVERIFY(state.logo.isNull());
    } else {
        const QImage expected = image == u"own"_s ? printing::readPicture(state.programFile(kOwnLogo)) : builtinLogo();
        // Without this, a picture that failed to load would equal an empty state.logo and the
        // comparison would pass for nothing.
        QVERIFY(!expected.isNull());
        QCOMPARE(state.logo, expected);
    }
    // No action may create, change or delete the own logo's file, not even choosing the default or
    // hiding the logo.
    QCOMPARE(bytesOf(state.programFile(kOwnLogo)), ownBefore ? own : QByteArray());
}

// The last column is the title a fresh load gives. For the cleared row it differs from the title
// in force: the running program uses 超声影像报告单, while the next load gives XX医院超声影像报告单.
void ReportOptionsTest::titleButtonStoresAndHoldsTheTitle_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("inForce");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("nextStart");
    QTest::newRow("title") << u"澄川 人民医院　超声报告单"_s << u"澄川人民医院超声报告单"_s << u"澄川人民医院超声报告单"_s
                           << u"提示|报告单标题设置成功"_s << u"澄川人民医院超声报告单"_s;
    QTest::newRow("cleared") << u"　 "_s << QString() << u"超声影像报告单"_s
                             << u"提示|报告单标题：超声影像报告单 "_s << u"XX医院超声影像报告单"_s;
}

void ReportOptionsTest::titleButtonStoresAndHoldsTheTitle()
{
    QFETCH(QString, typed);
    StartedWorkstation::Options options;
    options.setKeys = {{u"bgdbt"_s, u"旧标题"_s}};
    Started s(options);
    // Proves that the old title was loaded, so the later checks see a real replacement.
    QCOMPARE(s.w->state().reportTitle, u"旧标题"_s);
    s.c<QLineEdit>("报告单标题编辑框")->setText(typed);
    s.click("报告单标题按钮");
    QTEST(s.w->state().reportTitle, "inForce");
    QCOMPARE(s.messages.size(), 1);
    QTEST(s.messages.first(), "message");
    QTEST(s.setting("set", "bgdbt"), "stored");
    // A second settings object on the same file plays the next start: it knows only what the
    // button wrote to disk.
    settings::Settings next(s.settingsPath());
    QTEST(next.load().reportTitle, "nextStart");
}

void ReportOptionsTest::paperAndReportTypeFollowTheChosenItem()
{
    Started s;
    auto *paper = s.c<QComboBox>("报告单纸张组合框");
    // Item 0 is 16开 paper and item 1 is A4.
    QCOMPARE(paper->currentIndex(), 0);
    // Start-up and entering the tab set the box without writing.
    QVERIFY(!QFile::exists(s.settingsPath()) || !bytesOf(s.settingsPath()).contains("bgdzz"));

    // The key presses go through the box as a user's would, so the test covers the path from the
    // changed item to the file, the values in memory and the hint line.
    paper->setFocus();
    QTest::keyClick(paper, Qt::Key_Down);
    QCOMPARE(s.setting("set", "bgdzz"), u"1"_s);
    QVERIFY(s.w->settings().values().a4Paper);
    QCOMPARE(s.win()->hintLine()->text(),
             u"当前用A4纸打印报告，若需16开纸打印请右击<打印报告>按钮或到设置标签页进行设置。"_s);
    QTest::keyClick(paper, Qt::Key_Up);
    // Going back to the first item reads as empty text, not as "0".
    QCOMPARE(s.setting("set", "bgdzz"), QString());
    QVERIFY(!s.w->settings().values().a4Paper);
    QCOMPARE(s.win()->hintLine()->text(),
             u"当前用16开纸打印报告，若需A4纸打印请右击<打印报告>按钮或到设置标签页进行设置。"_s);

    // The report type the findings are composed in follows at once.
    auto *type = s.c<QComboBox>("报告类型组合框");
    QCOMPARE(type->currentIndex(), 0);
    type->setFocus();
    QTest::keyClick(type, Qt::Key_Down);
    QCOMPARE(s.setting("set", "bgdlx"), u"1"_s);
    // The flag runs against the index: item 0 means a colour report, and item 1, stored as "1",
    // means none.
    QVERIFY(!s.w->settings().values().colourReport);
    QTest::keyClick(type, Qt::Key_Up);
    QCOMPARE(s.setting("set", "bgdlx"), QString());
    QVERIFY(s.w->settings().values().colourReport);
    QVERIFY(s.messages.isEmpty());
}

void ReportOptionsTest::ownLogoBeforeAnyWasChosenKeepsTheBuiltInOne()
{
    Started s;
    QVERIFY(!s.logoBox()->isChecked());
    // Ticking the box is what opens the window.
    QTest::mouseClick(s.logoBox(), Qt::LeftButton);
    QDialog *window = s.logoWindow();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->windowTitle(), u"选择医疗标志"_s);
    QCOMPARE(window->height(), 143);
    QVERIFY(s.inLogoWindow<QRadioButton>("默认标志单选框")->isChecked());

    QTest::mouseClick(s.inLogoWindow<QRadioButton>("自选标志单选框"), Qt::LeftButton);
    // The click on the own logo is undone: with no own picture to show, the selection jumps back
    // to the default, and the settings and the image in force stay with it.
    QVERIFY(s.inLogoWindow<QRadioButton>("默认标志单选框")->isChecked());
    QCOMPARE(s.stored(Key::LogoChoice), u"默认"_s);
    QCOMPARE(s.stored(Key::LogoRemembered), u"默认"_s);
    QCOMPARE(s.w->state().logo, builtinLogo());
    QVERIFY(!s.inLogoWindow<QLabel>("标志图片框")->pixmap().isNull());
    QVERIFY(!QFile::exists(s.programFile(kOwnLogo)));
}

void ReportOptionsTest::pngChosenAsOwnLogoIsStoredByteForByte()
{
    Started s;
    const QByteArray png = pngBytes(Qt::blue);
    // Stands for the file picked in the dialog. Its name does not match the 标志图片* pattern used
    // below, so it can never be counted as a leftover.
    s.chosenPicture = s.root.filePath(u"院徽.png"_s);
    QVERIFY(writeFile(s.chosenPicture, png));
    // An earlier own logo is replaced whole.
    QVERIFY(writeFile(s.programFile(kOwnLogo), pngBytes(Qt::green)));

    QTest::mouseClick(s.logoBox(), Qt::LeftButton);
    QTest::mouseClick(s.inLogoWindow<QPushButton>("浏览标志"), Qt::LeftButton);
    QCOMPARE(s.pictureDialogs, QStringList{u"选择自定义标志"_s});
    QCOMPARE(bytesOf(s.programFile(kOwnLogo)), png);
    // Nothing else is left beside it.
    QCOMPARE(QDir(s.env.programDir).entryList({u"标志图片*"_s}, QDir::Files | QDir::Hidden),
             QStringList{kOwnLogo});
    for (Key key : {Key::LogoChoice, Key::LogoRemembered, Key::LogoOwnFlag})
        QCOMPARE(s.stored(key), u"自选"_s);
    QVERIFY(s.inLogoWindow<QRadioButton>("自选标志单选框")->isChecked());
    // A point near the far corner of the 30 by 30 picture: a pixmap that was smaller or showed
    // another logo would not be blue there.
    QCOMPARE(s.inLogoWindow<QLabel>("标志图片框")->pixmap().toImage().pixelColor(28, 28), QColor(Qt::blue));
    QVERIFY(!s.w->state().logo.isNull());
    QCOMPARE(s.w->state().logo.size(), QSize(30, 30));
    QVERIFY(s.messages.isEmpty());

    // A cancelled dialog changes nothing.
    s.chosenPicture.clear();
    QTest::mouseClick(s.inLogoWindow<QPushButton>("浏览标志"), Qt::LeftButton);
    QCOMPARE(bytesOf(s.programFile(kOwnLogo)), png);
    QCOMPARE(s.w->state().logo.size(), QSize(30, 30));

    // 确定 closes the window and leaves the box ticked.
    QTest::mouseClick(s.inLogoWindow<QPushButton>("按钮1"), Qt::LeftButton);
    QVERIFY(!s.logoWindow()->isVisible());
    QVERIFY(s.logoBox()->isChecked());
}

// The copy cannot be completed: the earlier own logo stays byte for byte,
// nothing is left beside it and the doctor is told.
void ReportOptionsTest::ownLogoOnAFullDiskKeepsTheOldOne()
{
    Started s;
    // The old logo is green and the new one blue, so the byte comparison at the end can tell which
    // of them is on disk.
    const QByteArray old = pngBytes(Qt::green);
    QVERIFY(writeFile(s.programFile(kOwnLogo), old));
    s.chosenPicture = s.root.filePath(u"院徽.png"_s);
    QVERIFY(writeFile(s.chosenPicture, pngBytes(Qt::blue)));
    QTest::mouseClick(s.logoBox(), Qt::LeftButton);
    {
        // Half the old logo's size is too little for the new picture, which is the same plain
        // square in another colour. The block limits the object's lifetime to the one click.
        FileSizeLimit full(qint64(old.size()) / 2);
        QVERIFY(full.ok());
        QTest::mouseClick(s.inLogoWindow<QPushButton>("浏览标志"), Qt::LeftButton);
    }
    QCOMPARE(s.messages, QStringList{u"提示|标志图片无法写入程序目录，标志未更换。"_s});
    QCOMPARE(bytesOf(s.programFile(kOwnLogo)), old);
    QCOMPARE(QDir(s.env.programDir).entryList({u"标志图片*"_s}, QDir::Files | QDir::Hidden), QStringList{kOwnLogo});
}

void ReportOptionsTest::fileThatIsNoPictureIsRefused()
{
    Started s;
    s.chosenPicture = s.root.filePath(u"说明.bmp"_s);
    // The first two bytes are the usual bitmap signature and the name ends in .bmp, so only an
    // attempt to decode the content shows that it is no picture.
    QVERIFY(writeFile(s.chosenPicture, "BM but not really a bitmap"));
    QTest::mouseClick(s.logoBox(), Qt::LeftButton);
    QTest::mouseClick(s.inLogoWindow<QPushButton>("浏览标志"), Qt::LeftButton);
    QCOMPARE(s.messages, QStringList{u"提示|所选文件不是图片，标志未更换。"_s});
    // The refusal must come before anything is copied into the program directory.
    QVERIFY(!QFile::exists(s.programFile(kOwnLogo)));
    QCOMPARE(s.stored(Key::LogoChoice), u"默认"_s); // as opening the window left it
    QCOMPARE(s.setting("BZTP", "mctp"), QString());
    QCOMPARE(s.setting("BZTP", "mczx"), QString());
    QVERIFY(s.inLogoWindow<QRadioButton>("默认标志单选框")->isChecked());
    // The logo in force is still the one that opening the window selected.
    QCOMPARE(s.w->state().logo, builtinLogo());
}

void ReportOptionsTest::untickedBoxShowsNoLogoAndTickingRestoresTheRememberedOne()
{
    StartedWorkstation::Options options;
    // The hook gets the program directory and writes the logo and its keys there, so that start-up
    // finds them as left by an earlier run.
    options.before = [](const QString &programDir) {
        writeOwnLogoSettings(programDir, pngBytes(Qt::red));
    };
    Started s(options);
    // The size shows that the own logo is in force from start-up on, before the box or the window
    // is touched.
    QCOMPARE(s.w->state().logo.size(), QSize(30, 30));
    QCheckBox *box = s.logoBox();
    QVERIFY(!box->isChecked()); // as designed, whatever the logo

    // The hint of the box.
    s.win()->hintLine()->clear();
    // The event is built by hand with no button held and sent straight to the box, so the test
    // does not depend on the real pointer. sendEvent returns after delivery, so the hint can be
    // checked at once.
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), box->mapToGlobal(QPointF(3, 3)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(box, &move);
    QCOMPARE(s.win()->hintLine()->text(), u"显示医疗标志选择框被勾选，或被鼠标右击，均可弹出医疗标志设置窗口。"_s);

    // Right button: the window opens; closing it otherwise than by 确定 ticks the box too.
    QTest::mousePress(box, Qt::RightButton);
    QVERIFY(s.logoWindow() && s.logoWindow()->isVisible());
    QVERIFY(s.inLogoWindow<QRadioButton>("自选标志单选框")->isChecked());
    s.logoWindow()->close();
    QVERIFY(box->isChecked());

    // The box is ticked by now, so this click unticks it: the logo is hidden, and the window must
    // not open.
    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(!box->isChecked());
    QCOMPARE(s.stored(Key::LogoChoice), u"不显"_s);
    QVERIFY(s.w->state().logo.isNull());
    QVERIFY(!s.logoWindow()->isVisible());

    // Hiding replaced only the choice. Ticking again reads the remembered value, so the choice
    // goes from 不显 back to 自选 without a file being picked again.
    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(s.logoWindow()->isVisible());
    QVERIFY(s.inLogoWindow<QRadioButton>("自选标志单选框")->isChecked());
    QCOMPARE(s.stored(Key::LogoChoice), u"自选"_s);
    // Red is the colour written before start-up, so the image in force is again the own logo.
    QCOMPARE(s.w->state().logo.pixelColor(5, 5), QColor(Qt::red));
    QVERIFY(s.messages.isEmpty());
}

QTEST_MAIN(ReportOptionsTest)
#include "report_options_test.moc"
