// The doctor and department lists of the settings tab: the three "确定"
// buttons, what they write to the settings file and say, and the boxes of
// every tab that follow.
#include "IniFile.h"
#include "MainWindow.h"
#include "PageTabs.h"
#include "StartedWorkstation.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Each name in a list ends with §, the last one too. 儿科 carries a doubled §, an empty piece
// between two names, which the department test reads back. The keys of sjks are the departments,
// in the order the boxes show them.
const char kSettings[] = "[jcys]\r\njcysxm=王医生§李医生§周医生§\r\n"
                         "[sjks]\r\n内科=张三§李四§\r\n外科=孙五§\r\n儿科=赵六§§钱七§\r\n";

// The boxes that hold exactly the departments. 导出科组合框 is not among them because its list begins
// with 所有科, so tests compare it separately.
const QStringList kDepartmentBoxes{u"送检科室组合框"_s, u"送检科室设置组合框"_s, u"送检医师所在科组合框"_s};

// A logged-in workstation started on kSettings, with helpers that fill boxes, press a button and
// read the settings file back from disk.
struct Started : StartedWorkstation {
    // On the settings tab, where the lists are kept.
    Started() : StartedWorkstation(Options{.settingsText = QString::fromUtf8(kSettings), .loggedIn = true})
    {
        win()->tabs()->setCurrentIndex(MainWindow::SettingsPage);
    }
    QComboBox *box(const QString &name) const { return win()->findChild<QComboBox *>(name); }
    // Types into a name box, or picks the item of an operation box.
    void put(const QString &name, const QString &text) const
    {
        // The box is used without a null check, so the name must match an existing QComboBox
        // exactly. For a box that is not editable, a text missing from its list gives index -1 and
        // so leaves nothing selected.
        QComboBox *b = box(name);
        if (b->isEditable())
            b->setEditText(text);
        else
            b->setCurrentIndex(b->findText(text));
    }
    // `inputs`: box, text, box, text, …
    void press(const char *button, const QStringList &inputs)
    {
        // Pairs are applied in the order given, which is why the rows name a department before the
        // doctor in it. A box left out keeps what it showed before the press.
        for (qsizetype i = 0; i + 1 < inputs.size(); i += 2)
            put(inputs.at(i), inputs.at(i + 1));
        click(button);
    }
    // Opens the file anew for each call, so the answer is what was stored and not what the window
    // holds in memory.
    QStringList departmentKeys() const { return IniFile(settingsPath()).allKeyNames(u"sjks"_s); }
    QByteArray fileBytes() const
    {
        // A file that cannot be opened reads as empty bytes, the same as an empty file.
        QFile f(settingsPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace

// Each test builds its own Started, so the lists begin as kSettings has them and no test depends
// on another.
class NameListsTest : public QObject {
    Q_OBJECT
private slots:
    void examiningDoctorsAddedOneAfterTheOtherAreBothStored();
    void deletedExaminingDoctorLeavesBothBoxes();
    // Qt Test runs the function ending in _data first and then calls its partner once for each
    // row, with a new Started each time.
    void refusedOrIgnored_data();
    void refusedOrIgnored();
    void deletedDepartmentTakesItsDoctorsAndItsItems();
    void departmentTypedWithSpacesIsStoredWithout();
    void referringDoctorOfTheFormsDepartmentIsOfferedThereAtOnce();
    void changeTheFileRefusesIsTold_data();
    void changeTheFileRefusesIsTold();
};

void NameListsTest::examiningDoctorsAddedOneAfterTheOtherAreBothStored()
{
    Started s;
    // The name is typed with ordinary spaces and a full-width one. Both kinds must go, so that 吴医生
    // is what reaches the file and the boxes.
    s.press("检查医师增删按钮", {u"名单增删组合框"_s, u"增加"_s, u"检查医师设置组合框"_s, u" 吴 医生　"_s});
    // The operation is not given again: this press relies on 增加 still being selected after the
    // first one.
    s.press("检查医师增删按钮", {u"检查医师设置组合框"_s, u"郑医生"_s});
    QCOMPARE(s.setting("jcys", "jcysxm"), u"王医生§李医生§周医生§吴医生§郑医生§"_s);
    const QStringList all{u"王医生"_s, u"李医生"_s, u"周医生"_s, u"吴医生"_s, u"郑医生"_s};
    QCOMPARE(items(s.c<QComboBox>("检查医师组合框")), all);
    QCOMPARE(items(s.c<QComboBox>("检查医师设置组合框")), all);
    // One message for each press. The whole list is compared, so an extra message would fail the
    // test too.
    QCOMPARE(s.messages, QStringList(2, u"操作成功|此名单已加入检查医师列表中。"_s));
    QVERIFY(s.plainMessages.isEmpty());
}

void NameListsTest::deletedExaminingDoctorLeavesBothBoxes()
{
    Started s;
    s.press("检查医师增删按钮", {u"名单增删组合框"_s, u"删除"_s, u"检查医师设置组合框"_s, u"李医生"_s});
    // The name goes together with its own §, so no empty piece is left between 王医生 and 周医生.
    QCOMPARE(s.setting("jcys", "jcysxm"), u"王医生§周医生§"_s);
    QCOMPARE(items(s.c<QComboBox>("检查医师组合框")), (QStringList{u"王医生"_s, u"周医生"_s}));
    QCOMPARE(items(s.c<QComboBox>("检查医师设置组合框")), (QStringList{u"王医生"_s, u"周医生"_s}));
    QCOMPARE(s.messages, QStringList{u"操作成功|此名单已从列表中删除。"_s});
}

void NameListsTest::refusedOrIgnored_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QStringList>("inputs"); // box, text, box, text, …
    QTest::addColumn<QStringList>("said");   // "title|text" without an icon; none: nothing happens
    const QString doctorName = u"检查医师设置组合框"_s, doctorOp = u"名单增删组合框"_s;
    const QString deptName = u"送检科室设置组合框"_s, deptOp = u"送检科室操作组合框"_s;
    const QString owner = u"送检医师所在科组合框"_s, refName = u"送检医师设置组合框"_s, refOp = u"送检医师操作组合框"_s;
    // An empty `said` becomes an empty list rather than a list with one empty text, so such a row
    // demands that nothing at all is said.
    auto row = [](const char *name, const char *button, QStringList inputs, const QString &said) {
        QTest::newRow(name) << QByteArray(button) << inputs << (said.isEmpty() ? QStringList() : QStringList{said});
    };
    // Ordinary and full-width spaces alone count as no name.
    row("examining doctor without a name", "检查医师增删按钮", {doctorOp, u"增加"_s, doctorName, u" 　"_s},
        u"提示|请指定具体名单再操作。"_s);
    // Spaces are dropped before the comparison, so 李 医生 is found as the listed 李医生.
    row("examining doctor already listed", "检查医师增删按钮", {doctorOp, u"增加"_s, doctorName, u"李 医生"_s},
        u"提示|此名单于已存在于列表中，无需添加。"_s);
    row("examining doctor not listed", "检查医师增删按钮", {doctorOp, u"删除"_s, doctorName, u"吴医生"_s},
        u"提示|此名单并不在列表中，无需删除。"_s);
    row("examining doctor, no operation", "检查医师增删按钮", {doctorName, u"吴医生"_s}, {});
    row("department already listed", "送检科室操作按钮", {deptOp, u"增加"_s, deptName, u"内 科"_s},
        u"提示|此科室已存在于送检科室列表中，无需添加。"_s);
    row("department not listed", "送检科室操作按钮", {deptOp, u"删除"_s, deptName, u"眼科"_s},
        u"提示|此科室不在送检科室列表中，无需删除。"_s);
    // Unlike the examining doctor's button, this one stays silent when the name is empty.
    row("department without a name", "送检科室操作按钮", {deptOp, u"增加"_s, deptName, u"　"_s}, {});
    row("department, no operation", "送检科室操作按钮", {deptName, u"眼科"_s}, {});
    // The department box is left out of the inputs, so it still has no choice when the button is
    // pressed.
    row("referring doctor without a department", "送检医师操作按钮", {refOp, u"增加"_s, refName, u"吴八"_s},
        u"提示|请选择一个科室。"_s);
    row("referring doctor without a name", "送检医师操作按钮", {refOp, u"增加"_s, owner, u"内科"_s},
        u"提示|请选择或填写医师姓名。"_s);
    // Stored under an unlisted name, the doctor would make a department of it at the next start.
    row("referring doctor of an unlisted department", "送检医师操作按钮",
        {refOp, u"增加"_s, owner, u"眼科"_s, refName, u"吴八"_s}, u"提示|请选择一个科室。"_s);
    row("referring doctor already there", "送检医师操作按钮", {refOp, u"增加"_s, owner, u"内科"_s, refName, u"张 三"_s},
        {});
    // 孙五 is listed, but under 外科. The search covers only the chosen department.
    row("referring doctor not there", "送检医师操作按钮", {refOp, u"删除"_s, owner, u"内科"_s, refName, u"孙五"_s}, {});
}

void NameListsTest::refusedOrIgnored()
{
    QFETCH(QByteArray, button);
    QFETCH(QStringList, inputs);
    Started s;
    // Read after the start, so whatever the start itself may write does not count as a change made
    // by the button.
    const QByteArray before = s.fileBytes();
    s.press(button.constData(), inputs);
    QTEST(s.plainMessages, "said");
    QVERIFY(s.messages.isEmpty());
    QCOMPARE(s.fileBytes(), before);
}

void NameListsTest::deletedDepartmentTakesItsDoctorsAndItsItems()
{
    Started s;
    // The export box offers the departments after a first entry of its own, which must survive the
    // deletion below.
    QCOMPARE(items(s.c<QComboBox>("导出科组合框")), (QStringList{u"所有科"_s, u"内科"_s, u"外科"_s, u"儿科"_s}));
    // 外科 is chosen first so that its doctor is on show when the department is deleted; otherwise
    // the check for an emptied doctor box would prove nothing.
    QVERIFY(chooseFromList(s.c<QComboBox>("送检医师所在科组合框"), u"外科"_s));
    QCOMPARE(items(s.c<QComboBox>("送检医师设置组合框")), QStringList{u"孙五"_s});

    s.press("送检科室操作按钮", {u"送检科室操作组合框"_s, u"删除"_s, u"送检科室设置组合框"_s, u"外科"_s});
    QCOMPARE(s.messages, QStringList{u"操作成功|此科室已从送检科室列表中删除。"_s});
    // The key itself must be gone, not just its value, since the keys are what make the
    // departments.
    QCOMPARE(s.departmentKeys(), (QStringList{u"内科"_s, u"儿科"_s}));
    for (const QString &name : kDepartmentBoxes)
        QCOMPARE(items(s.box(name)), (QStringList{u"内科"_s, u"儿科"_s}));
    QCOMPARE(items(s.c<QComboBox>("导出科组合框")), (QStringList{u"所有科"_s, u"内科"_s, u"儿科"_s}));
    QCOMPARE(items(s.c<QComboBox>("送检医师设置组合框")), QStringList());

    // Added again, it starts without doctors.
    s.press("送检科室操作按钮", {u"送检科室操作组合框"_s, u"增加"_s, u"送检科室设置组合框"_s, u"外科"_s});
    // An added department goes to the end, so 外科 now follows 儿科 instead of returning to its old
    // place.
    QCOMPARE(s.departmentKeys(), (QStringList{u"内科"_s, u"儿科"_s, u"外科"_s}));
    // The key is back with an empty value: 孙五 did not return with it.
    QCOMPARE(s.setting("sjks", "外科"), QString());
    QVERIFY(chooseFromList(s.c<QComboBox>("送检医师所在科组合框"), u"外科"_s));
    QCOMPARE(items(s.c<QComboBox>("送检医师设置组合框")), QStringList());
    // A hand-edited list with an empty piece lists only the names.
    QVERIFY(chooseFromList(s.c<QComboBox>("送检医师所在科组合框"), u"儿科"_s));
    // 赵六§§钱七§ splits into 赵六, an empty piece, 钱七 and an empty end; the two empty pieces are left
    // out.
    QCOMPARE(items(s.c<QComboBox>("送检医师设置组合框")), (QStringList{u"赵六"_s, u"钱七"_s}));
    // Choosing a department fills the list but selects no doctor, so a name must be picked or
    // typed before an operation.
    QCOMPARE(s.c<QComboBox>("送检医师设置组合框")->currentText(), QString());
}

void NameListsTest::departmentTypedWithSpacesIsStoredWithout()
{
    Started s;
    s.press("送检科室操作按钮", {u"送检科室操作组合框"_s, u"增加"_s, u"送检科室设置组合框"_s, u" 眼　科 "_s});
    QCOMPARE(s.messages, QStringList{u"操作成功|此科室已加入送检科室列表中。"_s});
    QCOMPARE(s.departmentKeys(), (QStringList{u"内科"_s, u"外科"_s, u"儿科"_s, u"眼科"_s}));
    // The new department comes last in each of these boxes, matching its place in the file.
    for (const QString &name : kDepartmentBoxes)
        QCOMPARE(items(s.box(name)).last(), u"眼科"_s);
    QCOMPARE(items(s.c<QComboBox>("导出科组合框")).last(), u"眼科"_s);
}

void NameListsTest::referringDoctorOfTheFormsDepartmentIsOfferedThereAtOnce()
{
    Started s;
    s.win()->tabs()->setCurrentIndex(MainWindow::DiagnosisPage);
    // 内科 is chosen on the diagnosis tab first, so its doctor box already shows that department's
    // list when the settings tab changes it.
    QVERIFY(chooseFromList(s.c<QComboBox>("送检科室组合框"), u"内科"_s));
    s.win()->tabs()->setCurrentIndex(MainWindow::SettingsPage);
    // The settings tab has its own department choice. Both presses below leave it out and rely on
    // it staying at 内科.
    QVERIFY(chooseFromList(s.c<QComboBox>("送检医师所在科组合框"), u"内科"_s));

    s.press("送检医师操作按钮", {u"送检医师操作组合框"_s, u"增加"_s, u"送检医师设置组合框"_s, u"吴 八"_s});
    QCOMPARE(s.setting("sjks", "内科"), u"张三§李四§吴八§"_s);
    const QStringList added{u"张三"_s, u"李四"_s, u"吴八"_s};
    // The diagnosis box is read without returning to its tab or choosing the department again: the
    // change alone must have refreshed it.
    QCOMPARE(items(s.c<QComboBox>("送检医师组合框")), added);
    QCOMPARE(items(s.c<QComboBox>("送检医师设置组合框")), added);

    s.press("送检医师操作按钮", {u"送检医师操作组合框"_s, u"删除"_s, u"送检医师设置组合框"_s, u"张三"_s});
    // Taking the first name out also takes its §, so the value does not start with an empty piece.
    QCOMPARE(s.setting("sjks", "内科"), u"李四§吴八§"_s);
    const QStringList left{u"李四"_s, u"吴八"_s};
    QCOMPARE(items(s.c<QComboBox>("送检医师组合框")), left);
    QCOMPARE(items(s.c<QComboBox>("送检医师设置组合框")), left);
    QCOMPARE(s.messages, (QStringList{u"操作成功|此名单已添加到当前科室中。"_s, u"操作成功|此名单已从当前科室中删除。"_s}));
}

void NameListsTest::changeTheFileRefusesIsTold_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QString>("said");
    QTest::addColumn<QStringList>("doctors");     // the examining doctors afterwards
    QTest::addColumn<QStringList>("departments"); // the departments afterwards
    // The lists from kSettings. A refused removal or department change must leave them like this,
    // in memory and in the boxes.
    const QStringList doctors{u"王医生"_s, u"李医生"_s, u"周医生"_s};
    const QStringList departments{u"内科"_s, u"外科"_s, u"儿科"_s};
    QTest::newRow("examining doctor removed")
        << QByteArray("检查医师增删按钮") << QStringList{u"名单增删组合框"_s, u"删除"_s, u"检查医师设置组合框"_s, u"李医生"_s}
        << u"提示|设置文件无法写入，检查医师名单未作更改。"_s << doctors << departments;
    // The doctor is kept for this run, as a saved examination's is.
    QTest::newRow("examining doctor added")
        << QByteArray("检查医师增删按钮") << QStringList{u"名单增删组合框"_s, u"增加"_s, u"检查医师设置组合框"_s, u"吴医生"_s}
        << u"提示|设置文件无法写入，检查医师名单只在本次运行中有效。"_s << doctors + QStringList{u"吴医生"_s}
        << departments;
    QTest::newRow("department removed")
        << QByteArray("送检科室操作按钮") << QStringList{u"送检科室操作组合框"_s, u"删除"_s, u"送检科室设置组合框"_s, u"外科"_s}
        << u"提示|设置文件无法写入，送检科室名单未作更改。"_s << doctors << departments;
    // Neither column holds the doctors of a department, so here the message carries the refusal
    // and the columns show that the other lists did not move.
    QTest::newRow("referring doctor added")
        << QByteArray("送检医师操作按钮")
        << QStringList{u"送检医师操作组合框"_s, u"增加"_s, u"送检医师所在科组合框"_s, u"内科"_s, u"送检医师设置组合框"_s, u"吴八"_s}
        << u"提示|设置文件无法写入，当前科室的医师名单未作更改。"_s << doctors << departments;
}

void NameListsTest::changeTheFileRefusesIsTold()
{
    QFETCH(QByteArray, button);
    QFETCH(QStringList, inputs);
    Started s;
    // Something that is no settings file took its place: it is never written.
    QVERIFY(QFile::remove(s.settingsPath()) && QDir().mkdir(s.settingsPath()));
    // The workstation had read its lists before the directory took the file's place, so the press
    // works on full lists and only the writing fails.
    s.press(button.constData(), inputs);
    QFETCH(QString, said);
    QCOMPARE(s.plainMessages, QStringList{said});
    QVERIFY(s.messages.isEmpty());
    // The values in memory and the box are compared with the same column, so one cannot change
    // without the other.
    QTEST(s.w->settings().values().doctors, "doctors");
    QTEST(items(s.c<QComboBox>("检查医师设置组合框")), "doctors");
    QTEST(s.w->settings().values().departments, "departments");
    QTEST(items(s.c<QComboBox>("送检科室组合框")), "departments");
}

// The class is declared in a .cpp file, so its moc output has to be included below for the slots
// to be found.
QTEST_MAIN(NameListsTest)
#include "name_lists_test.moc"
