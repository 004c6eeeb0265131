// DICOM through the real main window, headless: "DICOM网络…" on the settings
// page opens the window of the network settings beside the designed groups,
// whose values are stored and hide the buttons of a peer that is off, "测试连接"
// answers in Chinese and is read whole; "工作列表" lists the provider's steps, filters them and
// fills the form; the save queues the examination and the record view
// follows its archive state; "重新发送" sends it again; a provider that
// does not answer gives a message while the window goes on working.
#include "ArchiveSender.h"
#include "ArchiveTable.h"
#include "DicomPeers.h"
#include "DicomWiring.h"
#include "PageTabs.h"
#include "RecordSchema.h"
#include "RecordsPage.h"
#include "StartedWorkstation.h"
#include "WorklistWindow.h"

#include <QAction>
#include <QComboBox>
#include "LoopbackPort.h"
#include "RecordFile.h"

#include <QDateTimeEdit>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The tests start a workstation, work its controls by object name as a user would, and read the
// outcome from widgets, stored settings, signals and the archive itself. The settings text built
// here leaves out a peer whose port is 0, so a test switches on just the peers it needs. Network
// answers arrive later through the event loop, so each spy is made before the click or save that
// leads to its signal, and results are read only after the wait. Peers are declared before the
// workstation and so outlive it.
QString settingsText(quint16 worklistPort, quint16 archivePort)
{
    QString text = u"[dicom]\r\nbjae=USROOM1\r\n"_s;
    if (worklistPort)
        text += u"gzlbae=WORKLIST\r\ngzlbdz=127.0.0.1\r\ngzlbdk=%1\r\n"_s.arg(worklistPort);
    if (archivePort)
        text += u"gdae=ORTHANC\r\ngddz=127.0.0.1\r\ngddk=%1\r\n"_s.arg(archivePort);
    return text;
}

// The network settings window, opened where a user opens it.
QDialog *openNetworkWindow(StartedWorkstation &s)
{
    // The button is on the settings page, so that page has to be in front first. The dialog exists
    // hidden from the start and the click only shows it, so the same pointer comes back each time.
    s.win()->tabs()->setCurrentIndex(MainWindow::SettingsPage);
    s.click("影像网络设置按钮");
    return s.c<QDialog>("影像网络设置窗口");
}

void typeInto(StartedWorkstation &s, const char *edit, const QString &text)
{
    auto *box = s.c<QLineEdit>(edit);
    ASSERT_TRUE(box) << edit;
    box->setText(text);
    // setText does not emit editingFinished, so it is emitted by hand; without it the new text
    // would be neither checked nor stored. A fatal failure above leaves only this helper, and the
    // calling test goes on.
    emit box->editingFinished();
}

TEST(DicomWindow, SettingsWindowStoresValuesAndHidesTheButtonsOfAPeerThatIsOff)
{
    StartedWorkstation s(StartedWorkstation::Options{.loggedIn = true});
    ASSERT_TRUE(s.win());
    // The settings page keeps its designed groups; the network settings have a window of their own.
    const struct {
        const char *name;
        int y;
    } designed[] = {{"单位名称设置分组框1", 358}, {"超声报告类型分组框", 429}, {"报告纸张设置分组框", 500},
                    {"输入字体大小分组框", 571}};
    // The boxes are 60 high and their tops 71 apart, which leaves gaps of 11. Fixed numbers show
    // that the network settings have pushed none of them out of place.
    for (const auto &group : designed)
        EXPECT_EQ(s.c<QGroupBox>(group.name)->geometry(), QRect(48, group.y, 892, 60)) << group.name;
    auto *window = s.c<QDialog>("影像网络设置窗口");
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->isVisible());
    ASSERT_EQ(openNetworkWindow(s), window);
    EXPECT_TRUE(window->isVisible());
    // The window must not be modal, so the main window stays usable while it is open.
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(window->windowTitle(), u"DICOM网络"_s);
    auto *group = s.c<QGroupBox>("影像网络分组框");
    EXPECT_EQ(group->window(), window);
    EXPECT_TRUE(window->rect().contains(group->geometry()));

    auto *archiveTest = s.c<QPushButton>("归档测试按钮");
    auto *worklistTest = s.c<QPushButton>("工作列表测试按钮");
    auto *worklistButton = s.c<QPushButton>("工作列表按钮");
    // isHidden tells whether the button itself was hidden. isVisible would also be false for a
    // button on a page that is not in front, and would prove nothing here.
    EXPECT_TRUE(archiveTest->isHidden());
    EXPECT_TRUE(worklistTest->isHidden());
    EXPECT_TRUE(worklistButton->isHidden());

    typeInto(s, "本机标题编辑框", u"USROOM1"_s);
    typeInto(s, "归档标题编辑框", u"PACS"_s);
    typeInto(s, "归档地址编辑框", u"127.0.0.1"_s);
    EXPECT_TRUE(archiveTest->isHidden()); // no port yet
    typeInto(s, "归档端口编辑框", u"abc"_s);
    // A refused value is explained beside the field and not stored, so the setting is still empty
    // in the next check. A port stored as abc would otherwise be there at the next start.
    EXPECT_TRUE(s.c<QLabel>("归档测试结果标签")->text().contains(u"端口应为1至65535之间的数字"_s));
    EXPECT_TRUE(s.setting("dicom", "gddk").isEmpty());
    typeInto(s, "归档端口编辑框", u"11112"_s);
    // The archive counts as on only now, with this station's title and the peer's title, address
    // and port all set. The worklist has none of its own values yet, so its button stays hidden.
    EXPECT_FALSE(archiveTest->isHidden());
    EXPECT_EQ(s.setting("dicom", "bjae"), u"USROOM1"_s);
    EXPECT_EQ(s.setting("dicom", "gdae"), u"PACS"_s);
    EXPECT_EQ(s.setting("dicom", "gddz"), u"127.0.0.1"_s);
    EXPECT_EQ(s.setting("dicom", "gddk"), u"11112"_s);
    EXPECT_TRUE(worklistButton->isHidden());

    typeInto(s, "工作列表标题编辑框", u"超声"_s);
    // The title in Chinese characters is refused in the same way as the bad port: a message
    // appears and nothing is stored.
    EXPECT_FALSE(s.c<QLabel>("工作列表测试结果标签")->text().isEmpty());
    EXPECT_TRUE(s.setting("dicom", "gzlbae").isEmpty());
    typeInto(s, "工作列表标题编辑框", u"WORKLIST"_s);
    typeInto(s, "工作列表地址编辑框", u"127.0.0.1"_s);
    typeInto(s, "工作列表端口编辑框", u"4242"_s);
    EXPECT_FALSE(worklistTest->isHidden());
    EXPECT_FALSE(worklistButton->isHidden());

    // Emptying this station's AE title switches both off.
    typeInto(s, "本机标题编辑框", QString());
    // Both peers still have their complete values, so this station's title alone decides here.
    EXPECT_TRUE(archiveTest->isHidden());
    EXPECT_TRUE(worklistButton->isHidden());

    // Locking the workstation closes the window with the settings page.
    s.win()->tabs()->setCurrentIndex(MainWindow::LoginPage);
    EXPECT_FALSE(window->isVisible());
}

TEST(DicomWindow, TestConnectionAnswersInChinese)
{
    PrivateOrthanc orthanc;
    if (!orthanc.problem().isEmpty())
        GTEST_SKIP() << "Orthanc cannot start here: " << orthanc.problem().toStdString();
    // The worklist peer gets a free port where no one is expected to answer, and the archive peer
    // a running server, so one window shows both a failure and a success.
    const quint16 closed = freeLoopbackPort();
    StartedWorkstation s(StartedWorkstation::Options{.settingsText = settingsText(closed, orthanc.dicomPort()),
                                                     .loggedIn = true});
    ASSERT_TRUE(s.win());
    ASSERT_TRUE(openNetworkWindow(s));
    QSignalSpy answered(s.w->dicom(), &dicom::DicomWiring::echoAnswered);
    s.click("归档测试按钮");
    ASSERT_TRUE(answered.wait(20000));
    // takeFirst also empties the spy, so the answer to the second test is again the first entry.
    // Argument 1 is the success flag.
    EXPECT_TRUE(answered.takeFirst()[1].toBool());
    EXPECT_EQ(s.c<QLabel>("归档测试结果标签")->text(), u"连接成功"_s);

    s.click("工作列表测试按钮");
    ASSERT_TRUE(answered.wait(20000));
    EXPECT_FALSE(answered.takeFirst()[1].toBool());
    EXPECT_TRUE(s.c<QLabel>("工作列表测试结果标签")->text().startsWith(u"连接失败："_s))
        << s.c<QLabel>("工作列表测试结果标签")->text().toStdString();
}

TEST(DicomWindow, ATestResultIsReadWholeInsideTheWindow)
{
    const quint16 closed = freeLoopbackPort();
    StartedWorkstation s(StartedWorkstation::Options{.settingsText = settingsText(closed, 0), .loggedIn = true});
    ASSERT_TRUE(s.win());
    QDialog *window = openNetworkWindow(s);
    ASSERT_TRUE(window);
    // Taken before any message is shown, as the size to which the window has to return at the end.
    const QSize designed = window->size();
    auto *group = s.c<QGroupBox>("影像网络分组框");
    auto *label = s.c<QLabel>("工作列表测试结果标签");
    auto *nextRow = s.c<QLabel>("影像归档服务器标签");
    // The whole text within the label, the label within the window, clear of the row below.
    auto shownWhole = [&] {
        // The wrapped height is measured in a rectangle as wide as the label and practically
        // without a bottom, so the text is not cut off while measuring. A label that wraps needs
        // no width check.
        const QFontMetrics metrics(label->font());
        const QString text = label->text();
        const bool fitsWidth = label->wordWrap() || metrics.horizontalAdvance(text) <= label->width();
        const int height = metrics.boundingRect(QRect(0, 0, label->width(), 100000), Qt::TextWordWrap, text).height();
        const QRect inWindow(label->mapTo(window, QPoint(0, 0)), label->size());
        // The label's geometry is relative to the group box, so it is moved by the group's
        // position before the two are compared. The next row shares the label's parent and is
        // compared directly. childrenRect makes sure that the rows further down have not been
        // pushed out of the group.
        return fitsWidth && height <= label->height() && window->rect().contains(inWindow)
            && group->geometry().contains(label->geometry().translated(group->pos()))
            && !label->geometry().intersects(nextRow->geometry())
            && group->geometry().contains(group->childrenRect().translated(group->pos()));
    };

    QSignalSpy answered(s.w->dicom(), &dicom::DicomWiring::echoAnswered);
    s.click("工作列表测试按钮");
    ASSERT_TRUE(answered.wait(20000));
    const QString message = label->text();
    ASSERT_TRUE(message.startsWith(u"连接失败："_s)) << message.toStdString();
    // A precondition: if the message fitted on one line, the checks below would pass without any
    // wrapping or growth.
    ASSERT_GT(QFontMetrics(label->font()).horizontalAdvance(message), label->width()); // more than one line
    EXPECT_TRUE(shownWhole()) << message.toStdString();
    EXPECT_GT(window->height(), designed.height());

    // A short message afterwards: the window is as designed again.
    typeInto(s, "工作列表端口编辑框", u"abc"_s);
    EXPECT_TRUE(label->text().contains(u"端口应为1至65535之间的数字"_s));
    EXPECT_TRUE(shownWhole()) << label->text().toStdString();
    // The exact size is compared, so a window that only ever grew with its messages would fail
    // here.
    EXPECT_EQ(window->size(), designed);
}

TEST(DicomWindow, WorklistFillsTheFormTheSaveIsArchivedAndCanBeSentAgain)
{
    const QString today = QDate::currentDate().toString(u"yyyyMMdd"_s);
    // Counted back from today, so the patient is 7 months old whenever the test runs; a fixed
    // birth date would change the age expected below.
    const QString birth = QDate::currentDate().addMonths(-7).toString(u"yyyyMMdd"_s);
    // The two entries use different character sets, GB18030 and UTF-8 (ISO_IR 192), so both have
    // to be decoded for the list to be readable. Both are planned for today.
    PrivateWorklist provider(u"WORKLIST"_s,
                             {{u"GB18030"_s, u"王小东"_s, u"F"_s, birth, u"P002"_s, u"A002"_s,
                               u"1.2.826.0.1.3680043.10.999.2"_s, u"儿科"_s, u"赵医生"_s, u"肝胆超声"_s, today,
                               u"093000"_s, u"USROOM1"_s},
                              {u"ISO_IR 192"_s, u"张三"_s, u"M"_s, u"19500101"_s, u"P003"_s, u"A003"_s,
                               u"1.2.826.0.1.3680043.10.999.3"_s, u"心内科"_s, u"钱医生"_s, u"心脏超声"_s, today,
                               u"100000"_s, u"USROOM1"_s}});
    if (!provider.problem().isEmpty())
        GTEST_SKIP() << "wlmscpfs cannot start here: " << provider.problem().toStdString();
    PrivateOrthanc orthanc;
    if (!orthanc.problem().isEmpty())
        GTEST_SKIP() << "Orthanc cannot start here: " << orthanc.problem().toStdString();
    StartedWorkstation s(StartedWorkstation::Options{
        .settingsText = settingsText(provider.port(), orthanc.dicomPort()), .loggedIn = true});
    ASSERT_TRUE(s.win());
    s.newDatabaseAndLogIn();

    auto *button = s.c<QPushButton>("工作列表按钮");
    ASSERT_FALSE(button->isHidden());
    dicom::WorklistWindow *window = s.w->dicom()->worklistWindow();
    QSignalSpy answered(window, &dicom::WorklistWindow::answered);
    s.click("工作列表按钮");
    ASSERT_TRUE(answered.wait(20000));
    ASSERT_TRUE(answered.takeFirst()[0].toBool());
    EXPECT_TRUE(window->isVisible());
    auto *list = window->findChild<QTreeWidget *>(u"工作列表列表框"_s);
    ASSERT_EQ(list->topLevelItemCount(), 2);

    window->findChild<QLineEdit *>(u"工作列表筛选编辑框"_s)->setText(u"儿科"_s);
    // The filter works as soon as its text changes. With only one entry left, row 0 is the child
    // from 儿科, whatever order the provider answered in.
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(0), u"王小东"_s);
    QTest::mouseClick(window->findChild<QPushButton *>(u"工作列表选用按钮"_s), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());

    EXPECT_EQ(s.c<QLineEdit>("姓名编辑框")->text(), u"王小东"_s);
    // The form turns the worklist's F into 女. The age comes from the birth date, and as the child
    // is under a year old, the unit label changes from 岁 to 月 along with the number.
    EXPECT_EQ(s.c<QLineEdit>("性别编辑框")->text(), u"女"_s);
    EXPECT_EQ(s.c<QLineEdit>("年龄编辑框")->text(), u"7"_s);
    EXPECT_EQ(s.c<QLabel>("岁标签")->text(), u"月"_s);
    EXPECT_EQ(s.c<QComboBox>("送检科室组合框")->currentText(), u"儿科"_s);
    EXPECT_EQ(s.c<QComboBox>("送检医师组合框")->currentText(), u"赵医生"_s);

    dicom::ArchiveSender *sender = s.w->dicom()->sender();
    QSignalSpy sent(sender, &dicom::ArchiveSender::sent);
    s.click("记录备案按钮");
    // This caption only says that the record is saved. Sending goes on after the save, so the
    // archive state is read after the sent signal.
    ASSERT_EQ(s.c<QPushButton>("记录备案按钮")->text(), u"记录成功！"_s);
    ASSERT_TRUE(sent.wait(60000));
    ASSERT_TRUE(sent.takeFirst()[1].toBool());
    EXPECT_EQ(s.w->dicom()->shownState(), u"归档状态：已归档"_s);

    const QJsonArray studies = orthanc.getJson(u"/studies?expand"_s).array();
    ASSERT_EQ(studies.size(), 1);
    const QJsonObject study = studies[0].toObject();
    // The archive is asked directly, not the side table, so these values have made the whole way
    // from the worklist entry through the saved row to the server.
    EXPECT_EQ(study[u"MainDicomTags"_s].toObject()[u"AccessionNumber"_s].toString(), u"A002"_s);
    EXPECT_EQ(study[u"MainDicomTags"_s].toObject()[u"StudyInstanceUID"_s].toString(), u"1.2.826.0.1.3680043.10.999.2"_s);
    EXPECT_EQ(study[u"PatientMainDicomTags"_s].toObject()[u"PatientName"_s].toString(), u"王小东"_s);
    EXPECT_EQ(study[u"PatientMainDicomTags"_s].toObject()[u"PatientID"_s].toString(), u"P002"_s);

    // The tree's menu offers "重新发送" for the examination; it is queued and delivered again.
    QMenu *menu = s.w->recordsPage()->menu();
    // The signal is emitted by hand because the menu is never popped up here, and its entries are
    // brought up to date when it is about to show.
    emit menu->aboutToShow();
    QAction *resend = menu->findChild<QAction *>(u"重新发送"_s);
    ASSERT_TRUE(resend);
    EXPECT_TRUE(resend->isVisible());
    const qsizetype instances = orthanc.getJson(u"/instances"_s).array().size();
    resend->trigger();
    // Read before the event loop runs again, so the record view must show the queued state at once
    // and not only after the delivery.
    EXPECT_EQ(s.w->dicom()->shownState(), u"归档状态：待发送"_s);
    ASSERT_TRUE(sent.wait(60000));
    EXPECT_TRUE(sent.takeFirst()[1].toBool());
    EXPECT_EQ(s.w->dicom()->shownState(), u"归档状态：已归档"_s);
    // An instance sent under a new UID would be stored beside the old one and raise the count. An
    // equal count means the second delivery kept the UIDs of the first.
    EXPECT_EQ(orthanc.getJson(u"/instances"_s).array().size(), instances); // replaced, not added

    // A new examination forgets the worklist entry: the next save gets identifiers of its own.
    s.click("新建按钮");
    EXPECT_TRUE(s.w->dicom()->chosenIdentifiers().isEmpty());
}

// The outbox table of the file is damaged (a column missing): the save goes
// through, and the doctor is told once that archiving is suspended.
TEST(DicomWindow, ADamagedOutboxTableNeverBlocksASave)
{
    // Archiving has to be switched on for the step to touch the table at all; the port only needs
    // to be a valid number, as the save does not depend on an answer.
    StartedWorkstation s(StartedWorkstation::Options{.settingsText = settingsText(0, freeLoopbackPort()), .loggedIn = true});
    ASSERT_TRUE(s.win());
    s.newDatabaseAndLogIn();
    RecordFile &db = s.w->records();
    // A plain CREATE TABLE succeeds only while the table does not exist, so this comes before the
    // first save, which might create the proper one.
    ASSERT_TRUE(db.execute(u"CREATE TABLE _dicom_archive(item_number INTEGER PRIMARY KEY, state INTEGER)"_s));
    const int before = db.recordCount();
    for (const QString &name : {u"张三"_s, u"李四"_s}) {
        s.click("新建按钮");
        s.c<QLineEdit>("姓名编辑框")->setText(name);
        s.c<QLineEdit>("性别编辑框")->setText(u"男"_s);
        s.click("记录备案按钮");
        ASSERT_EQ(s.c<QPushButton>("记录备案按钮")->text(), u"记录成功！"_s);
        // Lets work that the save has posted to the event loop run, so that a second message would
        // have its chance to appear before the list is compared.
        QCoreApplication::processEvents();
    }
    EXPECT_GT(db.recordCount(), before);
    // The whole list is compared, so a repeat for the second patient fails the test just as any
    // other message would.
    EXPECT_EQ(s.messages, QStringList{u"提示|数据库中的影像归档记录表已损坏，影像归档暂停；检查已照常保存。请修复数据库文件。"_s});
}

TEST(DicomWindow, AProviderThatDoesNotAnswerGivesAMessageAndTheWindowGoesOn)
{
    SilentPeer silent;
    ASSERT_NE(silent.port(), 0);
    StartedWorkstation s(StartedWorkstation::Options{.settingsText = settingsText(silent.port(), 0), .loggedIn = true});
    ASSERT_TRUE(s.win());
    dicom::WorklistWindow *window = s.w->dicom()->worklistWindow();
    QSignalSpy answered(window, &dicom::WorklistWindow::answered);
    bool windowThreadRan = false;
    // The timer can fire only while this thread's event loop turns, so the flag, read after the
    // answer, shows that the window was not frozen by the waiting query.
    QTimer::singleShot(100, [&] { windowThreadRan = true; });
    s.click("工作列表按钮");
    ASSERT_TRUE(answered.wait(20000));
    const QList<QVariant> answer = answered.takeFirst();
    EXPECT_FALSE(answer[0].toBool());
    // The step that hung (after 4 s) or the window's 5 s deadline, whichever comes first.
    EXPECT_TRUE(answer[1].toString().startsWith(u"工作列表"_s)) << answer[1].toString().toStdString();
    EXPECT_TRUE(answer[1].toString().contains(u"应答"_s)) << answer[1].toString().toStdString();
    // The message carried by the signal and the one shown to the user must be the same text.
    EXPECT_EQ(window->findChild<QLabel *>(u"工作列表提示标签"_s)->text(), answer[1].toString());
    EXPECT_TRUE(windowThreadRan);
    // Escape puts the worklist window away.
    ASSERT_TRUE(window->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // The key goes to the filter field and not to the window, because a user's focus may be there;
    // the field must let Escape through to the window.
    QTest::keyClick(window->findChild<QLineEdit *>(u"工作列表筛选编辑框"_s), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    // The form is untouched and usable.
    QTest::keyClicks(s.c<QLineEdit>("姓名编辑框"), u"abc"_s);
    // The text was typed as key events, which a disabled field would not take, so this shows more
    // than setText would.
    EXPECT_EQ(s.c<QLineEdit>("姓名编辑框")->text(), u"abc"_s);
}

} // namespace
