#pragma once
// The medical logo's three settings (choice "bztp", remembered kind "mctp",
// own-logo flag "mczx"), the own logo file and the logo image in force, as
// the logo window and the check box change them. No window here: each action
// says what it did, the window only shows it.
#include "SettingsSchema.h"

#include <QImage>
#include <QString>

struct AppState;
namespace settings {
class Settings;
}

class LogoSettings {
public:
    enum class Kind { Default, Own };
    enum class Adopted { Done, NoPicture, NotCopied, NotStored };

    // Starts from the values start-up read.
    LogoSettings(settings::Settings &settings, AppState &state);

    QString ownLogoPath() const;
    const QString &choice() const { return m_choice; }
    const QString &remembered() const { return m_remembered; }
    const QString &ownFlag() const { return m_ownFlag; }
    // The logo printed now (AppState::logo); null = none.
    const QImage &logoInUse() const;

    // The logo window opens: the remembered kind is in force again. The
    // returned kind is the one to select. `stored` is false when a write failed.
    Kind open(bool *stored = nullptr);
    // 使用默认标志.
    bool useDefault();
    // 使用自选标志: the built-in logo while no own logo was ever chosen.
    Kind useOwn(bool *stored = nullptr);
    // A file chosen as own logo: refused unless it reads as a picture; copied
    // unchanged over the own logo file (never half-written), then in force.
    Adopted adopt(const QString &path);
    // The check box unticked: no logo.
    bool hide();

private:
    bool store(settings::Key key, const QString &value);

    settings::Settings &m_settings;
    AppState &m_state;
    QString m_choice;
    QString m_remembered;
    QString m_ownFlag;
};
