/*
 * Normalises what was typed, turns it into a salted hash for storing and checks an entry against a
 * stored hash. Hashing and checking take their text as it is, so the same normalising by
 * passwordInput() has to come before either.
 */
#include "LoginPassword.h"

#include <sodium.h>

namespace login {
namespace {

bool sodiumReady()
{
    // sodium_init() gives 1 when it ran before, so only a negative value is a failure.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

QString passwordInput(const QString &typed)
{
    QString text;
    text.reserve(typed.size());
    for (QChar c : typed) {
        const char16_t u = c.unicode();
        // Full-width "Ａ" is U+FF21; less 0xFEE0 it is U+0041, "A".
        if (u >= 0xFF01 && u <= 0xFF5E)
            c = QChar(char16_t(u - 0xFEE0));
        else if (u == 0x3000)
            c = QLatin1Char(' ');
        // Tested after the conversion, so that a full-width space goes too.
        if (c != QLatin1Char(' '))
            text += c;
    }
    return text;
}

QString hashPassword(const QString &password, bool *ok)
{
    if (ok)
        *ok = true;
    if (password.isEmpty())
        return {};
    const QByteArray bytes = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (!sodiumReady()
        || crypto_pwhash_str(hash, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                             crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE)
               != 0) {
        if (ok)
            *ok = false;
        return {};
    }
    return QString::fromLatin1(hash);
}

bool passwordMatches(const QString &stored, const QString &entered)
{
    if (stored.isEmpty())
        return entered.isEmpty();
    const QByteArray hash = stored.toLatin1();
    if (!sodiumReady() || hash.size() >= crypto_pwhash_STRBYTES || !stored.startsWith(QLatin1String("$argon2")))
        return false;
    const QByteArray bytes = entered.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), bytes.constData(),
                                    static_cast<unsigned long long>(bytes.size()))
        == 0;
}

} // namespace login
