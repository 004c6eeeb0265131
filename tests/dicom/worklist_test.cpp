// The worklist query against a real provider: DCMTK's wlmscpfs on loopback
// serving files made with dump2dcm, one per character set. Only the steps
// for modality US at this station on the asked day come back, every name
// decoded; a provider that is down or does not answer gives a message.
#include "DicomPeers.h"
#include "Worklist.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The first four entries match station, day and modality, each in a different character set. The
// last three each miss on exactly one of these points, so a filter that is not applied lets one
// particular patient through: P005 for the station, P006 for the day, P007 for the modality.
QList<WorklistEntry> entries()
{
    const QString day = u"20210605"_s;
    return {
        {u"GB18030"_s, u"刘䶮"_s, u"M"_s, u"19800615"_s, u"P001"_s, u"A001"_s, u"1.2.826.0.1.3680043.10.999.1"_s,
         u"消化内科"_s, u"李医生"_s, u"腹部超声"_s, day, u"090000"_s, u"USROOM1"_s},
        {u"GBK"_s, u"王小东"_s, u"F"_s, u"20210301"_s, u"P002"_s, u"A002"_s, u"1.2.826.0.1.3680043.10.999.2"_s,
         u"儿科"_s, u"赵医生"_s, u"肝胆超声"_s, day, u"093000"_s, u"USROOM1"_s},
        {u"ISO_IR 192"_s, u"Zhang^San=张^三"_s, u"M"_s, u"19500101"_s, u"P003"_s, u"A003"_s,
         u"1.2.826.0.1.3680043.10.999.3"_s, u"心内科"_s, u"钱医生"_s, u"心脏超声"_s, day, u"100000"_s, u"USROOM1"_s},
        {u"ISO_IR 100"_s, u"Müller^Jürgen"_s, u"M"_s, u"19700202"_s, u"P004"_s, u"A004"_s,
         u"1.2.826.0.1.3680043.10.999.4"_s, u"Innere"_s, u"Weiß^Anna"_s, u"Abdomen"_s, day, u"110000"_s, u"USROOM1"_s},
        // Not ours: another room, another day, another modality.
        {u"ISO_IR 192"_s, u"孙七"_s, u"F"_s, u"19900101"_s, u"P005"_s, u"A005"_s, u"1.2.826.0.1.3680043.10.999.5"_s,
         u"妇科"_s, u"周医生"_s, u"妇科超声"_s, day, u"090000"_s, u"USROOM2"_s},
        {u"ISO_IR 192"_s, u"周八"_s, u"F"_s, u"19900101"_s, u"P006"_s, u"A006"_s, u"1.2.826.0.1.3680043.10.999.6"_s,
         u"妇科"_s, u"周医生"_s, u"妇科超声"_s, u"20210606"_s, u"090000"_s, u"USROOM1"_s},
        {u"ISO_IR 192"_s, u"吴九"_s, u"M"_s, u"19900101"_s, u"P007"_s, u"A007"_s, u"1.2.826.0.1.3680043.10.999.7"_s,
         u"骨科"_s, u"郑医生"_s, u"膝关节CT"_s, day, u"090000"_s, u"USROOM1"_s, u"CT"_s},
    };
}

// The local AE title equals the station title in the matching entries, which is what makes those
// steps ours. The ae argument is the title of the provider being called, and the tests vary it to
// get a refusal.
dicom::NetworkConfig configFor(const QString &ae, quint16 port)
{
    dicom::NetworkConfig config;
    config.localAe = u"USROOM1"_s;
    config.worklist = {ae, u"127.0.0.1"_s, port};
    return config;
}

TEST(WorklistQuery, TheDaysStepsForThisStationInEveryCharacterSet)
{
    PrivateWorklist provider(u"WORKLIST"_s, entries());
    if (!provider.problem().isEmpty())
        GTEST_SKIP() << "wlmscpfs cannot start here: " << provider.problem().toStdString();
    const dicom::WorklistResult result = dicom::queryWorklist(configFor(provider.aeTitle(), provider.port()),
                                                              QDate(2021, 6, 5));
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    // The map sorts by patient ID, so the comparison of keys does not depend on the order in which
    // the provider answers.
    QMap<QString, dicom::WorklistItem> byId;
    for (const dicom::WorklistItem &item : result.items)
        byId.insert(item.patientId, item);
    EXPECT_EQ(byId.keys(), (QStringList{u"P001"_s, u"P002"_s, u"P003"_s, u"P004"_s}));

    // These values are in the form's terms, not the provider's: M and F become 男 and 女. For P003
    // the ideographic group after the equals sign wins over the Latin one and its caret vanishes,
    // 张^三 giving 张三. In the Latin names of P004 the caret becomes a space, for the patient and the
    // doctor alike.
    const struct {
        const char *id;
        QString name, sex, department, doctor;
    } expected[] = {
        {"P001", u"刘䶮"_s, u"男"_s, u"消化内科"_s, u"李医生"_s},
        {"P002", u"王小东"_s, u"女"_s, u"儿科"_s, u"赵医生"_s},
        {"P003", u"张三"_s, u"男"_s, u"心内科"_s, u"钱医生"_s},
        {"P004", u"Müller Jürgen"_s, u"男"_s, u"Innere"_s, u"Weiß Anna"_s},
    };
    for (const auto &e : expected) {
        // A missing ID yields a default item here, so the comparisons fail with the ID in the
        // message.
        const dicom::WorklistItem item = byId.value(QString::fromLatin1(e.id));
        EXPECT_EQ(item.name, e.name) << e.id;
        EXPECT_EQ(item.sex, e.sex) << e.id;
        EXPECT_EQ(item.department, e.department) << e.id;
        EXPECT_EQ(item.referringDoctor, e.doctor) << e.id;
    }
    const dicom::WorklistItem first = byId.value(u"P001"_s);
    EXPECT_EQ(first.accessionNumber, u"A001"_s);
    EXPECT_EQ(first.studyUid, u"1.2.826.0.1.3680043.10.999.1"_s);
    EXPECT_EQ(first.birthDate, QDate(1980, 6, 15));
    EXPECT_EQ(first.procedure, u"腹部超声"_s);
    EXPECT_EQ(first.scheduled, QDateTime(QDate(2021, 6, 5), QTime(9, 0)));
    // The birth date makes a round trip: 19800615 from the provider is held as a QDate and comes
    // out again as 19800615.
    const dicom::StudyIdentifiers ids = dicom::identifiersOf(first);
    EXPECT_EQ(ids.patientId, u"P001"_s);
    EXPECT_EQ(ids.birthDate, u"19800615"_s);

    // P006 was left out above only because of its day. Asking the same provider for the 6th must
    // return it alone, which shows that the date in the query is really used and that the entry
    // was being served all along.
    const dicom::WorklistResult otherDay = dicom::queryWorklist(configFor(provider.aeTitle(), provider.port()),
                                                                QDate(2021, 6, 6));
    ASSERT_TRUE(otherDay.ok);
    ASSERT_EQ(otherDay.items.size(), 1);
    EXPECT_EQ(otherDay.items[0].name, u"周八"_s);
}

TEST(WorklistQuery, ProviderDownRefusingOrSilentGivesAMessage)
{
    PrivateWorklist provider(u"WORKLIST"_s, entries());
    if (!provider.problem().isEmpty())
        GTEST_SKIP() << "wlmscpfs cannot start here: " << provider.problem().toStdString();
    SilentPeer silent;
    ASSERT_NE(silent.port(), 0);
    // Each case fails at a later stage than the one before: no connection at all, a connection
    // whose association is turned down for the called title, and a peer that accepts but stays
    // quiet. The second case needs the running provider, so the whole test is skipped without it.
    const struct {
        const char *what;
        dicom::NetworkConfig config;
        QString contains;
    } cases[] = {
        {"nobody listens", configFor(u"WORKLIST"_s, freeLoopbackPort()), u"无法连接"_s},
        {"wrong AE title", configFor(u"NOTTHIS"_s, provider.port()), u"拒绝"_s},
        {"never answers", configFor(u"WORKLIST"_s, silent.port()), u"超时无应答"_s},
    };
    for (const auto &c : cases) {
        const dicom::WorklistResult result = dicom::queryWorklist(c.config, QDate(2021, 6, 5), 2);
        EXPECT_FALSE(result.ok) << c.what;
        // The common opening tells the user which operation failed and the fragment checked next
        // tells why, so the three causes stay distinguishable.
        EXPECT_TRUE(result.message.startsWith(u"工作列表查询失败："_s)) << c.what;
        EXPECT_TRUE(result.message.contains(c.contains)) << c.what << ": " << result.message.toStdString();
        EXPECT_TRUE(result.items.isEmpty()) << c.what;
    }
}

} // namespace
