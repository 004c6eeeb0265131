// uswkstn-db COMMAND ...: maintenance of a main database from the command
// line, with the workstation closed.
//
//   uswkstn-db check DB           integrity and tree rules: "ok" or each problem
//   uswkstn-db backup DB OUT.edb  online copy through SQLite's backup API
//   uswkstn-db repair DB OUT.edb  a sound file rebuilt from the readable examinations
//
// Arguments and output are UTF-8. DB is opened exclusively and only read.
// Exit status: 0 done (check: sound); 1 failed (check: problems found); 2
// refused before anything was done, with one line on standard error: a bad
// argument, a missing DB, an existing OUT (never replaced) or a DB another
// program holds open.
#include "DatabaseBackup.h"
#include "DatabaseCheck.h"
#include "DatabaseRepair.h"
#include "ExclusiveOpen.h"
#include "RecordSchema.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QStringList>

#include <cstdio>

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

int check(const QStringList &operands)
{
    RecordFile db;
    const ExclusiveOpen opened = openExclusively(db, operands[0], RecordSchema::MainAlias);
    if (opened.problem == OpenProblem::Missing || opened.problem == OpenProblem::InUse)
        return refuse(opened.error);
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

struct Command
{
    const char *name;
    const char *operands; // as the usage shows them
    qsizetype operandCount;
    int (*run)(const QStringList &operands);
};

// New commands join this table.
const Command kCommands[] = {
    {"check", "DB", 1, check},
    {"backup", "DB OUT.edb", 2, backup},
    {"repair", "DB OUT.edb", 2, repair},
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
    // Each failure is reported once, in the tool's own line.
    QLoggingCategory::setFilterRules(QStringLiteral("usw.*=false"));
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
        if (operands.size() != c.operandCount)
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
