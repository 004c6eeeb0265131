// F2 and Shift+F2 over the open measurements of the real report boxes and of
// the personal template window, and the reminder after a save.
#include "ReportBoxText.h"
#include "StartedWorkstation.h"
#include "TemplateButton.h"
#include "TemplateWindow.h"
#include "Workstation.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

class MeasurementKeysTest : public QObject {
    Q_OBJECT
private slots:
    void f2WalksTheFindingsBoxAndWraps();
    void saveSaysWhereGapsRemain();
    void templateWindowBoxesTakeF2Too();
};

namespace {

const QString kFindings = u"肝脏左叶前后径mm，胆总管内径5mm。\r\n脾厚mm，胆囊大小mmXmm。"_s;

int cursorAt(QPlainTextEdit *box)
{
    return box->textCursor().position();
}

void key(QWidget *w, bool shift = false)
{
    QTest::keyClick(w, Qt::Key_F2, shift ? Qt::ShiftModifier : Qt::NoModifier);
}

} // namespace

void MeasurementKeysTest::f2WalksTheFindingsBoxAndWraps()
{
    StartedWorkstation s(StartedWorkstation::Options{.loggedIn = true});
    auto *box = s.c<QPlainTextEdit>("超声所见编辑框");
    auto *hint = s.c<QLabel>("提示透明标签");
    report::setBoxText(box, kFindings);
    box->setFocus();
    QTextCursor c = box->textCursor();
    c.setPosition(0);
    box->setTextCursor(c);

    const QString shown = box->toPlainText(); // one position per line break
    const int liver = int(shown.indexOf(u"mm，"_s));
    const int spleen = int(shown.indexOf(u"mm，胆囊"_s));
    const int size1 = int(shown.indexOf(u"mmXmm"_s));
    const int size2 = size1 + 3;
    const QList<int> forwards{liver, spleen, size1, size2, liver}; // past the last: the first
    for (int expected : forwards) {
        key(box);
        QCOMPARE(cursorAt(box), expected);
    }
    QCOMPARE(hint->text(), u"超声所见中还有4处测量值未填写，按F2跳到下一处。"_s);
    key(box, true); // before the first: the last
    QCOMPARE(cursorAt(box), size2);
    key(box, true);
    QCOMPARE(cursorAt(box), size1);

    // A number typed at the gap fills it: the next F2 passes it by.
    QTest::keyClicks(box, u"32"_s);
    key(box);
    QCOMPARE(cursorAt(box), size2 + 2);
    QCOMPARE(hint->text(), u"超声所见中还有3处测量值未填写，按F2跳到下一处。"_s);

    // A box without gaps keeps its cursor and says so.
    auto *conclusion = s.c<QPlainTextEdit>("超声提示编辑框");
    report::setBoxText(conclusion, u"胆总管内径5mm，未见扩张。"_s);
    conclusion->setFocus();
    c = conclusion->textCursor();
    c.setPosition(3);
    conclusion->setTextCursor(c);
    key(conclusion);
    QCOMPARE(cursorAt(conclusion), 3);
    QCOMPARE(hint->text(), u"超声提示中的测量值均已填写。"_s);

    // The remarks box answers F2 as well.
    auto *remarks = s.c<QPlainTextEdit>("备注编辑框");
    report::setBoxText(remarks, u"残余尿ml。"_s);
    remarks->setFocus();
    key(remarks);
    QCOMPARE(cursorAt(remarks), 3);
    QCOMPARE(hint->text(), u"备注中还有1处测量值未填写，按F2跳到下一处。"_s);
}

void MeasurementKeysTest::saveSaysWhereGapsRemain()
{
    StartedWorkstation s;
    s.newDatabaseAndLogIn();
    s.c<QDateTimeEdit>("检查日期框")->setDateTime(QDateTime(QDate(2025, 3, 4), QTime(9, 0)));
    s.c<QLineEdit>("姓名编辑框")->setText(u"张三"_s);
    s.c<QLineEdit>("性别编辑框")->setText(u"男"_s);
    s.c<QLineEdit>("年龄编辑框")->setText(u"45"_s);
    report::setBoxText(s.c<QPlainTextEdit>("超声所见编辑框"), kFindings);
    report::setBoxText(s.c<QPlainTextEdit>("超声提示编辑框"), u"胆囊息肉样病变（大小约mmXmm）。"_s);
    auto *hint = s.c<QLabel>("提示透明标签");

    s.click("记录备案按钮");
    // Saving is not held up; the reminder follows once the save is done.
    QCOMPARE(s.c<QPushButton>("记录备案按钮")->text(), u"记录成功！"_s);
    QTRY_COMPARE(hint->text(),
                 u"记录已备案，但超声所见中还有4处、超声提示中还有2处测量值未填写，按F2可逐处跳到。"_s);

    // Filled in: the next save says nothing of gaps.
    report::setBoxText(s.c<QPlainTextEdit>("超声所见编辑框"), u"肝脏左叶前后径60mm。"_s);
    report::setBoxText(s.c<QPlainTextEdit>("超声提示编辑框"), u"肝脏未见明显异常。"_s);
    hint->clear();
    s.click("记录备案按钮");
    QCOMPARE(s.c<QPushButton>("记录备案按钮")->text(), u"记录成功！"_s);
    QTest::qWait(20);
    QCOMPARE(hint->text(), QString());
}

void MeasurementKeysTest::templateWindowBoxesTakeF2Too()
{
    StartedWorkstation s(StartedWorkstation::Options{.setKeys = {{u"xsanniu"_s, u"显示"_s}}, .loggedIn = true});
    auto *button = s.c<QPushButton>("个人模板按钮");
    button->show();
    QTest::mouseClick(button, Qt::LeftButton);
    report::TemplateWindow *window = s.w->templateButton()->window();
    QVERIFY(window);
    auto *box = window->findChild<QPlainTextEdit *>(u"编辑描述编辑框"_s);
    auto *hint = window->findChild<QLabel *>(u"个人模板提示透明标签"_s);
    QVERIFY(box && hint);
    box->setPlainText(u"右肾大小mmXmm。"_s);
    box->setFocus();
    QTextCursor c = box->textCursor();
    c.setPosition(0);
    box->setTextCursor(c);
    key(box);
    QCOMPARE(cursorAt(box), 4);
    key(box);
    QCOMPARE(cursorAt(box), 7);
    QCOMPARE(hint->text(), u"描述中还有2处测量值未填写，按F2跳到下一处。"_s);
}

QTEST_MAIN(MeasurementKeysTest)
#include "measurement_keys_test.moc"
