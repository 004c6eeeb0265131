// Archiving to a real archive: Orthanc started on loopback with its own
// configuration, read back through its REST API. A save queues the
// examination in the same transaction; the sender delivers the report
// picture (Secondary Capture) and the report page (Encapsulated PDF) in one
// study; a stopped archive leaves it in the outbox, across a restart of the
// workstation too, and a later delivery replaces instead of duplicating.
#include "ArchiveSender.h"
#include "ArchiveSteps.h"
#include "ArchiveTable.h"
#include "DicomPeers.h"
#include "RecordSchema.h"
#include "SaveExamination.h"
#include "Settings.h"
#include "Uids.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// SOP class UIDs from the DICOM standard, compared as text with what Orthanc reports for each
// stored instance.
const char *const kSecondaryCapture = "1.2.840.10008.5.1.4.1.1.7";
const char *const kEncapsulatedPdf = "1.2.840.10008.5.1.4.1.1.104.1";

// The size is deliberately uneven, 472 wide and 184 high, so swapped rows and columns would show
// in the archive's tags.
QByteArray reportPicture()
{
    QImage image(472, 184, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.fillRect(40, 30, 200, 120, QColor(200, 200, 200));
    // Painting has to end before the image is encoded.
    painter.end();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 75);
    return jpeg;
}

// Gives the text of a PDF with all whitespace taken out, because line breaks and spacing in the
// extracted text depend on the page layout. Expected strings must therefore contain no spaces
// either. Any failure gives an empty string, in which no expected text is found.
QString pdfText(const QByteArray &pdf, const QString &folder)
{
    const QString path = folder + u"/report.pdf"_s;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        return {};
    // Closing flushes the bytes to disk before the other program reads the file.
    file.close();
    QProcess pdftotext;
    pdftotext.start(u"/usr/bin/pdftotext"_s, {u"-enc"_s, u"UTF-8"_s, path, u"-"_s});
    if (!pdftotext.waitForFinished(30000))
        return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput()).remove(QRegularExpression(u"\\s"_s));
}

// Gives each test its own archive, settings file and database. Members are destroyed in reverse
// order of declaration, so the registered steps go before the database and settings they work
// with, and the temporary folder goes last.
class ArchiveToOrthanc : public ::testing::Test
{
protected:
    void SetUp() override
    {
        orthanc = std::make_unique<PrivateOrthanc>();
        // A skip in SetUp also skips the test body, which matters because settings and database
        // are not set up at this point.
        if (!orthanc->problem().isEmpty())
            GTEST_SKIP() << "Orthanc cannot start here: " << orthanc->problem().toStdString();
        ASSERT_TRUE(dir.isValid());
        settingsPath = dir.filePath(u"set.dll"_s);
        settings = std::make_unique<settings::Settings>(settingsPath);
        settings->load();
        setArchive(orthanc->dicomPort());
        dbPath = dir.filePath(u"exams.edb"_s);
        ASSERT_TRUE(RecordSchema::createDatabase(dbPath));
        ASSERT_TRUE(db.open(dbPath, RecordSchema::MainAlias));
        // The callbacks capture the fixture and read the settings and chosen when they are called.
        // A test can therefore still assign chosen after SetUp, as long as it does so before
        // saving.
        steps = dicom::registerArchiveSteps({[this] { return dicom::readNetworkConfig(*settings); },
                                             [this] { return chosen; }});
    }

    // Stores the four values a send needs: the local AE title and the archive's title, host and
    // port. The title must be the one Orthanc was started with, since it checks the title it is
    // called by.
    void setArchive(quint16 port)
    {
        ASSERT_TRUE(settings->store(settings::Key::DicomLocalAe, u"USROOM1"_s));
        ASSERT_TRUE(settings->store(settings::Key::ArchiveAe, orthanc->aeTitle()));
        ASSERT_TRUE(settings->store(settings::Key::ArchiveHost, u"127.0.0.1"_s));
        ASSERT_TRUE(settings->store(settings::Key::ArchivePort, QString::number(port)));
    }

    // The fixed particulars are those looked for in the archive later: the date must arrive as
    // 20210605, 男 as M, and the findings, conclusion and remarks must appear in the PDF.
    Examination examination(const QString &name)
    {
        Examination e;
        e.time = QDateTime(QDate(2021, 6, 5), QTime(9, 30));
        e.name = name;
        e.sex = u"男"_s;
        e.age = u"41"_s;
        e.ageUnitCaption = u"岁"_s;
        e.addressCaption = u"住院号"_s;
        e.address = u"ZY2021"_s;
        e.department = u"消化内科"_s;
        e.referringDoctor = u"李医生"_s;
        e.examiningDoctor = u"王医生"_s;
        e.findings = u"肝脏大小形态正常，包膜光整。"_s;
        e.conclusion = u"肝脏未见明显异常。"_s;
        e.remarks = u"建议随访。"_s;
        e.picture = reportPicture();
        return e;
    }

    // Saves one examination and returns its item number, the key under which the outbox row is
    // found. The number is read from the last record, where the new one is expected. EXPECT is
    // used because ASSERT cannot stand in a function that returns a value.
    qint64 save(const QString &name)
    {
        const SaveResult saved = saveExamination(db, examination(name));
        EXPECT_TRUE(saved.ok) << saved.error.toStdString();
        EXPECT_TRUE(db.last());
        return db.read(RecordSchema::ItemNumber).toLongLong();
    }

    // Runs the sender until it reports the end of one send.
    QList<QVariant> sendOnce(dicom::ArchiveSender &sender)
    {
        // The spy is connected before the kick so that no signal is missed. The returned list
        // holds the item number, whether the send succeeded, and a message; it is empty when no
        // send ended within a minute.
        QSignalSpy sent(&sender, &dicom::ArchiveSender::sent);
        sender.kick();
        if (!sent.wait(60000))
            return {};
        return sent.takeFirst();
    }

    // With "expand" Orthanc returns whole study objects instead of a bare list of identifiers.
    QJsonArray studies() const { return orthanc->getJson(u"/studies?expand"_s).array(); }

    QTemporaryDir dir;
    std::unique_ptr<PrivateOrthanc> orthanc;
    QString settingsPath;
    std::unique_ptr<settings::Settings> settings;
    QString dbPath;
    RecordFile db;
    std::unique_ptr<SideTableRegistration> steps;
    dicom::StudyIdentifiers chosen;
};

TEST_F(ArchiveToOrthanc, SavedExaminationArrivesWithItsParticularsPictureAndPdf)
{
    const QString studyUid = dicom::newUid(QString());
    // Must come before the save, since these identifiers are taken up when the examination is
    // queued. They are compared with the study's tags below.
    chosen = {u"P-77"_s, u"ACC123"_s, studyUid, u"19800615"_s};
    const qint64 item = save(u"张 三丰"_s);
    dicom::ArchiveSender sender(db, *settings, [] { return true; });
    const QList<QVariant> sent = sendOnce(sender);
    ASSERT_FALSE(sent.isEmpty()) << "no send ended";
    EXPECT_EQ(sent[0].toLongLong(), item);
    // On failure the archive's log is printed too, as the reason may be found only on its side.
    ASSERT_TRUE(sent[1].toBool()) << sent[2].toString().toStdString() << orthanc->log().toStdString();
    EXPECT_EQ(dicom::stateText(*dicom::readArchiveRow(db, item)), u"已归档"_s);

    const QJsonArray all = studies();
    ASSERT_EQ(all.size(), 1);
    const QJsonObject study = all[0].toObject();
    const QJsonObject tags = study[u"MainDicomTags"_s].toObject();
    const QJsonObject patient = study[u"PatientMainDicomTags"_s].toObject();
    EXPECT_EQ(tags[u"StudyInstanceUID"_s].toString(), studyUid);
    EXPECT_EQ(tags[u"AccessionNumber"_s].toString(), u"ACC123"_s);
    EXPECT_EQ(tags[u"StudyDate"_s].toString(), u"20210605"_s);
    // The name was entered as "张 三丰"; the space inside it is not sent.
    EXPECT_EQ(patient[u"PatientName"_s].toString(), u"张三丰"_s);
    EXPECT_EQ(patient[u"PatientID"_s].toString(), u"P-77"_s);
    EXPECT_EQ(patient[u"PatientSex"_s].toString(), u"M"_s);
    EXPECT_EQ(patient[u"PatientBirthDate"_s].toString(), u"19800615"_s);

    const QString studyId = study[u"ID"_s].toString();
    const QJsonArray instances = orthanc->getJson(u"/studies/%1/instances"_s.arg(studyId)).array();
    ASSERT_EQ(instances.size(), 2);
    // The count of two alone would also fit two pictures. The flags make sure that one instance of
    // each kind has arrived.
    bool picture = false, pdf = false;
    for (const QJsonValue &value : instances) {
        const QString id = value.toObject()[u"ID"_s].toString();
        // Trimmed, so that white space around the answer cannot spoil the exact comparison with
        // the UIDs.
        const QByteArray sopClass = orthanc->get(u"/instances/%1/metadata/SopClassUid"_s.arg(id)).trimmed();
        const QJsonObject simple = orthanc->getJson(u"/instances/%1/simplified-tags"_s.arg(id)).object();
        EXPECT_EQ(simple[u"PatientName"_s].toString(), u"张三丰"_s);
        if (sopClass == kSecondaryCapture) {
            picture = true;
            EXPECT_EQ(simple[u"Rows"_s].toString(), u"184"_s);
            EXPECT_EQ(simple[u"Columns"_s].toString(), u"472"_s);
            EXPECT_EQ(simple[u"PhotometricInterpretation"_s].toString(), u"RGB"_s);
        } else if (sopClass == kEncapsulatedPdf) {
            pdf = true;
            // Element (0042,0011) holds the encapsulated document itself, so this fetches the raw
            // PDF bytes, to be checked for their signature and then for their text.
            const QByteArray bytes = orthanc->get(u"/instances/%1/content/0042-0011"_s.arg(id));
            ASSERT_TRUE(bytes.startsWith("%PDF"));
            const QString text = pdfText(bytes, dir.path());
            for (const QString &expected : {u"张三丰"_s, u"肝脏大小形态正常，包膜光整。"_s, u"肝脏未见明显异常。"_s,
                                            u"建议随访。"_s, u"消化内科"_s, u"王医生"_s})
                EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << " not in " << text.toStdString();
        } else {
            ADD_FAILURE() << "unexpected SOP class " << sopClass.toStdString();
        }
    }
    EXPECT_TRUE(picture);
    EXPECT_TRUE(pdf);
}

TEST_F(ArchiveToOrthanc, StoppedArchiveKeepsTheOutboxAndRestartDeliversWithoutDuplicate)
{
    // The settings keep the port of the stopped server, so the send meets a refused connection.
    // Saving must succeed all the same.
    orthanc->stop();
    const qint64 item = save(u"李四"_s);
    {
        // The inner block ends this sender before the database is closed, since it works on db by
        // reference.
        dicom::ArchiveSender sender(db, *settings, [] { return true; });
        const QList<QVariant> sent = sendOnce(sender);
        ASSERT_FALSE(sent.isEmpty());
        EXPECT_FALSE(sent[1].toBool());
        const auto row = dicom::readArchiveRow(db, item);
        ASSERT_TRUE(row.has_value());
        EXPECT_EQ(row->state, dicom::ArchiveState::Failed);
        EXPECT_TRUE(dicom::stateText(*row).startsWith(u"发送失败："_s)) << dicom::stateText(*row).toStdString();
        EXPECT_GT(row->reason.size(), 0);
        // The failure waits for its back-off: nothing is due right now.
        EXPECT_FALSE(dicom::nextDueRow(db, QDateTime::currentDateTime(), nullptr));
    }
    // The workstation ends and starts again: the outbox is in the file.
    db.closeAll();
    // Only what was written to the file survives closing and opening it again, so a delivery from
    // here on proves that the outbox row was stored.
    ASSERT_TRUE(db.open(dbPath, RecordSchema::MainAlias));
    // The server comes back on the same ports, so the stored settings still fit.
    ASSERT_TRUE(orthanc->start()) << orthanc->problem().toStdString();
    dicom::ArchiveSender sender(db, *settings, [] { return true; });
    // The retry comes by itself once its back-off has passed.
    QList<QVariant> sent = sendOnce(sender);
    // An empty list here would mean that the back-off outlasted the minute sendOnce() waits.
    ASSERT_FALSE(sent.isEmpty());
    ASSERT_TRUE(sent[1].toBool()) << sent[2].toString().toStdString();
    // "重新发送" sends the same objects once more.
    QString error;
    // The row is already archived at this point, so a kick alone would find nothing to send;
    // resend() makes it due again.
    ASSERT_TRUE(sender.resend(item, &error)) << error.toStdString();
    sent = sendOnce(sender);
    ASSERT_FALSE(sent.isEmpty());
    ASSERT_TRUE(sent[1].toBool()) << sent[2].toString().toStdString();
    EXPECT_EQ(dicom::readArchiveRow(db, item)->state, dicom::ArchiveState::Archived);
    // Two deliveries have succeeded by now. New identifiers for the second would give four
    // instances or another study; one study with two instances shows that the same ones were used
    // again.
    EXPECT_EQ(studies().size(), 1);
    EXPECT_EQ(orthanc->getJson(u"/instances"_s).array().size(), 2);
}

TEST_F(ArchiveToOrthanc, DbToolSendsOneExaminationAndSaysWhenTheArchiveIsDown)
{
    // Without the registered steps, saving puts nothing into the outbox.
    steps.reset(); // saved without archiving: the tool makes the identifiers
    save(u"王五"_s);
    // The tool counts records from 0, goTo() from 1. With 2 records the new one is index 1 for the
    // tool and goTo(2) further down.
    const int index = db.recordCount() - 1;
    // The tool is a separate process that opens the same file, so this connection is closed first.
    db.closeAll();
    // Returns the exit code with both output streams joined, so the checks need not know which
    // stream a message went to.
    auto run = [&](const QStringList &args) {
        QProcess tool;
        tool.start(QString::fromUtf8(USWKSTN_DB), args);
        EXPECT_TRUE(tool.waitForFinished(120000));
        return std::make_pair(tool.exitCode(), QString::fromUtf8(tool.readAllStandardOutput() + tool.readAllStandardError()));
    };
    const QStringList args = {u"send"_s, dbPath, QString::number(index), u"--settings"_s, settingsPath};
    // Exit code 0 stands for a complete delivery, 1 for an archive that did not take it, and 2 for
    // an argument that names no examination.
    const auto [sentCode, sentText] = run(args);
    EXPECT_EQ(sentCode, 0) << sentText.toStdString();
    EXPECT_TRUE(sentText.contains(u"2 of 2 objects acknowledged"_s)) << sentText.toStdString();
    ASSERT_EQ(studies().size(), 1);
    EXPECT_EQ(studies()[0].toObject()[u"PatientMainDicomTags"_s].toObject()[u"PatientName"_s].toString(), u"王五"_s);

    orthanc->stop();
    // The arguments are unchanged; the only difference from the first run is that the archive is
    // stopped.
    const auto [downCode, downText] = run(args);
    EXPECT_EQ(downCode, 1) << downText.toStdString();
    EXPECT_TRUE(downText.contains(u"not archived"_s)) << downText.toStdString();

    // Index 0 exists but is no examination, and "x" is no number. Both are told apart from a
    // failed send by code 2, although the archive is still down.
    EXPECT_EQ(run({u"send"_s, dbPath, u"0"_s, u"--settings"_s, settingsPath}).first, 2); // the year item
    EXPECT_EQ(run({u"send"_s, dbPath, u"x"_s}).first, 2);

    ASSERT_TRUE(db.open(dbPath, RecordSchema::MainAlias));
    ASSERT_TRUE(db.goTo(index + 1));
    const auto row = dicom::readArchiveRow(db, db.read(RecordSchema::ItemNumber).toLongLong());
    ASSERT_TRUE(row.has_value());
    // The row shows the outcome of the last send: the first run delivered, the second did not, so
    // it reads Failed.
    EXPECT_EQ(row->state, dicom::ArchiveState::Failed);
}

} // namespace
