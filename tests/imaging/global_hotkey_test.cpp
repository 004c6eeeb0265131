// The system-wide F4 on a virtual X display: key presses come from another
// X connection through XTest, as from a foot switch while another program
// has the focus.
#include "GlobalHotKey.h"

#include <QGuiApplication>
#include <QtTest>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

using imaging::GlobalHotKey;

class GlobalHotKeyTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void f4AloneReachesTheWorkstation();
    void aGrabHeldElsewhereLeavesItInactive();
};

namespace {

constexpr int kWaitMs = 10000;

int g_errors = 0;
int countError(Display *, XErrorEvent *)
{
    ++g_errors;
    return 0;
}

// Presses and releases `key` with `modifiers` held, on its own connection.
void typeKey(Display *display, KeySym key, std::initializer_list<KeySym> modifiers = {})
{
    for (KeySym m : modifiers)
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, m), True, CurrentTime);
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), True, CurrentTime);
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), False, CurrentTime);
    for (KeySym m : modifiers)
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, m), False, CurrentTime);
    XFlush(display);
}

} // namespace

void GlobalHotKeyTest::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display");
}

void GlobalHotKeyTest::f4AloneReachesTheWorkstation()
{
    Display *other = XOpenDisplay(nullptr);
    QVERIFY(other);
    {
        GlobalHotKey key;
        QVERIFY(key.isActive());
        QSignalSpy pressed(&key, &GlobalHotKey::pressed);
        // Shift+F4 and F5 are not the capture key; events arrive in order,
        // so the plain F4 after them is the first to count.
        typeKey(other, XK_F4, {XK_Shift_L});
        typeKey(other, XK_F5);
        typeKey(other, XK_F4);
        QVERIFY(pressed.wait(kWaitMs));
        QCOMPARE(pressed.count(), 1);
        // With Num Lock on it is still F4.
        typeKey(other, XK_Num_Lock);
        typeKey(other, XK_F4);
        typeKey(other, XK_Num_Lock);
        QTRY_COMPARE_WITH_TIMEOUT(pressed.count(), 2, kWaitMs);
    }
    // Released again: another program may take F4 now.
    g_errors = 0;
    XErrorHandler previous = XSetErrorHandler(countError);
    const Window root = DefaultRootWindow(other);
    XGrabKey(other, XKeysymToKeycode(other, XK_F4), 0, root, True, GrabModeAsync, GrabModeAsync);
    XSync(other, False);
    QCOMPARE(g_errors, 0);
    XUngrabKey(other, XKeysymToKeycode(other, XK_F4), 0, root);
    XSync(other, False);
    XSetErrorHandler(previous);
    XCloseDisplay(other);
}

void GlobalHotKeyTest::aGrabHeldElsewhereLeavesItInactive()
{
    Display *other = XOpenDisplay(nullptr);
    QVERIFY(other);
    const Window root = DefaultRootWindow(other);
    XGrabKey(other, XKeysymToKeycode(other, XK_F4), Mod2Mask, root, True, GrabModeAsync, GrabModeAsync);
    XSync(other, False);
    {
        GlobalHotKey key;
        QVERIFY(!key.isActive());
    }
    // What it did take was given back: the plain F4 is free.
    g_errors = 0;
    XErrorHandler previous = XSetErrorHandler(countError);
    XGrabKey(other, XKeysymToKeycode(other, XK_F4), 0, root, True, GrabModeAsync, GrabModeAsync);
    XSync(other, False);
    QCOMPARE(g_errors, 0);
    XSetErrorHandler(previous);
    XCloseDisplay(other);
}

QTEST_MAIN(GlobalHotKeyTest)
#include "global_hotkey_test.moc"
