// uswkstn-db COMMAND ...: maintenance of a main database from the command
// line, with the workstation closed.
//
//   uswkstn-db check DB           integrity and tree rules: "ok" or each problem
//   uswkstn-db backup DB OUT.edb  online copy through SQLite's backup API
//   uswkstn-db repair DB OUT.edb  a sound file rebuilt from the readable examinations
//   uswkstn-db search DB [--name N] [--referrer R] [--examiner E] [--keyword K]
//                        [--exclude X] [--scope all|conclusion|findings]
//                                 the records tab's search: one line per result,
//                                 running number TAB item index TAB 男/女/empty TAB
//                                 tree path
//   uswkstn-db print DB INDEX --pdf OUT.pdf [--paper a4|16k] [--settings SET.DLL]
//                                 the records tab's report page of the examination
//                                 whose "项目索引" is INDEX, as PDF; title, paper and
//                                 logo from SET.DLL (else the set.dll beside this tool)
//   uswkstn-db export DB OUT.xlsx --from YYYY-MM-DD --to YYYY-MM-DD [--department D]
//                     [--patient NAME --sex 男|女|未知]
//                                 the examinations of those days (both included, in
//                                 either order) as the records tab's 导出全员 / 导出此人
//                                 write them: one row each, every cell text
//   uswkstn-db send DB INDEX [--settings SET.DLL]
//                                 archives the examination whose "项目索引" is INDEX
//                                 to the archive (PACS) set in SET.DLL: the report
//                                 picture and the report page as PDF, under the
//                                 identifiers kept with it (made and kept when it
//                                 has none); exit 0 when the archive took every object
//   uswkstn-db stats DB --from YYYY-MM-DD --to YYYY-MM-DD --by day|month|year|doctor|department|sex|age|organ
//                                 the overview table of 统计分析 as TSV: heading,
//                                 one line per group, then the examinations in all
//
// Arguments and output are UTF-8. DB is opened exclusively and only read
// (send writes the examination's row of the archive side table only).
// Exit status: 0 done (check: sound); 1 failed (check: problems found); 2
// refused before anything was done, with one line on standard error: a bad
// argument, a missing DB, an existing OUT (never replaced) or a DB another
// program holds open.
#include "ArchiveJob.h"
#include "ArchiveSteps.h"
#include "ArchiveTable.h"
#include "DatabaseBackup.h"
#include "DatabaseCheck.h"
#include "DatabaseRepair.h"
#include "ExaminationExportJob.h"
#include "ExclusiveOpen.h"
#include "ItemRecord.h"
#include "RecordReport.h"
#include "RecordSearch.h"
#include "RecordSchema.h"
#include "RecordStatistics.h"
#include "ReportStyle.h"
#include "Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QStringList>

#include <cstdio>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kRefused = 2;

void writeLine(FILE *stream, const QString &line)
{
    QString text = line;
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}

int refuse(const QString &problem)
{
    writeLine(stderr, QStringLiteral("uswkstn-db: ") + problem);
    return kRefused;
}

int fail(const QString &problem)
{
    writeLine(stderr, QStringLiteral("uswkstn-db: ") + problem);
    return kFailed;
}

bool taken(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// Opens DB; a refusal or failure gives its exit status in `status`.
bool openDatabase(RecordFile &db, const QString &path, int &status)
{
    const ExclusiveOpen opened = openExclusively(db, path, RecordSchema::MainAlias);
    if (opened.ok())
        return true;
    status = opened.problem == OpenProblem::Unusable ? fail(opened.error) : refuse(opened.error);
    return false;
}

// The toolkit's GUI side, which fonts and pictures of the report page need;
// offscreen unless told otherwise, no window is ever shown.
std::unique_ptr<QGuiApplication> guiSide()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "uswkstn-db";
    static char *argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

// Opens DB and reads examination INDEX into `shown`: kDone, or the exit status
// after the reason was given (no such item, a year or month, a failed read).
int openExamination(RecordFile &db, const QString &path, int index, std::optional<ShownRecord> &shown)
{
    int status = kFailed;
    if (!openDatabase(db, path, status))
        return status;
    if (index >= db.recordCount()) // record n holds item n - 1
        return refuse(QStringLiteral("no item with index %1 in %2").arg(index).arg(path));
    QString error;
    shown = readShownRecord(db, index, &error);
    if (!shown)
        return fail(error);
    if (!shown->isExamination)
        return refuse(QStringLiteral("item %1 (%2) is a year or month, not an examination").arg(index).arg(shown->itemName));
    return kDone;
}

int check(const QStringList &operands)
{
    RecordFile db;
    const ExclusiveOpen opened = openExclusively(db, operands[0], RecordSchema::MainAlias);
    if (opened.problem == OpenProblem::Missing || opened.problem == OpenProblem::InUse)
        return refuse(opened.error);
    // The side tables kept beside the records are checked too.
    const auto sideTables = dicom::registerArchiveSteps({});
    // A file that does not even open is a finding of the check.
    const QStringList problems = opened.ok() ? checkDatabase(db) : QStringList{opened.error};
    for (const QString &problem : problems)
        writeLine(stdout, problem);
    if (problems.isEmpty())
        writeLine(stdout, QStringLiteral("ok"));
    return problems.isEmpty() ? kDone : kFailed;
}

// The two commands that write OUT from DB: OUT must be new, DB usable.
bool openForCopy(RecordFile &db, const QStringList &operands, int &status)
{
    const QString &out = operands[1];
    if (taken(out)) {
        status = refuse(QStringLiteral("%1 exists already and is not replaced").arg(out));
        return false;
    }
    return openDatabase(db, operands[0], status);
}

int backup(const QStringList &operands)
{
    const QString &out = operands[1];
    RecordFile db;
    int status = kFailed;
    if (!openForCopy(db, operands, status))
        return status;
    const BackupResult copied = backupDatabase(db, out);
    if (!copied.ok)
        return copied.targetExists ? refuse(copied.error) : fail(copied.error);
    writeLine(stdout, QStringLiteral("%1 records copied to %2").arg(db.recordCount()).arg(out));
    return kDone;
}

int repair(const QStringList &operands)
{
    const QString &out = operands[1];
    RecordFile db;
    int status = kFailed;
    if (!openForCopy(db, operands, status))
        return status;
    // The side tables kept beside the records go with the examinations.
    const auto sideTables = dicom::registerArchiveSteps({});
    const RepairResult repaired = repairDatabase(db, out);
    if (!repaired.ok)
        return repaired.targetExists ? refuse(repaired.error) : fail(repaired.error);
    writeLine(stdout, QStringLiteral("%1 examinations kept in %2").arg(repaired.kept).arg(out));
    writeLine(stdout, QStringLiteral("%1 records skipped: %2 year and month items, %3 marked deleted, %4 unreadable")
                          .arg(repaired.skipped())
                          .arg(repaired.folders)
                          .arg(repaired.deleted)
                          .arg(repaired.unreadable));
    return kDone;
}

int print(const QStringList &operands)
{
    const QString usageLine = QStringLiteral("usage: uswkstn-db print DB INDEX --pdf OUT.pdf [--paper a4|16k] [--settings SET.DLL]");
    if (operands.size() < 2)
        return refuse(QStringLiteral("print takes DB and INDEX; ") + usageLine);
    const QString &path = operands[0];
    bool isNumber = false;
    const int index = operands[1].toInt(&isNumber);
    if (!isNumber || index < 0)
        return refuse(QStringLiteral("INDEX must be an item index (0 or more), not \"%1\"").arg(operands[1]));
    QString out, paperName, settingsPath;
    for (qsizetype i = 2; i < operands.size(); i += 2) {
        const QString &option = operands[i];
        if (i + 1 >= operands.size() || operands[i + 1].isEmpty())
            return refuse(QStringLiteral("%1 needs a value; ").arg(option) + usageLine);
        const QString &value = operands[i + 1];
        if (option == QLatin1String("--pdf"))
            out = value;
        else if (option == QLatin1String("--paper") && (value == QLatin1String("a4") || value == QLatin1String("16k")))
            paperName = value;
        else if (option == QLatin1String("--settings"))
            settingsPath = value;
        else
            return refuse(QStringLiteral("unknown option or value \"%1 %2\"; ").arg(option, value) + usageLine);
    }
    if (out.isEmpty())
        return refuse(QStringLiteral("no --pdf OUT.pdf; ") + usageLine);
    if (taken(out))
        return refuse(QStringLiteral("%1 exists already and is not replaced").arg(out));
    if (!settingsPath.isEmpty() && !QFileInfo(settingsPath).isFile())
        return refuse(QStringLiteral("no settings file %1").arg(settingsPath));

    RecordFile db;
    std::optional<ShownRecord> shown;
    if (const int status = openExamination(db, path, index, shown); status != kDone)
        return status;
    QString error;

    const std::unique_ptr<QGuiApplication> app = guiSide();
    if (settingsPath.isEmpty())
        settingsPath = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("set.dll"));
    // Read only: printing never changes the settings file.
    const settings::Settings stored(settingsPath);
    const printing::ReportStyle style = printing::reportStyle(stored, QFileInfo(settingsPath).path());
    printing::Paper paper = style.paper;
    if (!paperName.isEmpty())
        paper = paperName == QLatin1String("a4") ? printing::Paper::A4 : printing::Paper::K16;

    if (!printing::writeReportPdf(out, recordReportValues(*shown, style.title, style.logo), paper, &error))
        return fail(error);
    writeLine(stdout, QStringLiteral("item %1 printed to %2").arg(index).arg(out));
    return kDone;
}

int send(const QStringList &operands)
{
    const QString usageLine = QStringLiteral("usage: uswkstn-db send DB INDEX [--settings SET.DLL]");
    if (operands.size() != 2 && operands.size() != 4)
        return refuse(QStringLiteral("send takes DB and INDEX; ") + usageLine);
    const QString &path = operands[0];
    bool isNumber = false;
    const int index = operands[1].toInt(&isNumber);
    if (!isNumber || index < 0)
        return refuse(QStringLiteral("INDEX must be an item index (0 or more), not \"%1\"").arg(operands[1]));
    QString settingsPath;
    if (operands.size() == 4) {
        if (operands[2] != QLatin1String("--settings"))
            return refuse(QStringLiteral("unknown option \"%1\"; ").arg(operands[2]) + usageLine);
        settingsPath = operands[3];
        if (!QFileInfo(settingsPath).isFile())
            return refuse(QStringLiteral("no settings file %1").arg(settingsPath));
    }

    const std::unique_ptr<QGuiApplication> app = guiSide();
    if (settingsPath.isEmpty())
        settingsPath = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("set.dll"));
    // Read only: sending never changes the settings file.
    const settings::Settings stored(settingsPath);
    const dicom::NetworkConfig config = dicom::readNetworkConfig(stored);
    if (!config.archiveOn())
        return refuse(QStringLiteral("no archive is set in %1 (this station's AE title, the archive's AE title, "
                                     "host and port)").arg(settingsPath));

    RecordFile db;
    std::optional<ShownRecord> shown;
    if (const int status = openExamination(db, path, index, shown); status != kDone)
        return status;
    QString error;
    if (!ItemRecord::goToItem(db, index, &error))
        return fail(error);
    const qint64 itemNumber = db.read(RecordSchema::ItemNumber).toLongLong();

    // An examination saved without archiving gets its identifiers now, kept for later sends.
    if (!dicom::readArchiveRow(db, itemNumber, &error)) {
        if (!error.isEmpty())
            return fail(error);
        if (!db.begin())
            return fail(db.lastError());
        if (!dicom::writeArchiveRow(db, dicom::makeArchiveRow(itemNumber, shown->time, {}, config, true), &error)
            || !db.commit()) {
            if (error.isEmpty())
                error = db.lastError();
            if (db.inTransaction())
                db.rollback();
            return fail(error);
        }
    }
    const std::optional<dicom::ArchivePackage> package = dicom::readArchivePackage(db, itemNumber, stored, &error);
    if (!package)
        return fail(error);
    const dicom::ArchiveResult result = dicom::sendArchivePackage(config, *package);
    const bool written = result.ok ? dicom::markArchived(db, itemNumber, &error)
                                   : dicom::markFailed(db, itemNumber, result.reason, QDateTime::currentDateTime(), &error);
    if (!result.ok)
        return fail(QStringLiteral("item %1 not archived: %2").arg(index).arg(result.reason));
    if (!written)
        return fail(QStringLiteral("item %1 archived, but its state was not kept: %2").arg(index).arg(error));
    writeLine(stdout, QStringLiteral("item %1 archived: %2 of %3 objects acknowledged by %4")
                          .arg(index).arg(result.acknowledged).arg(result.objects).arg(config.archive.aeTitle));
    return kDone;
}

int searchRecords(const QStringList &operands)
{
    const QString usageLine = QStringLiteral("usage: uswkstn-db search DB [--name N] [--referrer R] [--examiner E] "
                                             "[--keyword K] [--exclude X] [--scope all|conclusion|findings]");
    if (operands.isEmpty())
        return refuse(QStringLiteral("search takes DB; ") + usageLine);
    const QString &path = operands[0];
    search::Query query;
    for (qsizetype i = 1; i < operands.size(); i += 2) {
        const QString &option = operands[i];
        if (i + 1 >= operands.size())
            return refuse(QStringLiteral("%1 needs a value; ").arg(option) + usageLine);
        const QString &value = operands[i + 1];
        if (option == QLatin1String("--name"))
            query.name = value;
        else if (option == QLatin1String("--referrer"))
            query.referrer = value;
        else if (option == QLatin1String("--examiner"))
            query.examiner = value;
        else if (option == QLatin1String("--keyword"))
            query.keyword = value;
        else if (option == QLatin1String("--exclude"))
            query.exclude = value;
        else if (option == QLatin1String("--scope") && value == QLatin1String("all"))
            query.scope = search::Scope::All;
        else if (option == QLatin1String("--scope") && value == QLatin1String("conclusion"))
            query.scope = search::Scope::Conclusion;
        else if (option == QLatin1String("--scope") && value == QLatin1String("findings"))
            query.scope = search::Scope::Findings;
        else
            return refuse(QStringLiteral("unknown option or value \"%1 %2\"; ").arg(option, value) + usageLine);
    }
    query = search::cleaned(query);
    switch (search::refusal(query)) {
    case search::Refusal::Nothing: return refuse(search::NothingMessage);
    case search::Refusal::Overlap: return refuse(search::OverlapMessage);
    case search::Refusal::None: break;
    }

    RecordFile db;
    int status = kFailed;
    if (!openDatabase(db, path, status))
        return status;
    QList<search::Result> found;
    QString error;
    if (!search::searchAll(db, query, found, &error))
        return fail(error);
    for (const search::Result &r : found)
        writeLine(stdout, QStringLiteral("%1\t%2\t%3\t%4").arg(r.number).arg(r.index).arg(r.sexText(), r.path));
    return kDone;
}

int exportExaminations(const QStringList &operands)
{
    const QString usageLine = u"usage: uswkstn-db export DB OUT.xlsx --from YYYY-MM-DD --to YYYY-MM-DD "
                              "[--department D] [--patient NAME --sex 男|女|未知]"_s;
    if (operands.size() < 2)
        return refuse(QStringLiteral("export takes DB and OUT.xlsx; ") + usageLine);
    ExportFilter filter;
    QString patient, sex;
    for (qsizetype i = 2; i < operands.size(); i += 2) {
        const QString &option = operands[i];
        if (i + 1 >= operands.size() || operands[i + 1].isEmpty())
            return refuse(QStringLiteral("%1 needs a value; ").arg(option) + usageLine);
        const QString &value = operands[i + 1];
        const QDate date = QDate::fromString(value, Qt::ISODate);
        if ((option == QLatin1String("--from") || option == QLatin1String("--to")) && !date.isValid())
            return refuse(QStringLiteral("%1 takes a date YYYY-MM-DD, not \"%2\"").arg(option, value));
        if (option == QLatin1String("--from"))
            filter.from = date;
        else if (option == QLatin1String("--to"))
            filter.to = date;
        else if (option == QLatin1String("--department"))
            filter.department = ExaminationExport::departmentFilter(value);
        else if (option == QLatin1String("--patient"))
            patient = value;
        else if (option == QLatin1String("--sex") && QStringList{u"男"_s, u"女"_s, u"未知"_s}.contains(value))
            sex = value;
        else
            return refuse(QStringLiteral("unknown option or value \"%1 %2\"; ").arg(option, value) + usageLine);
    }
    if (!filter.from.isValid() || !filter.to.isValid())
        return refuse(QStringLiteral("both --from and --to are needed; ") + usageLine);
    if (patient.isEmpty() != sex.isEmpty())
        return refuse(QStringLiteral("--patient and --sex go together; ") + usageLine);
    if (!patient.isEmpty())
        filter.patient = ExportPatient{patient, ExaminationExport::patientSexCode(sex)};
    const QString &out = operands[1];
    if (taken(out))
        return refuse(QStringLiteral("%1 exists already and is not replaced").arg(out));

    RecordFile db;
    int status = kFailed;
    if (!openDatabase(db, operands[0], status))
        return status;
    ExaminationExportJob job(filter, out);
    if (job.run(db) != ExaminationExportJob::State::Done)
        return fail(job.error());
    writeLine(stdout, QStringLiteral("%1 examinations exported to %2").arg(job.rowsRead()).arg(out));
    return kDone;
}

int statistics(const QStringList &operands)
{
    const QString usageLine = u"usage: uswkstn-db stats DB --from YYYY-MM-DD --to YYYY-MM-DD "
                              "--by day|month|year|doctor|department|sex|age|organ"_s;
    if (operands.isEmpty())
        return refuse(QStringLiteral("stats takes DB; ") + usageLine);
    stats::Query query;
    bool grouped = false;
    for (qsizetype i = 1; i < operands.size(); i += 2) {
        const QString &option = operands[i];
        if (i + 1 >= operands.size() || operands[i + 1].isEmpty())
            return refuse(QStringLiteral("%1 needs a value; ").arg(option) + usageLine);
        const QString &value = operands[i + 1];
        const QDate date = QDate::fromString(value, Qt::ISODate);
        if ((option == QLatin1String("--from") || option == QLatin1String("--to")) && !date.isValid())
            return refuse(QStringLiteral("%1 takes a date YYYY-MM-DD, not \"%2\"").arg(option, value));
        const std::optional<stats::Grouping> by = stats::groupingFromName(value);
        if (option == QLatin1String("--from"))
            query.from = date;
        else if (option == QLatin1String("--to"))
            query.to = date;
        else if (option == QLatin1String("--by") && by) {
            query.by = *by;
            grouped = true;
        } else
            return refuse(QStringLiteral("unknown option or value \"%1 %2\"; ").arg(option, value) + usageLine);
    }
    if (!query.from.isValid() || !query.to.isValid() || !grouped)
        return refuse(QStringLiteral("--from, --to and --by are needed; ") + usageLine);

    RecordFile db;
    int status = kFailed;
    if (!openDatabase(db, operands[0], status))
        return status;
    QString error;
    const std::optional<stats::Table> table = stats::count(db, query, &error);
    if (!table)
        return fail(error);
    const QByteArray bytes = stats::toTsv(*table).toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    return kDone;
}

struct Command
{
    const char *name;
    const char *operands; // as the usage shows them
    qsizetype operandCount; // -1: the command reads its own operands
    int (*run)(const QStringList &operands);
};

// New commands join this table.
const Command kCommands[] = {
    {"check", "DB", 1, check},
    {"backup", "DB OUT.edb", 2, backup},
    {"repair", "DB OUT.edb", 2, repair},
    {"search", "DB [--name N] [--referrer R] [--examiner E] [--keyword K] [--exclude X] [--scope all|conclusion|findings]",
     -1, searchRecords},
    {"print", "DB INDEX --pdf OUT.pdf [--paper a4|16k] [--settings SET.DLL]", -1, print},
    {"send", "DB INDEX [--settings SET.DLL]", -1, send},
    {"export", "DB OUT.xlsx --from YYYY-MM-DD --to YYYY-MM-DD [--department D] [--patient NAME --sex SEX]", -1,
     exportExaminations},
    {"stats", "DB --from YYYY-MM-DD --to YYYY-MM-DD --by day|month|year|doctor|department|sex|age|organ", -1, statistics},
};

QString usage()
{
    QStringList forms;
    for (const Command &c : kCommands)
        forms.append(QStringLiteral("uswkstn-db %1 %2").arg(QLatin1String(c.name), QLatin1String(c.operands)));
    return forms.join(QStringLiteral(" | "));
}

} // namespace

int main(int argc, char **argv)
{
    // Each failure is reported once, in the tool's own line; the toolkit's
    // own remarks (a missing runtime folder and the like) are not the user's.
    QLoggingCategory::setFilterRules(QStringLiteral("usw.*=false"));
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromUtf8(argv[i]));
    if (args.size() == 1 && (args[0] == QStringLiteral("--help") || args[0] == QStringLiteral("-h"))) {
        writeLine(stdout, QStringLiteral("usage: ") + usage());
        return kDone;
    }
    if (args.isEmpty())
        return refuse(QStringLiteral("no command; usage: ") + usage());
    for (const Command &c : kCommands) {
        if (args[0] != QLatin1String(c.name))
            continue;
        const QStringList operands = args.mid(1);
        if (c.operandCount >= 0 && operands.size() != c.operandCount)
            return refuse(QStringLiteral("%1 takes %2; usage: uswkstn-db %1 %2")
                              .arg(QLatin1String(c.name), QLatin1String(c.operands)));
        for (const QString &operand : operands) {
            if (operand.isEmpty())
                return refuse(QStringLiteral("an empty file name; usage: uswkstn-db %1 %2")
                                  .arg(QLatin1String(c.name), QLatin1String(c.operands)));
        }
        return c.run(operands);
    }
    return refuse(QStringLiteral("unknown command \"%1\"; usage: ").arg(args[0]) + usage());
}
