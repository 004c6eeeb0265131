// 导出全员 and 导出此人 on the real window: the controls that choose the rows,
// the save dialog, and a failure that leaves the old file and says why.
#include "RecordFile.h"
#include "RecordSchema.h"
#include "RecordsPage.h"
#include "SaveExamination.h"
#include "StartedWorkstation.h"
#include "WorkbookReadBack.h"
#include "Workstation.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Fills a database through RecordFile, then logs in through the window's own controls. A test sets
// chosenSpreadsheet before it clicks, and exported() reads back that same path.
struct Started : StartedWorkstation {
    // Logged in to a database holding these examinations; the two
    // departments are known.
    Started()
        : StartedWorkstation(options())
    {
        const QString path = root.filePath(u"exams.edb"_s);
        {
            QVERIFY(RecordSchema::createDatabase(path));
            RecordFile db;
            QVERIFY(db.open(path, RecordSchema::MainAlias, true));
            // The rows sit on the edges the tests probe: 30 June 23:59 and 1 July 00:00 lie either
            // side of a month's end, and the 15 June 张三 shares the name but has another sex and
            // department.
            for (const auto &[when, name, sex, department] :
                 {std::tuple{"2021-06-01 10:00", u"张三"_s, u"男"_s, u"内科"_s},
                  std::tuple{"2021-06-15 10:00", u"张三"_s, u"女"_s, u"外科"_s},
                  std::tuple{"2021-06-30 23:59", u"李四"_s, u"男"_s, u"内科"_s},
                  std::tuple{"2021-07-01 00:00", u"张三"_s, u"男"_s, u"内科"_s}}) {
                Examination exam;
                exam.time = QDateTime::fromString(QString::fromUtf8(when), u"yyyy-MM-dd HH:mm"_s);
                exam.name = name;
                exam.sex = sex;
                exam.department = department;
                QVERIFY(saveExamination(db, exam).ok);
            }
        }
        c<QLineEdit>("数据库编辑框")->setText(path);
        click("确定登录按钮");
        QVERIFY(w->state().records.loggedIn);
    }

    static Options options()
    {
        Options o;
        // The keys of [sjks] are the departments; range() can choose only those the combo box
        // lists.
        o.settingsText = u"[sjks]\r\n内科=\r\n外科=\r\n"_s;
        return o;
    }

    void range(QDate one, QDate other, const QString &department)
    {
        c<QDateTimeEdit>("时间段日期框1")->setDate(one);
        c<QDateTimeEdit>("时间段日期框2")->setDate(other);
        auto *combo = c<QComboBox>("导出科组合框");
        // An unknown department gives index -1, which leaves the box without a choice, so the
        // comparison below fails rather than exporting with the wrong filter.
        combo->setCurrentIndex(combo->findText(department));
        QCOMPARE(combo->currentText(), department);
    }

    // Clicks `button` and waits for the export it starts to end.
    void exportWith(const char *button)
    {
        click(button);
        // 导出全员 is the sign of a running export for both buttons. If the click started nothing it
        // is still enabled and the wait ends at once, so callers must check the result themselves.
        QTRY_VERIFY_WITH_TIMEOUT(c<QPushButton>("导出全员按钮")->isEnabled(), 20000);
    }

    // Name and sex of each data row of the chosen file.
    QStringList exported() const
    {
        const ReadBackWorkbook book = readWorkbook(chosenSpreadsheet);
        // The problem comes back as the only list entry, so a failed comparison prints the reason.
        if (!book.ok || book.rows.isEmpty())
            return {u"unreadable: "_s + book.problem};
        QStringList rows;
        // Row 0 holds the headings; columns 1 and 2 are name and sex. A file with headings alone
        // gives an empty list.
        for (qsizetype r = 1; r < book.rows.size(); ++r)
            rows << book.rows[r][1] + book.rows[r][2];
        return rows;
    }

    QString hint() const { return win()->hintLine()->text(); }
};

} // namespace

class RecordsExportTest : public QObject {
    Q_OBJECT
private slots:
    void exportAllTakesTheRangeAndTheDepartment();
    void exportThisPatientTakesTheShownPatientOrNothing();
    void aFolderThatCannotBeWrittenKeepsTheOldFileAndSaysWhy();
};

void RecordsExportTest::exportAllTakesTheRangeAndTheDepartment()
{
    Started s;
    // The later date goes into the first box on purpose: the order of the two must not matter.
    s.range(QDate(2021, 6, 30), QDate(2021, 6, 1), u"内科"_s);
    s.chosenSpreadsheet = s.root.filePath(u"六月.xlsx"_s);
    s.exportWith("导出全员按钮");
    QCOMPARE(s.spreadsheetDialogs, QStringList{u"导出EXCEL"_s});
    // 30 June 23:59 is in, so the last day counts whole. 15 June falls out by department and 1
    // July by date.
    QCOMPARE(s.exported(), (QStringList{u"张三男"_s, u"李四男"_s}));
    QVERIFY2(s.hint().startsWith(u"已导出2条检查记录"_s), qPrintable(s.hint()));
}

void RecordsExportTest::exportThisPatientTakesTheShownPatientOrNothing()
{
    Started s;
    s.range(QDate(2021, 6, 1), QDate(2021, 7, 1), u"所有科"_s);
    s.chosenSpreadsheet = s.root.filePath(u"张三.xlsx"_s);
    QVERIFY(s.c<QLineEdit>("姓名记录编辑框")->text().isEmpty());
    // With no patient shown, the click must end before any dialog, so the button is checked at
    // once without waiting.
    s.click("导出此人按钮");
    QVERIFY(s.c<QPushButton>("导出全员按钮")->isEnabled());
    QVERIFY(s.spreadsheetDialogs.isEmpty());
    QVERIFY(!QFile::exists(s.chosenSpreadsheet));

    s.w->recordsPage()->showItem(2); // 2021年 6月 1—张三, male
    QCOMPARE(s.c<QLineEdit>("姓名记录编辑框")->text(), u"张三"_s);
    s.exportWith("导出此人按钮");
    // 1 June and 1 July match; the female 张三 of 15 June is within the range but left out, so the
    // name alone does not decide.
    QCOMPARE(s.exported(), (QStringList{u"张三男"_s, u"张三男"_s}));
}

void RecordsExportTest::aFolderThatCannotBeWrittenKeepsTheOldFileAndSaysWhy()
{
    Started s;
    s.range(QDate(2021, 6, 1), QDate(2021, 6, 30), u"所有科"_s);
    const QString folder = s.root.filePath(u"表格"_s);
    QVERIFY(QDir().mkpath(folder));
    s.chosenSpreadsheet = folder + u"/六月.xlsx"_s;
    {
        QFile old(s.chosenSpreadsheet);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("the old workbook");
    }
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther | QFileDevice::ExeOther;
    // Read and enter rights for others let user nobody reach the folder inside the temporary
    // directory.
    QVERIFY(QFile::setPermissions(s.root.path(), readOnly | QFileDevice::WriteOwner));
    QVERIFY(QFile::setPermissions(folder, readOnly));
    // The superuser writes whatever the permissions say: the export runs as nobody.
    const bool superuser = geteuid() == 0;
    // The group changes first, because without user id 0 the process may no longer change it. The
    // way back runs in reverse for the same reason.
    if (superuser)
        QVERIFY(setegid(65534) == 0 && seteuid(65534) == 0);
    s.click("导出全员按钮");
    // The export must end before the superuser's rights return, or it could still write the file.
    QTRY_VERIFY_WITH_TIMEOUT(s.c<QPushButton>("导出全员按钮")->isEnabled(), 20000);
    if (superuser)
        QVERIFY(seteuid(0) == 0 && setegid(0) == 0);
    // Gives the owner write permission again, which removing the temporary directory needs.
    QVERIFY(QFile::setPermissions(folder, readOnly | QFileDevice::WriteOwner));

    QCOMPARE(s.messages.size(), 1);
    QVERIFY2(s.messages[0].startsWith(u"提示|导出失败：无法在文件夹"_s), qPrintable(s.messages[0]));
    // mid(3) drops the title and bar, "提示|", leaving the text the hint line shows.
    QCOMPARE(s.hint(), s.messages[0].mid(3));
    QFile old(s.chosenSpreadsheet);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("the old workbook"));
    // Hidden files are listed too, so a leftover partial file would show up here.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{u"六月.xlsx"_s});
}

QTEST_MAIN(RecordsExportTest)
#include "records_export_test.moc"
