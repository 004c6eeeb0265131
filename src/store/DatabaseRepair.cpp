#include "DatabaseRepair.h"

#include "ExaminationAppender.h"
#include "ItemRecord.h"
#include "RecordCodes.h"
#include "RecordFileFormat.h"
#include "RecordSchema.h"
#include "SideTableSteps.h"
#include "StoreLog.h"
#include "TreeInvariants.h"
#include "TreeItem.h"

#include <QFileInfo>

#include <algorithm>
#include <optional>

using namespace Qt::Literals::StringLiterals;
using namespace RecordSchema;
using namespace recordstore;

namespace {

struct Found
{
    QDateTime time;
    int record = 0;
};

bool exists(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

bool isFolderIcon(int icon) { return icon >= TreeIcon::ClosedFolder && icon <= TreeIcon::OpenFolderSelected; }

bool isExaminationIcon(int icon) { return icon >= TreeIcon::Male && icon <= TreeIcon::FemaleSelected; }

// A field under its present name or, in an older file, its old one.
QVariant readEither(RecordFile &db, const QString &field, const QString &oldField)
{
    return db.fieldExists(field) || !db.fieldExists(oldField) ? db.read(field) : db.read(oldField);
}

// read() gives an empty value both for an empty field and for a failure, and
// leaves lastError() alone on success: a look-up of the absent field 0 first
// sets a known message, so any other one afterwards is the failure.
std::optional<QByteArray> readBytes(RecordFile &db, const QString &field)
{
    db.read(0);
    const QString before = db.lastError();
    const QVariant value = db.read(field);
    if (db.lastError() != before)
        return std::nullopt;
    return value.toByteArray();
}

// The examination of the current record as the diagnosis page would hand it
// to the save; nothing when its picture cannot be read.
std::optional<Examination> readExamination(RecordFile &db)
{
    Examination exam;
    exam.time = db.read(ExaminationTime).toDateTime();
    exam.name = db.read(PatientName).toString();
    const auto sex = RecordCodes::sexText(ItemRecord::readInt(db, Sex));
    const int icon = ItemRecord::readInt(db, ImageIndex);
    exam.sex = sex ? *sex : (icon == TreeIcon::Male || icon == TreeIcon::MaleSelected ? u"男"_s : u"女"_s);
    exam.age = db.read(Age).toString();
    exam.ageUnitCaption = RecordCodes::ageUnitCaption(ItemRecord::readInt(db, AgeUnit)).value_or(QString());
    // An empty kind stays empty: the appender then writes none.
    if (db.fieldExists(AddressKind) && !db.read(AddressKind).isNull())
        exam.addressCaption = RecordCodes::addressKindCaption(ItemRecord::readInt(db, AddressKind)).value_or(QString());
    exam.address = readEither(db, Address, OldAddress).toString();
    exam.department = readEither(db, Department, OldDepartment).toString();
    exam.findings = db.read(Findings).toString();
    exam.conclusion = db.read(Conclusion).toString();
    exam.remarks = db.read(Remarks).toString();
    exam.referringDoctor = db.read(ReferringDoctor).toString();
    exam.examiningDoctor = db.read(ExaminingDoctor).toString();
    const auto picture = readBytes(db, Picture);
    if (!picture)
        return std::nullopt;
    exam.picture = *picture;
    return exam;
}

// The examinations of `db` with their times, in record order; the rest counted.
QList<Found> findExaminations(RecordFile &db, RepairResult &result)
{
    QList<Found> found;
    const int total = db.recordCount();
    for (int number = 1; number <= total; ++number) {
        if (!db.goTo(number)) {
            ++result.unreadable;
            continue;
        }
        if (db.isDeleted()) {
            ++result.deleted;
            continue;
        }
        const int icon = ItemRecord::readInt(db, ImageIndex);
        if (isFolderIcon(icon)) {
            ++result.folders;
            continue;
        }
        // The tree's year items have four digits.
        const QDateTime time = db.read(ExaminationTime).toDateTime();
        const int year = time.date().year();
        if (!isExaminationIcon(icon) || !time.isValid() || year < 1000 || year > 9999) {
            ++result.unreadable;
            continue;
        }
        found.append({time, number});
    }
    return found;
}

RepairResult failed(RepairResult result, const QString &targetPath, const QString &error, bool targetExists = false)
{
    qCWarning(lcStore).noquote() << "no repaired file at" << targetPath << ":" << error;
    result.ok = false;
    result.targetExists = targetExists;
    result.error = error;
    return result;
}

// Appends the examinations of `found` from `source` to the empty file at
// `path`; empty on success, else the reason.
QString rebuild(RecordFile &source, const QList<Found> &found, const QString &path, RepairResult &result)
{
    QString error;
    if (!createDatabase(path, &error))
        return error;
    RecordFile target;
    if (!target.open(path, MainAlias, true) || !target.begin())
        return target.lastError();
    ExaminationAppender appender(target);
    if (!appender.start())
        return appender.error();
    QHash<qint64, qint64> newItemNumbers; // for the side tables
    for (const Found &entry : found) {
        std::optional<Examination> exam;
        qint64 oldNumber = 0;
        if (source.goTo(entry.record)) {
            exam = readExamination(source);
            oldNumber = source.read(ItemNumber).toLongLong();
        }
        if (!exam) {
            ++result.unreadable;
            continue;
        }
        QList<TreeItem> created;
        if (!appender.append(*exam, &created))
            return appender.error();
        QString why;
        if (!created.isEmpty() && ItemRecord::goToItem(target, created.last().index, &why))
            newItemNumbers.insert(oldNumber, target.read(ItemNumber).toLongLong());
        ++result.kept;
    }
    QString sideError;
    if (!runCopySteps(source, target, newItemNumbers, &sideError))
        return sideError;
    if (!target.commit())
        return target.lastError();
    const QString problem = checkTreeInvariants(target);
    return problem.isEmpty() ? QString() : QStringLiteral("the rebuilt tree is not sound: ") + problem;
}

} // namespace

RepairResult repairDatabase(RecordFile &source, const QString &targetPath)
{
    RepairResult result;
    if (targetPath.isEmpty())
        return failed(result, targetPath, QStringLiteral("no target file named"));
    if (exists(targetPath))
        return failed(result, targetPath, QStringLiteral("%1 exists already").arg(targetPath), true);
    if (source.currentPath().isEmpty())
        return failed(result, targetPath, QStringLiteral("no database is open"));

    // Times first, pictures later: only one record's picture is held at a time.
    QList<Found> found = findExaminations(source, result);
    std::stable_sort(found.begin(), found.end(), [](const Found &a, const Found &b) { return a.time < b.time; });

    // What an earlier rebuild to this name left when it was killed goes first.
    const QFileInfo target(targetPath);
    removeLeftoverTemps(target.absolutePath(), [&](const QString &name) { return name == target.fileName(); });
    const QString temp = siblingTempFile(targetPath);
    if (temp.isEmpty())
        return failed(result, targetPath, QStringLiteral("cannot create a file beside %1").arg(targetPath));
    const QString error = rebuild(source, found, temp, result);
    if (!error.isEmpty()) {
        removeWithJournal(temp);
        return failed(result, targetPath, error);
    }
    if (!renameNoReplace(temp, targetPath)) {
        const bool taken = exists(targetPath);
        removeWithJournal(temp);
        return failed(result, targetPath,
                      taken ? QStringLiteral("%1 exists already").arg(targetPath)
                            : QStringLiteral("cannot name the new file %1").arg(targetPath),
                      taken);
    }
    result.ok = true;
    return result;
}
