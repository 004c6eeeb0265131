#include "NumLock.h"

#ifdef USW_HAVE_X11
#include <QGuiApplication>
#include <QString>

// X11 headers last: they define macros (None, Bool, Status) that clash with Qt.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#endif

namespace form::numlock {

#ifdef USW_HAVE_X11
namespace {

// The connection Qt already holds to the display; none off X11.
Display *x11Display()
{
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

bool hasXTest(Display *display)
{
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    return XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor);
}

} // namespace

bool available()
{
    Display *display = x11Display();
    return display && hasXTest(display) && XKeysymToKeycode(display, XK_Num_Lock) != 0;
}

std::optional<bool> isOn()
{
    Display *display = x11Display();
    if (!display)
        return std::nullopt;
    // The modifier Num Lock locks is found from the keymap, not assumed.
    const unsigned int mask = XkbKeysymToModifiers(display, XK_Num_Lock);
    XkbStateRec state{};
    if (mask == 0 || XkbGetState(display, XkbUseCoreKbd, &state) != Success)
        return std::nullopt;
    return (state.locked_mods & mask) != 0;
}

bool press()
{
    if (!available())
        return false;
    Display *display = x11Display();
    const KeyCode key = XKeysymToKeycode(display, XK_Num_Lock);
    XTestFakeKeyEvent(display, key, True, CurrentTime);
    XTestFakeKeyEvent(display, key, False, CurrentTime);
    // The lock state changes on the server; wait for it so a reader right
    // after sees the new state.
    XSync(display, False);
    return true;
}

#else

bool available() { return false; }
std::optional<bool> isOn() { return std::nullopt; }
bool press() { return false; }

#endif

bool switchOn()
{
    const std::optional<bool> on = isOn();
    if (!on)
        return false;
    return *on || press();
}

} // namespace form::numlock
