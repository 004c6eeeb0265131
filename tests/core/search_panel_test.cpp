// The search group of the records tab through the real window, on a
// generated database: refusals, results that show the examination, a stop
// that keeps what was found, the scope spinner and its hints.
#include "MainWindow.h"
#include "PageTabs.h"
#include "RecordFile.h"
#include "RecordSchema.h"
#include "RecordsPage.h"
#include "SearchTable.h"
#include "StartedWorkstation.h"

#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

// Drives the search group by typing, clicking and reading widgets, with one generated database
// shared by the tests. Each test builds a Started, which logs in to a database file and opens the
// records tab. A search outlives the click that starts it, so the tests wait for the search button
// to read 搜索 again before they use the results. Slots run in the order they are declared, and the
// test that deletes a record relies on that: it stands after the searches because its change stays
// in the file.
class SearchPanelTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_path;

    struct Started : StartedWorkstation {
        // Logs in through the widgets, as a user would. A QVERIFY that fails here leaves only the
        // constructor: the failure is recorded, but the calling test goes on with the object.
        explicit Started(const QString &path)
            : StartedWorkstation(Options {})
        {
            c<QLineEdit>("数据库编辑框")->setText(path);
            click("确定登录按钮");
            win()->tabs()->setCurrentIndex(MainWindow::RecordsPage);
            win()->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(win()));
        }
        QTreeWidget *results() const { return c<QTreeWidget>("搜索结果超级列表框"); }
        // Reads the hint line straight after the move, without retrying, so the hint has to be
        // there once the mouse event is handled.
        QString hintOver(QWidget *control) const
        {
            QTest::mouseMove(control, control->rect().center());
            return win()->hintLine()->text();
        }
    };

private slots:
    void initTestCase()
    {
        m_path = m_dir.filePath(u"g.edb"_s);
        QProcess gendb;
        gendb.start(QStringLiteral(USWKSTN_GENDB), {u"3000"_s, m_path});
        // A failure in initTestCase makes QtTest skip the tests, so none of them runs on a missing
        // or half-written database.
        QVERIFY(gendb.waitForFinished(120000));
        QCOMPARE(gendb.exitCode(), 0);
    }

    void refusalsSayWhy()
    {
        Started s(m_path);
        QVERIFY(s.w->state().records.loggedIn);
        s.click("搜索按钮");
        // The whole list is compared, so a second message would fail the test as well.
        QCOMPARE(s.plainMessages, QStringList {u"提示|您还没有输入要搜索的内容呢~"_s});
        s.c<QLineEdit>("关键字编辑框")->setText(u"肝囊肿"_s);
        s.c<QLineEdit>("排除字编辑框")->setText(u"肝"_s);
        s.click("搜索按钮");
        // 肝 is part of 肝囊肿, so excluding it would throw out each record the keyword finds. The
        // search is refused and the exclusion field emptied, while the opposite case, an exclusion
        // that contains the keyword, is accepted further down.
        QCOMPARE(s.warnings, QStringList {u"错误|排除字与搜索内容有重叠！"_s});
        QCOMPARE(s.c<QLineEdit>("排除字编辑框")->text(), QString());
        QCOMPARE(s.results()->topLevelItemCount(), 0);
        QCOMPARE(s.c<QPushButton>("搜索按钮")->text(), u"搜索"_s);
    }

    // A file made before the search table gets it after login, and keyword
    // searches then read it.
    void loginGivesAnOlderFileItsSearchTable()
    {
        const QString older = m_dir.filePath(u"older.edb"_s);
        QVERIFY(QFile::copy(m_path, older));
        {
            // The block ends this connection's life before the workstation opens the same file.
            RecordFile db;
            QVERIFY(db.open(older, u"older"_s, true));
            QVERIFY(db.execute(u"DROP TRIGGER _search_insert; DROP TRIGGER _search_update; DROP TRIGGER _search_delete;"
                               " DROP INDEX _search_places; DROP TABLE _search"_s));
            // Makes sure the starting point is right: without this check the test could pass on a
            // file that still had its table.
            QVERIFY(!search::searchTableReady(db));
        }
        Started s(older);
        QVERIFY(s.w->state().records.loggedIn);
        // Added once the check after login found the file sound, before the
        // day's backup starts: the backup's copy shows it has been.
        const QString backups = m_dir.filePath(u"备份"_s); // beside the database
        QTRY_VERIFY_WITH_TIMEOUT(!QDir(backups).entryList({u"older-*"_s}, QDir::Files).isEmpty(), 30000);
        QVERIFY(search::searchTableReady(s.w->records()));
        s.c<QLineEdit>("关键字编辑框")->setText(u"结石"_s);
        s.click("搜索按钮");
        QTRY_COMPARE(s.c<QPushButton>("搜索按钮")->text(), u"搜索"_s);
        QVERIFY(s.results()->topLevelItemCount() > 0);
    }

    void aResultShowsItsExamination()
    {
        Started s(m_path);
        s.c<QLineEdit>("关键字编辑框")->setText(u"2021年"_s);
        s.click("搜索按钮");
        QTRY_COMPARE(s.c<QPushButton>("搜索按钮")->text(), u"搜索"_s);
        QTreeWidget *results = s.results();
        // The rows asked for below are 0 and 2, the year and its first examination, so at least
        // three are needed. Column 2 holds the path in the tree and column 3 a running number from
        // 1.
        QVERIFY(results->topLevelItemCount() > 2);
        QTreeWidgetItem *year = results->topLevelItem(0);
        QCOMPARE(year->text(0), u"2021年"_s);
        QCOMPARE(year->text(2), u"2021年"_s);
        QCOMPARE(year->text(3), u"1"_s);
        QTreeWidgetItem *exam = results->topLevelItem(2);
        QVERIFY(exam->text(2).startsWith(u"2021年\\1月\\"_s));
        QCOMPARE(exam->text(3), u"3"_s);

        // visualItemRect gives viewport coordinates, so the click goes to the viewport and not to
        // the tree widget itself.
        QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, results->visualItemRect(exam).center());
        auto *tree = s.c<QTreeWidget>("树型框1");
        QVERIFY(tree->currentItem());
        // section with 2 drops the first two parts of the path, year and month, and leaves the
        // examination's own caption as the tree shows it.
        QCOMPARE(tree->currentItem()->text(0), exam->text(2).section(u'\\', 2));
        QVERIFY(tree->currentItem()->parent()->isExpanded());
        QCOMPARE(s.c<QLineEdit>("姓名记录编辑框")->text(), exam->text(0));
        QCOMPARE(s.c<QLineEdit>("性别记录编辑框")->text(), exam->text(1));
    }

    // Kidney stones but not gallstones: an exclusion that holds the keyword
    // narrows the search.
    void anExclusionHoldingTheKeywordNarrowsTheSearch()
    {
        Started s(m_path);
        // Appends the item index of each result to found, which the caller passes in empty. The
        // wait's macro returns on failure, so it leaves only the lambda.
        auto search = [&s](const QString &exclude, QList<int> &found) {
            s.c<QLineEdit>("关键字编辑框")->setText(u"结石"_s);
            s.c<QLineEdit>("排除字编辑框")->setText(exclude);
            s.click("搜索按钮");
            QTRY_COMPARE(s.c<QPushButton>("搜索按钮")->text(), u"搜索"_s);
            for (int i = 0; i < s.results()->topLevelItemCount(); ++i)
                found << s.results()->topLevelItem(i)->data(0, Qt::UserRole).toInt(); // the item index
        };
        QList<int> stones, notGallstones;
        search({}, stones);
        search(u"胆囊结石"_s, notGallstones);
        QVERIFY(s.warnings.isEmpty());
        // An accepted exclusion stays in its field, unlike the refused one, which is emptied.
        QCOMPARE(s.c<QLineEdit>("排除字编辑框")->text(), u"胆囊结石"_s);
        QVERIFY(!notGallstones.isEmpty());
        // Together with the check above: the exclusion took some results away, but not the whole
        // list.
        QVERIFY(notGallstones.size() < stones.size());
        RecordFile &db = s.w->records();
        QVERIFY(db.setCurrent(RecordSchema::MainAlias));
        for (int index : stones) {
            // Item indexes count from 0 and records from 1, so index 0 is read from record 1.
            QVERIFY(db.goTo(index + 1));
            const QString texts = db.read(RecordSchema::Findings).toString() + db.read(RecordSchema::Conclusion).toString()
                + db.read(RecordSchema::Remarks).toString();
            QVERIFY(texts.contains(u"结石"_s));
            // Works in both directions: a record with 胆囊结石 in its texts must be missing from the
            // second list, and one without it must be there.
            QCOMPARE(notGallstones.contains(index), !texts.contains(u"胆囊结石"_s));
        }
    }

    // Every record holds "0" (a number read as text): the search takes
    // several slices, and the stop comes between them.
    void aStopKeepsWhatWasFound()
    {
        Started s(m_path);
        s.c<QLineEdit>("关键字编辑框")->setText(u"0"_s);
        s.click("搜索按钮");
        // Checked without waiting: the click returns while the search still runs, with the first
        // results already listed.
        QCOMPARE(s.c<QPushButton>("搜索按钮")->text(), u"正搜索中…"_s);
        QCOMPARE(s.c<QPushButton>("清空按钮")->text(), u"停止搜索"_s);
        const int first = s.results()->topLevelItemCount();
        QVERIFY(first > 0);
        s.click("搜索按钮"); // ignored while searching: the list is not started again
        QVERIFY(s.results()->topLevelItemCount() >= first);
        // One button, two jobs: while a search runs it stops it, and when none runs it empties the
        // list, as the second click below does.
        s.click("清空按钮");
        QTRY_COMPARE(s.c<QPushButton>("搜索按钮")->text(), u"搜索"_s);
        QCOMPARE(s.c<QPushButton>("清空按钮")->text(), u"清空"_s);
        const int kept = s.results()->topLevelItemCount();
        QVERIFY(kept >= first);
        // Fewer results than records shows that the stop came before the search had run through.
        QVERIFY(kept < s.w->records().recordCount());
        // The last row's number equals the row count, so the numbering has no gaps after a stop:
        // with 500 rows kept it reads 500.
        QCOMPARE(s.results()->topLevelItem(kept - 1)->text(3), QString::number(kept));
        s.click("清空按钮");
        QCOMPARE(s.results()->topLevelItemCount(), 0);
    }

    // After the searches: it deletes from the shared database.
    void aDeleteTakesTheResultsThatNoLongerHoldAway()
    {
        Started s(m_path);
        s.c<QLineEdit>("关键字编辑框")->setText(u"2021年"_s);
        s.click("搜索按钮");
        QTRY_COMPARE(s.c<QPushButton>("搜索按钮")->text(), u"搜索"_s);
        QVERIFY(s.results()->topLevelItemCount() > 2);
        QTreeWidgetItem *exam = s.results()->topLevelItem(2);
        s.w->recordsPage()->select(exam->data(0, Qt::UserRole).toInt());
        // The reply to the confirmation is laid ready beforehand, since deleteSelected asks before
        // it returns.
        s.answers = {true};
        s.w->recordsPage()->deleteSelected();
        QCOMPARE(s.questions.size(), 1);
        // The whole list goes, not just the deleted row. The item pointer taken above is not to be
        // used after this.
        QCOMPARE(s.results()->topLevelItemCount(), 0);
    }

    void theSpinnerStepsTheScopeAndItsHints()
    {
        Started s(m_path);
        auto *spinner = s.c<QSpinBox>("关键字调节器");
        auto *label = s.c<QLabel>("关键字标签");
        // The scope starts at 关键字 and goes round in a ring of three. Stepping up gives 描述, 诊断,
        // 关键字; stepping down gives the reverse, and both wrap.
        const QStringList up = {u"描述"_s, u"诊断"_s, u"关键字"_s};
        for (const QString &caption : up) {
            spinner->stepUp();
            QCOMPARE(label->text(), caption);
        }
        const QStringList down = {u"诊断"_s, u"描述"_s, u"关键字"_s};
        for (const QString &caption : down) {
            spinner->stepDown();
            QCOMPARE(label->text(), caption);
        }
        // The loop above ended on 关键字, so one more step down sets 诊断, the scope that the first
        // three hints below have to name.
        spinner->stepDown(); // 诊断
        QCOMPARE(s.hintOver(label), u"当前搜索范围为诊断内容，可点击调节钮切换搜索范围。"_s);
        QCOMPARE(s.hintOver(s.c<QWidget>("排除标签")), u"搜索不含有后面关键字的报告单，当前搜索范围为诊断内容。"_s);
        QCOMPARE(s.hintOver(s.c<QWidget>("关键字编辑框")), u"搜索范围为诊断内容，双击搜索内容输入框可清空其文字。"_s);
        QCOMPARE(s.hintOver(spinner), u"单击调节钮可使关键字搜索范围在全部项目、诊断内容、描述内容之间切换。"_s);
        QCOMPARE(s.hintOver(s.c<QWidget>("搜姓名编辑框")), u"双击搜索内容输入框可清空其文字。"_s);

        auto *name = s.c<QLineEdit>("搜姓名编辑框");
        name->setText(u"张三"_s);
        QTest::mouseDClick(name, Qt::LeftButton);
        QCOMPARE(name->text(), QString());
    }
};

QTEST_MAIN(SearchPanelTest)
#include "search_panel_test.moc"
