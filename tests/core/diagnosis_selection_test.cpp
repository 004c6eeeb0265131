// Organ ticks, the disease popup and the quick text buttons, driven through
// the real diagnosis page.
#include "ConclusionComposer.h"
#include "DiagnosisSelection.h"
#include "IniFile.h"
#include "MainWindow.h"
#include "PageTabs.h"
#include "QuickRemark.h"
#include "ReportBoxText.h"
#include "StartedWorkstation.h"
#include "Workstation.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QDir>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

class DiagnosisSelectionTest : public QObject {
    Q_OBJECT
private slots:
    void tickDescribeConcludeAndClear();
    void exclusionsAndPopupPlace();
    void reportBoxMenuFontAndClearing();
    void hintsOfTheDiagnosisControls();
};

namespace {

// A started workstation, logged in, on the diagnosis page.
struct Started : StartedWorkstation {
    Started()
        : StartedWorkstation(Options{.loggedIn = true})
    {
    }
};

void leftClick(QCheckBox *box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
}

void rightClick(QWidget *w, QPoint at = QPoint(5, 5))
{
    QTest::mousePress(w, Qt::RightButton, {}, at);
    QTest::mouseRelease(w, Qt::RightButton, {}, at);
}

// Where a list row shows its check box and its text, as the list's delegate
// lays them out.
struct RowParts : QStyledItemDelegate {
    QRect checkBox, text;
    RowParts(QListWidget *list, int row)
    {
        QStyleOptionViewItem option;
        option.initFrom(list->viewport());
        option.rect = list->visualItemRect(list->item(row));
        initStyleOption(&option, list->model()->index(row, 0));
        checkBox = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
        text = list->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, list);
    }
};

} // namespace

void DiagnosisSelectionTest::tickDescribeConcludeAndClear()
{
    StartedWorkstation started(StartedWorkstation::Options{.loggedIn = true});
    QVERIFY(started.w);
    Workstation &w = *started.w;
    MainWindow *win = w.window();

    auto *liver = win->control<QCheckBox>("肝脏选择框");
    auto *gallbladder = win->control<QCheckBox>("胆囊选择框");
    auto *popup = win->control<QWidget>("疾病选择外形框");
    auto *list = win->control<QListWidget>("疾病选择列表框");
    auto *findings = win->control<QPlainTextEdit>("超声所见编辑框");
    auto *conclusion = win->control<QPlainTextEdit>("超声提示编辑框");
    auto *remarks = win->control<QPlainTextEdit>("备注编辑框");
    QVERIFY(liver && gallbladder && popup && list && findings && conclusion && remarks);

    // Liver ticked as normal; the findings are appended, twice when pressed twice.
    QTest::mouseClick(liver, Qt::LeftButton, {}, QPoint(5, liver->height() / 2));
    QVERIFY(liver->isChecked());
    QTest::mouseClick(win->control<QPushButton>("快速描述按钮"), Qt::LeftButton);
    const QString liverText = QStringLiteral("肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，被膜光滑连续，实质回声均匀，"
                                             "肝内管状结构无扩张，门脉主干内径mm，肝外胆管内径mm。"
                                             "CDFI：上述脏器未探及异常血流信号。");
    QCOMPARE(report::boxText(findings), liverText);
    QTest::mouseClick(win->control<QPushButton>("快速描述按钮"), Qt::LeftButton);
    QCOMPARE(report::boxText(findings), liverText + liverText);

    // The page buttons turn the organ tab's pages.
    auto *organTabs = win->control<PageTabs>("器官高级选择夹");
    QTest::mouseClick(win->control<QPushButton>("图形按钮1"), Qt::LeftButton);
    QCOMPARE(organTabs->currentIndex(), 1);
    QVERIFY(!win->control<QWidget>("肠选择框")->isHidden() && win->control<QWidget>("肠选择框")->isVisibleTo(win));
    QTest::mouseClick(win->control<QPushButton>("图形按钮2"), Qt::LeftButton);
    QCOMPARE(organTabs->currentIndex(), 0);

    // Gallbladder stones through the popup.
    QTest::mousePress(gallbladder, Qt::RightButton, {}, QPoint(5, 5));
    QVERIFY(!popup->isHidden());
    QCOMPARE(list->count(), 15);
    QCOMPARE(list->item(5)->text(), u"胆囊结石"_s);
    // A click on a disease's name ticks and unticks it; a click on its box
    // toggles it once. Every toggle rebuilds the list: items are read anew.
    const RowParts stones(list, 5);
    QVERIFY(!stones.checkBox.intersects(stones.text));
    const QPoint onName(stones.text.left() + 10, stones.text.center().y());
    const struct {
        QPoint at;
        bool ticked;
    } clicks[] = {{onName, true}, {onName, false}, {stones.checkBox.center(), true}, {stones.checkBox.center(), false}};
    for (const auto &click : clicks) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, click.at);
        QCOMPARE(list->item(5)->checkState(), click.ticked ? Qt::Checked : Qt::Unchecked);
        QCOMPARE(w.selection()->model().popupItemTicked(5), click.ticked);
        QCOMPARE(w.selection()->model().slotText(2), click.ticked ? u"f"_s : QString());
    }
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, onName);
    QTest::mouseClick(win->control<QPushButton>("确认并退出按钮"), Qt::LeftButton);
    QVERIFY(popup->isHidden());
    QVERIFY(gallbladder->isChecked());
    QCOMPARE(gallbladder->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(w.selection()->model().slotText(2), QStringLiteral("f"));

    QTest::mouseClick(win->control<QPushButton>("快速结论按钮"), Qt::LeftButton);
    QCOMPARE(report::boxText(conclusion), report::composeConclusion(w.selection()->model().selection()));
    QVERIFY(report::boxText(conclusion).startsWith(u"1、胆囊结石。\r\n"_s));

    QTest::mouseClick(win->control<QPushButton>("快速备注按钮"), Qt::LeftButton);
    QTest::mouseClick(win->control<QPushButton>("快速备注按钮"), Qt::LeftButton);
    QCOMPARE(report::boxText(remarks), report::quickRemark(w.selection()->model().selection()));

    // 清空选择 clears the selection, never the texts.
    const QString before = report::boxText(findings) + report::boxText(conclusion) + report::boxText(remarks);
    QTest::mouseClick(win->control<QPushButton>("清空选择按钮"), Qt::LeftButton);
    QVERIFY(!liver->isChecked());
    QVERIFY(!gallbladder->isChecked());
    QCOMPARE(gallbladder->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    QVERIFY(w.selection()->model().slotText(2).isEmpty());
    QCOMPARE(report::boxText(findings) + report::boxText(conclusion) + report::boxText(remarks), before);
}

void DiagnosisSelectionTest::exclusionsAndPopupPlace()
{
    Started s;
    QVERIFY(s.win());
    auto *uterus = s.c<QCheckBox>("子宫选择框");
    auto *early = s.c<QCheckBox>("早孕选择框");
    auto *rightAdnexa = s.c<QCheckBox>("右附件选择框");
    auto *ovulation = s.c<QCheckBox>("排卵选择框");
    auto *popup = s.c<QWidget>("疾病选择外形框");
    auto *list = s.c<QListWidget>("疾病选择列表框");
    auto *page = s.win()->tabs()->page(MainWindow::DiagnosisPage);
    const auto &model = s.w->selection()->model();

    // The popup opens just above the organ's box: the group's left + the organ
    // tab's left + the box's left - 10, the group's top + the box's top -
    // the popup's height + 5 (the organ tab's own top is not added).
    rightClick(uterus);
    QVERIFY(!popup->isHidden());
    QCOMPARE(popup->mapTo(page, QPoint(0, 0)), QPoint(10 + 67 + uterus->x() - 10, 517 + uterus->y() - popup->height() + 5));
    QCOMPARE(list->item(0)->text(), u"双子宫"_s);
    list->item(7)->setCheckState(Qt::Checked); // 浆膜下肌瘤
    QTest::mouseClick(s.c<QPushButton>("确认并退出按钮"), Qt::LeftButton);
    QVERIFY(uterus->isChecked());
    QCOMPARE(model.slotText(13), QStringLiteral("h"));

    // A pregnancy stage confirmed through the popup unticks the uterus.
    rightClick(early);
    list->item(0)->setCheckState(Qt::Checked);
    QTest::mouseClick(s.c<QPushButton>("确认并退出按钮"), Qt::LeftButton);
    QVERIFY(early->isChecked());
    QVERIFY(!uterus->isChecked());
    QVERIFY(model.slotText(13).isEmpty());
    QCOMPARE(uterus->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    // ... and a click on the uterus unticks the stage.
    leftClick(uterus);
    QVERIFY(uterus->isChecked());
    QVERIFY(!early->isChecked());
    QVERIFY(model.slotText(20).isEmpty());

    // Ovulation and adnexa: a click on either side unticks the other, but
    // confirming adnexa diseases leaves 测排卵 ticked.
    leftClick(ovulation);
    QVERIFY(ovulation->isChecked());
    rightClick(rightAdnexa);
    list->item(0)->setCheckState(Qt::Checked);
    QTest::mouseClick(s.c<QPushButton>("确认并退出按钮"), Qt::LeftButton);
    QVERIFY(rightAdnexa->isChecked());
    QVERIFY(ovulation->isChecked());
    leftClick(ovulation); // untick
    leftClick(ovulation); // tick again: the adnexa go
    QVERIFY(ovulation->isChecked());
    QVERIFY(!rightAdnexa->isChecked());
    QVERIFY(model.slotText(14).isEmpty());
    leftClick(rightAdnexa);
    QVERIFY(rightAdnexa->isChecked());
    QVERIFY(!ovulation->isChecked());
}

void DiagnosisSelectionTest::reportBoxMenuFontAndClearing()
{
    Started s;
    QVERIFY(s.win());
    auto *findings = s.c<QPlainTextEdit>("超声所见编辑框");
    auto *conclusion = s.c<QPlainTextEdit>("超声提示编辑框");
    auto *remarks = s.c<QPlainTextEdit>("备注编辑框");
    auto *menu = s.win()->findChild<QMenu *>(u"报告右键"_s);
    QVERIFY(findings && conclusion && remarks && menu);
    auto clearEntry = [&](const char *name) { return menu->findChild<QAction *>(QString::fromUtf8(name)); };
    auto visibleClears = [&] {
        QStringList shown;
        for (const char *name : {"清空超声所见", "清空超声提示", "清空备注"}) {
            if (clearEntry(name)->isVisible())
                shown << QString::fromUtf8(name);
        }
        return shown;
    };

    report::setBoxText(findings, QStringLiteral("   "));
    report::setBoxText(conclusion, u"1、胆囊结石。\r\n"_s);
    report::setBoxText(remarks, u"备注文字"_s);

    // Spaces only: the menu without any "清空".
    QTest::mousePress(findings->viewport(), Qt::RightButton, {}, QPoint(10, 10));
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(visibleClears(), QStringList());
    menu->hide();

    // The remarks box opens the menu on release and offers only its own "清空".
    QTest::mousePress(remarks->viewport(), Qt::RightButton, {}, QPoint(10, 10));
    QVERIFY(!menu->isVisible());
    QTest::mouseRelease(remarks->viewport(), Qt::RightButton, {}, QPoint(10, 10));
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(visibleClears(), QStringList{u"清空备注"_s});
    clearEntry("清空备注")->trigger();
    menu->hide();
    QVERIFY(remarks->toPlainText().isEmpty());
    QCOMPARE(report::boxText(conclusion), u"1、胆囊结石。\r\n"_s);
    QCOMPARE(findings->toPlainText(), QStringLiteral("   "));

    // "四号14磅": all three boxes, the settings file and the combo box.
    QMenu *sizes = menu->findChild<QMenu *>(u"字体大小"_s);
    QVERIFY(sizes);
    QStringList sizeNames;
    for (QAction *a : sizes->actions())
        sizeNames << a->text();
    QCOMPARE(sizeNames, (QStringList{u"小五9磅"_s, u"默认10磅"_s, u"五号11磅"_s,
                                     u"小四12磅"_s, u"四号14磅"_s}));
    sizes->actions().at(4)->trigger();
    for (QPlainTextEdit *box : {findings, conclusion, remarks})
        QCOMPARE(box->font().pointSize(), 14);
    QCOMPARE(s.c<QComboBox>("字体大小组合框")->currentIndex(), 4);
    QCOMPARE(s.w->settings().values().fontSize, 14);
    const QString settingsPath = s.env.programDir + QStringLiteral("/set.dll");
    QCOMPARE(IniFile(settingsPath).readValue(QStringLiteral("set"), QStringLiteral("ztdx")), QStringLiteral("14"));

    // The combo box does the same without a menu.
    s.c<QComboBox>("字体大小组合框")->setCurrentIndex(0);
    QCOMPARE(remarks->font().pointSize(), 9);
    QCOMPARE(IniFile(settingsPath).readValue(QStringLiteral("set"), QStringLiteral("ztdx")), QStringLiteral("9"));

    // Double click on a label empties the box under it, and only that box.
    QTest::mouseDClick(s.c<QLabel>("超声提示透明标签"), Qt::LeftButton);
    QVERIFY(conclusion->toPlainText().isEmpty());
    QCOMPARE(findings->toPlainText(), QStringLiteral("   "));

    // A box gaining focus puts the save button's caption back.
    auto *save = s.c<QPushButton>("记录备案按钮");
    save->setText(u"记录成功！"_s);
    s.win()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(s.win()));
    s.c<QWidget>("姓名编辑框")->setFocus();
    remarks->setFocus();
    QTRY_COMPARE(save->text(), u"记录备案"_s);
}

void DiagnosisSelectionTest::hintsOfTheDiagnosisControls()
{
    Started s;
    QVERIFY(s.win());
    QLabel *hint = s.win()->hintLine();
    const struct {
        const char *control;
        const char *hint;
    } cases[] = {
        {"超声所见编辑框", "右击<超声所见输入框>可设置输入字体大小，或选择清空其内容。"},
        {"备注透明标签", "双击<备注>标签可清空备注输入框中的内容。"},
        {"肝脏选择框", "器官正常左击勾选；器官异常右击弹出疾病列表框，勾选疾病项后点击确定并退出。"},
        {"排卵选择框", "勾选择测排卵选择框后描述双侧卵巢情况，故不用再勾选左右附件选择框。"},
        {"腹水选择框", "有腹腔积液直接勾选。"},
        {"图形按钮1", "点击翻到下一页。"},
    };
    for (const auto &c : cases) {
        QWidget *control = s.c<QWidget>(c.control);
        QVERIFY2(control, c.control);
        hint->clear();
        // Moves over a text box arrive at its viewport.
        auto *area = qobject_cast<QAbstractScrollArea *>(control);
        QWidget *target = area ? area->viewport() : control;
        QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), target->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        QCOMPARE(hint->text(), QString::fromUtf8(c.hint));
    }
}

QTEST_MAIN(DiagnosisSelectionTest)
#include "diagnosis_selection_test.moc"
