#include "GlobalHotKey.h"

#include <QGuiApplication>

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <array>
#include <cstdlib>

namespace imaging {
namespace {

// F4 alone, and with the lock modifiers that do not change its meaning.
constexpr std::array<uint16_t, 4> kLockCombinations{0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2,
                                                    XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};

xcb_connection_t *x11Connection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

Display *x11Display()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

} // namespace

GlobalHotKey::GlobalHotKey(QObject *parent)
    : QObject(parent)
{
    xcb_connection_t *connection = x11Connection();
    Display *display = x11Display();
    if (!connection || !display)
        return;
    m_keycode = XKeysymToKeycode(display, XK_F4);
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!m_keycode || !screen)
        return;
    m_root = screen->root;
    // Checked requests: a grab another program holds comes back as an
    // error here instead of reaching Qt's error handler.
    for (const uint16_t modifiers : kLockCombinations) {
        const xcb_void_cookie_t cookie = xcb_grab_key_checked(connection, 1, m_root, modifiers,
                                                              xcb_keycode_t(m_keycode), XCB_GRAB_MODE_ASYNC,
                                                              XCB_GRAB_MODE_ASYNC);
        if (xcb_generic_error_t *error = xcb_request_check(connection, cookie)) {
            std::free(error);
            m_active = true; // so that ungrab releases what was taken
            ungrab();
            return;
        }
    }
    m_active = true;
    qGuiApp->installNativeEventFilter(this);
}

GlobalHotKey::~GlobalHotKey()
{
    ungrab();
}

void GlobalHotKey::ungrab()
{
    if (!m_active)
        return;
    m_active = false;
    if (qGuiApp)
        qGuiApp->removeNativeEventFilter(this);
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return;
    // Waited for, so that F4 is free for others once this returns.
    for (const uint16_t modifiers : kLockCombinations) {
        const xcb_void_cookie_t cookie = xcb_ungrab_key_checked(connection, xcb_keycode_t(m_keycode), m_root, modifiers);
        std::free(xcb_request_check(connection, cookie));
    }
}

bool GlobalHotKey::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (!m_active || eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    const uint8_t type = event->response_type & 0x7f;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return false;
    // Press and release share their layout.
    const auto *key = reinterpret_cast<const xcb_key_press_event_t *>(event);
    if (key->detail != m_keycode || key->event != m_root)
        return false;
    if (type == XCB_KEY_PRESS)
        emit pressed();
    return true;
}

} // namespace imaging
