// The examination form's plain rules: address kinds and their places, the
// referring doctors offered for a department, the sex toggle.
#include "AddressKinds.h"
#include "DepartmentDoctors.h"
#include "IniFile.h"
#include "Settings.h"
#include "SexToggle.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace form;

namespace {
} // namespace

TEST(AddressKinds, CaptionsAndPlacesByKind)
{
    // The wide form adds 10 to the first four numbers and takes 10 from the last: 26 becomes 36,
    // 282 becomes 292, and 82 shrinks to 72.
    const AddressLineLayout narrow{26, 282, 378, 404, 82};
    const AddressLineLayout wide{36, 292, 388, 414, 72};
    const struct {
        const char *stored;
        const char *caption;
        AddressLineLayout places;
    } cases[] = {
        {"0", "地址", narrow}, {"1", "住院号", wide}, {"2", "门诊号", wide}, {"3", "床号", narrow}, {"4", "部位", narrow},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(addressCaption(QString::fromUtf8(c.stored)), QString::fromUtf8(c.caption));
        // The places are looked up by the caption, not by the stored digit, so both steps must
        // agree: "1" gives 住院号, and 住院号 gives the wide layout.
        EXPECT_EQ(addressLineLayout(QString::fromUtf8(c.caption)), c.places);
    }
}

TEST(AddressKinds, OtherStoredValuesGiveNoCaption)
{
    // Stored values are matched as exact text: "01" and "1.0" equal one as numbers and still give
    // nothing, and a caption is not accepted as a stored value.
    for (const char *stored : {"", "5", "-1", "01", "1.0", "x", "住院号"})
        EXPECT_TRUE(addressCaption(QString::fromUtf8(stored)).isEmpty()) << stored;
    EXPECT_TRUE(addressCaption(5).isEmpty());
}

TEST(AddressKinds, PlacesFollowTheTitleLengthInBytes)
{
    // A designed or odd title: four bytes are the narrow label, anything else the wide one.
    EXPECT_EQ(addressLineLayout(u"ABCD"_s).labelWidth, 26);
    // Too short is wide as well: one Chinese character is two bytes in GBK. The next title has
    // four characters but eight bytes, so counting characters would wrongly call it narrow.
    EXPECT_EQ(addressLineLayout(u"址"_s).labelWidth, 36);
    EXPECT_EQ(addressLineLayout(u"门诊号码"_s).labelWidth, 36);
}

TEST(SexToggle, SwapsMaleAndFemale)
{
    const struct {
        const char *before;
        // Only an exact 男 turns into 女. Everything else, empty text and 男 with a trailing blank
        // included, becomes 男.
        const char *after;
    } cases[] = {{"男", "女"}, {"女", "男"}, {"x", "男"}, {"", "男"}, {"男 ", "男"}};
    for (const auto &c : cases)
        EXPECT_EQ(toggledSex(QString::fromUtf8(c.before)), QString::fromUtf8(c.after)) << c.before;
}

class DepartmentDoctorsTest : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so no test works on a half-written
    // file.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        IniFile file(path());
        // § ends each name instead of standing between names: two marks give two doctors and no
        // empty third one.
        ASSERT_TRUE(file.writeValue(u"sjks"_s, u"内科"_s, u"张三§李四§"_s));
        ASSERT_TRUE(file.writeValue(u"sjks"_s, u"外科"_s, u"王五§"_s));
        ASSERT_TRUE(file.writeValue(u"sjks"_s, u"儿科"_s, QString()));
    }
    QString path() const { return dir.filePath(QStringLiteral("set.dll")); }

    QTemporaryDir dir;
    // The department list is handed over separately from the file, which holds only the doctors
    // under each department's name.
    const QStringList departments{u"内科"_s, u"外科"_s, u"儿科"_s};
};

TEST_F(DepartmentDoctorsTest, TypedDepartment)
{
    const settings::Settings file(path());
    // Blanks are dropped inside the name too, so " 内 科 " finds 内科. An unknown name or a mere
    // beginning such as 内 still replaces the list, with an empty one.
    const struct {
        const char *typed;
        bool replace;
        QStringList doctors;
    } cases[] = {
        {"内科", true, {u"张三"_s, u"李四"_s}},
        {" 内 科 ", true, {u"张三"_s, u"李四"_s}},
        {"外科", true, {u"王五"_s}},
        {"儿科", true, {}},
        {"", true, {}},
        {"眼科", true, {}},
        {"内", true, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        const DoctorListUpdate update = afterDepartmentTyped(QString::fromUtf8(c.typed), departments, file);
        EXPECT_EQ(update.replaceList, c.replace);
        EXPECT_EQ(update.doctors, c.doctors);
        // Typing leaves the doctor's text alone; only choosing a department can clear it.
        EXPECT_FALSE(update.clearDoctorText);
    }
}

TEST_F(DepartmentDoctorsTest, NoDepartmentListLeavesTheDoctorsAlone)
{
    // The file has two doctors for 内科, so the untouched default update can come only from the
    // empty department list.
    EXPECT_EQ(afterDepartmentTyped(u"内科"_s, {}, settings::Settings(path())), DoctorListUpdate{});
}

TEST_F(DepartmentDoctorsTest, ChosenDepartment)
{
    const settings::Settings file(path());
    const struct {
        const char *chosen;
        const char *remembered;
        bool clearDoctorText;
    } cases[] = {
        {"外科", "内科", true},  // another department was shown: the doctor belonged to it
        {"外科", "外科", false}, // the same again
        {"外科", "", false},     // none was given before
        {"外科", "眼科", true},  // a typed, unknown department counts as another
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.chosen) + "/" + c.remembered);
        const DoctorListUpdate update = afterDepartmentChosen(QString::fromUtf8(c.chosen), QString::fromUtf8(c.remembered), departments, file);
        // The list is replaced even when the same department is chosen again; the remembered name
        // decides only whether the doctor's text is cleared.
        EXPECT_TRUE(update.replaceList);
        EXPECT_EQ(update.doctors, QStringList{u"王五"_s});
        EXPECT_EQ(update.clearDoctorText, c.clearDoctorText);
    }
}

TEST_F(DepartmentDoctorsTest, DoctorsAreReadAtTheMomentAndAbsentFileGivesNone)
{
    IniFile file(path());
    // This overwrites the value from SetUp, so 赵六 in the result proves that the new value was
    // read.
    ASSERT_TRUE(file.writeValue(u"sjks"_s, u"外科"_s, u"王五§赵六§"_s));
    EXPECT_EQ(departmentDoctors(settings::Settings(path()), u"外科"_s), (QStringList{u"王五"_s, u"赵六"_s}));
    EXPECT_TRUE(departmentDoctors(settings::Settings(dir.filePath(u"无.dll"_s)), u"外科"_s).isEmpty());
}
