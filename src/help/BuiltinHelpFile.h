#pragma once
// The compiled help file the program carries inside itself, built from
// docs/help/ at build time, and the MD5 of exactly those bytes.
#include <QByteArrayView>
#include <QLatin1StringView>

namespace help {

QByteArrayView builtinHelpFile();
// 32 lowercase hexadecimal digits.
QLatin1StringView builtinHelpFileMd5();

} // namespace help
