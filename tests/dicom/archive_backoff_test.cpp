// The archive sender when the outbox will not take a send's outcome (its
// table refuses every change): nothing is sent again before the back-off
// ends, however often the sender is kicked. The archive refuses connections
// (nothing listens on its port), so each send fails at once.
#include "ArchiveSender.h"
#include "ArchiveSteps.h"
#include "ArchiveTable.h"
#include "LoopbackPort.h"
#include "RecordSchema.h"
#include "SaveExamination.h"
#include "Settings.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

TEST(ArchiveBackOff, AnOutcomeTheOutboxCannotTakeHoldsTheNextSend)
{
    QTemporaryDir dir;
    settings::Settings settings(dir.filePath(u"set.dll"_s));
    settings.load();
    const quint16 port = freeLoopbackPort();
    ASSERT_NE(port, 0);
    ASSERT_TRUE(settings.store(settings::Key::DicomLocalAe, u"USROOM1"_s));
    ASSERT_TRUE(settings.store(settings::Key::ArchiveAe, u"ARCHIVE"_s));
    ASSERT_TRUE(settings.store(settings::Key::ArchiveHost, u"127.0.0.1"_s));
    ASSERT_TRUE(settings.store(settings::Key::ArchivePort, QString::number(port)));

    const QString path = dir.filePath(u"exams.edb"_s);
    ASSERT_TRUE(RecordSchema::createDatabase(path));
    RecordFile db;
    ASSERT_TRUE(db.open(path, RecordSchema::MainAlias));
    const auto steps = dicom::registerArchiveSteps({[&] { return dicom::readNetworkConfig(settings); }, {}});
    Examination exam;
    exam.time = QDateTime(QDate(2021, 6, 5), QTime(9, 30));
    exam.name = u"张三"_s;
    exam.sex = u"男"_s;
    const SaveResult saved = saveExamination(db, exam);
    ASSERT_TRUE(saved.ok) << saved.error.toStdString();
    // The outbox row is there and due; from now on it cannot be changed.
    ASSERT_TRUE(db.execute(u"CREATE TRIGGER refuse BEFORE UPDATE ON _dicom_archive "
                           "BEGIN SELECT RAISE(ABORT, 'damaged outbox'); END"_s));

    dicom::ArchiveSender sender(db, settings, [] { return true; });
    QSignalSpy sent(&sender, &dicom::ArchiveSender::sent);
    sender.kick();
    ASSERT_TRUE(sent.wait(60000));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_FALSE(sent.first().at(1).toBool());

    // Held for the first back-off step, not looked at again at once.
    const int backOffMs = dicom::retryDelaySeconds(1) * 1000;
    EXPECT_GT(sender.msUntilNextLook(), backOffMs / 2);
    // A save or a settings change kicks it: the hold stays.
    sender.kick();
    EXPECT_GT(sender.msUntilNextLook(), backOffMs / 2);
    QCoreApplication::processEvents();
    EXPECT_FALSE(sender.busy());
    EXPECT_EQ(sent.size(), 1);
}

} // namespace
