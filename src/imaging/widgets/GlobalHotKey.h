#pragma once
// The capture key F4 for the whole X11 session: a passive key grab on the
// root window, so a foot switch that sends F4 captures while another
// program has the focus. Whatever Num Lock and Caps Lock are, F4 without
// other modifiers counts. Inactive off X11 or when another program holds
// the grab; the window's own application-wide shortcut then serves alone.
#include <QAbstractNativeEventFilter>
#include <QObject>

namespace imaging {

class GlobalHotKey : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit GlobalHotKey(QObject *parent = nullptr);
    ~GlobalHotKey() override;

    bool isActive() const { return m_active; }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

signals:
    void pressed();

private:
    void ungrab();

    bool m_active = false;
    unsigned m_keycode = 0;
    unsigned m_root = 0;
};

} // namespace imaging
