// Num Lock on a real X server (a virtual display started for this test):
// a click on the age box switches it on and never off.
#include "MainWindow.h"
#include "NumLock.h"
#include "StartedWorkstation.h"
#include "Workstation.h"

#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

class NumLockX11Test : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void pressSwitchesBothWays();
    void ageBoxSwitchesItOn();

private:
    static void switchOff();
};

void NumLockX11Test::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QFAIL("this test needs the xcb platform on an X server");
    QVERIFY(form::numlock::available());
}

void NumLockX11Test::switchOff()
{
    if (form::numlock::isOn().value_or(false))
        QVERIFY(form::numlock::press());
    QCOMPARE(form::numlock::isOn(), std::optional<bool>(false));
}

void NumLockX11Test::pressSwitchesBothWays()
{
    switchOff();
    QVERIFY(form::numlock::press());
    QCOMPARE(form::numlock::isOn(), std::optional<bool>(true));
    QVERIFY(form::numlock::switchOn());
    QCOMPARE(form::numlock::isOn(), std::optional<bool>(true));
    QVERIFY(form::numlock::press());
    QCOMPARE(form::numlock::isOn(), std::optional<bool>(false));
}

void NumLockX11Test::ageBoxSwitchesItOn()
{
    StartedWorkstation started(StartedWorkstation::Options{.loggedIn = true});
    QVERIFY(started.w);
    Workstation &w = *started.w;
    auto *age = w.window()->control<QLineEdit>("年龄编辑框");
    QVERIFY(age);

    switchOff();
    QTest::mouseClick(age, Qt::LeftButton, {}, QPoint(3, 5));
    QCOMPARE(form::numlock::isOn(), std::optional<bool>(true));
    // Already on: a second click leaves it on; the right button does nothing.
    QTest::mouseClick(age, Qt::LeftButton, {}, QPoint(3, 5));
    QCOMPARE(form::numlock::isOn(), std::optional<bool>(true));
    switchOff();
    QTest::mouseClick(age, Qt::RightButton, {}, QPoint(3, 5));
    QCOMPARE(form::numlock::isOn(), std::optional<bool>(false));
}

QTEST_MAIN(NumLockX11Test)
#include "numlock_x11_test.moc"
