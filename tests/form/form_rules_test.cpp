// The examination form's plain rules: address kinds and their places, the
// referring doctors offered for a department, the sex toggle.
#include "AddressKinds.h"
#include "DepartmentDoctors.h"
#include "IniFile.h"
#include "Settings.h"
#include "SexToggle.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace form;

namespace {
QString u(const char *s) { return QString::fromUtf8(s); }
} // namespace

TEST(AddressKinds, CaptionsAndPlacesByKind)
{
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
        EXPECT_EQ(addressCaption(u(c.stored)), u(c.caption));
        EXPECT_EQ(addressLineLayout(u(c.caption)), c.places);
    }
}

TEST(AddressKinds, OtherStoredValuesGiveNoCaption)
{
    for (const char *stored : {"", "5", "-1", "01", "1.0", "x", "住院号"})
        EXPECT_TRUE(addressCaption(u(stored)).isEmpty()) << stored;
    EXPECT_TRUE(addressCaption(5).isEmpty());
}

TEST(AddressKinds, PlacesFollowTheTitleLengthInBytes)
{
    // A designed or odd title: four bytes are the narrow label, anything else the wide one.
    EXPECT_EQ(addressLineLayout(u("ABCD")).labelWidth, 26);
    EXPECT_EQ(addressLineLayout(u("址")).labelWidth, 36);
    EXPECT_EQ(addressLineLayout(u("门诊号码")).labelWidth, 36);
}

TEST(SexToggle, SwapsMaleAndFemale)
{
    const struct {
        const char *before;
        const char *after;
    } cases[] = {{"男", "女"}, {"女", "男"}, {"x", "男"}, {"", "男"}, {"男 ", "男"}};
    for (const auto &c : cases)
        EXPECT_EQ(toggledSex(u(c.before)), u(c.after)) << c.before;
}

class DepartmentDoctorsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        IniFile file(path());
        ASSERT_TRUE(file.writeValue(u("sjks"), u("内科"), u("张三§李四§")));
        ASSERT_TRUE(file.writeValue(u("sjks"), u("外科"), u("王五§")));
        ASSERT_TRUE(file.writeValue(u("sjks"), u("儿科"), QString()));
    }
    QString path() const { return dir.filePath(QStringLiteral("set.dll")); }

    QTemporaryDir dir;
    const QStringList departments{u("内科"), u("外科"), u("儿科")};
};

TEST_F(DepartmentDoctorsTest, TypedDepartment)
{
    const settings::Settings file(path());
    const struct {
        const char *typed;
        bool replace;
        QStringList doctors;
    } cases[] = {
        {"内科", true, {u("张三"), u("李四")}},
        {" 内 科 ", true, {u("张三"), u("李四")}},
        {"外科", true, {u("王五")}},
        {"儿科", true, {}},
        {"", true, {}},
        {"眼科", true, {}},
        {"内", true, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        const DoctorListUpdate update = afterDepartmentTyped(u(c.typed), departments, file);
        EXPECT_EQ(update.replaceList, c.replace);
        EXPECT_EQ(update.doctors, c.doctors);
        EXPECT_FALSE(update.clearDoctorText);
    }
}

TEST_F(DepartmentDoctorsTest, NoDepartmentListLeavesTheDoctorsAlone)
{
    EXPECT_EQ(afterDepartmentTyped(u("内科"), {}, settings::Settings(path())), DoctorListUpdate{});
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
        const DoctorListUpdate update = afterDepartmentChosen(u(c.chosen), u(c.remembered), departments, file);
        EXPECT_TRUE(update.replaceList);
        EXPECT_EQ(update.doctors, QStringList{u("王五")});
        EXPECT_EQ(update.clearDoctorText, c.clearDoctorText);
    }
}

TEST_F(DepartmentDoctorsTest, DoctorsAreReadAtTheMomentAndAbsentFileGivesNone)
{
    IniFile file(path());
    ASSERT_TRUE(file.writeValue(u("sjks"), u("外科"), u("王五§赵六§")));
    EXPECT_EQ(departmentDoctors(settings::Settings(path()), u("外科")), (QStringList{u("王五"), u("赵六")}));
    EXPECT_TRUE(departmentDoctors(settings::Settings(dir.filePath(QStringLiteral("无.dll"))), u("外科")).isEmpty());
}
