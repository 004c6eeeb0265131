// The DICOM calls with the DICOM plugin missing: the connection test, the
// worklist and the archive each fail with the Chinese reason and never
// crash; the outbox keeps the examination for a later try. (The tests
// beside this one run against real peers through the real plugin.)
#include "ArchiveSender.h"
#include "ArchiveSteps.h"
#include "ArchiveTable.h"
#include "DicomNetwork.h"
#include "DicomPlugin.h"
#include "RecordSchema.h"
#include "SaveExamination.h"
#include "Settings.h"
#include "Worklist.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

// Nothing listens here: a loaded plugin would fail otherwise.
const dicom::Peer kPeer{u"PEER"_s, u"127.0.0.1"_s, 9};

class DicomWithoutPlugin : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(noPlugins.isValid());
        // Before anything asks for it: the plugin is looked for in an empty folder only.
        dicom::setDicomPluginFolders({noPlugins.path()});
    }

    QString missing() const { return QString::fromUtf8(dicom::kDicomComponentMissing); }

    QTemporaryDir noPlugins;
};

TEST_F(DicomWithoutPlugin, EchoAndWorklistSayTheComponentIsMissing)
{
    dicom::NetworkConfig config{u"USROOM1"_s, kPeer, kPeer, {}};
    const struct {
        const char *what;
        std::function<std::pair<bool, QString>()> call;
        QString expected;
    } cases[] = {
        {"echo",
         [] {
             const dicom::EchoResult r = dicom::echo(u"USROOM1"_s, kPeer, 1);
             return std::pair{r.ok, r.message};
         },
         u"连接失败："_s + missing()},
        {"worklist",
         [&config] {
             const dicom::WorklistResult r = dicom::queryWorklist(config, QDate(2021, 6, 5), 1);
             EXPECT_TRUE(r.items.isEmpty());
             return std::pair{r.ok, r.message};
         },
         u"工作列表查询失败："_s + missing()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        for (int again = 0; again < 2; ++again) {
            const auto [ok, message] = c.call();
            EXPECT_FALSE(ok);
            EXPECT_EQ(message, c.expected) << message.toStdString();
        }
    }
    QString error;
    EXPECT_EQ(dicom::dicomBackend(&error), nullptr);
    EXPECT_TRUE(error.contains(u"uswdicom-dcmtk.so not found"_s)) << error.toStdString();
    EXPECT_TRUE(missing().contains(u"uswdicom-dcmtk"_s));
}

TEST_F(DicomWithoutPlugin, OutboxKeepsTheExaminationWithTheReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    settings::Settings settings(dir.filePath(u"set.dll"_s));
    settings.load();
    ASSERT_TRUE(settings.store(settings::Key::DicomLocalAe, u"USROOM1"_s));
    ASSERT_TRUE(settings.store(settings::Key::ArchiveAe, kPeer.aeTitle));
    ASSERT_TRUE(settings.store(settings::Key::ArchiveHost, kPeer.host));
    ASSERT_TRUE(settings.store(settings::Key::ArchivePort, QString::number(kPeer.port)));
    RecordFile db;
    const QString path = dir.filePath(u"exams.edb"_s);
    ASSERT_TRUE(RecordSchema::createDatabase(path));
    ASSERT_TRUE(db.open(path, RecordSchema::MainAlias));
    const auto steps = dicom::registerArchiveSteps({[&settings] { return dicom::readNetworkConfig(settings); },
                                                    [] { return dicom::StudyIdentifiers{}; }});
    Examination e;
    e.time = QDateTime(QDate(2021, 6, 5), QTime(9, 30));
    e.name = u"张三"_s;
    e.sex = u"男"_s;
    e.age = u"41"_s;
    e.ageUnitCaption = u"岁"_s;
    const SaveResult saved = saveExamination(db, e);
    ASSERT_TRUE(saved.ok) << saved.error.toStdString();
    ASSERT_TRUE(db.last());
    const qint64 item = db.read(RecordSchema::ItemNumber).toLongLong();

    dicom::ArchiveSender sender(db, settings, [] { return true; });
    QSignalSpy sent(&sender, &dicom::ArchiveSender::sent);
    sender.kick();
    ASSERT_TRUE(sent.wait(60000));
    EXPECT_FALSE(sent.first().at(1).toBool());
    EXPECT_EQ(sent.first().at(2).toString(), missing());
    const auto row = dicom::readArchiveRow(db, item);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->state, dicom::ArchiveState::Failed);
    EXPECT_EQ(dicom::stateText(*row), u"发送失败："_s + missing());
    // Still in the outbox: due again once its back-off has passed.
    EXPECT_TRUE(dicom::nextDueRow(db, QDateTime::currentDateTime().addSecs(3600), nullptr).has_value());
}

} // namespace
