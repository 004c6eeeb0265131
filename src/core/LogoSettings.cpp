/*
 * Keeps the three logo settings, the own logo file and the logo image in AppState in step.
 * Settings are written through store, which updates the member copy first, so the members show the
 * new value even when the write fails. A failed settings write is reported to the caller but does
 * not stop the image from changing. The choice says what is in force, and the remembered kind says
 * what open brings back.
 */
#include "LogoSettings.h"

#include "AppState.h"
#include "AtomicFile.h"
#include "BuiltinLogo.h"
#include "CoreLog.h"
#include "RegularFile.h"
#include "ReportLogo.h"
#include "Settings.h"

#include <QFile>

using settings::Key;

// These are copies taken once; later changes reach them only through store.
LogoSettings::LogoSettings(settings::Settings &settings, AppState &state)
    : m_settings(settings)
    , m_state(state)
    , m_choice(settings.values().logoChoice)
    , m_remembered(settings.values().logoRemembered)
    , m_ownFlag(settings.values().logoOwnFlag)
{
}

QString LogoSettings::ownLogoPath() const
{
    return m_state.programFile(QString::fromUtf8(printing::kOwnLogoFileName));
}

const QImage &LogoSettings::logoInUse() const
{
    return m_state.logo;
}

bool LogoSettings::store(Key key, const QString &value)
{
    switch (key) {
    case Key::LogoChoice: m_choice = value; break;
    case Key::LogoRemembered: m_remembered = value; break;
    case Key::LogoOwnFlag: m_ownFlag = value; break;
    default: break;
    }
    return m_settings.store(key, value);
}

LogoSettings::Kind LogoSettings::open(bool *stored)
{
    m_state.logo = QImage();
    // Any remembered value other than logoOwn() selects the built-in logo.
    const bool own = m_remembered == settings::logoOwn();
    const bool ok = store(Key::LogoChoice, own ? settings::logoOwn() : settings::modeDefault());
    m_state.logo = own ? printing::readPicture(ownLogoPath()) : builtinLogo();
    if (stored)
        *stored = ok;
    return own ? Kind::Own : Kind::Default;
}

bool LogoSettings::useDefault()
{
    bool ok = store(Key::LogoChoice, settings::modeDefault());
    // store stands left of && so that it runs even after the first write failed. The other way
    // round, the remembered kind would keep its old value in memory too.
    ok = store(Key::LogoRemembered, settings::modeDefault()) && ok;
    m_state.logo = builtinLogo();
    return ok;
}

LogoSettings::Kind LogoSettings::useOwn(bool *stored)
{
    m_state.logo = QImage();
    // The flag is set by adopt. Without it useDefault also resets the remembered kind, and the
    // caller must select Default instead of Own.
    if (m_ownFlag != settings::logoOwn()) {
        const bool ok = useDefault();
        if (stored)
            *stored = ok;
        return Kind::Default;
    }
    bool ok = store(Key::LogoChoice, settings::logoOwn());
    ok = store(Key::LogoRemembered, settings::logoOwn()) && ok;
    m_state.logo = printing::readPicture(ownLogoPath());
    if (stored)
        *stored = ok;
    return Kind::Own;
}

LogoSettings::Adopted LogoSettings::adopt(const QString &path)
{
    // Checked before anything is written, so a refused file leaves the own logo file, the settings
    // and the image alone.
    if (printing::readPicture(path).isNull()) {
        qCInfo(lcCore).noquote() << "logo refused, not a picture:" << path;
        return Adopted::NoPicture;
    }
    const regularfile::Read source = regularfile::readAll(path, printing::kMaxPictureBytes);
    if (!source.ok()) {
        qCWarning(lcCore).noquote() << "logo not readable:" << path << source.error;
        return Adopted::NotCopied;
    }
    const QByteArray &bytes = source.bytes;
    // Written beside the target and renamed: the old logo stays whole until
    // the new one is complete on disk.
    const atomicfile::Result written = atomicfile::replaceFile(ownLogoPath(), bytes);
    if (!written) {
        qCWarning(lcCore).noquote() << "own logo not written:" << written.detail;
        return Adopted::NotCopied;
    }
    m_state.logo = QImage();
    // The settings follow only once the file is in place; a failed copy has already returned with
    // them unchanged.
    bool ok = store(Key::LogoChoice, settings::logoOwn());
    ok = store(Key::LogoRemembered, settings::logoOwn()) && ok;
    ok = store(Key::LogoOwnFlag, settings::logoOwn()) && ok;
    m_state.logo = printing::readPicture(ownLogoPath());
    return ok ? Adopted::Done : Adopted::NotStored;
}

bool LogoSettings::hide()
{
    m_state.logo = QImage();
    // The remembered kind is left alone, so open can bring the hidden logo back.
    return store(Key::LogoChoice, settings::logoNone());
}
