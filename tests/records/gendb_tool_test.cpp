// uswkstn-gendb run as a process: the database it writes keeps the tree
// rules and holds plausible examinations; bad arguments and existing files
// are refused.
#include "RecordFile.h"
#include "RecordSchema.h"
#include "RecordTree.h"
#include "TreeInvariants.h"
#include "ToolRun.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

using namespace RecordSchema;

// Runs the generator as a separate process and then opens its database through the library to see
// that the tree rules hold and that each examination has its fields and a readable picture. The
// second half gives the tool arguments it must refuse and checks that nothing new appears in the
// folder. Bad arguments end with status 2, a target that cannot be created with 1.
ToolRun runTool(const QStringList &args) { return ::runTool(QStringLiteral(USWKSTN_GENDB), args); }

TEST(GenDbTool, WritesExaminationsThatKeepTheTreeRules)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"合成.edb"_s);
    const ToolRun run = runTool({QStringLiteral("400"), path});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    RecordFile db;
    ASSERT_TRUE(db.open(path, MainAlias, true)) << db.lastError().toStdString();
    EXPECT_EQ(checkTreeInvariants(db), QString());
    const auto items = readRecordTree(db);
    ASSERT_TRUE(items.has_value());
    QSet<QString> years;
    int examinations = 0;
    for (const TreeItem &item : *items) {
        // Items at the top level have parent index -1 and are the years. The set counts equal
        // texts once, so the check below asks for five different years.
        if (item.parentIndex == -1)
            years.insert(item.text);
        if (!TreeIcon::isExamination(item.icon))
            continue;
        ++examinations;
        // Tree indexes start at 0 and record numbers at 1, so item 0 is record 1.
        ASSERT_TRUE(db.goTo(item.index + 1));
        const QString name = db.read(PatientName).toString();
        EXPECT_TRUE(name.size() >= 2 && name.size() <= 4) << name.toStdString();
        for (const QString &field : {Age, Address, Department, Findings, Conclusion, ReferringDoctor, ExaminingDoctor})
            EXPECT_FALSE(db.read(field).toString().isEmpty()) << field.toStdString() << " of " << item.index;
        // Decoding the stored bytes as JPEG shows more than a filled field would, since damaged
        // data gives a null image.
        const QImage picture = QImage::fromData(db.read(Picture).toByteArray(), "JPEG");
        EXPECT_FALSE(picture.isNull()) << item.index;
    }
    EXPECT_EQ(examinations, 400);
    EXPECT_GE(years.size(), 5);
    EXPECT_TRUE(run.out.contains(QStringLiteral("400"))) << run.out.toStdString();
}

TEST(GenDbTool, RefusesBadArgumentsAndExistingFiles)
{
    QTemporaryDir dir;
    const QString fresh = dir.filePath(QStringLiteral("new.edb"));
    const QString existing = dir.filePath(QStringLiteral("old.edb"));
    {
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not to be lost");
    }
    // The count must be plain digits within a range: 0, -5 and 10000001 are refused, and so is
    // "+5", although it has a usable value. An existing file or a folder as target is refused as
    // well.
    const QList<QStringList> cases = {
        {},
        {QStringLiteral("10")},
        {QStringLiteral("abc"), fresh},
        {QStringLiteral("0"), fresh},
        {QStringLiteral("-5"), fresh},
        {QStringLiteral("+5"), fresh},
        {QStringLiteral("10000001"), fresh},
        {QStringLiteral("10"), fresh, QStringLiteral("extra")},
        {QStringLiteral("10"), existing},
        {QStringLiteral("10"), dir.path()},
    };
    for (const QStringList &args : cases) {
        const ToolRun run = runTool(args);
        EXPECT_EQ(run.exitCode, 2) << args.join(u' ').toStdString();
        EXPECT_FALSE(run.err.isEmpty());
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("old.edb")});
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("not to be lost"));

    // The arguments are well formed here, but the folder for the file does not exist, so this is a
    // failure at work with status 1 and not a refusal.
    const ToolRun nowhere = runTool({QStringLiteral("10"), dir.filePath(QStringLiteral("missing/x.edb"))});
    EXPECT_EQ(nowhere.exitCode, 1);
    EXPECT_FALSE(nowhere.err.isEmpty());
}

} // namespace
