// The examination form driven through the real diagnosis page: sex toggle,
// the two menus, address kinds, referring doctors by department, the save
// button's caption reset, the hints and the examining doctor kept over a restart.
#include "ExaminationForm.h"
#include "ExaminationSaving.h"
#include "GbkText.h"
#include "IniFile.h"
#include "MainWindow.h"
#include "NumLock.h"
#include "StartedWorkstation.h"
#include "Workstation.h"

#include <QAction>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace Qt::Literals::StringLiterals;

// Qt Test runs each private slot as a test of its own. Every slot starts its own workstation, so
// settings changed in one, such as the paper or the address kind, do not reach the next.
class ExaminationFormTest : public QObject {
    Q_OBJECT
private slots:
    void nameBoxesStartEmptyAndTakeFreeText();
    void sexToggleAndDoubleClick();
    void ageUnitMenu();
    void addressKindMenu();
    void referringDoctorsFollowTheDepartment();
    void saveCaptionResetOnChanges();
    void hints();
    void ageBoxWithoutX11();
    void examiningDoctorIsRememberedAcrossRestarts();
};

namespace {


// Each name is closed by a § sign, the last one included. 儿科 is listed with no doctors, which
// makes it a department that exists but offers nobody. No examining doctor is remembered here, so
// that box has to start empty.
const char *const kSettings = "[jcys]\r\njcysxm=甲医生§乙医生§\r\n"
                              "[sjks]\r\n内科=张三§李四§\r\n外科=王五§\r\n儿科=\r\n";

// A started workstation with the settings above, logged in, on the diagnosis page.
struct Started : StartedWorkstation {
    Started()
        : StartedWorkstation(Options{.settingsText = QString::fromUtf8(kSettings), .loggedIn = true})
    {
    }
    // Menus are looked up by object name below the main window. An unknown name gives null, which
    // the menu tests check before use.
    QMenu *menu(const char *title) const { return win()->findChild<QMenu *>(QString::fromUtf8(title)); }
};

// Types text as an input method commits it, one character at a time.
void typeText(QWidget *w, const QString &text)
{
    // Every character is a key event of its own, so the form sees the intermediate texts too:
    // typing 内科 first shows 内, which is no listed department. Unlike setText, this counts as an
    // edit by the user.
    for (QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// Backspace is pressed once per character so that the form reacts as it does to a user; clear()
// would not send textEdited. The cursor goes to the end first, because Backspace removes what
// stands before it. The edit must accept input, or the loop would not end.
void eraseAll(QLineEdit *edit)
{
    edit->setFocus();
    edit->end(false);
    while (!edit->text().isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
}

// Only the press is sent, no release: the menus are expected to open on the press itself.
void rightPress(QWidget *w)
{
    QTest::mousePress(w, Qt::RightButton, {}, QPoint(5, 5));
}

void leftPress(QWidget *w)
{
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(5, 5));
}

QStringList entries(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *a : menu->actions())
        texts << a->text();
    return texts;
}

// Clicks the entry with `text` in an open menu.
bool chooseEntry(QMenu *menu, const QString &text)
{
    for (QAction *a : menu->actions()) {
        if (a->text() == text) {
            // The click goes to the place where the entry is drawn, so the menu must be visible by
            // then. Going through the mouse, not trigger(), also lets the tests check that the
            // menu closes after a choice.
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
            return true;
        }
    }
    return false;
}

// The order is address label width, address edit x, department label x, department box x and
// department box width. The lists narrow and wide in addressKindMenu follow it.
QList<int> addressPlaces(const Started &s)
{
    return {s.c<QWidget>("地址标签")->width(), s.c<QWidget>("地址编辑框")->x(), s.c<QWidget>("科室标签")->x(),
            s.c<QWidget>("送检科室组合框")->x(), s.c<QWidget>("送检科室组合框")->width()};
}

QString hintOver(const Started &s, QWidget *control)
{
    // The line is emptied first, so a hint left by an earlier control cannot pass for this one's.
    // The move event is sent straight to the control with no button held, so the real pointer
    // position plays no part.
    s.win()->hintLine()->clear();
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), control->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(control, &move);
    return s.win()->hintLine()->text();
}

// The settings above name no paper, and the tests see this 16K message until setA4Paper(true) is
// called.
const QString kPaper16K = u"当前用16开纸打印报告，若需A4纸打印请右击<打印报告>按钮或到设置标签页进行设置。"_s;
const QString kPaperA4 = u"当前用A4纸打印报告，若需16开纸打印请右击<打印报告>按钮或到设置标签页进行设置。"_s;

} // namespace

void ExaminationFormTest::nameBoxesStartEmptyAndTakeFreeText()
{
    Started s;
    QVERIFY(s.win());
    auto *department = s.c<QComboBox>("送检科室组合框");
    auto *examining = s.c<QComboBox>("检查医师组合框");
    auto *referring = s.c<QComboBox>("送检医师组合框");
    QCOMPARE(items(department), (QStringList{u"内科"_s, u"外科"_s, u"儿科"_s}));
    QCOMPARE(items(examining), (QStringList{u"甲医生"_s, u"乙医生"_s}));
    for (QComboBox *box : {department, examining, referring}) {
        QVERIFY(box->isEditable());
        // A combo box selects its first item by itself when items are added to an empty one, so -1
        // means the form has undone or prevented that selection.
        QCOMPARE(box->currentIndex(), -1);
        QVERIFY(box->currentText().isEmpty());
    }
    // A typed name and Enter do not join the list: that is the save's business.
    department->lineEdit()->setFocus();
    typeText(department->lineEdit(), u"眼科"_s);
    // By default an editable combo box adds the typed text to its list on Enter. The count of 3
    // afterwards shows that this is switched off here.
    QTest::keyClick(department->lineEdit(), Qt::Key_Return);
    QCOMPARE(department->currentText(), u"眼科"_s);
    QCOMPARE(department->count(), 3);
}

void ExaminationFormTest::sexToggleAndDoubleClick()
{
    Started s;
    QVERIFY(s.win());
    auto *sex = s.c<QLineEdit>("性别编辑框");
    // A single click gives 女 only when the text is 男; anything else, including an empty box or a
    // stray x, becomes 男. A double click ends at 女 whatever was there before. Label and edit box
    // follow the same rules.
    const struct {
        const char *target;
        const char *before;
        bool doubleClick;
        const char *after;
    } cases[] = {
        {"性别编辑框", "女", false, "男"}, {"性别编辑框", "男", false, "女"}, {"性别编辑框", "x", false, "男"},
        {"性别编辑框", "", false, "男"},   {"性别标签", "女", false, "男"},   {"性别标签", "男", false, "女"},
        {"性别标签", "", false, "男"},     {"性别编辑框", "男", true, "女"},  {"性别编辑框", "", true, "女"},
        {"性别标签", "男", true, "女"},    {"性别标签", "女", true, "女"},
    };
    for (const auto &c : cases) {
        // The label names the target, the starting text and a double click, since a bare
        // comparison failure would not tell which row of the table was running.
        const QString label = QStringLiteral("%1 '%2'%3").arg(QString::fromUtf8(c.target), QString::fromUtf8(c.before), c.doubleClick ? " x2" : "");
        sex->setText(QString::fromUtf8(c.before));
        QWidget *target = s.c<QWidget>(c.target);
        if (c.doubleClick)
            QTest::mouseDClick(target, Qt::LeftButton, {}, QPoint(5, 5));
        else
            QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY2(sex->text() == QString::fromUtf8(c.after), qPrintable(label + QStringLiteral(" gave ") + sex->text()));
    }
    // The right button toggles nothing.
    sex->setText(u"男"_s);
    rightPress(s.c<QWidget>("性别标签"));
    QCOMPARE(sex->text(), u"男"_s);
}

void ExaminationFormTest::ageUnitMenu()
{
    Started s;
    QVERIFY(s.win());
    QMenu *menu = s.menu("年龄单位右键");
    QVERIFY(menu);
    QCOMPARE(entries(menu), (QStringList{u"岁"_s, u"月"_s, u"天"_s}));
    auto *unit = s.c<QLabel>("岁标签");
    const struct {
        const char *opener;
        const char *entry;
    } cases[] = {{"年龄标签", "月"}, {"岁标签", "天"}, {"年龄标签", "岁"}};
    // Both the age label and the unit label open the same menu. Each case picks a unit other than
    // the one before, so a choice that changes nothing would be caught. The menu is waited for on
    // opening and on closing, because neither has to be finished when the event returns.
    for (const auto &c : cases) {
        rightPress(s.c<QWidget>(c.opener));
        QTRY_VERIFY2(menu->isVisible(), c.opener);
        QVERIFY(chooseEntry(menu, QString::fromUtf8(c.entry)));
        QTRY_VERIFY(!menu->isVisible());
        QCOMPARE(unit->text(), QString::fromUtf8(c.entry));
    }
    // The age box itself opens no menu.
    rightPress(s.c<QWidget>("年龄编辑框"));
    QVERIFY(!menu->isVisible());
}

void ExaminationFormTest::addressKindMenu()
{
    Started s;
    QVERIFY(s.win());
    QMenu *menu = s.menu("地址标识右键");
    QVERIFY(menu);
    QCOMPARE(entries(menu), (QStringList{u"地址"_s, u"住院号"_s, u"门诊号"_s, u"床号"_s, u"部位"_s}));
    auto *label = s.c<QLabel>("地址标签");
    auto *address = s.c<QLineEdit>("地址编辑框");
    // This text must survive every change of kind: choosing another title relabels the box but
    // does not touch what was typed.
    address->setText(u"3床"_s);

    // The wide layout gives the label 10 more pixels for the three-character titles and moves the
    // edit, the department label and the department box right by 10. The department box loses
    // those 10 in width, so its right edge stays put: 404 + 82 and 414 + 72 are both 486.
    const QList<int> narrow{26, 282, 378, 404, 82};
    const QList<int> wide{36, 292, 388, 414, 72};
    // In an order that goes from wide to narrow and back.
    const struct {
        const char *entry;
        const char *stored;
        QList<int> places;
    } cases[] = {
        {"住院号", "1", wide}, {"床号", "3", narrow}, {"门诊号", "2", wide}, {"部位", "4", narrow}, {"地址", "0", narrow},
    };
    for (const auto &c : cases) {
        rightPress(label);
        QTRY_VERIFY(menu->isVisible());
        QVERIFY(chooseEntry(menu, QString::fromUtf8(c.entry)));
        QTRY_VERIFY(!menu->isVisible());
        QCOMPARE(label->text(), QString::fromUtf8(c.entry));
        QCOMPARE(addressPlaces(s), c.places);
        // A fresh IniFile reads the file again, so the choice must have reached the disk by now
        // and not just the running program.
        QCOMPARE(IniFile(s.settingsPath()).readValue(u"dz"_s, u"dzh"_s), QString::fromUtf8(c.stored));
        const QString hint = u"右击<"_s + QString::fromUtf8(c.entry) + u">标签，可选择“地址/住院号/门诊号/床号/部位”等标题。"_s;
        QCOMPARE(hintOver(s, label), hint);
        QCOMPARE(hintOver(s, address), hint);
        QCOMPARE(address->text(), u"3床"_s);
    }
    // The other settings stay in the file.
    QCOMPARE(IniFile(s.settingsPath()).readValue(u"sjks"_s, u"外科"_s), u"王五§"_s);
}

void ExaminationFormTest::referringDoctorsFollowTheDepartment()
{
    Started s;
    QVERIFY(s.win());
    auto *department = s.c<QComboBox>("送检科室组合框");
    auto *doctor = s.c<QComboBox>("送检医师组合框");
    QLineEdit *departmentText = department->lineEdit();
    QLabel *hint = s.win()->hintLine();
    const QStringList internal{u"张三"_s, u"李四"_s};
    const QStringList surgery{u"王五"_s};

    // A doctor is entered before any department, so that each later step shows whether the form
    // keeps or clears this text.
    doctor->setEditText(u"赵医生"_s);
    departmentText->setFocus();

    // Typed: the doctors of a listed department, none for another; the typed doctor stays.
    typeText(departmentText, u"内科"_s);
    QCOMPARE(items(doctor), internal);
    QCOMPARE(doctor->currentIndex(), -1);
    QCOMPARE(doctor->currentText(), u"赵医生"_s);
    QCOMPARE(hint->text(), kPaper16K);
    // The text is now 内科室, which is not a listed department, so the list empties although it
    // begins with one.
    typeText(departmentText, u"室"_s);
    QCOMPARE(items(doctor), QStringList());
    QCOMPARE(doctor->currentText(), u"赵医生"_s);
    eraseAll(departmentText);
    // Spaces are ignored when the department is looked up, so this finds 外科.
    typeText(departmentText, u" 外 科"_s);
    QCOMPARE(items(doctor), surgery);
    QCOMPARE(doctor->currentText(), u"赵医生"_s);

    // A department file change made elsewhere counts at once.
    QVERIFY(IniFile(s.settingsPath()).writeValue(u"sjks"_s, u"儿科"_s, u"孙七§"_s));
    eraseAll(departmentText);
    typeText(departmentText, u"儿科"_s);
    QCOMPARE(items(doctor), QStringList{u"孙七"_s});

    // Chosen from the list while another department was shown: the doctor text goes.
    QVERIFY(chooseFromList(department, u"内科"_s));
    // The remembered department is the one shown when the list was opened, here 儿科. The choice of
    // 内科 differs from it, and that difference is what clears the doctor.
    QCOMPARE(s.w->examinationForm()->rememberedDepartment(), u"儿科"_s);
    QCOMPARE(department->currentText(), u"内科"_s);
    QCOMPARE(items(doctor), internal);
    QVERIFY(doctor->currentText().isEmpty());

    // The same department again keeps the doctor typed since.
    doctor->setEditText(u"钱医生"_s);
    // The paper is switched and the hint emptied before the choice, so the A4 message must come
    // from this choice and reflect the setting as it is now.
    s.w->settings().setA4Paper(true);
    hint->clear();
    QVERIFY(chooseFromList(department, u"内科"_s));
    QCOMPARE(items(doctor), internal);
    QCOMPARE(doctor->currentText(), u"钱医生"_s);
    QCOMPARE(hint->text(), kPaperA4);

    // No department shown when the list opened: the doctor text stays too.
    eraseAll(departmentText);
    QCOMPARE(items(doctor), QStringList());
    QVERIFY(chooseFromList(department, u"外科"_s));
    // With nothing remembered there is no earlier department the doctor could belong to, so the
    // text is kept even though 外科 is a new choice.
    QCOMPARE(s.w->examinationForm()->rememberedDepartment(), QString());
    QCOMPARE(items(doctor), surgery);
    QCOMPARE(doctor->currentText(), u"钱医生"_s);

    // Enter in, or leaving, a box that holds a listed department's typed name
    // chooses nothing: the doctor typed stays although another department was
    // shown when the list last opened.
    s.win()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(s.win()));
    QVERIFY(chooseFromList(department, u"外科"_s));
    QCOMPARE(s.w->examinationForm()->rememberedDepartment(), u"外科"_s);
    doctor->setEditText(u"周医生"_s);
    departmentText->setFocus();
    eraseAll(departmentText);
    // The typed 内科 now differs from the remembered 外科, exactly the state in which a choice from
    // the list would clear the doctor. If Enter or the loss of focus were taken as a choice, the
    // last comparison would fail.
    typeText(departmentText, u"内科"_s);
    QCOMPARE(doctor->currentText(), u"周医生"_s);
    QTest::keyClick(departmentText, Qt::Key_Return);
    doctor->lineEdit()->setFocus();
    QTRY_VERIFY(doctor->lineEdit()->hasFocus());
    QCOMPARE(items(doctor), internal);
    QCOMPARE(doctor->currentText(), u"周医生"_s);
}

void ExaminationFormTest::saveCaptionResetOnChanges()
{
    Started s;
    QVERIFY(s.win());
    auto *save = s.c<QPushButton>("记录备案按钮");
    const QString saved = u"记录成功！"_s;
    // Focus is set first without any mouse press, which matters for the name box: there the press
    // is what resets the caption and typing alone does not.
    auto typeInto = [](QWidget *w, const char *text) {
        w->setFocus();
        typeText(w, QString::fromUtf8(text));
    };
    // The cases share one workstation and run in order, so the form keeps what earlier cases
    // typed. Each action must still change something at its turn, as when 内科 is chosen after 外 was
    // typed. The last two actions are the exceptions that leave the caption alone.
    const struct {
        const char *what;
        std::function<void(Started &)> act;
        bool resets;
    } cases[] = {
        {"sex typed", [&](Started &s) { typeInto(s.c<QLineEdit>("性别编辑框"), "女"); }, true},
        {"sex clicked", [&](Started &s) { leftPress(s.c<QWidget>("性别标签")); }, true},
        {"age typed", [&](Started &s) { typeInto(s.c<QLineEdit>("年龄编辑框"), "3"); }, true},
        {"address typed", [&](Started &s) { typeInto(s.c<QLineEdit>("地址编辑框"), "2"); }, true},
        {"date stepped", [&](Started &s) {
             // The Up key steps the date's current section, which changes the value without typing
             // any text.
             auto *date = s.c<QDateTimeEdit>("检查日期框");
             date->setFocus();
             QTest::keyClick(date, Qt::Key_Up);
         }, true},
        {"referring doctor typed", [&](Started &s) { typeInto(s.c<QComboBox>("送检医师组合框")->lineEdit(), "王"); }, true},
        {"examining doctor typed", [&](Started &s) { typeInto(s.c<QComboBox>("检查医师组合框")->lineEdit(), "丙"); }, true},
        {"examining doctor chosen", [&](Started &s) { QVERIFY(chooseFromList(s.c<QComboBox>("检查医师组合框"), u"乙医生"_s)); }, true},
        {"department typed", [&](Started &s) { typeInto(s.c<QComboBox>("送检科室组合框")->lineEdit(), "外"); }, true},
        {"department chosen", [&](Started &s) { QVERIFY(chooseFromList(s.c<QComboBox>("送检科室组合框"), u"内科"_s)); }, true},
        {"name box pressed", [&](Started &s) { leftPress(s.c<QWidget>("姓名编辑框")); }, true},
        {"name typed without a press", [&](Started &s) { typeInto(s.c<QLineEdit>("姓名编辑框"), "李"); }, false},
        {"age unit chosen", [&](Started &s) { s.menu("年龄单位右键")->actions().at(1)->trigger(); }, false},
    };
    for (const auto &c : cases) {
        // The success caption is put back before each action, so a reset done by one case cannot
        // hide a missing reset in the next.
        save->setText(saved);
        c.act(s);
        QVERIFY2(save->text() == (c.resets ? u"记录备案"_s : saved), c.what);
    }
}

void ExaminationFormTest::hints()
{
    Started s;
    QVERIFY(s.win());
    const QString age = u"右击<年龄>标签，年龄单位可选择岁/月/天。"_s;
    const QString department = u"每个送检科室只需输入一次，之后可在下拉列表中选择。"_s;
    const struct {
        const char *control;
        QString hint;
    } cases[] = {
        {"性别标签", u"单击<性别>标签，性别输入框内容在男/女之间互换，双击<性别>标签只显示“女”。"_s},
        {"性别编辑框", u"单击性别输入框，性别输入框内容在男/女之间互换，双击性别输入框只显示“女”。"_s},
        {"年龄标签", age},
        {"岁标签", age},
        {"年龄编辑框", age},
        {"地址标签", u"右击<地址>标签，可选择“地址/住院号/门诊号/床号/部位”等标题。"_s},
        {"地址编辑框", u"右击<地址>标签，可选择“地址/住院号/门诊号/床号/部位”等标题。"_s},
        {"科室标签", department},
        {"送检科室组合框", department},
        {"送检医师组合框", u"指定送检科室后，科室中医师名单自动呈现在下拉列表中，新名单只需输入一次。"_s},
        {"检查医师组合框", u"每个检查医师姓名只需输入一次，之后可在下拉列表中选择。"_s},
    };
    for (const auto &c : cases) {
        QWidget *control = s.c<QWidget>(c.control);
        QVERIFY2(control, c.control);
        // The mouse over an editable box is over its edit line.
        auto *box = qobject_cast<QComboBox *>(control);
        // An editable combo box is covered by its line edit, which is what receives the mouse, so
        // the hint has to work from there. For every other control the cast gives null and the
        // control itself is used.
        QVERIFY2(hintOver(s, box ? box->lineEdit() : control) == c.hint, c.control);
    }

    // The paper message follows the paper chosen at the moment of the press.
    auto *name = s.c<QWidget>("姓名编辑框");
    leftPress(name);
    QCOMPARE(s.win()->hintLine()->text(), kPaper16K);
    // The same press on the same box is repeated with only the setting changed, so a message fixed
    // when the form was built would fail here.
    s.w->settings().setA4Paper(true);
    leftPress(name);
    QCOMPARE(s.win()->hintLine()->text(), kPaperA4);
}

void ExaminationFormTest::ageBoxWithoutX11()
{
    Started s;
    QVERIFY(s.win());
    // Headless there is no keyboard to ask or press; the age box still takes its click.
    QVERIFY(!form::numlock::available());
    QVERIFY(!form::numlock::isOn().has_value());
    auto *age = s.c<QLineEdit>("年龄编辑框");
    age->setText(u"30"_s);
    QTest::mouseClick(age, Qt::LeftButton, {}, QPoint(2, 5));
    QVERIFY(!form::numlock::switchOn());
    QCOMPARE(age->text(), u"30"_s);
}

void ExaminationFormTest::examiningDoctorIsRememberedAcrossRestarts()
{
    // The first doctor is in the list and the second is not, so remembering cannot depend on the
    // list. The typed 丙 医生 is stored as 丙医生, without its space.
    const struct {
        const char *what;
        std::function<bool(QComboBox *)> choose;
        QString remembered;
    } cases[] = {
        {"chosen from the list", [](QComboBox *box) { return chooseFromList(box, u"乙医生"_s); }, u"乙医生"_s},
        {"typed, spaces removed",
         [](QComboBox *box) {
             box->lineEdit()->setFocus();
             typeText(box->lineEdit(), u"丙 医生"_s);
             QTest::keyClick(box->lineEdit(), Qt::Key_Return);
             return true;
         },
         u"丙医生"_s},
    };
    for (const auto &c : cases) {
        QByteArray settingsFile;
        {
            Started s;
            QVERIFY(s.win());
            auto *box = s.c<QComboBox>("检查医师组合框");
            QVERIFY2(box->currentText().isEmpty(), c.what);
            QVERIFY2(c.choose(box), c.what);
            // Written the moment it is chosen, not at exit.
            QVERIFY2(s.setting("jcys", "dqys") == c.remembered, c.what);
            // The settings file's bytes are the only thing carried from the first workstation to
            // the second, so whatever the second shows must come from the file.
            QFile file(s.settingsPath());
            QVERIFY(file.open(QIODevice::ReadOnly));
            settingsFile = file.readAll();
        }
        // The file must be in the program folder before the workstation reads its settings, which
        // is why it is written in the before hook and not after construction.
        StartedWorkstation again(StartedWorkstation::Options{
            .before =
                [&](const QString &programDir) {
                    QFile file(programDir + u"/set.dll"_s);
                    // A failing QVERIFY returns from this lambda only, not from the test; the
                    // failure is still recorded.
                    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(settingsFile) == settingsFile.size());
                },
            .loggedIn = true});
        QVERIFY(again.win());
        QVERIFY2(again.c<QComboBox>("检查医师组合框")->currentText() == c.remembered, c.what);
        // Shown again, it is still free text the save reads, and no change the doctor made.
        QVERIFY2(!again.w->saving()->hasUnsavedChanges(), c.what);
    }
}

QTEST_MAIN(ExaminationFormTest)
#include "examination_form_test.moc"
