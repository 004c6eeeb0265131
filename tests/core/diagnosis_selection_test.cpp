// Organ ticks, the disease popup and the quick text buttons, driven through
// the real diagnosis page.
#include "ConclusionComposer.h"
#include "DiagnosisSelection.h"
#include "MainWindow.h"
#include "PageTabs.h"
#include "QuickRemark.h"
#include "ReportBoxText.h"
#include "Workstation.h"

#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

class DiagnosisSelectionTest : public QObject {
    Q_OBJECT
private slots:
    void tickDescribeConcludeAndClear();
};

void DiagnosisSelectionTest::tickDescribeConcludeAndClear()
{
    QTemporaryDir root;
    StartupEnvironment env;
    env.programDir = root.filePath(QStringLiteral("p"));
    env.tempDir = root.filePath(QStringLiteral("t"));
    env.desktopDir = root.filePath(QStringLiteral("d"));
    for (const QString &d : {env.programDir, env.tempDir, env.desktopDir})
        QVERIFY(QDir().mkpath(d));
    env.executablePath = env.programDir + QStringLiteral("/uswkstn");
    env.inform = [](QWidget *, const QString &) {};
    Workstation w(env);
    QVERIFY(w.start());
    MainWindow *win = w.window();
    w.state().loggedIn = true;
    win->unlock();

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
    QCOMPARE(list->item(5)->text(), QStringLiteral("胆囊结石"));
    list->item(5)->setCheckState(Qt::Checked);
    QTest::mouseClick(win->control<QPushButton>("确认并退出按钮"), Qt::LeftButton);
    QVERIFY(popup->isHidden());
    QVERIFY(gallbladder->isChecked());
    QCOMPARE(gallbladder->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(w.selection()->model().slotText(2), QStringLiteral("f"));

    QTest::mouseClick(win->control<QPushButton>("快速结论按钮"), Qt::LeftButton);
    QCOMPARE(report::boxText(conclusion), report::composeConclusion(w.selection()->model().selection()));
    QVERIFY(report::boxText(conclusion).startsWith(QStringLiteral("1、胆囊结石。\r\n")));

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

QTEST_MAIN(DiagnosisSelectionTest)
#include "diagnosis_selection_test.moc"
