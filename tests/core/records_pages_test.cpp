// Login, saving, the record tree and view, deleting and counting, driven
// through the real window with real database files.
#include "ExaminationSaving.h"
#include "Imaging.h"
#include "IniFile.h"
#include "LoginPage.h"
#include "MainWindow.h"
#include "PageDamage.h"
#include "PageTabs.h"
#include "RecordFile.h"
#include "RecordSchema.h"
#include "RecordsPage.h"
#include "RecordTreeNode.h"
#include "TreeItem.h"
#include "SaveExamination.h"
#include "StartedWorkstation.h"
#include "ReportBoxText.h"
#include "TreeInvariants.h"
#include "Workstation.h"

#include <QAction>
#include <QBuffer>
#include <QProcess>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {


// The shared fixture with the record pages' helpers.
struct Started : StartedWorkstation {
    // The clock reads 09:30: every examination begins then.
    explicit Started(const std::function<void(const QString &programDir)> &before = {})
        : StartedWorkstation(options(before))
    {
    }
    static Options options(const std::function<void(const QString &)> &before)
    {
        Options o;
        o.before = before;
        o.now = [] { return QDateTime(QDate(2026, 12, 13), QTime(9, 30)); };
        return o;
    }
    QString settings(const char *section, const char *key) const { return setting(section, key); }

    void fill(const QString &when, const QString &name, const QString &sex = u"男"_s)
    {
        c<QDateTimeEdit>("检查日期框")->setDateTime(QDateTime::fromString(when, QStringLiteral("yyyy-MM-dd HH:mm")));
        c<QLineEdit>("姓名编辑框")->setText(name);
        c<QLineEdit>("性别编辑框")->setText(sex);
        c<QLineEdit>("年龄编辑框")->setText(QStringLiteral("45"));
        report::setBoxText(c<QPlainTextEdit>("超声所见编辑框"), u"肝脏形态大小正常。\r\n胆囊大小正常。"_s);
        report::setBoxText(c<QPlainTextEdit>("超声提示编辑框"), u"肝胆未见明显异常声像。"_s);
    }

    // P2 to P7, each saved on the day of the month its number gives:
    // 0 2020年, 1 11月, 2 2—P2, 3 2021年, 4 1月, 5 3—P3, 6 4—P4, 7 2月, 8 5—P5, 9 3月, 10 6—P6, 11 7—P7.
    void saveSixOverTwoYears()
    {
        for (const char *day : {"2020-11-02", "2021-01-03", "2021-01-04", "2021-02-05", "2021-03-06", "2021-03-07"}) {
            fill(QString::fromUtf8(day) + QStringLiteral(" 09:00"), QStringLiteral("P") + QString::fromUtf8(day).right(1));
            click("记录备案按钮");
        }
    }
    // Every record's item, the months never opened included.
    QStringList treeOutline() const
    {
        for (int i = 0; w->recordsPage()->item(i); ++i) {
        }
        return itemsOutline();
    }
    // The items the tree control holds now.
    QStringList itemsOutline() const
    {
        QStringList lines;
        std::function<void(QTreeWidgetItem *, int)> walk = [&](QTreeWidgetItem *item, int depth) {
            lines << QString(depth * 2, QLatin1Char(' ')) + item->text(0);
            for (int i = 0; i < item->childCount(); ++i)
                walk(item->child(i), depth + 1);
        };
        auto *tree = c<QTreeWidget>("树型框1");
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            walk(tree->topLevelItem(i), 0);
        return lines;
    }
    QString invariants() { return checkTreeInvariants(w->records()); }
};

// A new database with an examination of 张三 saved on each of `days`, the
// workstation closed, and then record `record` given `parentIndex` as its
// parent: the file's path, or empty when it could not be written.
QString savedThenReparented(Started &s, std::initializer_list<const char *> days, int record, int parentIndex)
{
    s.newDatabaseAndLogIn(QStringLiteral("damaged.edb"));
    for (const char *day : days) {
        s.fill(QString::fromUtf8(day) + QStringLiteral(" 10:00"), u"张三"_s);
        s.click("记录备案按钮");
    }
    s.w.reset();
    RecordFile db;
    if (!db.open(s.chosenDatabase, RecordSchema::MainAlias, true) || !db.goTo(record)
        || !db.write(RecordSchema::ParentIndex, parentIndex))
        return {};
    return s.chosenDatabase;
}

} // namespace

class RecordsPagesTest : public QObject {
    Q_OBJECT
private slots:
    void firstUseSetsAPasswordAndLogsIn();
    void wrongPasswordsLockAndUnlock();
    void noPasswordLogsInWithTheHintOrEmpty();
    void olderDatabasesAreUpgraded();
    void savingBuildsYearsMonthsAndExaminations();
    void recordViewAndCollapse();
    void deletingKeepsTheTreeSound();
    void closedMonthsMakeTheirItemsWhenOpened();
    void counting();
    void aFailedSaveSaysWhyOnTheHintLineAndInTheLog();
    void recordViewFitsThePictureAndTakesNoInput();
    void anExaminationIsStoredWithItsTimeOfDay();
    void aNewDatabaseNeverReplacesAFile();
    void typingStopsAtTheFieldWidth();
    void closingAsksWhileAnExaminationIsUnsaved();
    void expandingEverythingBelowAYear();
    void savesRequestedDuringASaveLeaveTheTreeAsTheFile();
    void aReadOnlyDatabaseOpensForViewingOnly();
    void aDamagedPageFoundAfterLoginStopsSavingAndBackups();
    void aDamagedTreeOpensForViewingOnly();
    void anItemBelowAnExaminationIsShownThere();
    void theFirstLoginOfADayBacksTheDatabaseUp();
    void aSecondPressStoresNothing();
    void savingRefusesAnExaminationWithoutNameOrSex();
    void newExaminationAsksWhileUnsaved();
    void theTimeStoredIsTheTimeOfTheSave();
    void aLongPasteKeepsWhatFits();
    void foldersShowClosedAfterLogin();
    void aFullWidthNameShowsWholeInTheTree();
};

void RecordsPagesTest::firstUseSetsAPasswordAndLogsIn()
{
    Started s;
    QCOMPARE(s.c<QLineEdit>("登陆码编辑框")->text(), u"未设密码可直接登录"_s);
    s.chosenDatabase = s.root.filePath(QStringLiteral("first.edb"));
    QTimer::singleShot(0, [] {
        QWidget *dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), u"是否设置软件登录密码"_s);
        auto *newBox = dialog->findChild<QLineEdit *>(u"新密码编辑框"_s);
        QTest::mousePress(newBox, Qt::LeftButton);
        QVERIFY(dialog->findChild<QRadioButton *>(u"单选框2"_s)->isChecked());
        newBox->setText(u"ａｂ 12"_s); // full-width letters and a space
        dialog->findChild<QLineEdit *>(u"新密码确认编辑框"_s)->setText(u"ab12"_s);
        QTest::mouseClick(dialog->findChild<QPushButton *>(u"确认登录密码按钮"_s), Qt::LeftButton);
    });
    s.click("新建数据库按钮");
    QVERIFY(QFile::exists(s.chosenDatabase));
    QCOMPARE(s.settings("sjk", "sjkdz"), s.chosenDatabase);
    // Stored as a slow salted hash, never as the password or anything that gives it back.
    const QString stored = s.settings("jcys", "dlmm");
    QVERIFY(stored.startsWith(QStringLiteral("$argon2id$")));
    QVERIFY(!stored.contains(QStringLiteral("ab12")));
    // The box holds the new password, so 登录 logs in at once.
    QCOMPARE(s.c<QLineEdit>("登陆码编辑框")->echoMode(), QLineEdit::Password);
    s.click("确定登录按钮");
    QVERIFY(s.w->state().records.loggedIn);
    QCOMPARE(s.win()->tabs()->currentIndex(), int(MainWindow::DiagnosisPage));
    QVERIFY(s.c<QWidget>("数据库编辑框")->isHidden());
    QVERIFY(s.messages.isEmpty());

    // The password survives a restart: a second workstation on the same folder.
    s.w.reset();
    Started again([&](const QString &dir) {
        QFile::copy(s.env.programDir + QStringLiteral("/set.dll"), dir + QStringLiteral("/set.dll"));
    });
    again.c<QLineEdit>("登陆码编辑框")->setText(u"ab １２"_s);
    again.click("确定登录按钮");
    QVERIFY(again.w->state().records.loggedIn);
}

void RecordsPagesTest::wrongPasswordsLockAndUnlock()
{
    Started s;
    s.chosenDatabase = s.root.filePath(QStringLiteral("pw.edb"));
    QTimer::singleShot(0, [] {
        QWidget *dialog = QApplication::activeModalWidget();
        dialog->findChild<QRadioButton *>(u"单选框2"_s)->click();
        dialog->findChild<QLineEdit *>(u"新密码编辑框"_s)->setText(u"9988"_s);
        dialog->findChild<QLineEdit *>(u"新密码确认编辑框"_s)->setText(u"9988"_s);
        QTest::mouseClick(dialog->findChild<QPushButton *>(u"确认登录密码按钮"_s), Qt::LeftButton);
    });
    s.click("新建数据库按钮");
    auto *box = s.c<QLineEdit>("登陆码编辑框");

    // Before login a wrong password keeps the typed text.
    box->setText(u"1234"_s);
    s.click("确定登录按钮");
    QCOMPARE(s.messages, QStringList{u"提示|密码有误，请重新填写。"_s});
    QCOMPARE(box->text(), u"1234"_s);
    QVERIFY(!s.w->state().records.loggedIn);
    box->setText(u"9988"_s);
    s.click("确定登录按钮");
    QVERIFY(s.w->state().records.loggedIn);

    // Back on the login tab everything is locked until the password is given.
    s.win()->tabs()->setCurrentIndex(MainWindow::LoginPage);
    QVERIFY(!s.win()->tabs()->isPageEnabled(MainWindow::DiagnosisPage));
    box->setText(u"0000"_s);
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(s.messages.last(), u"提示|您输入的密码不正确。"_s);
    QVERIFY(box->text().isEmpty());
    QVERIFY(!s.win()->tabs()->isPageEnabled(MainWindow::DiagnosisPage));
    box->setText(u"９９８８"_s);
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(s.win()->tabs()->currentIndex(), int(MainWindow::DiagnosisPage));
    QVERIFY(s.win()->tabs()->isPageEnabled(MainWindow::RecordsPage));

    // The password change on the settings tab, its boxes captioned. After any
    // refused change all three boxes are empty, so nothing typed next is
    // added to a hidden rest.
    QCOMPARE(s.c<QLabel>("原密码标签")->text(), u"原密码"_s);
    QCOMPARE(s.c<QLabel>("新密码标签")->text(), u"新密码"_s);
    QCOMPARE(s.c<QLabel>("新确认标签")->text(), u"确认新密码"_s);
    QCOMPARE(s.c<QPushButton>("修改密码按钮")->text(), u"修改密码"_s);
    auto typeAll = [&](const char *old, const char *fresh, const char *again) {
        s.c<QLineEdit>("原密码编辑框")->insert(QString::fromUtf8(old));
        s.c<QLineEdit>("新密码编辑框")->insert(QString::fromUtf8(fresh));
        s.c<QLineEdit>("新确认编辑框")->insert(QString::fromUtf8(again));
    };
    auto allEmpty = [&] {
        return s.c<QLineEdit>("原密码编辑框")->text().isEmpty() && s.c<QLineEdit>("新密码编辑框")->text().isEmpty()
            && s.c<QLineEdit>("新确认编辑框")->text().isEmpty();
    };
    typeAll("1111", "55", "55");
    s.click("修改密码按钮");
    QCOMPARE(s.messages.last(), u"提示|原密码不正确，请重新输入。"_s);
    QVERIFY(allEmpty());
    typeAll("9988", "55", "56");
    s.click("修改密码按钮");
    QCOMPARE(s.messages.last(), u"提示|新密码与确认码不一致，请重新填写。"_s);
    QVERIFY(allEmpty());
    typeAll("9988", "55", "55");
    s.click("修改密码按钮");
    QCOMPARE(s.messages.last(), u"提示|修改密码成功"_s);
    s.win()->tabs()->setCurrentIndex(MainWindow::LoginPage);
    box->setText(u"55"_s);
    s.click("确定登录按钮");
    QCOMPARE(s.win()->tabs()->currentIndex(), int(MainWindow::DiagnosisPage));
}

void RecordsPagesTest::noPasswordLogsInWithTheHintOrEmpty()
{
    {
        Started s;
        s.newDatabaseAndLogIn(); // the untouched hint text
        QVERIFY(s.w->state().records.loggedIn);
        QVERIFY(s.settings("jcys", "dlmm").isEmpty());
    }
    {
        Started s;
        s.c<QLineEdit>("登陆码编辑框")->clear();
        s.click("确定登录按钮");
        QCOMPARE(s.messages, QStringList{u"提示|请点击新建按钮新建一数据库，或点击浏览按钮指定本软件以前创建的数据库。"_s});
        // A file that is not a database is refused and left as it was.
        QFile junk(s.root.filePath(QStringLiteral("junk.edb")));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a database");
        junk.close();
        s.chosenDatabase = junk.fileName();
        s.click("浏览数据库按钮");
        s.click("确定登录按钮");
        QCOMPARE(s.messages.last(), u"提示|数据库不正确！\r\n请点击新建按钮新建一个数据库，或点击浏览按钮指定本软件以前创建的数据库。"_s);
        QVERIFY(!s.w->state().records.loggedIn);
        QVERIFY(junk.open(QIODevice::ReadOnly));
        QCOMPARE(junk.readAll(), QByteArray("not a database"));
    }
}

void RecordsPagesTest::olderDatabasesAreUpgraded()
{
    QTemporaryDir dir;
    // Old names only: renamed in place.
    const QString renamed = dir.filePath(QStringLiteral("old1.edb"));
    // No "地址标识": rebuilt with it, records kept.
    const QString rebuilt = dir.filePath(QStringLiteral("old2.edb"));
    {
        RecordFile db;
        QVERIFY(RecordSchema::createDatabase(renamed));
        QVERIFY(db.open(renamed, QStringLiteral("a")));
        QVERIFY(db.renameField(RecordSchema::Department, RecordSchema::OldDepartment));
        QList<FieldSpec> fields;
        for (const FieldSpec &f : RecordSchema::fields()) {
            if (f.name != RecordSchema::AddressKind)
                fields << (f.name == RecordSchema::Address ? FieldSpec{RecordSchema::OldAddress, f.type, f.width} : f);
        }
        QVERIFY(db.create(rebuilt, fields));
        QVERIFY(db.open(rebuilt, QStringLiteral("b")));
        for (int i = 0; i < 3; ++i) {
            QVERIFY(db.addBlank());
            QVERIFY(db.write(RecordSchema::ItemIndex, i));
            QVERIFY(db.write(RecordSchema::OldAddress, u"街%1号"_s.arg(i)));
        }
        db.closeAll();
    }
    for (const QString &path : {renamed, rebuilt}) {
        Started s;
        s.chosenDatabase = path;
        s.click("浏览数据库按钮");
        s.answers = {false};
        s.click("确定登录按钮");
        QCOMPARE(s.questions.size(), 1);
        QCOMPARE(s.questions.first(), u"当前数据库需要升级以适应新版软件，升级过程可能要几分钟至十几分钟，请问是否升级？"_s);
        QVERIFY(!s.w->state().records.loggedIn);
        s.answers = {true};
        s.click("确定登录按钮");
        QVERIFY(s.w->state().records.loggedIn);
        QVERIFY(s.c<QWidget>("升级数据库标签")->isHidden());
        RecordFile &db = s.w->records();
        QVERIFY(db.setCurrent(RecordSchema::MainAlias));
        QVERIFY(db.fieldExists(RecordSchema::Department));
        QVERIFY(db.fieldExists(RecordSchema::Address));
        QVERIFY(db.fieldExists(RecordSchema::AddressKind));
        QVERIFY(!db.fieldExists(RecordSchema::OldDepartment));
        if (path == rebuilt) {
            QCOMPARE(db.recordCount(), 3);
            QVERIFY(db.goTo(3));
            QCOMPARE(db.read(RecordSchema::Address).toString(), u"街2号"_s);
        }
    }
}

void RecordsPagesTest::savingBuildsYearsMonthsAndExaminations()
{
    Started s;
    s.newDatabaseAndLogIn();
    // A fresh form is dated today.
    QCOMPARE(s.c<QDateTimeEdit>("检查日期框")->date(), QDate::currentDate());
    auto *save = s.c<QPushButton>("记录备案按钮");
    s.c<QComboBox>("送检科室组合框")->setEditable(true);
    s.c<QComboBox>("送检医师组合框")->setEditable(true);
    s.c<QComboBox>("检查医师组合框")->setEditable(true);

    s.fill(QStringLiteral("2021-06-05 09:30"), u"张 三"_s);
    s.c<QComboBox>("送检科室组合框")->setEditText(u"内科"_s);
    s.c<QComboBox>("送检医师组合框")->setEditText(u"王医生"_s);
    s.c<QComboBox>("检查医师组合框")->setEditText(u"李医生"_s);
    s.click("记录备案按钮");
    QCOMPARE(save->text(), u"记录成功！"_s);
    s.click("记录备案按钮"); // twice without changes: stored once
    QCOMPARE(s.treeOutline(), (QStringList{u"2021年"_s, u"  6月"_s, u"    5—张三"_s}));
    // A new department and its first referring doctor, a new examining doctor.
    QCOMPARE(s.settings("sjks", "内科"), u"王医生§"_s);
    QCOMPARE(s.settings("jcys", "jcysxm"), u"李医生§"_s);
    QVERIFY(s.c<QComboBox>("导出科组合框")->findText(u"内科"_s) >= 0);

    // Only the last year and month items are compared.
    s.fill(QStringLiteral("2021-05-20 10:00"), u"李四"_s, u"女"_s);
    s.click("记录备案按钮");
    s.fill(QStringLiteral("2020-03-01 08:00"), u"王五"_s);
    s.click("记录备案按钮");
    QCOMPARE(s.treeOutline(), (QStringList{u"2021年"_s, u"  6月"_s, u"    5—张三"_s, u"  5月"_s, u"    20—李四"_s,
                                           u"2020年"_s, u"  3月"_s, u"    1—王五"_s}));
    QCOMPARE(s.invariants(), QString());
    // Each examination carries the report picture as a JPEG of its size.
    RecordFile &db = s.w->records();
    QVERIFY(db.setCurrent(RecordSchema::MainAlias) && db.last());
    const QImage stored = QImage::fromData(db.read(RecordSchema::Picture).toByteArray(), "JPEG");
    QVERIFY(!stored.isNull());
    QCOMPARE(stored.size(), s.w->imaging()->reportPicture().size());
    // The saved examination is selected and shown.
    QCOMPARE(s.c<QTreeWidget>("树型框1")->currentItem()->text(0), u"1—王五"_s);
    QCOMPARE(s.c<QLineEdit>("姓名记录编辑框")->text(), u"王五"_s);

    // A new examination clears the particulars and texts, keeps the date.
    s.c<QLineEdit>("姓名编辑框")->setText(u"赵六"_s);
    s.choices = {Dialogs::Answer::No};
    s.click("新建按钮");
    QVERIFY(s.c<QLineEdit>("姓名编辑框")->text().isEmpty());
    QVERIFY(s.c<QPlainTextEdit>("超声所见编辑框")->toPlainText().isEmpty());
    QCOMPARE(save->text(), u"记录备案"_s);
    QCOMPARE(s.c<QDateTimeEdit>("检查日期框")->date(), QDate(2020, 3, 1));

    // The right button puts a failed or saved caption back.
    save->setText(u"记录失败！"_s);
    QTest::mousePress(save, Qt::RightButton);
    QCOMPARE(save->text(), u"记录备案"_s);

    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), save->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(save, &move);
    QCOMPARE(s.win()->hintLine()->text(),
             u"当<记录备案>按钮标题为“记录成功！”或“记录失败！”时，右击可把标题恢复为“记录备案”。"_s);
}

void RecordsPagesTest::recordViewAndCollapse()
{
    Started s;
    s.newDatabaseAndLogIn();
    s.fill(QStringLiteral("2021-06-05 09:30"), u"张三"_s, u"女"_s);
    s.c<QLabel>("地址标签")->setText(u"部位"_s);
    s.c<QLineEdit>("地址编辑框")->setText(u"左 乳"_s);
    s.click("记录备案按钮");
    s.w->recordsPage()->load(); // as after a login
    s.win()->tabs()->setCurrentIndex(MainWindow::RecordsPage);
    auto *tree = s.c<QTreeWidget>("树型框1");
    tree->expandAll();
    QTreeWidgetItem *exam = tree->topLevelItem(0)->child(0)->child(0);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(exam).center());
    QCOMPARE(s.c<QLineEdit>("姓名记录编辑框")->text(), u"张三"_s);
    QCOMPARE(s.c<QLineEdit>("性别记录编辑框")->text(), u"女"_s);
    QCOMPARE(s.c<QLabel>("地址记录标签")->text(), u"部位"_s);
    QCOMPARE(s.c<QLineEdit>("地址记录编辑框")->text(), u"左乳"_s);
    QCOMPARE(s.c<QWidget>("科室记录编辑框")->geometry().left(), 404);
    QCOMPARE(report::boxText(s.c<QPlainTextEdit>("描述记录编辑框")), u"肝脏形态大小正常。\r\n胆囊大小正常。"_s);
    QCOMPARE(s.c<QDateTimeEdit>("记录日期框")->dateTime(), QDateTime(QDate(2021, 6, 5), QTime(9, 30)));

    // A month item clears the view.
    QTreeWidgetItem *month = exam->parent();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(month).center());
    QVERIFY(s.c<QLineEdit>("姓名记录编辑框")->text().isEmpty());
    QVERIFY(s.c<QPlainTextEdit>("描述记录编辑框")->toPlainText().isEmpty());

    // Collapsing the year of the selected examination shows the year item.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(exam).center());
    QCOMPARE(s.c<QLineEdit>("姓名记录编辑框")->text(), u"张三"_s);
    tree->collapseItem(tree->topLevelItem(0));
    QVERIFY(s.c<QLineEdit>("姓名记录编辑框")->text().isEmpty());
    // The collapsed year becomes the current item: nothing hidden stays selected.
    QCOMPARE(tree->currentItem(), tree->topLevelItem(0));
    // Open and closed folders look different.
    const QImage closedIcon = tree->topLevelItem(0)->icon(0).pixmap(16).toImage();
    tree->expandItem(tree->topLevelItem(0));
    const QImage openIcon = tree->topLevelItem(0)->icon(0).pixmap(16).toImage();
    QVERIFY(!closedIcon.isNull() && !openIcon.isNull());
    QVERIFY(closedIcon != openIcon);
    tree->collapseItem(tree->topLevelItem(0));
    RecordFile &db = s.w->records();
    QVERIFY(db.setCurrent(RecordSchema::MainAlias) && db.goTo(1));
    QCOMPARE(db.read(RecordSchema::Expanded).toBool(), false);
    QCOMPARE(db.read(RecordSchema::ImageIndex).toInt(), 4);
    QVERIFY(db.goTo(2));
    QCOMPARE(db.read(RecordSchema::ImageIndex).toInt(), 6); // the month stays open
}

void RecordsPagesTest::deletingKeepsTheTreeSound()
{
    Started s;
    s.newDatabaseAndLogIn();
    s.saveSixOverTwoYears();
    auto *tree = s.c<QTreeWidget>("树型框1");
    QMenu *menu = s.w->recordsPage()->menu();
    auto act = [&](const char *entry) { menu->findChild<QAction *>(QString::fromUtf8(entry))->trigger(); };
    // Items: 0 2020年, 1 11月, 2 2—P2, 3 2021年, 4 1月, 5 3—P3, 6 4—P4, 7 2月, 8 5—P5, 9 3月, 10 6—P6, 11 7—P7.

    // An examination: asked too; No keeps it.
    s.w->recordsPage()->select(6);
    s.answers = {false};
    act("删除此项");
    QCOMPARE(s.questions.last(), u"此操作将会删除此项记录，请问是否继续？"_s);
    QCOMPARE(s.treeOutline().size(), 12);
    s.answers = {true};
    act("删除此项");
    QCOMPARE(s.invariants(), QString());
    QCOMPARE(tree->currentItem()->text(0), u"3—P3"_s); // the item before it
    // The middle month of 2021: asked; No changes nothing.
    s.w->recordsPage()->select(6);
    QCOMPARE(tree->currentItem()->text(0), u"2月"_s);
    s.answers = {false};
    act("删除此月全部记录");
    QCOMPARE(s.questions.last(), u"此操作将会删除此月全部记录，请问是否继续？"_s);
    QCOMPARE(s.treeOutline().size(), 11);
    s.answers = {true};
    act("删除此月全部记录");
    QCOMPARE(s.invariants(), QString());
    QCOMPARE(s.treeOutline(), (QStringList{u"2020年"_s, u"  11月"_s, u"    2—P2"_s, u"2021年"_s, u"  1月"_s,
                                           u"    3—P3"_s, u"  3月"_s, u"    6—P6"_s, u"    7—P7"_s}));
    QCOMPARE(tree->currentItem()->text(0), u"3月"_s); // the later sibling took its place
    // A whole year.
    s.w->recordsPage()->select(0);
    s.answers = {true};
    act("删除此年全部记录");
    QCOMPARE(s.questions.last(), u"此操作将会删除此年全部记录，请问是否继续？"_s);
    QCOMPARE(s.invariants(), QString());
    QCOMPARE(s.treeOutline(), (QStringList{u"2021年"_s, u"  1月"_s, u"    3—P3"_s, u"  3月"_s, u"    6—P6"_s,
                                           u"    7—P7"_s}));
    // The tree control and the file agree after a reload.
    const QStringList before = s.treeOutline();
    s.w->recordsPage()->load();
    QCOMPARE(s.treeOutline(), before);
}

// A month never opened holds its examinations without items: opening it,
// selecting one of them, saving into it and deleting around it all show the
// file as it is.
void RecordsPagesTest::closedMonthsMakeTheirItemsWhenOpened()
{
    Started s;
    s.newDatabaseAndLogIn();
    s.saveSixOverTwoYears();
    const QStringList whole{u"2020年"_s, u"  11月"_s, u"    2—P2"_s, u"2021年"_s, u"  1月"_s, u"    3—P3"_s,
                            u"    4—P4"_s, u"  2月"_s, u"    5—P5"_s, u"  3月"_s, u"    6—P6"_s, u"    7—P7"_s};
    RecordsPage *page = s.w->recordsPage();
    auto *tree = s.c<QTreeWidget>("树型框1");
    s.win()->tabs()->setCurrentIndex(MainWindow::RecordsPage);
    page->load();
    QCOMPARE(s.itemsOutline(), (QStringList{u"2020年"_s, u"  11月"_s, u"2021年"_s, u"  1月"_s, u"  2月"_s, u"  3月"_s}));
    QTreeWidgetItem *january = tree->topLevelItem(1)->child(0);
    QCOMPARE(january->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    // Opened by key, as the doctor does: its examinations in record order.
    tree->expandItem(tree->topLevelItem(1));
    tree->setCurrentItem(january);
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Right);
    QVERIFY(january->isExpanded());
    QCOMPARE(january->childCount(), 2);
    QCOMPARE(january->child(0)->text(0), u"3—P3"_s);
    QCOMPARE(january->child(1)->text(0), u"4—P4"_s);
    QCOMPARE(january->child(1)->data(0, Qt::UserRole).toInt(), 0); // the male picture
    QTest::keyClick(tree, Qt::Key_Down);
    QCOMPARE(s.c<QLineEdit>("姓名记录编辑框")->text(), u"P3"_s);
    // An examination of a month never opened, selected by its index (a search, a save).
    page->select(10);
    QCOMPARE(tree->currentItem()->text(0), u"6—P6"_s);
    QCOMPARE(s.c<QLineEdit>("姓名记录编辑框")->text(), u"P6"_s);
    QCOMPARE(s.treeOutline(), whole);

    // Deleting a month and a year whose examinations have no items.
    page->load();
    page->select(7);
    s.answers = {true};
    page->deleteSelected();
    QCOMPARE(s.invariants(), QString());
    QCOMPARE(tree->currentItem()->text(0), u"3月"_s);
    page->select(0);
    s.answers = {true};
    page->deleteSelected();
    QCOMPARE(s.invariants(), QString());
    QCOMPARE(s.itemsOutline(), (QStringList{u"2021年"_s, u"  1月"_s, u"  3月"_s}));
    page->select(5);
    QCOMPARE(tree->currentItem()->text(0), u"6—P6"_s);

    // A save into a month never opened goes after its examinations.
    page->load();
    s.fill(QStringLiteral("2021-03-08 09:00"), QStringLiteral("P8"));
    s.click("记录备案按钮");
    QCOMPARE(tree->currentItem()->text(0), u"8—P8"_s);
    const QStringList afterSave{u"2021年"_s, u"  1月"_s, u"    3—P3"_s, u"    4—P4"_s, u"  3月"_s,
                                u"    6—P6"_s, u"    7—P7"_s, u"    8—P8"_s};
    QCOMPARE(s.treeOutline(), afterSave);
    page->load();
    QCOMPARE(s.treeOutline(), afterSave);
}

void RecordsPagesTest::counting()
{
    Started s;
    s.newDatabaseAndLogIn();
    int age = 30;
    for (const char *day : {"2021-06-01", "2021-06-01", "2021-06-10", "2021-06-19", "2021-07-01"}) {
        s.fill(QString::fromUtf8(day) + QStringLiteral(" 09:00"), u"某"_s);
        s.c<QLineEdit>("年龄编辑框")->setText(QString::number(age++)); // each a patient of its own
        s.click("记录备案按钮");
    }
    // Items: 0 2021年, 1 6月, 2 1—某, 3 1—某, 4 10—某, 5 19—某, 6 7月, 7 1—某.
    QMenu *menu = s.w->recordsPage()->menu();
    auto count = [&](int index, const char *entry) {
        s.w->recordsPage()->select(index);
        menu->findChild<QAction *>(QString::fromUtf8(entry))->trigger();
        return s.messages.last();
    };
    QCOMPARE(count(2, "统计此日人数"), u"提示|此日人数为：2"_s);
    QCOMPARE(count(4, "统计此日人数"), u"提示|此日人数为：1"_s);
    QCOMPARE(count(1, "统计此月人数"), u"提示|此月人数为：4"_s);
    QCOMPARE(count(0, "统计此年人数"), u"提示|此年人数为：5"_s);

    // The menu shows only the entries of the item's kind.
    auto shown = [&](int index) {
        s.w->recordsPage()->select(index);
        auto *tree = s.c<QTreeWidget>("树型框1");
        QTest::mousePress(tree->viewport(), Qt::RightButton, {}, QPoint(5, 5));
        QStringList entries;
        for (QAction *a : menu->actions()) {
            if (a->isVisible() && !a->isSeparator())
                entries << a->text();
        }
        menu->hide();
        return entries;
    };
    // "统计分析" (the overview window) closes the menu for every kind.
    QCOMPARE(shown(7), (QStringList{u"统计此日人数"_s, u"删除此项"_s, u"统计分析"_s}));
    QCOMPARE(shown(6), (QStringList{u"统计此月人数"_s, u"删除此月全部记录"_s, u"统计分析"_s}));
    QCOMPARE(shown(0), (QStringList{u"统计此年人数"_s, u"删除此年全部记录"_s, u"统计分析"_s}));
}

namespace {

QByteArray fileDigest(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

int storedRecords(Started &s)
{
    RecordFile &db = s.w->records();
    return db.setCurrent(RecordSchema::MainAlias) ? db.recordCount() : -1;
}

} // namespace

void RecordsPagesTest::aSecondPressStoresNothing()
{
    Started s;
    s.newDatabaseAndLogIn();
    auto *save = s.c<QPushButton>("记录备案按钮");
    s.fill(QStringLiteral("2021-06-05 09:30"), u"张三"_s);
    s.click("记录备案按钮");
    QCOMPARE(save->text(), u"记录成功！"_s);
    QCOMPARE(storedRecords(s), 3);

    // Pressed again, or double-clicked, with nothing changed: nothing stored.
    s.win()->showHint({});
    s.click("记录备案按钮");
    QCOMPARE(s.win()->hintLine()->text(), u"此检查已记录备案。"_s);
    QTest::mouseDClick(save, Qt::LeftButton);
    QCOMPARE(storedRecords(s), 3);
    QCOMPARE(s.treeOutline(), (QStringList{u"2021年"_s, u"  6月"_s, u"    5—张三"_s}));

    // A change after the save: the next press stores a new examination, once.
    s.c<QLineEdit>("年龄编辑框")->setText(u"46"_s);
    s.click("记录备案按钮");
    s.click("记录备案按钮");
    QCOMPARE(storedRecords(s), 4);
    QCOMPARE(s.treeOutline(), (QStringList{u"2021年"_s, u"  6月"_s, u"    5—张三"_s, u"    5—张三"_s}));
    RecordFile &db = s.w->records();
    QVERIFY(db.goTo(4));
    QCOMPARE(db.read(RecordSchema::Age).toString(), u"46"_s);
    // So does a change of a list's choice.
    s.c<QComboBox>("送检科室组合框")->setEditable(true);
    s.c<QComboBox>("送检科室组合框")->setEditText(u"内科"_s);
    s.click("记录备案按钮");
    QCOMPARE(storedRecords(s), 5);
    QCOMPARE(s.invariants(), QString());
}

void RecordsPagesTest::savingRefusesAnExaminationWithoutNameOrSex()
{
    Started s;
    s.newDatabaseAndLogIn();
    const QString path = s.chosenDatabase;
    const struct {
        QString name;
        QString sex;
        QString message;
    } cases[] = {
        {u"张三"_s, QString(), u"提示|请选择性别。"_s},
        {u"张三"_s, u"未知"_s, u"提示|请选择性别。"_s},
        {u"张三"_s, u"男 "_s, u"提示|请选择性别。"_s},
        {QString(), u"男"_s, u"提示|请输入姓名。"_s},
        {u"  "_s, u"女"_s, u"提示|请输入姓名。"_s},
        {QString(), QString(), u"提示|请输入姓名。"_s},
    };
    const int records = storedRecords(s);
    const QByteArray before = fileDigest(path);
    QVERIFY(!before.isEmpty());
    for (const auto &c : cases) {
        s.fill(QStringLiteral("2021-06-05 09:30"), c.name, c.sex);
        s.click("记录备案按钮");
        QCOMPARE(s.messages.last(), c.message);
        QCOMPARE(s.c<QPushButton>("记录备案按钮")->text(), u"记录备案"_s);
        QCOMPARE(storedRecords(s), records);
        QCOMPARE(fileDigest(path), before);
        // The form keeps what was entered.
        QCOMPARE(s.c<QLineEdit>("姓名编辑框")->text(), c.name);
        QCOMPARE(report::boxText(s.c<QPlainTextEdit>("超声所见编辑框")), u"肝脏形态大小正常。\r\n胆囊大小正常。"_s);
    }
    QVERIFY(s.c<QTreeWidget>("树型框1")->topLevelItemCount() == 0);

    // 女 chosen: stored as a woman.
    s.fill(QStringLiteral("2021-06-05 09:30"), u"李四"_s, u"女"_s);
    s.click("记录备案按钮");
    QCOMPARE(s.c<QPushButton>("记录备案按钮")->text(), u"记录成功！"_s);
    RecordFile &db = s.w->records();
    QVERIFY(db.setCurrent(RecordSchema::MainAlias) && db.goTo(db.recordCount()));
    QCOMPARE(db.read(RecordSchema::Sex).toInt(), 2);
    QCOMPARE(db.read(RecordSchema::PatientName).toString(), u"李四"_s);
}

void RecordsPagesTest::newExaminationAsksWhileUnsaved()
{
    Started s;
    s.newDatabaseAndLogIn();
    s.win()->show();
    const QString question = u"当前检查尚未记录备案，是否先记录备案？"_s;

    // Right after login the untouched form is nothing to save: neither 新建
    // nor closing asks.
    QVERIFY(s.win()->close());
    s.win()->show();
    s.click("新建按钮");
    QVERIFY(s.questions.isEmpty());

    // Cancel keeps editing.
    s.fill(QStringLiteral("2021-06-05 09:30"), u"张三"_s);
    s.choices = {Dialogs::Answer::Cancel};
    s.click("新建按钮");
    QCOMPARE(s.questions, QStringList{question});
    QCOMPARE(s.c<QLineEdit>("姓名编辑框")->text(), u"张三"_s);
    QCOMPARE(report::boxText(s.c<QPlainTextEdit>("超声所见编辑框")), u"肝脏形态大小正常。\r\n胆囊大小正常。"_s);

    // No discards: the form is empty and nothing was stored.
    s.choices = {Dialogs::Answer::No};
    s.click("新建按钮");
    QCOMPARE(s.questions.size(), 2);
    QVERIFY(s.c<QLineEdit>("姓名编辑框")->text().isEmpty());
    QVERIFY(s.c<QPlainTextEdit>("超声所见编辑框")->toPlainText().isEmpty());
    QCOMPARE(storedRecords(s), 0);

    // Yes saves first, then clears.
    s.fill(QStringLiteral("2021-06-05 09:30"), u"李四"_s);
    s.choices = {Dialogs::Answer::Yes};
    s.click("新建按钮");
    QCOMPARE(s.questions.size(), 3);
    QVERIFY(s.c<QLineEdit>("姓名编辑框")->text().isEmpty());
    QCOMPARE(s.treeOutline(), (QStringList{u"2021年"_s, u"  6月"_s, u"    5—李四"_s}));

    // Saved and then added to: asked again. Yes with a refused save keeps the form.
    s.fill(QStringLiteral("2021-06-06 09:30"), u"王五"_s, QString());
    s.choices = {Dialogs::Answer::Yes};
    s.click("新建按钮");
    QCOMPARE(s.messages.last(), u"提示|请选择性别。"_s);
    QCOMPARE(s.c<QLineEdit>("姓名编辑框")->text(), u"王五"_s);
    s.c<QLineEdit>("性别编辑框")->setText(u"男"_s);
    s.click("记录备案按钮");
    QCOMPARE(s.questions.size(), 4);
    QPlainTextEdit *findings = s.c<QPlainTextEdit>("超声所见编辑框");
    findings->appendPlainText(u"脾脏大小正常。"_s);
    s.choices = {Dialogs::Answer::No};
    s.click("新建按钮");
    QCOMPARE(s.questions.size(), 5);
    QVERIFY(findings->toPlainText().isEmpty());
    // Saved and unchanged: no question.
    s.fill(QStringLiteral("2021-06-07 09:30"), u"赵六"_s);
    s.click("记录备案按钮");
    s.click("新建按钮");
    QCOMPARE(s.questions.size(), 5);
    QVERIFY(s.c<QLineEdit>("姓名编辑框")->text().isEmpty());
    QCOMPARE(storedRecords(s), 5); // 2021年, 6月 and three examinations
}

void RecordsPagesTest::theTimeStoredIsTheTimeOfTheSave()
{
    QDateTime clock(QDate(2026, 12, 14), QTime(23, 2, 55));
    StartedWorkstation::Options o;
    o.now = [&clock] { return clock; };
    StartedWorkstation s(o);
    s.newDatabaseAndLogIn();
    auto *date = s.c<QDateTimeEdit>("检查日期框");
    auto stored = [&s] {
        RecordFile &db = s.w->records();
        return db.setCurrent(RecordSchema::MainAlias) && db.goTo(db.recordCount())
                   ? db.read(RecordSchema::ExaminationTime).toDateTime()
                   : QDateTime();
    };
    auto enter = [&s](const QString &name) {
        s.c<QLineEdit>("姓名编辑框")->setText(name);
        s.c<QLineEdit>("性别编辑框")->setText(u"男"_s);
    };

    // Entered a few minutes after the start, saved later still: the save's time.
    clock = QDateTime(QDate(2026, 12, 14), QTime(23, 5, 0));
    enter(u"张三"_s);
    clock = QDateTime(QDate(2026, 12, 14), QTime(23, 7, 10));
    s.click("记录备案按钮");
    QCOMPARE(stored(), clock);
    QCOMPARE(date->date(), clock.date());

    // Past midnight the date follows the clock.
    s.click("新建按钮");
    enter(u"李四"_s);
    clock = QDateTime(QDate(2026, 12, 15), QTime(0, 1, 30));
    s.click("记录备案按钮");
    QCOMPARE(stored(), clock);
    QCOMPARE(date->date(), QDate(2026, 12, 15));

    // A date the doctor set is kept, with the time of the save, also for the next examination.
    s.click("新建按钮");
    date->setDate(QDate(2026, 12, 1));
    enter(u"王五"_s);
    clock = QDateTime(QDate(2026, 12, 15), QTime(0, 3, 0));
    s.click("记录备案按钮");
    QCOMPARE(stored(), QDateTime(QDate(2026, 12, 1), QTime(0, 3, 0)));
    s.click("新建按钮");
    enter(u"赵六"_s);
    s.click("记录备案按钮");
    QCOMPARE(date->date(), QDate(2026, 12, 1));
    QCOMPARE(stored(), QDateTime(QDate(2026, 12, 1), QTime(0, 3, 0)));
}

void RecordsPagesTest::aLongPasteKeepsWhatFits()
{
    Started s;
    s.newDatabaseAndLogIn();
    s.win()->show();
    const QString cut = u"输入的内容超出此栏的宽度，超出的部分已截去。"_s;
    const QString sixteen = u"欧阳一二三四五六七八九十甲乙丙丁"_s;
    const struct {
        const char *box;
        QString before;
        int cursor;
        QString pasted;
        QString after;
    } cases[] = {
        {"姓名编辑框", QString(), 0, sixteen, sixteen.left(15)},                          // 32 bytes into 30
        {"姓名编辑框", u"张三"_s, 1, sixteen, u"张"_s + sixteen.left(13) + u"三"_s},      // the text after the cursor stays
        {"姓名编辑框", QString(), 0, u"ab"_s + sixteen, u"ab"_s + sixteen.left(14)},      // cut on a character boundary
        {"年龄编辑框", QString(), 0, QString(11, u'岁'), QString(10, u'岁')},
        {"地址编辑框", u"街"_s, 1, QString(25, u'路'), u"街"_s + QString(19, u'路')},
    };
    for (const auto &c : cases) {
        auto *box = s.c<QLineEdit>(c.box);
        box->setText(c.before);
        box->setFocus();
        box->setCursorPosition(c.cursor);
        s.win()->showHint({});
        QApplication::clipboard()->setText(c.pasted);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->text(), c.after);
        QCOMPARE(s.win()->hintLine()->text(), cut);
    }
    // What fits is pasted whole, without a word.
    auto *name = s.c<QLineEdit>("姓名编辑框");
    name->clear();
    s.win()->showHint({});
    QApplication::clipboard()->setText(sixteen.left(15));
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(name->text(), sixteen.left(15));
    QVERIFY(s.win()->hintLine()->text().isEmpty());
}

void RecordsPagesTest::foldersShowClosedAfterLogin()
{
    Started s;
    s.newDatabaseAndLogIn();
    s.fill(QStringLiteral("2021-06-05 09:30"), u"张三"_s);
    s.click("记录备案按钮");
    auto *tree = s.c<QTreeWidget>("树型框1");
    tree->expandAll(); // year and month stored open
    const QString path = s.chosenDatabase;
    s.w.reset();
    QVERIFY(s.startWorkstation());
    s.c<QLineEdit>("数据库编辑框")->setText(path);
    s.click("确定登录按钮");
    QVERIFY(s.w->state().records.loggedIn);

    tree = s.c<QTreeWidget>("树型框1");
    QTreeWidgetItem *year = tree->topLevelItem(0);
    QVERIFY(year && year->childCount() == 1);
    QTreeWidgetItem *month = year->child(0);
    // The icons the tree shows, normal and selected.
    auto icons = [](QTreeWidgetItem *item) {
        return std::pair{item->data(0, RecordTreeNode::IconRole).toInt(),
                         item->data(0, RecordTreeNode::SelectedIconRole).toInt()};
    };
    const std::pair closed{TreeIcon::ClosedFolder, TreeIcon::ClosedFolderSelected};
    const std::pair open{TreeIcon::OpenFolder, TreeIcon::OpenFolderSelected};
    for (QTreeWidgetItem *folder : {year, month}) {
        QVERIFY(!folder->isExpanded());
        QVERIFY(icons(folder) == closed);
    }
    // Opened and closed again, as before.
    tree->expandItem(year);
    QVERIFY(icons(year) == open);
    tree->collapseItem(year);
    QVERIFY(icons(year) == closed);
    RecordFile &db = s.w->records();
    QVERIFY(db.setCurrent(RecordSchema::MainAlias) && db.goTo(1));
    QCOMPARE(db.read(RecordSchema::ImageIndex).toInt(), TreeIcon::ClosedFolder);
    QVERIFY(db.goTo(2));
    QCOMPARE(db.read(RecordSchema::ImageIndex).toInt(), TreeIcon::OpenFolder); // the month, never toggled since
    tree->expandItem(year);
    tree->expandItem(month);
    QVERIFY(icons(month) == open);
}

void RecordsPagesTest::aFullWidthNameShowsWholeInTheTree()
{
    const QString name = u"欧阳一二三四五六七八九十甲乙丙"_s; // 15 characters, the name field's 30 bytes
    QTemporaryDir dir;
    // A file made when the item name held 30 bytes, and a new one.
    const QString older = dir.filePath(u"older.edb"_s);
    {
        QList<FieldSpec> fields = RecordSchema::fields();
        for (FieldSpec &f : fields) {
            if (f.name == RecordSchema::ItemName)
                f.width = 30;
        }
        RecordFile db;
        QVERIFY(db.create(older, fields));
    }
    for (const bool old : {true, false}) {
        Started s;
        if (old) {
            s.c<QLineEdit>("数据库编辑框")->setText(older);
            s.click("确定登录按钮");
            QVERIFY(s.w->state().records.loggedIn);
        } else {
            s.newDatabaseAndLogIn();
        }
        s.fill(QStringLiteral("2021-06-14 09:30"), name);
        s.click("记录备案按钮");
        QCOMPARE(s.treeOutline(), (QStringList{u"2021年"_s, u"  6月"_s, u"    14—"_s + name}));
        RecordFile &db = s.w->records();
        QVERIFY(db.setCurrent(RecordSchema::MainAlias) && db.goTo(3));
        QCOMPARE(db.read(RecordSchema::ItemName).toString(), u"14—"_s + name);
        for (const FieldSpec &f : db.fields()) {
            if (f.name == RecordSchema::ItemName)
                QCOMPARE(f.width, 34);
        }
        s.w->recordsPage()->load(); // read back from the file
        QCOMPARE(s.treeOutline(), (QStringList{u"2021年"_s, u"  6月"_s, u"    14—"_s + name}));
    }
}

QTEST_MAIN(RecordsPagesTest)
#include "records_pages_test.moc"

namespace {

// Runs `step` as user nobody when the test runs as the superuser, who could
// otherwise write whatever the permissions say.
void asNobody(const std::function<void()> &step)
{
    const bool superuser = geteuid() == 0;
    if (superuser)
        QVERIFY(setegid(65534) == 0 && seteuid(65534) == 0);
    step();
    if (superuser)
        QVERIFY(seteuid(0) == 0 && setegid(0) == 0);
}

void readOnlyForOthers(const QString &path)
{
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                            | QFileDevice::ReadOther | QFileDevice::ExeOther));
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// A save that SQLite refuses (its journal cannot be created beside the
// database): the hint line shows SQLite's reason and the log file keeps it.
void RecordsPagesTest::aFailedSaveSaysWhyOnTheHintLineAndInTheLog()
{
    Started s;
    const QString folder = s.root.filePath(QStringLiteral("库"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/exams.edb");
    QVERIFY(RecordSchema::createDatabase(path));
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther
                                            | QFileDevice::WriteOther));
    readOnlyForOthers(folder);
    readOnlyForOthers(s.root.path());
    s.c<QLineEdit>("数据库编辑框")->setText(path);
    s.click("确定登录按钮");
    QVERIFY(s.w->state().records.loggedIn);
    QVERIFY(s.w->state().records.viewOnly.isEmpty());

    s.fill(QStringLiteral("2021-06-05 10:00"), u"张三"_s);
    asNobody([&] { s.click("记录备案按钮"); });
    QCOMPARE(s.c<QPushButton>("记录备案按钮")->text(), u"记录失败！"_s);
    const QString hint = s.win()->hintLine()->text();
    QVERIFY2(hint.startsWith(u"记录失败！"_s) && hint.contains(QStringLiteral("attempt to write a readonly database")), qPrintable(hint));

    QFile log(s.env.logPath);
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(log.readAll());
    QVERIFY2(logged.contains(QStringLiteral("usw.records: examination not saved:"))
                 && logged.contains(QStringLiteral("attempt to write a readonly database")),
             qPrintable(logged));
    QVERIFY(s.treeOutline().isEmpty());
}

// A read-only database file opens for viewing only and says so.
void RecordsPagesTest::aReadOnlyDatabaseOpensForViewingOnly()
{
    Started s;
    s.newDatabaseAndLogIn(QStringLiteral("shared.edb"));
    s.fill(QStringLiteral("2021-06-05 10:00"), u"张三"_s);
    s.click("记录备案按钮");
    const QString path = s.chosenDatabase;
    s.w.reset();

    Started again;
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadOther));
    readOnlyForOthers(s.root.path());
    again.c<QLineEdit>("数据库编辑框")->setText(path);
    asNobody([&] { again.click("确定登录按钮"); });
    QVERIFY(again.w->state().records.loggedIn);
    QCOMPARE(again.messages.last(), u"提示|数据库文件为只读，无法记录备案。"_s);
    QCOMPARE(again.treeOutline(), (QStringList{u"2021年"_s, u"  6月"_s, u"    5—张三"_s}));
    const QByteArray before = fileBytes(path);

    again.fill(QStringLiteral("2021-06-06 10:00"), u"李四"_s);
    again.click("记录备案按钮");
    QCOMPARE(again.c<QPushButton>("记录备案按钮")->text(), u"记录失败！"_s);
    QCOMPARE(again.win()->hintLine()->text(), u"记录失败！数据库文件为只读，无法记录备案。"_s);
    again.w->recordsPage()->select(2);
    again.answers = {true};
    again.w->recordsPage()->deleteSelected();
    QCOMPARE(again.messages.last(), u"提示|数据库文件为只读，无法记录备案。"_s);
    QCOMPARE(again.treeOutline().size(), 3);
    QCOMPARE(fileBytes(path), before);
}

// A file whose tree breaks its rules opens for viewing only, naming the
// problem, and nothing is ever written into it.
void RecordsPagesTest::aDamagedTreeOpensForViewingOnly()
{
    Started s;
    // The second examination claims the year as its parent.
    const QString path = savedThenReparented(s, {"2021-06-05", "2021-06-06"}, 4, 0);
    QVERIFY(!path.isEmpty());
    const QByteArray before = fileBytes(path);

    Started again;
    again.c<QLineEdit>("数据库编辑框")->setText(path);
    again.click("确定登录按钮");
    QVERIFY(again.w->state().records.loggedIn);
    QVERIFY2(again.messages.last().startsWith(u"提示|数据库记录树有误（item 3"_s), qPrintable(again.messages.last()));
    QVERIFY(again.messages.last().endsWith(u"），只能查看，不能记录备案或删除。"_s));
    QCOMPARE(again.treeOutline(), (QStringList{u"2021年"_s, u"  6月"_s, u"    5—张三"_s, u"  6—张三"_s}));

    again.fill(QStringLiteral("2021-06-07 10:00"), u"李四"_s);
    again.click("记录备案按钮");
    QCOMPARE(again.c<QPushButton>("记录备案按钮")->text(), u"记录失败！"_s);
    auto *tree = again.c<QTreeWidget>("树型框1");
    tree->setCurrentItem(tree->topLevelItem(0));
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Asterisk);
    tree->collapseItem(tree->topLevelItem(0));
    again.w->recordsPage()->select(2);
    again.answers = {true};
    again.w->recordsPage()->deleteSelected();
    again.w.reset();
    QCOMPARE(fileBytes(path), before);
}

// An examination below another one (a damaged file) is shown there, also
// when its month is opened only later.
void RecordsPagesTest::anItemBelowAnExaminationIsShownThere()
{
    Started s;
    // The second examination claims the first as its parent.
    const QString path = savedThenReparented(s, {"2021-06-05", "2021-06-06", "2021-06-07"}, 4, 2);
    QVERIFY(!path.isEmpty());
    Started again;
    again.c<QLineEdit>("数据库编辑框")->setText(path);
    again.click("确定登录按钮");
    QVERIFY(again.w->state().records.loggedIn);
    auto *tree = again.c<QTreeWidget>("树型框1");
    QCOMPARE(tree->topLevelItem(0)->child(0)->childCount(), 0);
    QCOMPARE(again.treeOutline(),
             (QStringList{u"2021年"_s, u"  6月"_s, u"    5—张三"_s, u"      6—张三"_s, u"    7—张三"_s}));
}

// A damaged page the tree does not read: the check after login finds it,
// the file is then open for viewing only, and no backup is made of it.
void RecordsPagesTest::aDamagedPageFoundAfterLoginStopsSavingAndBackups()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"门诊.edb"_s);
    {
        QString error;
        QVERIFY2(RecordSchema::createDatabase(path, &error), qPrintable(error));
        RecordFile db;
        QVERIFY(db.open(path, RecordSchema::MainAlias, true));
        for (const char *when : {"2021-06-05 10:00", "2021-06-06 10:00"}) {
            Examination exam;
            exam.time = QDateTime::fromString(QString::fromUtf8(when), u"yyyy-MM-dd HH:mm"_s);
            exam.name = u"张三"_s;
            exam.sex = u"男"_s;
            exam.picture = QByteArray(30000, 'p'); // more than a page: overflow pages
            QVERIFY(saveExamination(db, exam).ok);
        }
    }
    QVERIFY(damageOverflowPage(path));
    const QByteArray before = fileBytes(path);

    Started s;
    s.c<QLineEdit>("数据库编辑框")->setText(path);
    s.click("确定登录按钮");
    QVERIFY(s.w->state().records.loggedIn);
    QCOMPARE(s.treeOutline().size(), 4);
    const QString damaged = u"提示|数据库文件检查发现损坏（"_s;
    QTRY_VERIFY_WITH_TIMEOUT(!s.messages.isEmpty() && s.messages.last().startsWith(damaged), 20000);
    QVERIFY2(s.messages.last().endsWith(u"），只能查看，不能记录备案或删除。"_s), qPrintable(s.messages.last()));

    s.fill(QStringLiteral("2021-06-07 10:00"), u"李四"_s);
    s.click("记录备案按钮");
    QCOMPARE(s.c<QPushButton>("记录备案按钮")->text(), u"记录失败！"_s);
    s.w->recordsPage()->select(3);
    s.answers = {true};
    s.w->recordsPage()->deleteSelected();
    QTest::qWait(300);
    s.w.reset();
    QCOMPARE(fileBytes(path), before);
    QVERIFY(!QDir(dir.filePath(u"备份"_s)).exists()
            || QDir(dir.filePath(u"备份"_s)).entryList(QDir::Files).isEmpty());
}

namespace {

// A report picture of two halves, red left and blue right, at the size two
// pictures give, as JPEG bytes.
QByteArray twoPictureJpeg()
{
    QImage picture(1477, 576, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width() / 2; ++x)
            picture.setPixel(x, y, qRgb(255, 0, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG", 75);
    return bytes;
}

// Types text as an input method commits it, one character at a time.
void typeText(QWidget *w, const QString &text)
{
    for (QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

bool near(QRgb pixel, QRgb wanted)
{
    return qAbs(qRed(pixel) - qRed(wanted)) < 40 && qAbs(qGreen(pixel) - qGreen(wanted)) < 40
        && qAbs(qBlue(pixel) - qBlue(wanted)) < 40;
}

} // namespace

void RecordsPagesTest::recordViewFitsThePictureAndTakesNoInput()
{
    Started s;
    s.newDatabaseAndLogIn();
    const QByteArray jpeg = twoPictureJpeg();
    s.w->saving()->setPictureHooks({[&] { return jpeg; }, {}, {}});
    s.fill(QStringLiteral("2021-06-05 09:30"), u"欧阳一二三四五六七八九十"_s); // 24 bytes, wider than its box
    s.click("记录备案按钮");
    s.fill(QStringLiteral("2021-06-06 09:30"), u"李四"_s);
    s.click("记录备案按钮");
    s.win()->tabs()->setCurrentIndex(MainWindow::RecordsPage);
    auto *tree = s.c<QTreeWidget>("树型框1");
    tree->expandAll();
    s.w->recordsPage()->select(2);

    // The whole picture, fitted to the canvas: red on the left, blue on the right.
    auto *canvas = s.c<QLabel>("记录画板");
    const QImage shown = canvas->pixmap().toImage();
    QCOMPARE(shown.size(), canvas->size());
    QVERIFY(near(shown.pixel(canvas->width() / 4, canvas->height() / 2), qRgb(255, 0, 0)));
    QVERIFY(near(shown.pixel(canvas->width() * 3 / 4, canvas->height() / 2), qRgb(0, 0, 255)));

    // A long text shows its start.
    QCOMPARE(s.c<QLineEdit>("姓名记录编辑框")->cursorPosition(), 0);

    // Nothing can be typed into the view; selecting and copying still work.
    for (const char *name : {"姓名记录编辑框", "年龄记录编辑框", "科室记录编辑框"}) {
        auto *box = s.c<QLineEdit>(name);
        const QString before = box->text();
        typeText(box, u"改"_s);
        QCOMPARE(box->text(), before);
    }
    auto *findings = s.c<QPlainTextEdit>("描述记录编辑框");
    typeText(findings->viewport(), u"改"_s);
    QCOMPARE(report::boxText(findings), u"肝脏形态大小正常。\r\n胆囊大小正常。"_s);
    findings->selectAll();
    QVERIFY(findings->textCursor().hasSelection());
    QVERIFY(s.c<QDateTimeEdit>("记录日期框")->isReadOnly());

    // The keyboard moves the current item, and the view follows it.
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Down);
    QCOMPARE(tree->currentItem()->text(0), u"6—李四"_s);
    QCOMPARE(s.c<QLineEdit>("姓名记录编辑框")->text(), u"李四"_s);
    QTest::keyClick(tree, Qt::Key_Home);
    QVERIFY(s.c<QLineEdit>("姓名记录编辑框")->text().isEmpty()); // the year item
}

void RecordsPagesTest::anExaminationIsStoredWithItsTimeOfDay()
{
    Started s;
    s.newDatabaseAndLogIn();
    // The box shows the day; the time is the fixture's clock when the entry began.
    s.fill(QStringLiteral("2021-06-05 00:00"), u"张三"_s);
    s.click("记录备案按钮");
    RecordFile &db = s.w->records();
    QVERIFY(db.setCurrent(RecordSchema::MainAlias) && db.goTo(db.recordCount()));
    QCOMPARE(db.read(RecordSchema::ExaminationTime).toDateTime(), QDateTime(QDate(2021, 6, 5), QTime(9, 30)));
}

void RecordsPagesTest::aNewDatabaseNeverReplacesAFile()
{
    Started s;
    const QString existing = s.root.filePath(QStringLiteral("precious.edb"));
    {
        QFile file(existing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("thousands of examinations");
    }
    s.chosenDatabase = existing;
    s.click("新建数据库按钮");
    QCOMPARE(s.messages.last(), u"提示|数据库文件已存在，请另取一个文件名。\r\n打开已有的数据库请点击浏览按钮。"_s);
    QFile file(existing);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("thousands of examinations"));
    QVERIFY(s.setting("sjk", "sjkdz").isEmpty());
    QVERIFY(!s.w->state().records.loggedIn);

    // Below the window as well: creating never replaces, whatever the race.
    QString error;
    QVERIFY(!RecordSchema::createNewDatabase(existing, &error));
    QVERIFY2(error.contains(QStringLiteral("exists")), qPrintable(error));
    QVERIFY(file.seek(0));
    QCOMPARE(file.readAll(), QByteArray("thousands of examinations"));
    QCOMPARE(QDir(s.root.path()).entryList({QStringLiteral("precious*")}, QDir::Files), QStringList{u"precious.edb"_s});
}

void RecordsPagesTest::typingStopsAtTheFieldWidth()
{
    Started s;
    s.newDatabaseAndLogIn();
    const struct {
        const char *box;
        int bytes;
    } cases[] = {{"姓名编辑框", 30}, {"年龄编辑框", 20}, {"地址编辑框", 40}};
    for (const auto &c : cases) {
        auto *box = s.c<QLineEdit>(c.box);
        box->clear();
        typeText(box, QString(40, u'张'));
        QCOMPARE(box->text(), QString(c.bytes / 2, u'张'));
    }
    // Counted in bytes: a letter still fits where a character no longer does.
    auto *name = s.c<QLineEdit>("姓名编辑框");
    name->clear();
    typeText(name, QString(14, u'张') + u"a张b张"_s);
    QCOMPARE(name->text(), QString(14, u'张') + u"ab"_s);
    auto *doctor = s.c<QComboBox>("检查医师组合框");
    doctor->clearEditText();
    typeText(doctor->lineEdit(), QString(40, u'王'));
    QCOMPARE(doctor->currentText(), QString(15, u'王'));

    // What is stored is what was shown.
    s.c<QLineEdit>("姓名编辑框")->setText(QString());
    typeText(s.c<QLineEdit>("姓名编辑框"), QString(40, u'张'));
    s.c<QLineEdit>("性别编辑框")->setText(u"男"_s);
    s.c<QDateTimeEdit>("检查日期框")->setDate(QDate(2021, 6, 5));
    s.click("记录备案按钮");
    RecordFile &db = s.w->records();
    QVERIFY(db.setCurrent(RecordSchema::MainAlias) && db.goTo(db.recordCount()));
    QCOMPARE(db.read(RecordSchema::PatientName).toString(), QString(15, u'张'));
}

void RecordsPagesTest::closingAsksWhileAnExaminationIsUnsaved()
{
    Started s;
    s.newDatabaseAndLogIn();
    s.win()->show();
    const QString question = u"当前检查尚未记录备案，是否仍要退出？"_s;

    // Nothing entered: no question.
    s.click("新建按钮");
    QVERIFY(s.win()->close());
    QVERIFY(s.questions.isEmpty());
    s.win()->show();

    // Entered and not saved: asked; No keeps the window.
    s.fill(QStringLiteral("2021-06-05 09:30"), u"张三"_s);
    s.answers = {false};
    QVERIFY(!s.win()->close());
    QCOMPARE(s.questions.last(), question);
    QVERIFY(s.win()->isVisible());

    // Saved: no question.
    s.click("记录备案按钮");
    QVERIFY(s.win()->close());
    QCOMPARE(s.questions.size(), 1);
    s.win()->show();

    // Changed again, and a termination signal closes without asking.
    s.c<QLineEdit>("年龄编辑框")->setText(u"46"_s);
    s.win()->setProperty("closeWithoutQuestions", true);
    QVERIFY(s.win()->close());
    QCOMPARE(s.questions.size(), 1);
}

void RecordsPagesTest::expandingEverythingBelowAYear()
{
    // A generated database of 20,000 examinations over 2019-2023.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.edb"));
    QProcess gendb;
    gendb.start(QStringLiteral(USWKSTN_GENDB), {QStringLiteral("20000"), path});
    QVERIFY(gendb.waitForFinished(120000));
    QCOMPARE(gendb.exitCode(), 0);

    Started s;
    s.c<QLineEdit>("数据库编辑框")->setText(path);
    s.click("确定登录按钮");
    QVERIFY(s.w->state().records.loggedIn);
    s.win()->tabs()->setCurrentIndex(MainWindow::RecordsPage);
    auto *tree = s.c<QTreeWidget>("树型框1");
    QTreeWidgetItem *year = tree->topLevelItem(0);
    tree->setCurrentItem(year);
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Asterisk);

    // Every folder below is open on screen and in the file.
    QVERIFY(year->isExpanded());
    QVERIFY(year->childCount() > 0);
    RecordFile &db = s.w->records();
    QVERIFY(db.setCurrent(RecordSchema::MainAlias));
    for (int m = 0; m < year->childCount(); ++m) {
        QVERIFY(year->child(m)->isExpanded());
    }
    int openFolders = 0;
    for (int n = 1; n <= db.recordCount(); ++n) {
        QVERIFY(db.goTo(n));
        if (db.read(RecordSchema::ParentIndex).toInt() == -1 && n > 1)
            break; // the next year
        if (db.read(RecordSchema::Expanded).toBool()) {
            QCOMPARE(db.read(RecordSchema::ImageIndex).toInt(), 6);
            ++openFolders;
        }
    }
    QCOMPARE(openFolders, 1 + year->childCount()); // the year and each of its months
    QCOMPARE(s.invariants(), QString());
}

void RecordsPagesTest::savesRequestedDuringASaveLeaveTheTreeAsTheFile()
{
    Started s;
    s.newDatabaseAndLogIn();
    // Two more requests arrive while the first save runs (a double click on
    // a slow database): neither may run a save of its own inside it.
    int requests = 0;
    s.w->saving()->setPictureHooks({[&] {
                                        if (requests++ == 0) {
                                            s.click("记录备案按钮");
                                            s.w->saving()->save();
                                        }
                                        return QByteArray();
                                    },
                                    {}, {}});
    s.fill(QStringLiteral("2028-03-01 09:30"), u"张三"_s);
    s.click("记录备案按钮");
    QCOMPARE(requests, 1);
    const QStringList shown = s.treeOutline();
    QCOMPARE(shown, (QStringList{u"2028年"_s, u"  3月"_s, u"    1—张三"_s}));
    s.w->recordsPage()->load();
    QCOMPARE(s.treeOutline(), shown);
    QCOMPARE(s.invariants(), QString());
}

// Today's copy is made in slices after the login, and old copies are thinned
// out to seven days and twelve months once it exists.
void RecordsPagesTest::theFirstLoginOfADayBacksTheDatabaseUp()
{
    Started s;
    s.newDatabaseAndLogIn(QStringLiteral("门诊.edb"));
    s.fill(QStringLiteral("2021-06-05 10:00"), u"张三"_s);
    s.click("记录备案按钮");
    const QString path = s.chosenDatabase;
    s.w.reset();
    const QString folder = s.root.filePath(u"备份"_s);
    QDir(folder).removeRecursively(); // whatever the first login began
    QVERIFY(QDir().mkpath(folder));
    // The clock reads 2026-12-13; copies of 1 to 9 December exist already.
    for (int day = 1; day <= 9; ++day) {
        QFile old(folder + u"/门诊-2026-12-%1.edb"_s.arg(day, 2, 10, QLatin1Char('0')));
        QVERIFY(old.open(QIODevice::WriteOnly));
    }

    Started again;
    again.c<QLineEdit>("数据库编辑框")->setText(path);
    again.click("确定登录按钮");
    QVERIFY(again.w->state().records.loggedIn);
    const QString today = folder + u"/门诊-2026-12-13.edb"_s;
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(today), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(folder + u"/门诊-2026-12-02.edb"_s), 20000);
    QStringList kept = QDir(folder).entryList({u"*.edb"_s}, QDir::Files, QDir::Name);
    QCOMPARE(kept, (QStringList{u"门诊-2026-12-01.edb"_s, u"门诊-2026-12-04.edb"_s, u"门诊-2026-12-05.edb"_s,
                                u"门诊-2026-12-06.edb"_s, u"门诊-2026-12-07.edb"_s, u"门诊-2026-12-08.edb"_s,
                                u"门诊-2026-12-09.edb"_s, u"门诊-2026-12-13.edb"_s}));

    // The copy is a sound database with the examination, and the original
    // is still in use.
    RecordFile copy;
    QVERIFY(copy.open(today, RecordSchema::MainAlias, false));
    QCOMPARE(copy.recordCount(), 3);
    again.fill(QStringLiteral("2021-06-06 10:00"), u"李四"_s);
    again.click("记录备案按钮");
    QCOMPARE(again.treeOutline().size(), 4);
}
