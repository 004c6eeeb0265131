// The personal template window and its button, driven through the real main
// window: saving, using, moving, renaming and deleting templates.
#include "FileSizeLimit.h"
#include "GbkText.h"
#include "MainWindow.h"
#include "StartedWorkstation.h"
#include "TemplateButton.h"
#include "TemplateWindow.h"
#include "Workstation.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>

#include <cerrno>
#include <cstring>

using namespace Qt::Literals::StringLiterals;
using report::TemplateWindow;

// Each test starts its own workstation and opens the window by clicking the button. Results are
// checked where they show: the tree, the boxes, the template file and the messages.
class PersonalTemplatesTest : public QObject {
    Q_OBJECT
private slots:
    void savesANewDiseaseAndANewOrgan();
    void confirmAppendsToTheReportBoxes();
    void movesADiseaseToAnotherOrganWithTheMenu();
    void renamesInPlaceAndRefusesATakenName();
    void deletesAnOrganOrATemplateOnlyAfterTheQuestion();
    void buttonFollowsTheMouseAndTheCheckBox();
    void editBoxMenuClearsAndSetsTheFontSize();
    void hintsAndFocus();
    void fullDiskChangesNoFileAndIsTold();
};

namespace {

// A logged-in workstation whose xsanniu setting decides when the template button is seen. With 显示
// it stays visible, with 默认 it appears only under the mouse.
struct Started : StartedWorkstation {
    explicit Started(const QString &mode = u"显示"_s)
        : StartedWorkstation(Options{.setKeys = {{u"xsanniu"_s, mode}}, .loggedIn = true})
    {
    }

    // Opens the window with a click on the template button.
    TemplateWindow *open()
    {
        // The button is shown before the click so that the click reaches it even in a mode that
        // hides it.
        auto *button = c<QPushButton>("个人模板按钮");
        button->show();
        QTest::mouseClick(button, Qt::LeftButton);
        return w->templateButton()->window();
    }

    // Reads the template file from disk as GBK. Line ends stay \r\n because the file is not opened
    // in text mode, so expected texts must spell them out. An unreadable file gives an empty
    // string.
    QString templates() const
    {
        QFile f(env.programDir + u"/个人模板.txt"_s);
        return f.open(QIODevice::ReadOnly) ? gbk::decode(f.readAll()) : QString();
    }
};

// Finds a child by object name and type. A wrong name or a wrong type gives null.
template <typename T> T *in(TemplateWindow *window, const char *name)
{
    return window->findChild<T *>(QString::fromUtf8(name));
}

QTreeWidget *tree(TemplateWindow *window)
{
    return in<QTreeWidget>(window, "模板树");
}

// "organ: disease disease | ..." as the tree shows it.
QString outline(TemplateWindow *window)
{
    QStringList parts;
    QTreeWidget *t = tree(window);
    for (int i = 0; i < t->topLevelItemCount(); ++i) {
        QStringList diseases;
        for (int j = 0; j < t->topLevelItem(i)->childCount(); ++j)
            diseases << t->topLevelItem(i)->child(j)->text(0);
        // An organ without diseases still adds its name and ": ", so an emptied organ can be told
        // from a deleted one.
        parts << t->topLevelItem(i)->text(0) + u": "_s + diseases.join(u' ');
    }
    return parts.join(u" | "_s);
}

// Returns the organ's item when no disease is given, and null when the organ or the disease is
// missing. The organ is needed because the same disease name, such as 正常, occurs under several
// organs.
QTreeWidgetItem *item(TemplateWindow *window, const QString &organ, const QString &disease = {})
{
    // Without the recursive flag this searches top-level items only, so a disease cannot be taken
    // for an organ.
    const QList<QTreeWidgetItem *> found = tree(window)->findItems(organ, Qt::MatchExactly);
    if (found.isEmpty())
        return nullptr;
    if (disease.isEmpty())
        return found.first();
    for (int i = 0; i < found.first()->childCount(); ++i) {
        if (found.first()->child(i)->text(0) == disease)
            return found.first()->child(i);
    }
    return nullptr;
}

// Makes the item current, which is what the boxes of the using page and the tree menu follow.
// QVERIFY returns without a value, so a helper that uses it has to be void.
void select(TemplateWindow *window, const QString &organ, const QString &disease = {})
{
    QTreeWidgetItem *it = item(window, organ, disease);
    QVERIFY(it);
    tree(window)->setCurrentItem(it);
}

// A mouse move as the window system delivers it to the control under the mouse.
void moveOver(QWidget *target, QPoint at)
{
    // The event is sent directly, so it has been handled when the function returns and the next
    // line can check the hint. The real mouse pointer does not move.
    QMouseEvent move(QEvent::MouseMove, QPointF(at), target->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(target, &move);
}

// Triggers the entry without opening the menu. It acts on the current tree item, so select() has
// to come first.
void menu(TemplateWindow *window, const char *entry)
{
    QAction *action = window->treeMenu()->findChild<QAction *>(QString::fromUtf8(entry));
    QVERIFY(action);
    action->trigger();
}

} // namespace

void PersonalTemplatesTest::savesANewDiseaseAndANewOrgan()
{
    Started s;
    TemplateWindow *window = s.open();
    QVERIFY(window && window->isVisible());
    // The window opens on page 1, where templates are used. Page 0 is for editing, and tests of
    // the edit boxes switch to it first.
    QCOMPARE(in<QTabWidget>(window, "个人模板高级选择夹")->currentIndex(), 1);
    QCOMPARE(outline(window), u"肝脏: 正常 肝囊肿 | 胆囊: 正常 胆囊结石 | 胰腺: 正常 胰腺未显示 水肿型胰腺炎"_s);
    in<QTabWidget>(window, "个人模板高级选择夹")->setCurrentIndex(0);

    auto *organ = in<QComboBox>(window, "编辑器官组合框");
    auto *disease = in<QComboBox>(window, "编辑疾病组合框");
    auto *save = in<QPushButton>(window, "编辑保存按钮");
    // Choosing an organ lists its diseases but leaves the name empty, which is why the save below
    // is refused.
    QVERIFY(chooseFromList(organ, u"肝脏"_s));
    QCOMPARE(items(disease), (QStringList{u"正常"_s, u"肝囊肿"_s}));
    QTest::mouseClick(save, Qt::LeftButton);
    QCOMPARE(s.messages.takeLast(), u"提示|疾病名称不能为空！"_s);

    // The space inside the name is dropped, so the template is stored and shown as 脂肪肝.
    disease->setEditText(u"脂 肪肝"_s);
    in<QPlainTextEdit>(window, "编辑描述编辑框")->setPlainText(u"肝实质回声增强\n远场衰减  "_s);
    in<QPlainTextEdit>(window, "编辑结论编辑框")->setPlainText(u"脂肪肝"_s);
    QTest::mouseClick(save, Qt::LeftButton);
    // The line break becomes a backslash and an n, so a template stays on one line; the trailing
    // spaces are gone; ★◎◆ parts findings from conclusion. The new line ends the 肝脏 section, just
    // before [胆囊].
    QVERIFY(s.templates().contains(u"肝囊肿。\r\n脂肪肝=肝实质回声增强\\n远场衰减★◎◆脂肪肝\r\n[胆囊]"_s));
    QTreeWidgetItem *liver = item(window, u"肝脏"_s);
    // After the save the organ is open in the tree, with the new disease as its last child.
    QVERIFY(liver->isExpanded());
    QCOMPARE(liver->data(0, TemplateWindow::kImageRole).toInt(), 2);
    QCOMPARE(liver->child(liver->childCount() - 1)->text(0), u"脂肪肝"_s);
    QCOMPARE(disease->currentText(), u"脂肪肝"_s);
    QCOMPARE(items(disease), (QStringList{u"正常"_s, u"肝囊肿"_s, u"脂肪肝"_s}));

    // A new organ: a new last section and a new last tree item, in both organ lists.
    organ->setEditText(u"甲状腺"_s);
    // The two text boxes are not filled again: the new organ gets the texts of 脂肪肝, which shows
    // that a save leaves them in place.
    disease->setEditText(u"正常"_s);
    QTest::mouseClick(save, Qt::LeftButton);
    QVERIFY(s.templates().endsWith(u"[甲状腺]\r\n正常=肝实质回声增强\\n远场衰减★◎◆脂肪肝\r\n"_s));
    // Index 3 is the fourth organ, after the three the file began with.
    QCOMPARE(tree(window)->topLevelItem(3)->text(0), u"甲状腺"_s);
    QCOMPARE(items(in<QComboBox>(window, "调用器官组合框")).last(), u"甲状腺"_s);
    QCOMPARE(organ->currentText(), u"甲状腺"_s);

    // A name made of spaces counts as empty.
    organ->setEditText(u"  "_s);
    QTest::mouseClick(save, Qt::LeftButton);
    QCOMPARE(s.messages.takeLast(), u"提示|器官名称不能为空！"_s);
}

void PersonalTemplatesTest::confirmAppendsToTheReportBoxes()
{
    Started s;
    TemplateWindow *window = s.open();
    // Kept to show at the end that using a template leaves the file alone.
    const QString before = s.templates();
    auto *findings = s.c<QPlainTextEdit>("超声所见编辑框");
    auto *conclusion = s.c<QPlainTextEdit>("超声提示编辑框");
    // The findings box starts with text of its own, so appending can be told from replacing.
    findings->setPlainText(u"已有。"_s);

    select(window, u"胆囊"_s, u"正常"_s); // empty texts
    QVERIFY(in<QPlainTextEdit>(window, "调用描述编辑框")->toPlainText().isEmpty());
    select(window, u"肝脏"_s, u"肝囊肿"_s);
    QCOMPARE(in<QComboBox>(window, "调用器官组合框")->currentText(), u"肝脏"_s);
    QCOMPARE(in<QComboBox>(window, "调用疾病组合框")->currentText(), u"肝囊肿"_s);
    QCOMPARE(in<QPlainTextEdit>(window, "调用结论编辑框")->toPlainText(), u"肝囊肿。"_s);

    // Changing the using page's text changes the report, never the template.
    in<QPlainTextEdit>(window, "调用描述编辑框")->setPlainText(u"ABC   "_s);
    QTest::mouseClick(in<QPushButton>(window, "调用确认按钮"), Qt::LeftButton);
    // The text is joined straight on, without a line break, and its trailing spaces are dropped:
    // 已有。 and "ABC   " give 已有。ABC.
    QCOMPARE(findings->toPlainText(), u"已有。ABC"_s);
    QCOMPARE(conclusion->toPlainText(), u"肝囊肿。"_s);
    QVERIFY(window->isVisible());
    QCOMPARE(s.templates(), before);

    // Puts the stored template text back over the ABC typed above.
    QTest::mouseClick(in<QPushButton>(window, "调用复原按钮"), Qt::LeftButton);
    QVERIFY(in<QPlainTextEdit>(window, "调用描述编辑框")->toPlainText().startsWith(u"肝叶实质内"_s));
}

void PersonalTemplatesTest::movesADiseaseToAnotherOrganWithTheMenu()
{
    Started s;
    TemplateWindow *window = s.open();
    // The whole stored line of the template, to show that a move carries both texts over
    // unchanged.
    const QString stone = u"胆囊结石=胆囊内见一高回声团伴声影，大小mmXmm，随体位移动。★◎◆胆囊结石。\r\n"_s;

    select(window, u"胆囊"_s, u"胆囊结石"_s);
    // A move takes two steps: this entry marks the current item, then a target is selected and the
    // item is placed before or after it.
    menu(window, "平移此项");
    select(window, u"肝脏"_s, u"肝囊肿"_s);
    menu(window, "移动到此项前");
    QCOMPARE(outline(window), u"肝脏: 正常 胆囊结石 肝囊肿 | 胆囊: 正常 | 胰腺: 正常 胰腺未显示 水肿型胰腺炎"_s);
    // In the file, too, the line now stands between 正常 and 肝囊肿, so the order in the tree and in
    // the file agree.
    QVERIFY(s.templates().contains(u"★◎◆肝未见明显异常声像。\r\n"_s + stone + u"肝囊肿="_s));
    // The moved item becomes current under its new organ, and the using page shows it.
    QTreeWidgetItem *current = tree(window)->currentItem();
    QCOMPARE(current->text(0), u"胆囊结石"_s);
    QCOMPARE(current->parent()->text(0), u"肝脏"_s);
    QCOMPARE(in<QComboBox>(window, "调用疾病组合框")->currentText(), u"胆囊结石"_s);
    QCOMPARE(in<QPlainTextEdit>(window, "调用结论编辑框")->toPlainText(), u"胆囊结石。"_s);

    // An organ cannot go among diseases: the file stays and the doctor is told.
    const QString before = s.templates();
    select(window, u"胆囊"_s);
    menu(window, "平移此项");
    select(window, u"肝脏"_s, u"正常"_s);
    menu(window, "移动到此项后");
    QCOMPARE(s.messages.takeLast(), u"提示|器官项不能移动到疾病项，本次平移取消。"_s);
    QCOMPARE(s.templates(), before);
    // A refused move also ends the pick; otherwise a later placing entry would still act on 胆囊.
    QVERIFY(!window->store().hasPending());
}

void PersonalTemplatesTest::renamesInPlaceAndRefusesATakenName()
{
    Started s;
    TemplateWindow *window = s.open();
    QTreeWidget *t = tree(window);
    // Renames through the tree's own line editor, as a user would. An empty disease renames the
    // organ.
    auto rename = [&](const QString &organ, const QString &disease, const QString &to) {
        select(window, organ, disease);
        menu(window, "重命名");
        // Item views create their editors as children of the viewport, so it is searched there.
        auto *editor = t->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        editor->setText(to);
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor commits and goes in posted events.
        QCoreApplication::processEvents();
        // Deferred deletes need sending explicitly here. If the old editor stayed, the next rename
        // could find it instead of the new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    select(window, u"胆囊"_s, u"胆囊结石"_s); // the using page shows 胆囊
    rename(u"胆囊"_s, {}, u" 胆 道 "_s);
    QCOMPARE(outline(window), u"肝脏: 正常 肝囊肿 | 胆道: 正常 胆囊结石 | 胰腺: 正常 胰腺未显示 水肿型胰腺炎"_s);
    // Only the section's header changes; its templates and its place in the file stay.
    QVERIFY(s.templates().contains(u"[胆道]\r\n正常=★◎◆\r\n胆囊结石="_s));
    QCOMPARE(items(in<QComboBox>(window, "调用器官组合框")), (QStringList{u"肝脏"_s, u"胆道"_s, u"胰腺"_s}));
    // The using page had 胆囊 chosen, and its choice follows the new name.
    QCOMPARE(in<QComboBox>(window, "调用器官组合框")->currentText(), u"胆道"_s);

    // 正常 already exists under 胆道, so this is refused. Other organs have a 正常 as well, so names
    // need to be unique only within one organ.
    rename(u"胆道"_s, u"胆囊结石"_s, u"正常"_s);
    QCOMPARE(s.messages, QStringList{u"提示|同一器官项内不许有两个同名疾病，本次重命名取消。"_s});
    // The tree had taken the typed text, so a refusal has to put the old name back.
    QCOMPARE(item(window, u"胆道"_s)->child(1)->text(0), u"胆囊结石"_s);

    rename(u"胆道"_s, u"胆囊结石"_s, u"结石"_s);
    QCOMPARE(items(in<QComboBox>(window, "调用疾病组合框")), (QStringList{u"正常"_s, u"结石"_s}));
    // The texts can be read under the new name, so the rename kept them.
    QCOMPARE(window->store().read(u"胆道"_s, u"结石"_s).conclusion, u"胆囊结石。"_s);
}

void PersonalTemplatesTest::deletesAnOrganOrATemplateOnlyAfterTheQuestion()
{
    Started s;
    TemplateWindow *window = s.open();
    // A template is shown first, so the using page has a disease list and texts that deleting the
    // organ must clear.
    select(window, u"胆囊"_s, u"胆囊结石"_s);
    select(window, u"胆囊"_s);
    const QString before = s.templates();

    // The answers are set before the menu entry runs, because the question is asked and answered
    // while it is being triggered.
    s.answers = {false};
    menu(window, "删除此项");
    QCOMPARE(s.questions.takeLast(), u"此操作将会删除该器官的全部模板，请问是否继续？"_s);
    QCOMPARE(s.templates(), before);

    s.answers = {true};
    menu(window, "删除此项");
    QCOMPARE(outline(window), u"肝脏: 正常 肝囊肿 | 胰腺: 正常 胰腺未显示 水肿型胰腺炎"_s);
    QVERIFY(!s.templates().contains(u"胆囊"_s));
    // Both pages lose the organ and end with no choice, so neither goes on naming a deleted organ.
    for (const char *box : {"调用器官组合框", "编辑器官组合框"}) {
        QCOMPARE(items(in<QComboBox>(window, box)), (QStringList{u"肝脏"_s, u"胰腺"_s}));
        QCOMPARE(in<QComboBox>(window, box)->currentIndex(), -1);
    }
    QCOMPARE(in<QComboBox>(window, "调用疾病组合框")->count(), 0);
    QVERIFY(in<QPlainTextEdit>(window, "调用结论编辑框")->toPlainText().isEmpty());

    // A template asks too: No keeps it, Yes deletes it.
    s.questions.clear();
    select(window, u"胰腺"_s, u"正常"_s);
    const QString withTemplate = s.templates();
    s.answers = {false};
    menu(window, "删除此项");
    QCOMPARE(s.questions, QStringList{u"此操作将会删除此项模板，请问是否继续？"_s});
    // The item count and the file are both checked, so a No that removed the template from just
    // one of them would fail.
    QCOMPARE(item(window, u"胰腺"_s)->childCount(), 3);
    QCOMPARE(s.templates(), withTemplate);
    s.answers = {true};
    menu(window, "删除此项");
    // The question is asked again for the second try; the earlier No is not remembered.
    QCOMPARE(s.questions.size(), 2);
    QCOMPARE(item(window, u"胰腺"_s)->childCount(), 2);
    QCOMPARE(in<QComboBox>(window, "调用疾病组合框")->currentIndex(), -1);
    // 正常 was the first line of its section, so the header must now be followed by another
    // template.
    QVERIFY(!s.templates().contains(u"[胰腺]\r\n正常="_s));
}

void PersonalTemplatesTest::buttonFollowsTheMouseAndTheCheckBox()
{
    Started s(u"默认"_s);
    auto *button = s.c<QPushButton>("个人模板按钮");
    auto *label = s.c<QLabel>("超声所见透明标签");
    QVERIFY(button->isHidden());
    // Two pixels past the point from which the button shows. The move to x 100 below hides it
    // again and brings back the label's own hint.
    moveOver(label, QPoint(report::TemplateButton::kShowFromX + 2, 5));
    QVERIFY(!button->isHidden());
    QCOMPARE(s.win()->hintLine()->text(), u"单击个人模板按钮可弹出个人模板窗口。"_s);
    moveOver(label, QPoint(100, 5));
    QVERIFY(button->isHidden());
    QCOMPARE(s.win()->hintLine()->text(), u"双击<超声所见>标签可清空超声所见输入框中的内容。"_s);

    auto *showBox = s.c<QCheckBox>("显示个人模板按钮选择框");
    showBox->setChecked(true);
    QVERIFY(!button->isHidden());
    QCOMPARE(s.setting("set", "xsanniu"), u"显示"_s);
    // The same move hid the button earlier. With the box ticked it must have no effect.
    moveOver(label, QPoint(100, 5));
    QVERIFY(!button->isHidden());
    showBox->setChecked(false);
    // Unticking hides the button at once, without waiting for the next mouse move.
    QVERIFY(button->isHidden());
    QCOMPARE(s.setting("set", "xsanniu"), u"默认"_s);
}

void PersonalTemplatesTest::editBoxMenuClearsAndSetsTheFontSize()
{
    Started s;
    TemplateWindow *window = s.open();
    in<QTabWidget>(window, "个人模板高级选择夹")->setCurrentIndex(0);
    auto *findings = in<QPlainTextEdit>(window, "编辑描述编辑框");
    auto *conclusion = in<QPlainTextEdit>(window, "编辑结论编辑框");
    QMenu *menu = window->editMenu();
    // Joins the text and object name of each visible entry, so the clearing entries can be told
    // apart: 清空 and 清空编辑结论编辑框 are joined into one string. The font size entry has no object name
    // of its own.
    auto shownEntries = [menu] {
        QStringList shown;
        for (QAction *a : menu->actions()) {
            if (a->isVisible())
                shown << a->text() + a->objectName();
        }
        return shown;
    };

    // Emits the signal directly in place of a right click. The box is empty, so there is nothing
    // to clear and only the font size is offered.
    emit findings->customContextMenuRequested(QPoint(5, 5));
    QCOMPARE(shownEntries(), QStringList{u"字体大小"_s});
    menu->hide();

    findings->setPlainText(u"描述"_s);
    conclusion->setPlainText(u"结论"_s);
    // Both boxes now hold text, but only the entry for the box that was asked may appear.
    emit conclusion->customContextMenuRequested(QPoint(5, 5));
    QCOMPARE(shownEntries(), (QStringList{u"字体大小"_s, u"清空清空编辑结论编辑框"_s}));
    menu->findChild<QAction *>(u"清空编辑结论编辑框"_s)->trigger();
    menu->hide();
    QVERIFY(conclusion->toPlainText().isEmpty());
    QCOMPARE(findings->toPlainText(), u"描述"_s);

    // A size is the window's and the report boxes', and is kept in set.dll.
    QMenu *sizes = menu->findChild<QMenu *>(u"字体大小"_s);
    // The entry is chosen by its position, so inserting a size before it would change what this
    // test picks.
    sizes->actions().at(4)->trigger(); // 四号14磅
    // The menu was opened on the editing page, yet the size must reach the using page and the main
    // window's report box as well.
    QCOMPARE(in<QPlainTextEdit>(window, "调用结论编辑框")->font().pointSize(), 14);
    QCOMPARE(s.c<QPlainTextEdit>("超声所见编辑框")->font().pointSize(), 14);
    QCOMPARE(s.setting("set", "ztdx"), u"14"_s);
}

void PersonalTemplatesTest::hintsAndFocus()
{
    Started s;
    TemplateWindow *window = s.open();
    auto *hint = in<QLabel>(window, "个人模板提示透明标签");
    auto *tabs = in<QTabWidget>(window, "个人模板高级选择夹");
    // Mouse moves over a tree arrive at its viewport, not at the tree widget itself.
    moveOver(tree(window)->viewport(), QPoint(5, 5));
    QCOMPARE(hint->text(), u"个人模板树用于选择器官或疾病，鼠标右击某项可对其进行特定操作。"_s);
    moveOver(tabs->currentWidget(), QPoint(700, 290));
    QCOMPARE(hint->text(), u"修改<调用模板>页面的文字不影响原模板，点击确认加到超声所见及超声提示中。"_s);
    // A spot of the window itself, where the hint must be cleared and not keep the last control's
    // text.
    moveOver(window, QPoint(230, 330));
    QVERIFY(hint->text().isEmpty());
    tabs->setCurrentIndex(0);
    // The mouse over an editable combo box is really over its line edit, so the hint has to work
    // from there as well.
    moveOver(in<QComboBox>(window, "编辑疾病组合框")->lineEdit(), QPoint(5, 5));
    QCOMPARE(hint->text(), u"输入新的疾病名或选择原有疾病；只想改疾病名请到个人模板树中重命名。"_s);
    // Switching to the editing page puts the focus in the findings box. The window is asked for
    // its own focus widget, which works even when it is not the active window.
    QCOMPARE(window->focusWidget(), in<QPlainTextEdit>(window, "编辑描述编辑框"));

    // A pick lasts while the tree keeps the focus.
    window->activateWindow();
    // Only the active window can hold the application's focus. Without this the tree would not
    // truly gain it, and no loss of focus would follow below.
    QApplication::setActiveWindow(window);
    tree(window)->setFocus();
    QCOMPARE(QApplication::focusWidget(), tree(window));
    select(window, u"胆囊"_s);
    menu(window, "平移此项");
    QVERIFY(window->store().hasPending());
    // Moving the focus away from the tree cancels the pick, so it cannot be placed later by
    // surprise.
    in<QPlainTextEdit>(window, "编辑结论编辑框")->setFocus();
    QVERIFY(!window->store().hasPending());
}

namespace {

// The warnings logged while it lives.
struct LoggedWarnings {
    // Puts its own message handler in place and keeps the former one, which the destructor
    // restores.
    LoggedWarnings() { previous = qInstallMessageHandler(&LoggedWarnings::record); }
    ~LoggedWarnings() { qInstallMessageHandler(previous); }
    static void record(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        // Other kinds of message are dropped while this handler is in place. A line starts with
        // its category, so it can be filtered by it.
        if (type == QtWarningMsg)
            lines << QString::fromLatin1(context.category) + u' ' + text;
    }
    // Static because the handler is a plain function without an object. The lines are therefore
    // shared and stay after the object is gone.
    static inline QStringList lines;
    QtMessageHandler previous = nullptr;
};

} // namespace

// No room left on the disk: neither set.dll nor the template file is cut,
// each refusal is said in the window's words and logged with its reason.
void PersonalTemplatesTest::fullDiskChangesNoFileAndIsTold()
{
    Started s;
    TemplateWindow *window = s.open();
    in<QTabWidget>(window, "个人模板高级选择夹")->setCurrentIndex(0);
    const auto bytes = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QString templatePath = s.env.programDir + u"/个人模板.txt"_s;
    const QByteArray settingsBefore = bytes(s.settingsPath());
    const QByteArray templatesBefore = bytes(templatePath);
    // bytes() gives an empty array for an unreadable file, so without this check two failed reads
    // would compare as equal.
    QVERIFY(!settingsBefore.isEmpty() && !templatesBefore.isEmpty());
    auto *box = s.c<QCheckBox>("显示个人模板按钮选择框");
    const bool ticked = box->isChecked();
    // Names of the files before the attempt, so that a temporary file left behind by a failed save
    // would be noticed.
    const QStringList before = QDir(s.env.programDir).entryList(QDir::Files);

    LoggedWarnings logged;
    {
        // Files cannot grow past zero bytes while this object lives. The braces end the limit
        // before the results are read and the click is repeated.
        FileSizeLimit full(0);
        QVERIFY(full.ok());
        box->click();
        in<QComboBox>(window, "编辑器官组合框")->setEditText(u"肝脏"_s);
        in<QComboBox>(window, "编辑疾病组合框")->setEditText(u"脂肪肝"_s);
        in<QPlainTextEdit>(window, "编辑描述编辑框")->setPlainText(u"肝实质回声增强"_s);
        QTest::mouseClick(in<QPushButton>(window, "编辑保存按钮"), Qt::LeftButton);
    }
    // The click had changed the tick; the refused write has to turn it back to match the file.
    QCOMPARE(box->isChecked(), ticked);
    // The three lists are joined so that a message of another kind would also fail the test. Their
    // order here is by list first and by time only within a list.
    QCOMPARE(s.messages + s.plainMessages + s.warnings,
             (QStringList{u"提示|设置文件无法写入，个人模板按钮设置未作更改。"_s, u"提示|个人模板文件无法写入，模板未作更改。"_s}));
    QCOMPARE(bytes(s.settingsPath()), settingsBefore);
    QCOMPARE(bytes(templatePath), templatesBefore);
    QCOMPARE(QDir(s.env.programDir).entryList(QDir::Files), before);
    // The size limit fails with EFBIG, so the log must carry the system's text for that error.
    const QString tooLarge = QString::fromLocal8Bit(std::strerror(EFBIG));
    // Exactly one warning with this reason in each category: a refusal is neither missed nor
    // logged twice.
    QVERIFY2(logged.lines.filter(u"usw.settings"_s).filter(tooLarge).size() == 1, qPrintable(logged.lines.join(u'\n')));
    QVERIFY2(logged.lines.filter(u"usw.reporttext"_s).filter(tooLarge).size() == 1, qPrintable(logged.lines.join(u'\n')));
    // The template that could not be written must not appear in the tree either.
    QVERIFY(item(window, u"肝脏"_s, u"脂肪肝"_s) == nullptr);

    // With room again the same click is stored.
    box->click();
    QCOMPARE(box->isChecked(), !ticked);
    QVERIFY(bytes(s.settingsPath()) != settingsBefore);
}

QTEST_MAIN(PersonalTemplatesTest)
#include "personal_templates_test.moc"
